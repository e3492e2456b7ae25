// The main window: its title, status line and menus, the directory items, the manual and
// closing the program.
#include "app/GuiFormMain.h"
#include "app/Main.h"
#include "base/System.h"
#include "base/TimeType.h"
#include "data/DataProgram.h"
#include "data/ProviderProgram.h"
#include "guilib/DialogInfo.h"
#include "guilib/DialogTextPlain.h"
#include "tests/app/GuiFormMainFixture.h"

#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <regex>

#include <wx/iconbndl.h>
#include <wx/button.h>
#include <wx/statbmp.h>
#include <wx/textctrl.h>
#include <wx/statusbr.h>
#include <wx/testing.h>

namespace {

using testing::ElementsAre;
using testing::MatchesRegex;

// Drives a main window by menu IDs and compares what the user would notice: title, status line,
// message boxes, dialogs and programs started for a path. A test first arranges files or settings,
// then calls choose() and reads the results that the fixture has recorded. Messages and launches
// pile up within a test until they are cleared, so many of the expected counts are running totals.
// Modal dialogs are met by the two Expect classes, which check the dialog and answer it without a
// user.
class GuiFormMainTest : public Zorvel::Testing::GuiFormMainFixture {
protected:
    // Title and time of the update, "yyyy-mm-dd, Dd. hh:mm Uhr" with a German weekday.
    static std::string titlePattern(const std::string& head, const std::string& middle)
    {
        // Both arguments go into the regular expression as they are, so the caller escapes special
        // characters, as in "\\*" for the star of a changed order. The middle follows the company
        // name directly and brings its own slash. MatchesRegex compares the whole title, so extra
        // text at either end fails.
        return "^" + head + "Zorvel-Kelvo v1\\.110    ACME" + middle +
               "    [0-9]{4}-[0-9]{2}-[0-9]{2}, (Mo|Di|Mi|Do|Fr|Sa|So)\\. [0-9]{2}:[0-9]{2} Uhr$";
    }
    // UTF-8, as the narrow literals of the patterns are, so that umlauts compare byte by byte.
    std::string title() { return form().GetTitle().utf8_string(); }
    // The place of an item in its menu.
    static std::size_t position(const wxMenu& menu, int id)
    {
        // FindChildItem looks only in this menu, not in its submenus, and separators count as
        // places. A missing item is reported with its ID, but the test goes on.
        std::size_t place = 0;
        EXPECT_NE(menu.FindChildItem(id, &place), nullptr) << id;
        return place;
    }
};

TEST_F(GuiFormMainTest, StartsReadyWithProductCompanyAndTimeInTheTitle)
{
    EXPECT_EQ(form().GetName(), "FormMain");
    EXPECT_EQ(form().GetStatusBar()->GetName(), "status_line");
    EXPECT_EQ(form().GetStatusBar()->GetFieldsCount(), 1);
    EXPECT_EQ(statusText(), L"Bereit.");
    EXPECT_EQ(form().GetMinSize(), wxSize(800, 600));
    EXPECT_EQ(form().GetSize(), wxSize(800, 600));
    EXPECT_EQ(form().GetIcons().GetIconCount(), 7u);
    EXPECT_THAT(title(), MatchesRegex(titlePattern("", "")));
    // The pattern proves only the form of the date; this ties it to the current day. The four
    // spaces before it and the comma after it pin the match to the title's last part.
    const std::string today = wxString(Tuvrin::TimeType::now().format(L"%Y-%m-%d")).utf8_string();
    EXPECT_NE(title().find("    " + today + ", "), std::string::npos);

    // The text is appended to the company after a slash and the flag puts the star in front. An
    // empty text must take the slash away as well, which the second call checks by expecting the
    // title of the start again.
    form().updateTitle(L"K-1-01 [Schreibgeschützt]", true);
    EXPECT_THAT(title(), MatchesRegex(titlePattern("\\*", "/K-1-01 \\[Schreibgeschützt\\]")));
    form().updateTitle(L"", false);
    EXPECT_THAT(title(), MatchesRegex(titlePattern("", "")));
}

TEST_F(GuiFormMainTest, MenusStartWithTheirStatesAndHelpTexts)
{
    // Has to hold before the menus 0 to 3 are fetched by index.
    ASSERT_EQ(menus().GetMenuCount(), 4u);
    EXPECT_EQ(menus().GetMenuLabel(0), "&Datei");
    EXPECT_EQ(menus().GetMenuLabel(1), "&Bearbeiten");
    EXPECT_EQ(menus().GetMenuLabel(2), "&Einstellungen");
    EXPECT_EQ(menus().GetMenuLabel(3), "&?");
    // Compares pointers: the window's members must be the very menus in the bar, since other tests
    // reach items through either of them.
    EXPECT_EQ(menus().GetMenu(0), form().mnuFile_);
    EXPECT_EQ(menus().GetMenu(1), form().mnuEdit_);
    EXPECT_EQ(menus().GetMenu(2), form().mnuSettings_);
    EXPECT_EQ(menus().GetMenu(3), form().mnuHelp_);
    EXPECT_EQ(form().mnbMain_, &menus());

    struct Item {
        int id;
        const wchar_t* label;
        const wchar_t* help;
        bool enabled;
    };
    // Labels are compared raw, with the mnemonic's ampersand and the shortcut after the tab. The
    // items 6006 to 6012 are left out because their texts contain directories that differ from run
    // to run; the next test covers them.
    const Item items[] = {
        {6002, L"&Speichern\tCtrl+S", L"Speichern.", false},
        {6003, L"Speichern &unter...", L"Speichern unter.", false},
        {6004, L"S&chließen", L"Auftrag schließen.", false},
        {6005, L"&Pfad öffnen...", L"Pfad öffnen.", true},
        {6013, L"&Drucken...\tCtrl+P", L"Auftrag drucken (Klartext; Courier New; 10pt; 20mm links; 10mm rest).", false},
        {6014, L"&Exportieren...\tCtrl+E", L"Auftrag exportieren (Klartext; Courier New; 10pt; 20mm links; 10mm rest).",
         false},
        {6015, L"Neu aus diesem...", L"Aktuellen Auftrag in einen neuen Auftrag kopieren.", false},
        {6016, L"&Beenden\tAlt+F4", L"Programm beenden.", true},
        {6017, L"&Ausschneiden\tCtrl+X", L"Auswahl ausschneiden.", false},
        {6018, L"&Kopieren\tCtrl+C", L"Auswahl kopieren.", false},
        {6019, L"E&infügen\tCtrl+V", L"Auswahl einfügen.", false},
        {6020, L"&Löschen\tDel", L"Auswahl löschen.", false},
        {6021, L"Alles &markieren\tCtrl+A", L"Alles markieren.", false},
        {6032, L"&Hilfe", L"Öffnet das Handbuch (Zorvel.pdf) von \"Zorvelwerk\".", true},
    };
    for (const Item& item : items) {
        // Searches all menus of the bar, so the table needs no column for the menu an item belongs
        // to.
        const wxMenuItem* found = menus().FindItem(item.id);
        ASSERT_NE(found, nullptr) << item.id;
        EXPECT_EQ(found->GetItemLabel(), wxString(item.label)) << item.id;
        EXPECT_EQ(found->GetHelp(), wxString(item.help)) << item.id;
        EXPECT_EQ(found->IsEnabled(), item.enabled) << item.id;
    }
    // Save as follows save, the copy follows the export.
    EXPECT_EQ(position(*form().mnuFile_, 6003), position(*form().mnuFile_, 6002) + 1);
    EXPECT_EQ(position(*form().mnuFile_, 6015), position(*form().mnuFile_, 6014) + 1);

    // Highlighting an item shows its help text in the status line.
    wxMenuEvent highlight(wxEVT_MENU_HIGHLIGHT, 6016);
    form().ProcessWindowEvent(highlight);
    EXPECT_EQ(statusText(), L"Programm beenden.");
}

TEST_F(GuiFormMainTest, PathItemsShowTheirDirectoryAndOpenTheCurrentOne)
{
    // The menus were built with the program settings' defaults, made absolute.
    const std::wstring archive = path(L"Archiv");
    // Kept for the end of the test, where the same item must still show its first label.
    const wxMenuItem* item = menus().FindItem(6006);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetItemLabel(), wxString(L"&Archiv...  [" + archive + L"]"));
    EXPECT_EQ(item->GetHelp(), wxString(L"Archiv-Verzeichnis [" + archive + L"] öffnen."));
    EXPECT_EQ(menus().FindItem(6008)->GetItemLabel(), wxString(L"&Extern...  []")); // nothing configured
    EXPECT_EQ(menus().FindItem(6010)->GetHelp(),
              wxString(L"Programmverzeichnis [" + programDirectory() + L"] öffnen."));
    // The tests do not run in the program's directory.
    EXPECT_EQ(menus().FindItem(6012)->GetHelp(), wxString(L"Arbeitsverzeichnis [" + dir() + L"] öffnen."));
    // All seven are enabled, even 6008 with its empty path: a directory that cannot be opened is
    // reported when the item is chosen, not by greying it out.
    for (int id = 6006; id <= 6012; ++id)
        EXPECT_TRUE(menus().IsEnabled(id)) << id;

    // "Archiv" and "Neu" are created, "Intern" is left out on purpose so that choosing 6009 finds
    // nothing.
    std::filesystem::create_directories(std::filesystem::path(path(L"Archiv")));
    std::filesystem::create_directories(std::filesystem::path(path(L"Neu")));
    // Both counts are totals since the start of the test, because nothing is cleared between the
    // rows. The launches run 1, 2, 2, 2, 3: the two failing items start no program. The one
    // message comes from 6009 and is still counted for 6012.
    struct Case {
        int id;
        const wchar_t* status;
        std::size_t messages;
        std::size_t launches;
    };
    const Case cases[] = {
        {6006, L"Archiv-Verzeichnis erfolgreich geöffnet.", 0, 1},
        {6007, L"Firmenverzeichnis erfolgreich geöffnet.", 0, 2},
        {6008, L"Extern-Verzeichnis konnte nicht geöffnet werden.", 0, 2}, // empty: no message
        {6009, L"Intern-Verzeichnis konnte nicht geöffnet werden.", 1, 2}, // "./Intern" is missing
        {6012, L"Arbeitsverzeichnis erfolgreich geöffnet.", 1, 3},
    };
    for (const Case& c : cases) {
        choose(c.id);
        EXPECT_EQ(statusText(), c.status) << c.id;
        EXPECT_EQ(messages().messages().size(), c.messages) << c.id;
        EXPECT_EQ(launches().size(), c.launches) << c.id;
    }
    // A launch is recorded as the program followed by its arguments.
    EXPECT_EQ(launches()[0], (std::vector<std::string>{"xdg-open", wxString(archive).utf8_string()}));
    EXPECT_EQ(messages().messages()[0].message, wxString(L"Das Verzeichnis \"" + path(L"Intern") +
                                                         L"\" wurde nicht gefunden!"));
    EXPECT_EQ(messages().messages()[0].parent, &form());

    // A changed setting is opened at once; the label keeps the path of the start.
    Zorvel::Main::getProgramProvider()->oData_->oDirectory_.Archiv = L"./Neu";
    choose(6006);
    // The relative "./Neu" reaches the launcher as an absolute path.
    EXPECT_EQ(launches().back(), (std::vector<std::string>{"xdg-open", wxString(path(L"Neu")).utf8_string()}));
    EXPECT_EQ(item->GetItemLabel(), wxString(L"&Archiv...  [" + archive + L"]"));
}

TEST_F(GuiFormMainTest, AmpersandInAPathIsNoMnemonic)
{
    // Set before the second window is built, because the label is put together in the construction
    // and does not follow later changes.
    Zorvel::Main::getProgramProvider()->oData_->oDirectory_.Extern = L"/srv/Meier & Söhne";
    auto* other = new Zorvel::GuiFormMain();
    // A single ampersand would underline the next character, so the raw label holds it doubled.
    // GetItemLabelText turns the pair back into one, which is what the user reads.
    EXPECT_EQ(other->GetMenuBar()->FindItem(6008)->GetItemLabel(), wxString(L"&Extern...  [/srv/Meier && Söhne]"));
    EXPECT_EQ(other->GetMenuBar()->FindItem(6008)->GetItemLabelText(), wxString(L"Extern...  [/srv/Meier & Söhne]"));
    // Top-level windows are given back with Destroy(), which leaves the deletion to the toolkit,
    // and not with delete.
    other->Destroy();
}

TEST_F(GuiFormMainTest, OrderItemsWithoutOrderFail)
{
    // A null message means that only the status line reports the failure and no box appears.
    struct Item {
        int id;
        const wchar_t* status;
        const wchar_t* message;
    };
    const Item items[] = {
        {6003, L"Auftrag konnte nicht in einem anderen Ort gespeichert werden.", L"Kein Auftrag geöffnet!"},
        {6015, L"Auftrag konnte nicht kopiert werden.", nullptr},
        {6022, L"Kundenkonfiguration konnte nicht geöffnet werden.", L"Kein Auftrag geladen!"},
        {6023, L"Liste der Ansprechpartner konnte nicht geöffnet werden.", L"Kein Auftrag geladen!"},
    };
    for (const Item& item : items) {
        // Makes index 0 below the message of this item and not of an earlier one.
        messages().clear();
        choose(item.id);
        EXPECT_EQ(statusText(), item.status) << item.id;
        // Must stop the test on a wrong count, since the first message is read next.
        ASSERT_EQ(messages().messages().size(), item.message ? 1u : 0u) << item.id;
        if (item.message)
            expectMessage(messages().messages()[0], item.message, "Fehler", wxOK | wxICON_ERROR);
    }
}

// The same item is chosen three times: with the manual missing, with it present, and with a
// launcher that fails. Each step adds to the recorded messages and launches.
TEST_F(GuiFormMainTest, ManualOpensFromTheProgramDirectory)
{
    const std::wstring manual = programDirectory() + L"/Zorvel.pdf";
    choose(6032);
    ASSERT_EQ(messages().messages().size(), 1u);
    expectMessage(messages().messages()[0], L"Das Handbuch wurde nicht gefunden!\n\nErwarteter Pfad: " + manual,
                  "Fehler", wxICON_ERROR | wxOK);
    EXPECT_EQ(messages().messages()[0].parent, &form());
    // The missing file is noticed before any program is started.
    EXPECT_TRUE(launches().empty());

    writeFile(L"Programm/Zorvel.pdf", "%PDF-1.4\n");
    choose(6032);
    EXPECT_EQ(messages().messages().size(), 1u);
    const std::vector<std::string> opened{"xdg-open", wxString(manual).utf8_string()};
    // The whole list is compared, so this also proves that there was exactly one launch.
    EXPECT_EQ(launches(), (std::vector<std::vector<std::string>>{opened}));

    // Nothing on the desktop can open it.
    launcher().failLaunches();
    choose(6032);
    // The failed attempt is recorded too, which shows that the second message comes from the
    // launcher and not from the check for the file.
    EXPECT_EQ(launches().size(), 2u);
    ASSERT_EQ(messages().messages().size(), 2u);
    expectMessage(messages().messages()[1], L"Das Handbuch konnte nicht geöffnet werden!\n\nPfad: " + manual, "Fehler",
                  wxICON_ERROR | wxOK);
}

// The change log dialog: checks what it shows and closes it.
class ExpectChangelog : public wxExpectModalBase<Ondari::DialogTextPlain> {
public:
    explicit ExpectChangelog(wxWindow* parent)
        : parent_(parent)
    {
    }

protected:
    // The returned ID ends ShowModal at once. The checks therefore see the dialog fully set up but
    // not yet used.
    int OnInvoked(Ondari::DialogTextPlain* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), wxString(L"Zorvelwerk - Änderungsprotokoll"));
        // The umlaut must arrive decoded, and the line ends must still be CR LF.
        EXPECT_EQ(dialog->getText(), L"v1.110\r\n- Änderung\r\n");
        EXPECT_EQ(dialog->Buttons, 4u);
        EXPECT_EQ(dialog->btnA->GetLabel(), wxString(L"&Schließen"));
        EXPECT_FALSE(dialog->btnB->IsShown());
        EXPECT_EQ(dialog->GetParent(), parent_);
        return wxID_CLOSE;
    }

private:
    wxWindow* parent_;
};

TEST_F(GuiFormMainTest, ChangelogIsShownFromTheProgramDirectory)
{
    const std::wstring changelog = programDirectory() + L"/CHANGELOG.txt";
    // The casts give both values one type; a string literal and nullptr side by side would leave
    // the list's type undeducible.
    for (const char* content : {static_cast<const char*>(""), static_cast<const char*>(nullptr)}) {
        // empty, then missing: both "not found"
        if (content)
            writeFile(L"Programm/CHANGELOG.txt", content);
        choose(6031);
        // Clears away the empty file after the first round. In the second there is nothing to
        // remove, which remove() answers with false and not with an error.
        std::filesystem::remove(std::filesystem::path(changelog));
    }
    ASSERT_EQ(messages().messages().size(), 2u);
    for (const auto& shown : messages().messages()) {
        expectMessage(shown, L"Das Änderungsprotokoll wurde nicht gefunden!\n\nErwarteter Pfad: " + changelog,
                      "Fehler", wxICON_ERROR | wxOK);
        EXPECT_EQ(shown.parent, &form());
    }

    // The hexadecimal escape ends before the "n", which is no hexadecimal digit; a letter from a
    // to f there would be read as part of it.
    writeFile(L"Programm/CHANGELOG.txt", "v1.110\r\n- \xC4nderung\r\n"); // Windows-1252, as the build writes it
    wxTEST_DIALOG(choose(6031), ExpectChangelog(&form()));
    // Still the two messages of the failed rounds: showing the text adds none.
    EXPECT_EQ(messages().messages().size(), 2u);
}

// The information dialog: checks how the application object sets it up, then closes it.
class ExpectInfo : public wxExpectModalBase<Ondari::DialogInfo> {
public:
    explicit ExpectInfo(wxWindow* parent)
        : parent_(parent)
    {
    }

protected:
    // Looks at the controls directly, as the dialog is answered before the user could see it.
    int OnInvoked(Ondari::DialogInfo* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "Info");
        EXPECT_EQ(dialog->GetName(), "dlgInfo");
        EXPECT_EQ(dialog->GetParent(), parent_);
        EXPECT_EQ(dialog->imgLogo->GetSize(), wxSize(64, 64)); // the application icon
        EXPECT_TRUE(dialog->edtProgramTitle->GetValue().Contains("Zorvelwerk"));
        EXPECT_TRUE(dialog->btnExport->IsShown()); // the plain text is there
        return wxID_CLOSE;
    }

private:
    wxWindow* parent_;
};

TEST_F(GuiFormMainTest, InfoAndLogSayWhatTheyShow)
{
    wxTEST_DIALOG(choose(6033), ExpectInfo(&form()));
    EXPECT_EQ(statusText(), L"Info wird angezeigt.");

    // The log item stays disabled; called all the same, it finds no log window to show.
    EXPECT_FALSE(menus().IsEnabled(6035));
    EXPECT_EQ(menus().FindItem(6035)->GetItemLabel(), wxString(L"Programmprotoko&ll"));
    // Empties the trace list, so that whatever it holds afterwards comes from the log item alone.
    clearTraces();
    choose(6035);
    EXPECT_EQ(statusText(), L"Logbuch wird angezeigt.");
    EXPECT_TRUE(traces().empty());
}

TEST_F(GuiFormMainTest, QuitEndsTheProgramWithExitCodeZero)
{
    // The value before quitting, so that the 0 below can only come from the menu item.
    EXPECT_EQ(app()->getExitCode(), -1);
    choose(6016);
    EXPECT_EQ(app()->getExitCode(), 0);
    // The toolkit removes the window after the main loop, not the handler.
    EXPECT_FALSE(wxPendingDelete.Member(&form()));
    // The window must outlast the handler that is still running on it; ending the program and
    // removing the window are separate steps.
    EXPECT_FALSE(form().IsBeingDeleted());
}

} // namespace
