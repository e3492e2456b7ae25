// The program as a whole: the version switch, help and command-line errors, refused set-ups,
// the demo set-up and the crash path, each judged by exit code, files and trace lines.
#include "tests/program/ProgramFixture.h"

#include <gmock/gmock.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <thread>
#include <utility>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing::HasSubstr;
using testing::Not;

// A day as the documents write it, "2024-03-14, Do.".
std::string documentDate(std::chrono::sys_days day)
{
    static const char* const weekdays[] = {"So.", "Mo.", "Di.", "Mi.", "Do.", "Fr.", "Sa."};
    const std::chrono::year_month_day date(day);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02u, %s", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  weekdays[std::chrono::weekday(day).c_encoding()]);
    return text;
}

// Today on the local calendar, as the program's order date takes it.
std::chrono::sys_days localToday()
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::sys_days(std::chrono::year(local.tm_year + 1900) /
                                 std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)) /
                                 std::chrono::day(static_cast<unsigned>(local.tm_mday)));
}

// A written document of tests/fixtures/program with the day-dependent texts filled in:
// "{DATUM_AUFTRAG}" the order date, "{DATUM_ZIEL}" the payment date 14 days later.
std::string expectedDocument(const std::string& name, std::chrono::sys_days orderDate)
{
    std::ifstream in(std::filesystem::path(ZORVEL_FIXTURES) / "program" / name, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (const auto& [marker, day] : {std::pair{std::string("{DATUM_AUFTRAG}"), orderDate},
                                      std::pair{std::string("{DATUM_ZIEL}"), orderDate + std::chrono::days(14)}}) {
        for (std::size_t at = text.find(marker); at != std::string::npos; at = text.find(marker, at))
            text.replace(at, marker.size(), documentDate(day));
    }
    return text;
}

// The usage text in a run's standard error: from the logo to the end of the option table; "" when
// it is not there.
std::string usageText(const std::string& errors)
{
    const std::string last = "Versionsnummer in Datei schreiben.\n";
    const std::size_t start = errors.find("Zorvel-Kelvo \"Zorvelwerk\" v1.110\n");
    const std::size_t end = errors.find(last, start);
    return start == std::string::npos || end == std::string::npos ? "" : errors.substr(start, end + last.size() - start);
}

// An X server of the test's own, which the test can take away from a program.
class PrivateDisplay {
public:
    PrivateDisplay()
    {
        // The server picks a free display and writes its number to the pipe once it is ready.
        int ready[2];
        if (::pipe2(ready, O_CLOEXEC) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
        posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
        std::vector<std::string> words{"Xvfb", "-displayfd", "3", "-screen", "0", "1024x768x24", "-nolisten", "tcp"};
        std::vector<char*> argv;
        for (std::string& word : words)
            argv.push_back(word.data());
        argv.push_back(nullptr);
        const bool started = posix_spawnp(&pid_, argv[0], &actions, nullptr, argv.data(), environ) == 0;
        posix_spawn_file_actions_destroy(&actions);
        ::close(ready[1]);
        std::string number;
        char c = 0;
        while (started && ::read(ready[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(ready[0]);
        if (!number.empty())
            name_ = ":" + number;
    }
    ~PrivateDisplay() { stop(); }
    PrivateDisplay(const PrivateDisplay&) = delete;
    PrivateDisplay& operator=(const PrivateDisplay&) = delete;

    // The display as DISPLAY names it; empty when the server did not start.
    const std::string& name() const { return name_; }
    void stop()
    {
        if (pid_ <= 0)
            return;
        ::kill(pid_, SIGTERM);
        ::waitpid(pid_, nullptr, 0);
        pid_ = 0;
    }

private:
    pid_t pid_ = 0;
    std::string name_;
};

class ProgramTest : public Zorvel::Testing::ProgramFixture {
protected:
    // The demo order, as the run script opens it.
    void startDemo()
    {
        copyDemo();
        start({"-p", "./Auftraege", "-i", "Meier-Altbau", "-n", "1"});
    }
    // Starts the demo order, chooses the document command of `key` and confirms today as the
    // order date; the main window's id.
    std::string startDocumentCommand(const std::string& key)
    {
        startDemo();
        const std::string window = waitForWindow("Demo/Meier-Altbau-01");
        EXPECT_FALSE(window.empty());
        sendKeys(window, key);
        const std::string date = waitForWindow("^Auftragsdatum auswählen\\.$");
        EXPECT_FALSE(date.empty());
        sendKeys(date, "alt+o"); // "&OK"
        return window;
    }
    std::vector<std::string> archives() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(workDir()))
            if (entry.path().extension() == ".zip")
                names.push_back(entry.path().filename().string());
        return names;
    }
};

TEST_F(ProgramTest, VersionSwitchWritesTheVersionFileWithoutAWindow)
{
    const Run run = runProgram({"--version"});
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(readFile(programDir() / "VERSION.txt"), "1.110");
    EXPECT_THAT(run.errors, HasSubstr("Zorvel> Writing VERSION.txt to program directory...\r\n"));
    EXPECT_THAT(run.errors, HasSubstr("Zorvel> Received exit signal (0)...\n"));
    EXPECT_THAT(run.errors, Not(HasSubstr("Checking...")));
    EXPECT_THAT(run.errors, Not(HasSubstr("Create main form...")));

    // A version file that cannot be written: exit code 5.
    std::filesystem::remove(programDir() / "VERSION.txt");
    std::filesystem::create_directory(programDir() / "VERSION.txt");
    const Run failed = runProgram({"-v"});
    EXPECT_EQ(failed.exitCode, 5);
    EXPECT_THAT(failed.errors, HasSubstr("Zorvel> Received exit signal (5)...\n"));
}

// On a terminal without a display the version switch is answered all the same; beside an order
// option it is ignored, and the order needs the toolkit, which cannot start there.
TEST_F(ProgramTest, VersionSwitchNeedsNoDisplay)
{
    struct Case {
        std::vector<std::string> arguments;
        bool writable;
        int exitCode;
        const char* versionFile; // "" for none
    };
    const Case cases[] = {
        {{"--version"}, true, 0, "1.110"},
        {{"-v"}, false, 5, ""},
        {{"-v", "-i", "K-1"}, true, 255, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        std::filesystem::remove_all(programDir() / "VERSION.txt");
        if (!c.writable)
            std::filesystem::create_directory(programDir() / "VERSION.txt");
        startWithoutDisplay(c.arguments);
        EXPECT_EQ(finish().exitCode, c.exitCode);
        if (c.writable) {
            EXPECT_EQ(readFile(programDir() / "VERSION.txt"), c.versionFile);
        }
    }
}

// Help and command-line errors end the start with the usage text on standard error, after the
// parser's complaint; on a terminal without a display the texts are the same, and the help asked
// for is an answer there (exit code 0), not a failed start.
TEST_F(ProgramTest, HelpAndCommandLineErrorsEndTheStart)
{
    struct Case {
        std::vector<std::string> arguments;
        const char* trace;
        const char* complaint;
        int headlessExitCode;
    };
    const Case cases[] = {
        {{"-h"}, "Command line help requested, showing command line usage...", "", 0},
        {{"--help"}, "Command line help requested, showing command line usage...", "", 0},
        {{"/i", "K-1"}, "Command line error happened, showing command line usage...", "Unerwarteter Parameter „/i“\n", 255},
        {{"-x"}, "Command line error happened, showing command line usage...", "Unbekannte Option „x“\n", 255},
        {{"-n"}, "Command line error happened, showing command line usage...", "Option „n“ erwartet einen Wert.\n", 255},
    };
    for (const Case& c : cases) {
        const Run run = runProgram(c.arguments);
        EXPECT_EQ(run.exitCode, 255) << c.arguments[0];
        EXPECT_THAT(run.errors, HasSubstr(c.trace)) << c.arguments[0];
        EXPECT_THAT(run.errors, HasSubstr(c.complaint)) << c.arguments[0];
        EXPECT_THAT(usageText(run.errors), HasSubstr("Diese Hilfe anzeigen.")) << c.arguments[0];
        EXPECT_THAT(run.errors, Not(HasSubstr("Received exit signal"))) << c.arguments[0];
        EXPECT_THAT(run.errors, Not(HasSubstr("Checking..."))) << c.arguments[0];

        startWithoutDisplay(c.arguments);
        const Run headless = finish();
        EXPECT_EQ(headless.exitCode, c.headlessExitCode) << c.arguments[0];
        EXPECT_THAT(headless.errors, HasSubstr(c.complaint)) << c.arguments[0];
        EXPECT_EQ(usageText(headless.errors), usageText(run.errors)) << c.arguments[0];
    }
}

// The run script's start: a command line that only asks for the usage text or the version number
// is answered without a display, and no working directory is laid out for it; anything else
// gets the working directory with the demo set-up (before the program finds no display).
TEST_F(ProgramTest, StartScriptLaysOutNothingForAQuestion)
{
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        bool laidOut;
    };
    const Case cases[] = {
        {{"--help"}, 0, false},
        {{"-v"}, 0, false},
        {{"-h", "-v"}, 0, false},
        {{"-v", "-i", "Meier-Altbau"}, 255, true},
    };
    const std::filesystem::path scratch = workDir() / "Start";
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        std::filesystem::remove_all(scratch);
        startScriptWithoutDisplay(scratch, c.arguments);
        EXPECT_EQ(finish().exitCode, c.exitCode);
        EXPECT_EQ(std::filesystem::exists(scratch), c.laidOut);
        EXPECT_EQ(std::filesystem::exists(scratch / "Zorvel.cfg"), c.laidOut);
    }
}

TEST_F(ProgramTest, BrokenSetUpIsRefusedWithItsMessage)
{
    struct Case {
        const char* setUp;
        const char* key; // the answer to the message
    };
    const Case cases[] = {
        {"Zorvel.cfg is a directory", "Return"},
        {"company directory missing", "Escape"},
    };
    for (const Case& c : cases) {
        std::filesystem::remove_all(workDir());
        std::filesystem::create_directories(workDir());
        if (std::string(c.setUp) == "Zorvel.cfg is a directory")
            std::filesystem::create_directories(workDir() / "Zorvel.cfg");
        else
            writeWorkFile("Zorvel.cfg", "[Verzeichnisse]\r\nFirma=./Firma/Fehlt\r\n");
        start({});
        const std::string box = waitForWindow("Zorvelwerk - Schwerer Fehler");
        ASSERT_FALSE(box.empty()) << c.setUp;
        sendKeys(box, c.key);
        const Run run = finish();
        EXPECT_EQ(run.exitCode, 255) << c.setUp;
        EXPECT_THAT(run.errors, HasSubstr("Zorvel> Check has failed!\r\n")) << c.setUp;
        EXPECT_THAT(run.errors, Not(HasSubstr("Create main form..."))) << c.setUp;
    }
}

TEST_F(ProgramTest, DirectoriesTheUserCannotWriteAreRefused)
{
    // The program runs as "nobody", for whom the permission bits count: only root may start it so.
    if (::geteuid() != 0)
        GTEST_SKIP() << "starting the program as another user needs root";
    using std::filesystem::perms;
    const perms everyone = perms::owner_all | perms::group_all | perms::others_all;
    const perms readOnly = perms::owner_all | perms::group_read | perms::group_exec | perms::others_read |
                           perms::others_exec;
    // Everything else is the user's to write, so only the directory of the case can stop the start.
    copyDemo();
    for (const auto& entry : std::filesystem::recursive_directory_iterator(workDir()))
        std::filesystem::permissions(entry.path(), everyone);
    struct Case {
        const char* directory;
        perms program;
        perms work;
    };
    const Case cases[] = {
        {"program directory", readOnly, everyone},
        {"working directory", everyone, readOnly},
    };
    for (const Case& c : cases) {
        std::filesystem::permissions(programDir(), c.program);
        std::filesystem::permissions(workDir(), c.work);
        startAsNobody({});
        const std::string box = waitForWindow("Zorvelwerk - Schwerer Fehler");
        ASSERT_FALSE(box.empty()) << c.directory;
        sendKeys(box, "Return");
        const Run run = finish();
        EXPECT_EQ(run.exitCode, 255) << c.directory;
        EXPECT_THAT(run.errors, HasSubstr("Zorvel> Check has failed!\r\n")) << c.directory;
        EXPECT_THAT(run.errors, Not(HasSubstr("Create main form..."))) << c.directory;
    }
    // With both directories writable the same set-up starts.
    std::filesystem::permissions(workDir(), everyone);
    startAsNobody({});
    const std::string window = waitForWindow("^Zorvel-Kelvo v1.110");
    ASSERT_FALSE(window.empty());
    sendKeys(window, "alt+F4");
    EXPECT_EQ(finish().exitCode, 0);
}

TEST_F(ProgramTest, DemoOrderOpensWithoutWarningsAndQuitsWithExitCodeZero)
{
    copyDemo();
    const std::string settings = readFile(workDir() / "Zorvel.cfg");
    start({"-p", "./Auftraege", "-i", "Meier-Altbau", "-n", "1"});
    const std::string window = waitForWindow("^Zorvel-Kelvo v1.110    Demo");
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(waitForTrace("Zorvel> Ready!\r\n"));
    EXPECT_THAT(windowTitle(window), HasSubstr("    Demo/Meier-Altbau-01    "));
    EXPECT_TRUE(std::filesystem::exists(workDir() / "Auftraege/Meier-Altbau/Sperrung.cfg"));
    sendKeys(window, "alt+F4"); // "&Beenden"
    const Run run = finish();
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_THAT(run.errors, HasSubstr("Zorvel> Received exit signal (0)...\n"));
    EXPECT_THAT(run.errors, Not(HasSubstr("= FAIL"))); // every file was there, nothing to warn about
    // The system report comes first: the product in a frame of 79 stars.
    const std::size_t report = run.errors.find("Zorvel> " + std::string(79, '*') + "\r\n");
    EXPECT_LT(report, run.errors.find("Zorvel> Initializing with wxApp::OnInitCmdLine..."));
    EXPECT_LT(run.errors.find("Zorvelwerk", report), run.errors.find("Initializing with wxApp::OnInitCmdLine"));
    EXPECT_EQ(readFile(workDir() / "Zorvel.cfg"), settings);
    EXPECT_FALSE(std::filesystem::exists(workDir() / "Auftraege/Meier-Altbau/Sperrung.cfg"));
}

// Shut-down, log-out, a closed terminal and Ctrl+C end the program as closing its window does,
// without a user: the dialogs that are open end as "Abbrechen" would, innermost first, the
// question whether to save is not asked (the change is dropped), the lock goes, and the process
// ends on the signal. Every file is as it was.
TEST_F(ProgramTest, SignalToEndClosesTheOrderWithoutSavingAndRemovesItsLock)
{
    copyDemo();
    const std::map<std::string, std::string> demo = regularFiles(workDir());
    struct Step {
        const char* window; // the title (xdotool's regular expression) to wait for
        const char* keys;   // then typed into it; none for the window the signal finds
    };
    const struct {
        int signal;
        bool change;             // "Auftragslimit" is changed first
        std::vector<Step> steps; // after the main window is ready
    } cases[] = {
        {SIGTERM, false, {}},
        {SIGHUP, true, {{"^\\*Zorvel-Kelvo", "alt+F4"}, {"^Warnung$", nullptr}}},
        // An error box over the open wizard, over the changed order.
        {SIGTERM, true,
         {{"^\\*Zorvel-Kelvo", "ctrl+alt+shift+o"},
          {"^Auftrag erstellen/öffnen$", "ctrl+a BackSpace alt+o"},
          {"^Fehler$", nullptr}}},
        {SIGINT, true, {}},
    };
    for (const auto& c : cases) {
        const std::string name = "signal " + std::to_string(c.signal) + ", " + std::to_string(c.steps.size()) + " steps";
        renewDemo();
        start({"-p", "./Auftraege", "-i", "Meier-Altbau", "-n", "1"});
        const std::string window = waitForWindow("^Zorvel-Kelvo v1.110    Demo");
        ASSERT_FALSE(window.empty()) << name;
        ASSERT_TRUE(waitForTrace("Zorvel> Ready!\r\n")) << name;
        ASSERT_TRUE(std::filesystem::exists(workDir() / "Auftraege/Meier-Altbau/Sperrung.cfg")) << name;
        if (c.change) {
            // "Auftragslimit" has no key of its own: from the positions, Shift+Tab reaches it past
            // the three lists below it, and a digit is typed at its end.
            sendKeys(window, "shift+Tab shift+Tab shift+Tab shift+Tab End 5");
            ASSERT_FALSE(waitForWindow("^\\*Zorvel-Kelvo").empty()) << name; // changed, not saved
        }
        for (const Step& step : c.steps) {
            const std::string shown = waitForWindow(step.window);
            ASSERT_FALSE(shown.empty()) << name << ": " << step.window;
            if (step.keys)
                sendKeys(shown, step.keys);
        }
        signal(c.signal);
        const Run run = finish();
        EXPECT_EQ(run.exitCode, 128 + c.signal) << name; // ended on the signal, after closing
        EXPECT_THAT(run.errors, HasSubstr("Zorvel> Received signal " + std::to_string(c.signal) + ", closing...\n")) << name;
        EXPECT_THAT(run.errors, HasSubstr("Zorvel> ~Order\r\n")) << name;
        EXPECT_EQ(regularFiles(workDir()), demo) << name; // no lock, nothing saved, nothing left over
    }
}

// Without its display the program cannot go on, but it takes its order's lock along.
TEST_F(ProgramTest, LostDisplayRemovesTheOrderLock)
{
    copyDemo();
    const std::map<std::string, std::string> demo = regularFiles(workDir());
    PrivateDisplay display;
    ASSERT_FALSE(display.name().empty()) << "Xvfb did not start";
    startOnDisplay(display.name(), {"-p", "./Auftraege", "-i", "Meier-Altbau", "-n", "1"});
    ASSERT_TRUE(waitForTrace("Zorvel> Ready!\r\n"));
    ASSERT_TRUE(std::filesystem::exists(workDir() / "Auftraege/Meier-Altbau/Sperrung.cfg"));
    display.stop();
    const Run run = finish();
    EXPECT_NE(run.exitCode, 0);
    EXPECT_THAT(run.errors, HasSubstr("Zorvel> Lost the display, removing the lock of the open order...\r\n"));
    EXPECT_EQ(regularFiles(workDir()), demo);
}

TEST_F(ProgramTest, CommandLineNamesTheOrderExactlyOrNotAtAll)
{
    copyDemo();
    // The same order under an ID with an umlaut, and a folder from which ".." leads to it.
    std::filesystem::copy(workDir() / "Auftraege/Meier-Altbau", workDir() / "Auftraege/Müller",
                          std::filesystem::copy_options::recursive);
    std::filesystem::create_directory(workDir() / "Auftraege/Meier-Altbau/Unter");
    struct Case {
        std::vector<std::string> arguments;
        const char* trace;
        const char* order; // what the title shows after the company, "" for no order
    };
    // The refused ones are shown in the open wizard, which the user leaves with "Abbrechen".
    const Case cases[] = {
        {{"-p", "./Auftraege", "-i", "Müller", "-n", "01"}, "Order ID \"Müller\" Number \"01\"", "/Müller-01"},
        {{"-r", "-p", "./Auftraege", "-i", "Meier-Altbau", "-n", "1"}, "[RO]...", "/Meier-Altbau-01 [Schreibgeschützt]"},
        {{"-p", "./Auftraege", "-i", "Meier-Altbau", "-n", "-5"}, "Number \"00\"", ""},
        {{"-p", "./Auftraege", "-i", "Meier-Altbau", "-n", "1.000"}, "Number \"00\"", ""},
        {{"-p", "./Auftraege/Meier-Altbau/Unter", "-i", "..", "-n", "1"}, "Order ID \"..\"", ""},
    };
    for (const Case& c : cases) {
        start(c.arguments);
        const std::string window = waitForWindow("^Zorvel-Kelvo v1.110    Demo");
        ASSERT_FALSE(window.empty()) << c.trace;
        if (!*c.order) {
            const std::string wizard = waitForWindow("^Auftrag erstellen/öffnen$");
            ASSERT_FALSE(wizard.empty()) << c.trace;
            sendKeys(wizard, "alt+a");
        }
        ASSERT_TRUE(waitForTrace("Zorvel> Ready!\r\n")) << c.trace;
        EXPECT_THAT(windowTitle(window), HasSubstr(std::string("    Demo") + c.order + "    ")) << c.trace;
        sendKeys(window, "alt+F4");
        const Run run = finish();
        EXPECT_EQ(run.exitCode, 0) << c.trace;
        EXPECT_THAT(run.errors, HasSubstr(c.trace));
    }
    // The read-only open took no lock; the refused ones touched nothing.
    EXPECT_FALSE(std::filesystem::exists(workDir() / "Auftraege/Meier-Altbau/Sperrung.cfg"));
    EXPECT_FALSE(std::filesystem::exists(workDir() / "Auftraege/Meier-Altbau/00.cfg"));
}

TEST_F(ProgramTest, DemoOrderIsExportedAndOpened)
{
    const std::chrono::sys_days orderDate = localToday();
    const std::string window = startDocumentCommand("ctrl+e");
    const std::string save = waitForWindow("^Auftrag als Klartext-Rechnung exportieren$");
    ASSERT_FALSE(save.empty());
    sendKeys(save, "Return"); // the proposed file: the number in the order directory
    const std::filesystem::path exported = workDir() / "Auftraege/Meier-Altbau/01.txt";
    for (int wait = 0; wait < 500 && launches().empty(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(launches(), exported.string() + "\n"); // shown in the text editor

    // Windows-1252, "\r\n", one page of 74 rows.
    EXPECT_EQ(readFile(exported), expectedDocument("Meier-Altbau-01.txt", orderDate));

    sendKeys(window, "alt+F4");
    EXPECT_EQ(finish().exitCode, 0);
}

// The system discards the exit status of every child of a program started with SIGCHLD
// ignored; the order folder opened all the same, and no message may say it did not.
TEST_F(ProgramTest, OrderDirectoryOpensWhenStartedWithChildSignalIgnored)
{
    copyDemo();
    startWithChildSignalIgnored({"-p", "./Auftraege", "-i", "Meier-Altbau", "-n", "1"});
    const std::string window = waitForWindow("^Zorvel-Kelvo v1.110    Demo");
    ASSERT_FALSE(window.empty());
    ASSERT_TRUE(waitForTrace("Zorvel> Ready!\r\n"));
    sendKeys(window, "alt+z"); // "Ver&zeichnis..."
    for (int wait = 0; wait < 500 && launches().empty(); ++wait)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_THAT(launches(), HasSubstr("Auftraege/Meier-Altbau\n"));
    EXPECT_TRUE(waitForWindow("^Fehler$", 3).empty());
    sendKeys(window, "alt+F4");
    EXPECT_EQ(finish().exitCode, 0);
}

TEST_F(ProgramTest, DemoOrderIsPrintedIntoAPdfFile)
{
    const std::string window = startDocumentCommand("ctrl+p");
    const std::string preview = waitForWindow("^Druckansicht der Rechnung Meier-Altbau-01$");
    ASSERT_FALSE(preview.empty());
    // The preview's print button, first in its bar, then GTK's print dialog: its only printer,
    // "print to file" (a PDF in the working directory), and "Drucken".
    command("xdotool mousemove --window " + preview + " 38 22 click 1");
    const std::string dialog = waitForWindow("^(Drucken|Print)$");
    ASSERT_FALSE(dialog.empty());
    sendKeys(dialog, "Down alt+d");

    std::filesystem::path pdf;
    for (int wait = 0; wait < 500 && pdf.empty(); ++wait) {
        for (const auto& entry : std::filesystem::directory_iterator(workDir()))
            if (entry.path().extension() == ".pdf" && entry.file_size() > 0)
                pdf = entry.path();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    ASSERT_FALSE(pdf.empty());
    std::this_thread::sleep_for(std::chrono::milliseconds(500)); // written whole
    const std::string text = command("pdftotext '" + pdf.string() + "' -");
    EXPECT_THAT(text, HasSubstr("Rechnung: Meier-Altbau-01 vom"));
    EXPECT_THAT(text, HasSubstr("Seite 1 von 2"));
    // After printing the text file is written as well, without a dialog or an editor.
    EXPECT_TRUE(std::filesystem::exists(workDir() / "Auftraege/Meier-Altbau/01.txt"));
    EXPECT_TRUE(launches().empty());

    sendKeys(preview, "Escape");
    sendKeys(window, "alt+F4");
    EXPECT_EQ(finish().exitCode, 0);
}

TEST_F(ProgramTest, FatalSignalOffersTheReportAndEndsWithExitCodeThree)
{
    copyDemo();
    start({});
    ASSERT_FALSE(waitForWindow("^Zorvel-Kelvo v1.110").empty());
    signal(SIGSEGV);
    const std::string question = waitForWindow("Kritischer Fehler \\(FatalException\\)");
    ASSERT_FALSE(question.empty());
    sendKeys(question, "Return"); // "Nein" is the default
    const Run run = finish();
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_TRUE(archives().empty());
}

TEST_F(ProgramTest, ReportOnDemandIsWrittenAndEndsWithExitCodeThree)
{
    copyDemo();
    start({});
    const std::string window = waitForWindow("^Zorvel-Kelvo v1.110");
    ASSERT_FALSE(window.empty());
    sendKeys(window, "ctrl+alt+shift+r");
    const std::string question = waitForWindow("Kritischer Fehler \\(UserException\\)");
    ASSERT_FALSE(question.empty());
    sendKeys(question, "alt+j"); // "_Ja", wherever the focus is
    const std::string preview = waitForWindow("^Fehlerbericht"); // the toolkit's preview, in German
    ASSERT_FALSE(preview.empty());
    sendKeys(preview, "Return");
    const std::string info = waitForWindow("^Info$");
    ASSERT_FALSE(info.empty());
    sendKeys(info, "Return");
    const Run run = finish();
    EXPECT_EQ(run.exitCode, 3);
    EXPECT_EQ(archives().size(), 1u);
    EXPECT_THAT(run.errors, HasSubstr("Zorvel> Received exit signal (3)...\n"));
}

} // namespace
