#include "desktop/process.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>

#include <csignal>

#include "support/eventually.h"

namespace {

/// A session bus address that leads nowhere. Without one, SDL has a bus launched when there is a display, by
/// forking the program, which can hang a sanitized one in its allocator; with it, SDL does without at once.
constexpr const char* kNoSessionBus = "DBUS_SESSION_BUS_ADDRESS=disabled:";

}  // namespace

Process::Process(const Words& command, const Words& variables) {
    const std::string home = folder_.path();
    Words words = {"env",
                   "-i",
                   "-C",
                   home,
                   "HOME=" + home,
                   std::string("PATH=") + std::getenv("PATH"),
                   "SDL_VIDEODRIVER=offscreen",
                   "SDL_AUDIODRIVER=dummy",
                   kNoSessionBus};
    words.insert(words.end(), variables.begin(), variables.end());
    words.insert(words.end(), command.begin(), command.end());
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);

    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, (folder_ / "output").c_str(), O_WRONLY | O_CREAT,
                                     0600);
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, (folder_ / "errors").c_str(), O_WRONLY | O_CREAT,
                                     0600);
    // Its signals are as a program started from a terminal has them, whatever the tests were started with
    // (by nohup, say): none ignored, none blocked. A test that wants one ignored starts it through nohup.
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSIGMASK);
    EXPECT_EQ(posix_spawnp(&id_, "env", &files, &attributes, arguments.data(), environ), 0);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&files);
}

Process::~Process() {
    signal(SIGKILL);
    wait();
}

void Process::signal(int number) const {
    if (id_ > 0) kill(id_, number);
}

int Process::wait() {
    int status = 0;
    if (id_ <= 0 || !eventually([&] { return waitpid(id_, &status, WNOHANG) == id_; })) return -1;
    id_ = 0;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
