#pragma once

#include <atomic>
#include <deque>
#include <map>
#include <mutex>
#include <optional>

#include "core/files.h"
#include "core/job.h"

namespace bake {

/// Runs jobs into the resource folder, and remembers beside it what each file was made from.
class Oven {
public:
    Oven(const fs::path& folder, Errors& errors);

    /// Jobs start in the order they are added, so the longest should come first.
    void add(Job job);

    /// The output that the game finds under `name`, by its search paths. Throws if there is none.
    std::string find(const std::string& name) const;

    /// The box of a picture, which is baked now if it has not been yet. For use from inside a job.
    Box boxOf(const std::string& output);

    /// Brings the outputs that match one of the shell patterns up to date; all of them if there is no
    /// pattern.
    void run(const std::vector<std::string>& patterns);

    int written() const { return written_; }
    int removed() const { return removed_; }

private:
    /// What is known of a file in the folder.
    struct Record {
        Hash stamp = 0;
        Hash essence = 0;
        std::uintmax_t size = 0;
        Box box;
    };

    struct Task {
        Job job;
        std::once_flag done;
        std::optional<Record> record;
    };

    void finish(Task& task);
    Record update(const Job& job);
    void removeOrphans();
    void loadRecords();
    void saveRecords() const;

    fs::path folder_;
    fs::path stateFile_;
    Errors& errors_;
    std::deque<Task> tasks_;
    std::map<std::string, Task*> taskOf_;
    std::map<std::string, Record> records_;
    std::atomic<int> written_ = 0;
    int removed_ = 0;
};

}  // namespace bake
