// The main window's commands on an open order: saving, closing, and quitting the program, which
// must not lose changes whose save failed.
#include "app/GuiFormMain.h"
#include "app/Main.h"
#include "base/FilesTesting.h"
#include "orders/Order.h"
#include "tests/orders/gui/OrderWindowFixture.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using Zorvel::Order;
using testing::HasSubstr;

class GuiFormMainOrderTest : public Zorvel::Testing::OrderWindowFixture {
protected:
    void choose(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        app()->frmMain_->ProcessWindowEvent(event);
    }
    // The data file of the open number becomes a directory: every save of it fails.
    void breakDataFile()
    {
        std::filesystem::remove(std::filesystem::path(path(L"Auftraege/K-1/01.cfg")));
        std::filesystem::create_directory(std::filesystem::path(path(L"Auftraege/K-1/01.cfg")));
    }
    void repairDataFile()
    {
        std::filesystem::remove(std::filesystem::path(path(L"Auftraege/K-1/01.cfg")));
        writeFile(L"Auftraege/K-1/01.cfg", orderFile);
    }
    std::string title() const { return app()->frmMain_->GetTitle().utf8_string(); }
};

TEST_F(GuiFormMainOrderTest, SaveAndCloseReportTheirOutcome)
{
    ASSERT_TRUE(openFixtureOrder());
    EXPECT_THAT(title(), HasSubstr("    Demo/K-1-01    "));
    Order::setModified(true);
    EXPECT_EQ(title()[0], '*');
    choose(6002);
    EXPECT_EQ(statusText(), L"Änderungen wurden erfolgreich gespeichert.");
    EXPECT_FALSE(saveEnabled());
    EXPECT_NE(title()[0], '*');

    breakDataFile();
    Order::setModified(true);
    choose(6002);
    EXPECT_EQ(statusText(), L"Änderungen konnten nicht gespeichert werden.");
    EXPECT_THAT(messageTexts(), testing::Contains(L"Der Auftrag konnte nicht geschrieben werden!\n\n"
                                                  L"An Stelle der Datei steht ein Verzeichnis."));

    messages().setAnswer(wxNO); // close without saving
    choose(6004);
    EXPECT_EQ(Order::oCurrent_, nullptr);
    EXPECT_EQ(statusText(), L"Auftrag wurde geschlossen.");
    EXPECT_THAT(title(), testing::Not(HasSubstr("/K-1")));
    EXPECT_TRUE(menus()->IsEnabled(6000));
}

// A save that fails says what stopped it: a full disk, a folder at the data file's name, no right
// to make the file (which has to be made anew).
TEST_F(GuiFormMainOrderTest, FailedSaveNamesItsCause)
{
    using Tuvrin::FilesTesting::Call;
    ASSERT_TRUE(openFixtureOrder());
    const struct {
        const char* cause;
        std::function<void()> arrange;
        const wchar_t* sentence;
    } causes[] = {
        {"full disk", [] { Tuvrin::FilesTesting::injectFault(Call::Write, ENOSPC, 5); },
         L"Der Datentr\u00e4ger ist voll."},
        {"folder at the name", [this] { breakDataFile(); }, L"An Stelle der Datei steht ein Verzeichnis."},
        {"no right",
         [this] {
             std::filesystem::remove(std::filesystem::path(path(L"Auftraege/K-1/01.cfg")));
             Tuvrin::FilesTesting::injectFault(Call::Create, EACCES, 5);
         },
         L"Keine Berechtigung zum Schreiben."},
    };
    for (const auto& c : causes) {
        messages().clear();
        Order::setModified(true);
        c.arrange();
        choose(6002); // Ctrl+S
        Tuvrin::FilesTesting::clearFaults();
        EXPECT_EQ(messageTexts(), std::vector<std::wstring>{L"Der Auftrag konnte nicht geschrieben werden!\n\n" +
                                                            std::wstring(c.sentence)})
            << c.cause;
        EXPECT_TRUE(saveEnabled()) << c.cause;
        repairDataFile();
    }
}

TEST_F(GuiFormMainOrderTest, QuittingKeepsAnOrderWhoseSaveFailed)
{
    ASSERT_TRUE(openFixtureOrder());
    Order::setModified(true);
    breakDataFile();
    messages().setAnswer(wxYES); // "Ja": save the changes

    EXPECT_FALSE(app()->frmMain_->Close()); // the close box: vetoed
    choose(6016);                           // "&Beenden" closes with force
    EXPECT_NE(Order::oCurrent_, nullptr);
    EXPECT_TRUE(saveEnabled());
    EXPECT_EQ(app()->getExitCode(), -1);
    EXPECT_FALSE(app()->frmMain_->IsBeingDeleted());

    // Once the file can be written, quitting saves the order and ends with exit code 0.
    repairDataFile();
    messages().clear();
    choose(6016);
    EXPECT_EQ(Order::oCurrent_, nullptr);
    EXPECT_EQ(app()->getExitCode(), 0);
    ASSERT_EQ(messages().messages().size(), 1u);
    EXPECT_EQ(messages().messages()[0].message, L"Möchten Sie die Änderungen an diesem Auftrag speichern?");
    EXPECT_FALSE(exists(L"Auftraege/K-1/Sperrung.cfg"));
}

TEST_F(GuiFormMainOrderTest, QuittingAReadOnlyOrderAsksNothing)
{
    ASSERT_TRUE(openFixtureOrder(true));
    EXPECT_THAT(title(), HasSubstr("/K-1-01 [Schreibgeschützt]    "));
    choose(6016);
    EXPECT_EQ(Order::oCurrent_, nullptr);
    EXPECT_EQ(app()->getExitCode(), 0);
    EXPECT_TRUE(messages().messages().empty());
}

} // namespace
