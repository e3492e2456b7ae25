#include "base/Files.h"

#include "base/Cp1252Codec.h"
#include "base/FilesInternal.h"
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
#include <limits>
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

using namespace FilesInternal;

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

// Opens an existing file for reading and tells what it is (`info`); a directory is never
// opened as a file.
bool openForReading(const std::string& path, FileDescriptor& fd, struct stat& info, int extraFlags = 0)
{
    fd.reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | extraFlags));
    if (!fd.isOpen() || ::fstat(fd.get(), &info) != 0)
        return false;
    if (S_ISDIR(info.st_mode)) {
        fd.reset(-1);
        errno = EISDIR;
        return false;
    }
    return true;
}

// Opens a regular file for reading (a link is followed). It is opened without waiting, so that a
// named pipe or a device in a shared folder (or a link to one) neither stalls the program nor
// is read without end: they are refused, as is a directory.
bool openRegularFile(const std::string& path, FileDescriptor& fd, struct stat& info)
{
    if (!openForReading(path, fd, info, O_NONBLOCK))
        return false;
    if (S_ISREG(info.st_mode))
        return true;
    fd.reset(-1);
    errno = ENXIO;
    return false;
}

// Whether the open file is a regular one that is not too large to read whole; a file larger than one
// read gets its size reserved in `bytes` up front, so that it is held once and not in growing
// copies. May throw std::bad_alloc.
bool isRegularFile(int fd, std::string& bytes)
{
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || exceedsSizeLimit(info.st_size))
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
// file that only reads on): that one is read on. A file larger than maximumFileSize, or one that
// grows beyond it while it is read, is a failure like any other, as is one whose bytes do not fit
// in the memory (never std::bad_alloc).
bool readBytes(const std::string& path, std::string& bytes)
{
    bytes.clear();
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.isOpen())
        return false;
    const auto append = [&bytes, &fd](const char* data, std::size_t size) {
        if ((bytes.empty() && size == readPiece && !isRegularFile(fd.get(), bytes)) ||
            exceedsSizeLimit(static_cast<off_t>(bytes.size() + size)))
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

// Temporary stems of targets, looked up by view.
using Stems = std::set<std::string, std::less<>>;

// Removes the temporary files of the targets `stems` in the directory open as `directoryFd` that
// are older than staleTemporaryAge. A symbolic link of such a name is removed itself, never what
// it points to.
void removeStaleTemporaries(int directoryFd, const Stems& stems)
{
    const time_t now = ::time(nullptr);
    // A listing that breaks off leaves some for the next write: nothing is lost.
    forEachEntry(directoryFd, [&](const dirent64& entry) {
        const char* name = entry.d_name;
        const std::string_view stem = targetOfTemporary(name);
        struct stat info;
        if (!stem.empty() && stems.count(stem) != 0 &&
            ::fstatat(directoryFd, name, &info, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISDIR(info.st_mode) &&
            info.st_mtime < now - staleTemporaryAge)
            ::unlinkat(directoryFd, name, 0);
    });
}

// After files were renamed into the directory open as `directoryFd`: makes the new entries
// durable and clears away what killed writers of the same targets left. A failure here loses
// nothing that the renames have not already made visible, so it is not reported.
void finishDirectory(int directoryFd, const Stems& stems)
{
    ::fsync(directoryFd);
    removeStaleTemporaries(directoryFd, stems);
}

// A descriptor of its own for the directory open as `directoryFd`, or, with AT_FDCWD, for the
// directory part `directory` of a path, so that listing it leaves the descriptor of a held
// directory where it was.
FileDescriptor openToFinish(int directoryFd, std::string_view directory)
{
    if (directoryFd != AT_FDCWD)
        return FileDescriptor(::openat(directoryFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const std::string path = directory.empty() ? std::string(".") : std::string(directory);
    return FileDescriptor(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// The directories that writes of this thread renamed files into while a WriteBatch lives, each
// with the temporary stems of the files: those written by path under their path, held ones
// under their identity with a descriptor of their own.
struct PendingDirectories {
    struct Held {
        FileDescriptor fd;
        Stems stems;
    };
    int depth = 0;
    std::map<std::string, Stems, std::less<>> stems;
    std::map<std::pair<dev_t, ino_t>, Held> held;
};

thread_local PendingDirectories pendingDirectories;

// The stems pending for the directory open as `directoryFd` (AT_FDCWD: the directory part of a
// path); null when it cannot be told which directory it is.
Stems* pendingStems(int directoryFd, std::string_view directory)
{
    if (directoryFd == AT_FDCWD) {
        auto pending = pendingDirectories.stems.find(directory);
        if (pending == pendingDirectories.stems.end())
            pending = pendingDirectories.stems.try_emplace(std::string(directory)).first;
        return &pending->second;
    }
    struct stat info;
    if (::fstat(directoryFd, &info) != 0)
        return nullptr;
    auto pending = pendingDirectories.held.find({info.st_dev, info.st_ino});
    if (pending == pendingDirectories.held.end()) {
        FileDescriptor own = openToFinish(directoryFd, {});
        if (!own.isOpen())
            return nullptr;
        pending = pendingDirectories.held
                      .try_emplace({info.st_dev, info.st_ino}, PendingDirectories::Held{std::move(own), {}})
                      .first;
    }
    return &pending->second.stems;
}

// After the file `target` (relative to `directoryFd`) was renamed into place.
void finishRename(int directoryFd, const std::string& target)
{
    const auto [directory, name] = splitPath(target);
    const std::string_view stem = temporaryStem(name);
    Stems* pending = pendingDirectories.depth == 0 ? nullptr : pendingStems(directoryFd, directory);
    if (pending) {
        if (pending->count(stem) == 0)
            pending->emplace(stem);
        return;
    }
    if (const FileDescriptor fd = openToFinish(directoryFd, directory); fd.isOpen())
        finishDirectory(fd.get(), {std::string(stem)});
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
// skip it), every write is checked, the file is synced and then renamed over the target. The
// target is reached relative to a directory descriptor: AT_FDCWD for a path, a held directory's
// for a name in it. A failure leaves its cause in errno.
class AtomicFile {
public:
    AtomicFile() = default;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile() { discardTemporary(); }

    // Prepares writing `size` bytes to `target` (a system path, or a name relative to the
    // directory open as `directoryFd`). The new file gets `permissions`, or else those of the
    // file it replaces, or else those of any new file.
    bool open(int directoryFd, const std::string& target, Existing existing, std::size_t size,
              std::optional<mode_t> permissions = std::nullopt)
    {
        directoryFd_ = directoryFd;
        target_ = target;
        noReplace_ = existing == Existing::Refuse;
        if (target_.empty() || target_.back() == '/')
            return refuse(target_.empty() ? ENOENT : EISDIR);
        struct stat info;
        if (::fstatat(directoryFd_, target_.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
            return errno == ENOENT && openNew(permissions);
        if (existing == Existing::Refuse)
            return refuse(EEXIST);
        if (S_ISDIR(info.st_mode))
            return refuse(EISDIR);
        if (!S_ISREG(info.st_mode)) {
            // A link is replaced itself; a named pipe or a device only by a write that replaces
            // whatever is there.
            if (existing != Existing::Replace && !S_ISLNK(info.st_mode))
                return refuse(ENXIO);
            return openNew(permissions);
        }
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
        const bool renamed =
            noReplace_ ? renameNoReplace(temporary_, target_, directoryFd_)
                       : ::renameat(directoryFd_, temporary_.c_str(), directoryFd_, target_.c_str()) == 0;
        if (!renamed)
            return false;
        temporary_.clear();
        finishRename(directoryFd_, target_);
        return true;
    }

private:
    static bool refuse(int error)
    {
        errno = error;
        return false;
    }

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
        fd_.reset(createTemporary(directoryFd_, directory, name, mode, candidate));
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
            return refuse(EACCES);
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
        return ::faccessat(directoryFd_, target_.c_str(), W_OK, AT_EACCESS) == 0;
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
        discardTemporary();
        return false;
    }

    // Writes the target itself. A regular file is opened without truncating it and first given
    // room for all `size` new bytes, so that a full disk fails before the old bytes are touched;
    // the file is cut to the new length once everything is written.
    bool openInPlace(std::size_t size, std::optional<mode_t> permissions)
    {
        // Without waiting and without following a link: the file may have been swapped for a
        // named pipe or a link since it was looked at.
        fd_.reset(::openat(directoryFd_, target_.c_str(), O_WRONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
        struct stat info;
        if (!fd_.isOpen() || ::fstat(fd_.get(), &info) != 0 || !S_ISREG(info.st_mode)) {
            const bool opened = fd_.isOpen();
            fd_.reset(-1);
            return opened ? refuse(ENXIO) : false;
        }
        if (permissions && (info.st_mode & 07777) != *permissions && ::fchmod(fd_.get(), *permissions) != 0)
            return false;
        if (size > 0) {
            if (const int error = ::posix_fallocate(fd_.get(), 0, static_cast<off_t>(size)); error != 0) {
                // Where the file system has no fallocate, the C library emulates it by extending
                // the file; what it added goes again.
                ::ftruncate(fd_.get(), info.st_size);
                fd_.reset(-1);
                return refuse(error);
            }
        }
        shrinkInPlace_ = true;
        return true;
    }

    bool sync() { return ::fsync(fd_.get()) == 0; }

    void discardTemporary()
    {
        const KeptErrno kept;
        fd_.reset(-1);
        if (!temporary_.empty())
            ::unlinkat(directoryFd_, temporary_.c_str(), 0);
        temporary_.clear();
    }

    int directoryFd_ = AT_FDCWD;
    std::string target_;
    std::string temporary_;
    FileDescriptor fd_;
    bool noReplace_ = false;
    bool shrinkInPlace_ = false;
    bool failed_ = false;
    std::size_t written_ = 0;
};

bool writeWholeFile(int directoryFd, const std::string& target, std::string_view bytes,
                    Existing existing = Existing::Keep, std::optional<mode_t> permissions = std::nullopt)
{
    AtomicFile file;
    return file.open(directoryFd, target, existing, bytes.size(), permissions) &&
           file.write(bytes.data(), bytes.size()) && file.commit();
}

// The text encoded as Windows-1252 into the prepared file, which is then committed.
bool writeEncoded(AtomicFile& file, std::wstring_view characters)
{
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

// Copies the rest of the open file `source`, which had `size` bytes, into `target`; false unless
// exactly that many came (changedWhileCopied).
bool copyInto(int source, off_t size, AtomicFile& target)
{
    return readExactly(source, static_cast<std::uint64_t>(size), [&target](const char* data, std::size_t piece) {
        return target.write(data, piece);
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
    } else if (!S_ISREG(info.st_mode)) {
        errno = ENXIO; // a named pipe or a device is not copied
        return false;
    } else {
        FileDescriptor source;
        struct stat opened;
        AtomicFile copy;
        if (!openForReading(from, source, opened) || tooLarge(opened.st_size) ||
            !copy.open(AT_FDCWD, to, Existing::Refuse, static_cast<std::size_t>(opened.st_size),
                       mode_t(info.st_mode & 07777)) ||
            !copyInto(source.get(), opened.st_size, copy) || !copy.commit())
            return false;
    }
    if (::unlink(from.c_str()) != 0) {
        const KeptErrno kept;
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

// Renames or moves the entry `from` to `to`, as renameFile does.
bool moveEntry(const std::string& from, const std::string& to)
{
    struct stat info;
    if (::lstat(from.c_str(), &info) != 0)
        return false;
    if (!S_ISDIR(info.st_mode))
        return renameNoReplace(from, to) || (errno == EXDEV && moveAcrossFileSystems(from, to, info));
    // A directory does not move to another file system.
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    return noReplaceUnsupported() && renameDirectoryClaimingTarget(from, to);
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

// Whether the entry of the directory open as `directoryFd` is a directory or a link to one.
bool isDirectoryEntry(int directoryFd, const dirent64& entry)
{
    if (entry.d_type == DT_DIR)
        return true;
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN)
        return false;
    struct stat info;
    return ::fstatat(directoryFd, entry.d_name, &info, 0) == 0 && S_ISDIR(info.st_mode);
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

namespace FilesInternal {

namespace {

thread_local int lastError = 0;

} // namespace

bool noted(bool succeeded)
{
    if (!succeeded)
        lastError = errno;
    return succeeded;
}

std::string normalizedSystemPath(std::wstring path)
{
    normalizePath(path);
    return toNativeText(path);
}

bool writeAll(int fd, const char* data, std::size_t size)
{
    while (size > 0) {
        const ssize_t written = faultInjected(FilesTesting::Call::Write) ? -1 : ::write(fd, data, size);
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

bool decodeText(std::string_view bytes, std::wstring& text)
{
    // The wide text takes four times the bytes: a file that fits may still not fit as text.
    try {
        text = decodeTextFile(bytes);
    } catch (const std::bad_alloc&) {
        std::wstring().swap(text);
        return false;
    }
    return true;
}

bool noReplaceUnsupported()
{
    return errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP;
}

bool renameNoReplace(const std::string& from, const std::string& to, int directoryFd)
{
    return renameNoReplace(directoryFd, from, directoryFd, to);
}

bool renameNoReplace(int fromFd, const std::string& from, int toFd, const std::string& to)
{
    if (::renameat2(fromFd, from.c_str(), toFd, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (!noReplaceUnsupported())
        return false;
    // A hard link claims the new name atomically; then the old name goes.
    if (::linkat(fromFd, from.c_str(), toFd, to.c_str(), 0) != 0)
        return false;
    if (::unlinkat(fromFd, from.c_str(), 0) != 0) {
        const KeptErrno kept;
        ::unlinkat(toFd, to.c_str(), 0);
        return false;
    }
    return true;
}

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

void appendTemporaryName(std::string& text, std::string_view name, unsigned counter)
{
    std::array<char, 32> digits{};
    char* end = std::to_chars(digits.data(), digits.data() + 15, processId()).ptr;
    *end++ = '-';
    end = std::to_chars(end, digits.data() + digits.size(), counter).ptr;
    text.append(".").append(temporaryStem(name)).append(".").append(digits.data(), end).append(temporarySuffix);
}

int createTemporary(int directoryFd, std::string_view directory, std::string_view name, mode_t mode,
                    std::string& temporary)
{
    static unsigned counter = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary.clear();
        temporary.reserve(directory.size() + name.size() + 48);
        temporary.append(directory);
        appendTemporaryName(temporary, name, counter++);
        beforeCreatingFile(temporary);
        if (faultInjected(FilesTesting::Call::Create))
            return -1;
        const int fd = ::openat(directoryFd, temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                mode);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}

bool writeWholeFileAt(int directoryFd, const std::string& target, std::string_view bytes)
{
    return writeWholeFile(directoryFd, target, bytes);
}

bool writeTextFileAt(int directoryFd, const std::string& target, std::wstring_view text)
{
    AtomicFile file;
    return file.open(directoryFd, target, Existing::Keep, text.size()) && writeEncoded(file, text);
}

bool writeFileWithModeAt(int directoryFd, const std::string& target, std::string_view bytes, unsigned mode)
{
    return writeWholeFile(directoryFd, target, bytes, Existing::Replace, static_cast<mode_t>(mode & 07777));
}

bool emptyDirectory(int directoryFd)
{
    const FileDescriptor directory(directoryFd);
    std::vector<std::string> names;
    if (!forEachEntry(directoryFd, [&names](const dirent64& entry) {
            if (!isSelfOrParent(entry.d_name))
                names.emplace_back(entry.d_name);
        }))
        return false;
    bool emptied = true;
    const int fd = directory.get();
    for (const std::string& name : names) {
        struct stat info;
        if (::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISDIR(info.st_mode)) {
            const int child =
                ::openat(fd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (child >= 0 && !emptyDirectory(child))
                emptied = false;
            ::unlinkat(fd, name.c_str(), AT_REMOVEDIR);
        } else {
            ::unlinkat(fd, name.c_str(), 0);
        }
    }
    return emptied;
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

} // namespace FilesInternal

int lastFileError()
{
    return lastError;
}

void clearFileError()
{
    lastError = 0;
}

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

std::wstring fileNameOf(const std::wstring& path)
{
    return path.substr(path.find_last_of(L"/\\") + 1);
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
    if (!fd.isOpen() || ::fstat(fd.get(), &info) != 0)
        return false;
    if (S_ISREG(info.st_mode))
        return true;
    fd.reset(-1);
    errno = ENXIO;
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
    return noted(openRegularForWriting(std::move(path), O_CREAT | O_TRUNC, fd) && fd.close());
}

bool createFile(std::wstring path)
{
    const std::string file = normalizedSystemPath(std::move(path));
    beforeCreatingFile(file);
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    return noted(fd.isOpen() && fd.close());
}

bool copyFile(std::wstring source, std::wstring target)
{
    FileDescriptor input;
    struct stat info;
    if (!openRegularFile(systemPath(std::move(source)), input, info) || tooLarge(info.st_size))
        return noted(false);
    AtomicFile output;
    return noted(output.open(AT_FDCWD, systemPath(std::move(target)), Existing::Keep,
                             static_cast<std::size_t>(info.st_size)) &&
                 copyInto(input.get(), info.st_size, output) && output.commit());
}

bool readTextFile(std::wstring path, std::wstring& text)
{
    std::string bytes;
    const bool complete = readBytes(normalizedSystemPath(std::move(path)), bytes);
    return decodeText(bytes, text) && complete;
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
    return noted(writeTextFileAt(AT_FDCWD, normalizedSystemPath(std::move(path)), untilNul(text)));
}

bool writeFile(std::wstring path, std::string bytes)
{
    return noted(writeWholeFileAt(AT_FDCWD, normalizedSystemPath(std::move(path)), untilNul(bytes)));
}

bool writeFileWithMode(std::wstring path, std::string bytes, unsigned mode)
{
    return noted(writeFileWithModeAt(AT_FDCWD, normalizedSystemPath(std::move(path)), untilNul(bytes), mode));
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
    for (const auto& [directory, stems] : directories) {
        if (const FileDescriptor fd = openToFinish(AT_FDCWD, directory); fd.isOpen())
            finishDirectory(fd.get(), stems);
    }
    const auto held = std::exchange(pendingDirectories.held, {});
    for (const auto& [identity, directory] : held)
        finishDirectory(directory.fd.get(), directory.stems);
}

bool removeFile(std::wstring path)
{
    return noted(::unlink(normalizedSystemPath(std::move(path)).c_str()) == 0);
}

bool renameFile(std::wstring from, std::wstring to)
{
    const std::string source = normalizedSystemPath(std::move(from));
    const std::string target = normalizedSystemPath(std::move(to));
    beforeCreatingFile(target);
    return noted(moveEntry(source, target));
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
        if (fd >= 0 && !emptyDirectory(fd))
            return false;
    }
    return ::rmdir(directory.c_str()) == 0;
}

DirectoryList listDirectory(std::wstring path)
{
    normalizePath(path);
    DirectoryList entries;
    const FileDescriptor listing(::open(toNativeText(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const bool complete = listing.isOpen() && forEachEntry(listing.get(), [&](const dirent64& entry) {
        if (!isSelfOrParent(entry.d_name))
            entries.emplace_back(!isDirectoryEntry(listing.get(), entry), fromNativeText(entry.d_name), path);
    });
    // A listing cut short would pass for the whole directory.
    if (!complete)
        return {};
    std::sort(entries.begin(), entries.end(), listsBefore<DirectoryEntry>);
    return entries;
}

bool isTemporaryName(std::wstring name)
{
    return !targetOfTemporary(toNativeText(name)).empty();
}

std::size_t longestTemporaryName(std::wstring name)
{
    // ".<stem>.<process id>-<counter>.tmp" with the most digits either number can have.
    constexpr std::size_t mostDigits = std::numeric_limits<pid_t>::digits10 + 1 + std::numeric_limits<unsigned>::digits10 + 1;
    return 1 + temporaryStem(toNativeText(name)).size() + 1 + mostDigits + 1 + temporarySuffix.size();
}

std::size_t longestNameIn(std::wstring directory)
{
    const long limit = ::pathconf(normalizedSystemPath(std::move(directory)).c_str(), _PC_NAME_MAX);
    return limit > 0 ? static_cast<std::size_t>(limit) : NAME_MAX;
}

namespace {

// Writes "test" into a new file of that name and removes it again. A probe needs no durability:
// no temporary file and no flush to the disk, which would stall the start on a busy disk.
bool writeProbeFile(const std::string& file)
{
    FileDescriptor fd(faultInjected(FilesTesting::Call::Create)
                          ? -1
                          : ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
    if (!fd.isOpen()) {
        // Something has the name already, such as the file of an interrupted test: it is
        // replaced and removed. A symbolic link is replaced itself, never written through.
        return errno == EEXIST && writeWholeFile(AT_FDCWD, file, "test", Existing::Replace) &&
               ::unlink(file.c_str()) == 0;
    }
    if (writeAll(fd.get(), "test", 4) && fd.close())
        return ::unlink(file.c_str()) == 0;
    const KeptErrno kept; // the cause is the failed write, not the removal after it
    ::unlink(file.c_str());
    return false;
}

} // namespace

bool isDirectoryWritable(std::wstring directory, std::wstring folderName, std::wstring fileName)
{
    if (folderName.empty())
        folderName = L"accessibility_test_folder";
    if (fileName.empty())
        fileName = L"accessibility_test_file";
    if (!directoryExists(directory)) {
        errno = ENOENT;
        return noted(false);
    }
    if (!writeProbeFile(normalizedSystemPath(joinPath(directory, fileName))))
        return noted(false);
    const std::wstring folder = joinPath(directory, folderName);
    return noted(createDirectory(folder, false) && removeDirectory(folder, false));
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

} // namespace Tuvrin
