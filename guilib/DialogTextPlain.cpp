#include "guilib/DialogTextPlain.h"

#include "base/Strings.h"
#include "guilib/DialogKeys.h"
#include "guilib/GlobalFonts.h"
#include "guilib/WindowTitle.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/display.h>
#include <wx/settings.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/tokenzr.h>

namespace Ondari {

namespace {

constexpr char artOk[] = "win32|comres.dll|2859";
constexpr char artCancel[] = "win32|comres.dll|2861";
constexpr char artClose[] = "win32|shell32.dll|200";

const wxSize minimumTextSize(320, 240);

struct PresetButton {
    const wchar_t* label;
    const char* artId;
    std::int32_t result;
};

struct Preset {
    PresetButton a;
    PresetButton b; // a null label: btnB stays hidden
};

const Preset& presetOf(std::uint32_t buttons)
{
    static const Preset presets[] = {
        {{L"&OK", artOk, DialogTextPlain::ResultOk}, {}},
        {{L"&Abbrechen", artCancel, DialogTextPlain::ResultCancel}, {L"&OK", artOk, DialogTextPlain::ResultOk}},
        {{L"A&blehnen", artCancel, DialogTextPlain::ResultDecline},
         {L"&Annehmen", artOk, DialogTextPlain::ResultAccept}},
        {{L"&Nein", artCancel, DialogTextPlain::ResultNo}, {L"&Ja", artOk, DialogTextPlain::ResultYes}},
        {{L"&Schließen", artClose, DialogTextPlain::ResultClose}, {}},
    };
    static const Preset unknown = {{L"&Schließen", artClose, DialogTextPlain::ResultNone}, {}};
    return buttons < std::size(presets) ? presets[buttons] : unknown;
}

// The first label or bitmap a button receives stays. GTK shows a bitmap given to a button
// without a label in place of the label, and drops it when a label comes later: the label is
// set first, and a bitmap the button already had is given again after a new label.
void decorate(wxButton* button, const PresetButton& preset)
{
    const wxBitmap own = button->GetBitmap();
    const bool labelled = button->GetLabel().empty() && preset.label[0] != L'\0';
    if (labelled)
        button->SetLabel(preset.label);
    if (!own.IsOk() && preset.artId[0] != '\0')
        button->SetBitmap(wxArtProvider::GetBitmap(preset.artId, wxART_BUTTON), wxLEFT);
    else if (own.IsOk() && labelled)
        button->SetBitmap(own, wxLEFT);
}

// The extent of a multi-line text in the window's font, measured line by line until it reaches
// `limit` in either direction: a text that large is not measured further. A line with at least
// as many characters as the limit has pixels is that wide without measuring (a pasted text may
// be one line of megabytes).
wxSize multiLineExtent(const wxWindow* window, const wxString& text, const wxSize& limit)
{
    const int emptyLineHeight = window->GetTextExtent("W").y;
    wxSize extent(0, 0);
    wxStringTokenizer lines(text, "\n", wxTOKEN_RET_EMPTY_ALL);
    while (lines.HasMoreTokens() && extent.x < limit.x && extent.y < limit.y) {
        const wxString line = lines.GetNextToken();
        if (line.length() >= static_cast<std::size_t>(limit.x))
            return wxSize(limit.x, extent.y);
        const wxSize lineExtent = line.empty() ? wxSize(0, emptyLineHeight) : window->GetTextExtent(line);
        extent.x = std::max(extent.x, lineExtent.x);
        extent.y += lineExtent.y;
    }
    return extent;
}

} // namespace

DialogTextPlain::DialogTextPlain(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, "dlgTextPlain", wxDefaultPosition, wxDefaultSize,
               wxCAPTION | wxCLOSE_BOX | wxRESIZE_BORDER, wxEmptyString)
{
    lblMessageHead = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                      "lblMessageHead");
    lblMessageHead->Hide();
    // Long lines wrap at word boundaries. GTK's default wrapping, which also breaks inside a
    // word, takes time that grows with the square of a line's length: a pasted line of 30,000
    // characters froze the dialog for over a minute. A word longer than the field stays whole.
    edtText = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                             wxTE_MULTILINE | wxTE_RICH2 | wxVSCROLL | wxTE_READONLY | wxTE_WORDWRAP,
                             wxDefaultValidator, "edtText");
    edtText->SetBackgroundColour(wxSystemSettings::GetColour(wxSYS_COLOUR_MENU));
    edtText->SetFont(wxFont(wxFontInfo().Family(wxFONTFAMILY_TELETYPE).FaceName(Zorvel::monospaceFaceName("Consolas"))));
    edtText->SetMinSize(minimumTextSize);
    lblMessageFoot = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                      "lblMessageFoot");
    lblMessageFoot->Hide();
    btnA = new wxButton(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "btnA");
    btnB = new wxButton(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "btnB");
    btnC = new wxButton(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "btnC");
    btnB->Hide();
    btnC->Hide();
    // Tab goes through the buttons from left to right, as they stand.
    btnB->MoveBeforeInTabOrder(btnA);
    btnC->MoveBeforeInTabOrder(btnB);
    btnA->SetFocus();
    // btnA is the negative or the only button, btnB (when a preset shows it) the affirmative one.
    bindDialogKeys(this, btnB, btnA);

    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->AddStretchSpacer(1);
    for (wxButton* button : {btnC, btnB, btnA})
        buttonRow->Add(button, 0, wxALL, 1);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(lblMessageHead, 0, wxEXPAND | wxALL, 1);
    column->Add(edtText, 1, wxEXPAND | wxALL, 1);
    column->Add(lblMessageFoot, 0, wxEXPAND | wxALL, 1);
    column->Add(buttonRow, 0, wxEXPAND);
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    outer->Add(column, 1, wxEXPAND | wxALL, 5);
    SetSizerAndFit(outer);

    Bind(wxEVT_CLOSE_WINDOW, &DialogTextPlain::onClose, this);
    btnA->Bind(wxEVT_BUTTON, &DialogTextPlain::onButtonA, this);
    btnB->Bind(wxEVT_BUTTON, &DialogTextPlain::onButtonB, this);
    btnC->Bind(wxEVT_BUTTON, &DialogTextPlain::onButtonC, this);
}

DialogTextPlain::~DialogTextPlain() = default;

void DialogTextPlain::setText(const std::wstring& text)
{
    edtText->ChangeValue(text);
}

std::wstring DialogTextPlain::getText() const
{
    return edtText->GetValue().ToStdWstring();
}

void DialogTextPlain::setTitle(const std::wstring& text)
{
    SetTitle(oneLineTitle(text));
}

void DialogTextPlain::setHead(const std::wstring& text)
{
    setMessageLine(lblMessageHead, text);
}

void DialogTextPlain::setFoot(const std::wstring& text)
{
    setMessageLine(lblMessageFoot, text);
}

void DialogTextPlain::setMessageLine(wxStaticText* line, const std::wstring& text)
{
    // The text as given: an "&" in a message is no mnemonic.
    line->SetLabelText(text);
    line->Show(!text.empty());
    relayout();
}

void DialogTextPlain::setEditable(bool editable)
{
    edtText->SetBackgroundColour(wxSystemSettings::GetColour(editable ? wxSYS_COLOUR_WINDOW : wxSYS_COLOUR_MENU));
    edtText->SetEditable(editable);
}

void DialogTextPlain::setAutoSize(bool autoSize)
{
    if (!autoSize) {
        edtText->SetMinSize(minimumTextSize);
        SetWindowStyleFlag(wxCAPTION | wxCLOSE_BOX | wxRESIZE_BORDER);
        relayout(true);
        return;
    }
    const std::wstring text = Tuvrin::trimRight(getText());
    setText(text);
    wxString measured(text);
    measured.Replace("\r", wxEmptyString);
    const wxRect workArea = wxDisplay(0u).GetClientArea();
    const wxSize extent = multiLineExtent(edtText, measured, workArea.GetSize());
    if (extent.x >= workArea.width || extent.y >= workArea.height)
        return;
    const wxSize size(extent.x + 10 + wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, this), extent.y + 10);
    edtText->SetMinSize(size);
    edtText->SetSize(size);
    SetWindowStyleFlag(wxCAPTION | wxCLOSE_BOX);
    relayout(true);
}

void DialogTextPlain::applyButtons()
{
    const Preset& preset = presetOf(Buttons);
    decorate(btnA, preset.a);
    btnA->Enable();
    btnA->Show();
    // An editor starts in its text; a viewer on its right-most button.
    if (edtText->IsEditable())
        edtText->SetFocus();
    else
        btnA->SetFocus();
    if (preset.b.label) {
        decorate(btnB, preset.b);
        btnB->Show();
    } else {
        btnB->Hide();
    }
    relayout();
}

void DialogTextPlain::relayout(bool fit)
{
    // Without the resizable border the size is fixed: GTK takes that style only at creation,
    // size hints at any time.
    const wxSize fitting = GetSizer()->ComputeFittingWindowSize(this);
    wxSize size = fitting;
    if (!fit)
        size.IncTo(GetSize());
    if (HasFlag(wxRESIZE_BORDER))
        SetSizeHints(fitting, wxDefaultSize);
    else
        SetSizeHints(size, size);
    SetSize(size);
    Layout();
}

bool DialogTextPlain::Show(bool show)
{
    if (show)
        applyButtons();
    return wxDialog::Show(show);
}

int DialogTextPlain::ShowModal()
{
    applyButtons();
    const int code = wxDialog::ShowModal();
    oClose_.afterModal(this);
    return code;
}

void DialogTextPlain::onButtonA(wxCommandEvent&)
{
    pressed(presetOf(Buttons).a.result, 0);
}

void DialogTextPlain::onButtonB(wxCommandEvent&)
{
    pressed(presetOf(Buttons).b.result, 1);
}

void DialogTextPlain::onButtonC(wxCommandEvent&)
{
}

void DialogTextPlain::onClose(wxCloseEvent&)
{
    oClose_.close(this);
}

void DialogTextPlain::pressed(std::int32_t result, int modalCode)
{
    Result = result;
    if (IsModal())
        EndModal(modalCode);
}

} // namespace Ondari
