#pragma once
// Paths, files and directories.
//
// Every function takes its paths by value and accepts both "/" and "\\" as separators, so a
// path stored by the Windows version of the program (".\Firma\Demo") works unchanged; the
// conversion to "/" happens where the path reaches the operating system. Wide paths reach the
// file system as UTF-8 (see NativeText.h). No function throws, shows a message or traces: a
// failure shows as false, the empty text or the empty list.
//
// Text files are written in Windows-1252, one byte per character, no byte-order mark, line ends
// unchanged; a file that a Linux tool wrote reads as UTF-8 (TextFileEncoding.h).
// Whole-file writes (writeTextFile, writeFile, writeFileWithMode, copyFile) are atomic: they
// write a temporary file ".<name>.<process id>-<counter>.tmp" beside the target, check every
// write, fsync it, rename it over the target and fsync the directory, so a failure leaves the
// old file as it was. A successful write also removes temporary files of the same target that
// are older than an hour (a writer was killed during its write). Where no temporary file can be
// made (a folder that is not writable around a file that is), the file is written in place:
// room for the new bytes is reserved first, so that a full disk fails before the old bytes are
// touched. The file that is replaced keeps its permissions, its owner where the user may give
// it, and at least its group otherwise.
//
// A write never follows a symbolic link, as others of a shared folder's group may plant one at
// any name the program writes, its temporary names included: the temporary file is created
// exclusively beside the name written (never opening what was there), and the rename replaces a
// link at the name by the new regular file, leaving what the link points to as it was (a
// dangling link's target is not created). The in-place write refuses a link. Opens that may
// create or truncate a file (createEmptyFile, isAppendable, createFile) refuse a link too.
//
// The files of an order (its folder, data file, protocols, notes) and the company's templates
// are read only through the held folder (Directory.h), without following a link; a link there
// counts as no file, with the step's message. The files of an order are also written only
// through it, never by a path. Only the settings files the user names on the
// command line or in the program settings may be links: the readers here, which take a path,
// follow a link.
//
// Every file read or copied whole has one limit, maximumFileSize (256 MiB): a larger file is
// refused before a byte of it is read or written. A copy is whole only when it read exactly the
// size its source had when it was opened: a source that another program cuts or lets grow
// meanwhile (rewriting it in place) fails the copy, which leaves nothing under the target's name.
// Reading never throws: a file whose text does not fit in the memory is refused as any unreadable
// file is.
//
// A step that writes, copies, renames or removes and fails keeps the cause it met (lastFileError),
// so that the program can tell the user why: a full disk, a folder at the file's name, a missing
// right.
#include "base/Base.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

namespace Tuvrin {

// The cause (an errno value) of the last step of the file layer in this thread that failed to
// write, copy, rename, remove or create: the error it met, not one of the cleanup after it. 0 when
// no such step failed since clearFileError. A caller clears it before its step and asks it once
// the step failed.
int lastFileError();
void clearFileError();
// The cause of a copy whose source another program cut or let grow while it was copied.
inline constexpr int changedWhileCopied = ENODATA;

// The most bytes a file may have to be read or copied whole: far above any real data file (a
// protocol of 50 MB opens in seconds), far below what one command can make a sparse file in a
// shared folder claim (terabytes). A larger file is refused at once, before a byte of it is read
// or written, as any file that cannot be read is: 256 MiB.
inline constexpr std::uint64_t maximumFileSize = std::uint64_t(256) << 20;

// The separator this program writes; "\\" is accepted wherever a path is read.
inline constexpr wchar_t pathSeparator = L'/';

// A normalised path (see normalizePath).
class Path : public Base {
public:
    Path();
    explicit Path(std::wstring path);

    std::wstring sPath_;
};

// One entry of a directory listing.
class DirectoryEntry {
public:
    DirectoryEntry(bool isFile, std::wstring name, std::wstring directory);

    std::wstring sName_;      // the entry's own name, without a directory part
    Path oPath_;              // sFullPath_ normalised
    std::wstring sDirectory_; // the listed directory
    std::wstring sFullPath_;  // sDirectory_ joined with sName_
    bool bFile_;              // false only for directories (and links to directories)
};

// The list owns its entries.
using DirectoryList = std::vector<DirectoryEntry>;

// Every "\\" becomes "/", then trailing white space and separators are cut; "/" alone stays
// "/" (the root), a path made only of white space becomes empty.
void normalizePath(std::wstring& path);
void normalizePath(std::string& path);

// a, "/" and b; no separator is added when a is empty or already ends in one.
std::wstring joinPath(std::wstring a, std::wstring b);
std::string joinPath(std::string a, std::string b);

// The path up to, not including, its last "/" or "\\"; the whole path when it holds neither;
// "/" for an entry of the root directory.
std::wstring directoryOf(std::wstring path);
std::string directoryOf(std::string path);
// The path after its last "/" or "\\": the name of its entry in its directory; the whole path
// when it holds neither.
std::wstring fileNameOf(const std::wstring& path);

// Existence tests (symbolic links are followed): fileExists is true for every entry that is
// not a directory, directoryExists for directories.
bool fileExists(std::wstring path);
bool fileExists(std::string path);
bool directoryExists(std::wstring path);
bool isFile(std::wstring path);
bool isDirectory(std::wstring path);
// Whether the name itself is a symbolic link, whether or not its target exists.
bool isSymbolicLink(std::wstring path);

// Every open, for reading as for writing, is made without waiting and refuses what is no regular
// file (a directory, a named pipe, a device), so that nothing another user put in a shared folder
// stalls the program.

// The regular file opens for reading.
bool isReadable(std::wstring path);
// The regular file opens for appending; a missing file is thereby created empty. False for a
// symbolic link.
bool isAppendable(std::wstring path);
// Creates the file or truncates an existing regular file to zero length. False for a symbolic
// link.
bool createEmptyFile(std::wstring path);
// Creates an empty file; false when anything of that name exists already.
bool createFile(std::wstring path);

// Byte copy into a new or replaced target (atomic, keeps the target's permissions; a link at the
// target is replaced as by writeFile). False when the source is no regular file (a named pipe, a
// device), is larger than maximumFileSize or cannot be read whole, exactly the size it had when it
// was opened, or the target cannot be written whole; the old target then stays as it was.
// Copying an empty file gives an empty target and true.
bool copyFile(std::wstring source, std::wstring target);

// The whole file as text: Windows-1252, or UTF-8 for a file that a Linux tool wrote (see
// TextFileEncoding.h; a byte-order mark is dropped). False (and empty text) when the file cannot
// be opened or read, is no regular file (a directory, a named pipe, a device), or is larger than
// maximumFileSize or its text too large for the memory.
bool readTextFile(std::wstring path, std::wstring& text);
// The same, with the empty text for every failure.
std::wstring readTextFile(std::wstring path);
// The whole file, bytes unchanged; false when it cannot be opened or read, is no regular file or
// is larger than maximumFileSize.
bool readFileBytes(std::wstring path, std::string& bytes);

// Replace the file's content with the text up to its first NUL character, encoded as
// Windows-1252 (a character it cannot hold is written as "?"). Atomic; false when the file
// could not be written whole, and then the old file is intact. A symbolic link at the path is
// replaced by the new file; an existing file that cannot be written or is no regular file (a
// named pipe, a device) is a failure.
bool writeTextFile(std::wstring path, std::wstring text);
// The same for bytes: the narrow text up to its first NUL byte, unchanged.
bool writeFile(std::wstring path, std::string bytes);
// The same, writing a file of our own with exactly the permissions `mode` (the process's mask
// does not apply; an executable script, for instance). Whatever entry but a directory is at the
// path (a named pipe too) is replaced by the new regular file.
bool writeFileWithMode(std::wstring path, std::string bytes, unsigned mode);

// While a WriteBatch lives, whole-file writes of this thread leave the fsync of their directory
// to the end of the batch: each directory written to is synced once, when the outermost batch
// of the thread ends, which saves a sync per file where many files of one folder are written
// together (an order's data file with its folder settings and protocol files). Every file's own
// content is synced before its write returns, as always; until the batch ends, a crash of the
// system may lose a new name, and the old file is then found in its place.
class WriteBatch {
public:
    WriteBatch();
    ~WriteBatch();
    WriteBatch(const WriteBatch&) = delete;
    WriteBatch& operator=(const WriteBatch&) = delete;
};

// Deletes a file (or a symbolic link); never a directory.
bool removeFile(std::wstring path);
// Renames or moves a file or directory; an existing target is never replaced. A file may move
// to another file system (copied, then deleted); a directory may not.
bool renameFile(std::wstring from, std::wstring to);

// Not recursive: true exactly when the directory was created (a missing parent or an existing
// directory give false). Recursive: creates every missing level; true exactly when the last
// level was created by this call, so an existing directory gives false. Directories made on the
// way stay when the result is false.
bool createDirectory(std::wstring path, bool recursive);
// Removes the directory; recursive first removes everything in it. True exactly when the
// directory itself is gone. A symbolic link is removed itself, never what it points to.
bool removeDirectory(std::wstring path, bool recursive);
// The entries of a directory without "." and "..", sorted by name ignoring case, with the
// exact names as tie-break. Empty when the directory cannot be read, or not read whole.
DirectoryList listDirectory(std::wstring path);
// Whether the name is one that this program gives a file or folder while it writes or copies it
// (".<name>.<process id>-<counter>.tmp", as above): work under way or left by a writer that was
// killed, never a file or folder of the user's.
bool isTemporaryName(std::wstring name);
// The length in bytes of the longest temporary name (as above) that a file or folder named
// `name` may get, whatever the process id and the counter.
std::size_t longestTemporaryName(std::wstring name);
// The longest name in bytes (UTF-8, as the file system takes it) that an entry of the directory
// may have; the common limit of 255 when the directory cannot tell.
std::size_t longestNameIn(std::wstring directory);

// Creates and removes a test file and then a test folder in the directory ("accessibility_test_file"
// and "accessibility_test_folder" when the names are empty). False when the directory is
// missing or a step fails; a step that fails leaves what the earlier steps made.
bool isDirectoryWritable(std::wstring directory, std::wstring folderName = {},
                         std::wstring fileName = {});

// A path that starts with "." or contains ".." is resolved lexically against the working
// directory (symbolic links are not resolved, the path need not exist), trailing "/" cut;
// every other path is returned unchanged. The empty path stays empty.
std::wstring getAbsolutePath(std::wstring path);

} // namespace Tuvrin
