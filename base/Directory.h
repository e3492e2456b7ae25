#pragma once
// A directory held open, and the files read, copied, staged and set aside in it.
//
// Others of a shared folder's group can rename, replace and plant names in the folders this
// program reads and fills: a symbolic link, a named pipe, a folder of their own. A directory held
// open is reached by its descriptor, never again by its path, and each name in it is a single
// entry looked at without following a link. The files of an order (its folder, data file,
// protocols, notes) and the company's templates are read only through the held folder, without
// following a link; a link there counts as no file, with the step's message. Only the settings
// files the user names on the command line or in the program settings may be links (Files.h reads
// those by path). They are also written only through it: created, written, renamed and removed
// relative to its descriptor, so that no path is resolved after the program checked that the
// folder is still where the user sees it (isAt).
//
// No function throws, shows a message or traces: a failure shows as false, a directory that is
// not open, or a staged file that is not ready. A step that writes, copies, moves or removes and
// fails keeps its cause for lastFileError (Files.h).
#include "base/System.h"

#include <optional>
#include <string>
#include <vector>

namespace Tuvrin {

class Directory;

// A file waiting under a temporary name in a Directory until it is put in place (see place): a
// copy made by Directory::stageCopy, or a file moved aside by setAside. What goes without having
// been placed or removed is undone: a staged copy is removed; a file set aside is never deleted
// so, but put back under its name (in place of whatever but a directory has the name then) or,
// where that fails, left under its temporary name. Lives no longer than its Directory.
class StagedFile {
public:
    StagedFile() = default;
    StagedFile(StagedFile&& other) noexcept;
    StagedFile& operator=(StagedFile&& other) noexcept;
    ~StagedFile();

    bool isReady() const { return !temporary_.empty(); }
    // The temporary name, for a message about a file set aside that could not be put back.
    std::wstring temporaryName() const;

private:
    friend class Directory;
    // What goes without having been placed or removed (see above).
    void undo();
    // Puts the file set aside back, as Directory::putBack.
    bool putBack();

    int directoryFd_ = -1;
    std::string temporary_;
    std::string aside_; // the name a file set aside had; empty for a staged copy
};

// A directory held open: whatever is read or made in it is reached relative to it, so that a
// symbolic link put at the directory's path after it was opened, or at a name in it, is never
// followed. For the places where others of a shared folder's group can plant names while this
// program copies from or into them (a copied order, the files of a copied number, backups): a
// new file is created exclusively and never through a link, and a file is copied only when it is
// a regular file of the directory itself, never what a link there points to. Names are single
// entries, without a directory part.
class Directory {
public:
    // What an entry is, told without following a link.
    enum class Kind {
        None,      // nothing has the name
        File,      // a regular file
        Directory, // a directory
        Link,      // a symbolic link, wherever it points
        Other,     // a named pipe, a device, a socket, or an entry that cannot be looked at
    };
    struct Entry {
        std::wstring sName_;
        Kind eKind_;
    };

    Directory() = default;
    Directory(Directory&& other) noexcept;
    Directory& operator=(Directory&& other) noexcept;
    Directory(const Directory&) = delete;
    Directory& operator=(const Directory&) = delete;
    ~Directory();

    // The existing directory at `path` (a link at the path itself is followed: it names the
    // place asked for). Not open when there is none.
    static Directory open(std::wstring path);
    // Creates the directory `path` (one level) and holds it. Not open when anything had the name
    // already or the directory was swapped for a link before it was held.
    static Directory create(std::wstring path);

    bool isOpen() const { return fd_ >= 0; }

    // Whether this directory is `other` itself or lies somewhere below it. Directories are told
    // apart by device and inode, going up from this one through its true parents, so that no
    // other way to the same directory (a symbolic link, a second mount of it) hides it. False
    // when either is not open.
    bool isSameOrBelow(const Directory& other) const;

    // The subdirectory `name`; not open when the name holds anything else (a link to a directory
    // too) or the directory cannot be read.
    Directory openDirectory(const std::wstring& name) const;
    // What has the name.
    Kind kindOf(const std::wstring& name) const;
    // The entries without "." and "..", sorted as listDirectory sorts them. False when the
    // directory cannot be read, or not read whole (a read error breaks the listing off), or an
    // entry cannot be looked at (a folder that may be read but not searched); an entry that goes
    // while it is listed is left out.
    bool list(std::vector<Entry>& entries) const;
    // Whether the regular file `name` here has exactly the bytes of the regular file `name` of
    // `other`; false when either is no regular file (a link, wherever it points), cannot be read
    // or is larger than maximumFileSize (Files.h), of which no copy is made.
    bool holdsCopyOf(const Directory& other, const std::wstring& name) const;
    // What the symbolic link `name` points to; false for anything but a link.
    bool readLink(const std::wstring& name, std::wstring& target) const;
    // Which file the entry `name` is (device and inode), told without following a link; nothing
    // when nothing has the name or it cannot be looked at.
    std::optional<FileIdentity> identityOf(const std::wstring& name) const;

    // What reading a file of the directory came to.
    enum class ReadResult {
        Read,       // the whole file was read
        Missing,    // nothing has the name
        Unreadable, // a link (wherever it points, nowhere too), a named pipe, a directory, a device,
                    // a file the user may not read, one larger than maximumFileSize (Files.h), or
                    // a read error
    };
    // The regular file `name` of this directory read whole, decoded as readTextFile (Files.h)
    // decodes it: Windows-1252, or UTF-8 for a file that a Linux tool wrote. The file is opened
    // without following a link and without waiting. The text is empty unless the file was read.
    ReadResult readTextFile(const std::wstring& name, std::wstring& text) const;
    // The same, bytes unchanged.
    ReadResult readFileBytes(const std::wstring& name, std::string& bytes) const;

    // Whether the entry at `path` is this directory itself, told by device and inode. The last
    // piece of the path is not followed: a link there is not this directory, wherever it points.
    // False when this is not open or nothing is at the path.
    bool isAt(const std::wstring& path) const;

    // Creates the subdirectory `name` and holds it, as `create` does.
    Directory createDirectory(const std::wstring& name) const;
    // Creates a new subdirectory with a hidden temporary name made from `name` (as the
    // whole-file writes name their temporary files) and holds it; `temporaryName` tells the name.
    Directory createTemporaryDirectory(const std::wstring& name, std::wstring& temporaryName) const;
    // Removes the temporary subdirectories (named as createTemporaryDirectory names them) that
    // were last changed more than an hour ago, each with everything in it: a copy that was killed
    // left them, and no copy still at work leaves its folder unchanged that long. A link of such a
    // name is not followed and stays.
    void removeStaleTemporaryDirectories() const;
    // Creates the empty regular file `name`; false when anything has the name (a link too, which
    // is not followed).
    bool createFile(const std::wstring& name) const;
    // Creates a symbolic link `name` that points to `target`; false when anything has the name.
    bool createLink(const std::wstring& name, const std::wstring& target) const;
    // Copies the regular file `sourceName` of the directory `source` into the new file `name`.
    // False when anything has the name already (a file, a link, a named pipe), or the source is
    // no regular file (a link, wherever it points, a named pipe), is larger than maximumFileSize
    // (Files.h; refused before anything is made) or cannot be read whole, exactly the size it had
    // when it was opened (another program cut it or let it grow meanwhile); a file that could not
    // be written whole is removed again. The copy gets the source's permissions as far as the
    // process's mask allows: it is never more open than the source.
    bool copyFileAs(const Directory& source, const std::wstring& sourceName, const std::wstring& name) const;

    // Copies the regular file `sourceName` of `source` as copyFileAs does, into a new temporary
    // file of this directory that is named after `name` as the whole-file writes name theirs, so
    // that what a killed copy leaves is cleared away as theirs is. Not ready when the copy
    // failed; nothing is left then.
    StagedFile stageCopy(const Directory& source, const std::wstring& sourceName, const std::wstring& name) const;
    // Moves the regular file `name` to a temporary name of this directory, from where `putBack`
    // (or `place`) puts it back, unless `remove` removes it for good. Not ready, and nothing
    // moved, for anything else.
    StagedFile setAside(const std::wstring& name) const;
    enum class Placing {
        NoReplace,   // false when anything has the name already
        ReplaceFile, // replaces a regular file of that name; false for anything else there (a
                     // link, a named pipe, a directory), which is neither followed nor replaced
        Replace,     // replaces whatever entry but a directory has the name: a link or named
                     // pipe there is replaced itself, never followed
    };
    // Moves the staged copy to `name`; the copy is used up when this succeeds.
    bool place(StagedFile& file, const std::wstring& name, Placing placing) const;
    // Puts the file set aside back under its name, in place of whatever entry but a directory has
    // the name now (as Placing::Replace). False when it stays under its temporary name, and it is
    // used up then too; false also for what is no file set aside in this directory.
    bool putBack(StagedFile& file) const;
    // Removes the staged copy, or the file set aside for good; it is used up either way. False
    // when it could not be removed, and it stays under its temporary name then.
    bool remove(StagedFile& file) const;

    // Renames the entry `from` to `to`; an existing `to` is never replaced (a folder there in a
    // file's way is the cause EISDIR).
    bool rename(const std::wstring& from, const std::wstring& to) const;
    // Moves the entry `name` into the directory `target` (on the same file system) under the same
    // name; an existing entry there is never replaced (a folder in a file's way: EISDIR).
    bool moveTo(const std::wstring& name, const Directory& target) const;
    // Removes the entry `name`, a directory with everything in it; a link is removed itself,
    // never what it points to. True when the name is gone.
    bool remove(const std::wstring& name) const;
    // Removes the entry `name` unless it is a directory: a regular file, a link (never what it
    // points to), a named pipe. True when the name is gone or was never there; false for a
    // directory, which stays as it is.
    bool removeFile(const std::wstring& name) const;

    // The whole-file writes of Files.h (writeFile, writeTextFile) for the file `name` of this
    // directory: the temporary file is made beside it in this directory, checked, synced and
    // renamed over the name, all relative to this directory, which is then synced. Atomic;
    // false when the file could not be written whole, and then the old file is intact. A link at
    // the name is replaced by the new file, never followed; a directory, a named pipe or a file
    // the user may not write at the name is a failure. The bytes are written up to the first NUL
    // byte, the text up to its first NUL character and encoded as Windows-1252.
    bool writeFile(const std::wstring& name, const std::string& bytes) const;
    bool writeTextFile(const std::wstring& name, const std::wstring& text) const;
    // The same, writing a file of our own with exactly the permissions `mode` (the process's mask
    // does not apply; an executable script, for instance), in place of whatever entry but a
    // directory has the name: a link or a named pipe there is replaced itself, never followed.
    bool writeFileWithMode(const std::wstring& name, const std::string& bytes, unsigned mode) const;

    // Makes the names made in the directory durable.
    bool sync() const;

private:
    explicit Directory(int fd) : fd_(fd) {}

    int fd_ = -1;
};

} // namespace Tuvrin
