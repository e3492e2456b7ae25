/*
 * Builds and runs the panel of one order: a grid of positions, a grid of tax sums, the contact and
 * order fields and a column of command buttons. Rows are written by the add and fill methods,
 * while button handlers pass the selected index to Order and then bring selection, labels and
 * status text in line with the result. The selected row in iPosition_ and the flag bReadOnly_
 * decide what the handlers may do. Widths depend on each other: captions and summary columns are
 * sized first, then the fields give way, then the sizers run. Fitting the description column is
 * put off through bLayoutPending_ until the next paint.
 */
#include "app/GuiPanelOrder.h"

#include "app/Main.h"
#include "app/PositionCellRenderer.h"
#include "app/PositionGridTable.h"
#include "base/Convert.h"
#include "base/Trace.h"
#include "data/ListGrid.h"
#include "data/SystemColours.h"
#include "guilib/ArtControls.h"
#include "guilib/DialogKeys.h"
#include "guilib/GlobalFonts.h"
#include "guilib/GridRowView.h"
#include "guilib/TabTraversal.h"
#include "orders/AmountText.h"
#include "orders/Order.h"
#include "orders/PositionSelection.h"
#include "orders/ProviderOrder.h"

#include <algorithm>
#include <optional>

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/valtext.h>
#include <wx/wrapsizer.h>

namespace Zorvel {

namespace {

// The column tables in createPositionGrid and fillPositionRow are sized by this and must list the
// columns in the same order. An entry left out there still compiles and gives an empty column.
constexpr int positionColumns = 7;
// Column 0 of a position row holds the description; its text colour tells whether the position
// is hidden.
constexpr int descriptionColumn = 0;
// The last column of a position row holds its running balance.
constexpr int balanceColumn = positionColumns - 1;
// A provisional height: fillPositionRow replaces it once the row's text can be measured.
constexpr int positionRowHeight = 35;
constexpr int summaryColumns = 4;
// The designed widths of the summary's columns; a caption wider in this system's font widens its
// column.
constexpr int summaryWidths[summaryColumns] = {50, 80, 80, 80};

// The -1 leaves the height to the control. The captions above the button groups use this size too,
// so they line up with the buttons.
const wxSize buttonSize(120, -1);
const wxSize captionSize(95, -1);
// Starting width of the fields; fitFieldsBesideSummary takes from it what wider captions and
// summary columns need.
constexpr int fieldMinWidth = 200;
// The narrowest a contact or order field gets beside a wide summary.
constexpr int fieldFloorWidth = 50;
// Used as the maximum size of the limit field and as the upper bound of its minimum width.
constexpr int limitFieldWidth = 100;
// What a one-line text field's frame and padding take of its width (the toolkit's own estimate
// counts the text's offset as well and is far too large).
constexpr int textFieldFrame = 18;

// These two colours also carry state: updateToggleButton compares a cell's colour with
// shownTextColour to learn whether the position is hidden. Any other colour on a description cell
// would make a visible position count as hidden.
const wxColour hiddenTextColour(192, 192, 192);
const wxColour shownTextColour(0, 0, 0);

// Named after the present state of the position, not after what a press of the button will do.
const char* const toggleArtShown = "win32|urlmon.dll|101";
const char* const toggleArtHidden = "win32|urlmon.dll|100";

const wchar_t* const limitTooltip =
    L"Das vom Kunden festgelegte Preislimit. Das Limit wird beim Bruttopreis farblich dargestellt. Die Farben "
    L"sind: Grün = Unterhalb des Limits; Gelb = Innerhalb des Limits mit Toleranz; Rot = Überhalb des Limits. "
    L"Wenn der Kunde kein Limit festgelegt hat, bleibt diese Angabe leer. Bevor man dieses Limit überschreitet, "
    L"sollte der Kunde darüber informiert werden.";

// The result can be an invalid bitmap when no art provider knows the id, so it needs an IsOk check
// before use.
wxBitmap buttonBitmap(const wxString& artId)
{
    return wxArtProvider::GetBitmap(artId, wxART_BUTTON);
}

// A button whose label warns in red while it can be pressed. Disabled it shows the theme's
// disabled colour: a colour of its own would look the same in both states.
class WarningButton : public wxButton {
public:
    bool Enable(bool enable = true) override
    {
        // The base class returns false when the state does not change, so the colour is touched
        // only on a real switch.
        if (!wxButton::Enable(enable))
            return false;
        // wxNullColour drops the button's own colour and gives the theme's back.
        SetForegroundColour(enable ? *wxRED : wxNullColour);
        return true;
    }
};

// The status text once a command that showed the position editor is done: the failure, or the
// success unless the editor left a note about what it stored while it was open (the text no
// longer is the one the command began with), which stays in view.
void finishEditorStatus(const std::wstring& begun, bool ok, const std::wstring& done, const std::wstring& failed)
{
    // A failure replaces whatever the editor wrote. On success the comparison decides: if the text
    // is still "Position 3 wird geöffnet...", the done text follows; if it is anything else, it
    // stays.
    if (!ok)
        Main::setStatusText(failed);
    else if (Main::getStatusText() == begun)
        Main::setStatusText(done);
}

} // namespace

// The order of the steps matters. The buttons must exist before connectPositionButtons, and both
// grids and all captions and fields before createLayout, which measures them. The currency symbol
// in the column captions is already set by the base class.
GuiPanelOrder::GuiPanelOrder(wxWindow* parent, const bool& readOnly)
    : GuiPanel(parent)
{
    // Must come before the sections are created: they read the flag to lock fields and to decide
    // which buttons are enabled.
    bReadOnly_ = readOnly;
    Tuvrin::debugLine("+GuiPanelOrder");
    Bind(wxEVT_PAINT, &GuiPanelOrder::onPaint, this);
    Bind(wxEVT_SIZE, &GuiPanelOrder::onSize, this);
    createPositionGrid();
    createControlSection();
    connectPositionButtons();
    createSummaryGrid();
    createContactSection();
    createOrderSection();
    createLayout();
    bindSettingsCommands();
    // Tab goes from control to control, also out of a grid and past a combo box's arrow.
    Ondari::tabThroughChildren(this);
    // Size events during construction may have set the flag. The next line does the fitting
    // directly, so the first paint need not repeat it.
    bLayoutPending_ = false;
    fitGridColumn(grdPosition, descriptionColumn);
    parent->Layout();
}

GuiPanelOrder::~GuiPanelOrder()
{
    Tuvrin::debugLine("-GuiPanelOrder");
}

// ---- Sections

void GuiPanelOrder::createPositionGrid()
{
    // With wxWANTS_CHARS the grid receives keys such as Tab and Enter, which dialog navigation
    // would otherwise take.
    grdPosition = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "grdPosition");
    grdPosition->SetDefaultCellBackgroundColour(grdPosition->GetLabelBackgroundColour());
    grdPosition->SetTabBehaviour(wxGrid::Tab_Leave);
    grdPosition->Bind(wxEVT_GRID_SELECT_CELL, &GuiPanelOrder::onPositionSelected, this);
    grdPosition->GetGridWindow()->Bind(wxEVT_SIZE, &GuiPanelOrder::onPositionGridSize, this);
    // The grid takes ownership of the table through the true argument. The table has to be set
    // before the column labels below, which are stored in it; it starts without rows, and
    // appendPositionRow adds them.
    grdPosition->SetTable(new PositionGridTable(0, positionColumns), true, wxGrid::wxGridSelectCells);
    // Replaces the renderer for string cells, and the grid keeps both objects. fillPositionRow
    // casts the default string renderer to PositionCellRenderer, so this registration and that
    // cast must be changed together.
    grdPosition->RegisterDataType(wxGRID_VALUE_STRING, new PositionCellRenderer(), new wxGridCellTextEditor());
    // This general lower limit must stay below the minimum widths set per column further down,
    // because the grid ignores a smaller column minimum.
    grdPosition->SetColMinimalAcceptableWidth(3);
    grdPosition->SetRowLabelSize(35);
    const struct {
        std::wstring caption;
        int width;
    } columns[positionColumns] = {
        {L"Bezeichnung", 200},
        {L"Menge", 45},
        {L"Einheit", 45},
        {L"Einzelpreis\nin " + sCurrency_, 75},
        {L"MwSt.\n-Typ", 40},
        {L"Gesamtpreis\nin " + sCurrency_, 75},
        {L"Saldo\nin " + sCurrency_, 75},
    };
    // The designed width is also the minimum, so the user can't drag a column narrower than that;
    // the description, for instance, stops at 200.
    for (int column = 0; column < positionColumns; ++column) {
        grdPosition->SetColLabelValue(column, columns[column].caption);
        grdPosition->SetColMinimalWidth(column, columns[column].width);
        grdPosition->SetColSize(column, columns[column].width);
    }
}

void GuiPanelOrder::createSummaryGrid()
{
    // The height is fixed at 190 and the width left open. Rows arrive later through addSummaryRow.
    grdSummary = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxSize(-1, 190), wxWANTS_CHARS, "grdSummary");
    grdSummary->SetDefaultCellBackgroundColour(grdSummary->GetLabelBackgroundColour());
    grdSummary->SetTabBehaviour(wxGrid::Tab_Leave);
    grdSummary->CreateGrid(0, summaryColumns, wxGrid::wxGridSelectCells);
    grdSummary->SetColMinimalAcceptableWidth(3);
    grdSummary->SetRowLabelSize(60);
    const std::wstring captions[summaryColumns] = {L"Steuer\nin %", L"Netto\nin " + sCurrency_,
                                                   L"Steuerbetrag\nin " + sCurrency_, L"Brutto\nin " + sCurrency_};
    for (int column = 0; column < summaryColumns; ++column) {
        grdSummary->SetColLabelValue(column, captions[column]);
        // The designed width, or what the caption needs in the label font of this system.
        grdSummary->SetColSize(column, -1);
        // The column has just been sized to its label, so GetColSize returns what the caption
        // needs. With a designed width of 80, a caption needing 92 gives 92 and one needing 70
        // gives 80.
        const int width = std::max(summaryWidths[column], grdSummary->GetColSize(column));
        // Stored by position, so entry 2 belongs to column 2. fitSummaryColumns reads it as the
        // lower bound, which is why this method may run only once per panel: further entries would
        // land behind the first four and not be read.
        oSummaryNarrowest_.push_back(width);
        grdSummary->SetColMinimalWidth(column, width);
        grdSummary->SetColSize(column, width);
    }
}

wxStaticText* GuiPanelOrder::addCaption(const wxString& label, const wxString& name)
{
    auto* caption =
        new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, buttonSize, wxALIGN_CENTRE_HORIZONTAL, name);
    // Set after creation because the bold font may have to be derived from the caption's own font.
    caption->SetFont(boldSharedFont(defaultFont, caption));
    return caption;
}

wxButton* GuiPanelOrder::addButton(const wxString& label, const wxString& artId, const wxString& tooltip,
                                   const wxString& name, bool warning)
{
    // Default construction followed by Create lets both button classes share the code below.
    // Enable is virtual, so the red label also works through the wxButton pointer.
    wxButton* button = warning ? new WarningButton() : new wxButton();
    button->Create(this, wxID_ANY, label, wxDefaultPosition, buttonSize, wxBU_EXACTFIT, wxDefaultValidator, name);
    Ondari::setButtonArt(button, artId, tooltip);
    // Disabled until its command is connected.
    button->Disable();
    // The panel is the parent and deletes the button, so callers keep a plain pointer.
    return button;
}

void GuiPanelOrder::createControlSection()
{
    // The question mark stands until selectPosition puts the number of the selected row in its
    // place.
    lblControlPosition = addCaption("Position ?:", "lblControlPosition");
    btnPositionNew =
        addButton("&Neu...", "win32|ieframe.dll|31062", "Eine neue Position erstellen.", "btnPositionNew");
    btnControlPositionOpen = addButton(L"Ö&ffnen...", "win32|shell32.dll|16772", L"Ausgewählte Position öffnen.",
                                       "btnControlPositionOpen");
    // A neutral label for the time without a selection; updateToggleButton changes it to
    // "Ausblenden" or "Einblenden".
    btnControlPositionToggle = addButton("B&lenden", toggleArtShown, L"Ausgewählte Position Ein/Aus -Blenden.",
                                         "btnControlPositionToggle");
    // The last argument makes this a WarningButton, red while a position can be deleted.
    btnControlPositionDelete = addButton(L"L&öschen...", "win32|shell32.dll|33", L"Ausgewählte Position löschen.",
                                         "btnControlPositionDelete", true);
    btnControlPositionMoveUp = addButton("H&och", "win32|shell32.dll|16749",
                                         L"Ausgewählte Position um eins nach oben schieben.", "btnControlPositionMoveUp");
    btnControlPositionMoveDown =
        addButton("R&unter", "win32|shell32.dll|16750", L"Ausgewählte Position um eins nach unten schieben.",
                  "btnControlPositionMoveDown");
    // The leading line break leaves an empty line above the caption and so sets the group apart.
    lblControlSettings = addCaption("\nEinstellungen:", "lblControlSettings");
    btnControlSettingsCustomer = addButton("Kun&de...", "win32|imageres.dll|130", "Kundeneinstellungen.",
                                           "btnControlSettingsCustomer");
    btnControlSettingsContact_ = addButton("Ansprech&p...", "win32|mssvp.dll|507",
                                           "Ansprechpartner des Kunden einstellen.", "btnControlSettingsContact_");
    lblControlOrder = addCaption("\nAuftrag:", "lblControlOrder");
    btnControlOrderDiamond = addButton("Dia&manten...", "win32|certmgr.dll|449", L"Diamantendatei öffnen.",
                                       "btnControlOrderDiamond");
    btnControlOrderDirectory = addButton("Ver&zeichnis...", "win32|shell32.dll|46", L"Auftragsverzeichnis öffnen.",
                                         "btnControlOrderDirectory");
}

// Proportion 0 keeps the caption at its own width while the field added after it takes the rest.
// alignRowCaptions may widen the caption later.
wxStaticText* GuiPanelOrder::addRowCaption(wxBoxSizer* row, const wxString& label, const wxString& name)
{
    auto* caption = new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, captionSize, wxALIGN_RIGHT, name);
    row->Add(caption, 0, wxALL, 1);
    return caption;
}

// Sets two members in one call: the caption through the reference to the pointer, the field
// through the return value. szrContact_ must exist beforehand.
wxTextCtrl* GuiPanelOrder::addContactRow(const wxString& label, const wxString& labelName, wxStaticText*& caption,
                                         const wxString& name)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    caption = addRowCaption(row, label, labelName);
    auto* field = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_READONLY,
                                 wxDefaultValidator, name);
    field->SetMinSize(wxSize(fieldMinWidth, -1));
    row->Add(field, 1, wxALL | wxEXPAND, 1);
    // Equal proportions give the rows an equal share of the height.
    szrContact_->Add(row, 1, wxALL | wxEXPAND, 1);
    return field;
}

void GuiPanelOrder::createContactSection()
{
    // Belongs to no window yet; createLayout puts it into the panel's sizer tree, which then owns
    // it.
    szrContact_ = new wxBoxSizer(wxVERTICAL);
    edtContactCustomer = addContactRow("Kunde: ", "lblContactCustomer", lblContactCustomer, "edtContactCustomer");
    edtContactPerson = addContactRow("Ansprechpartner: ", "lblContactPerson", lblContactPerson, "edtContactPerson");
    edtContactPhone = addContactRow("Telefon: ", "lblContactPhone", lblContactPhone, "edtContactPhone");
    edtContactMobile = addContactRow("Handy: ", "lblContactMobile", lblContactMobile, "edtContactMobile");
    edtContactEmail = addContactRow("E-Mail: ", "lblContactEmail", lblContactEmail, "edtContactEmail");
}

// The list is created empty. As with addContactRow, the caption comes back through the reference,
// and szrOrder_ must exist first.
wxComboBox* GuiPanelOrder::addChoiceRow(const wxString& label, const wxString& labelName, wxStaticText*& caption,
                                        const wxString& name, const wxString& tooltip)
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    caption = addRowCaption(row, label, labelName);
    caption->SetToolTip(tooltip);
    auto* choice = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                  wxCB_READONLY | wxCB_DROPDOWN, wxDefaultValidator, name);
    choice->SetToolTip(tooltip);
    setSharedFont(choice, monospaceFont);
    // wxCB_READONLY merely prevents typing, and a choice could still be made. Disabling the
    // control is what locks it for a read-only order.
    choice->Enable(!bReadOnly_);
    row->Add(choice, 1, wxALL | wxEXPAND, 1);
    szrOrder_->Add(row, 1, wxALL | wxEXPAND, 1);
    return choice;
}

void GuiPanelOrder::createOrderSection()
{
    szrOrder_ = new wxBoxSizer(wxVERTICAL);

    auto* limitRow = new wxBoxSizer(wxHORIZONTAL);
    lblOrderLimit = addRowCaption(limitRow, "Auftragslimit: ", "lblOrderLimit");
    // For a read-only order the field is made read-only instead of disabled, so its text can still
    // be selected and copied. The validator restricts typing to numeric characters.
    edtOrderLimit =
        new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                       wxTE_RIGHT | (bReadOnly_ ? wxTE_READONLY : 0), wxTextValidator(wxFILTER_NUMERIC), "edtOrderLimit");
    // Without this maximum the proportion of 1 would stretch the field over the whole row and push
    // the currency symbol away from the figure.
    edtOrderLimit->SetMaxSize(wxSize(limitFieldWidth, -1));
    setSharedFont(edtOrderLimit, monospaceFont);
    limitRow->Add(edtOrderLimit, 1, wxALL | wxEXPAND, 1);
    lblOrderLimit2 = new wxStaticText(this, wxID_ANY, sCurrency_, wxDefaultPosition, wxSize(20, -1), 0, "lblOrderLimit2");
    limitRow->Add(lblOrderLimit2, 0, wxALL, 1);
    for (wxWindow* control : {static_cast<wxWindow*>(lblOrderLimit), static_cast<wxWindow*>(edtOrderLimit),
                              static_cast<wxWindow*>(lblOrderLimit2)})
        control->SetToolTip(limitTooltip);
    // SetValue raises this event as well as typing does, so filling the field that way also runs
    // onLimitChanged; ChangeValue does not raise it.
    edtOrderLimit->Bind(wxEVT_TEXT, &GuiPanelOrder::onLimitChanged, this);
    szrOrder_->Add(limitRow, 1, wxALL | wxEXPAND, 1);

    cmbOrderType = addChoiceRow("Auftragstyp: ", "lblOrderType", lblOrderType, "cmbOrderType",
                                "Der Typ dieses Auftrags.");
    cmbOrderType->SetMinSize(wxSize(fieldMinWidth, -1));
    cmbOrderType->Bind(wxEVT_COMBOBOX, &GuiPanelOrder::onTypeChanged, this);
    cmbOrderPayment = addChoiceRow("Bezahlmethode: ", "lblOrderPayment", lblOrderPayment, "cmbOrderPayment",
                                   L"Die vom Kunden gewählte Bezahlmethode.");
    cmbOrderPayment->Bind(wxEVT_COMBOBOX, &GuiPanelOrder::onPaymentChanged, this);
    cmbOrderIssuer = addChoiceRow("Aussteller: ", "lblOrderIssuer", lblOrderIssuer, "cmbOrderIssuer",
                                  "Der Aussteller dieses Dokuments, also die Person, die diesen Auftrag "
                                  "exportiert/druckt und unterschreibt.");
    cmbOrderIssuer->Bind(wxEVT_COMBOBOX, &GuiPanelOrder::onIssuerChanged, this);
}

void GuiPanelOrder::createLayout()
{
    // Comes first because the minimum sizes it sets are what the sizers below calculate with.
    alignRowCaptions();
    // Nesting the order rows below the contact rows makes one block, whose captions and fields
    // share their left edges.
    szrContact_->Add(szrOrder_, 0, wxALL, 0);

    auto* bottomRow = new wxBoxSizer(wxHORIZONTAL);
    bottomRow->Add(szrContact_, 0, wxALL, 1);
    bottomRow->AddStretchSpacer(10);
    bottomRow->Add(grdSummary, 1, wxALL | wxEXPAND, 1);

    auto* leftColumn = new wxBoxSizer(wxVERTICAL);
    // The grid has the only proportion above 0 in this column, so it takes all height the bottom
    // row doesn't need.
    leftColumn->Add(grdPosition, 1, wxALL | wxEXPAND, 1);
    leftColumn->Add(bottomRow, 0, wxALL | wxALIGN_RIGHT, 1);

    // Wraps into a second column when the window is too low for all buttons.
    auto* buttonColumn = new wxWrapSizer(wxVERTICAL, wxEXTEND_LAST_ON_EACH_LINE | wxREMOVE_LEADING_SPACES);
    const auto addToColumn = [buttonColumn](wxWindow* control) { buttonColumn->Add(control, 0, wxALL, 1); };
    for (wxWindow* control : {static_cast<wxWindow*>(lblControlPosition), static_cast<wxWindow*>(btnPositionNew),
                              static_cast<wxWindow*>(btnControlPositionOpen),
                              static_cast<wxWindow*>(btnControlPositionToggle),
                              static_cast<wxWindow*>(btnControlPositionDelete),
                              static_cast<wxWindow*>(btnControlPositionMoveUp),
                              static_cast<wxWindow*>(btnControlPositionMoveDown)})
        addToColumn(control);
    buttonColumn->AddStretchSpacer(1);
    for (wxWindow* control : {static_cast<wxWindow*>(lblControlSettings),
                              static_cast<wxWindow*>(btnControlSettingsCustomer),
                              static_cast<wxWindow*>(btnControlSettingsContact_), static_cast<wxWindow*>(lblControlOrder),
                              static_cast<wxWindow*>(btnControlOrderDiamond),
                              static_cast<wxWindow*>(btnControlOrderDirectory)})
        addToColumn(control);

    auto* mainSizer = new wxBoxSizer(wxHORIZONTAL);
    mainSizer->Add(leftColumn, 1, wxALL | wxEXPAND, 1);
    // wxEXPAND gives the button column the full height of the panel, and that height decides where
    // it wraps.
    mainSizer->Add(buttonColumn, 0, wxEXPAND, 0);
    // The panel now owns the whole sizer tree, including szrContact_ and szrOrder_.
    SetSizer(mainSizer, true);
}

void GuiPanelOrder::alignRowCaptions()
{
    wxStaticText* const captions[] = {lblContactCustomer, lblContactPerson, lblContactPhone, lblContactMobile,
                                      lblContactEmail,    lblOrderLimit,    lblOrderType,    lblOrderPayment,
                                      lblOrderIssuer};
    // Two passes: first find the widest caption, then give that width to all of them. If the
    // widest needs 112 instead of 95, all nine get 112; if none needs more than 95, they stay at
    // 95.
    int width = captionSize.x;
    for (const wxStaticText* caption : captions)
        width = std::max(width, caption->GetBestSize().x);
    for (wxStaticText* caption : captions)
        caption->SetMinSize(wxSize(width, -1));
    // Must follow the loop, since it reads the new caption width.
    fitFieldsBesideSummary();
}

void GuiPanelOrder::fitFieldsBesideSummary()
{
    // Sums up how far the summary columns exceed their designed widths. With columns of 50, 92, 80
    // and 104 that is 0 + 12 + 0 + 24 = 36.
    int summaryExtra = 0;
    for (int column = 0; column < summaryColumns; ++column)
        summaryExtra += grdSummary->GetColSize(column) - summaryWidths[column];
    // One caption can stand for the rest because alignRowCaptions gave them the same minimum
    // width.
    const int captionExtra = lblContactCustomer->GetMinSize().x - captionSize.x;
    // The fields pay for the extra width, so the row as a whole stays as wide as designed. With 17
    // more for captions and 36 more for the summary, a field gets 200 - 17 - 36 = 147; once the
    // extras exceed 150, the floor of 50 applies.
    const int fieldWidth = std::max(fieldFloorWidth, fieldMinWidth - captionExtra - summaryExtra);
    for (wxWindow* field : {static_cast<wxWindow*>(edtContactCustomer), static_cast<wxWindow*>(edtContactPerson),
                            static_cast<wxWindow*>(edtContactPhone), static_cast<wxWindow*>(edtContactMobile),
                            static_cast<wxWindow*>(edtContactEmail), static_cast<wxWindow*>(cmbOrderType),
                            static_cast<wxWindow*>(cmbOrderPayment), static_cast<wxWindow*>(cmbOrderIssuer)})
        setFieldWidth(field, fieldWidth);
    // The limit field, at most as wide as designed, may give back down to what its figure needs.
    const int limitWidth = edtOrderLimit->GetTextExtent(edtOrderLimit->GetValue()).x + textFieldFrame;
    // A figure 30 pixels wide gives a minimum of 48, and an empty field 18. A figure needing more
    // than 100 is held at 100, the field's maximum.
    setFieldWidth(edtOrderLimit, std::min(limitFieldWidth, limitWidth));
}

// Changes just the minimum size; the new width shows after the next Layout, which is left to the
// caller.
void GuiPanelOrder::setFieldWidth(wxWindow* field, int width)
{
    // A field keeps the height the panel was first laid out with: once shown, the toolkit asks
    // more height of a text field than at its creation, and the taller rows would take the
    // position grid's room in the smallest main window.
    const int height = field->GetMinSize().y > 0 ? field->GetMinSize().y : field->GetBestSize().y;
    // On the first call the minimum height is still unset, so the best height is taken and stored
    // here. Later calls find it and use it again.
    field->SetMinSize(wxSize(width, height));
}

// ---- Rows

void GuiPanelOrder::setContact(const std::wstring& customer, const std::wstring& person, const std::wstring& phone,
                               const std::wstring& mobile, const std::wstring& email)
{
    // The fields are read-only for the user, but the program can still set their text.
    edtContactCustomer->SetValue(customer);
    edtContactPerson->SetValue(person);
    edtContactPhone->SetValue(phone);
    edtContactMobile->SetValue(mobile);
    edtContactEmail->SetValue(email);
}

// Appends at the end but fills the row named by uIndex_, so positions must be added in ascending
// order from 0. With two rows present, the next position needs index 2. Without a balance, the
// position's own one is shown.
bool GuiPanelOrder::addPositionRow(const DataOrder::Position* position, const std::optional<Decimal<6>>& balance)
{
    if (!position)
        return false;
    if (!appendPositionRow())
        return reportFailedRow(grdPosition, L"Failed to add new position row #%d!", grdPosition);
    // What the selected position allows depends on the rows added after it.
    if (iPosition_ >= 0)
        enableMoveButtons();
    if (!fillPositionRow(position, balance))
        return false;
    // During a refill the selection returns as soon as its row exists: with position 4 selected,
    // rows 0 to 3 are added without being marked, and the fifth brings cursor and selection back.
    if (static_cast<int>(position->uIndex_) == iPosition_)
        showSelectedRow();
    return true;
}

bool GuiPanelOrder::appendPositionRow()
{
    // The grid puts its cursor on the first row added to it, which selects that row. That is
    // the selection of a new panel; a refill keeps the position the user selected.
    std::optional<wxEventBlocker> keepSelection;
    // The blocker sits in an optional declared outside the condition so that it lasts until the
    // method returns and covers AppendRows. While iPosition_ is negative nothing is blocked, and
    // the first row becomes the selection.
    if (iPosition_ >= 0)
        keepSelection.emplace(grdPosition, wxEVT_GRID_SELECT_CELL);
    return grdPosition->AppendRows(1, true);
}

void GuiPanelOrder::showSelectedRow()
{
    // The cursor follows from where the grid put it, without selecting anew.
    const wxEventBlocker quiet(grdPosition, wxEVT_GRID_SELECT_CELL);
    // Without a cursor the grid reports column -1, which becomes 0; otherwise the user's column is
    // kept. iPosition_ must be an existing row here.
    grdPosition->SetGridCursor(iPosition_, std::max(grdPosition->GetGridCursorCol(), 0));
    grdPosition->SelectRow(iPosition_);
    Ondari::showWholeRow(*grdPosition, iPosition_);
}

// Writes the complete row, so it serves new rows and changed ones alike. A null position or an
// index beyond the last row returns false and changes nothing.
bool GuiPanelOrder::fillPositionRow(const DataOrder::Position* position, const std::optional<Decimal<6>>& balance)
{
    if (!position || position->uIndex_ >= static_cast<std::uint32_t>(grdPosition->GetNumberRows()))
        return false;
    // The description reads the protocol file, which refreshes the position's note whether
    // its protocol is empty; nothing else of the position changes.
    auto* readable = const_cast<DataOrder::Position*>(position);
    const int row = static_cast<int>(position->uIndex_);
    const wxColour background = listRowColour(bReadOnly_, row);
    // More than decoration: updateToggleButton later reads the hidden state back from this colour.
    const wxColour text = position->Ausblenden ? hiddenTextColour : shownTextColour;
    grdPosition->SetRowSize(row, positionRowHeight);
    grdPosition->SetRowLabelValue(row, std::to_wstring(row) + L" ");
    grdPosition->SetRowLabelAlignment(wxALIGN_RIGHT, wxALIGN_TOP);

    // A null character means there is no type. The cell then gets a single blank, as a string made
    // from that character would hold a null.
    const wchar_t vat = position->getVatType();
    // In the grid's own text type, so that the description, which may run to megabytes, is no
    // longer held in its first form while the grid copies it.
    const struct {
        // One entry per column, in the order of the column captions. All values are computed
        // before the first cell is written.
        wxString value;
        int alignment;
        const wxFont* font;
    } cells[positionColumns] = {
        {readable->getDescription(), wxALIGN_LEFT, defaultFont},
        {quantityCellText(position->Menge), wxALIGN_RIGHT, monospaceFont},
        {position->getArticleUnit(), wxALIGN_LEFT, defaultFont},
        {amountCellText(position->getPriceUnit()), wxALIGN_RIGHT, monospaceFont},
        {vat == L'\0' ? std::wstring(L" ") : std::wstring(1, vat), wxALIGN_CENTRE, defaultFont},
        {amountCellText(position->getPriceTotal()), wxALIGN_RIGHT, monospaceFont},
        {amountCellText(balance ? *balance : position->getBalance()), wxALIGN_RIGHT, monospaceFont},
    };
    for (int column = 0; column < positionColumns; ++column) {
        grdPosition->SetCellAlignment(row, column, cells[column].alignment, wxALIGN_BOTTOM);
        grdPosition->SetCellBackgroundColour(row, column, background);
        setCellFont(grdPosition, row, column, cells[column].font);
        grdPosition->SetCellTextColour(row, column, text);
        grdPosition->SetCellValue(row, column, cells[column].value);
        // Keeps the text editor registered for the grid from opening on these cells.
        grdPosition->SetReadOnly(row, column);
    }
    // Multi-line descriptions make tall rows.
    const wxGridCellRendererPtr renderer(grdPosition->GetDefaultRendererForType(wxGRID_VALUE_STRING));
    // Measured after the loop because the height depends on the texts and fonts now in the cells.
    // The cast holds because createPositionGrid registered this renderer for strings.
    const int height = static_cast<PositionCellRenderer&>(*renderer).rowHeight(*grdPosition, row);
    grdPosition->SetRowSize(row, height);
    fitPositionColumnsLater();
    return true;
}

// Updates the balance column alone, without rebuilding whole rows. The range ends at the shorter
// of grid and list, and a negative start counts as 0: with five rows, four balances and fromRow 2,
// rows 2 and 3 are written.
void GuiPanelOrder::fillBalances(const std::vector<Decimal<6>>& balances, int fromRow)
{
    const int rows = std::min(grdPosition->GetNumberRows(), static_cast<int>(balances.size()));
    for (int row = std::max(fromRow, 0); row < rows; ++row)
        grdPosition->SetCellValue(row, balanceColumn, amountCellText(balances[static_cast<std::size_t>(row)]));
}

// The new row is appended at the end, but row says which one is filled, so callers must count up
// from 0 along with the appended rows.
bool GuiPanelOrder::addSummaryRow(const int& row, const DataOrder::Summary* summary)
{
    if (!summary)
        return false;
    if (!grdSummary->AppendRows(1, true))
        return reportFailedRow(grdSummary, L"Failed to add new summary row #%d!", grdPosition);
    return fillSummaryRow(row, summary);
}

bool GuiPanelOrder::fillSummaryRow(const int& row, const DataOrder::Summary* summary)
{
    // Guards both ends of the range, because row is signed and comes from the caller.
    if (!summary || row < 0 || row >= grdSummary->GetNumberRows())
        return false;
    const wxColour background = listRowColour(bReadOnly_, row);
    grdSummary->SetRowLabelValue(row, summary->getLabel());
    grdSummary->SetRowLabelAlignment(wxALIGN_CENTRE, wxALIGN_TOP);
    // The total row covers several rates, so its rate cell stays empty; it is also the row set in
    // bold.
    const std::wstring values[summaryColumns] = {
        summary->bTotal_ ? std::wstring() : numberText(summary->oRate_, 1), figureText(summary->oNet_),
        figureText(summary->oTax_), figureText(summary->oGross_)};
    for (int column = 0; column < summaryColumns; ++column) {
        grdSummary->SetCellAlignment(row, column, wxALIGN_RIGHT, wxALIGN_TOP);
        grdSummary->SetCellBackgroundColour(row, column, background);
        setNumberCellFont(grdSummary, row, column, summary->bTotal_);
        grdSummary->SetCellValue(row, column, values[column]);
        grdSummary->SetReadOnly(row, column);
    }
    // A longer figure may need a wider column, so the widths are checked again after each row.
    fitSummaryColumns();
    return true;
}

void GuiPanelOrder::fitSummaryColumns()
{
    // Each column is measured anew, so it can shrink again after smaller figures, though not below
    // the width stored by createSummaryGrid. The fields follow because they depend on the column
    // widths, and Layout comes last to apply both.
    for (int column = 0; column < summaryColumns; ++column)
        fitColumnToTexts(grdSummary, column, oSummaryNarrowest_[static_cast<std::size_t>(column)]);
    fitFieldsBesideSummary();
    Layout();
}

// ---- Selection

void GuiPanelOrder::selectPosition(const int& row, const bool& announce)
{
    // From here on the clamped row counts, not the argument. This lets callers pass a neighbouring
    // index without checking it, such as index - 1 after a deletion.
    iPosition_ = PositionSelection::clampedRow(row);
    const int rows = grdPosition->GetNumberRows();
    // Marks the row but leaves the grid cursor where it is; showSelectedRow is what moves the
    // cursor.
    if (iPosition_ < rows)
        grdPosition->SelectRow(iPosition_);
    lblControlPosition->SetLabelText(wxString::Format("Position %d:", iPosition_));
    enableMoveButtons();
    // An emptied grid (its last position deleted) has no row to show the hidden state of.
    if (iPosition_ < rows)
        updateToggleButton(iPosition_);
    // Callers that have just reported a result pass false, otherwise this text would overwrite
    // theirs.
    if (announce)
        Main::setStatusText(Tuvrin::format(L"Position %d ausgewählt.", iPosition_));
}

// For selections made by the program: unlike a click, they have not moved the cursor, so it is
// brought along here. An empty grid has no row to move it to.
void GuiPanelOrder::followPosition(int row)
{
    selectPosition(row, false);
    if (hasSelectedPosition())
        showSelectedRow();
}

// Returns whether the position is visible, judged by the colour of its description cell. The row
// must exist and have been filled with the current state.
bool GuiPanelOrder::updateToggleButton(const int& row)
{
    const bool shown = grdPosition->GetCellTextColour(row, descriptionColumn) == shownTextColour;
    // The label names what a press will do, so a visible position gets "Ausblenden".
    btnControlPositionToggle->SetLabel(shown ? "Ausb&lenden" : "Einb&lenden");
    // If there is no valid bitmap, the button keeps its former images. All three states are set,
    // or the old image would come back on focus or under the mouse.
    if (const wxBitmap bitmap = buttonBitmap(shown ? toggleArtShown : toggleArtHidden); bitmap.IsOk()) {
        btnControlPositionToggle->SetBitmap(bitmap, wxLEFT);
        btnControlPositionToggle->SetBitmapFocus(bitmap);
        btnControlPositionToggle->SetBitmapCurrent(bitmap);
    }
    return shown;
}

// ---- Handlers

void GuiPanelOrder::onPositionSelected(wxGridEvent& event)
{
    // The row is taken from the event because the grid's cursor still stands on the old cell. The
    // deferred call below can ask for the cursor row, since it runs after the move.
    selectPosition(event.GetRow(), true);
    // The grid scrolls to its new cursor after this event.
    CallAfter([this] { Ondari::showWholeRow(*grdPosition, grdPosition->GetGridCursorRow()); });
}

// A choice is saved at once, unlike the limit, which waits for the next save. The three list
// handlers differ only in the texts they pass.
void GuiPanelOrder::saveChoice(const wchar_t* done, const wchar_t* failed)
{
    if (bReadOnly_)
        return;
    if (Order::save()) {
        Main::setStatusText(done);
        return;
    }
    // The list already shows the new choice, which the file does not hold.
    if (Order::oCurrent_ && Order::oCurrent_->oOrder_)
        Order::oCurrent_->oOrder_->showChoices(this);
    Main::setStatusText(failed);
}

void GuiPanelOrder::onTypeChanged(wxCommandEvent&)
{
    saveChoice(L"Auftragsstyp wurde geändert.", L"Auftragstyp konnte nicht geändert werden!");
}

void GuiPanelOrder::onPaymentChanged(wxCommandEvent&)
{
    saveChoice(L"Bezahlmethode wurde geändert.", L"Bezahlmethode konnte nicht geändert werden");
}

void GuiPanelOrder::onIssuerChanged(wxCommandEvent&)
{
    saveChoice(L"Aussteller wurde geändert.", L"Aussteller konnte nicht geändert werden!");
}

void GuiPanelOrder::onLimitChanged(wxCommandEvent&)
{
    // Filling the field can raise the event too, so a read-only order must be kept from being
    // marked as modified here.
    if (bReadOnly_)
        return;
    // The field keeps the width its figure needs beside a wide summary.
    fitFieldsBesideSummary();
    // fitFieldsBesideSummary changes only minimum sizes; this call applies them.
    Layout();
    // The limit is written by the next save; until then the order is modified.
    Order::setModified(true);
    // The event can arrive while no order is loaded, so both pointers are tested before the colour
    // is updated.
    if (Order::oCurrent_ && Order::oCurrent_->oOrder_)
        Order::oCurrent_->oOrder_->showLimitColour(this);
    Main::setStatusText(L"Auftragslimit wurde geändert.");
}

// ---- Position buttons

void GuiPanelOrder::connectPositionButtons()
{
    btnPositionNew->Bind(wxEVT_BUTTON, &GuiPanelOrder::onPositionNew, this);
    btnControlPositionOpen->Bind(wxEVT_BUTTON, &GuiPanelOrder::onPositionOpen, this);
    btnControlPositionToggle->Bind(wxEVT_BUTTON, &GuiPanelOrder::onPositionToggle, this);
    btnControlPositionDelete->Bind(wxEVT_BUTTON, &GuiPanelOrder::onPositionDelete, this);
    btnControlPositionMoveUp->Bind(wxEVT_BUTTON, &GuiPanelOrder::onPositionMoveUp, this);
    btnControlPositionMoveDown->Bind(wxEVT_BUTTON, &GuiPanelOrder::onPositionMoveDown, this);
    // Opening a position stays possible in a read-only order; the buttons below change the order
    // and follow the flag.
    btnControlPositionOpen->Enable();
    // A first setting by the flag alone. Once a row is selected, enableMoveButtons refines the
    // delete and move buttons by row and row count.
    for (wxButton* button : {btnPositionNew, btnControlPositionToggle, btnControlPositionDelete,
                             btnControlPositionMoveUp, btnControlPositionMoveDown})
        button->Enable(!bReadOnly_);
}

// Has to run after every change of the selection or of the number of rows; selectPosition and
// addPositionRow take care of that.
void GuiPanelOrder::enableMoveButtons()
{
    const PositionSelection selected = selection();
    // "Hoch" that moved the second row to the top disables itself while it has the focus: the
    // positions take the keyboard over.
    const auto enable = [this](wxButton* button, bool enabled) {
        Ondari::enableKeepingKeys(button, enabled, grdPosition);
    };
    enable(btnControlPositionDelete, selected.canDelete());
    enable(btnControlPositionMoveDown, selected.canMoveDown());
    enable(btnControlPositionMoveUp, selected.canMoveUp());
}

PositionSelection GuiPanelOrder::selection() const
{
    // Built anew on each call from the current row, row count and flag, so no copy can go stale
    // when the grid changes.
    return {iPosition_, grdPosition->GetNumberRows(), bReadOnly_};
}

bool GuiPanelOrder::hasSelectedPosition() const
{
    return selection().isPosition();
}

void GuiPanelOrder::onPositionNew(wxCommandEvent&)
{
    if (bReadOnly_)
        return;
    const std::wstring creating = L"Neue Position wird erstellt...";
    Main::setStatusText(creating);
    // The index goes in as the selected row and is read back after the call, so number is whatever
    // newPosition left in it.
    std::uint32_t index = static_cast<std::uint32_t>(PositionSelection::clampedRow(iPosition_));
    const bool ok = Order::newPosition(index);
    const int number = static_cast<int>(index);
    // The new position is the selected one (its row, label and buttons), also after its dialog.
    followPosition(number);
    // Comes after followPosition, which sets no status text, so the comparison with creating still
    // sees what the editor wrote.
    finishEditorStatus(creating, ok, Tuvrin::format(L"Position %d wurde erstellt!", number),
                       Tuvrin::format(L"Position %d konnte nicht erstellt werden!", number));
}

void GuiPanelOrder::onPositionOpen(wxCommandEvent&)
{
    // Without a selection there is nothing to open (the index would name no position).
    if (!hasSelectedPosition())
        return;
    // Kept in a variable because finishEditorStatus compares the status text with exactly this
    // string afterwards.
    const std::wstring opening = Tuvrin::format(L"Position %d wird geöffnet...", iPosition_);
    Main::setStatusText(opening);
    const bool ok = Order::openPosition(static_cast<std::uint32_t>(iPosition_));
    finishEditorStatus(opening, ok, Tuvrin::format(L"Position %d wurde geöffnet!", iPosition_),
                       Tuvrin::format(L"Position %d konnte nicht geöffnet werden!", iPosition_));
}

void GuiPanelOrder::onPositionToggle(wxCommandEvent&)
{
    if (bReadOnly_ || !hasSelectedPosition())
        return;
    // Before the toggle, the word names the coming state: a visible position "wird ausgeblendet".
    // The same word serves the failure text.
    const wchar_t* const word = updateToggleButton(iPosition_) ? L"ausgeblendet" : L"eingeblendet";
    Main::setStatusText(Tuvrin::format(L"Position %d wird %s...", iPosition_, word));
    if (!Order::togglePosition(static_cast<std::uint32_t>(iPosition_))) {
        Main::setStatusText(Tuvrin::format(L"Position %d konnte nicht %s werden!", iPosition_, word));
        return;
    }
    // Now the row shows the new state, so the words are swapped: a position that was visible is
    // grey now, the call returns false, and the text again says "ausgeblendet". This relies on the
    // row having been refilled with its new colour.
    const wchar_t* const done = updateToggleButton(iPosition_) ? L"eingeblendet" : L"ausgeblendet";
    Main::setStatusText(Tuvrin::format(L"Position %d wurde %s!", iPosition_, done));
}

void GuiPanelOrder::onPositionDelete(wxCommandEvent&)
{
    if (bReadOnly_ || !hasSelectedPosition())
        return;
    Main::setStatusText(Tuvrin::format(L"Position %d wird gelöscht...", iPosition_));
    // Remembered before the call because iPosition_ can change while the rows are rebuilt.
    const int index = iPosition_;
    if (!Order::deletePosition(static_cast<std::uint32_t>(index))) {
        Main::setStatusText(Tuvrin::format(L"Position %d konnte nicht gelöscht werden!", iPosition_));
        return;
    }
    Main::setStatusText(Tuvrin::format(L"Position %d wurde gelöscht!", index));
    // Selects the position before the deleted one: after deleting 3, row 2. Deleting 0 passes -1,
    // which selectPosition clamps.
    followPosition(index - 1);
}

// step is -1 for up and +1 for down; it picks the call, the word in the texts and the row selected
// afterwards.
void GuiPanelOrder::movePosition(int step)
{
    if (bReadOnly_ || !hasSelectedPosition())
        return;
    const wchar_t* const direction = step < 0 ? L"oben" : L"unten";
    Main::setStatusText(Tuvrin::format(L"Position %d wird um eins nach %s verschoben...", iPosition_, direction));
    const int index = iPosition_;
    const auto unsignedIndex = static_cast<std::uint32_t>(index);
    const bool ok = step < 0 ? Order::movePositionUp(unsignedIndex) : Order::movePositionDown(unsignedIndex);
    if (!ok) {
        Main::setStatusText(
            Tuvrin::format(L"Position %d konnte nicht um eins nach %s verschoben werden...", iPosition_, direction));
        return;
    }
    Main::setStatusText(Tuvrin::format(L"Position %d wurde um eins nach %s verschoben!", index, direction));
    // The selection travels with the moved position: from 4 with step -1 to 3. Pressing the button
    // again therefore moves the same position on.
    followPosition(index + step);
}

void GuiPanelOrder::onPositionMoveUp(wxCommandEvent&)
{
    movePosition(-1);
}

void GuiPanelOrder::onPositionMoveDown(wxCommandEvent&)
{
    movePosition(+1);
}

// ---- Window

void GuiPanelOrder::onSize(wxSizeEvent& event)
{
    bLayoutPending_ = true;
    // Skipping lets the default handling run, which lays out the sizers for the new size.
    event.Skip();
}

void GuiPanelOrder::onPositionGridSize(wxSizeEvent& event)
{
    // The cells' width changes also without the panel's: the vertical scroll bar comes with the
    // rows that no longer fit and takes its width from the columns.
    fitPositionColumnsLater();
    event.Skip();
}

void GuiPanelOrder::fitPositionColumnsLater()
{
    // One fit for a whole refill of the grid, not one per row.
    bLayoutPending_ = true;
    // Requests a paint without erasing the background. Several requests before the next paint
    // merge into one, so the fit in onPaint runs once for all of them.
    Refresh(false);
}

void GuiPanelOrder::onPaint(wxPaintEvent& event)
{
    // One fit per burst of size events, not one per event of a dragged window border.
    if (bLayoutPending_) {
        // Cleared before the fit, because fitting can resize the grid window and so set the flag
        // again. Clearing it afterwards would lose that request.
        bLayoutPending_ = false;
        fitGridColumn(grdPosition, descriptionColumn);
    }
    // The handler draws nothing itself. The default handling must still run to mark the area as
    // painted, otherwise paint events would keep coming.
    event.Skip();
}

} // namespace Zorvel
