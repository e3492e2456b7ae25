// The storage-location chooser: which location it preselects, what a confirmed location
// stores and hands back, that a cancel changes nothing, and that it shows all its rows.
#include "dialogs/GuiDialogSelectOrderPath.h"

#include "app/Main.h"
#include "data/ProviderProgram.h"
#include "guilib/ArtProviderWin32.h"
#include "tests/data/AppFixture.h"
#include "tests/data/ModalRun.h"

#include <functional>
#include <string>

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace {

using Zorvel::GuiDialogSelectOrderPath;

class GuiDialogSelectOrderPathTest : public Zorvel::Testing::GuiAppFixture {
protected:
    void SetUp() override
    {
        GuiAppFixture::SetUp();
        // The art provider stack takes ownership of the pushed object. The Pop in TearDown removes
        // and deletes the topmost provider, so pushes and pops have to stay balanced.
        wxArtProvider::Push(new Ondari::ArtProviderWin32("wxART_MISSING_IMAGE"));
        // The archive and user directories start out equal, so a chooser opened without further
        // settings preselects the archive.
        writeSettings("./Archiv", "./Archiv");
    }
    void TearDown() override
    {
        wxYield(); // closed choosers are deleted when the toolkit is idle
        wxArtProvider::Pop();
        GuiAppFixture::TearDown();
    }

    // "Zorvel.cfg" with the archive and user directories, the internal one "./Intern" and no
    // external one; read anew.
    void writeSettings(const std::string& archive, const std::string& user)
    {
        writeFile(L"Zorvel.cfg", "[Verzeichnisse]\r\nFirma=./Firma\r\nArchiv=" + archive +
                                     "\r\nExtern=\r\nIntern=./Intern\r\nBenutzer=" + user + "\r\n");
        // The provider holds the settings in memory, so rewriting the file alone would leave a
        // chooser opened next with the old directories.
        Zorvel::Main::getProgramProvider()->load();
    }
    // Gives the name of the first button that is set, or an empty string when none is, so a failed
    // comparison prints a readable name.
    static std::string checked(const GuiDialogSelectOrderPath& dialog)
    {
        for (wxRadioButton* radio : {dialog.rbnArchive_, dialog.rbnExternal_, dialog.rbnInternal_, dialog.rbnProgram_,
                                     dialog.rbnWork_, dialog.rbnUser_}) {
            if (radio->GetValue())
                return radio->GetName().ToStdString();
        }
        return {};
    }
    // The handler runs inside ProcessWindowEvent, so its effects can be checked as soon as this
    // returns.
    static void press(wxButton* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        button->ProcessWindowEvent(event);
    }
    // selectOrderPath with the chooser worked by `work`; its result, the path and the box.
    struct Outcome {
        bool accepted;
        std::wstring path;
        bool readOnly;
    };
    static Outcome select(const std::function<void(GuiDialogSelectOrderPath&)>& work, bool offerReadOnly = true)
    {
        // The start values differ from what a cancelled run must deliver: the path has to become
        // empty and the box false, which shows that selectOrderPath writes both even without a
        // choice.
        Outcome outcome{false, L"(nichts)", true};
        wxTEST_DIALOG(outcome.accepted = GuiDialogSelectOrderPath::selectOrderPath(
                          outcome.path, nullptr, offerReadOnly ? &outcome.readOnly : nullptr),
                      Zorvel::Testing::ModalRun<GuiDialogSelectOrderPath>([&](GuiDialogSelectOrderPath& dialog) {
                          work(dialog);
                          // This code is the same for runs that press OK, and those still expect
                          // true, so acceptance must come from what the dialog did and not from
                          // this value.
                          return static_cast<int>(wxID_CANCEL);
                      }));
        return outcome;
    }
};

TEST_F(GuiDialogSelectOrderPathTest, PreselectsTheStoredUserDirectory)
{
    const struct {
        const char* archive;
        const char* user;
        const char* radio;
    } cases[] = {
        {"./Archiv", "./Archiv", "rbnArchive"},
        {"./Archiv", "./Intern", "rbnInternal"},
        {"./Archiv", "./archiv", "rbnUser"}, // letter case counts
        {"", "", "rbnUser"},                 // an empty archive cannot be chosen, even for an empty user path
    };
    for (const auto& c : cases) {
        writeSettings(c.archive, c.user);
        auto* dialog = new GuiDialogSelectOrderPath(nullptr, false);
        EXPECT_EQ(checked(*dialog), c.radio) << c.user;
        // The text field shows the stored user directory even when another button is preselected,
        // such as "./Intern" in the second case.
        EXPECT_EQ(dialog->edtUser_->GetValue(), c.user);
        // The first character of an empty string is the terminating zero, so only the last case
        // expects a disabled archive button.
        EXPECT_EQ(dialog->rbnArchive_->IsEnabled(), *c.archive != 0);
        // writeSettings leaves "Extern" empty in each case, and an empty location cannot be
        // chosen.
        EXPECT_FALSE(dialog->rbnExternal_->IsEnabled());
        // With false as the second constructor argument the box is not created at all, so code
        // using this pointer must allow for null.
        EXPECT_EQ(dialog->chkReadOnly_, nullptr);
        EXPECT_EQ(dialog->GetTitle(), L"Speicherort für die Aufträge auswählen");
        dialog->Destroy();
    }
}

TEST_F(GuiDialogSelectOrderPathTest, ConfirmedLocationIsStoredAsShownAndHandedBackResolved)
{
    const Outcome internal = select([](GuiDialogSelectOrderPath& dialog) {
        dialog.rbnInternal_->SetValue(true);
        dialog.chkReadOnly_->SetValue(true);
        // SetValue changes the box without sending an event, so the tick is sent by hand, after
        // the value is set so that a handler reads the new state. The radio button gets no such
        // event, so its state has to count when OK is pressed.
        wxCommandEvent tick(wxEVT_CHECKBOX, dialog.chkReadOnly_->GetId());
        dialog.chkReadOnly_->ProcessWindowEvent(tick);
        press(dialog.btnOK_);
    });
    EXPECT_TRUE(internal.accepted);
    // The caller receives the full path below the test's directory, while the settings keep the
    // relative "./Intern" checked below.
    EXPECT_EQ(internal.path, path(L"Intern"));
    EXPECT_TRUE(internal.readOnly);
    EXPECT_NE(readFile(L"Zorvel.cfg").find("Benutzer=./Intern\r\n"), std::string::npos);

    // The next chooser preselects it; an absolute path comes back unchanged.
    const Outcome typed = select([](GuiDialogSelectOrderPath& dialog) {
        EXPECT_TRUE(dialog.rbnInternal_->GetValue());
        dialog.rbnUser_->SetValue(true);
        dialog.edtUser_->ChangeValue("/srv/auftraege");
        press(dialog.btnOK_);
    });
    EXPECT_TRUE(typed.accepted);
    EXPECT_EQ(typed.path, L"/srv/auftraege");
    EXPECT_FALSE(typed.readOnly); // the box starts unticked whatever was passed in
    EXPECT_NE(readFile(L"Zorvel.cfg").find("Benutzer=/srv/auftraege\r\n"), std::string::npos);
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(GuiDialogSelectOrderPathTest, CancelOrAnEmptyLocationStoresNothing)
{
    const std::string settings = readFile(L"Zorvel.cfg");
    // The lambdas all have different types, so std::function is what lets them share one array.
    // The last way presses OK with the user location chosen but empty, which must end like a
    // cancel.
    const std::function<void(GuiDialogSelectOrderPath&)> ways[] = {
        [](GuiDialogSelectOrderPath& dialog) { press(dialog.btnCancel_); },
        [](GuiDialogSelectOrderPath& dialog) { dialog.Close(); },
        [](GuiDialogSelectOrderPath& dialog) {
            dialog.rbnUser_->SetValue(true);
            dialog.edtUser_->ChangeValue("");
            press(dialog.btnOK_);
        },
    };
    for (const auto& way : ways) {
        const Outcome outcome = select(way);
        EXPECT_FALSE(outcome.accepted);
        EXPECT_EQ(outcome.path, L"");
        EXPECT_FALSE(outcome.readOnly);
    }
    // Comparing the whole file also catches a rewrite that changes some entry other than the user
    // directory.
    EXPECT_EQ(readFile(L"Zorvel.cfg"), settings);
}

TEST_F(GuiDialogSelectOrderPathTest, LocationTheSettingsCannotHoldIsRefused)
{
    const std::string settings = readFile(L"Zorvel.cfg");
    const Outcome outcome = select([this](GuiDialogSelectOrderPath& dialog) {
        dialog.rbnUser_->SetValue(true);
        // Two characters here lie above U+00FF, Ł and ź, and the message names only the first of
        // them. The ó is U+00F3 and is not what is reported.
        dialog.edtUser_->ChangeValue(L"/srv/Łódź");
        press(dialog.btnOK_);
        // The chooser stays open for another location.
        EXPECT_FALSE(wxTheApp->IsScheduledForDestruction(&dialog));
        // A failure here leaves only the lambda, not the test, and protects the access to index 0
        // below.
        ASSERT_EQ(messages().messages().size(), 1u);
        expectMessage(messages().messages()[0],
                      L"Das Zeichen \"Ł\" (U+0141) kann nicht gespeichert werden!\n\nPfad: /srv/Łódź", "Fehler",
                      wxOK | wxICON_ERROR);
        // The refused location must not linger: cancelling after it still yields false and leaves
        // the settings as they were.
        press(dialog.btnCancel_);
    });
    EXPECT_FALSE(outcome.accepted);
    EXPECT_EQ(readFile(L"Zorvel.cfg"), settings);
}

TEST_F(GuiDialogSelectOrderPathTest, ChooserShowsEveryRow)
{
    // The toolkit's default dialog size would cut the rows off.
    auto* dialog = new GuiDialogSelectOrderPath(nullptr, true);
    // The sizer's minimum is the room its rows need, without title bar and borders, so it is
    // compared with the client size and not with the whole window. The dialog is built with the
    // read-only box, which adds to that need.
    const wxSize needed = dialog->GetSizer()->GetMinSize();
    EXPECT_GE(dialog->GetClientSize().GetWidth(), needed.GetWidth());
    EXPECT_GE(dialog->GetClientSize().GetHeight(), needed.GetHeight());
    EXPECT_TRUE(dialog->chkReadOnly_->IsShown());
    EXPECT_FALSE(dialog->chkReadOnly_->GetValue());
    dialog->Destroy();
}

} // namespace
