#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

#include "support/scratch_folder.h"

/// A program that a test runs, with an empty home folder as its working directory, no display, no session
/// bus, of the environment only PATH and what the test adds, and every signal at its default. It is killed if
/// it outlives the test.
class Process {
public:
    using Words = std::vector<std::string>;

    /// A variable is written NAME=value.
    explicit Process(const Words& command, const Words& variables = {});
    ~Process();

    void signal(int number) const;
    pid_t id() const { return id_; }
    /// Waits for its end. The exit status, or -1 when it was ended by a signal or does not end.
    int wait();
    std::string output() const { return folder_.read("output"); }
    std::string errors() const { return folder_.read("errors"); }

private:
    ScratchFolder folder_;
    pid_t id_ = 0;
};
