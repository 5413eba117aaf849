#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

// Files in folders that other programs may share or tamper with: a file is read only when it is plain and
// small, created only afresh and never through a link, and replaced whole, so that it never holds half of
// what was written.
namespace engine {

/// An open file or folder, closed with this.
class Descriptor {
public:
    explicit Descriptor(int number = -1) : number_(number) {}
    /// Opened again when a signal came in the way; `errno` tells why it is not open.
    Descriptor(const std::filesystem::path& path, int flags, mode_t mode = 0);
    Descriptor(Descriptor&& other) noexcept;
    Descriptor& operator=(Descriptor&&) = delete;
    ~Descriptor();

    bool isOpen() const { return number_ >= 0; }
    int number() const { return number_; }
    bool flush() const;
    /// Closes it now; false when that reports that what was written did not all land.
    bool close();
    /// Writes on until all is written, whatever signals come in the way; false with `errno` set otherwise.
    bool writeAll(std::string_view bytes) const;
    /// Reads on to the end, or until more than `most` bytes have come; false on a read error.
    bool readAtMost(size_t most, std::string& bytes) const;

private:
    int number_;
};

/// Whether the cause of a failure may go away by itself, such as a full disk, a passing fault of the disk,
/// a process out of descriptors or memory, or a folder's lock held by another program; the opposite, such
/// as a missing permission or a disk that is read-only, lasts until someone mends it.
bool passes(std::error_code error);

/// What a replacement gives when another program keeps the folder locked, which passes.
std::error_code folderLocked();

/// What lies where a plain file of some size is expected.
struct FoundFile {
    enum class Kind {
        Absent,
        Read,
        /// There, and plainly not the file: a link, a pipe, a device, a folder, or far too large.
        NotPlain,
        /// A plain file that could not be read, for the reason in `error`.
        Unreadable,
    };
    Kind kind = Kind::Absent;
    std::string bytes;
    std::string problem;  // Why the bytes were not read.
    std::error_code error;
};

/// Reads a plain file of at most `mostBytes`. A link is not followed, so that it cannot lead to a device or
/// to another's file, and a pipe or a device is opened without waiting on it and closed unread.
FoundFile readPlainFile(const std::filesystem::path& file, size_t mostBytes);

/// Creates the file, which must not exist yet, not even as a link, and writes it whole. The file shows under
/// its name only once it is whole: it is written as a hidden draft beside it, which is then put in place,
/// never over anything. Whenever the process dies, the name holds the whole file or nothing, and when
/// anything fails, neither name is left. A name that is taken gives `std::errc::file_exists`.
std::error_code writeNewFile(const std::filesystem::path& file, std::string_view bytes, mode_t mode = 0644);

/// As `writeNewFile`, in a copy of this process made for it. A folder that stops answering may hold up a
/// process for good, and one that does not let the process end either, however it is asked to: so only the
/// copy waits for it, and this process may end whatever the copy does. Meanwhile the calling thread waits.
std::error_code writeNewFileApart(const std::filesystem::path& file, std::string_view bytes,
                                  mode_t mode = 0644);

/// Makes the folder and those above it that are missing. A folder made in another user's folder, as by a
/// program run as root with a player's home, is given to that user, as is a file made there.
std::error_code makeFolders(const std::filesystem::path& folder);

/// How a replacement treats the folder's lock, which every program that replaces files this way holds
/// while it writes: it waits a little for it, a little longer (as a program ends, with nothing else to do),
/// only looks whether it is free, or goes ahead without it.
enum class LockUse { Wait, WaitLonger, Look, GoAhead };

/// The draft that a replacement starts with is first tried under the file's name with this added, then
/// under random ones. It is always created afresh and never opened through a link.
constexpr std::string_view kDraftSuffix = ".draft";

/// Replaces the file's content whole: whenever the process dies, the file has either its old or its new
/// content. The new file keeps the old one's owner, group and permissions, but always with reading and
/// writing for its owner; a new one belongs to the folder's owner. When asked, drafts left by a process that
/// died are swept away first, which takes a look at the whole folder; `sweepDrafts` is cleared once that is
/// done. A link in the file's place is replaced, never followed.
std::error_code replaceWhole(const std::filesystem::path& file, std::string_view content, LockUse lockUse,
                             bool& sweepDrafts);

/// Makes the new content of a file from what it holds: called once the folder's lock is held (or, going
/// ahead without it, at once), so that no other program that writes this way changes the file in between.
/// `locked` tells which: without the lock, another program may be writing the file meanwhile, and may put
/// back what it held before. Nothing in `content` leaves the file as it is; an error stops the replacement
/// and is handed on.
using MakeContent = std::function<std::error_code(std::optional<std::string>& content, bool locked)>;

/// As `replaceWhole`, with the content made while the lock is held.
std::error_code updateWhole(const std::filesystem::path& file, const MakeContent& makeContent,
                            LockUse lockUse, bool& sweepDrafts);

/// Moves whatever stands under the file's name, a link or a pipe itself and never what it leads to, to the
/// first name of the file's own with `suffix` and a number after it that nothing holds, and never over
/// anything. Gives the new name, or an empty one with the error.
std::filesystem::path setAside(const std::filesystem::path& file, std::string_view suffix,
                               std::error_code& error);

}  // namespace engine
