#include "engine/files/new_file_writer.h"

#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#include "engine/files/safe_file.h"

namespace engine {

/// What the writing thread and the caller share; it lives as long as either needs it.
struct NewFileWriter::Job {
    std::filesystem::path file;
    std::mutex mutex;
    std::condition_variable done;
    std::optional<std::error_code> result;

    /// Whether it is done within `patience`, and what came of it.
    std::optional<std::error_code> waitFor(std::chrono::steady_clock::duration patience) {
        std::unique_lock lock(mutex);
        done.wait_for(lock, patience, [this] { return result.has_value(); });
        return result;
    }
};

NewFileWriter::NewFileWriter(Write write)
    : write_(write ? std::move(write) : Write([](const std::filesystem::path& file, std::string_view bytes) {
          return writeNewFileApart(file, bytes);
      })) {}

NewFileWriter::~NewFileWriter() = default;

std::error_code NewFileWriter::write(const std::filesystem::path& file, std::string bytes,
                                     std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    if (latest_ && !latest_->waitFor(patience)) {
        // Its name stays its own, whenever it comes.
        if (latest_->file == file) return std::make_error_code(std::errc::file_exists);
        return std::make_error_code(std::errc::device_or_resource_busy);
    }
    auto job = std::make_shared<Job>();
    job->file = file;
    // The thread owns all it uses, so that it may end long after this writer, or never.
    try {
        std::thread([job, write = write_, bytes = std::move(bytes)] {
            const std::error_code result = write(job->file, bytes);
            const std::lock_guard lock(job->mutex);
            job->result = result;
            job->done.notify_all();
        }).detach();
    } catch (const std::system_error& error) {
        return error.code();  // No thread to be had just now: this file is not written.
    }
    latest_ = job;

    return job->waitFor(deadline - std::chrono::steady_clock::now())
        .value_or(std::make_error_code(std::errc::timed_out));
}

}  // namespace engine
