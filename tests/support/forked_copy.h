#pragma once

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

#include "support/as_player.h"

/// Another copy of a program, such as the game, in a process of its own on the same files, which does as it
/// is told one order at a time. What fails in the copy fails the test.
class ForkedCopy {
public:
    /// What carries out each order.
    using Perform = std::function<void(std::string_view order)>;
    /// Runs in the copy as it starts, and gives what carries out its orders. What it owns ends with the copy,
    /// once the last order is done.
    using Start = std::function<Perform()>;

    /// Returns once `start` has run in the copy.
    explicit ForkedCopy(const Start& start) {
        int orders[2];
        int answers[2];
        if (pipe(orders) != 0 || pipe(answers) != 0) return;
        const int failuresBefore = failuresSoFar();
        std::fflush(nullptr);  // Else what is buffered would be written twice.
        pid_ = fork();
        if (pid_ == 0) {
            alarm(120);  // A copy that blocks ends instead of hanging the test.
            close(orders[1]);
            close(answers[0]);
            {
                Perform perform = start();
                char order[kOrderSize];
                while (answer(answers[1]) && read(orders[0], order, sizeof order) == sizeof order)
                    perform(order);
            }
            std::fflush(nullptr);
            _exit(failuresSoFar() == failuresBefore ? 0 : 1);
        }
        close(orders[0]);
        close(answers[1]);
        orders_ = orders[1];
        answers_ = answers[0];
        waitForAnswer();
    }
    ForkedCopy(const ForkedCopy&) = delete;
    ForkedCopy& operator=(const ForkedCopy&) = delete;
    /// Ends the copy, as a run ends, and waits for it.
    ~ForkedCopy() { end(); }

    /// Returns once the order is carried out.
    void order(std::string_view order) {
        send(order);
        waitForAnswer();
    }
    /// Gives the order and goes on; `waitForAnswer` waits for it to be carried out.
    void send(std::string_view order) const {
        char message[kOrderSize] = {};
        fmt::format_to_n(message, sizeof message - 1, "{}", order);
        ASSERT_EQ(write(orders_, message, sizeof message), static_cast<ssize_t>(sizeof message));
    }
    void waitForAnswer() const {
        char done = 0;
        ASSERT_EQ(read(answers_, &done, 1), 1) << "the copy ended";
    }
    void end() {
        if (pid_ <= 0) return;
        close(orders_);
        close(answers_);
        int status = 0;
        waitpid(std::exchange(pid_, -1), &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the copy failed, as shown above";
    }

private:
    static constexpr size_t kOrderSize = 128;

    static bool answer(int to) {
        const char done = 1;
        return write(to, &done, 1) == 1;
    }

    pid_t pid_ = -1;
    int orders_ = -1;
    int answers_ = -1;
};
