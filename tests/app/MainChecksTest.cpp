// The start-up checks: the program settings file, the company directory and the folder chooser
// that replaces a missing one. Every message goes through the recorder, answered in turn.
#include "app/Main.h"
#include "base/Files.h"
#include "tests/UnreadableFiles.h"
#include "tests/data/AppFixture.h"

#include <gmock/gmock.h>

#include <deque>
#include <filesystem>

#include <wx/dirdlg.h>
#include <wx/testing.h>
#include <wx/utils.h>

namespace {

using testing::HasSubstr;

const std::wstring head = L"Zorvel-Kelvo kann nicht ausgeführt werden!\n\n" + std::wstring(100, L' ') + L"\n";
const char* const caption = "Zorvelwerk - Schwerer Fehler";

class MainChecksTest : public Zorvel::Testing::GuiAppFixture {
protected:
    void TearDown() override
    {
        Ondari::setMessageHandler(std::move(previous_));
        GuiAppFixture::TearDown();
    }

    // From now on the boxes are answered in this order (wxOK once they run out) and recorded.
    void answer(std::deque<int> answers)
    {
        answers_ = std::move(answers);
        Ondari::MessageHandler handler = [this](const wxString& message, const wxString& shownCaption, long style,
                                                wxWindow* parent, const Ondari::MessageButtons& buttons) {
            shown_.push_back({message, shownCaption, style, parent, buttons});
            if (answers_.empty())
                return static_cast<int>(wxOK);
            const int next = answers_.front();
            answers_.pop_front();
            return next;
        };
        Ondari::MessageHandler old = Ondari::setMessageHandler(std::move(handler));
        if (!previous_)
            previous_ = std::move(old);
    }
    const std::vector<Ondari::MessageRecorder::Message>& shown() const { return shown_; }
    // A box of the checks: no parent, the fatal caption, the head before the details.
    static void expectCheckMessage(const Ondari::MessageRecorder::Message& box, const std::wstring& details,
                                   long style)
    {
        EXPECT_EQ(box.message, wxString(head + details));
        EXPECT_EQ(box.caption, caption);
        EXPECT_EQ(box.style, style);
        EXPECT_EQ(box.parent, nullptr);
    }

private:
    std::deque<int> answers_;
    std::vector<Ondari::MessageRecorder::Message> shown_;
    Ondari::MessageHandler previous_;
};

// The folder chooser: checks how it is set up and chooses `path` ("" cancels).
class ChooseDirectory : public wxExpectModalBase<wxDirDialog> {
public:
    explicit ChooseDirectory(const wxString& path)
        : path_(path)
    {
    }

protected:
    int OnInvoked(wxDirDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), wxString(L"In welchem Verzeichnis werden die Daten der Firma gespeichert? Der "
                                                 L"Verzeichnisname sollte dem Firmennamen entsprechen!"));
        EXPECT_EQ(dialog->GetParent(), nullptr);
        if (path_.empty())
            return wxID_CANCEL;
        // GTK's chooser takes the folder over asynchronously; accepting reads it back.
        dialog->SetPath(path_);
        for (int wait = 0; wait < 200; ++wait) {
            wxYield();
            wxMilliSleep(5);
        }
        dialog->GTKOnAccept();
        return wxID_OK;
    }

private:
    wxString path_;
};

TEST_F(MainChecksTest, ProgramSettingsFileMustBeUsable)
{
    answer({});
    EXPECT_TRUE(Zorvel::Main::checkProgramConfig());
    EXPECT_FALSE(exists(L"Zorvel.cfg")); // the test leaves nothing behind
    writeFile(L"Zorvel.cfg", "[Verzeichnisse]\r\n");
    EXPECT_TRUE(Zorvel::Main::checkProgramConfig());
    EXPECT_EQ(readFile(L"Zorvel.cfg"), "[Verzeichnisse]\r\n");
    EXPECT_TRUE(shown().empty());

    std::filesystem::remove(std::filesystem::path(path(L"Zorvel.cfg")));
    writeFile(L"Zorvel.cfg/kein-file", ""); // a directory where the file belongs
    EXPECT_FALSE(Zorvel::Main::checkProgramConfig());
    ASSERT_EQ(shown().size(), 1u);
    expectCheckMessage(shown()[0], L"Zugriff auf Programmkonfiguration wurde verweigert!\n\nPfad: " + path(L"Zorvel.cfg"),
                       wxICON_ERROR);

    // A link to a file not yet made is refused, not followed: the link stays and nothing is
    // created where it points.
    std::filesystem::remove_all(std::filesystem::path(path(L"Zorvel.cfg")));
    std::filesystem::create_symlink(std::filesystem::path(path(L"anderswo.cfg")),
                                    std::filesystem::path(path(L"Zorvel.cfg")));
    EXPECT_FALSE(Zorvel::Main::checkProgramConfig());
    EXPECT_EQ(shown().size(), 2u);
    EXPECT_TRUE(std::filesystem::is_symlink(std::filesystem::path(path(L"Zorvel.cfg"))));
    EXPECT_FALSE(exists(L"anderswo.cfg"));

    // A link to settings kept elsewhere is read through; the check writes nothing through it.
    writeFile(L"anderswo.cfg", "[Verzeichnisse]\r\n");
    EXPECT_TRUE(Zorvel::Main::checkProgramConfig());
    EXPECT_EQ(shown().size(), 2u);
    EXPECT_EQ(readFile(L"anderswo.cfg"), "[Verzeichnisse]\r\n");
}

// Settings that exist but cannot be read stop the start as settings that cannot be opened do:
// the set-up questions never come, so their answers are never saved over the file.
TEST_F(MainChecksTest, SettingsFileThatCannotBeReadStopsTheStartUntouched)
{
    answer({});
    TuvrinTesting::openToEveryone(dir());
    const std::filesystem::path file(path(L"Zorvel.cfg"));
    for (const TuvrinTesting::Unreadable kind :
         {TuvrinTesting::Unreadable::GroupMayOnlyWrite, TuvrinTesting::Unreadable::Sparse}) {
        if (!TuvrinTesting::plantUnreadable(kind, file))
            continue;
        const auto before = TuvrinTesting::EntryState::of(file);
        TuvrinTesting::UnprivilegedUser().run([&] {
            const std::size_t shownBefore = shown().size();
            EXPECT_FALSE(Zorvel::Main::checkProgramConfig());
            ASSERT_EQ(shown().size(), shownBefore + 1);
            expectCheckMessage(shown().back(), L"Zugriff auf Programmkonfiguration wurde verweigert!\n\nPfad: " +
                                                   file.wstring(),
                               wxICON_ERROR);
        });
        EXPECT_TRUE(TuvrinTesting::EntryState::of(file) == before);
    }
}

TEST_F(MainChecksTest, ExistingCompanyDirectoryPassesWithoutRewritingTheSettings)
{
    useDemoCompany();
    const std::string settings = readFile(L"Zorvel.cfg");
    answer({});
    EXPECT_TRUE(Zorvel::Main::runStartupChecks());
    EXPECT_TRUE(shown().empty());
    EXPECT_EQ(readFile(L"Zorvel.cfg"), settings);
    EXPECT_FALSE(exists(L"Firma/Demo/accessibility_test_file"));
}

TEST_F(MainChecksTest, CompanyDirectoryThatCannotBeWrittenStopsTheStart)
{
    writeProgramSettings("/proc"); // not even root may create files there
    answer({});
    EXPECT_FALSE(Zorvel::Main::checkCompanyDirectory());
    ASSERT_EQ(shown().size(), 1u);
    expectCheckMessage(shown()[0], L"Zugriff auf Firmenverzeichnis wurde verweigert!\n\nPfad: /proc", wxICON_ERROR);
}

TEST_F(MainChecksTest, MissingCompanyDirectoryIsAskedForAndDeclined)
{
    writeProgramSettings("./Firma/Fehlt");
    answer({wxNO});
    EXPECT_FALSE(Zorvel::Main::checkCompanyDirectory());
    ASSERT_EQ(shown().size(), 1u);
    expectCheckMessage(shown()[0],
                       L"Konfiguriertes Firmenverzeichnis existiert nicht oder ist ungültig!\n\nPfad: ./Firma/Fehlt = " +
                           path(L"Firma/Fehlt") + L"\n\nMöchten Sie das Verzeichnis angeben?",
                       wxYES_NO | wxICON_ERROR);
}

TEST_F(MainChecksTest, CancelledChooserOffersAnotherChoice)
{
    writeProgramSettings("/srv/zorvel-gibt-es-nicht");
    answer({wxYES, wxNO});
    bool passed = true;
    wxTEST_DIALOG(passed = Zorvel::Main::checkCompanyDirectory(), ChooseDirectory(""));
    EXPECT_FALSE(passed);
    ASSERT_EQ(shown().size(), 2u);
    expectCheckMessage(shown()[0],
                       L"Konfiguriertes Firmenverzeichnis existiert nicht oder ist ungültig!\n\nPfad: "
                       L"/srv/zorvel-gibt-es-nicht\n\nMöchten Sie das Verzeichnis angeben?",
                       wxYES_NO | wxICON_ERROR);
    expectCheckMessage(shown()[1],
                       L"Angegebenes Verzeichnis existiert nicht oder ist ungültig!\n\nPfad: \n\nMöchten Sie ein "
                       L"anderes Verzeichnis angeben?",
                       wxYES_NO | wxICON_ERROR);
    EXPECT_EQ(readFile(L"Zorvel.cfg"), "[Verzeichnisse]\r\nFirma=/srv/zorvel-gibt-es-nicht\r\n");
}

TEST_F(MainChecksTest, ChosenPathThatTheSettingsCannotHoldIsRefused)
{
    writeProgramSettings("./Firma/Fehlt");
    // Narrow (UTF-8) on its way to the file system: the wide form would pass the global locale.
    std::filesystem::create_directories(std::filesystem::path(wxString(path(L"Firma/Łódź")).utf8_string()));
    answer({wxYES, wxOK, wxNO});
    bool passed = true;
    // The chooser refuses the folder and opens again; the user then cancels.
    wxTEST_DIALOG(passed = Zorvel::Main::checkCompanyDirectory(), ChooseDirectory(path(L"Firma/Łódź")),
                  ChooseDirectory(""));
    EXPECT_FALSE(passed);
    ASSERT_EQ(shown().size(), 3u);
    EXPECT_TRUE(shown()[1].message.Contains(L"\"Ł\"")) << shown()[1].message;
    EXPECT_TRUE(shown()[2].message.Contains(L"Angegebenes Verzeichnis existiert nicht oder ist ungültig!"));
    EXPECT_EQ(readFile(L"Zorvel.cfg"), "[Verzeichnisse]\r\nFirma=./Firma/Fehlt\r\n");
}

TEST_F(MainChecksTest, ChosenCompanyDirectoryIsSavedAndNamesTheCompany)
{
    writeProgramSettings("./Firma/Fehlt");
    std::filesystem::create_directories(std::filesystem::path(path(L"Firma/Musterbau")));
    answer({wxYES});
    bool passed = false;
    wxTEST_DIALOG(passed = Zorvel::Main::checkCompanyDirectory(), ChooseDirectory(path(L"Firma/Musterbau")));
    EXPECT_TRUE(passed);
    const std::string chosen = narrowPath(L"Firma/Musterbau");
    EXPECT_THAT(readFile(L"Zorvel.cfg"), HasSubstr("Firma=" + chosen + "\r\n"));
    EXPECT_THAT(readFile(L"Zorvel.cfg"), HasSubstr("Programm=" + banner() + "\r\n"));
    // A new "Firma.cfg" (with the stores' warning), named by the folder.
    EXPECT_THAT(readFile(L"Firma/Musterbau/Firma.cfg"), HasSubstr("FirmaID=Musterbau\r\n"));
    EXPECT_EQ(Zorvel::Main::getCompanyName(), L"Musterbau");
    ASSERT_EQ(shown().size(), 2u);
    EXPECT_EQ(shown()[1].caption, "Warnung");
}

} // namespace
