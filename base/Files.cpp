#include "base/Files.h"

#include "base/Cp1252Codec.h"
#include "base/NativeText.h"
#include "base/Strings.h"
#include "base/System.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <optional>
#include <string_view>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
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
    if (last != '/' && last != '\\')
        a += '/';
    return a + b;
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

// Reads until the end of the file; false on a read error.
template <typename Sink>
bool readAll(int fd, Sink&& sink)
{
    std::array<char, 65536> buffer;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        if (got == 0)
            return true;
        if (!sink(buffer.data(), static_cast<std::size_t>(got)))
            return false;
    }
}

// Opens an existing file for reading; a directory is never opened as a file.
bool openForReading(const std::string& path, FileDescriptor& fd, int extraFlags = 0)
{
    fd.reset(::open(path.c_str(), O_RDONLY | O_CLOEXEC | extraFlags));
    struct stat info;
    if (!fd.isOpen() || ::fstat(fd.get(), &info) != 0 || S_ISDIR(info.st_mode)) {
        fd.reset(-1);
        return false;
    }
    return true;
}

bool readBytes(const std::string& path, std::string& bytes)
{
    bytes.clear();
    FileDescriptor fd;
    if (!openForReading(path, fd))
        return false;
    const bool complete = readAll(fd.get(), [&bytes](const char* data, std::size_t size) {
        bytes.append(data, size);
        return true;
    });
    if (!complete)
        bytes.clear();
    return complete;
}

// The path a chain of symbolic links finally names; that path need not exist (writing through a
// dangling link creates its target, as it would on any write).
std::string followLinks(std::string path)
{
    constexpr int maxHops = 40; // the kernel's own limit
    for (int hop = 0; hop < maxHops; ++hop) {
        std::array<char, PATH_MAX> target;
        const ssize_t length = ::readlink(path.c_str(), target.data(), target.size());
        if (length <= 0 || static_cast<std::size_t>(length) == target.size())
            return path;
        std::string link(target.data(), static_cast<std::size_t>(length));
        if (link.front() == '/') {
            path = std::move(link);
        } else {
            const auto slash = path.rfind('/');
            path = (slash == std::string::npos ? std::string() : path.substr(0, slash + 1)) + link;
        }
    }
    return path;
}

// renameat2 failed because the file system cannot rename without replacing.
bool noReplaceUnsupported()
{
    return errno == EINVAL || errno == ENOSYS || errno == EOPNOTSUPP;
}

// Renames a file (not a directory) without ever replacing an existing entry at `to`.
bool renameNoReplace(const std::string& from, const std::string& to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    if (!noReplaceUnsupported())
        return false;
    // A hard link claims the new name atomically; then the old name goes.
    if (::link(from.c_str(), to.c_str()) != 0)
        return false;
    if (::unlink(from.c_str()) != 0) {
        ::unlink(to.c_str());
        return false;
    }
    return true;
}

// Makes a directory's entries durable after a rename; a failure here loses nothing that the
// rename has not already made visible, so it is not reported.
void syncDirectoryOf(const std::string& path)
{
    const auto slash = path.rfind('/');
    const std::string directory = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    FileDescriptor fd(::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.isOpen())
        ::fsync(fd.get());
}

// Writes a whole file so that a failure leaves the old file intact: the content goes into a
// temporary file beside the target (named with a leading "." so that listings of order files
// skip it), every write is checked, the file is synced and then renamed over the target.
class AtomicFile {
public:
    enum class Mode { Replace, NoReplace };

    AtomicFile() = default;
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile() { discardTemporary(); }

    // Prepares writing `target` (a system path). Replace follows symbolic links and keeps an
    // existing target's permissions. NoReplace fails when anything exists at `target` and gives
    // the new file `permissions` (by default those of any new file).
    bool open(const std::string& target, Mode mode,
              std::optional<mode_t> permissions = std::nullopt)
    {
        mode_ = mode;
        target_ = mode == Mode::Replace ? followLinks(target) : target;
        if (target_.empty() || target_.back() == '/')
            return false;
        struct stat existing;
        if (::lstat(target_.c_str(), &existing) != 0)
            return errno == ENOENT && openTemporary(permissions);
        if (mode == Mode::NoReplace || S_ISDIR(existing.st_mode))
            return false;
        if (!S_ISREG(existing.st_mode))
            return openInPlace(); // a device or pipe is written to, never replaced
        if (!isWritable())
            return false;
        if (openTemporary(existing.st_mode & 07777)) {
            keepOwner(existing);
            return true;
        }
        // A folder that is not writable around a file that is: write the file itself.
        return (errno == EACCES || errno == EPERM) && openInPlace();
    }

    bool write(const char* data, std::size_t size)
    {
        failed_ = failed_ || !writeAll(fd_.get(), data, size);
        return !failed_;
    }

    bool commit()
    {
        if (failed_ || !sync() || !fd_.close())
            return false;
        if (temporary_.empty())
            return true;
        const bool renamed = mode_ == Mode::Replace
                                 ? ::rename(temporary_.c_str(), target_.c_str()) == 0
                                 : renameNoReplace(temporary_, target_);
        if (!renamed)
            return false;
        temporary_.clear();
        syncDirectoryOf(target_);
        return true;
    }

private:
    bool isWritable() const
    {
        FileDescriptor probe(::open(target_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
        return probe.isOpen();
    }

    bool openTemporary(std::optional<mode_t> permissions)
    {
        const auto slash = target_.rfind('/');
        const std::string directory =
            slash == std::string::npos ? std::string() : target_.substr(0, slash + 1);
        // Long names are shortened so the temporary name stays within the 255-byte limit.
        const std::string name = target_.substr(slash == std::string::npos ? 0 : slash + 1, 200);
        static unsigned counter = 0;
        for (int attempt = 0; attempt < 100; ++attempt) {
            std::array<char, 32> digits{};
            char* end = std::to_chars(digits.data(), digits.data() + 15, ::getpid()).ptr;
            *end++ = '-';
            end = std::to_chars(end, digits.data() + digits.size(), counter++).ptr;
            std::string candidate =
                directory + "." + name + "." + std::string(digits.data(), end) + ".tmp";
            fd_.reset(::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
            if (fd_.isOpen()) {
                temporary_ = std::move(candidate);
                if (!permissions || ::fchmod(fd_.get(), *permissions) == 0)
                    return true;
                const int error = errno;
                discardTemporary();
                errno = error;
                return false;
            }
            if (errno != EEXIST)
                return false;
        }
        return false;
    }

    // Root may replace another user's file: the new file takes the old owner. This is best
    // effort, as a file system without owners (a FAT stick) cannot keep one.
    void keepOwner(const struct stat& existing)
    {
        struct stat created;
        if (::fstat(fd_.get(), &created) != 0 ||
            (created.st_uid == existing.st_uid && created.st_gid == existing.st_gid))
            return;
        if (::fchown(fd_.get(), existing.st_uid, existing.st_gid) != 0)
            return;
    }

    bool openInPlace()
    {
        fd_.reset(::open(target_.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC));
        return fd_.isOpen();
    }

    // A pipe or terminal written in place cannot be synced, and need not be.
    bool sync()
    {
        return ::fsync(fd_.get()) == 0 || (errno == EINVAL && temporary_.empty());
    }

    void discardTemporary()
    {
        fd_.reset(-1);
        if (!temporary_.empty())
            ::unlink(temporary_.c_str());
        temporary_.clear();
    }

    Mode mode_ = Mode::Replace;
    std::string target_;
    std::string temporary_;
    FileDescriptor fd_;
    bool failed_ = false;
};

bool writeWholeFile(const std::string& path, std::string_view bytes)
{
    AtomicFile file;
    return file.open(path, AtomicFile::Mode::Replace) && file.write(bytes.data(), bytes.size()) &&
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
        AtomicFile copy;
        if (!S_ISREG(info.st_mode) || !openForReading(from, source) ||
            !copy.open(to, AtomicFile::Mode::NoReplace, mode_t(info.st_mode & 07777)) ||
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

bool listsBefore(const DirectoryEntry& a, const DirectoryEntry& b)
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

bool isReadable(std::wstring path)
{
    FileDescriptor fd;
    return openForReading(normalizedSystemPath(std::move(path)), fd, O_NONBLOCK);
}

bool isAppendable(std::wstring path)
{
    const std::string file = normalizedSystemPath(std::move(path));
    FileDescriptor fd(
        ::open(file.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0666));
    return fd.isOpen();
}

bool createEmptyFile(std::wstring path)
{
    const std::string file = normalizedSystemPath(std::move(path));
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    return fd.isOpen() && fd.close();
}

bool createFile(std::wstring path)
{
    const std::string file = normalizedSystemPath(std::move(path));
    FileDescriptor fd(::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    return fd.isOpen() && fd.close();
}

bool copyFile(std::wstring source, std::wstring target)
{
    FileDescriptor input;
    if (!openForReading(systemPath(std::move(source)), input))
        return false;
    AtomicFile output;
    return output.open(systemPath(std::move(target)), AtomicFile::Mode::Replace) &&
           copyInto(input.get(), output) && output.commit();
}

bool readTextFile(std::wstring path, std::wstring& text)
{
    std::string bytes;
    const bool complete = readBytes(normalizedSystemPath(std::move(path)), bytes);
    text = decodeCp1252(bytes);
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
    return writeWholeFile(normalizedSystemPath(std::move(path)),
                          encodeCp1252(untilNul(text)));
}

bool writeFile(std::wstring path, std::string bytes)
{
    return writeWholeFile(normalizedSystemPath(std::move(path)), untilNul(bytes));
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
    std::sort(entries.begin(), entries.end(), listsBefore);
    return entries;
}

bool isDirectoryWritable(std::wstring directory, std::wstring folderName, std::wstring fileName)
{
    if (folderName.empty())
        folderName = L"accessibility_test_folder";
    if (fileName.empty())
        fileName = L"accessibility_test_file";
    if (!directoryExists(directory))
        return false;
    const std::wstring file = joinPath(directory, fileName);
    if (!writeFile(file, "test") || !removeFile(file))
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

} // namespace Tuvrin
