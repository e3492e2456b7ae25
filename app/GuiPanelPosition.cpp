// The position editor's construction: its controls, their layout, the dialog's title and the
// rows of the period grid. The handlers are in GuiPanelPositionHandlers.cpp.
#include "app/GuiPanelPosition.h"

#include "base/TimeType.h"
#include "base/Trace.h"
#include "data/FormatNumber2.h"
#include "data/Provider.h"
#include "data/SystemColours.h"
#include "dialogs/GuiDialogPosition.h"
#include "guilib/DialogKeys.h"
#include "guilib/GlobalFonts.h"
#include "orders/Order.h"

#include <algorithm>

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>

namespace Zorvel {

namespace {

// The length of the design table, of the text array in fillPeriodRow and of each loop over the
// columns. A further column needs a value here, a line in the table and a text in fillPeriodRow,
// all in the same column order.
constexpr int periodColumns = 4;
// The period grid's columns and size as designed.
const struct {
    const char* caption;
    // The width a column has at least. createTimeSection widens it when the caption needs more,
    // and sizePeriodGrid measures the grid's extra width against it.
    int width;
} periodColumnDesign[periodColumns] = {{"Beginn", 50}, {"Ende", 50}, {"Dauer", 50}, {"AE", 40}};
// Wide enough for the row labels and the designed columns: 35 + 50 + 50 + 50 + 40 = 225 pixels,
// which leaves 20 of the 245. A change to a designed width or to the row label size needs a
// matching change here.
const wxSize periodGridSize(245, 150);
// Takes the place of the row number in the label of the row that holds the sums.
const wchar_t* const sumRowLabel = L"S";
// Between the two groups of protocol buttons.
constexpr int protocolButtonGap = 20;

// The sizer flags of the layout: (proportion, flags, border).
constexpr int itemBorder = 1;
constexpr int sectionBorder = 3;

// Shared by the buttons that put a field back to its original or calculated value: article text,
// unit price, VAT and capture text.
const wxString useOriginalArt = "win32|imageres.dll|1024";
const wxString clockArt = "win32|miguiresource.dll|600";

// A field at most as wide as designed for its text: the frame of a field takes more room here
// than the design allowed for.
void limitWidth(wxTextCtrl* field, int width)
{
    // The width counts the text alone. GetSizeFromTextSize adds what the control's frame needs on
    // this system, so the designed number of pixels stays usable for the text. The -1 leaves the
    // height unlimited.
    field->SetMaxSize(wxSize(field->GetSizeFromTextSize(width).GetWidth(), -1));
}

} // namespace

// Builds the sections one after the other and arranges them last. The create methods only make and
// bind controls; apart from the three section boxes, nothing has a place in a sizer until
// createLayout has run.
GuiPanelPosition::GuiPanelPosition(wxWindow* parent, const std::uint32_t& position, const bool& readOnly)
    : GuiPanel(parent)
    , uPosition_(position)
{
    // Has to be set before any section is created: addTextField, addIconButton and
    // setReadOnlyColour read it while the controls are being made, and nothing here goes over the
    // controls again afterwards.
    bReadOnly_ = readOnly;
    Tuvrin::debugLine("+GuiPanelPosition");
    updateTitle();
    createArticleSection();
    createProtocolSection();
    createTimeSection();
    createButtons();
    // Uses the controls and captions of all the sections, so a new control must be created before
    // this call.
    createLayout();
    // The hook sees a key press before the focused control does, so the panel can act on a
    // shortcut while the cursor is in the protocol or another field.
    Bind(wxEVT_CHAR_HOOK, &GuiPanelPosition::onCharHook, this);
}

// Only traces the end of the panel. The controls are its child windows, and wxWidgets destroys
// them along with it.
GuiPanelPosition::~GuiPanelPosition()
{
    Tuvrin::debugLine("-GuiPanelPosition");
}

// Composes the title from the current order, the position number and the time of the call. Without
// a current order the title is the time alone. The time does not run on by itself; it changes when
// this method is called again.
void GuiPanelPosition::updateTitle()
{
    // The cast gives null both for a missing parent and for a parent of another type. The panel
    // then works without a title.
    auto* dialog = dynamic_cast<GuiDialogPosition*>(GetParent());
    if (!dialog)
        return;
    std::wstring title;
    if (const Order* order = Order::oCurrent_) {
        // The order's number appears only when it has both an id and a number above zero.
        // Otherwise the title starts with the position.
        if (!order->sId_.empty() && order->uNumber_ > 0)
            title += order->sId_ + L"-" + formatNumber2(order->uNumber_);
        title += L"    Position " + std::to_wstring(uPosition_) + L"    ";
    }
    title += Tuvrin::TimeType::now().format(L"%Y-%m-%d, %a. %H:%M Uhr");
    dialog->SetTitle(title);
}

// ---- Controls

wxWindow* GuiPanelPosition::addLabel(const wxString& label, const wxString& name)
{
    // No member keeps the caption. createLayout finds it again by `name` through FindWindow, or
    // uses the returned pointer at once.
    auto* caption = new wxStaticText(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, name);
    caption->SetFont(boldSharedFont(defaultFont, caption));
    return caption;
}

// Disables the button for a read-only position, so callers only need to bind the handler. The
// buttons with a text come from createButton instead and are enabled or disabled one by one in
// createButtons.
wxBitmapButton* GuiPanelPosition::addIconButton(const wxString& artId, const wxString& tooltip, const wxString& name)
{
    auto* button = new wxBitmapButton(this, wxID_ANY, wxArtProvider::GetBitmap(artId, wxART_BUTTON),
                                      wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
    button->SetToolTip(tooltip);
    button->Enable(!bReadOnly_);
    return button;
}

// `editable` says whether the user may type here when the position is not read-only. False does
// not lock the field by itself: a caller that wants a display field must also pass wxTE_READONLY
// in `style`, as the article number and unit do.
wxTextCtrl* GuiPanelPosition::addTextField(long style, bool editable, const wxString& name)
{
    if (editable && bReadOnly_)
        style |= wxTE_READONLY;
    return new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, style, wxDefaultValidator,
                          name);
}

// Uses the menu colour for a read-only position and the window colour otherwise. It looks at the
// panel's state, not at the field's, so a field that only displays a value should not be passed
// here.
void GuiPanelPosition::setReadOnlyColour(wxWindow* field) const
{
    field->SetBackgroundColour(bReadOnly_ ? systemMenuColour : systemWindowColour);
}

// Replaces the protocol by a notice and takes away the means of editing it, whatever the panel's
// read-only state. The other sections stay as they are. The protocol's controls must exist, so it
// can only be called after createProtocolSection.
void GuiPanelPosition::lockProtocol(const wxString& notice)
{
    bProtocolLocked_ = true;
    edtProtocol_->SetEditable(false);
    edtProtocol_->SetBackgroundColour(systemMenuColour);
    // An empty attribute resets the default style, so the notice is not written in a style left
    // over from earlier text.
    edtProtocol_->SetDefaultStyle(wxTextAttr());
    // ChangeValue sends no wxEVT_TEXT, unlike SetValue. The notice therefore does not reach
    // onProtocolChanged as if the user had typed it.
    edtProtocol_->ChangeValue(notice);
    for (wxWindow* button :
         {btnProtocolEmpty_, btnProtocolImport_, btnProtocolDelete_, btnProtocolTime_, btnProtocolEndOfText_})
        button->Disable();
}

void GuiPanelPosition::createArticleSection()
{
    szrArticle_ = new wxStaticBoxSizer(wxHORIZONTAL, this, "Artikel");

    // wxCB_READONLY means that an article can be picked from the list but not typed. It has
    // nothing to do with the read-only position, for which the box is disabled below.
    cmbArticle_ = new wxComboBox(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, nullptr,
                                 wxCB_DROPDOWN | wxCB_READONLY, wxDefaultValidator, "cmbArticle_");
    cmbArticle_->Enable(!bReadOnly_);
    setSharedFont(cmbArticle_, monospaceFont);
    cmbArticle_->Bind(wxEVT_COMBOBOX, &GuiPanelPosition::onArticleChanged, this);
    btnArticleSelect_ = addIconButton("win32|shell32.dll|281", L"Artikel auswählen.", "btnArticleSelect");
    btnArticleSelect_->Bind(wxEVT_BUTTON, &GuiPanelPosition::onArticleSelect, this);

    edtArticleNumber_ = addTextField(wxTE_READONLY, false, "edtArticleNumber");
    limitWidth(edtArticleNumber_, 100);
    edtArticleText_ = addTextField(0, true, "edtArticleText");
    edtArticleText_->Bind(wxEVT_TEXT, &GuiPanelPosition::onArticleTextChanged, this);
    btnArticleText_ = addIconButton(useOriginalArt, "Originalen Artikeltext verwenden.", "btnArticleText");
    btnArticleText_->Bind(wxEVT_BUTTON, &GuiPanelPosition::onArticleText, this);

    // Makes a right-aligned field in the monospace font, so digits keep their places. An editable
    // field is coloured by the panel's state. The others get wxTE_READONLY here, because
    // addTextField adds that style only to editable fields.
    const auto numberField = [this](const wxString& name, int maxWidth, bool editable) {
        wxTextCtrl* field = addTextField(wxTE_RIGHT | (editable ? 0 : wxTE_READONLY), editable, name);
        setSharedFont(field, monospaceFont);
        limitWidth(field, maxWidth);
        if (editable)
            setReadOnlyColour(field);
        return field;
    };
    edtArticleAmount_ = numberField("edtArticleAmount", 60, true);
    edtArticleAmount_->Bind(wxEVT_TEXT, &GuiPanelPosition::onAmountChanged, this);
    edtArticleUnit_ = addTextField(wxTE_READONLY, false, "edtArticleUnit");
    limitWidth(edtArticleUnit_, 60);
    edtArticlePriceUnit_ = numberField("edtArticlePriceUnit", 95, true);
    // The unit price and the VAT rate share one handler, while the amount has its own. A change to
    // onPriceChanged affects both fields.
    edtArticlePriceUnit_->Bind(wxEVT_TEXT, &GuiPanelPosition::onPriceChanged, this);
    btnArticlePriceUnit_ = addIconButton(useOriginalArt, "Originalen Einzelpreis verwenden.", "btnArticlePriceUnit");
    btnArticlePriceUnit_->Bind(wxEVT_BUTTON, &GuiPanelPosition::onArticlePriceUnit, this);
    // Display only: it can't be typed into and has no change handler, unlike the price, amount and
    // VAT fields around it.
    edtArticlePriceNet_ = numberField("edtArticlePriceNet", 95, false);
    edtArticleVat_ = numberField("edtArticleVat", 50, true);
    edtArticleVat_->Bind(wxEVT_TEXT, &GuiPanelPosition::onPriceChanged, this);
    btnArticleVat_ = addIconButton(useOriginalArt, "Aktuelle MwSt. verwenden.", "btnArticleVat");
    btnArticleVat_->Bind(wxEVT_BUTTON, &GuiPanelPosition::onArticleVat, this);
}

void GuiPanelPosition::createProtocolSection()
{
    edtProtocol_ = addTextField(wxTE_MULTILINE, true, "edtProtocol");
    setReadOnlyColour(edtProtocol_);
    setSharedFont(edtProtocol_, monospaceFont);
    edtProtocol_->SetFocus();
    edtProtocol_->Bind(wxEVT_KEY_UP, &GuiPanelPosition::onProtocolKeyUp, this);
    edtProtocol_->Bind(wxEVT_TEXT, &GuiPanelPosition::onProtocolChanged, this);

    // The tooltips of these buttons name their keyboard shortcuts as plain text. A shortcut that
    // is changed in the key handling has to be changed here too.
    btnProtocolEmpty_ = addIconButton("win32|dsuiext.dll|4123", "Vorlage einfügen (Ctrl + Y).", "btnProtocolEmpty");
    btnProtocolEmpty_->Bind(wxEVT_BUTTON, &GuiPanelPosition::onProtocolTemplate, this);
    btnProtocolImport_ =
        addIconButton("win32|shell32.dll|16772", "Protokoll aus Datei importieren (Ctrl + O).", "btnProtocolImport");
    btnProtocolImport_->Bind(wxEVT_BUTTON, &GuiPanelPosition::onProtocolImport, this);
    btnProtocolDelete_ = addIconButton("win32|shell32.dll|33", L"Protokoll löschen (Ctrl + D).", "btnProtocolDelete");
    btnProtocolDelete_->Bind(wxEVT_BUTTON, &GuiPanelPosition::onProtocolDelete, this);
    btnProtocolTime_ = addIconButton(clockArt, L"Uhrzeit einfügen (F6).", "btnProtocolTime");
    btnProtocolTime_->Bind(wxEVT_BUTTON, &GuiPanelPosition::onProtocolTime, this);
    btnProtocolEndOfText_ =
        addIconButton("win32|ieframe.dll|20797", L"EOT = \"End Of Text\" einfügen (F8).", "btnProtocolEndOfText");
    btnProtocolEndOfText_->Bind(wxEVT_BUTTON, &GuiPanelPosition::onProtocolEndOfText, this);

    szrProtocol_ = new wxStaticBoxSizer(wxVERTICAL, this, "Protokoll");
}

void GuiPanelPosition::createTimeSection()
{
    // The returned caption is not kept; createLayout fetches it by this name. The same holds for
    // the other two captions of this section.
    addLabel("Involvierte(r) Techniker", "lblTechnicians");
    clbTechnicians_ = new wxCheckListBox(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                         wxDefaultValidator, "clbTechnicians");
    // The same height as the calendar and the period grid, so the three columns of the section
    // match.
    clbTechnicians_->SetMinSize(wxSize(-1, 150));
    // No colour of our own: GTK draws no ticks over a check list's set background, and a
    // disabled list already looks read-only.
    clbTechnicians_->Enable(!bReadOnly_);
    setSharedFont(clbTechnicians_, monospaceFont);
    clbTechnicians_->Bind(wxEVT_CHECKLISTBOX, &GuiPanelPosition::onTechniciansToggled, this);

    // The doubled ampersand shows as a single one; a single ampersand in a label would mark a
    // shortcut letter.
    addLabel("Datum && Uhrzeit", "lblDateTime");
    // The generic calendar: the native one ignores Monday first, holidays and the sequential
    // month selection.
    calDateTime_ = new wxGenericCalendarCtrl(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                             wxCAL_MONDAY_FIRST | wxCAL_SHOW_HOLIDAYS |
                                                 wxCAL_SEQUENTIAL_MONTH_SELECTION | wxCAL_SHOW_WEEK_NUMBERS,
                                             "calDateTime");
    // Equal upper and lower limits fix the height at 150 pixels, although createLayout adds the
    // calendar with a growing proportion. The width stays free.
    calDateTime_->SetMaxSize(wxSize(-1, 150));
    calDateTime_->SetMinSize(wxSize(-1, 150));
    calDateTime_->SetSize(wxSize(-1, 150));
    calDateTime_->Enable(!bReadOnly_);
    setReadOnlyColour(calDateTime_);
    calDateTime_->Bind(wxEVT_CALENDAR_SEL_CHANGED, &GuiPanelPosition::onCalendarChanged, this);
    btnDateTimeNow_ = addIconButton(clockArt, "Aktuellen Zeitpunkt einstellen.", "btnDateTimeNow");
    btnDateTimeNow_->Bind(wxEVT_BUTTON, &GuiPanelPosition::onDateTimeNow, this);
    dpcDateTime_ = new wxDatePickerCtrl(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                        wxDP_SHOWCENTURY, wxDefaultValidator, "dpcDateTime");
    dpcDateTime_->Enable(!bReadOnly_);
    dpcDateTime_->SetToolTip(L"Gewünschtes Datum eingeben.");
    dpcDateTime_->Bind(wxEVT_DATE_CHANGED, &GuiPanelPosition::onDateChanged, this);
    tpcDateTime_ = new wxTimePickerCtrl(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                        wxTP_DEFAULT, wxDefaultValidator, "tpcDateTime");
    tpcDateTime_->Enable(!bReadOnly_);
    tpcDateTime_->SetToolTip(L"Gewünschte Uhrzeit eingeben.");
    tpcDateTime_->Bind(wxEVT_TIME_CHANGED, &GuiPanelPosition::onTimeChanged, this);

    addLabel(L"Zeiträume", "lblPeriods");
    grdPeriods_ = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "grdPeriods");
    grdPeriods_->SetDefaultCellBackgroundColour(grdPeriods_->GetLabelBackgroundColour());
    // Tab moves on to the next control at the end of a row instead of going to the next row.
    grdPeriods_->SetTabBehaviour(wxGrid::Tab_Leave);
    grdPeriods_->Bind(wxEVT_GRID_TABBING, &GuiPanelPosition::onPeriodsTabbing, this);
    // The grid starts without rows; addPeriodRow appends them one at a time.
    grdPeriods_->CreateGrid(0, periodColumns, wxGrid::wxGridSelectCells);
    // The grid-wide lower limit comes before the columns' own minimal widths, since the grid
    // ignores a minimal width below it.
    grdPeriods_->SetColMinimalAcceptableWidth(3);
    grdPeriods_->SetRowLabelSize(35);
    // A column is as wide as designed, or as its caption needs in this system's font.
    for (int column = 0; column < periodColumns; ++column) {
        grdPeriods_->SetColLabelValue(column, periodColumnDesign[column].caption);
        // Measures the caption, so the label has to be set first. A caption needing 62 pixels
        // gives max(50, 62) = 62, while one needing 38 keeps the designed 50.
        grdPeriods_->AutoSizeColLabelSize(column);
        const int width = std::max(periodColumnDesign[column].width, grdPeriods_->GetColSize(column));
        // Filled in column order, because fitPeriodColumns looks the width up by column number. It
        // is the width below which fitting to the texts should not go.
        oPeriodNarrowest_.push_back(width);
        grdPeriods_->SetColMinimalWidth(column, width);
        grdPeriods_->SetColSize(column, width);
    }
    // Must follow the loop, as it derives the grid's size from the final column widths.
    sizePeriodGrid();

    edtCapture_ = addTextField(0, true, "edtCapture");
    setReadOnlyColour(edtCapture_);
    edtCapture_->Bind(wxEVT_TEXT, &GuiPanelPosition::onCaptureChanged, this);
    btnCapture_ = addIconButton(useOriginalArt, "Erfassung neu berechnen.", "btnCapture");
    btnCapture_->Bind(wxEVT_BUTTON, &GuiPanelPosition::onCapture, this);

    szrCapture_ = new wxStaticBoxSizer(wxVERTICAL, this, "Erfassung");
}

void GuiPanelPosition::createButtons()
{
    btnApply_ = createButton(this, L"Ü&bernehmen", "win32|comres.dll|2863", L"Änderungen übernehmen.", "btnApply");
    // Apply and Reset start disabled whatever the read-only state, as a new panel holds no changes
    // yet.
    btnApply_->Disable();
    btnApply_->Bind(wxEVT_BUTTON, &GuiPanelPosition::onApply, this);
    btnCancel_ = createButton(this, "&Abbrechen", "win32|comres.dll|2861",
                                  L"Alle Änderungen verwerfen und Fenster schließen.", "btnCancel");
    // Cancel is left enabled for a read-only position too, so the dialog can still be closed with
    // it while OK is disabled.
    btnCancel_->Bind(wxEVT_BUTTON, &GuiPanelPosition::onCancel, this);
    btnOK_ = createButton(this, "&OK", "win32|comres.dll|2859", L"Änderungen übernehmen und Fenster schließen.",
                              "btnOK");
    btnOK_->Enable(!bReadOnly_);
    btnOK_->Bind(wxEVT_BUTTON, &GuiPanelPosition::onOK, this);
    btnPeriods_ = createButton(this, "Zeiten &erfassen", clockArt, "Erfasst alle Zeiten aus dem Protokoll.",
                                   "btnPeriods");
    btnPeriods_->Enable(!bReadOnly_);
    btnPeriods_->Bind(wxEVT_BUTTON, &GuiPanelPosition::onPeriods, this);
    btnReset_ = createButton(this, L"&Zurücksetzen", "win32|comres.dll|2864",
                                 L"Alle aktuellen Änderungen zurücksetzen.", "btnReset");
    btnReset_->Disable();
    btnReset_->Bind(wxEVT_BUTTON, &GuiPanelPosition::onReset, this);
    // Needs both buttons, so it comes after they have been created.
    Ondari::bindDialogKeys(this, btnOK_, btnCancel_);
}

void GuiPanelPosition::createLayout()
{
    // Takes windows as well as sizers, so all items inside the sections get the same border. The
    // sections themselves are added directly to the main sizer with a wider one.
    const auto add = [](wxSizer* sizer, auto* item, int proportion, int flags) {
        sizer->Add(item, proportion, flags, itemBorder);
    };
    const int fill = wxEXPAND | wxALL;

    // ---- "Artikel": the article rows, then five columns of caption and field.
    auto* articleRows = new wxBoxSizer(wxVERTICAL);
    auto* choiceRow = new wxBoxSizer(wxHORIZONTAL);
    add(choiceRow, cmbArticle_, 1, fill);
    add(choiceRow, btnArticleSelect_, 0, wxALL);
    auto* textRow = new wxBoxSizer(wxHORIZONTAL);
    add(textRow, edtArticleNumber_, 0, fill);
    add(textRow, edtArticleText_, 1, fill);
    add(textRow, btnArticleText_, 0, wxALL);
    add(articleRows, choiceRow, 0, fill);
    add(articleRows, textRow, 0, fill);
    // The only item of this row with a proportion: the article rows take the spare width, and the
    // five columns beside them keep the width they need.
    add(szrArticle_, articleRows, 1, fill);

    // Stacks a caption over a field. With a `reset` button the field shares its line with the
    // button; with null the field fills the line alone.
    const auto addColumn = [&](const wxString& caption, const wxString& name, wxWindow* field, wxWindow* reset) {
        auto* column = new wxBoxSizer(wxVERTICAL);
        add(column, addLabel(caption, name), 1, wxALL);
        if (reset) {
            auto* row = new wxBoxSizer(wxHORIZONTAL);
            add(row, field, 1, fill);
            add(row, reset, 0, wxALL);
            add(column, row, 1, fill);
        } else {
            add(column, field, 1, fill);
        }
        add(szrArticle_, column, 0, fill);
    };
    addColumn("Menge", "lblArticleAmount", edtArticleAmount_, nullptr);
    addColumn("Einheit", "lblArticleUnit", edtArticleUnit_, nullptr);
    // The currency becomes part of the caption here, so sCurrency_ must have its value before the
    // constructor reaches the layout.
    addColumn(L"Einzelpreis in " + sCurrency_, "lblArticlePriceUnit", edtArticlePriceUnit_, btnArticlePriceUnit_);
    addColumn(L"Nettopreis in " + sCurrency_, "lblArticlePriceNet", edtArticlePriceNet_, nullptr);
    addColumn("MwSt. in %", "lblArticleVat", edtArticleVat_, btnArticleVat_);

    // ---- "Protokoll": the buttons above the text.
    auto* protocolButtons = new wxBoxSizer(wxHORIZONTAL);
    add(protocolButtons, btnProtocolEmpty_, 0, wxALL);
    add(protocolButtons, btnProtocolImport_, 0, wxALL);
    add(protocolButtons, btnProtocolDelete_, 0, wxALL);
    protocolButtons->AddSpacer(protocolButtonGap);
    add(protocolButtons, btnProtocolTime_, 0, wxALL);
    add(protocolButtons, btnProtocolEndOfText_, 0, wxALL);
    add(szrProtocol_, protocolButtons, 0, wxALL);
    add(szrProtocol_, edtProtocol_, 1, fill);

    // ---- "Erfassung": technicians, date and time, periods; the summary text below them.
    auto* technicians = new wxBoxSizer(wxVERTICAL);
    // Searches the panel's children by window name. The text must match the one given to addLabel
    // exactly, or the result is null and there is no caption to add.
    add(technicians, FindWindow("lblTechnicians"), 0, wxALL);
    add(technicians, clbTechnicians_, 1, fill);
    auto* dateTime = new wxBoxSizer(wxVERTICAL);
    add(dateTime, FindWindow("lblDateTime"), 0, wxALL);
    auto* pickers = new wxBoxSizer(wxHORIZONTAL);
    add(pickers, btnDateTimeNow_, 0, wxALL);
    // Keeps the button for the current time at the left and pushes both pickers to the right edge.
    pickers->AddStretchSpacer(1);
    add(pickers, dpcDateTime_, 0, wxALL);
    add(pickers, tpcDateTime_, 0, wxALL);
    add(dateTime, pickers, 0, fill);
    add(dateTime, calDateTime_, 1, fill);
    auto* periods = new wxBoxSizer(wxVERTICAL);
    add(periods, FindWindow("lblPeriods"), 0, wxALL);
    add(periods, grdPeriods_, 0, fill);
    auto* captureColumns = new wxBoxSizer(wxHORIZONTAL);
    add(captureColumns, technicians, 1, fill);
    add(captureColumns, dateTime, 0, fill);
    add(captureColumns, periods, 0, fill);
    auto* summaryRow = new wxBoxSizer(wxHORIZONTAL);
    add(summaryRow, edtCapture_, 1, fill);
    add(summaryRow, btnCapture_, 0, wxALL);
    add(szrCapture_, captureColumns, 0, fill);
    add(szrCapture_, summaryRow, 0, fill);

    // ---- The command row.
    szrControl_ = new wxBoxSizer(wxHORIZONTAL);
    add(szrControl_, btnReset_, 0, wxALL);
    add(szrControl_, btnPeriods_, 0, wxALL);
    // Separates the two left buttons from the three right ones. As the only stretching item of the
    // row it gets all the spare width, whatever its proportion.
    szrControl_->AddStretchSpacer(10);
    add(szrControl_, btnOK_, 0, wxALL);
    add(szrControl_, btnCancel_, 0, wxALL);
    add(szrControl_, btnApply_, 0, wxALL);

    // Only the protocol grows with the dialog's height.
    auto* mainSizer = new wxBoxSizer(wxVERTICAL);
    mainSizer->Add(szrArticle_, 0, fill, sectionBorder);
    mainSizer->Add(szrProtocol_, 1, fill, sectionBorder);
    mainSizer->Add(szrCapture_, 0, fill, sectionBorder);
    mainSizer->Add(szrControl_, 0, wxEXPAND, 0);
    // From here on the panel owns the main sizer and, through it, the nested ones; a sizer set
    // earlier would be deleted.
    SetSizer(mainSizer, true);
}

// ---- Period rows

void GuiPanelPosition::sizePeriodGrid()
{
    // The sum of what the columns take beyond their design. If the first column is 62 wide instead
    // of 50 and the others are as designed, `extra` is 12 and the grid becomes 245 + 12 = 257
    // wide.
    int extra = 0;
    for (int column = 0; column < periodColumns; ++column)
        extra += grdPeriods_->GetColSize(column) - periodColumnDesign[column].width;
    const wxSize size(periodGridSize.x + extra, periodGridSize.y);
    // Maximum, minimum and current size are all the same, so the layout can neither stretch nor
    // squeeze the grid. Further rows scroll within the fixed height.
    grdPeriods_->SetMaxSize(size);
    grdPeriods_->SetMinSize(size);
    grdPeriods_->SetSize(size);
}

// To be called once the rows are filled, since the column widths come from the texts in the cells.
// The grid's size then follows the columns, and the new layout gives the neighbouring controls
// their changed room.
void GuiPanelPosition::fitPeriodColumns()
{
    for (int column = 0; column < periodColumns; ++column)
        fitColumnToTexts(grdPeriods_, column, oPeriodNarrowest_[static_cast<std::size_t>(column)]);
    sizePeriodGrid();
    Layout();
}

// `row` must be the number of rows before the call, because the new row goes to the end while the
// texts go to `row`. With two rows present the right value is 2: a 1 would overwrite the second
// row and leave the new one empty, and a 3 would return false with the empty row still added.
bool GuiPanelPosition::addPeriodRow(const int& row, const wxString& begin, const wxString& end,
                                    const wxString& duration, const wxString& units, const bool& sum)
{
    if (!grdPeriods_->AppendRows(1))
        return reportFailedRow(grdPeriods_, L"Failed to add new position row #%d!", grdPeriods_);
    return fillPeriodRow(row, begin, end, duration, units, sum);
}

// Writes the texts, colours and label of an existing row, so it serves for new rows and for
// updates alike. `sum` marks the row of totals, which differs in its label and in the font of its
// cells. An index outside the grid returns false and changes nothing.
bool GuiPanelPosition::fillPeriodRow(const int& row, const wxString& begin, const wxString& end,
                                     const wxString& duration, const wxString& units, const bool& sum)
{
    if (row < 0 || row >= grdPeriods_->GetNumberRows())
        return false;
    const wxColour background = getCellColour(static_cast<std::uint32_t>(row));
    // Labels count from one, so row 0 shows "1".
    grdPeriods_->SetRowLabelValue(row, sum ? wxString(sumRowLabel) : wxString::Format("%d", row + 1));
    // Applies to the labels of all rows, not just this one; repeating it for each row changes
    // nothing further.
    grdPeriods_->SetRowLabelAlignment(wxALIGN_CENTRE, wxALIGN_TOP);
    // Pointers in the order of the column table, so the loop can take the text by column number
    // without copying it.
    const wxString* const texts[periodColumns] = {&begin, &end, &duration, &units};
    for (int column = 0; column < periodColumns; ++column) {
        // The first three columns, begin, end and duration, are centred; the units in the last one
        // are right-aligned.
        grdPeriods_->SetCellAlignment(row, column, column < 3 ? wxALIGN_CENTRE : wxALIGN_RIGHT, wxALIGN_TOP);
        grdPeriods_->SetCellBackgroundColour(row, column, background);
        setNumberCellFont(grdPeriods_, row, column, sum);
        grdPeriods_->SetCellValue(row, column, *texts[column]);
        // The cells only display values: set for each cell, this stops the user from opening an
        // editor in the grid, while SetCellValue can still change the text.
        grdPeriods_->SetReadOnly(row, column);
    }
    return true;
}

} // namespace Zorvel
