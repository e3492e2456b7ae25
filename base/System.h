#pragma once
// The computer, the user, the working directory, the program's own location, and handing a file
// or directory to the desktop (the shell verbs "open" and "explore"). None of these functions
// throws, shows a message or traces: a failure gives the empty text or false.
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Tuvrin {

std::wstring getComputerName();
// The id of this process.
long getProcessId();
// The name of the effective user.
std::wstring getUserName();
// Asked anew at every call.
std::wstring getWorkingDirectory();
std::string getWorkingDirectoryA();
// The program file's full path, found once and then served from a cache.
std::wstring getProgramPath();
std::string getProgramPathA();
// The program path up to, not including, its last separator; cached like the path.
std::wstring getProgramDirectory();
std::string getProgramDirectoryA();
// Puts `directory` in place of the program's own directory for both forms above and returns
// the replacement before it; an empty text restores the program's own directory. Tests point
// it at a folder of their own, so the files beside the test program stay untouched.
std::string setProgramDirectory(std::string directory);

// Which file system entry a path names: its device and inode. Two paths name the same entry
// exactly when their identities agree. A rename keeps the identity; a file written anew (or
// rewritten whole, through a temporary file) has another one.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
// The identity of the entry itself (a symbolic link is not followed); nothing when the path
// names no entry.
std::optional<FileIdentity> getFileIdentity(std::wstring path);

// Lets the program learn how the programs it starts end. A program started with SIGCHLD ignored
// (a parent may hand that on) has the system discard every child's exit status, so that
// startProgram could not tell a success from a failure: the default is put back. Called once at
// start, before any program is started.
void restoreChildSignal();

// Starts a program with the given argument vector (argv[0] is the program, looked up in PATH)
// and waits at most `patience` for it to end. True when it ended with exit code 0 in that time
// or is still running then; false when it could not be started or ended otherwise. Never runs
// a shell.
bool startProgram(const std::vector<std::string>& argv, std::chrono::milliseconds patience);

// Starts a program with the given argument vector; true when it did what it was asked to.
using Launcher = std::function<bool(const std::vector<std::string>& argv)>;
// Replaces the launcher that shellExecute uses and returns the previous one; an empty function
// restores the default, startProgram with a patience of two seconds: long enough for
// xdg-open's own failures, short enough when it waits for the program it started. Tests
// install a recorder.
Launcher setLauncher(Launcher launcher);

// Opens `file` with the desktop's program for it (verb "open", or "" as the default verb) or
// shows a directory (verb "explore"), through xdg-open. A relative file is taken relative to
// `directory` (the working directory when that is empty). "notepad.exe" with a file as
// `parameters` opens that file as text. False at once for an empty file or another verb, and
// when xdg-open fails (nothing can open the file); true when it succeeded.
bool shellExecute(std::wstring file, std::wstring directory, std::wstring parameters,
                  std::wstring verb);
bool shellExecute(std::string file, std::string directory, std::string parameters,
                  std::string verb);

} // namespace Tuvrin
