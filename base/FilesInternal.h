#pragma once
// The system calls that the path functions (Files.cpp) and the held directory (Directory.cpp)
// share: an owned descriptor, whole reads, writes and copies, whole-file writes relative to a
// directory, temporary names, the entries of an open directory, the order of a listing and the
// cause of a failed step. Internal to the file layer; nothing outside base/ includes it.
#include "base/Files.h"
#include "base/FilesTesting.h"

#include <array>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/types.h>
#include <unistd.h>

namespace Tuvrin::FilesInternal {

// Whether a fault that a test injected (FilesTesting.h) makes this call fail; errno tells the
// fault then.
bool faultInjected(FilesTesting::Call call);
// Hands the file `name` of a held directory, about to be opened, to a test's hook (FilesTesting.h).
void beforeOpeningFile(const std::string& name);
// Hands the name a file is about to be created or moved to to a test's hook (FilesTesting.h).
void beforeCreatingFile(const std::string& name);

// Keeps errno across the cleanup that follows a failure (closing, removing a temporary file,
// putting a file back), so that the failure's own cause is what the step reports.
class KeptErrno {
public:
    KeptErrno() = default;
    KeptErrno(const KeptErrno&) = delete;
    KeptErrno& operator=(const KeptErrno&) = delete;
    ~KeptErrno() { errno = error_; }

private:
    int error_ = errno;
};

// The outcome of a step of the file layer: a failure keeps errno as the step's cause, which
// lastFileError (Files.h) tells until the next failure or clearFileError.
bool noted(bool succeeded);

// Closes the descriptor it holds when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { reset(-1); }

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    // A descriptor closed because a step failed leaves the step's cause in errno.
    void reset(int fd)
    {
        if (fd_ >= 0) {
            const KeptErrno kept;
            ::close(fd_);
        }
        fd_ = fd;
    }
    // A failing close can mean that written data did not reach the disk.
    bool close()
    {
        const int fd = std::exchange(fd_, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

// The path as the operating system takes it: normalised (see normalizePath), UTF-8.
std::string normalizedSystemPath(std::wstring path);

// Writes every byte, going on after an interrupted write; false on a write error.
bool writeAll(int fd, const char* data, std::size_t size);

// What one read asks for at most.
inline constexpr std::size_t readPiece = 65536;

// How readAll reads: on from the file position, or each piece at its offset from the start
// (pread), which a named pipe, a socket or a terminal refuses (ESPIPE) and a directory too (EISDIR).
enum class Reads { Sequential, Positioned };

// Reads until the end of the file, handing each piece to `sink`; false on a read error or when
// the sink refuses a piece.
template <typename Sink>
bool readAll(int fd, Sink&& sink, Reads reads = Reads::Sequential)
{
    std::array<char, readPiece> buffer;
    off_t offset = 0;
    for (;;) {
        ssize_t got = 0;
        if (faultInjected(FilesTesting::Call::Read))
            got = errno == 0 ? 0 : -1;
        else
            got = reads == Reads::Positioned ? ::pread(fd, buffer.data(), buffer.size(), offset)
                                             : ::read(fd, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return true;
        if (!sink(buffer.data(), static_cast<std::size_t>(got)))
            return false;
        offset += got;
    }
}

// Whether a file of `size` bytes is too large to be read or copied whole (maximumFileSize).
inline bool exceedsSizeLimit(off_t size)
{
    return static_cast<std::uint64_t>(size) > maximumFileSize;
}

// Whether a file of `size` bytes is refused as too large to be read or copied whole
// (exceedsSizeLimit); errno tells EFBIG then, the cause of the step that refuses it.
inline bool tooLarge(off_t size)
{
    if (!exceedsSizeLimit(size))
        return false;
    errno = EFBIG;
    return true;
}

// Reads the rest of the file as readAll does, but no more than `size` bytes: false as soon as
// more come (the file grew since its size was asked).
template <typename Sink>
bool readAtMost(int fd, std::uint64_t size, Sink&& sink)
{
    std::uint64_t read = 0;
    return readAll(fd, [&](const char* data, std::size_t got) {
        read += got;
        return read <= size && sink(data, got);
    });
}

// Reads the rest of a file that had `size` bytes when it was opened, as a copy does: true only
// when exactly that many come. A file that another program cut or grew meanwhile (rewriting it in
// place) would give a copy of a length it never had; it fails with errno changedWhileCopied.
template <typename Sink>
bool readExactly(int fd, std::uint64_t size, Sink&& sink)
{
    std::uint64_t read = 0;
    bool grew = false;
    const bool ended = readAll(fd, [&](const char* data, std::size_t got) {
        read += got;
        grew = read > size;
        return !grew && sink(data, got);
    });
    if (grew || (ended && read != size)) {
        errno = changedWhileCopied;
        return false;
    }
    return ended;
}

// The bytes read as text (see TextFileEncoding.h); false, and the empty text, when the text does
// not fit in the memory.
bool decodeText(std::string_view bytes, std::wstring& text);

// renameat2 failed because the file system cannot rename without replacing.
bool noReplaceUnsupported();

// Renames a file (not a directory) within the directory open as `directoryFd` (or AT_FDCWD for
// paths) without ever replacing an existing entry at `to`.
bool renameNoReplace(const std::string& from, const std::string& to, int directoryFd = AT_FDCWD);
// The same from the directory open as `fromFd` into the one open as `toFd`.
bool renameNoReplace(int fromFd, const std::string& from, int toFd, const std::string& to);

// Appends the temporary name ".<stem>.<process id>-<counter>.tmp" for the target `name`.
void appendTemporaryName(std::string& text, std::string_view name, unsigned counter);
// The stem of the target that a temporary file or folder of this name was made for; empty for
// every other name.
std::string_view targetOfTemporary(std::string_view name);
// A writer or copy that was killed leaves its temporary file or folder; after this long no running
// one can still be working on it (a write takes moments, and every write renews the time stamp).
inline constexpr time_t staleTemporaryAge = 60 * 60;

// Creates a new temporary file for the target `name` in `directory` (empty or ending in "/"),
// relative to the directory open as `directoryFd` (or AT_FDCWD), and gives its path there
// (`temporary`); -1 when none can be made. Never opens an entry that was there before, so a link
// planted at a likely name is not followed.
int createTemporary(int directoryFd, std::string_view directory, std::string_view name, mode_t mode,
                    std::string& temporary);

// The whole-file writes (writeFile and writeTextFile, Files.h) of the file `target` relative to
// the directory open as `directoryFd`: a path with AT_FDCWD, a single name in a held directory
// (Directory.h). Every name the write makes, checks or replaces is reached relative to the
// directory, and so is the directory's sync, so that nothing is resolved through a path that
// another program may have changed meanwhile. The errno of a failure is kept (noted by the
// callers).
bool writeWholeFileAt(int directoryFd, const std::string& target, std::string_view bytes);
bool writeTextFileAt(int directoryFd, const std::string& target, std::wstring_view text);
// The same for writeFileWithMode (Files.h): a file of our own with exactly the permissions `mode`,
// in place of whatever entry but a directory has the name.
bool writeFileWithModeAt(int directoryFd, const std::string& target, std::string_view bytes, unsigned mode);

// Calls `visit` with every entry (a dirent64) of the directory open as `directoryFd`, "." and
// ".." among them. Reads the entries straight from the system, as a stream of DIR would cost
// three calls more. False when reading the entries fails (an I/O error of a network share or a
// FUSE mount): the listing ends there, and entries may be missing from it.
template <typename Visit>
bool forEachEntry(int directoryFd, Visit&& visit)
{
    alignas(dirent64) std::array<char, 32768> buffer;
    for (;;) {
        const ssize_t got = faultInjected(FilesTesting::Call::ReadDirectory)
                                ? -1
                                : ::getdents64(directoryFd, buffer.data(), buffer.size());
        if (got < 0)
            return false;
        if (got == 0)
            return true;
        for (ssize_t offset = 0; offset < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + offset);
            visit(*entry);
            offset += entry->d_reclen;
        }
    }
}

// "." or "..": no entry of a listing.
inline bool isSelfOrParent(std::string_view name)
{
    return name == "." || name == "..";
}

// Deletes everything in the directory open as `directoryFd`, which it takes over. Entries are
// reached relative to their directory and opened without following links, so a link is removed
// and never what it points to, even if an entry is swapped for a link meanwhile. False when the
// entries of the directory, or of a folder in it, could not be read whole: such a folder is left
// as it was.
bool emptyDirectory(int directoryFd);

// Names compared as Windows lists them: in the order of their upper-case forms.
int compareIgnoringCase(const std::wstring& a, const std::wstring& b);

// The order of a listing: names ignoring case, the exact names as tie-break. For every entry type
// with a name (sName_).
template <typename Entry>
bool listsBefore(const Entry& a, const Entry& b)
{
    const int order = compareIgnoringCase(a.sName_, b.sName_);
    return order != 0 ? order < 0 : a.sName_ < b.sName_;
}

} // namespace Tuvrin::FilesInternal
