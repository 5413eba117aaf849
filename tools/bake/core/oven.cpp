#include "core/oven.h"

#include <fnmatch.h>

#include <sstream>

#include "core/parallel.h"

namespace bake {
namespace {

/// Raise the number when the same sources are to give other files: everything is then baked anew.
constexpr std::string_view kStateHeader = "thimble-bake 2";

constexpr const char* kSearchPaths[] = {"", "common/", "sound/", "particle/"};

bool staysInside(const fs::path& output) {
    return output.is_relative() && output.has_filename() && output == output.lexically_normal() &&
           *output.begin() != "..";
}

bool matches(const std::vector<std::string>& patterns, const std::string& output) {
    return patterns.empty() || std::ranges::any_of(patterns, [&](const std::string& pattern) {
               return fnmatch(pattern.c_str(), output.c_str(), 0) == 0;
           });
}

fs::path withoutTrailingSlash(const fs::path& folder) {
    const fs::path whole = fs::absolute(folder).lexically_normal();
    return whole.has_filename() ? whole : whole.parent_path();
}

}  // namespace

Oven::Oven(const fs::path& folder, Errors& errors)
    : folder_(withoutTrailingSlash(folder)), stateFile_(folder_.string() + ".state"), errors_(errors) {
    loadRecords();
}

void Oven::add(Job job) {
    if (!staysInside(job.output)) {
        errors_.add(job.source, fmt::format("'{}' is not a name inside the resource folder", job.output));
    } else if (const auto twin = taskOf_.find(job.output); twin != taskOf_.end()) {
        errors_.add(job.source,
                    fmt::format("{} is also made by {}", job.output, twin->second->job.source.text()));
    } else {
        Task& task = tasks_.emplace_back();
        task.job = std::move(job);
        taskOf_[task.job.output] = &task;
    }
}

std::string Oven::find(const std::string& name) const {
    for (const char* prefix : kSearchPaths) {
        if (taskOf_.contains(prefix + name)) return prefix + name;
    }
    fail("no source makes '{}'", name);
}

Box Oven::boxOf(const std::string& output) {
    Task& task = *taskOf_.at(output);
    finish(task);
    if (!task.record) fail("'{}' could not be baked", output);
    return task.record->box;
}

void Oven::run(const std::vector<std::string>& patterns) {
    inParallel(tasks_.size(), [&](std::size_t index) {
        if (matches(patterns, tasks_[index].job.output)) finish(tasks_[index]);
    });
    for (const Task& task : tasks_) {
        if (task.record) records_[task.job.output] = *task.record;
    }
    // A slip in one line must not cost all the files that the line makes.
    if (errors_.messages().empty()) removeOrphans();
    saveRecords();
}

void Oven::finish(Task& task) {
    std::call_once(task.done,
                   [&] { errors_.attempt(task.job.source, [&] { task.record = update(task.job); }); });
}

Oven::Record Oven::update(const Job& job) {
    const fs::path file = folder_ / job.output;
    const auto known = records_.find(job.output);
    std::error_code missing;
    const bool intact = known != records_.end() && fs::file_size(file, missing) == known->second.size;

    std::optional<Product> product;
    if (!job.stamp) product = job.make();
    const Hash stamp = product ? hashOf(product->bytes) : job.stamp();
    if (intact && known->second.stamp == stamp) return known->second;

    const Hash essence = job.essence ? job.essence() : stamp;
    if (intact && known->second.essence == essence) {
        return {stamp, essence, known->second.size, known->second.box};
    }

    if (!product) product = job.make();
    writeFile(file, product->bytes);
    ++written_;
    return {stamp, essence, product->bytes.size(), product->box};
}

void Oven::removeOrphans() {
    std::erase_if(records_, [&](const auto& record) {
        if (taskOf_.contains(record.first)) return false;
        // Folders that this leaves empty go too; removing one that still holds a file just fails.
        std::error_code kept;
        fs::path path = record.first;
        while (!path.empty() && fs::remove(folder_ / path, kept)) path = path.parent_path();
        ++removed_;
        return true;
    });
}

void Oven::loadRecords() {
    if (!fs::exists(stateFile_)) return;
    std::istringstream in(readFile(stateFile_));
    std::string header;
    std::getline(in, header);
    Record record;
    std::string output;
    while (in >> record.stamp >> record.essence >> record.size >> record.box.x >> record.box.y >>
               record.box.width >> record.box.height >> std::ws &&
           std::getline(in, output)) {
        // The files of another version are out of date, but still ours to remove.
        if (staysInside(output)) records_[output] = header == kStateHeader ? record : Record{};
    }
}

void Oven::saveRecords() const {
    std::string text = fmt::format("{}\n", kStateHeader);
    for (const auto& [output, record] : records_) {
        text += fmt::format("{} {} {} {} {} {} {} {}\n", record.stamp, record.essence, record.size,
                            record.box.x, record.box.y, record.box.width, record.box.height, output);
    }
    writeFile(stateFile_, text);
}

}  // namespace bake
