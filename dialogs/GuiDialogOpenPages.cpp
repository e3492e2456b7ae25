// The open wizard's controls: the three framed steps (storage location, order, number) stacked
// above the button row, each control with its name, help text or tooltip, icon and handler.
#include "dialogs/GuiDialogOpen.h"

#include "dialogs/StorageLocation.h"
#include "guilib/DialogKeys.h"
#include "guilib/GlobalFonts.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/windowid.h>

#include <algorithm>

namespace Zorvel {

namespace {

// Each radio button has a control id of its own, reserved once for the whole run, so the
// handlers tell them apart by the event's id.
struct RadioIds {
    // A wxWindowIDRef holds a reference on its id, so the toolkit does not hand the number to
    // another control while radioIds lives, even after a wizard and its radio buttons are gone.
    wxWindowIDRef idNew = wxWindow::NewControlId();
    wxWindowIDRef idOpen = wxWindow::NewControlId();
    wxWindowIDRef numberNew = wxWindow::NewControlId();
    wxWindowIDRef numberOpen = wxWindow::NewControlId();
    wxWindowIDRef pathArchive = wxWindow::NewControlId();
    wxWindowIDRef pathExternal = wxWindow::NewControlId();
    wxWindowIDRef pathInternal = wxWindow::NewControlId();
    wxWindowIDRef pathProgram = wxWindow::NewControlId();
    wxWindowIDRef pathUser = wxWindow::NewControlId();
    wxWindowIDRef pathWork = wxWindow::NewControlId();
};
const RadioIds radioIds;

// Without a monospace font the control keeps the toolkit's default font, so callers need no check
// of their own.
void useMonospace(wxWindow* control)
{
    if (monospaceFont)
        control->SetFont(*monospaceFont);
}

// The style decides the grouping: wxRB_GROUP starts a new group, and a radio created after it with
// style 0 joins that group. The order of the calls is therefore part of the behaviour, not just of
// the looks.
wxRadioButton* createRadio(wxWindow* parent, int id, const wxString& label, long style, const wxString& help,
                           const wxString& name)
{
    // A label that needs 60 pixels gets a minimum width of 75, one that needs 110 gets 110; the -1
    // leaves the height to the toolkit.
    auto* radio = new wxRadioButton(parent, id, label, wxDefaultPosition, wxDefaultSize, style, wxDefaultValidator, name);
    // 75 pixels, or what this system's font needs for the label.
    radio->SetMinSize(wxSize(std::max(75, radio->GetBestSize().GetWidth()), -1));
    radio->SetHelpText(help);
    return radio;
}

// An edit field that keeps the height of one line, the height it is created with: once shown, GTK
// would give it nearly twice that, more than the wizard's 600 pixels leave room for.
wxTextCtrl* createLineEdit(wxWindow* parent, const wxString& value, long style, const wxString& help,
                           const wxString& name)
{
    auto* edit = new wxTextCtrl(parent, wxID_ANY, value, wxDefaultPosition, wxDefaultSize, style, wxDefaultValidator,
                                name);
    edit->SetMinSize(wxSize(250, -1));
    edit->SetHelpText(help);
    useMonospace(edit);
    // The width stays unlimited (-1), so a sizer can still stretch the field sideways. The height
    // has to be read here, before any layout has resized the control.
    edit->SetMaxSize(wxSize(-1, edit->GetSize().GetHeight()));
    return edit;
}

wxBitmapButton* createPreviewButton(wxWindow* parent, const char* artId, const wxString& tooltip,
                                    const wxString& name)
{
    auto* button = new wxBitmapButton(parent, wxID_ANY, wxArtProvider::GetBitmap(artId, wxART_BUTTON),
                                      wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
    button->SetToolTip(tooltip);
    // The lists are still empty while the controls are created, so there is nothing to preview
    // yet.
    button->Disable();
    return button;
}

wxListCtrl* createList(wxWindow* parent, const wxString& name)
{
    // Single selection means that at most one row is chosen at a time. No columns are inserted
    // here, and a report list shows no rows until it has some.
    auto* list = new wxListCtrl(parent, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxLC_REPORT | wxLC_SINGLE_SEL,
                                wxDefaultValidator, name);
    // The column heads and one row: the lists share what height the steps leave.
    list->SetMinSize(wxSize(-1, 50));
    useMonospace(list);
    return list;
}

// The head label of a step, full width.
void addHead(wxStaticBoxSizer* step, const wxString& text, const wxString& name)
{
    // The label is a child of the static box, not of the dialog. The other controls of the steps
    // follow the same rule through their local "box", because the toolkit expects the contents of
    // a static box sizer to share one kind of parent.
    step->Add(new wxStaticText(step->GetStaticBox(), wxID_ANY, text, wxDefaultPosition, wxDefaultSize, 0, name), 0,
              wxEXPAND | wxALL, 1);
}

// A row of step 2 or 3: the radio and its edit field.
void addRadioRow(wxStaticBoxSizer* step, wxRadioButton* radio, wxTextCtrl* edit)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    // Proportion 0 keeps the radio at its own width, while the edit field below gets 1 and takes
    // the rest of the row.
    row->Add(radio, 0, wxEXPAND | wxALL, 1);
    row->Add(edit, 1, wxEXPAND | wxALL, 1);
    step->Add(row, 0, wxEXPAND | wxALL, 1);
}

// The left column of steps 2 and 3: the radio above its two preview buttons. The buttons stand
// side by side: GTK's buttons are twice as tall as their icons, and one above the other they would
// take the height the lists need.
wxBoxSizer* previewColumn(wxRadioButton* radio, wxWindow* first, wxWindow* second)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttons->Add(first, 0, wxALL, 1);
    buttons->Add(second, 0, wxALL, 1);
    // The column is as wide as the wider of its two rows; when that is the radio, wxALIGN_RIGHT
    // moves the button pair to the right edge under it.
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(radio, 0, wxALL, 1);
    column->Add(buttons, 0, wxALIGN_RIGHT, 0);
    return column;
}

} // namespace

// Focus and selection both lead to the same handler, so moving to another row can call it twice.
// The handler must give the same result when it runs again for the row it has already taken.
void GuiDialogOpen::bindListMoves(wxListCtrl* list, void (GuiDialogOpen::*choose)(wxListEvent&))
{
    list->Bind(wxEVT_LIST_ITEM_FOCUSED, choose, this);
    list->Bind(wxEVT_LIST_ITEM_SELECTED, choose, this);
    list->Bind(wxEVT_CHAR, &GuiDialogOpen::onListKey, this);
}

// Walks storageLocations() and the local table in step, by index. The two must agree in order and
// in length, six entries: a seventh location would read past the table, and a missing last one
// would leave the user fields used after the loop unset. Whoever adds or moves a location changes
// both.
void GuiDialogOpen::createStepPath()
{
    sizStepPath_ = new wxStaticBoxSizer(wxVERTICAL, this, L"1. Speicherort für die Aufträge auswählen");
    wxWindow* box = sizStepPath_->GetStaticBox();
    addHead(sizStepPath_, pathQuestion, "lblPathHead");
    // The fields of the rows, in the order of storageLocations.
    const struct {
        // Pointers to members let one loop body fill different fields of the dialog.
        wxRadioButton* GuiDialogOpen::*radio;
        wxTextCtrl* GuiDialogOpen::*edit;
        int id;
    } rows[] = {
        {&GuiDialogOpen::rbnPathArchive_, &GuiDialogOpen::edtPathArchive_, radioIds.pathArchive},
        {&GuiDialogOpen::rbnPathExternal_, &GuiDialogOpen::edtPathExternal_, radioIds.pathExternal},
        {&GuiDialogOpen::rbnPathInternal_, &GuiDialogOpen::edtPathInternal_, radioIds.pathInternal},
        {&GuiDialogOpen::rbnPathProgram_, &GuiDialogOpen::edtPathProgram_, radioIds.pathProgram},
        {&GuiDialogOpen::rbnPathWork_, &GuiDialogOpen::edtPathWork_, radioIds.pathWork},
        {&GuiDialogOpen::rbnPathUser_, &GuiDialogOpen::edtPathUser_, radioIds.pathUser},
    };
    const std::vector<StorageLocation> locations = storageLocations();
    for (std::size_t index = 0; index < locations.size(); ++index) {
        const StorageLocation& location = locations[index];
        // Index 0 opens the group and the later radios join it, so one storage location at most is
        // selected.
        wxRadioButton* radio = createRadio(box, rows[index].id, location.label, index == 0 ? wxRB_GROUP : 0,
                                           location.help, wxString(L"rbnPath") + location.role);
        // Just the user's own location can be typed into. wxTE_PROCESS_ENTER is what makes the
        // field send wxEVT_TEXT_ENTER, which is bound after the loop; without that style Return
        // would not reach onPathUserChanged.
        wxTextCtrl* edit = createLineEdit(box, location.path, location.user ? wxTE_PROCESS_ENTER : wxTE_READONLY,
                                          location.help, wxString(L"edtPath") + location.role);
        // The dot binds tighter than ->*, so the member pointer is fetched from the row first and
        // then applied to this. For index 0 this sets rbnPathArchive_.
        this->*rows[index].radio = radio;
        this->*rows[index].edit = edit;
        // An unusable location keeps its row and still shows its path, but it cannot be chosen.
        radio->Enable(location.usable);
        radio->Bind(wxEVT_RADIOBUTTON, &GuiDialogOpen::onPathRadio, this, rows[index].id);
        if (location.user) {
            // Created inside the loop, directly after its edit field: the toolkit tabs through
            // controls in the order of their creation.
            btnPathUser_ = createButton(box, "Durch&suchen", "win32|shell32.dll|16772",
                                        L"Einen beliebigen, anderen Speicherort auswählen.", "btnPathUser");
            btnPathUser_->Bind(wxEVT_BUTTON, &GuiDialogOpen::onBrowse, this);
        }
        addStorageLocationRow(sizStepPath_, location, radio, edit, location.user ? btnPathUser_ : nullptr);
    }
    // The field exists only once the loop has run. The SetValue that follows sends no radio event,
    // so onPathRadio does not run for this first selection.
    edtPathUser_->Bind(wxEVT_TEXT_ENTER, &GuiDialogOpen::onPathUserChanged, this);
    // The toolkit selects the first radio of the group on creation.
    rbnPathUser_->SetValue(true);
}

// Creates the controls first, then binds them, then lays them out. The order of creation sets the
// tab order, so moving a line in the first part changes the keyboard path even though the layout
// stays the same.
void GuiDialogOpen::createStepOrder()
{
    sizStepOrder_ = new wxStaticBoxSizer(wxVERTICAL, this, L"2. Auftrag auswählen");
    wxWindow* box = sizStepOrder_->GetStaticBox();
    addHead(sizStepOrder_, L"Welchen Auftrag möchten Sie öffnen?", "lblIdHead");
    // Starts a group of its own, so choosing here leaves the storage location alone. Nothing in
    // this step selects another radio, so it begins on "Neu".
    rbnIdNew_ = createRadio(box, radioIds.idNew, "Neu", wxRB_GROUP, "Neuer Auftrag.", "rbnIdNew");
    edtIdNew_ = createLineEdit(box, wxEmptyString, 0, "Neuer Auftrag.", "edtIdNew");
    rbnIdOpen_ = createRadio(box, radioIds.idOpen, L"Öffnen", 0, L"Auftrag öffnen.", "rbnIdOpen");
    btnIdOpenPreviewCustomer_ = createPreviewButton(
        box, "win32|imageres.dll|130", "Kundenkonfiguration des ausgewählten Auftrags anzeigen.", "btnIdOpenPreviewCustomer");
    btnIdOpenPreviewContact_ = createPreviewButton(
        box, "win32|mssvp.dll|507", "Ansprechpartner des ausgewählten Auftrags anzeigen.", "btnIdOpenPreviewContact");
    lstIdOpen_ = createList(box, "lstIdOpen");
    chkIdOpen_ = new wxCheckBox(box, wxID_ANY, "Sch&reibschutz", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                "chkIdOpen");
    chkIdOpen_->SetToolTip(L"Auftrag schreibgeschützt öffnen.");

    rbnIdNew_->Bind(wxEVT_RADIOBUTTON, &GuiDialogOpen::onOrderRadio, this, radioIds.idNew);
    rbnIdOpen_->Bind(wxEVT_RADIOBUTTON, &GuiDialogOpen::onOrderRadio, this, radioIds.idOpen);
    btnIdOpenPreviewCustomer_->Bind(wxEVT_BUTTON, &GuiDialogOpen::onPreviewCustomer, this);
    btnIdOpenPreviewContact_->Bind(wxEVT_BUTTON, &GuiDialogOpen::onPreviewContact, this);
    bindListMoves(lstIdOpen_, &GuiDialogOpen::onOrderSelected);
    chkIdOpen_->Bind(wxEVT_CHECKBOX, &GuiDialogOpen::onReadOnlyChanged, this);

    addRadioRow(sizStepOrder_, rbnIdNew_, edtIdNew_);
    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    lower->Add(previewColumn(rbnIdOpen_, btnIdOpenPreviewCustomer_, btnIdOpenPreviewContact_), 0, wxEXPAND, 0);
    auto* right = new wxBoxSizer(wxVERTICAL);
    // The list takes all the spare height of the column; the check box below keeps its own.
    right->Add(lstIdOpen_, 1, wxEXPAND | wxALL, 1);
    right->Add(chkIdOpen_, 0, wxEXPAND | wxALL, 1);
    lower->Add(right, 1, wxEXPAND, 0);
    // Proportion 1 passes the height the step gains on to the list; the row with the new order
    // stays one line high.
    sizStepOrder_->Add(lower, 1, wxEXPAND | wxALL, 1);
}

// Built like step 2, but without a check box, so the list goes straight into the lower row and
// needs no column around it.
void GuiDialogOpen::createStepNumber()
{
    sizStepNumber_ = new wxStaticBoxSizer(wxVERTICAL, this, L"3. Auftragsnummer auswählen");
    wxWindow* box = sizStepNumber_->GetStaticBox();
    addHead(sizStepNumber_, L"Welche Auftragsnummer möchten Sie öffnen?", "lblNumberHead");
    rbnNumberNew_ = createRadio(box, radioIds.numberNew, "Neu", wxRB_GROUP, "Neue Auftragsnummer.", "rbnNumberNew");
    // Unlike the field for a new order, this one is read-only: the number is shown here, not
    // typed.
    edtNumberNew_ = createLineEdit(box, wxEmptyString, wxTE_READONLY, "Neue Auftragsnummer.", "edtNumberNew");
    rbnNumberOpen_ = createRadio(box, radioIds.numberOpen, L"Öffnen", 0, L"Auftragsnummer öffnen.", "rbnNumberOpen");
    btnNumberOpenPreviewPrintPlain_ =
        createPreviewButton(box, "win32|imageres.dll|102", "Klartext der ausgewählten Auftragsnummer anzeigen.",
                            "btnNumberOpenPreviewPrintPlain");
    btnNumberOpenPreviewPrintPdf_ = createPreviewButton(
        box, "win32|imageres.dll|90", "PDF der ausgewählten Auftragsnummer anzeigen.", "btnNumberOpenPreviewPrintPdf");
    lstNumberOpen_ = createList(box, "lstNumberOpen");

    rbnNumberNew_->Bind(wxEVT_RADIOBUTTON, &GuiDialogOpen::onNumberRadio, this, radioIds.numberNew);
    rbnNumberOpen_->Bind(wxEVT_RADIOBUTTON, &GuiDialogOpen::onNumberRadio, this, radioIds.numberOpen);
    btnNumberOpenPreviewPrintPlain_->Bind(wxEVT_BUTTON, &GuiDialogOpen::onPreviewPlaintext, this);
    btnNumberOpenPreviewPrintPdf_->Bind(wxEVT_BUTTON, &GuiDialogOpen::onPreviewPdf, this);
    bindListMoves(lstNumberOpen_, &GuiDialogOpen::onNumberSelected);

    addRadioRow(sizStepNumber_, rbnNumberNew_, edtNumberNew_);
    auto* lower = new wxBoxSizer(wxHORIZONTAL);
    lower->Add(previewColumn(rbnNumberOpen_, btnNumberOpenPreviewPrintPlain_, btnNumberOpenPreviewPrintPdf_), 0,
               wxEXPAND, 0);
    lower->Add(lstNumberOpen_, 1, wxEXPAND | wxALL, 1);
    sizStepNumber_->Add(lower, 1, wxEXPAND | wxALL, 1);
}

void GuiDialogOpen::createButtons()
{
    btnCancel_ = createButton(this, "&Abbrechen", "win32|comres.dll|2861", wxEmptyString, "btnCancel");
    btnOk_ = createButton(this, "&OK", "win32|comres.dll|2859", wxEmptyString, "btnOk");
    btnCancel_->Bind(wxEVT_BUTTON, &GuiDialogOpen::onCancel, this);
    btnOk_->Bind(wxEVT_BUTTON, &GuiDialogOpen::onOK, this);
    // Needs both buttons, so it comes after their creation.
    Ondari::bindDialogKeys(this, btnOk_, btnCancel_);
    sizButtons_ = new wxBoxSizer(wxHORIZONTAL);
    // The spacer is the one item in the row with a proportion, so it takes all the spare width and
    // pushes the buttons to the right; a factor of 1 would do the same as 10.
    sizButtons_->AddStretchSpacer(10);
    sizButtons_->Add(btnOk_, 0, wxALL, 3);
    sizButtons_->Add(btnCancel_, 0, wxALL, 3);
}

// Expects the three steps and the button row to exist already, since it puts their sizers into one
// column.
void GuiDialogOpen::initLayout()
{
    SetMinSize(wxSize(800, 600));
    // With wxSIZE_USE_EXISTING the two -1 values keep the current position; the size starts at the
    // minimum set above.
    SetSize(-1, -1, 800, 600, wxSIZE_USE_EXISTING);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(sizStepPath_, 0, wxEXPAND | wxALL, 3);
    // Steps 2 and 3 share the spare height equally: with both above their minimum, a window 100
    // pixels taller gives each about 50. Step 1 and the buttons keep their height.
    column->Add(sizStepOrder_, 1, wxEXPAND | wxALL, 3);
    column->Add(sizStepNumber_, 1, wxEXPAND | wxALL, 3);
    column->Add(sizButtons_, 0, wxEXPAND, 0);
    // From here the dialog owns the column and, through it, the nested sizers; none of them may be
    // deleted separately.
    SetSizer(column, true);
}

} // namespace Zorvel
