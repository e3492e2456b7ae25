// The information dialog: which controls a record fills and shows, the link addresses, the
// logo, the export and the close.
#include "guilib/DialogInfo.h"
#include "guilib/DialogTextPlain.h"

#include "base/System.h"
#include "tests/data/SimulatedInput.h"
#include "tests/guilib/InfoRecords.h"
#include "tests/guilib/gui/GuilibFixture.h"

#include <vector>

#include <gmock/gmock.h>

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/frame.h>
#include <wx/hyperlink.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>
#include <wx/utils.h>

namespace {

using GuilibTesting::click;
using GuilibTesting::Company;
using GuilibTesting::Project;
using Ondari::DialogInfo;
using Zorvel::Testing::settle;
using testing::ElementsAre;

class DialogInfoTest : public GuilibTesting::GuilibFixture {
protected:
    // Each record gets a dialog of its own, so what an earlier case showed or hid cannot carry
    // over.
    DialogInfo* makeDialog() { return make<DialogInfo>(nullptr); }

    // The control's text, or "" while it is hidden.
    static wxString shownText(const wxTextCtrl* control) { return control->IsShown() ? control->GetValue() : ""; }

    // Lists direct children by their own shown flag. IsShown does not look at the parent, so this
    // works on a dialog that has not been opened.
    static std::vector<wxWindow*> shownChildren(const wxWindow* window)
    {
        std::vector<wxWindow*> shown;
        for (wxWindow* child : window->GetChildren()) {
            if (child->IsShown())
                shown.push_back(child);
        }
        return shown;
    }
};

TEST_F(DialogInfoTest, StartsWithTheCloseButtonAlone)
{
    DialogInfo* dialog = makeDialog();
    EXPECT_EQ(dialog->GetTitle(), "dlgInfo");
    EXPECT_EQ(dialog->GetName(), "");
    EXPECT_FALSE(dialog->HasFlag(wxRESIZE_BORDER));
    // Controls appear as the setters fill them, so before any call the close button is the only
    // one left visible.
    EXPECT_THAT(shownChildren(dialog), ElementsAre(dialog->btnClose));
    EXPECT_EQ(dialog->btnClose->GetLabel(), L"&Schließen");
    EXPECT_EQ(dialog->btnClose->GetToolTipText(), L"Dieses Fenster schließen.");
    EXPECT_TRUE(dialog->btnClose->GetBitmap().IsOk());
    EXPECT_EQ(dialog->btnExport->GetLabel(), "&Export...");
    EXPECT_EQ(dialog->edtProgramTitle->GetFont().GetNumericWeight(), 700);
    EXPECT_EQ(dialog->edtCompanyName->GetFont().GetNumericWeight(), 700);
    EXPECT_EQ(dialog->lblLibraries->GetFont().GetNumericWeight(), 700);
    EXPECT_EQ(dialog->edtProgramEdit->GetFont().GetStyle(), wxFONTSTYLE_ITALIC);
    EXPECT_EQ(dialog->lnkCompanyPhone->GetToolTipText(), "Rechtsklick, um die Telefonnummer zu kopieren.");
}

TEST_F(DialogInfoTest, ProductTitleAndEditLine)
{
    struct Case {
        const char* name;
        const char* title;
        const char* expected; // "": hidden
    };
    // Quotes and the equals sign appear only when both name and title are there; one alone stands
    // bare, and with neither the field is hidden.
    const Case titles[] = {
        {"Zorvel-Kelvo", "Zorvelwerk", "\"Zorvel-Kelvo\" = Zorvelwerk"},
        {"Zorvel-Kelvo", "", "Zorvel-Kelvo"},
        {"", "Zorvelwerk", "Zorvelwerk"},
        {"", "", ""},
    };
    for (const Case& c : titles) {
        SCOPED_TRACE(c.expected);
        Project project;
        project.name = c.name;
        project.title = c.title;
        DialogInfo* dialog = makeDialog();
        dialog->setProject(project);
        EXPECT_EQ(shownText(dialog->edtProgramTitle), c.expected);
    }

    DialogInfo* full = makeDialog();
    full->setProject(Project());
    EXPECT_EQ(full->edtProgramEdit->GetValue(), "Edit v1.110 from 2016-06-20 to 2023-03-16 by BV");
    EXPECT_EQ(full->edtProgramDescription->GetValue(), "Auftragserfassung fuer Servicetechniker.");
    EXPECT_TRUE(full->edtProgramDescription->IsShown());

    // The words of the edit line belong to their values: without dates and authors, "from", "to"
    // and "by" go too, and "Edit v1.110" remains.
    Project versionOnly;
    versionOnly.dateStart = versionOnly.dateBuild = versionOnly.authors = "";
    DialogInfo* shortEdit = makeDialog();
    shortEdit->setProject(versionOnly);
    EXPECT_EQ(shortEdit->edtProgramEdit->GetValue(), "Edit v1.110");

    // With the version gone as well, the field is hidden instead of showing a bare "Edit". Name
    // and title keep their defaults, which shows that the fields are hidden independently of each
    // other.
    Project empty;
    empty.version = empty.dateStart = empty.dateBuild = empty.authors = empty.description = "";
    DialogInfo* noEdit = makeDialog();
    noEdit->setProject(empty);
    EXPECT_FALSE(noEdit->edtProgramEdit->IsShown());
    EXPECT_FALSE(noEdit->edtProgramDescription->IsShown());
}

TEST_F(DialogInfoTest, CompanyNameLine)
{
    struct Case {
        const char* name;
        const char* shortName;
        const char* expected; // "": hidden
    };
    // The short name goes in parentheses only when both names exist and differ. Equal names are
    // shown once, and a lone name of either kind takes the place of the long one.
    const Case cases[] = {
        {"Brelvanto", "Quenfa", "Copyright by Brelvanto (Quenfa)"},
        {"Quenfa", "Quenfa", "Copyright by Quenfa"},
        {"", "Quenfa", "Copyright by Quenfa"},
        {"Brelvanto", "", "Copyright by Brelvanto"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        Company company;
        company.name = c.name;
        company.nameShort = c.shortName;
        DialogInfo* dialog = makeDialog();
        dialog->setCompany(company);
        EXPECT_EQ(shownText(dialog->edtCompanyName), c.expected);
    }
}

TEST_F(DialogInfoTest, CompanyLinksAndAddressLines)
{
    Company company;
    // Blanks around the number must reach neither the label nor the address of the link, while
    // those between the digit groups stay in the label.
    company.phone = "  +49 30 1234 5678 ";
    company.mobile = " \t\r\n";
    company.streetName = company.streetNumber = ""; // the street line is a single blank then
    DialogInfo* dialog = makeDialog();
    dialog->setCompany(company);

    struct Link {
        wxStaticText* label;
        wxHyperlinkCtrl* link;
        const char* text;
        const char* url;
    };
    // The label keeps the text of the record and the address is derived from it. The web address
    // gets its scheme put in front, and the blanks inside a number become hyphens, so "+49 30 1234
    // 5678" turns into "tel:+49-30-1234-5678".
    const Link links[] = {
        {dialog->lblCompanyWeb, dialog->lnkCompanyWeb, "www.example.com", "https://www.example.com"},
        {dialog->lblCompanyPhone, dialog->lnkCompanyPhone, "+49 30 1234 5678", "tel:+49-30-1234-5678"},
        {dialog->lblCompanyEmail, dialog->lnkCompanyEmail, "info@example.com", "mailto:info@example.com"},
        {dialog->lblCompanyFax, dialog->lnkCompanyFax, "+49 30 1234 5679", "fax:+49-30-1234-5679"},
    };
    for (const Link& l : links) {
        SCOPED_TRACE(l.url);
        EXPECT_TRUE(l.label->IsShown());
        EXPECT_TRUE(l.link->IsShown());
        EXPECT_EQ(l.link->GetLabel(), l.text);
        EXPECT_EQ(l.link->GetURL(), l.url);
    }
    // White space alone counts as empty.
    EXPECT_FALSE(dialog->lblCompanyMobile->IsShown());
    EXPECT_FALSE(dialog->lnkCompanyMobile->IsShown());
    EXPECT_FALSE(dialog->edtCompanyStreet->IsShown());
    // The value starts with a tab, which is part of the field's text and so has to be expected
    // here and in the address line.
    EXPECT_EQ(dialog->edtCompanyCeo->GetValue(), "\tDr. Erika Musterfrau");
    EXPECT_EQ(dialog->edtCompanyAddress->GetValue(), "\t12345 Musterstadt");
    // The e-mail row has no text in its first column.
    EXPECT_GT(dialog->lnkCompanyEmail->GetPosition().y, dialog->edtCompanyStreet->GetPosition().y);
}

TEST_F(DialogInfoTest, LinksOpenThroughTheLauncher)
{
    std::vector<std::vector<std::string>> launched;
    // Records the command instead of running it, so no browser or telephone program starts;
    // returning true reports a successful launch.
    const Tuvrin::Launcher previous = Tuvrin::setLauncher([&launched](const std::vector<std::string>& argv) {
        launched.push_back(argv);
        return true;
    });
    DialogInfo* dialog = makeDialog();
    dialog->setCompany(Company());
    for (wxHyperlinkCtrl* link : {dialog->lnkCompanyPhone, dialog->lnkCompanyWeb}) {
        // The event is built by hand and sent to the link's handlers, which needs neither a
        // visible dialog nor a mouse pointer.
        wxHyperlinkEvent event(link, link->GetId(), link->GetURL());
        link->ProcessWindowEvent(event);
    }
    // Put back before the checks, because the recording launcher refers to a local vector that
    // ends with this test.
    Tuvrin::setLauncher(previous);
    EXPECT_THAT(launched, ElementsAre(ElementsAre("xdg-open", "tel:+49-30-1234-5678"),
                                      ElementsAre("xdg-open", "https://www.example.com")));
}

TEST_F(DialogInfoTest, LibrariesAndLogo)
{
    DialogInfo* dialog = makeDialog();
    // An empty list hides the heading together with the list box, so no heading is left without
    // entries.
    dialog->setLibraries({});
    EXPECT_FALSE(dialog->lblLibraries->IsShown());
    EXPECT_FALSE(dialog->lstLibraries->IsShown());
    dialog->setLibraries({"Ondari 1.6.0", "x"});
    // The second call replaces the entries of the first: "x" must be gone, and the shared first
    // entry must not appear twice.
    dialog->setLibraries({"Ondari 1.6.0", "Tuvrin 1.14.3"});
    EXPECT_TRUE(dialog->lblLibraries->IsShown());
    EXPECT_TRUE(dialog->lstLibraries->IsShown());
    EXPECT_THAT(dialog->lstLibraries->GetStrings(), ElementsAre("Ondari 1.6.0", "Tuvrin 1.14.3"));

    dialog->setLogo(wxIcon());
    // Neither an invalid icon nor this tiny one brings up the logo.
    dialog->setLogo(wxArtProvider::GetIcon(wxART_INFORMATION, wxART_OTHER, wxSize(4, 4)));
    EXPECT_FALSE(dialog->imgLogo->IsShown());
    const wxIcon logo = wxArtProvider::GetIcon(wxART_INFORMATION, wxART_OTHER, wxSize(64, 64));
    // A provider may return another size than the one asked for; the height check below counts on
    // 64 pixels, so a different icon stops the test here.
    ASSERT_EQ(logo.GetSize(), wxSize(64, 64));
    const wxSize before = dialog->GetSize();
    dialog->setLogo(logo);
    EXPECT_TRUE(dialog->imgLogo->IsShown());
    EXPECT_EQ(dialog->imgLogo->GetMinSize(), wxSize(64, 64));
    // The dialog has to grow by at least 56 pixels, the height of the logo less 8 pixels of slack.
    EXPECT_GE(dialog->GetSize().y, before.y + 64 - 8);
}

// Filled as the program fills it and opened over a window at the top-left of the screen, the
// dialog (which the user cannot resize) grows to hold all its content once it is shown, its
// buttons at their full height.
TEST_F(DialogInfoTest, ShownDialogFitsItsContentWhereverItOpens)
{
    auto* owner = make<wxFrame>(nullptr, wxID_ANY, "Besitzer", wxPoint(0, 0), wxSize(480, 640));
    owner->Show();
    DialogInfo* dialog = make<DialogInfo>(owner);
    dialog->setLogo(wxArtProvider::GetIcon(wxART_INFORMATION, wxART_OTHER, wxSize(64, 64)));
    dialog->setProject(Project());
    dialog->setCompany(Company());
    dialog->setLibraries({"Ondari 1.6.0", "Tuvrin 1.14.3"});
    // Any text that is not empty brings up the export button, so it takes part in the layout too.
    dialog->setExportText(L"Info");
    // Laid out before GTK knows its fields' real heights, a dialog opens too small: here it is
    // made so on purpose.
    dialog->SetMinSize(wxDefaultSize);
    // The minimum size is lifted in the line before, because it would otherwise keep the dialog
    // from shrinking to 200 by 100.
    dialog->SetSize(wxSize(200, 100));
    // Sizes are taken while the dialog is open and compared after the modal run, when the dialog
    // is already closed.
    wxSize client;
    wxSize needed;
    int buttonHeight = 0;
    int buttonNeeds = 0;
    runModal(dialog, [&] {
        settle(30);
        client = dialog->GetClientSize();
        // Asks the sizer for what the content needs now, after the dialog is shown, and not for a
        // value kept from the earlier layout.
        needed = dialog->GetSizer()->GetMinSize();
        buttonHeight = dialog->btnClose->GetSize().y;
        buttonNeeds = dialog->btnClose->GetBestSize().y;
        click(dialog->btnClose);
    });
    EXPECT_GE(client.x, needed.x);
    EXPECT_GE(client.y, needed.y);
    EXPECT_GE(buttonHeight, buttonNeeds);
}

// The export: a text dialog with one close button shows the text unchanged.
class ExpectExport : public wxExpectModalBase<Ondari::DialogTextPlain> {
public:
    explicit ExpectExport(const std::wstring& text)
        : text_(text)
    {
    }

protected:
    // Runs in place of the modal loop: the toolkit's hook hands over the finished dialog without
    // showing it. The 0 returned below becomes the result of ShowModal.
    int OnInvoked(Ondari::DialogTextPlain* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "Info exportieren...");
        EXPECT_EQ(dialog->Buttons, 4u);
        EXPECT_EQ(dialog->btnA->GetLabel(), L"&Schließen");
        EXPECT_FALSE(dialog->btnB->IsShown());
        EXPECT_EQ(dialog->getText(), text_);
        EXPECT_TRUE(dialog->GetIcons().GetIconCount() > 0);
        return 0;
    }

private:
    std::wstring text_;
};

TEST_F(DialogInfoTest, ExportShowsTheStoredText)
{
    DialogInfo* dialog = makeDialog();
    dialog->setExportText(L"");
    EXPECT_FALSE(dialog->btnExport->IsShown());
    // Ends in a line break of two characters. The expected text is cut by just these two, so the
    // line breaks inside have to survive unchanged.
    const std::wstring text = L"*****\r\n* Zorvel-Kelvo = Zorvelwerk *\r\n*****\r\n";
    dialog->setExportText(text);
    EXPECT_TRUE(dialog->btnExport->IsShown());
    // The text dialog cuts trailing white space only.
    wxTEST_DIALOG(click(dialog->btnExport), ExpectExport(text.substr(0, text.size() - 2)));
    // The closed text dialog is on its way out, not kept hidden under the information dialog.
    std::vector<wxWindow*> textDialogs;
    for (wxWindow* child : dialog->GetChildren()) {
        if (dynamic_cast<Ondari::DialogTextPlain*>(child))
            textDialogs.push_back(child);
    }
    // Fatal, since the next line takes the first element. The text dialog is found among the
    // children of the information dialog.
    ASSERT_EQ(textDialogs.size(), 1u);
    // The toolkit lists windows here that have been told to destroy themselves and wait for idle
    // time to be deleted. A dialog that was merely hidden would be missing from the list.
    EXPECT_TRUE(wxPendingDelete.Member(textDialogs.front()));
}

TEST_F(DialogInfoTest, EscapeOrReturnOnTheKeyboardClosesTheDialog)
{
    // Each key needs a new dialog, because closing one also schedules its destruction.
    for (const int key : {WXK_ESCAPE, WXK_RETURN}) {
        DialogInfo* dialog = makeDialog();
        dialog->setProject(Project());
        bool closedByKey = false;
        runModal(dialog, [dialog, key, &closedByKey] {
            // The simulator sends real key strokes to whichever window has the focus, so the
            // dialog is brought to the front and given time before the key is pressed.
            dialog->Raise();
            settle(30);
            // Where a user who clicked into the dialog leaves the focus: a read-only field.
            dialog->edtProgramTitle->SetFocus();
            wxYield();
            wxUIActionSimulator().Char(key);
            // Waits up to 30 rounds of 10 milliseconds, about 0.3 seconds, and handles pending
            // events in each, since the key arrives through the event queue. The loop ends as soon
            // as the dialog is hidden.
            for (int wait = 0; wait < 30 && dialog->IsShown(); ++wait) {
                wxYield();
                wxMilliSleep(10);
            }
            // Noted before the button is clicked as a last resort; read later, the flag would be
            // true even when the key had done nothing.
            closedByKey = !dialog->IsShown();
            if (!closedByKey)
                click(dialog->btnClose); // ends the modal run all the same
        });
        EXPECT_TRUE(closedByKey) << key;
        EXPECT_TRUE(wxPendingDelete.Member(dialog)) << key;
    }
}

TEST_F(DialogInfoTest, CloseButtonEndsTheModalRunAndDestroysTheDialog)
{
    DialogInfo* dialog = makeDialog();
    // A placement record has no path without a window name. Naming the dialog rules out an empty
    // name as the reason why nothing is stored.
    dialog->SetName("dlgInfo");
    runModal(dialog, [dialog] { click(dialog->btnClose); });
    EXPECT_TRUE(wxPendingDelete.Member(dialog));
    // The placement memory is attached but switched off: nothing was stored.
    EXPECT_FALSE(exists(L"Zorvel-Kelvo/registry.cfg"));
}

} // namespace
