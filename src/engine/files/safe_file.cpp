#include "engine/files/safe_file.h"

#include <fcntl.h>
#include <fmt/format.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>  // renameat2
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace engine {
namespace {

namespace fs = std::filesystem;

/// Another program holds the folder's lock only while it writes, which takes far less than this.
constexpr auto kLockPatience = std::chrono::milliseconds(200);
/// As a program ends, a write still owed may wait somewhat longer for a slow disk, and still end in time.
constexpr auto kLockPatienceAtEnd = std::chrono::milliseconds(500);
constexpr auto kLockPoll = std::chrono::milliseconds(10);

std::error_code lastError() { return {errno, std::generic_category()}; }

enum class Lock { Held, Busy, Unsupported };

std::chrono::milliseconds patienceOf(LockUse lockUse) {
    switch (lockUse) {
        case LockUse::Wait: return kLockPatience;
        case LockUse::WaitLonger: return kLockPatienceAtEnd;
        case LockUse::Look:
        case LockUse::GoAhead: break;
    }
    return {};
}

/// Waits a little for the folder's lock, if at all, never for as long as another program likes.
Lock lockFolder(const Descriptor& folder, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (flock(folder.number(), LOCK_EX | LOCK_NB) != 0) {
        if (errno == EINTR) continue;
        if (errno != EWOULDBLOCK) return Lock::Unsupported;
        if (std::chrono::steady_clock::now() >= deadline) return Lock::Busy;
        std::this_thread::sleep_for(kLockPoll);
    }
    return Lock::Held;
}

/// What this process made in another user's folder goes to that user, as a program run as root with a
/// player's home should leave it. Only root may give a file away; anyone else makes files that are theirs
/// already, and nothing changes for them. It calls nothing but the system.
void giveToFolderOwner(int made, const char* folder) {
    struct stat owner = {};
    struct stat status = {};
    if (stat(folder, &owner) != 0 || fstat(made, &status) != 0 || status.st_uid == owner.st_uid) return;
    [[maybe_unused]] const int refused = fchown(made, owner.st_uid, owner.st_gid);
}

/// The folder that a file is in, also for a name without one.
std::string folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path().string() : ".";
}

/// A file that is replaced keeps its owner, group and permissions, as an editor keeps them, but never locks
/// its owner out. Where this process may not give it away, it stays this process's own, readable still.
void keepOwnerAndPermissions(const Descriptor& draft, const fs::path& file) {
    struct stat old = {};
    if (lstat(file.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) {
        giveToFolderOwner(draft.number(), folderOf(file).c_str());
        return;
    }
    struct stat status = {};
    if (fstat(draft.number(), &status) == 0 && (status.st_uid != old.st_uid || status.st_gid != old.st_gid)) {
        [[maybe_unused]] const int refused = fchown(draft.number(), old.st_uid, old.st_gid);
    }
    fchmod(draft.number(), (old.st_mode & 0777) | S_IRUSR | S_IWUSR);
}

FoundFile unreadable() {
    const std::error_code error = lastError();
    return {.kind = FoundFile::Kind::Unreadable, .problem = error.message(), .error = error};
}

FoundFile notPlain(std::string problem) {
    return {.kind = FoundFile::Kind::NotPlain, .problem = std::move(problem)};
}

/// Whatever made the file fail to open, a link, a pipe, a socket or a device in its place is no plain file.
FoundFile whyNotOpened(const fs::path& file) {
    const int openError = errno;
    if (openError == ENOENT || openError == ENOTDIR) return {};
    struct stat status = {};
    if (lstat(file.c_str(), &status) != 0) return errno == ENOENT ? FoundFile{} : unreadable();
    if (S_ISLNK(status.st_mode)) return notPlain("it is a link");
    if (!S_ISREG(status.st_mode)) return notPlain("it is not a plain file");
    errno = openError;
    return unreadable();
}

/// The names that a draft may take, `first` first: a name that is taken, as by a draft that a crash left or
/// a link planted under it, gives way to a random one.
std::vector<std::string> draftNames(const std::string& first) {
    constexpr int kDraftNames = 16;
    std::random_device random;
    std::vector<std::string> names{first};
    for (int name = 1; name < kDraftNames; ++name) names.push_back(fmt::format("{}-{:08x}", first, random()));
    return names;
}

/// Creates a draft afresh under the first of the names that is free, so that neither a stale draft nor a
/// link is ever opened, calling nothing but the system. Gives it open, with its name, or -1 with `errno` set.
int openFirstFree(const std::vector<std::string>& names, mode_t mode, const char*& opened) {
    int draft = -1;
    for (const std::string& name : names) {
        opened = name.c_str();
        do {
            draft = open(opened, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        } while (draft < 0 && errno == EINTR);
        if (draft >= 0 || errno != EEXIST) break;
    }
    return draft;
}

/// What a new file is written as: names that are all made before the writing starts, so that the writing
/// itself calls nothing but the system and may run in a copy of this process (see `writeNewFileApart`).
struct NewFile {
    std::string file;
    std::string folder;
    /// The hidden names that its draft may take, the first one first.
    std::vector<std::string> drafts;
};

NewFile newFileOf(const fs::path& file) {
    // Hidden, so that nobody looking at the folder takes a half-written file for the real one.
    return {
        .file = file.string(),
        .folder = folderOf(file),
        .drafts = draftNames(
            (file.parent_path() / fmt::format(".{}{}", file.filename().string(), kDraftSuffix)).string())};
}

/// Puts the draft under the file's name, which must be free, and gives what stops it, or 0. Where the file
/// system cannot refuse to replace, the name is taken first with an empty file of this process's own, which
/// the draft then replaces.
int putInPlace(const char* draft, const char* file) {
    if (renameat2(AT_FDCWD, draft, AT_FDCWD, file, RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    if (link(draft, file) == 0) {
        unlink(draft);
        return 0;
    }
    if (errno == EEXIST) return errno;
    const int taken = open(file, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (taken < 0) return errno;
    close(taken);
    if (rename(draft, file) == 0) return 0;
    const int error = errno;
    unlink(file);
    return error;
}

/// Writes a new file whole, calling nothing but the system, and gives what stopped it, or 0.
int writeNewFileNow(const NewFile& made, std::string_view bytes, mode_t mode) {
    const char* draftName = nullptr;
    const int draft = openFirstFree(made.drafts, mode, draftName);
    if (draft < 0) return errno;
    // What is made in another user's folder, as by a program run as root with a player's home, is theirs.
    giveToFolderOwner(draft, made.folder.c_str());
    int error = 0;
    for (std::string_view rest = bytes; !rest.empty() && error == 0;) {
        const ssize_t written = write(draft, rest.data(), rest.size());
        if (written < 0 && errno != EINTR) error = errno;
        if (written > 0) rest.remove_prefix(static_cast<size_t>(written));
    }
    if (error == 0 && fsync(draft) != 0) error = errno;
    if (close(draft) != 0 && error == 0) error = errno;
    if (error == 0) error = putInPlace(draftName, made.file.c_str());
    if (error != 0) unlink(draftName);
    return error;
}

std::error_code errorOf(int number) {
    return number == 0 ? std::error_code() : std::error_code(number, std::generic_category());
}

/// While the folder's lock is held no other program is writing, so any draft left is from one that died.
/// Only plain files are drafts; whatever else stands under such a name is left alone.
void removeStaleDrafts(const fs::path& file) {
    const std::string prefix = file.filename().string() + std::string(kDraftSuffix);
    std::error_code error;
    for (fs::directory_iterator entry(file.parent_path(), error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code ignored;
        const bool isDraft = entry->path().filename().string().starts_with(prefix) &&
                             fs::is_regular_file(entry->symlink_status(ignored));
        if (isDraft) fs::remove(entry->path(), ignored);
    }
}

}  // namespace

Descriptor::Descriptor(const fs::path& path, int flags, mode_t mode) {
    do {
        number_ = open(path.c_str(), flags | O_CLOEXEC, mode);
    } while (number_ < 0 && errno == EINTR);
}

Descriptor::Descriptor(Descriptor&& other) noexcept : number_(std::exchange(other.number_, -1)) {}

Descriptor::~Descriptor() {
    if (isOpen()) ::close(number_);
}

bool Descriptor::close() { return ::close(std::exchange(number_, -1)) == 0; }

bool Descriptor::flush() const { return fsync(number_) == 0; }

bool Descriptor::writeAll(std::string_view bytes) const {
    while (!bytes.empty()) {
        const ssize_t written = write(number_, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) return false;
        if (written > 0) bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

bool Descriptor::readAtMost(size_t most, std::string& bytes) const {
    char chunk[1 << 16];
    while (bytes.size() <= most) {
        const ssize_t got = read(number_, chunk, std::min(sizeof chunk, most + 1 - bytes.size()));
        if (got == 0) return true;
        if (got < 0 && errno != EINTR) return false;
        if (got > 0) bytes.append(chunk, static_cast<size_t>(got));
    }
    return true;
}

bool passes(std::error_code error) {
    // Every failure here is told in the generic category, the folder's lock as a time-out.
    switch (error.value()) {
        case EINTR:
        case EAGAIN:  // Also EWOULDBLOCK, as when another program holds a lease on the file.
        case EIO:
        case EMFILE:
        case ENFILE:
        case ENOMEM:
        case ENOSPC:
        case EDQUOT:
        case ETIMEDOUT: return true;
        default: return false;
    }
}

std::error_code folderLocked() { return std::make_error_code(std::errc::timed_out); }

FoundFile readPlainFile(const fs::path& file, size_t mostBytes) {
    const Descriptor descriptor(file, O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY);
    if (!descriptor.isOpen()) return whyNotOpened(file);

    struct stat status = {};
    if (fstat(descriptor.number(), &status) != 0) return unreadable();
    if (!S_ISREG(status.st_mode)) return notPlain("it is not a plain file");
    const std::string tooLarge = fmt::format("it is larger than {} MB", mostBytes >> 20);
    if (static_cast<std::uintmax_t>(status.st_size) > mostBytes) return notPlain(tooLarge);
    std::string bytes;
    if (!descriptor.readAtMost(mostBytes, bytes)) return unreadable();
    if (bytes.size() > mostBytes) return notPlain(tooLarge);  // It grew since.
    return {.kind = FoundFile::Kind::Read, .bytes = std::move(bytes)};
}

std::error_code writeNewFile(const fs::path& file, std::string_view bytes, mode_t mode) {
    return errorOf(writeNewFileNow(newFileOf(file), bytes, mode));
}

std::error_code writeNewFileApart(const fs::path& file, std::string_view bytes, mode_t mode) {
    const NewFile made = newFileOf(file);
    const pid_t writer = fork();
    if (writer < 0) return errorOf(writeNewFileNow(made, bytes, mode));  // No copy to be had just now.
    if (writer == 0) {
        // The copy holds none of this process's files, such as a folder's lock, nor its output, which a
        // program that reads it would wait on: however long the copy takes, it keeps nothing from ending.
        close_range(0, ~0U, 0);
        _exit(writeNewFileNow(made, bytes, mode));
    }
    int status = 0;
    while (waitpid(writer, &status, 0) < 0) {
        if (errno != EINTR) return lastError();
    }
    // A copy that something ended has not told whether the file is there; a whole one may be.
    if (!WIFEXITED(status)) return std::make_error_code(std::errc::io_error);
    return errorOf(WEXITSTATUS(status));
}

std::error_code makeFolders(const fs::path& folder) {
    std::vector<fs::path> missing;
    for (fs::path at = folder; !at.empty(); at = at.parent_path()) {
        struct stat status = {};
        if (stat(at.c_str(), &status) == 0) {
            if (!S_ISDIR(status.st_mode)) return std::make_error_code(std::errc::not_a_directory);
            break;
        }
        if (errno != ENOENT) return lastError();
        missing.push_back(at);
        if (at == at.parent_path()) break;
    }
    for (auto made = missing.rbegin(); made != missing.rend(); ++made) {
        if (mkdir(made->c_str(), 0777) != 0) {
            struct stat status = {};
            if (errno == EEXIST && stat(made->c_str(), &status) == 0 && S_ISDIR(status.st_mode)) continue;
            return lastError();
        }
        // Whatever may have taken its place since, no link is followed.
        const Descriptor created(*made, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
        if (created.isOpen()) giveToFolderOwner(created.number(), folderOf(*made).c_str());
    }
    return {};
}

std::error_code replaceWhole(const fs::path& file, std::string_view content, LockUse lockUse,
                             bool& sweepDrafts) {
    return updateWhole(
        file,
        [content](std::optional<std::string>& made, bool) {
            made.emplace(content);
            return std::error_code();
        },
        lockUse, sweepDrafts);
}

std::error_code updateWhole(const fs::path& file, const MakeContent& makeContent, LockUse lockUse,
                            bool& sweepDrafts) {
    if (std::error_code error = makeFolders(file.parent_path())) return error;

    const Descriptor folder(file.parent_path(), O_RDONLY | O_DIRECTORY);
    if (!folder.isOpen()) return lastError();
    const Lock lock = lockFolder(folder, patienceOf(lockUse));
    if (lock == Lock::Busy && lockUse != LockUse::GoAhead) return folderLocked();
    if (lock == Lock::Held && std::exchange(sweepDrafts, false)) removeStaleDrafts(file);

    std::optional<std::string> content;
    // Where the folder takes no lock at all, no other program can hold it either.
    if (const std::error_code refused = makeContent(content, lock != Lock::Busy)) return refused;
    if (!content) return {};

    const std::vector<std::string> drafts = draftNames(file.string() + std::string(kDraftSuffix));
    const char* draftName = nullptr;
    const Descriptor draft(openFirstFree(drafts, 0644, draftName));
    if (!draft.isOpen()) return lastError();
    const fs::path draftPath = draftName;
    keepOwnerAndPermissions(draft, file);
    std::error_code error;
    if (draft.writeAll(*content) && draft.flush()) {
        fs::rename(draftPath, file, error);  // Over a link planted as the file, not through it.
    } else {
        error = lastError();
    }
    std::error_code ignored;
    if (error) fs::remove(draftPath, ignored);
    folder.flush();
    return error;
}

fs::path setAside(const fs::path& file, std::string_view suffix, std::error_code& error) {
    // Far more than a folder holds of such names, unless someone fills it with them to keep the game busy.
    constexpr int kMostTries = 1000;
    for (int number = 1; number <= kMostTries; ++number) {
        fs::path aside = fmt::format("{}{}{}", file.string(), suffix, number);
        int moved = renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, aside.c_str(), RENAME_NOREPLACE);
        if (moved != 0 && (errno == EINVAL || errno == ENOSYS)) {
            // A file system that cannot refuse to replace: a name taken in between is replaced then.
            std::error_code ignored;
            if (fs::exists(fs::symlink_status(aside, ignored))) continue;
            moved = rename(file.c_str(), aside.c_str());
        }
        if (moved == 0) {
            error.clear();
            return aside;
        }
        if (errno != EEXIST) break;
    }
    error = errno == EEXIST ? std::make_error_code(std::errc::file_exists) : lastError();
    return {};
}

}  // namespace engine
