#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

/// Writes new files, such as photos, on a thread of its own, so that a folder that stops answering holds
/// up that thread and never the game: the caller waits only as long as it says. One file is written at a
/// time, each in a copy of the process (`writeNewFileApart`), so that the game can end however long the
/// folder keeps the copy. A write that comes too late goes on, and still leaves the whole file under its
/// name or nothing.
class NewFileWriter {
public:
    /// How a file is written; `writeNewFileApart` unless a test holds it.
    using Write = std::function<std::error_code(const std::filesystem::path& file, std::string_view bytes)>;

    explicit NewFileWriter(Write write = {});
    /// Does not wait for a write that is still under way.
    ~NewFileWriter();
    NewFileWriter(const NewFileWriter&) = delete;
    NewFileWriter& operator=(const NewFileWriter&) = delete;

    /// Writes the bytes to a new file, waiting for it at most `patience`, and for a write that came too late
    /// before it, too. A name that is taken, also by a file that a late write is still making, gives
    /// `std::errc::file_exists`; a write not done in time, `std::errc::timed_out`; and while a late write is
    /// still under way, nothing else is written and `std::errc::device_or_resource_busy` comes.
    std::error_code write(const std::filesystem::path& file, std::string bytes,
                          std::chrono::milliseconds patience);

private:
    struct Job;

    Write write_;
    /// The last write, while it may still be under way.
    std::shared_ptr<Job> latest_;
};

}  // namespace engine
