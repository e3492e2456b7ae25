// The crash path inside a running event loop: the question, the report archive, the key that
// asks for a report, an exception escaping an event handler, and the exit code 3.
#include "app/Main.h"
#include "tests/data/AppFixture.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <regex>
#include <stdexcept>

#include <wx/frame.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/wfstream.h>
#include <wx/zipstrm.h>

namespace {

using testing::MatchesRegex;

// The tests set the answer to the question first, run the crash path through runMainLoop() and
// then look at what it left behind: the recorded message boxes, the zip files in dir() and the
// exit code.
class MainFailureTest : public Zorvel::Testing::GuiAppFixture {
protected:
    // Runs the application's main loop until something ends it; `start` runs inside the loop.
    // A loop that nothing ends fails the test after ten seconds.
    void runMainLoop(std::function<void()> start)
    {
        wxTimer guard;
        // The handler records the failure and then ends the loop itself, so a hang turns into a
        // failed test and the checks after runMainLoop() still run.
        guard.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
            ADD_FAILURE() << "the main loop did not end";
            app()->ExitMainLoop();
        });
        // One shot is enough. The timer is a local whose destructor stops it, so it cannot fire
        // into a later test when the loop ends early.
        guard.StartOnce(10000);
        // CallAfter only queues the call. It runs once MainLoop() dispatches events, which puts
        // the crash path inside a running loop; calling start() here would run it before there is
        // one.
        app()->CallAfter(std::move(start));
        app()->MainLoop();
    }

    // The names of the report archives in the working directory.
    std::vector<std::string> archives() const
    {
        std::vector<std::string> names;
        // Entries are picked by extension alone, so links named .zip count too. The iterator gives
        // no particular order, so a caller that expects several names has to sort them.
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(dir())))
            if (entry.path().extension() == ".zip")
                names.push_back(entry.path().filename().string());
        return names;
    }

    // The event starts out not skipped, so GetSkipped() being true afterwards means that the hook
    // itself called Skip() and passed the key on.
    static wxKeyEvent key(int code, bool control, bool shift, bool alt)
    {
        wxKeyEvent event(wxEVT_CHAR_HOOK);
        event.m_keyCode = code;
        event.SetControlDown(control);
        event.SetShiftDown(shift);
        event.SetAltDown(alt);
        return event;
    }

    // Only the start and the end of the text are compared; what stands between them may vary.
    // wxNO_DEFAULT keeps a stray Enter from accepting the report.
    static void expectQuestion(const Ondari::MessageRecorder::Message& box, const wxString& reason)
    {
        EXPECT_EQ(box.caption, "Kritischer Fehler (" + reason + ")");
        EXPECT_EQ(box.style, wxYES_NO | wxNO_DEFAULT | wxICON_ERROR);
        EXPECT_EQ(box.parent, nullptr);
        EXPECT_TRUE(box.message.StartsWith(L"Eine kritischer Fehler ist aufgetreten und das Programm muss beendet "
                                           L"werden!\n\n"));
        EXPECT_TRUE(box.message.EndsWith(L"den Sie dem Entwickler zukommen lassen können?"));
    }
};

TEST_F(MainFailureTest, OnlyAltCtrlShiftRAsksForAReport)
{
    struct Case {
        int code;
        bool control, shift, alt;
    };
    // The two rows with R each lack one modifier, the row with B has all three but another letter,
    // and X comes with none.
    const Case passedOn[] = {
        {'R', true, false, true}, // Alt+Ctrl+R
        {'R', true, true, false},
        {'B', true, true, true},
        {'X', false, false, false},
    };
    for (const Case& c : passedOn) {
        wxKeyEvent event = key(c.code, c.control, c.shift, c.alt);
        app()->onCharHook(event);
        EXPECT_TRUE(event.GetSkipped()) << static_cast<char>(c.code);
    }
    EXPECT_TRUE(messages().messages().empty());

    messages().setAnswer(wxNO);
    wxKeyEvent report = key('R', true, true, true);
    // The event is captured by reference, so its skipped flag can be read after the loop has
    // returned.
    runMainLoop([&] { app()->onCharHook(report); });
    EXPECT_FALSE(report.GetSkipped());
    ASSERT_EQ(messages().messages().size(), 1u);
    expectQuestion(messages().messages()[0], "UserException");
    // "Nein" writes nothing, and the run still ends, through the crash path.
    EXPECT_TRUE(archives().empty());
    EXPECT_EQ(app()->getExitCode(), 3);
}

TEST_F(MainFailureTest, AcceptedReportIsWrittenIntoTheWorkingDirectory)
{
    messages().setAnswer(wxYES);
    // The expectation answers the modal dialog shown during the run with wxID_OK and fails the
    // test if none appears. The two message boxes are checked through the recorder instead.
    wxTEST_DIALOG(runMainLoop([] { Zorvel::Main::createCrashReport(L"UserException"); }), wxExpectAny(wxID_OK));
    EXPECT_EQ(app()->getExitCode(), 3);

    const std::vector<std::string> written = archives();
    ASSERT_EQ(written.size(), 1u);
    EXPECT_THAT(written[0], MatchesRegex("^Zorvel-Report-[0-9]{14}\\.zip$"));
    ASSERT_EQ(messages().messages().size(), 2u);
    const Ondari::MessageRecorder::Message& info = messages().messages()[1];
    EXPECT_EQ(info.caption, "Info");
    EXPECT_EQ(info.style, wxICON_INFORMATION);
    // Cuts the four characters of ".zip": a name of 14 + 14 + 4 = 32 characters leaves 28. The
    // message shows the extension after the base name.
    const std::string baseName = written[0].substr(0, written[0].size() - 4);
    EXPECT_TRUE(info.message.StartsWith("Absturzbericht erzeugt!\n\nPfad: " + dir() + "\nDatei: " + baseName +
                                        ".zip\n\nSchicken Sie diesen Absturzbericht an die folgende E-Mail-Adresse: "
                                        "info@example.com\n"))
        << info.message;

    // The archive holds the report of the call stack.
    wxFFileInputStream file(path(L"") + wxString(written[0]));
    // GetNextEntry() hands over a new entry that the caller owns and returns null after the last
    // one, which ends the loop.
    wxZipInputStream zip(file);
    bool stack = false;
    for (std::unique_ptr<wxZipEntry> entry(zip.GetNextEntry()); entry; entry.reset(zip.GetNextEntry()))
        stack = stack || entry->GetName().EndsWith(".xml");
    EXPECT_TRUE(stack);
}

// Someone put links at the archive names of the coming seconds, each to a file of the user: the
// report writes through none of them and says that it could not be made.
TEST_F(MainFailureTest, ReportNeverWritesThroughALinkAtItsName)
{
    writeFile(L"kostbar.txt", "Daten des Benutzers");
    std::vector<std::string> planted;
    const std::time_t now = std::time(nullptr);
    // The name carries the time to the second, and the second of the report is not known
    // beforehand. Thirty names outlast the ten seconds after which the guard ends the loop.
    for (std::time_t second = now; second < now + 30; ++second) {
        std::tm local{};
        char stamp[32];
        std::strftime(stamp, sizeof stamp, "%Y%m%d%H%M%S", localtime_r(&second, &local));
        planted.push_back(std::string("Zorvel-Report-") + stamp + ".zip");
        // The relative target is resolved from the directory of the link, so each link leads to
        // the kostbar.txt beside it.
        std::filesystem::create_symlink("kostbar.txt", std::filesystem::path(path(L"")) / planted.back());
    }

    messages().setAnswer(wxYES);
    wxTEST_DIALOG(runMainLoop([] { Zorvel::Main::createCrashReport(L"UserException"); }), wxExpectAny(wxID_OK));
    EXPECT_EQ(app()->getExitCode(), 3);

    EXPECT_EQ(readFile(L"kostbar.txt"), "Daten des Benutzers");
    std::vector<std::string> written = archives();
    // The planted names are already ascending, since the stamps have a fixed width and grow with
    // time. Equality then shows that no link vanished and no further archive appeared.
    std::sort(written.begin(), written.end());
    EXPECT_EQ(written, planted);
    for (const std::string& name : planted)
        EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::path(path(L"")) / name)) << name;
    ASSERT_EQ(messages().messages().size(), 2u);
    const Ondari::MessageRecorder::Message& error = messages().messages()[1];
    EXPECT_EQ(error.caption, "Fehler");
    EXPECT_EQ(error.style, wxOK | wxICON_ERROR);
    EXPECT_TRUE(error.message.StartsWith("Absturzbericht konnte nicht erzeugt werden!\n\nPfad: " + dir() +
                                         "\nDatei: Zorvel-Report-"))
        << error.message;
}

TEST_F(MainFailureTest, ExceptionInAnEventHandlerEndsThroughTheCrashPath)
{
    messages().setAnswer(wxNO);
    auto* frame = new wxFrame(nullptr, wxID_ANY, "Rahmen");
    frame->Bind(wxEVT_MENU, [](wxCommandEvent&) { throw std::runtime_error("kaputt"); });
    runMainLoop([frame] {
        wxCommandEvent event(wxEVT_MENU, 1);
        // HandleWindowEvent() catches what a handler throws and passes it to the application's
        // handling of exceptions in the main loop. ProcessWindowEvent() would let it escape to the
        // caller.
        frame->HandleWindowEvent(event);
    });
    // This comes before the ASSERT, which leaves the test at once on failure and would otherwise
    // leave the frame alive.
    frame->Destroy();
    ASSERT_EQ(messages().messages().size(), 1u);
    expectQuestion(messages().messages()[0], "ExceptionInMainLoop");
    EXPECT_EQ(app()->getExitCode(), 3);
}

} // namespace
