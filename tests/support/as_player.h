#pragma once

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <functional>

/// Whether the tests run as root, which may read and write every file whatever its permissions.
inline bool runsAsRoot() { return geteuid() == 0; }

/// The user that `asPlayer` runs as when the tests run as root.
constexpr uid_t kNobody = 65534;

/// The failures of the running test so far.
inline int failuresSoFar() {
    const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
    int failures = 0;
    for (int part = 0; part < result.total_part_count(); ++part)
        failures += result.GetTestPartResult(part).failed();
    return failures;
}

/// Runs `scenario` in a child process as a player who is not root, with `folder` handed over to that player:
/// as the user and group nobody when the tests run as root, and as the user itself otherwise. What fails in
/// the scenario fails the test.
inline void asPlayer(const std::filesystem::path& folder, const std::function<void()>& scenario) {
    const bool drop = runsAsRoot();
    if (drop) {
        ASSERT_EQ(chown(folder.c_str(), kNobody, kNobody), 0);
    }
    const int failuresBefore = failuresSoFar();
    std::fflush(nullptr);  // Else what is buffered would be written twice.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        alarm(60);  // A scenario that blocks ends the child instead of hanging the test.
        const bool dropped =
            !drop || (setgroups(0, nullptr) == 0 && setresgid(kNobody, kNobody, kNobody) == 0 &&
                      setresuid(kNobody, kNobody, kNobody) == 0);
        if (dropped) scenario();
        std::fflush(nullptr);
        _exit(dropped && failuresSoFar() == failuresBefore ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the player's part failed, as shown above";
}
