/*
 * Builds an about dialog with placeholder texts and fills it from the records the caller hands in.
 * createControls makes the controls and sizers once; the set functions then fill and show what has
 * a value and call fitDialog, so the window follows its content. Closing by button, key or window
 * frame ends in onCloseWindow, which leaves the deletion to oClose_; ShowModal completes it after
 * the modal run. The export text is stored until onExport opens a text dialog for it.
 */
#include "guilib/DialogInfo.h"

#include "base/Strings.h"
#include "base/System.h"
#include "guilib/ArtControls.h"
#include "guilib/DialogKeys.h"
#include "guilib/DialogTextPlain.h"
#include "guilib/FitWhenShown.h"
#include "guilib/RememberWindow.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/hyperlink.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbmp.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace Ondari {

namespace {

constexpr char artClose[] = "win32|shell32.dll|200";
constexpr char artExport[] = "win32|shell32.dll|148";

// Text that is not valid UTF-8 gives an empty string, and the callers test for emptiness before
// this conversion.
wxString fromNarrow(const std::string& text)
{
    return wxString::FromUTF8(text);
}

// A phone or fax number as the address of a link: blanks between digit groups become hyphens.
std::string dialAddress(const std::string& scheme, const std::string& number)
{
    // "+1 22 333" with "tel:" gives "tel:+1-22-333"; the visible link text keeps its blanks.
    return scheme + Tuvrin::replaceAll(" ", "-", number);
}

} // namespace

DialogInfo::DialogInfo(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "dlgInfo", wxDefaultPosition, wxDefaultSize, wxCAPTION | wxCLOSE_BOX, wxEmptyString)
{
    // Close(true) from the button arrives here too, so the deletion goes through oClose_ whichever
    // way the dialog is closed.
    Bind(wxEVT_CLOSE_WINDOW, &DialogInfo::onCloseWindow, this);
    createControls();
    // Fitted before GTK knew its fields' real heights, the dialog would cut its buttons off;
    // it cannot be resized by the user, so it grows to its content once shown.
    fitWhenShown(this, wxDefaultSize);
    RememberWindow{this};
}

DialogInfo::~DialogInfo() = default;

wxTextCtrl* DialogInfo::createText(const char* name, const wxString& text)
{
    auto* control = new wxTextCtrl(this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize,
                                   wxTE_READONLY | wxBORDER_NONE, wxDefaultValidator, name);
    // Selectable text on the dialog's face, as a read-only field shows it where it was designed.
    control->SetBackgroundColour(GetBackgroundColour());
    fitToText(control);
    control->Hide();
    return control;
}

wxStaticText* DialogInfo::createLabel(const char* name, const wxString& text)
{
    auto* label = new wxStaticText(this, wxID_ANY, text, wxDefaultPosition, wxDefaultSize, wxALIGN_RIGHT, name);
    label->Hide();
    return label;
}

// The URL stays empty until showLink sets it. wxHyperlinkCtrl does not accept an empty label
// together with an empty URL, hence the placeholder text.
wxHyperlinkCtrl* DialogInfo::createLink(const char* name, const wxString& text, const wxString& tooltip)
{
    auto* link = new wxHyperlinkCtrl(this, wxID_ANY, text, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     wxHL_CONTEXTMENU | wxHL_ALIGN_LEFT, name);
    link->SetToolTip(tooltip);
    link->Bind(wxEVT_HYPERLINK, &DialogInfo::onLink, this);
    link->Hide();
    return link;
}

void DialogInfo::createControls()
{
    imgLogo = new wxStaticBitmap(this, wxID_ANY, wxNullBitmap, wxDefaultPosition, wxSize(8, 8), wxBORDER_SIMPLE,
                                 "imgLogo");
    imgLogo->Hide();
    edtProgramTitle = createText("edtProgramTitle", "?ProgramTitle?");
    // The font is set before the real text arrives: showText measures with the font then in
    // effect, so bold text gets its full width.
    makeBold(edtProgramTitle);
    edtProgramDescription = createText("edtProgramDescription", "?ProgramDescription?");
    edtProgramEdit = createText("edtProgramEdit", "?ProgramEdit?");
    // GetFont returns a copy, so the changed font must be handed back with SetFont.
    wxFont italic = edtProgramEdit->GetFont();
    italic.SetStyle(wxFONTSTYLE_ITALIC);
    edtProgramEdit->SetFont(italic);
    edtCompanyName = createText("edtCompanyName", "?CompanyName?");
    makeBold(edtCompanyName);
    lblCompanyWeb = createLabel("lblCompanyWeb", "Web:");
    lnkCompanyWeb = createLink("lnkCompanyWeb", "?web?", "Rechtsklick, um die Internetadresse zu kopieren.");
    // The leading tab indents the line below the company name; setCompany puts the same tab before
    // the real value.
    edtCompanyCeo = createText("edtCompanyCeo", "\t?CompanyCeo?");
    lblCompanyPhone = createLabel("lblCompanyPhone", "Telefon:");
    lnkCompanyPhone = createLink("lnkCompanyPhone", "?phone?", "Rechtsklick, um die Telefonnummer zu kopieren.");
    edtCompanyStreet = createText("edtCompanyStreet", "\t?CompanyStreet?");
    lblCompanyMobile = createLabel("lblCompanyMobile", "Mobil:");
    lnkCompanyMobile = createLink("lnkCompanyMobile", "?mobile?", "Rechtsklick, um die Handynummer zu kopieren.");
    lblCompanyEmail = createLabel("lblCompanyEmail", "E-Mail:");
    lnkCompanyEmail = createLink("lnkCompanyEmail", "?email?", "Rechtsklick, um die E-Mail-Adresse zu kopieren.");
    edtCompanyAddress = createText("edtCompanyAddress", "\t?CompanyAddress?");
    lblCompanyFax = createLabel("lblCompanyFax", "Fax:");
    lnkCompanyFax = createLink("lnkCompanyFax", "?fax?", "Rechtsklick, um die Faxnummer zu kopieren.");
    lblLibraries = new wxStaticText(this, wxID_ANY, "Verwendete Bibliotheken:", wxDefaultPosition, wxDefaultSize, 0,
                                    "lblLibraries");
    makeBold(lblLibraries);
    lblLibraries->Hide();
    lstLibraries = new wxListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, wxLB_SINGLE,
                                 wxDefaultValidator, "lstLibraries");
    lstLibraries->Hide();
    btnClose = createArtButton(this, L"&Schließen", artClose, L"Dieses Fenster schließen.", "btnClose");
    btnClose->Bind(wxEVT_BUTTON, &DialogInfo::onButtonClose, this);
    // The one button answers both keys: Return in a read-only field closes as Escape does.
    bindDialogKeys(this, btnClose, btnClose);
    btnExport = createArtButton(this, "&Export...", artExport, "Info exportieren...", "btnExport");
    btnExport->Bind(wxEVT_BUTTON, &DialogInfo::onExport, this);
    btnExport->Hide();

    auto* programColumn = new wxBoxSizer(wxVERTICAL);
    for (wxTextCtrl* line : {edtProgramTitle, edtProgramDescription, edtProgramEdit})
        programColumn->Add(line, 0, wxEXPAND);
    auto* topRow = new wxBoxSizer(wxHORIZONTAL);
    topRow->Add(imgLogo, 0, wxEXPAND | wxALL, 1);
    topRow->Add(programColumn, 1, wxEXPAND | wxALL, 1);

    // Five rows: an address line (the fourth row has none), a label and its link.
    auto* companyGrid = new wxFlexGridSizer(5, 3, 1, 1);
    // Spare width goes to the address column, which keeps labels and links together at the right.
    companyGrid->AddGrowableCol(0, 1);
    // The grid places its items by the order they are added, three to a row. A row without an
    // address line therefore needs a spacer, or its label would slip into the first column and
    // shift everything after it. Hidden controls keep their cells, so a missing value moves
    // nothing sideways.
    const auto addRow = [companyGrid](wxTextCtrl* line, wxStaticText* label, wxHyperlinkCtrl* link) {
        if (line)
            companyGrid->Add(line, 1, wxEXPAND | wxALL, 1);
        else
            companyGrid->AddStretchSpacer(1);
        companyGrid->Add(label, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 1);
        companyGrid->Add(link, 0, wxEXPAND | wxRIGHT, 10);
    };
    addRow(edtCompanyName, lblCompanyWeb, lnkCompanyWeb);
    addRow(edtCompanyCeo, lblCompanyPhone, lnkCompanyPhone);
    addRow(edtCompanyStreet, lblCompanyMobile, lnkCompanyMobile);
    addRow(nullptr, lblCompanyEmail, lnkCompanyEmail);
    addRow(edtCompanyAddress, lblCompanyFax, lnkCompanyFax);

    auto* libraryColumn = new wxBoxSizer(wxVERTICAL);
    libraryColumn->Add(lblLibraries, 0, wxEXPAND);
    libraryColumn->Add(lstLibraries, 1, wxEXPAND);
    auto* libraryRow = new wxBoxSizer(wxHORIZONTAL);
    libraryRow->Add(libraryColumn, 1, wxEXPAND | wxALL, 1);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->Add(btnClose, 0, wxEXPAND);
    buttonRow->Add(btnExport, 0, wxEXPAND);

    auto* main = new wxBoxSizer(wxVERTICAL);
    main->Add(topRow, 0, wxEXPAND | wxALL, 1);
    main->Add(companyGrid, 0, wxEXPAND | wxALL, 1);
    main->Add(libraryRow, 0, wxEXPAND | wxALL, 1);
    main->Add(buttonRow, 0, wxALIGN_CENTER | wxALL, 1);
    // At this moment only the close button is shown; the set functions fit the dialog again as
    // controls appear.
    SetSizerAndFit(main);
}

// A name is quoted only when a title follows it: name "Abc" and title "Demo" give "Abc" in quotes,
// then = Demo. A name alone stays unquoted, a title alone stands by itself, and with neither the
// line stays as it was.
void DialogInfo::setProject(const ProjectInfo& project)
{
    std::string title = project.getName();
    if (!project.getTitle().empty()) {
        if (!title.empty())
            title = "\"" + title + "\" = ";
        title += project.getTitle();
    }
    if (!title.empty())
        showText(edtProgramTitle, title);
    if (!project.getDescription().empty())
        showText(edtProgramDescription, project.getDescription());
    std::string edit;
    // Each label brings its own leading blank, so absent parts leave no gap: version "2.1" and
    // authors "staff" without dates give "Edit 2.1 by staff".
    const std::pair<const char*, std::string> parts[] = {
        {" ", project.getVersion()},
        {" from ", project.getDateStart()},
        {" to ", project.getDateBuild()},
        {" by ", project.getAuthors()},
    };
    for (const auto& [label, value] : parts) {
        if (!value.empty())
            edit += label + value;
    }
    if (!edit.empty())
        showText(edtProgramEdit, "Edit" + edit);
    fitDialog();
}

void DialogInfo::setCompany(const CompanyInfo& company)
{
    std::string nameLine = company.getName();
    const std::string shortName = company.getNameShort();
    if (!shortName.empty() && shortName != nameLine)
        nameLine = nameLine.empty() ? shortName : nameLine + " (" + shortName + ")";
    if (!nameLine.empty())
        showText(edtCompanyName, "Copyright by " + nameLine);

    // The other values count as empty when they hold only white space.
    if (const std::string web = Tuvrin::trim(company.getWeb()); !web.empty())
        showLink(lblCompanyWeb, lnkCompanyWeb, web, "https://" + web);
    if (const std::string ceo = Tuvrin::trim(company.getCeo()); !ceo.empty())
        showText(edtCompanyCeo, "\t" + ceo);
    if (const std::string phone = Tuvrin::trim(company.getPhone()); !phone.empty())
        showLink(lblCompanyPhone, lnkCompanyPhone, phone, dialAddress("tel:", phone));
    // A street composed of two empty parts is a lone blank; trimming makes it empty and the line
    // is not shown.
    if (const std::string street = Tuvrin::trim(company.getStreet()); !street.empty())
        showText(edtCompanyStreet, "\t" + street);
    if (const std::string mobile = Tuvrin::trim(company.getMobile()); !mobile.empty())
        showLink(lblCompanyMobile, lnkCompanyMobile, mobile, dialAddress("tel:", mobile));
    if (const std::string email = Tuvrin::trim(company.getEmail()); !email.empty())
        showLink(lblCompanyEmail, lnkCompanyEmail, email, "mailto:" + email);
    if (const std::string address = Tuvrin::trim(company.getAddress()); !address.empty())
        showText(edtCompanyAddress, "\t" + address);
    if (const std::string fax = Tuvrin::trim(company.getFax()); !fax.empty())
        showLink(lblCompanyFax, lnkCompanyFax, fax, dialAddress("fax:", fax));
    fitDialog();
}

void DialogInfo::setLibraries(const std::vector<std::string>& libraries)
{
    if (libraries.empty())
        return;
    lblLibraries->Show();
    // Clearing first makes a second call replace the lines instead of adding to them.
    lstLibraries->Clear();
    for (const std::string& library : libraries)
        lstLibraries->Append(fromNarrow(library));
    lstLibraries->Show();
    fitDialog();
}

// An invalid icon counts as 0 x 0 and is refused like one that is too small in either direction: 8
// x 7 is ignored, 8 x 8 is taken.
void DialogInfo::setLogo(const wxIcon& icon)
{
    const wxSize size = icon.IsOk() ? icon.GetSize() : wxSize(0, 0);
    if (size.x < 8 || size.y < 8)
        return;
    imgLogo->SetMinSize(size);
    imgLogo->SetMaxSize(size);
    imgLogo->SetIcon(icon);
    imgLogo->Show();
    fitDialog();
}

// Unlike the other set functions, this one also hides its control again when called with an empty
// value.
void DialogInfo::setExportText(const std::wstring& text)
{
    sExportText_ = text;
    btnExport->Show(!text.empty());
    fitDialog();
}

// The dialog must live on the heap, since a close request during the run leads to Destroy here. A
// run ended by EndModal without a close request leaves it alive.
int DialogInfo::ShowModal()
{
    const int code = wxDialog::ShowModal();
    oClose_.afterModal(this);
    return code;
}

// Measures with the control's current font, so set font and value first. A text 120 pixels wide
// gives a minimum of 130; the height is left to the toolkit. Null is ignored.
void DialogInfo::fitToText(wxTextCtrl* control)
{
    if (!control)
        return;
    control->SetMinSize(wxSize(control->GetTextExtent(control->GetValue()).x + 10, wxDefaultCoord));
}

// Does not adjust the width; a text control needs fitToText afterwards, which showText does.
void DialogInfo::makeBold(wxWindow* window)
{
    wxFont font = window->GetFont();
    font.SetNumericWeight(700);
    window->SetFont(font);
}

// ChangeValue sends no text event, unlike SetValue. It must precede fitToText, which reads the
// value back from the control.
void DialogInfo::showText(wxTextCtrl* control, const std::string& text)
{
    control->ChangeValue(fromNarrow(text));
    fitToText(control);
    control->Show();
}

void DialogInfo::showLink(wxStaticText* label, wxHyperlinkCtrl* link, const std::string& text, const std::string& url)
{
    label->Show();
    link->SetLabel(fromNarrow(text));
    link->SetURL(fromNarrow(url));
    link->Show();
}

// Fit may leave the size unchanged, and then no size event rearranges the controls; Layout does it
// in either case.
void DialogInfo::fitDialog()
{
    Fit();
    Layout();
}

void DialogInfo::onCloseWindow(wxCloseEvent&)
{
    oClose_.close(this);
}

// Sends a close event that cannot be vetoed. Escape and Return press this button through
// bindDialogKeys, so they take the same way.
void DialogInfo::onButtonClose(wxCommandEvent&)
{
    Close(true);
}

// The text dialog runs modally on top of this one, which stays open and can export again.
void DialogInfo::onExport(wxCommandEvent&)
{
    auto* text = new DialogTextPlain(this);
    text->Buttons = 4;
    text->SetIcons(wxArtProvider::GetIconBundle(artExport, wxART_OTHER));
    text->setTitle(L"Info exportieren...");
    text->setText(sExportText_);
    text->setAutoSize(true);
    text->applyButtons();
    text->ShowModal();
    // Each export makes a new text dialog; the closed one must not stay behind, hidden.
    text->Destroy();
}

// The event is not skipped: left unhandled, it would make the control open the address itself as
// well.
void DialogInfo::onLink(wxHyperlinkEvent& event)
{
    // Through the program's launcher (xdg-open with an argument vector) rather than the
    // toolkit's browser call: the address may be "tel:", "fax:" or "mailto:" as well.
    Tuvrin::shellExecute(event.GetURL().ToStdWstring(), L"", L"", L"open");
}

} // namespace Ondari
