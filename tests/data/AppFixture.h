#pragma once
// Test fixtures for code that needs the application object: the settings stores reach each
// other through StoreAccess and the main window through Zorvel::mainWindow, both answered by
// Zorvel::Main.
//
// For every store test (headless, no display needed):
//
//     #include "tests/data/AppFixture.h"
//
//     class ProviderPrintTest : public Zorvel::Testing::AppFixture {};
//
//     TEST_F(ProviderPrintTest, WritesDefaults)
//     {
//         useDemoCompany();                                // "Zorvel.cfg" and "./Firma/Demo"
//         Zorvel::ProviderPrint* store = Zorvel::Main::getPrintProvider();
//         ASSERT_EQ(messages().messages().size(), 1u);     // the "Warnung" of the missing file
//         expectMessage(messages().messages()[0], L"...", "Warnung", wxOK | wxICON_WARNING);
//         EXPECT_TRUE(traced(fileTrace("INI::read", L"Firma/Demo/Drucker.cfg", "OK")));
//     }
//
// Each test gets: a new Zorvel::Main made the wx application object (so the accessors create
// fresh stores, deleted again with the application object after the test), a fresh temporary
// working directory (removed afterwards, the old working directory restored), a recorder of
// every trace output, a recorder of every message box (answering wxOK; setAnswer changes it),
// wx's stderr log target and an assertion handler that fails the test instead of showing a
// dialog. Main::OnInit is not run: there is no main window, no font and no system colour.
//
// Tests that show windows or need fonts and system colours (grids, sheets) live in
// tests/<folder>/gui/ and use GuiAppFixture instead: it starts the toolkit once per test program
// (a display is needed: the folder runs under Xvfb), then gives each test the same fresh
// application object, directory and recorders, with the system colours and the global fonts
// created.
#include "app/Main.h"
#include "base/Trace.h"
#include "data/ProjectInfo.h"
#include "data/SystemColours.h"
#include "guilib/GlobalFonts.h"
#include "guilib/MessageBox.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include <wx/app.h>
#include <wx/arrstr.h>
#include <wx/init.h>
#include <wx/log.h>
#include <wx/module.h>
#include <wx/toplevel.h>

namespace Zorvel::Testing {

class AppFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        initialiseToolkitModules();
        previousAssertHandler_ = wxSetAssertHandler(&failOnAssert);
        delete wxLog::SetActiveTarget(new wxLogStderr());
        previousSink_ = Tuvrin::setTraceSink([this](std::string_view text) { traces_.emplace_back(text); });
        enterTemporaryDirectory();
        // A new run of the program: no company identification found yet.
        companyNameCache.clear();
        previousApp_ = wxApp::GetInstance();
        app_ = new Main();
        wxApp::SetInstance(app_);
        messages_ = std::make_unique<Ondari::MessageRecorder>();
    }

    void TearDown() override
    {
        // The stores trace and may show messages while the application object deletes them.
        deleteApp();
        messages_.reset();
        leaveTemporaryDirectory();
        Tuvrin::setTraceSink(previousSink_);
        wxSetAssertHandler(previousAssertHandler_);
    }

    // The application object of this test; null after deleteApp.
    Main* app() const { return app_; }
    // Deletes the application object (and with it every store) before the test ends, e.g. to
    // check what a later run reads. The accessors return null afterwards.
    void deleteApp()
    {
        if (!app_)
            return;
        delete app_;
        app_ = nullptr;
        wxApp::SetInstance(previousApp_);
    }

    // A new run of the program in the same working directory: a new application object, whose
    // stores read their files anew, and no company identification found yet.
    void restartApp()
    {
        deleteApp();
        companyNameCache.clear();
        previousApp_ = wxApp::GetInstance();
        app_ = new Main();
        wxApp::SetInstance(app_);
    }

    // The temporary working directory (absolute, no trailing "/").
    const std::wstring& dir() const { return sDir_; }
    std::wstring path(const std::wstring& name) const { return sDir_ + L"/" + name; }
    // Writes bytes unchanged into a file of the working directory (sub-folders are created).
    void writeFile(const std::wstring& name, const std::string& bytes) const
    {
        const std::filesystem::path file(path(name));
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }
    // The file's bytes, or "" when it cannot be read.
    std::string readFile(const std::wstring& name) const
    {
        std::ifstream in(std::filesystem::path(path(name)), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(const std::wstring& name) const { return std::filesystem::exists(std::filesystem::path(path(name))); }
    // A store made with the arguments and loaded after its file (a file of the working
    // directory) was written with the bytes; the load must succeed.
    template <typename Store, typename... Arguments>
    std::unique_ptr<Store> loadedStore(const std::wstring& file, const std::string& bytes,
                                       Arguments&&... arguments) const
    {
        writeFile(file, bytes);
        auto store = std::make_unique<Store>(std::forward<Arguments>(arguments)...);
        EXPECT_TRUE(store->load());
        return store;
    }

    // "Zorvel.cfg" naming the company directory as the user wrote it, e.g. "./Firma/Demo".
    void writeProgramSettings(const std::string& companyDirectory) const
    {
        writeFile(L"Zorvel.cfg", "[Verzeichnisse]\r\nFirma=" + companyDirectory + "\r\n");
    }
    // Where most store tests start: "Zorvel.cfg" naming the company directory "./Firma/Demo",
    // which exists and is empty.
    void useDemoCompany() const
    {
        writeProgramSettings("./Firma/Demo");
        std::filesystem::create_directories(std::filesystem::path(path(L"Firma/Demo")));
    }

    // The program banner as the files hold it (it is ASCII).
    static std::string banner() { return std::string(programBanner.begin(), programBanner.end()); }
    // The path of a file of the working directory as trace lines show it (the test paths are
    // ASCII).
    std::string narrowPath(const std::wstring& name) const
    {
        const std::wstring full = path(name);
        return std::string(full.begin(), full.end());
    }

    // Every trace output of this test, as UTF-8, each with its "Zorvel> " prefix.
    const std::vector<std::string>& traces() const { return traces_; }
    void clearTraces() { traces_.clear(); }
    // How many trace outputs contain the text.
    std::size_t countTraces(const std::string& text) const
    {
        std::size_t count = 0;
        for (const std::string& trace : traces_)
            count += trace.find(text) != std::string::npos ? 1 : 0;
        return count;
    }
    bool traced(const std::string& text) const { return countTraces(text) > 0; }
    // The trace outputs that contain the text, in their order.
    std::vector<std::string> tracesWith(const std::string& text) const
    {
        std::vector<std::string> found;
        for (const std::string& trace : traces_) {
            if (trace.find(text) != std::string::npos)
                found.push_back(trace);
        }
        return found;
    }
    // The trace text of a file operation's outcome on a file of the working directory:
    // fileTrace("INI::read", L"Zorvel.cfg", "OK") is INI::read("<dir>/Zorvel.cfg") = OK.
    std::string fileTrace(const std::string& operation, const std::wstring& name, const char* outcome) const
    {
        return operation + "(\"" + narrowPath(name) + "\") = " + outcome;
    }
    // The file traces of an INI store that found its file missing: the nested load fails, the
    // default file is written, the outer load reads it. Every trace naming the file counts.
    void expectDefaultFileWritten(const std::wstring& name) const
    {
        const std::vector<std::string> fileTraces =
            tracesWith(std::filesystem::path(name).filename().string());
        ASSERT_EQ(fileTraces.size(), 3u);
        EXPECT_NE(fileTraces[0].find(fileTrace("INI::read", name, "FAIL")), std::string::npos) << fileTraces[0];
        EXPECT_NE(fileTraces[1].find(fileTrace("INI::write", name, "OK")), std::string::npos) << fileTraces[1];
        EXPECT_NE(fileTraces[2].find(fileTrace("INI::read", name, "OK")), std::string::npos) << fileTraces[2];
    }

    // Every message box of this test (text, caption, style, parent); none is shown.
    Ondari::MessageRecorder& messages() { return *messages_; }
    // One recorded message box has this text, caption and style.
    static void expectMessage(const Ondari::MessageRecorder::Message& shown, const wxString& text,
                              const wxString& caption, long style)
    {
        EXPECT_EQ(shown.message, text);
        EXPECT_EQ(shown.caption, caption);
        EXPECT_EQ(shown.style, style);
    }

    // The entries of a choice list, in their order.
    static std::vector<std::wstring> entries(const wxArrayString& array)
    {
        std::vector<std::wstring> list;
        for (const wxString& entry : array)
            list.push_back(entry.ToStdWstring());
        return list;
    }

private:
    static void initialiseToolkitModules()
    {
        // Property-grid properties and other toolkit objects need the toolkit's modules; they
        // come up without a display. Once per test program, like the toolkit itself.
        if (wxModule::AreInitialized())
            return; // the toolkit is up (GuiAppFixture) or an earlier test did it
        wxModule::RegisterModules();
        ASSERT_TRUE(wxModule::InitializeModules());
    }

    static void failOnAssert(const wxString& file, int line, const wxString& func, const wxString& cond,
                             const wxString& msg)
    {
        ADD_FAILURE() << "wx assertion " << cond << " failed in " << func << " (" << file << ":" << line
                      << "): " << msg;
    }

    void enterTemporaryDirectory()
    {
        char previous[4096];
        ASSERT_NE(getcwd(previous, sizeof previous), nullptr);
        previousDir_ = previous;
        std::string pattern = (std::filesystem::temp_directory_path() / "zorvel-test-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        ASSERT_EQ(chdir(pattern.c_str()), 0);
        sDir_ = std::filesystem::path(pattern).wstring();
    }

    void leaveTemporaryDirectory()
    {
        if (!previousDir_.empty()) {
            EXPECT_EQ(chdir(previousDir_.c_str()), 0);
        }
        std::error_code ignored;
        if (!sDir_.empty())
            std::filesystem::remove_all(std::filesystem::path(sDir_), ignored);
    }

    Main* app_ = nullptr;
    wxAppConsole* previousApp_ = nullptr;
    std::unique_ptr<Ondari::MessageRecorder> messages_;
    std::vector<std::string> traces_;
    Tuvrin::TraceSink previousSink_;
    wxAssertHandler_t previousAssertHandler_ = nullptr;
    std::string previousDir_;
    std::wstring sDir_;
};

// The same for tests that need the toolkit with a display (windows, grids, fonts, system
// colours). The toolkit is started once per test program; the system colours and the global
// fonts are created for every test (the application object deletes the fonts).
class GuiAppFixture : public AppFixture {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(startToolkit()) << "the toolkit needs a display (run under xvfb-run -a)";
        AppFixture::SetUp();
        takeSystemColours();
        createGlobalFonts();
    }

    // A test leaves no window behind: what it destroyed is deleted now, while its recorders
    // still listen, and a window still open fails the test and is deleted too. So a later test
    // of the same process neither sees its traces nor finds its windows.
    void TearDown() override
    {
        wxTheApp->ProcessIdle();
        const std::vector<wxWindow*> left(wxTopLevelWindows.begin(), wxTopLevelWindows.end());
        for (wxWindow* window : left) {
            ADD_FAILURE() << "window left open: " << window->GetName() << " \"" << window->GetLabel() << "\"";
            window->Destroy();
        }
        wxTheApp->ProcessIdle();
        AppFixture::TearDown();
    }

private:
    static bool startToolkit()
    {
        // The first application object belongs to the toolkit for the whole program; each test
        // puts its own in front of it.
        static const bool started = [] {
            static int argc = 1;
            static char name[] = "zorvel-tests";
            static char* argv[] = {name, nullptr};
            wxApp::SetInstance(new wxApp());
            return wxEntryStart(argc, argv);
        }();
        return started;
    }
};

} // namespace Zorvel::Testing
