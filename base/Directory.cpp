#include "base/Directory.h"

#include "base/FilesInternal.h"
#include "base/NativeText.h"
#include "base/Strings.h"
#include "base/System.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tuvrin {

using namespace FilesInternal;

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

// Whether a step can reach `entry` in the directory open as `fd`; errno tells why not.
bool canReach(int fd, const std::string& entry)
{
    if (fd < 0)
        errno = EBADF;
    else if (entry.empty())
        errno = EINVAL;
    return fd >= 0 && !entry.empty();
}

// Opens the directory `name`, relative to `at`, without following a link at its last piece.
int openDirectoryNoFollow(int at, const std::string& name)
{
    return ::openat(at, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

// Copies the rest of the open file `source`, which had `size` bytes, into the open file `target`
// and syncs it; false unless exactly that many came (changedWhileCopied).
bool copyAndSync(int source, off_t size, int target)
{
    return readExactly(source, static_cast<std::uint64_t>(size),
                       [target](const char* data, std::size_t piece) { return writeAll(target, data, piece); }) &&
           ::fsync(target) == 0;
}

// Opens the regular file `name` of the directory open as `at` to be read or copied whole: never
// through a link, and without waiting, so that a named pipe put there neither stalls the program
// nor is read; it is refused, as is every other entry that is no regular file, and a file larger
// than maximumFileSize.
bool openRegularFileAt(int at, const std::string& name, FileDescriptor& fd, struct stat& info)
{
    beforeOpeningFile(name);
    fd.reset(::openat(at, name.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC));
    if (!fd.isOpen() || ::fstat(fd.get(), &info) != 0)
        return false;
    if (!S_ISREG(info.st_mode))
        errno = S_ISDIR(info.st_mode) ? EISDIR : ENXIO;
    if (S_ISREG(info.st_mode) && !tooLarge(info.st_size))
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

// Renames the file `temporary` of the directory open as `fd` to `name`, as `placing` allows; a
// test may make it fail (FilesTesting.h).
bool placeWithin(int fd, const std::string& temporary, const std::string& name, Directory::Placing placing)
{
    if (faultInjected(FilesTesting::Call::Rename))
        return false;
    if (placing == Directory::Placing::NoReplace)
        return renameNoReplace(temporary, name, fd);
    struct stat info;
    if (::fstatat(fd, name.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
        const bool replaceable =
            S_ISREG(info.st_mode) || (placing == Directory::Placing::Replace && !S_ISDIR(info.st_mode));
        if (!replaceable) {
            errno = S_ISDIR(info.st_mode) ? EISDIR : EEXIST;
            return false;
        }
    } else if (errno != ENOENT) {
        return false;
    }
    // Should a link take the file's place meanwhile, rename replaces the link itself.
    return ::renameat(fd, temporary.c_str(), fd, name.c_str()) == 0;
}

// Moves the entry `from` of the directory open as `fromFd` to `to` in the one open as `toFd`
// (the same one, or another on the same file system); an existing `to` is never replaced.
bool moveNoReplace(int fromFd, const std::string& from, int toFd, const std::string& to)
{
    if (::renameat2(fromFd, from.c_str(), toFd, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (!noReplaceUnsupported())
        return false;
    struct stat info;
    if (::fstatat(fromFd, from.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return false;
    if (!S_ISDIR(info.st_mode))
        return renameNoReplace(fromFd, from, toFd, to);
    // A file system that cannot rename without replacing: creating the target claims the name,
    // and rename then replaces only that empty directory.
    if (::mkdirat(toFd, to.c_str(), 0700) != 0)
        return false;
    if (::renameat(fromFd, from.c_str(), toFd, to.c_str()) == 0)
        return true;
    const KeptErrno kept;
    ::unlinkat(toFd, to.c_str(), AT_REMOVEDIR);
    return false;
}

// moveNoReplace, with a folder in a file's way told as such (EISDIR), not as a name that is taken.
bool moveNoReplaceTold(int fromFd, const std::string& from, int toFd, const std::string& to)
{
    if (moveNoReplace(fromFd, from, toFd, to))
        return true;
    const int error = errno;
    struct stat target;
    struct stat source;
    const bool folderInTheWay = error == EEXIST && ::fstatat(toFd, to.c_str(), &target, AT_SYMLINK_NOFOLLOW) == 0 &&
                                S_ISDIR(target.st_mode) &&
                                ::fstatat(fromFd, from.c_str(), &source, AT_SYMLINK_NOFOLLOW) == 0 &&
                                !S_ISDIR(source.st_mode);
    errno = folderInTheWay ? EISDIR : error;
    return false;
}

// Removes the entry `entry` of the directory open as `fd`, as Directory::remove does.
bool removeEntry(int fd, const std::string& entry)
{
    if (::unlinkat(fd, entry.c_str(), 0) == 0 || errno == ENOENT)
        return true;
    if (errno != EISDIR && errno != EPERM)
        return false;
    const int folder = openDirectoryNoFollow(fd, entry);
    if (folder >= 0 && !emptyDirectory(folder)) {
        errno = ENOTEMPTY;
        return false;
    }
    return ::unlinkat(fd, entry.c_str(), AT_REMOVEDIR) == 0;
}

} // namespace

StagedFile::StagedFile(StagedFile&& other) noexcept
    : directoryFd_(other.directoryFd_),
      temporary_(std::exchange(other.temporary_, {})),
      aside_(std::exchange(other.aside_, {}))
{
}

StagedFile& StagedFile::operator=(StagedFile&& other) noexcept
{
    if (this != &other) {
        undo();
        directoryFd_ = other.directoryFd_;
        temporary_ = std::exchange(other.temporary_, {});
        aside_ = std::exchange(other.aside_, {});
    }
    return *this;
}

StagedFile::~StagedFile()
{
    undo();
}

std::wstring StagedFile::temporaryName() const
{
    return fromNativeText(temporary_);
}

void StagedFile::undo()
{
    const KeptErrno kept; // undone after a failure, whose cause stays
    if (!aside_.empty()) {
        putBack(); // where that fails, it stays under its temporary name
        return;
    }
    if (isReady())
        ::unlinkat(directoryFd_, temporary_.c_str(), 0);
    temporary_.clear();
}

bool StagedFile::putBack()
{
    const bool back = isReady() && !aside_.empty() &&
                      placeWithin(directoryFd_, temporary_, aside_, Directory::Placing::Replace);
    temporary_.clear();
    aside_.clear();
    return back;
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
    std::vector<std::string> names;
    bool complete = forEachEntry(listed.get(), [&names](const dirent64& entry) {
        if (!isSelfOrParent(entry.d_name))
            names.emplace_back(entry.d_name);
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

std::optional<FileIdentity> Directory::identityOf(const std::wstring& name) const
{
    const std::string entry = entryName(name);
    struct stat info;
    if (!isOpen() || entry.empty() || ::fstatat(fd_, entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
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

Directory::ReadResult Directory::readFileBytes(const std::wstring& name, std::string& bytes) const
{
    bytes.clear();
    const std::string entry = entryName(name);
    FileDescriptor fd;
    struct stat info;
    if (!isOpen() || entry.empty() || !openRegularFileAt(fd_, entry, fd, info))
        return kindOf(name) == Kind::None ? ReadResult::Missing : ReadResult::Unreadable;
    bool complete = false;
    try {
        bytes.reserve(static_cast<std::size_t>(info.st_size));
        // A file that grows while it is read is held no further than the limit.
        complete = readAtMost(fd.get(), maximumFileSize, [&bytes](const char* data, std::size_t size) {
            bytes.append(data, size);
            return true;
        });
    } catch (const std::bad_alloc&) {
        complete = false;
    }
    if (!complete)
        std::string().swap(bytes); // gives back what a large read took
    return complete ? ReadResult::Read : ReadResult::Unreadable;
}

Directory::ReadResult Directory::readTextFile(const std::wstring& name, std::wstring& text) const
{
    text.clear();
    std::string bytes;
    const ReadResult result = readFileBytes(name, bytes);
    if (result != ReadResult::Read)
        return result;
    return decodeText(bytes, text) ? ReadResult::Read : ReadResult::Unreadable;
}

bool Directory::isAt(const std::wstring& path) const
{
    struct stat held;
    const std::optional<FileIdentity> there = getFileIdentity(path);
    return there && isOpen() && ::fstat(fd_, &held) == 0 &&
           *there == FileIdentity{static_cast<std::uint64_t>(held.st_dev), static_cast<std::uint64_t>(held.st_ino)};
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

void Directory::removeStaleTemporaryDirectories() const
{
    // A descriptor of its own, so that listing leaves this one's position alone.
    FileDescriptor listed(isOpen() ? ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1);
    if (!listed.isOpen())
        return;
    std::vector<std::string> stale;
    const time_t now = ::time(nullptr);
    // Clearing is a courtesy to the location: a listing cut short leaves the rest for a later time.
    forEachEntry(listed.get(), [&](const dirent64& entry) {
        const char* name = entry.d_name;
        struct stat info;
        if (!targetOfTemporary(name).empty() && ::fstatat(fd_, name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISDIR(info.st_mode) && info.st_mtime < now - staleTemporaryAge)
            stale.emplace_back(name);
    });
    for (const std::string& name : stale)
        removeEntry(fd_, name);
}

bool Directory::createFile(const std::wstring& name) const
{
    const std::string entry = entryName(name);
    if (!canReach(fd_, entry))
        return noted(false);
    beforeCreatingFile(entry);
    FileDescriptor created(faultInjected(FilesTesting::Call::Create)
                               ? -1
                               : ::openat(fd_, entry.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                          0666));
    return noted(created.isOpen() && created.close());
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
    if (!canReach(fd_, entry) || !canReach(source.fd_, from) || !openRegularFileAt(source.fd_, from, input, info))
        return noted(false);
    beforeCreatingFile(entry);
    FileDescriptor output(faultInjected(FilesTesting::Call::Create)
                              ? -1
                              : ::openat(fd_, entry.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                                         info.st_mode & 0777));
    if (!output.isOpen())
        return noted(false);
    if (copyAndSync(input.get(), info.st_size, output.get()) && output.close())
        return true;
    const KeptErrno kept;
    output.reset(-1);
    ::unlinkat(fd_, entry.c_str(), 0);
    return noted(false);
}

StagedFile Directory::stageCopy(const Directory& source, const std::wstring& sourceName, const std::wstring& name) const
{
    StagedFile staged;
    const std::string from = entryName(sourceName);
    const std::string entry = entryName(name);
    FileDescriptor input;
    struct stat info;
    if (!canReach(fd_, entry) || !canReach(source.fd_, from) || !openRegularFileAt(source.fd_, from, input, info)) {
        noted(false);
        return staged;
    }
    FileDescriptor output(createTemporary(fd_, {}, entry, info.st_mode & 0777, staged.temporary_));
    if (!output.isOpen()) {
        staged.temporary_.clear();
        noted(false);
        return staged;
    }
    staged.directoryFd_ = fd_;
    if (!copyAndSync(input.get(), info.st_size, output.get()) || !output.close()) {
        output.reset(-1);
        staged.undo();
        noted(false);
    }
    return staged;
}

StagedFile Directory::setAside(const std::wstring& name) const
{
    StagedFile aside;
    const std::string entry = entryName(name);
    struct stat info;
    if (!canReach(fd_, entry) || ::fstatat(fd_, entry.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0) {
        noted(false);
        return aside;
    }
    if (!S_ISREG(info.st_mode)) {
        errno = S_ISDIR(info.st_mode) ? EISDIR : ENXIO;
        noted(false);
        return aside;
    }
    // The temporary name is claimed exclusively first, then taken over by the file.
    FileDescriptor claimed(createTemporary(fd_, {}, entry, 0600, aside.temporary_));
    if (!claimed.isOpen()) {
        aside.temporary_.clear();
        noted(false);
        return aside;
    }
    aside.directoryFd_ = fd_;
    if (faultInjected(FilesTesting::Call::Rename) ||
        ::renameat(fd_, entry.c_str(), fd_, aside.temporary_.c_str()) != 0) {
        aside.undo(); // removes the name claimed
        noted(false);
    } else {
        aside.aside_ = entry;
    }
    return aside;
}

bool Directory::place(StagedFile& file, const std::wstring& name, Placing placing) const
{
    const std::string entry = entryName(name);
    if (!isOpen() || !file.isReady() || file.directoryFd_ != fd_ || entry.empty()) {
        errno = EINVAL;
        return noted(false);
    }
    if (!placeWithin(fd_, file.temporary_, entry, placing))
        return noted(false);
    file.temporary_.clear();
    file.aside_.clear();
    return true;
}

bool Directory::putBack(StagedFile& file) const
{
    return noted(isOpen() && file.directoryFd_ == fd_ && file.putBack());
}

bool Directory::remove(StagedFile& file) const
{
    if (!isOpen() || !file.isReady() || file.directoryFd_ != fd_)
        return false;
    const bool removed = ::unlinkat(fd_, file.temporary_.c_str(), 0) == 0;
    file.temporary_.clear();
    file.aside_.clear();
    return noted(removed);
}

bool Directory::rename(const std::wstring& from, const std::wstring& to) const
{
    const std::string source = entryName(from);
    const std::string target = entryName(to);
    if (!canReach(fd_, source) || !canReach(fd_, target))
        return noted(false);
    beforeCreatingFile(target);
    return noted(moveNoReplaceTold(fd_, source, fd_, target));
}

bool Directory::moveTo(const std::wstring& name, const Directory& target) const
{
    const std::string entry = entryName(name);
    if (!canReach(fd_, entry) || !canReach(target.fd_, entry))
        return noted(false);
    beforeCreatingFile(entry);
    return noted(moveNoReplaceTold(fd_, entry, target.fd_, entry));
}

bool Directory::remove(const std::wstring& name) const
{
    const std::string entry = entryName(name);
    return noted(canReach(fd_, entry) && removeEntry(fd_, entry));
}

bool Directory::removeFile(const std::wstring& name) const
{
    const std::string entry = entryName(name);
    // Unlinking never takes a directory, whatever it holds.
    return noted(canReach(fd_, entry) && (::unlinkat(fd_, entry.c_str(), 0) == 0 || errno == ENOENT));
}

bool Directory::writeFile(const std::wstring& name, const std::string& bytes) const
{
    const std::string entry = entryName(name);
    return noted(canReach(fd_, entry) && writeWholeFileAt(fd_, entry, untilNul(bytes)));
}

bool Directory::writeTextFile(const std::wstring& name, const std::wstring& text) const
{
    const std::string entry = entryName(name);
    return noted(canReach(fd_, entry) && writeTextFileAt(fd_, entry, untilNul(text)));
}

bool Directory::writeFileWithMode(const std::wstring& name, const std::string& bytes, unsigned mode) const
{
    const std::string entry = entryName(name);
    return noted(canReach(fd_, entry) && writeFileWithModeAt(fd_, entry, untilNul(bytes), mode));
}

bool Directory::sync() const
{
    return isOpen() && ::fsync(fd_) == 0;
}

} // namespace Tuvrin
