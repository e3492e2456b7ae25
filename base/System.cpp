#include "base/System.h"

#include "base/Files.h"
#include "base/NativeText.h"
#include "base/Strings.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <exception>
#include <future>
#include <memory>
#include <thread>
#include <utility>

#include <pwd.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace Tuvrin {

namespace {

std::string readProgramPath()
{
    // Grown in steps until the name fits, as a cut name cannot be told from a whole one.
    for (std::size_t size = 260;; size += 260) {
        std::string buffer(size, '\0');
        const ssize_t length = ::readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        if (static_cast<std::size_t>(length) < buffer.size()) {
            buffer.resize(static_cast<std::size_t>(length));
            return buffer;
        }
    }
}

// How long the default launcher waits for xdg-open's verdict. It reports a file without a
// program, or a program it cannot start ("x-terminal-emulator: not found"), at once; without a
// desktop environment it runs the program itself and ends only with it, so an xdg-open still
// running after this time has started its program.
constexpr std::chrono::milliseconds launchVerdictTime{2000};

bool startProgramAndWait(const std::vector<std::string>& argv)
{
    return startProgram(argv, launchVerdictTime);
}

// What setProgramDirectory put in place of the program's own directory; empty for none.
std::string& programDirectoryReplacement()
{
    static std::string replacement;
    return replacement;
}

Launcher& currentLauncher()
{
    static Launcher launcher = startProgramAndWait;
    return launcher;
}

bool isNotepad(const std::wstring& file)
{
    const std::wstring name = toLower(fileNameOf(file));
    return name == L"notepad.exe" || name == L"notepad";
}

// The file as xdg-open takes it: "/" separators, relative to the given directory, and never
// starting with "-", where it would read as an option.
std::string launchPath(std::wstring file, std::wstring directory)
{
    std::replace(file.begin(), file.end(), L'\\', L'/');
    if (file.front() != L'/' && !directory.empty()) {
        std::replace(directory.begin(), directory.end(), L'\\', L'/');
        file = joinPath(directory, file);
    }
    if (file.front() == L'-')
        file = L"./" + file;
    return toNativeText(file);
}

} // namespace

std::wstring getComputerName()
{
    char name[HOST_NAME_MAX + 1] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return fromNativeText(name);
}

long getProcessId()
{
    return static_cast<long>(::getpid());
}

std::optional<FileIdentity> getFileIdentity(std::wstring path)
{
    normalizePath(path);
    struct stat info;
    if (::lstat(toNativeText(path).c_str(), &info) != 0)
        return std::nullopt;
    return FileIdentity{static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

std::wstring getUserName()
{
    long size = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::geteuid(), &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr)
        return {};
    return fromNativeText(found->pw_name);
}

std::wstring getWorkingDirectory()
{
    return fromNativeText(getWorkingDirectoryA());
}

std::string getWorkingDirectoryA()
{
    const std::unique_ptr<char, decltype(&std::free)> directory(::getcwd(nullptr, 0), &std::free);
    return directory ? std::string(directory.get()) : std::string();
}

// The wide forms decode the narrow ones, which alone are cached.
std::wstring getProgramPath()
{
    return fromNativeText(getProgramPathA());
}

std::string getProgramPathA()
{
    static std::string cache;
    if (cache.empty())
        cache = readProgramPath();
    return cache;
}

std::wstring getProgramDirectory()
{
    return fromNativeText(getProgramDirectoryA());
}

std::string getProgramDirectoryA()
{
    if (!programDirectoryReplacement().empty())
        return programDirectoryReplacement();
    static std::string cache;
    if (cache.empty())
        cache = directoryOf(getProgramPathA());
    return cache;
}

std::string setProgramDirectory(std::string directory)
{
    return std::exchange(programDirectoryReplacement(), std::move(directory));
}

void restoreChildSignal()
{
    struct sigaction current{};
    if (::sigaction(SIGCHLD, nullptr, &current) != 0 || current.sa_handler != SIG_IGN)
        return;
    struct sigaction byDefault{};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(SIGCHLD, &byDefault, nullptr);
}

// A thread of its own collects the program's exit status, so no finished child stays behind as
// a zombie and no process-wide signal handling is changed; it hands the status over for as long
// as the caller still waits for it. The thread is made before the program is started: a child
// whose thread could not be made would never be collected.
bool startProgram(const std::vector<std::string>& argv, std::chrono::milliseconds patience)
{
    if (argv.empty())
        return false;
    std::vector<char*> arguments;
    std::future<bool> verdict;
    std::promise<pid_t> startedChild;
    try {
        for (const std::string& argument : argv)
            arguments.push_back(const_cast<char*>(argument.c_str()));
        arguments.push_back(nullptr);
        auto succeeded = std::make_shared<std::promise<bool>>();
        verdict = succeeded->get_future();
        std::thread([child = startedChild.get_future(), succeeded]() mutable {
            const pid_t started = child.get();
            if (started <= 0)
                return; // nothing was started
            int status = 0;
            pid_t ended = 0;
            do {
                ended = ::waitpid(started, &status, 0);
            } while (ended < 0 && errno == EINTR);
            succeeded->set_value(ended == started && WIFEXITED(status) && WEXITSTATUS(status) == 0);
        }).detach();
    } catch (const std::exception&) {
        return false; // no memory or no thread: nothing was started
    }
    pid_t child = 0;
    if (::posix_spawnp(&child, arguments[0], nullptr, nullptr, arguments.data(), environ) != 0)
        child = 0;
    startedChild.set_value(child);
    if (child == 0)
        return false;
    if (verdict.wait_for(patience) != std::future_status::ready)
        return true; // still running: it has started
    return verdict.get();
}

Launcher setLauncher(Launcher launcher)
{
    Launcher previous = std::move(currentLauncher());
    currentLauncher() = launcher ? std::move(launcher) : Launcher(startProgramAndWait);
    return previous;
}

bool shellExecute(std::wstring file, std::wstring directory, std::wstring parameters,
                  std::wstring verb)
{
    if (file.empty())
        return false;
    verb = toLower(verb);
    if (verb != L"open" && verb != L"explore" && !verb.empty())
        return false;
    // There is no Notepad here: the text file it was asked to show opens with the desktop's
    // program for it.
    if (isNotepad(file)) {
        file = trim(parameters, L"\"");
        if (file.empty())
            return false;
    }
    return currentLauncher()({"xdg-open", launchPath(file, directory)});
}

bool shellExecute(std::string file, std::string directory, std::string parameters,
                  std::string verb)
{
    return shellExecute(fromNativeText(file), fromNativeText(directory),
                        fromNativeText(parameters), fromNativeText(verb));
}

} // namespace Tuvrin
