#pragma once
// Paths, files and directories.
//
// Every function takes its paths by value and accepts both "/" and "\\" as separators, so a
// path stored by the Windows version of the program (".\Firma\Demo") works unchanged; the
// conversion to "/" happens where the path reaches the operating system. Wide paths reach the
// file system as UTF-8 (see NativeText.h). No function throws, shows a message or traces: a
// failure shows as false, the empty text or the empty list.
//
// Text files are Windows-1252, one byte per character, no byte-order mark, line ends unchanged.
// Whole-file writes (writeTextFile, writeFile, copyFile) are atomic: they write a temporary file
// whose name starts with "." beside the target, check every write, fsync it and rename it over
// the target, so a failure leaves the old file as it was.
#include "base/Base.h"

#include <string>
#include <vector>

namespace Tuvrin {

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

// Existence tests (symbolic links are followed): fileExists is true for every entry that is
// not a directory, directoryExists for directories.
bool fileExists(std::wstring path);
bool fileExists(std::string path);
bool directoryExists(std::wstring path);
bool isFile(std::wstring path);
bool isDirectory(std::wstring path);

// The file opens for reading (a directory never does).
bool isReadable(std::wstring path);
// The file opens for appending; a missing file is thereby created empty.
bool isAppendable(std::wstring path);
// Creates the file or truncates an existing one to zero length.
bool createEmptyFile(std::wstring path);
// Creates an empty file; false when anything of that name exists already.
bool createFile(std::wstring path);

// Byte copy into a new or replaced target (atomic, keeps the target's permissions). False when
// the source cannot be read whole or the target cannot be written whole; the old target then
// stays as it was. Copying an empty file gives an empty target and true.
bool copyFile(std::wstring source, std::wstring target);

// The whole file decoded from Windows-1252. False (and empty text) when the file cannot be
// opened or read, or is a directory.
bool readTextFile(std::wstring path, std::wstring& text);
// The same, with the empty text for every failure.
std::wstring readTextFile(std::wstring path);
// The whole file, bytes unchanged; false when it cannot be opened or read, or is a directory.
bool readFileBytes(std::wstring path, std::string& bytes);

// Replace the file's content with the text up to its first NUL character, encoded as
// Windows-1252 (a character it cannot hold is written as "?"). Atomic; false when the file
// could not be written whole, and then the old file is intact. A symbolic link is written
// through to its target; an existing target that cannot be written is a failure.
bool writeTextFile(std::wstring path, std::wstring text);
// The same for bytes: the narrow text up to its first NUL byte, unchanged.
bool writeFile(std::wstring path, std::string bytes);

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
// exact names as tie-break. Empty when the directory cannot be read.
DirectoryList listDirectory(std::wstring path);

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
