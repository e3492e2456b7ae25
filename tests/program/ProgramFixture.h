#pragma once
// The program as a whole, started as a child process on the test's display (or without one, as
// from a terminal that has none): a program directory of its own (the built program linked into
// a fresh folder, so "VERSION.txt", the change log and the manual land there) and a fresh
// working directory. Windows are found and answered with xdotool, as a user would.
//
//     class ProgramTest : public Zorvel::Testing::ProgramFixture {};
//     TEST_F(ProgramTest, Version)
//     {
//         const Run run = runProgram({"--version"});
//         EXPECT_EQ(run.exitCode, 0);
//     }
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xlib.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ; // the test's own environment, handed on to the program

namespace Zorvel::Testing {

class ProgramFixture : public ::testing::Test {
protected:
    struct Run {
        int exitCode = -1; // -1 while running or when it had to be killed
        std::string errors; // standard error: the trace lines
    };

    // A virtual X server starts afresh whenever its last client leaves, and a program starting
    // at that moment cannot connect: the test program stays connected while it runs. (The
    // test program before it may just have left: it tries again for a second.)
    static void SetUpTestSuite()
    {
        for (int attempt = 0; attempt < 50 && !display_; ++attempt) {
            display_ = XOpenDisplay(nullptr);
            if (!display_)
                std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    static void TearDownTestSuite()
    {
        if (display_)
            XCloseDisplay(display_);
        display_ = nullptr;
    }

    void SetUp() override
    {
        ASSERT_NE(display_, nullptr) << "the program needs a display (run under xvfb-run -a)";
        std::string pattern = (std::filesystem::temp_directory_path() / "zorvel-program-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        programDir_ = root_ / "Programm";
        workDir_ = root_ / "Arbeit";
        std::filesystem::create_directories(programDir_);
        std::filesystem::create_directories(workDir_);
        std::error_code linked;
        std::filesystem::create_hard_link(ZORVEL_PROGRAM, program(), linked);
        if (linked)
            std::filesystem::copy_file(ZORVEL_PROGRAM, program());
        // Programs the desktop would start (file manager, text editor) only leave a line here.
        std::filesystem::create_directories(root_ / "bin");
        std::filesystem::create_directories(root_ / "home");
        std::ofstream(root_ / "bin" / "xdg-open") << "#!/bin/sh\nprintf '%s\\n' \"$@\" >> '"
                                                  << (root_ / "launches.txt").string() << "'\n";
        std::filesystem::permissions(root_ / "bin" / "xdg-open", std::filesystem::perms::owner_all |
                                                                     std::filesystem::perms::others_read |
                                                                     std::filesystem::perms::others_exec);
    }

    void TearDown() override
    {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }

    std::filesystem::path program() const { return programDir_ / "Zorvel-Kelvo"; }
    const std::filesystem::path& programDir() const { return programDir_; }
    const std::filesystem::path& workDir() const { return workDir_; }

    // Copies the demo set-up shipped with the program into the working directory.
    void copyDemo() const
    {
        std::filesystem::copy(ZORVEL_DEMO, workDir_, std::filesystem::copy_options::recursive);
    }
    // The working directory holds the demo set-up alone again.
    void renewDemo() const
    {
        for (const auto& entry : std::filesystem::directory_iterator(workDir_))
            std::filesystem::remove_all(entry.path());
        copyDemo();
    }
    // Every regular file below the folder by its path inside it, with its bytes.
    static std::map<std::string, std::string> regularFiles(const std::filesystem::path& folder)
    {
        std::map<std::string, std::string> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                files[std::filesystem::relative(entry.path(), folder).string()] = readFile(entry.path());
        return files;
    }
    void writeWorkFile(const std::string& name, const std::string& bytes) const
    {
        std::filesystem::create_directories((workDir_ / name).parent_path());
        std::ofstream(workDir_ / name, std::ios::binary) << bytes;
    }
    // What the program handed to the desktop, one argument a line.
    std::string launches() const { return readFile(root_ / "launches.txt"); }
    static std::string readFile(const std::filesystem::path& file)
    {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Starts the program in the working directory; its standard error goes to a file.
    void start(const std::vector<std::string>& arguments) { startAs({}, arguments); }

    // The same as the unprivileged user "nobody", for whom permissions count (the tests run as
    // root). The program and both directories become reachable for it, and it gets its own
    // copy of the display's access key.
    void startAsNobody(const std::vector<std::string>& arguments)
    {
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all | std::filesystem::perms::group_exec |
                                                 std::filesystem::perms::others_exec);
        std::vector<std::string> environment;
        if (const char* key = std::getenv("XAUTHORITY")) {
            std::filesystem::copy_file(key, root_ / "Xauthority", std::filesystem::copy_options::overwrite_existing);
            std::filesystem::permissions(root_ / "Xauthority", std::filesystem::perms::owner_read |
                                                                   std::filesystem::perms::others_read);
            environment.push_back("XAUTHORITY=" + (root_ / "Xauthority").string());
        }
        std::vector<std::string> words{"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups", "env"};
        words.insert(words.end(), environment.begin(), environment.end());
        startAs(words, arguments);
    }

    // The same started by a parent that ignores SIGCHLD, which a program inherits.
    void startWithChildSignalIgnored(const std::vector<std::string>& arguments)
    {
        startAs({"bash", "-c", "trap '' CHLD; exec \"$@\"", "bash"}, arguments);
    }

    // The same on a terminal without a display: the variables that name an X server or a
    // Wayland compositor are left out of its environment.
    void startWithoutDisplay(const std::vector<std::string>& arguments)
    {
        startAs({}, arguments, {}, displayVariables);
    }

    // The same on another X server, named as DISPLAY names it (":7").
    void startOnDisplay(const std::string& display, const std::vector<std::string>& arguments)
    {
        startAs({}, arguments, {"DISPLAY=" + display}, displayVariables);
    }

    // scripts/start.sh with the program and the arguments, without a display, with its working
    // directory named by ZORVEL_WORKDIR.
    void startScriptWithoutDisplay(const std::filesystem::path& workingDirectory,
                                   const std::vector<std::string>& arguments)
    {
        startAs({"sh", ZORVEL_SCRIPTS "/start.sh"}, arguments, {"ZORVEL_WORKDIR=" + workingDirectory.string()},
                displayVariables);
    }

private:
    static inline const std::vector<std::string> displayVariables{"DISPLAY", "WAYLAND_DISPLAY"};

    // Starts the prefix's words, the program and the arguments; the environment is the test's
    // own without the `removed` variables, with `added` ("NAME=value") at its end.
    void startAs(const std::vector<std::string>& prefix, const std::vector<std::string>& arguments,
                 const std::vector<std::string>& added = {}, const std::vector<std::string>& removed = {})
    {
        std::vector<std::string> words = prefix;
        words.push_back(program().string());
        words.insert(words.end(), arguments.begin(), arguments.end());
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 2, (root_ / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addchdir_np(&actions, workDir_.c_str());
        // The program's own environment, with the recording xdg-open first in the path and a
        // home of its own (GTK keeps its settings there).
        std::vector<std::string> variables;
        for (char** variable = environ; *variable; ++variable) {
            const std::string text = *variable;
            const std::string name = text.substr(0, text.find('='));
            if (name == "PATH")
                variables.push_back("PATH=" + (root_ / "bin").string() + ":" + text.substr(5));
            else if (name != "HOME" && std::find(removed.begin(), removed.end(), name) == removed.end())
                variables.push_back(text);
        }
        variables.push_back("HOME=" + (root_ / "home").string());
        variables.insert(variables.end(), added.begin(), added.end());
        std::vector<char*> envp;
        for (std::string& variable : variables)
            envp.push_back(variable.data());
        envp.push_back(nullptr);
        const int failed = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), envp.data());
        posix_spawn_file_actions_destroy(&actions);
        ASSERT_EQ(failed, 0) << "cannot start " << argv[0];
    }

protected:

    // Waits for the program to end (killing it after `seconds`) and returns its outcome.
    Run finish(int seconds = 30)
    {
        Run run;
        int status = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (pid_ > 0) {
            const pid_t done = ::waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                pid_ = 0;
                run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
                break;
            }
            if (std::chrono::steady_clock::now() > deadline) {
                ADD_FAILURE() << "the program did not end within " << seconds << " s";
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, nullptr, 0);
                pid_ = 0;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        run.errors = readFile(root_ / "stderr.txt");
        return run;
    }

    Run runProgram(const std::vector<std::string>& arguments, int seconds = 30)
    {
        start(arguments);
        return finish(seconds);
    }

    void signal(int number) const { ::kill(pid_, number); }

    // Waits until the running program has traced the text; false when it did not within the time.
    bool waitForTrace(const std::string& text, int seconds = 20) const
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
        while (readFile(root_ / "stderr.txt").find(text) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }

    // The id of the program's first visible window whose title matches the regular expression
    // (xdotool's), or "" when none appears within the time.
    static std::string waitForWindow(const std::string& title, int seconds = 20)
    {
        const std::string id = command("timeout " + std::to_string(seconds) +
                                       " xdotool search --sync --onlyvisible --name '" + title + "' 2>/dev/null");
        return id.substr(0, id.find('\n'));
    }
    static std::string windowTitle(const std::string& window)
    {
        const std::string title = command("xdotool getwindowname " + window);
        return title.substr(0, title.find('\n'));
    }
    // Gives the window the keyboard focus (there is no window manager) and types the keys
    // (xdotool key names, separated by blanks).
    static void sendKeys(const std::string& window, const std::string& keys)
    {
        command("xdotool windowfocus --sync " + window + " sleep 0.3 key --delay 100 " + keys);
    }

    // The standard output of a shell command; only our own fixed words reach it.
    static std::string command(const std::string& line)
    {
        std::string output;
        if (FILE* pipe = ::popen(line.c_str(), "r")) {
            char buffer[256];
            while (std::fgets(buffer, sizeof buffer, pipe))
                output += buffer;
            ::pclose(pipe);
        }
        return output;
    }

private:
    static inline Display* display_ = nullptr;
    std::filesystem::path root_;
    std::filesystem::path programDir_;
    std::filesystem::path workDir_;
    pid_t pid_ = 0;
};

} // namespace Zorvel::Testing
