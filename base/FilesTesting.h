#pragma once
// Faults and races of the file layer, made on purpose by tests: a system call that fails as on a
// flaky network share or a full or read-only disk, and a name swapped by another member of a
// shared folder's group at the worst moment. The program never calls these: outside the file
// layer, which asks whether a fault was injected, only tests include this header.
#include <functional>
#include <string>

namespace Tuvrin::FilesTesting {

// The calls a fault can be injected into.
enum class Call {
    ReadDirectory, // a read of a directory's entries (a listing, an emptying before removal)
    Rename,        // a rename in a held directory (Directory.h): setting aside, placing, putting back
    Create,        // the creation of a file: a whole-file write's temporary file, a copy's target, the
                   // probe file of a write test
    Write,         // a write of a file's bytes: a whole-file write, a copy (ENOSPC: the disk is full)
    Read,          // a read of a file's bytes, read or copied whole; the error 0 makes the read
                   // end the file early, as a file cut short by another program meanwhile
};

// Of the next calls of the kind, the first `skipped` run as always and the `failed` after them
// fail with `error` (EIO, ENOSPC, EROFS, ...). Replaces what was injected into the kind before.
void injectFault(Call call, int error, unsigned failed = 1, unsigned skipped = 0);
// Ends every injected fault.
void clearFaults();

// Calls `hook` with the name (UTF-8) of each file of a held directory just before it is opened
// to be read or copied, after it was listed or looked at, so that a test can swap the file
// meanwhile. An empty function ends it.
void setBeforeOpeningFile(std::function<void(const std::string& name)> hook);
// Calls `hook` with the name (UTF-8, as the file layer got it: a path or a single name) that a
// file is about to be created for (a whole-file write's temporary file, a copy) or moved to (a
// rename), so that a test can swap the folder meanwhile. An empty function ends it.
void setBeforeCreatingFile(std::function<void(const std::string& name)> hook);

} // namespace Tuvrin::FilesTesting
