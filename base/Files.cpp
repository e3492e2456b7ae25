#include "base/Files.h"

#include "base/Cp1252Codec.h"
#include "base/NativeText.h"
#include "base/Strings.h"
#include "base/System.h"
#include "base/TextFileEncoding.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <map>
#include <new>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <pthread.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

namespace Tuvrin {

namespace {

bool isSeparator(wchar_t c)
{
    return c == L'/' || c == L'\\';
}

// The path as the operating system takes it: "/" separators, UTF-8.
std::string systemPath(std::wstring path)
{
    std::replace(path.begin(), path.end(), L'\\', L'/');
    return toNativeText(path);
}

std::string normalizedSystemPath(std::wstring path)
{
    normalizePath(path);
    return toNativeText(path);
}

template <typename Text>
void normalizePathText(Text& path, const Text& backslash, const Text& slash)
{
    // Most paths are normal already: no "\\" in them and neither a separator nor white space
    // at their end to cut.
    const auto cutAtEnd = [&](auto c) { return c == slash.front() || isWhiteSpace(c); };
    if (path.find(backslash.front()) == Text::npos && (path.empty() || !cutAtEnd(path.back())))
        return;
    path = replaceAll(backslash, slash, path);
    const bool rooted = !path.empty() && path.front() == slash.front();
    path = trimRight(path, slash);
    // Cutting every trailing separator would turn the root into the empty (relative) path.
    if (path.empty() && rooted)
        path = slash;
}

template <typename Text>
Text joinPathText(Text a, const Text& b)
{
    if (a.empty())
        return b;
    const auto last = a.back();
    a.reserve(a.size() + 1 + b.size());
    if (last != '/' && last != '\\')
        a += '/';
    return a += b;
}

template <typename Text>
Text directoryOfText(const Text& path)
{
    const auto cut = path.find_last_of(Text{'/', '\\'});
    if (cut == Text::npos)
        return path;
    if (cut == 0)
        return path.substr(0, 1);
    return path.substr(0, cut);
}

// Closes the descriptor it holds when it goes out of scope.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    void reset(int fd)
    {
        if (fd_ >= 0)
            ::close(fd_);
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

bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}

// What one read asks for at most.
constexpr std::size_t readPiece = 65536;

// How readAll reads: on from the file position, or each piece at its offset from the start
// (pread), which a named pipe, a socket or a terminal refuses (ESPIPE) and a directory too (EISDIR).
enum class Reads { Sequential, Positioned };

// Reads until the end of the file; false on a read error.
template <typename Sink>
bool readAll(int fd, Sink&& sink, Reads reads = Reads::Sequential)
{
    std::array<char, readPiece> buffer;
    off_t offset = 0;
    for (;;) {
        const ssize_t got = reads == Reads::Positioned ? ::pread(fd, buffer.data(), buffer.size(), offset)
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

// Opens an existing file for reading and tells what it is (`info`); a directory is never
// opened as a file.
bool openForReading(const std::string& path, FileDescriptor& fd, struct stat& info, int extraFlags = 0)
{
    fd.reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | extraFlags));
    if (!fd.isOpen() || ::fstat(fd.get(), &info) != 0 || S_ISDIR(info.st_mode)) {
        fd.reset(-1);
        return false;
    }
    return true;
}

// Opens a regular file for reading (a link is followed). It is opened without waiting, so that a
// named pipe or a device in a shared folder (or a link to one) neither stalls the program nor
// is read without end: they are refused, as is a directory.
bool openRegularFile(const std::string& path, FileDescriptor& fd, struct stat& info)
{
    if (openForReading(path, fd, info, O_NONBLOCK) && S_ISREG(info.st_mode))
        return true;
    fd.reset(-1);
    return false;
}

// The most bytes a file may have to be read whole: what the computer's memory holds. A larger
// file (such as a sparse one of terabytes that a user of a shared folder made with one command)
// is refused before its first byte is kept.
std::uint64_t readableSize()
{
    static const std::uint64_t memory = [] {
        const long pages = ::sysconf(_SC_PHYS_PAGES);
        const long pageSize = ::sysconf(_SC_PAGESIZE);
        return pages > 0 && pageSize > 0 ? static_cast<std::uint64_t>(pages) * static_cast<std::uint64_t>(pageSize)
                                         : std::uint64_t(1) << 32;
    }();
    return std::min<std::uint64_t>(memory, std::string().max_size());
}

// Whether the open file is a regular one that is not too large to read; a file larger than one
// read gets its size reserved in `bytes` up front, so that it is held once and not in growing
// copies. May throw std::bad_alloc.
bool isRegularFile(int fd, std::string& bytes)
{
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || static_cast<std::uint64_t>(info.st_size) > readableSize())
        return false;
    if (info.st_size > static_cast<off_t>(readPiece))
        bytes.reserve(static_cast<std::size_t>(info.st_size));
    return true;
}

// Reads a regular file whole (a link is followed), refusing all else without asking the system
// what the file is in the common case. It is opened without waiting and read positioned, which
// refuses a named pipe, socket, terminal and directory at the first read, so that none stalls the
// program or is read. A device that allows positioned reads is caught where one can show: its
// first read gives nothing (as the null device) or a whole piece (as an endless one); only then is
// the file looked at. A file system may also refuse positioned reads of a regular file (a FUSE
// file that only reads on): that one is read on. A file too large for the memory, or one that
// grows beyond it while it is read, is a failure like any other (never std::bad_alloc).
bool readBytes(const std::string& path, std::string& bytes)
{
    bytes.clear();
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.isOpen())
        return false;
    const auto append = [&bytes, &fd](const char* data, std::size_t size) {
        if (bytes.empty() && size == readPiece && !isRegularFile(fd.get(), bytes))
            return false;
        bytes.append(data, size);
        return true;
    };
    bool complete = false;
    try {
        complete = readAll(fd.get(), append, Reads::Positioned);
        if (!complete && errno == ESPIPE && bytes.empty() && isRegularFile(fd.get(), bytes))
            complete = readAll(fd.get(), append);
        complete = complete && (!bytes.empty() || isRegularFile(fd.get(), bytes));
    } catch (const std::bad_alloc&) {
        complete = false;
    }
    if (!complete)
        std::string().swap(bytes); // gives back what a large read took
    return complete;
}

// renameat2 failed because the file system cannot rename without replacing.
bool noReplaceUnsupported()
{
    return errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP;
}

// Renames a file (not a directory) within the directory open as `directoryFd` (or AT_FDCWD for
// paths) without ever replacing an existing entry at `to`.
bool renameNoReplace(const std::string& from, const std::string& to, int directoryFd = AT_FDCWD)
{
    if (::renameat2(directoryFd, from.c_str(), directoryFd, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (!noReplaceUnsupported())
        return false;
    // A hard link claims the new name atomically; then the old name goes.
    if (::linkat(directoryFd, from.c_str(), directoryFd, to.c_str(), 0) != 0)
        return false;
    if (::unlinkat(directoryFd, from.c_str(), 0) != 0) {
        ::unlinkat(directoryFd, to.c_str(), 0);
        return false;
    }
    return true;
}

// A path cut into its directory ("" for the working directory, else ending in "/") and its name.
// Directory (with its "/") and name: views into the path, which must outlive them.
std::pair<std::string_view, std::string_view> splitPath(std::string_view path)
{
    const auto slash = path.rfind('/');
    if (slash == std::string_view::npos)
        return {std::string_view(), path};
    return {path.substr(0, slash + 1), path.substr(slash + 1)};
}

// Temporary files are named ".<name>.<process id>-<counter>.tmp" after their target; long names
// are shortened so that the temporary name stays within the 255-byte limit.
constexpr std::size_t temporaryNameLength = 200;
constexpr std::string_view temporarySuffix = ".tmp";

std::string_view temporaryStem(std::string_view name)
{
    return name.substr(0, temporaryNameLength);
}

bool allDigits(std::string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The stem of the target that a temporary file of this name was written for; empty for every
// other name.
std::string_view targetOfTemporary(std::string_view name)
{
    if (name.size() < 2 || name.front() != '.' || !name.ends_with(temporarySuffix))
        return {};
    name = name.substr(1, name.size() - 1 - temporarySuffix.size());
    const auto dash = name.rfind('-');
    if (dash == std::string_view::npos || !allDigits(name.substr(dash + 1)))
        return {};
    const auto dot = name.rfind('.', dash);
    if (dot == std::string_view::npos || !allDigits(name.substr(dot + 1, dash - dot - 1)))
        return {};
    return name.substr(0, dot);
}

// The process id, asked of the system once per process rather than for every temporary name.
// A child made by fork has an id of its own: it forgets the one it inherited.
std::atomic<pid_t> knownProcessId{0};

void forgetProcessId()
{
    knownProcessId.store(0, std::memory_order_relaxed);
}

pid_t processId()
{
    pid_t id = knownProcessId.load(std::memory_order_relaxed);
    if (id != 0)
        return id;
    static const bool forgottenInChildren = ::pthread_atfork(nullptr, nullptr, forgetProcessId) == 0;
    id = ::getpid();
    if (forgottenInChildren)
        knownProcessId.store(id, std::memory_order_relaxed);
    return id;
}

// Appends the temporary name ".<stem>.<process id>-<counter>.tmp" for the target `name`.
void appendTemporaryName(std::string& text, std::string_view name, unsigned counter)
{
    std::array<char, 32> digits{};
    char* end = std::to_chars(digits.data(), digits.data() + 15, processId()).ptr;
    *end++ = '-';
    end = std::to_chars(end, digits.data() + digits.size(), counter).ptr;
    text.append(".").append(temporaryStem(name)).append(".").append(digits.data(), end).append(temporarySuffix);
}

// Creates a new temporary file for the target `name` in `directory` (empty or ending in "/"),
// relative to the directory open as `directoryFd` (or AT_FDCWD), and gives its path there
// (`temporary`); -1 when none can be made. Never opens an entry that was there before, so a link
// planted at a likely name is not followed.
int createTemporary(int directoryFd, std::string_view directory, std::string_view name, mode_t mode,
                    std::string& temporary)
{
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary.clear();
        temporary.reserve(directory.size() + name.size() + 48);
        temporary.append(directory);
        appendTemporaryName(temporary, name, counter++);
        const int fd = ::openat(directoryFd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

// A writer that was killed leaves its temporary file; after this long no running writer can
// still be working on it (a write takes moments, and every write renews the time stamp).
constexpr time_t staleTemporaryAge = 60 * 60;

// Calls `visit` with the name of every entry of the directory open as `directoryFd`. Reads the
// entries straight from the system, as a stream of DIR would cost three calls more.
template <typename Visit>
void forEachEntry(int directoryFd, Visit&& visit)
{
    alignas(dirent64) std::array<char, 32768> buffer;
    for (;;) {
        const ssize_t got = ::getdents64(directoryFd, buffer.data(), buffer.size());
        if (got <= 0)
            return;
        for (ssize_t offset = 0; offset < got;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer.data() + offset);
            visit(entry->d_name);
            offset += entry->d_reclen;
        }
    }
}

// Temporary stems of targets, looked up by view.
using Stems = std::set<std::string, std::less<>>;

// Removes the temporary files of the targets `stems` in the directory open as `directoryFd` that
// are older than staleTemporaryAge. A symbolic link of such a name is removed itself, never what
// it points to.
void removeStaleTemporaries(int directoryFd, const Stems& stems)
{
    const time_t now = ::time(nullptr);
    forEachEntry(directoryFd, [&](const char* name) {
        const std::string_view stem = targetOfTemporary(name);
        struct stat info;
        if (!stem.empty() && stems.count(stem) != 0 &&
            ::fstatat(directoryFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(info.st_mode) &&
            info.st_mtime < now - staleTemporaryAge)
            ::unlinkat(directoryFd, name, 0);
    });
}

// After files were renamed into `directory`: makes the new entries durable and clears away what
// killed writers of the same targets left. A failure here loses nothing that the renames have
// not already made visible, so it is not reported.
void finishDirectory(const std::string& directory, const Stems& stems)
{
    FileDescriptor fd(::open(directory.empty() ? "." : directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!fd.isOpen())
        return;
    ::fsync(fd.get());
    removeStaleTemporaries(fd.get(), stems);
}

// The directories that writes of this thread renamed files into while a WriteBatch lives, each
// with the temporary stems of the files.
struct PendingDirectories {
    int depth = 0;
    std::map<std::string, Stems, std::less<>> stems;
};

thread_local PendingDirectories pendingDirectories;

void finishRename(const std::string& target)
{
    const auto [directory, name] = splitPath(target);
    const std::string_view stem = temporaryStem(name);
    if (pendingDirectories.depth == 0) {
        finishDirectory(std::string(directory), {std::string(stem)});
        return;
    }
    auto pending = pendingDirectories.stems.find(directory);
    if (pending == pendingDirectories.stems.end())
        pending = pendingDirectories.stems.try_emplace(std::string(directory)).first;
    if (pending->second.count(stem) == 0)
        pending->second.emplace(stem);
}

// How a whole-file write treats what it finds at its path. None follows a symbolic link there:
// the link is replaced itself by the new file, and what it points to stays as it was.
enum class Existing {
    Keep,    // a regular file keeps its permissions and owner; a device or pipe is refused
             // without opening it
    Replace, // puts a new file in place of any entry but a directory
    Refuse,  // fails when anything is there
};

// Writes a whole file so that a failure leaves the old file intact: the content goes into a
// temporary file beside the target (named with a leading "." so that listings of order files
// skip it), every write is checked, the file is synced and then renamed over the target.
class AtomicFile {
public:
    AtomicFile() = default;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile() { discardTemporary(); }

    // Prepares writing `size` bytes to `target` (a system path). The new file gets
    // `permissions`, or else those of the file it replaces, or else those of any new file.
    bool open(const std::string& target, Existing existing, std::size_t size,
              std::optional<mode_t> permissions = std::nullopt)
    {
        target_ = target;
        noReplace_ = existing == Existing::Refuse;
        if (target_.empty() || target_.back() == '/')
            return false;
        struct stat info;
        if (::lstat(target_.c_str(), &info) != 0)
            return errno == ENOENT && openNew(permissions);
        if (existing == Existing::Refuse || S_ISDIR(info.st_mode))
            return false;
        if (!S_ISREG(info.st_mode))
            return (existing == Existing::Replace || S_ISLNK(info.st_mode)) && openNew(permissions);
        const mode_t mode = permissions.value_or(info.st_mode & 07777);
        if (openTemporary(mode))
            return takeOver(info, mode);
        // A folder that is not writable around a file that is: write the file itself.
        return (errno == EACCES || errno == EPERM) && openInPlace(size, permissions);
    }

    bool write(const char* data, std::size_t size)
    {
        failed_ = failed_ || !writeAll(fd_.get(), data, size);
        written_ += size;
        return !failed_;
    }

    bool commit()
    {
        if (failed_ || (shrinkInPlace_ && ::ftruncate(fd_.get(), static_cast<off_t>(written_)) != 0) ||
            !sync() || !fd_.close())
            return false;
        if (temporary_.empty())
            return true;
        const bool renamed = noReplace_ ? renameNoReplace(temporary_, target_)
                                        : ::rename(temporary_.c_str(), target_.c_str()) == 0;
        if (!renamed)
            return false;
        temporary_.clear();
        finishRename(target_);
        return true;
    }

private:
    // A new file where nothing, a symbolic link or (replacing) no regular file is.
    bool openNew(std::optional<mode_t> permissions)
    {
        if (!permissions)
            return openTemporary(0666);
        struct stat created;
        return openTemporary(*permissions) && statCreated(created) && setMode(created, *permissions, false);
    }

    bool openTemporary(mode_t mode)
    {
        const auto [directory, name] = splitPath(target_);
        std::string candidate;
        fd_.reset(createTemporary(AT_FDCWD, directory, name, mode, candidate));
        if (!fd_.isOpen())
            return false;
        temporary_ = std::move(candidate);
        return true;
    }

    // What the new file was given. Though this process made it, its group and mode cannot be
    // told in advance: a set-group-id folder passes on its own group, and the process's mask or
    // the folder's default access control list cut the mode.
    bool statCreated(struct stat& created)
    {
        if (::fstat(fd_.get(), &created) == 0)
            return true;
        discardTemporary();
        return false;
    }

    // The temporary file is to replace the regular file `existing`: the user must be allowed to
    // write that file, and the new one takes its owner and `mode`.
    bool takeOver(const struct stat& existing, mode_t mode)
    {
        struct stat created;
        if (!statCreated(created))
            return false;
        if (!mayWrite(existing, created)) {
            discardTemporary();
            return false;
        }
        return setMode(created, mode, keepOwner(existing, created));
    }

    // Whether the user who created `created` may write `existing`, as opening it for writing
    // would tell, without opening it: the owner's own bits decide for the owner (also under an
    // access control list), root writes every file, everyone else is asked of the system.
    bool mayWrite(const struct stat& existing, const struct stat& created) const
    {
        if (created.st_uid == 0)
            return true;
        if (created.st_uid == existing.st_uid)
            return (existing.st_mode & S_IWUSR) != 0;
        return ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) == 0;
    }

    // The new file takes the old one's owner and group as far as this user may give them: root
    // gives both; anyone else keeps at least the group (a member of a group may give a file to
    // it), so the other members of a shared folder's group can still save the file. This is best
    // effort, as a file system without owners (a FAT stick) cannot keep one. True when the
    // owner or group was changed, which clears set-id bits.
    bool keepOwner(const struct stat& existing, const struct stat& created)
    {
        if (created.st_uid == existing.st_uid && created.st_gid == existing.st_gid)
            return false;
        if (::fchown(fd_.get(), existing.st_uid, existing.st_gid) == 0)
            return true;
        return created.st_gid != existing.st_gid && ::fchown(fd_.get(), static_cast<uid_t>(-1), existing.st_gid) == 0;
    }

    // Gives the open file `mode` unless it has it already (and no change of owner has cleared
    // its set-id bits); the mask of the process does not apply.
    bool setMode(const struct stat& created, mode_t mode, bool ownerChanged)
    {
        if (!ownerChanged && (created.st_mode & 07777) == mode)
            return true;
        if (::fchmod(fd_.get(), mode) == 0)
            return true;
        const int error = errno;
        discardTemporary();
        errno = error;
        return false;
    }

    // Writes the target itself. A regular file is opened without truncating it and first given
    // room for all `size` new bytes, so that a full disk fails before the old bytes are touched;
    // the file is cut to the new length once everything is written.
    bool openInPlace(std::size_t size, std::optional<mode_t> permissions)
    {
        // Without waiting and without following a link: the file may have been swapped for a
        // named pipe or a link since it was looked at.
        fd_.reset(::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        struct stat info;
        if (!fd_.isOpen() || ::fstat(fd_.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
            fd_.reset(-1);
            return false;
        }
        if (permissions && (info.st_mode & 07777) != *permissions && ::fchmod(fd_.get(), *permissions) != 0)
            return false;
        if (size > 0) {
            if (const int error = ::posix_fallocate(fd_.get(), 0, static_cast<off_t>(size)); error != 0) {
                // Where the file system has no fallocate, the C library emulates it by extending
                // the file; what it added goes again.
                ::ftruncate(fd_.get(), info.st_size);
                fd_.reset(-1);
                errno = error;
                return false;
            }
        }
        shrinkInPlace_ = true;
        return true;
    }

    bool sync() { return ::fsync(fd_.get()) == 0; }

    void discardTemporary()
    {
        fd_.reset(-1);
        if (!temporary_.empty())
            ::unlink(temporary_.c_str());
        temporary_.clear();
    }

    std::string target_;
    std::string temporary_;
    FileDescriptor fd_;
    bool noReplace_ = false;
    bool shrinkInPlace_ = false;
    bool failed_ = false;
    std::size_t written_ = 0;
};

bool writeWholeFile(const std::string& path, std::string_view bytes, Existing existing = Existing::Keep,
                    std::optional<mode_t> permissions = std::nullopt)
{
    AtomicFile file;
    return file.open(path, existing, bytes.size(), permissions) && file.write(bytes.data(), bytes.size()) &&
           file.commit();
}

bool copyInto(int source, AtomicFile& target)
{
    return readAll(source, [&target](const char* data, std::size_t size) {
        return target.write(data, size);
    });
}

// Moves a file to another file system: a copy that never replaces anything, then the original
// is deleted. A directory is not moved this way.
bool moveAcrossFileSystems(const std::string& from, const std::string& to,
                           const struct stat& info)
{
    if (S_ISLNK(info.st_mode)) {
        std::array<char, PATH_MAX> target;
        const ssize_t length = ::readlink(from.c_str(), target.data(), target.size() - 1);
        if (length < 0)
            return false;
        target[static_cast<std::size_t>(length)] = '\0';
        if (::symlink(target.data(), to.c_str()) != 0)
            return false;
    } else {
        FileDescriptor source;
        struct stat opened;
        AtomicFile copy;
        if (!S_ISREG(info.st_mode) || !openForReading(from, source, opened) ||
            !copy.open(to, Existing::Refuse, static_cast<std::size_t>(info.st_size), mode_t(info.st_mode & 07777)) ||
            !copyInto(source.get(), copy) || !copy.commit())
            return false;
    }
    if (::unlink(from.c_str()) != 0) {
        ::unlink(to.c_str()); // keep the one original rather than two copies
        return false;
    }
    return true;
}

// Renames a directory on a file system that cannot rename without replacing: creating the
// target claims the name, and rename() then replaces only that empty directory.
bool renameDirectoryClaimingTarget(const std::string& from, const std::string& to)
{
    if (::mkdir(to.c_str(), 0700) != 0)
        return false;
    if (::rename(from.c_str(), to.c_str()) == 0)
        return true;
    ::rmdir(to.c_str());
    return false;
}

// Deletes everything in the directory open as `directoryFd`, which it takes over. Entries are
// reached relative to their directory and opened without following links, so a link is removed
// and never what it points to, even if an entry is swapped for a link meanwhile.
void emptyDirectory(int directoryFd)
{
    DIR* directory = ::fdopendir(directoryFd);
    if (directory == nullptr) {
        ::close(directoryFd);
        return;
    }
    std::vector<std::string> names;
    while (const dirent* entry = ::readdir(directory)) {
        const std::string_view name = entry->d_name;
        if (name != "." && name != "..")
            names.emplace_back(name);
    }
    const int fd = ::dirfd(directory);
    for (const std::string& name : names) {
        struct stat info;
        if (::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISDIR(info.st_mode)) {
            const int child =
                ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0)
                emptyDirectory(child);
            ::unlinkat(fd, name.c_str(), AT_REMOVEDIR);
        } else {
            ::unlinkat(fd, name.c_str(), 0);
        }
    }
    ::closedir(directory);
}

// Windows lists names in the order of their upper-case forms.
wchar_t upperCase(wchar_t c)
{
    if ((c >= L'a' && c <= L'z') || (c >= 0xE0 && c <= 0xFE && c != 0xF7))
        return static_cast<wchar_t>(c - 0x20);
    if (c == 0xFF)
        return 0x178;
    return c;
}

int compareIgnoringCase(const std::wstring& a, const std::wstring& b)
{
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        const wchar_t x = upperCase(a[i]);
        const wchar_t y = upperCase(b[i]);
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The order of a listing: names ignoring case, the exact names as tie-break. For every entry type
// with a name (sName_).
template <typename Entry>
bool listsBefore(const Entry& a, const Entry& b)
{
    const int order = compareIgnoringCase(a.sName_, b.sName_);
    return order != 0 ? order < 0 : a.sName_ < b.sName_;
}

bool isDirectoryEntry(const std::string& directory, const dirent& entry)
{
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat info;
    const std::string path = joinPathText(directory, std::string(entry.d_name));
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

// "." and ".." applied to the path's pieces without asking the file system.
std::wstring resolveLexically(const std::wstring& base, const std::wstring& path)
{
    std::vector<std::wstring> pieces;
    std::wstring piece;
    const auto takePiece = [&]() {
        if (piece == L"..") {
            if (!pieces.empty())
                pieces.pop_back();
        } else if (!piece.empty() && piece != L".") {
            pieces.push_back(piece);
        }
        piece.clear();
    };
    for (wchar_t c : base + L'/' + path) {
        if (isSeparator(c))
            takePiece();
        else
            piece += c;
    }
    takePiece();
    std::wstring result;
    for (const std::wstring& each : pieces)
        result += L'/' + each;
    return result.empty() ? L"/" : result;
}

} // namespace

Path::Path() = default;

Path::Path(std::wstring path) : sPath_(std::move(path))
{
    normalizePath(sPath_);
}

DirectoryEntry::DirectoryEntry(bool isFile, std::wstring name, std::wstring directory)
    : sName_(std::move(name)),
      oPath_(joinPath(directory, sName_)),
      sDirectory_(std::move(directory)),
      sFullPath_(joinPath(sDirectory_, sName_)),
      bFile_(isFile)
{
}

void normalizePath(std::wstring& path)
{
    normalizePathText<std::wstring>(path, L"\\", L"/");
}

void normalizePath(std::string& path)
{
    normalizePathText<std::string>(path, "\\", "/");
}

std::wstring joinPath(std::wstring a, std::wstring b)
{
    return joinPathText(std::move(a), b);
}

std::string joinPath(std::string a, std::string b)
{
    return joinPathText(std::move(a), b);
}

std::wstring directoryOf(std::wstring path)
{
    return directoryOfText(path);
}

std::string directoryOf(std::string path)
{
    return directoryOfText(path);
}

namespace {

// 1 for a file, 0 for a directory, -1 when nothing is there.
int entryKind(const std::string& path)
{
    struct stat info;
    if (::stat(path.c_str(), &info) != 0)
        return -1;
    return S_ISDIR(info.st_mode) ? 0 : 1;
}

} // namespace

bool fileExists(std::wstring path)
{
    return entryKind(normalizedSystemPath(std::move(path))) == 1;
}

bool fileExists(std::string path)
{
    normalizePath(path);
    return entryKind(path) == 1;
}

bool directoryExists(std::wstring path)
{
    return entryKind(normalizedSystemPath(std::move(path))) == 0;
}

bool isFile(std::wstring path)
{
    return fileExists(std::move(path));
}

bool isDirectory(std::wstring path)
{
    return directoryExists(std::move(path));
}

bool isSymbolicLink(std::wstring path)
{
    struct stat info;
    return ::lstat(normalizedSystemPath(std::move(path)).c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool isReadable(std::wstring path)
{
    FileDescriptor fd;
    struct stat info;
    return openRegularFile(normalizedSystemPath(std::move(path)), fd, info);
}

namespace {

// Opens a file for writing without waiting (a named pipe without reader would stall the open)
// and never through a symbolic link (nor creating what a dangling one names); whatever turns out
// to be no regular file is closed again unwritten.
bool openRegularForWriting(std::wstring path, int flags, FileDescriptor& fd)
{
    const std::string file = normalizedSystemPath(std::move(path));
    fd.reset(::open(file.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC | flags, 0666));
    struct stat info;
    if (fd.isOpen() && ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode))
        return true;
    fd.reset(-1);
    return false;
}

} // namespace

bool isAppendable(std::wstring path)
{
    FileDescriptor fd;
    return openRegularForWriting(std::move(path), O_APPEND | O_CREAT, fd);
}

bool createEmptyFile(std::wstring path)
{
    FileDescriptor fd;
    return openRegularForWriting(std::move(path), O_CREAT | O_TRUNC, fd) && fd.close();
}

bool createFile(std::wstring path)
{
    const std::string file = normalizedSystemPath(std::move(path));
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    return fd.isOpen() && fd.close();
}

bool copyFile(std::wstring source, std::wstring target)
{
    FileDescriptor input;
    struct stat info;
    if (!openRegularFile(systemPath(std::move(source)), input, info))
        return false;
    AtomicFile output;
    return output.open(systemPath(std::move(target)), Existing::Keep, static_cast<std::size_t>(info.st_size)) &&
           copyInto(input.get(), output) && output.commit();
}

bool readTextFile(std::wstring path, std::wstring& text)
{
    std::string bytes;
    const bool complete = readBytes(normalizedSystemPath(std::move(path)), bytes);
    // The wide text takes four times the bytes: a file that fits may still not fit as text.
    try {
        text = decodeTextFile(bytes);
    } catch (const std::bad_alloc&) {
        std::wstring().swap(text);
        return false;
    }
    return complete;
}

std::wstring readTextFile(std::wstring path)
{
    std::wstring text;
    readTextFile(std::move(path), text);
    return text;
}

bool readFileBytes(std::wstring path, std::string& bytes)
{
    return readBytes(normalizedSystemPath(std::move(path)), bytes);
}

bool writeTextFile(std::wstring path, std::wstring text)
{
    const std::wstring_view characters = untilNul(text);
    AtomicFile file;
    if (!file.open(normalizedSystemPath(std::move(path)), Existing::Keep, characters.size()))
        return false;
    // Encoded piece by piece, so that a long text needs no second copy of itself in memory.
    std::array<char, 65536> bytes;
    for (std::size_t done = 0; done < characters.size(); done += bytes.size()) {
        const std::wstring_view piece = characters.substr(done, bytes.size());
        encodeCp1252(piece, bytes.data());
        if (!file.write(bytes.data(), piece.size()))
            return false;
    }
    return file.commit();
}

bool writeFile(std::wstring path, std::string bytes)
{
    return writeWholeFile(normalizedSystemPath(std::move(path)), untilNul(bytes));
}

bool writeFileWithMode(std::wstring path, std::string bytes, unsigned mode)
{
    return writeWholeFile(normalizedSystemPath(std::move(path)), untilNul(bytes), Existing::Replace,
                          static_cast<mode_t>(mode & 07777));
}

WriteBatch::WriteBatch()
{
    ++pendingDirectories.depth;
}

WriteBatch::~WriteBatch()
{
    if (--pendingDirectories.depth > 0)
        return;
    const auto directories = std::exchange(pendingDirectories.stems, {});
    for (const auto& [directory, stems] : directories)
        finishDirectory(directory, stems);
}

bool removeFile(std::wstring path)
{
    return ::unlink(normalizedSystemPath(std::move(path)).c_str()) == 0;
}

bool renameFile(std::wstring from, std::wstring to)
{
    const std::string source = normalizedSystemPath(std::move(from));
    const std::string target = normalizedSystemPath(std::move(to));
    struct stat info;
    if (::lstat(source.c_str(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode))
        return renameNoReplace(source, target) ||
               (errno == EXDEV && moveAcrossFileSystems(source, target, info));
    // A directory does not move to another file system.
    if (::renameat2(AT_FDCWD, source.c_str(), AT_FDCWD, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    return noReplaceUnsupported() && renameDirectoryClaimingTarget(source, target);
}

bool createDirectory(std::wstring path, bool recursive)
{
    const std::string directory = normalizedSystemPath(std::move(path));
    if (recursive) {
        // Each level from the top; one that exists already or cannot be made (such as a
        // mount point's parent) is passed, a missing level that cannot be reached ends the walk.
        for (auto slash = directory.find('/', 1); slash != std::string::npos;
             slash = directory.find('/', slash + 1)) {
            if (::mkdir(directory.substr(0, slash).c_str(), 0777) != 0 && errno == ENOENT)
                return false;
        }
    }
    return ::mkdir(directory.c_str(), 0777) == 0;
}

bool removeDirectory(std::wstring path, bool recursive)
{
    const std::string directory = normalizedSystemPath(std::move(path));
    struct stat info;
    if (::lstat(directory.c_str(), &info) != 0)
        return false;
    if (S_ISLNK(info.st_mode))
        return ::unlink(directory.c_str()) == 0;
    if (recursive) {
        const int fd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd >= 0)
            emptyDirectory(fd);
    }
    return ::rmdir(directory.c_str()) == 0;
}

DirectoryList listDirectory(std::wstring path)
{
    normalizePath(path);
    DirectoryList entries;
    const std::string directory = toNativeText(path);
    DIR* listing = ::opendir(directory.c_str());
    if (listing == nullptr)
        return entries;
    while (const dirent* entry = ::readdir(listing)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        entries.emplace_back(!isDirectoryEntry(directory, *entry), fromNativeText(name), path);
    }
    ::closedir(listing);
    std::sort(entries.begin(), entries.end(), listsBefore<DirectoryEntry>);
    return entries;
}

namespace {

// Writes "test" into a new file of that name and removes it again. A probe needs no durability:
// no temporary file and no flush to the disk, which would stall the start on a busy disk.
bool writeProbeFile(const std::string& file)
{
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd.isOpen()) {
        // Something has the name already, such as the file of an interrupted test: it is
        // replaced and removed. A symbolic link is replaced itself, never written through.
        return errno == EEXIST && writeWholeFile(file, "test", Existing::Replace) && ::unlink(file.c_str()) == 0;
    }
    const bool written = writeAll(fd.get(), "test", 4) && fd.close();
    return ::unlink(file.c_str()) == 0 && written;
}

} // namespace

bool isDirectoryWritable(std::wstring directory, std::wstring folderName, std::wstring fileName)
{
    if (folderName.empty())
        folderName = L"accessibility_test_folder";
    if (fileName.empty())
        fileName = L"accessibility_test_file";
    if (!directoryExists(directory))
        return false;
    if (!writeProbeFile(normalizedSystemPath(joinPath(directory, fileName))))
        return false;
    const std::wstring folder = joinPath(directory, folderName);
    return createDirectory(folder, false) && removeDirectory(folder, false);
}

std::wstring getAbsolutePath(std::wstring path)
{
    if (path.empty())
        return path;
    if (path.front() != L'.' && path.find(L"..") == std::wstring::npos)
        return path;
    if (isSeparator(path.front()))
        return resolveLexically(L"", path);
    const std::wstring workingDirectory = getWorkingDirectory();
    if (workingDirectory.empty())
        return path;
    return resolveLexically(workingDirectory, path);
}

namespace {

// The name of one entry as the system takes it; empty for what names no single entry of a
// directory ("", ".", "..", a path), which the relative operations refuse.
std::string entryName(const std::wstring& name)
{
    std::string native = toNativeText(name);
    if (native == "." || native == ".." || native.find('/') != std::string::npos)
        return {};
    return native;
}

// Opens the directory `name`, relative to `at`, without following a link at its last piece.
int openDirectoryNoFollow(int at, const std::string& name)
{
    return ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Copies the rest of the open file `source` into the open file `target` and syncs it.
bool copyAndSync(int source, int target)
{
    return readAll(source, [target](const char* data, std::size_t size) { return writeAll(target, data, size); }) &&
           ::fsync(target) == 0;
}

// Opens the regular file `name` of the directory open as `at` for reading: never through a
// link, and without waiting, so that a named pipe put there neither stalls the program nor is
// read; it is refused, as is every other entry that is no regular file.
bool openRegularFileAt(int at, const std::string& name, FileDescriptor& fd, struct stat& info)
{
    fd.reset(::openat(at, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (fd.isOpen() && ::fstat(fd.get(), &info) == 0 && S_ISREG(info.st_mode))
        return true;
    fd.reset(-1);
    return false;
}

Directory::Kind kindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return Directory::Kind::File;
    if (S_ISDIR(mode))
        return Directory::Kind::Directory;
    return S_ISLNK(mode) ? Directory::Kind::Link : Directory::Kind::Other;
}

bool sameEntry(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// A temporary name made from `name`: hidden, with the process id and a counter, as the
// whole-file writes name theirs.
std::string temporaryNameFor(const std::string& name)
{
    static std::atomic<unsigned> counter = 0;
    std::string temporary;
    appendTemporaryName(temporary, name, counter++);
    return temporary;
}

} // namespace

StagedFile::StagedFile(StagedFile&& other) noexcept
    : directoryFd_(other.directoryFd_),
      temporary_(std::exchange(other.temporary_, {}))
{
}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept
{
    if (this != &other) {
        discard();
        directoryFd_ = other.directoryFd_;
        temporary_ = std::exchange(other.temporary_, {});
    }
    return *this;
}

StagedFile::~StagedFile()
{
    discard();
}

void StagedFile::discard()
{
    if (!temporary_.empty())
        ::unlinkat(directoryFd_, temporary_.c_str(), 0);
    temporary_.clear();
}

Directory::Directory(Directory&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

Directory& Directory::operator=(Directory&& other) noexcept
{
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

Directory::~Directory()
{
    if (fd_ >= 0)
        ::close(fd_);
}

Directory Directory::open(std::wstring path)
{
    return Directory(::open(normalizedSystemPath(std::move(path)).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

Directory Directory::create(std::wstring path)
{
    const std::string directory = normalizedSystemPath(std::move(path));
    if (::mkdir(directory.c_str(), 0777) != 0)
        return Directory();
    return Directory(openDirectoryNoFollow(AT_FDCWD, directory));
}

bool Directory::isSameOrBelow(const Directory& other) const
{
    struct stat container;
    struct stat inner;
    if (!isOpen() || !other.isOpen() || ::fstat(other.fd_, &container) != 0 || ::fstat(fd_, &inner) != 0)
        return false;
    // ".." leads to the true parent, whatever path led here; at the root it leads to itself.
    // Opened as a place only, so that a parent that may be searched but not read still counts.
    FileDescriptor current(::dup(fd_));
    while (current.isOpen() && !sameEntry(inner, container)) {
        current.reset(::openat(current.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        struct stat above;
        if (!current.isOpen() || ::fstat(current.get(), &above) != 0 || sameEntry(above, inner))
            return false;
        inner = above;
    }
    return current.isOpen();
}

Directory Directory::openDirectory(const std::wstring& name) const
{
    const std::string entry = entryName(name);
    if (!isOpen() || entry.empty())
        return Directory();
    return Directory(openDirectoryNoFollow(fd_, entry));
}

Directory::Kind Directory::kindOf(const std::wstring& name) const
{
    const std::string entry = entryName(name);
    struct stat info;
    if (!isOpen() || entry.empty())
        return Kind::Other;
    if (::fstatat(fd_, entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Kind::None : Kind::Other;
    return kindOfMode(info.st_mode);
}

bool Directory::list(std::vector<Entry>& entries) const
{
    entries.clear();
    // A descriptor of its own, so that listing leaves this one's position alone.
    FileDescriptor listed(isOpen() ? ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1);
    if (!listed.isOpen())
        return false;
    bool complete = true;
    std::vector<std::string> names;
    forEachEntry(listed.get(), [&names](const char* name) {
        const std::string_view view = name;
        if (view != "." && view != "..")
            names.emplace_back(view);
    });
    for (const std::string& name : names) {
        struct stat info;
        if (::fstatat(fd_, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0)
            entries.push_back(Entry{fromNativeText(name), kindOfMode(info.st_mode)});
        else if (errno != ENOENT)
            complete = false;
    }
    std::sort(entries.begin(), entries.end(), listsBefore<Entry>);
    return complete;
}

namespace {

// Reads until `size` bytes are in `buffer` or the file ends; the count read, or -1.
ssize_t readPieceOf(int fd, char* buffer, std::size_t size)
{
    std::size_t got = 0;
    while (got < size) {
        const ssize_t read = ::read(fd, buffer + got, size - got);
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            return -1;
        if (read == 0)
            break;
        got += static_cast<std::size_t>(read);
    }
    return static_cast<ssize_t>(got);
}

} // namespace

bool Directory::holdsCopyOf(const Directory& other, const std::wstring& name) const
{
    const std::string entry = entryName(name);
    FileDescriptor mine;
    FileDescriptor theirs;
    struct stat myInfo;
    struct stat theirInfo;
    if (!isOpen() || entry.empty() || !openRegularFileAt(fd_, entry, mine, myInfo) ||
        !openRegularFileAt(other.fd_, entry, theirs, theirInfo) || myInfo.st_size != theirInfo.st_size)
        return false;
    // Piece by piece, so that neither file is held whole.
    std::array<char, readPiece> a;
    std::array<char, readPiece> b;
    for (;;) {
        const ssize_t gotA = readPieceOf(mine.get(), a.data(), a.size());
        const ssize_t gotB = readPieceOf(theirs.get(), b.data(), b.size());
        if (gotA < 0 || gotA != gotB || !std::equal(a.data(), a.data() + gotA, b.data()))
            return false;
        if (gotA == 0)
            return true;
    }
}

bool Directory::readLink(const std::wstring& name, std::wstring& target) const
{
    const std::string entry = entryName(name);
    std::array<char, PATH_MAX> buffer;
    const ssize_t length =
        isOpen() && !entry.empty() ? ::readlinkat(fd_, entry.c_str(), buffer.data(), buffer.size()) : -1;
    if (length < 0 || static_cast<std::size_t>(length) == buffer.size())
        return false;
    target = fromNativeText(std::string_view(buffer.data(), static_cast<std::size_t>(length)));
    return true;
}

Directory Directory::createDirectory(const std::wstring& name) const
{
    const std::string entry = entryName(name);
    if (!isOpen() || entry.empty() || ::mkdirat(fd_, entry.c_str(), 0777) != 0)
        return Directory();
    return Directory(openDirectoryNoFollow(fd_, entry));
}

Directory Directory::createTemporaryDirectory(const std::wstring& name, std::wstring& temporaryName) const
{
    const std::string entry = entryName(name);
    if (!isOpen() || entry.empty())
        return Directory();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = temporaryNameFor(entry);
        if (::mkdirat(fd_, candidate.c_str(), 0777) == 0) {
            temporaryName = fromNativeText(candidate);
            return Directory(openDirectoryNoFollow(fd_, candidate));
        }
        if (errno != EEXIST)
            break;
    }
    return Directory();
}

bool Directory::createLink(const std::wstring& name, const std::wstring& target) const
{
    const std::string entry = entryName(name);
    return isOpen() && !entry.empty() && ::symlinkat(toNativeText(target).c_str(), fd_, entry.c_str()) == 0;
}

bool Directory::copyFileAs(const Directory& source, const std::wstring& sourceName, const std::wstring& name) const
{
    const std::string from = entryName(sourceName);
    const std::string entry = entryName(name);
    FileDescriptor input;
    struct stat info;
    if (!isOpen() || entry.empty() || from.empty() || !openRegularFileAt(source.fd_, from, input, info))
        return false;
    FileDescriptor output(
        ::openat(fd_, entry.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, info.st_mode & 0777));
    if (!output.isOpen())
        return false;
    if (copyAndSync(input.get(), output.get()) && output.close())
        return true;
    ::unlinkat(fd_, entry.c_str(), 0);
    return false;
}

StagedFile Directory::stageCopy(const Directory& source, const std::wstring& sourceName, const std::wstring& name) const
{
    StagedFile staged;
    const std::string from = entryName(sourceName);
    const std::string entry = entryName(name);
    FileDescriptor input;
    struct stat info;
    if (!isOpen() || entry.empty() || from.empty() || !openRegularFileAt(source.fd_, from, input, info))
        return staged;
    FileDescriptor output(createTemporary(fd_, {}, entry, info.st_mode & 0777, staged.temporary_));
    if (!output.isOpen()) {
        staged.temporary_.clear();
        return staged;
    }
    staged.directoryFd_ = fd_;
    if (!copyAndSync(input.get(), output.get()) || !output.close())
        staged.discard();
    return staged;
}

StagedFile Directory::setAside(const std::wstring& name) const
{
    StagedFile aside;
    const std::string entry = entryName(name);
    struct stat info;
    if (!isOpen() || entry.empty() || ::fstatat(fd_, entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISREG(info.st_mode))
        return aside;
    // The temporary name is claimed exclusively first, then taken over by the file.
    FileDescriptor claimed(createTemporary(fd_, {}, entry, 0600, aside.temporary_));
    if (!claimed.isOpen()) {
        aside.temporary_.clear();
        return aside;
    }
    aside.directoryFd_ = fd_;
    if (::renameat(fd_, entry.c_str(), fd_, aside.temporary_.c_str()) != 0)
        aside.discard();
    return aside;
}

bool Directory::place(StagedFile& file, const std::wstring& name, Placing placing) const
{
    const std::string entry = entryName(name);
    if (!isOpen() || !file.isReady() || file.directoryFd_ != fd_ || entry.empty())
        return false;
    bool placed = false;
    if (placing == Placing::NoReplace) {
        placed = renameNoReplace(file.temporary_, entry, fd_);
    } else {
        struct stat info;
        const bool replaceable = ::fstatat(fd_, entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0
                                     ? S_ISREG(info.st_mode) || (placing == Placing::Replace && !S_ISDIR(info.st_mode))
                                     : errno == ENOENT;
        // Should a link take the file's place meanwhile, rename replaces the link itself.
        placed = replaceable && ::renameat(fd_, file.temporary_.c_str(), fd_, entry.c_str()) == 0;
    }
    if (placed)
        file.temporary_.clear();
    return placed;
}

bool Directory::rename(const std::wstring& from, const std::wstring& to) const
{
    const std::string source = entryName(from);
    const std::string target = entryName(to);
    if (!isOpen() || source.empty() || target.empty())
        return false;
    if (::renameat2(fd_, source.c_str(), fd_, target.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (!noReplaceUnsupported())
        return false;
    if (kindOf(from) != Kind::Directory)
        return renameNoReplace(source, target, fd_);
    // A file system that cannot rename without replacing: creating the target claims the name,
    // and rename then replaces only that empty directory.
    if (::mkdirat(fd_, target.c_str(), 0700) != 0)
        return false;
    if (::renameat(fd_, source.c_str(), fd_, target.c_str()) == 0)
        return true;
    ::unlinkat(fd_, target.c_str(), AT_REMOVEDIR);
    return false;
}

bool Directory::remove(const std::wstring& name) const
{
    const std::string entry = entryName(name);
    if (!isOpen() || entry.empty())
        return false;
    if (::unlinkat(fd_, entry.c_str(), 0) == 0 || errno == ENOENT)
        return true;
    if (errno != EISDIR && errno != EPERM)
        return false;
    const int folder = openDirectoryNoFollow(fd_, entry);
    if (folder >= 0)
        emptyDirectory(folder);
    return ::unlinkat(fd_, entry.c_str(), AT_REMOVEDIR) == 0;
}

bool Directory::sync() const
{
    return isOpen() && ::fsync(fd_) == 0;
}

} // namespace Tuvrin
