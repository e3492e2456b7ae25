// The position editor's binding to the order record: a position into the editor's controls
// (loadPosition), the controls back into the position and its protocol file (savePosition), an
// article of the article list into the article fields (applyArticle), and the marker colour that
// tells a value taken over automatically from an own one.
//
// A field with the marker colour holds the article list's value (or the generated summary):
// saving stores no own value for it, so the position keeps following the article list. Since
// the data file stores the effective values, a stored value equal to the article list's shows
// as taken over again after the next load.
#include "orders/ProviderOrder.h"

#include "app/GuiPanelPosition.h"
#include "base/Convert.h"
#include "base/GermanLocale.h"
#include "base/Strings.h"
#include "data/DataArticle.h"
#include "data/DataPerson.h"
#include "data/DecimalInput.h"
#include "data/ProviderArticle.h"
#include "data/ProviderPersonTechnician.h"
#include "data/StoreAccess.h"
#include "data/SystemColours.h"
#include "data/Util.h"
#include "guilib/MessageBox.h"
#include "orders/AmountText.h"
#include "orders/Order.h"
#include "orders/PositionEdit.h"

#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>

namespace Zorvel {

namespace {

const wchar_t* const storedDateFormat = L"%Y-%m-%d %H:%M";
const wchar_t* const sumRowLabel = L"S";

// The display form of a number: the fixed-point text through the German number form with at
// least `minDecimals` decimals ("%0.6f" and 2 show 1234,5 as "1.234,50").
template <int Prec>
std::wstring shownNumber(const Decimal<Prec>& value, const wchar_t* format, std::uint32_t minDecimals)
{
    return Tuvrin::formatNumber(value.formatFixedPoint(format), minDecimals, Tuvrin::userDefaultLocale());
}

std::wstring shownQuantity(const Decimal<6>& value)
{
    return shownNumber(value, L"%0.6f", 0);
}

std::wstring shownUnitPrice(const Decimal<6>& value)
{
    return shownNumber(value, L"%0.6f", 2);
}

std::wstring shownVat(const Decimal<1>& value)
{
    return shownNumber(value, L"%0.1f", 1);
}

// The toolkit gives text inserted into a multi-line field the field's background as a colour of
// its own (its default style), so what is typed into a marked field would keep the marker colour
// once the field turns into an own value. Its text shows the field's background instead.
void showFieldBackground(wxWindow* field, const wxColour& colour)
{
    auto* text = dynamic_cast<wxTextCtrl*>(field);
    if (!text || !text->IsMultiLine())
        return;
    text->SetDefaultStyle(wxTextAttr());
    if (text->GetLastPosition() > 0) {
        wxTextAttr background;
        background.SetBackgroundColour(colour);
        text->SetStyle(0, text->GetLastPosition(), background);
    }
}

// The dialog that holds the panel: the parent of the binding's messages.
wxWindow* dialogOf(GuiPanelPosition* panel)
{
    return panel ? panel->GetParent() : nullptr;
}

bool fail(wxWindow* parent, const std::wstring& text)
{
    showMessage(text, MessageKind::Error, parent);
    return false;
}

// A multi-line text control holds line feeds alone; files hold "\r\n". Removed in place: a
// protocol may run to hundreds of megabytes.
std::wstring withoutCarriageReturns(std::wstring text)
{
    std::erase(text, L'\r');
    return text;
}

// The technician in the slot, or null for an empty slot.
const DataPersonTechnician* technicianInSlot(ProviderPersonTechnician& technicians, std::size_t slot)
{
    const auto& persons = *technicians.getPersons();
    if (slot >= persons.size() || !persons[slot] || persons[slot]->Name.empty())
        return nullptr;
    return dynamic_cast<const DataPersonTechnician*>(persons[slot].get());
}

} // namespace

// ---- Marking

void ProviderOrder::markField(wxWindow* field, const bool& automatic)
{
    if (!field)
        return;
    const wxColour& colour =
        field->HasFlag(wxTE_READONLY) ? systemMenuColour : (automatic ? markerColour : systemWindowColour);
    if (field->GetBackgroundColour() != colour) {
        field->SetBackgroundColour(colour);
        showFieldBackground(field, colour);
    }
    field->Refresh();
}

void ProviderOrder::markFieldByText(wxWindow* field, const std::wstring& automaticText)
{
    if (!field)
        return;
    const auto* entry = dynamic_cast<const wxTextEntry*>(field);
    const wxString text = entry ? entry->GetValue() : field->GetLabel();
    markField(field, text.ToStdWstring() == automaticText);
}

bool ProviderOrder::isAutoValue(wxWindow* field)
{
    return field && field->GetBackgroundColour() == markerColour;
}

// ---- Finding the position

DataOrder::Position* ProviderOrder::findPosition(GuiPanelPosition* panel, const std::uint32_t& index,
                                                 const wchar_t* missing) const
{
    DataOrder::Position* position = nullptr;
    if (index < DataOrder::maxPositions && oData_ && index < oData_->oPositions_.size())
        position = oData_->getPosition(index);
    if (!position)
        fail(dialogOf(panel), Tuvrin::format(missing, index));
    return position;
}

// ---- Loading

bool ProviderOrder::loadPosition(GuiPanelPosition* panel, const std::uint32_t& index)
{
    if (!panel || !findPosition(panel, index, L"Position #%u existiert nicht!"))
        return false;
    return loadPositionArticle(panel, index) && loadPositionProtocol(panel, index) &&
           loadPositionTechnicians(panel, index) && loadPositionDate(panel, index) &&
           loadPositionPeriods(panel, index) && loadPositionSummary(panel, index);
}

bool ProviderOrder::loadPositionArticle(GuiPanelPosition* panel, const std::uint32_t& index)
{
    const DataOrder::Position* position =
        findPosition(panel, index, L"Position #%u existiert nicht, dadurch kann der Artikel nicht geladen werden!");
    if (!position)
        return false;
    const DataArticle* article = nullptr;
    ProviderArticle* articles = StoreAccess::getArticleProvider();
    if (panel->cmbArticle_ && articles) {
        panel->cmbArticle_->Clear();
        panel->cmbArticle_->Append(articles->arrayString(L""));
        article = articles->findArticle(position->ArtikelNummer);
        panel->cmbArticle_->SetSelection(article ? static_cast<int>(article->stRow_) : wxNOT_FOUND);
    }

    panel->edtArticleNumber_->ChangeValue(position->getArticleNumber());
    panel->edtArticleText_->ChangeValue(position->getArticleText());
    panel->edtArticleAmount_->ChangeValue(shownQuantity(position->Menge));
    panel->edtArticleUnit_->ChangeValue(position->getArticleUnit());
    panel->edtArticlePriceUnit_->ChangeValue(shownUnitPrice(position->getPriceUnit()));
    const Decimal<6> total = position->getPriceTotal();
    panel->edtArticlePriceNet_->ChangeValue(DataOrder::beyondRange(total) ? std::wstring(beyondRangeText)
                                                                          : shownNumber(total, L"%0.2f", 2));
    panel->edtArticleVat_->ChangeValue(shownVat(position->getArticleVat()));
    if (article) {
        markFieldByText(panel->edtArticleText_, article->Beschreibung);
        markFieldByText(panel->edtArticlePriceUnit_, shownUnitPrice(article->Einzelpreis));
        markFieldByText(panel->edtArticleVat_, shownVat(article->MWSt));
    } else {
        markField(panel->edtArticleText_, false);
        markField(panel->edtArticlePriceUnit_, false);
        markField(panel->edtArticleVat_, false);
    }
    return true;
}

bool ProviderOrder::loadPositionProtocol(GuiPanelPosition* panel, const std::uint32_t& index)
{
    DataOrder::Position* position = findPosition(
        panel, index, L"Position #%u existiert nicht, dadurch kann das Protokoll nicht geladen werden!");
    if (!position)
        return false;
    // Turned into the control's text type before the control copies it, so that the text read is
    // gone by then: a long protocol is never held three times at once.
    const wxString protocol = withoutCarriageReturns(position->loadProtocol());
    panel->edtProtocol_->ChangeValue(protocol);
    // Marked while the position has no stored protocol.
    markField(panel->edtProtocol_, position->bProtocolEmpty_);
    if (position->bProtocolUnreadable_)
        panel->lockProtocol(L"Die Protokolldatei \"" + Order::protocolFileName(uNumber_, index) +
                            L"\" kann nicht gelesen werden.\n"
                            L"Sie wird hier nicht angezeigt und beim Speichern nicht verändert.");
    return true;
}

bool ProviderOrder::loadPositionTechnicians(GuiPanelPosition* panel, const std::uint32_t& index)
{
    const DataOrder::Position* position = findPosition(
        panel, index, L"Position #%u existiert nicht, dadurch können die Techniker nicht geladen werden!");
    if (!position)
        return false;
    ProviderPersonTechnician* technicians = StoreAccess::getTechnicianProvider();
    if (!technicians)
        return false;
    wxCheckListBox* list = panel->clbTechnicians_;
    list->Clear();
    list->Append(technicians->arrayString(true, L""));
    // Item i is the technician in slot i: slots without a technician keep their empty items, so
    // a gap in the numbering never shifts a tick to the wrong person.
    bool anyTechnician = false;
    for (unsigned int slot = 0; slot < list->GetCount(); ++slot)
        anyTechnician = anyTechnician || technicianInSlot(*technicians, slot);
    for (const std::wstring& initials : position->Techniker) {
        for (unsigned int slot = 0; slot < list->GetCount(); ++slot) {
            const DataPersonTechnician* technician = technicianInSlot(*technicians, slot);
            if (technician && technician->Kuerzel == initials) {
                list->Check(slot);
                break;
            }
        }
    }
    if (anyTechnician && panel->szrCapture_)
        panel->szrCapture_->Layout();
    return true;
}

bool ProviderOrder::loadPositionDate(GuiPanelPosition* panel, const std::uint32_t& index)
{
    const DataOrder::Position* position =
        findPosition(panel, index, L"Position #%u existiert nicht, dadurch kann das Datum nicht geladen werden!");
    if (!position)
        return false;
    const wxDateTime dateTime = position->getDateTime();
    panel->calDateTime_->SetDate(dateTime);
    panel->dpcDateTime_->SetValue(dateTime);
    panel->tpcDateTime_->SetValue(dateTime);
    return true;
}

bool ProviderOrder::loadPositionPeriods(GuiPanelPosition* panel, const std::uint32_t& index)
{
    const DataOrder::Position* position = findPosition(
        panel, index, L"Position #%u existiert nicht, dadurch können die Zeiträume nicht geladen werden!");
    if (!position)
        return false;
    clearRows(panel->grdPeriods_);
    if (!position->Zeitraeume.empty())
        fillPeriodGrid(panel, position->Zeitraeume, false);
    return true;
}

bool ProviderOrder::loadPositionSummary(GuiPanelPosition* panel, const std::uint32_t& index)
{
    const DataOrder::Position* position = findPosition(
        panel, index, L"Position #%u existiert nicht, dadurch kann die Zusammenfassung nicht geladen werden!");
    if (!position)
        return false;
    panel->edtCapture_->ChangeValue(position->buildSummaryText(false));
    markFieldByText(panel->edtCapture_, position->buildSummaryText(true));
    return true;
}

// ---- Saving

PositionEdit ProviderOrder::savePosition(GuiPanelPosition* panel, const std::uint32_t& index)
{
    DataOrder::Position* position = panel ? findPosition(panel, index, L"Position #%u existiert nicht!") : nullptr;
    if (!position || !Order::oCurrent_)
        return {};
    // The panel goes into a copy: the record takes it only once the protocol file is written.
    DataOrder::Position edited = *position;
    if (!savePositionArticle(panel, edited) || !savePositionTechnicians(panel, edited) ||
        !savePositionDate(panel, edited) || !savePositionPeriods(panel, edited) || !savePositionSummary(panel, edited))
        return {};
    PositionEdit edit(*position, Order::oCurrent_->heldDirectory(), Order::protocolFileName(uNumber_, index));
    if (!savePositionProtocol(panel, edited, edit))
        return {};
    edit.apply(edited);
    return edit;
}

bool ProviderOrder::savePositionArticle(GuiPanelPosition* panel, DataOrder::Position& edited)
{
    const int selected = panel->cmbArticle_ ? panel->cmbArticle_->GetSelection() : wxNOT_FOUND;
    if (selected == wxNOT_FOUND)
        return fail(dialogOf(panel), L"Der ausgewählte Artikel ist ungültig oder wurde nicht gefunden!");
    ProviderArticle* articles = StoreAccess::getArticleProvider();
    if (!articles)
        return fail(dialogOf(panel), L"Artikelliste nicht verfügbar!");
    const DataArticle* article = articles->getArticle(static_cast<std::uint32_t>(selected));
    if (!article)
        return fail(dialogOf(panel), Tuvrin::format(L"Artikel für Eintrag #%d nicht gefunden!", selected));

    edited.ArtikelNummer = article->Nummer;
    edited.ArtikelText =
        isAutoValue(panel->edtArticleText_) ? std::wstring() : panel->edtArticleText_->GetValue().ToStdWstring();
    edited.Einzelpreis = isAutoValue(panel->edtArticlePriceUnit_)
                             ? Decimal<6>()
                             : Decimal<6>(panel->edtArticlePriceUnit_->GetValue().ToStdWstring());
    edited.Menge = Decimal<6>(panel->edtArticleAmount_->GetValue().ToStdWstring());
    edited.ArtikelMwSt = isAutoValue(panel->edtArticleVat_)
                             ? Decimal<1>()
                             : Decimal<1>(panel->edtArticleVat_->GetValue().ToStdWstring());
    // Beyond the range a total would be held at the limit, and the invoice would show a wrong tax.
    if (!oData_->amountsInRange(edited))
        return fail(dialogOf(panel), messageAmountTooLarge);
    return true;
}

bool ProviderOrder::savePositionProtocol(GuiPanelPosition* panel, DataOrder::Position& edited, PositionEdit& edit)
{
    // A protocol that could not be read was not shown: it stays as it is, the rest is saved.
    if (edited.bProtocolUnreadable_)
        return true;
    edited.bProtocolEmpty_ = isAutoValue(panel->edtProtocol_);
    return edit.saveProtocol(edited, panel->edtProtocol_->GetValue().ToStdWstring());
}

bool ProviderOrder::savePositionTechnicians(GuiPanelPosition* panel, DataOrder::Position& edited)
{
    ProviderPersonTechnician* technicians = StoreAccess::getTechnicianProvider();
    if (!technicians || !panel->clbTechnicians_)
        return false;
    std::vector<std::wstring> involved;
    for (unsigned int slot = 0; slot < panel->clbTechnicians_->GetCount(); ++slot) {
        const DataPersonTechnician* technician = technicianInSlot(*technicians, slot);
        if (technician && !technician->Kuerzel.empty() && panel->clbTechnicians_->IsChecked(slot))
            involved.push_back(technician->Kuerzel);
    }
    edited.Techniker = std::move(involved);
    return true;
}

bool ProviderOrder::savePositionDate(GuiPanelPosition* panel, DataOrder::Position& edited)
{
    const wxDateTime dateTime =
        Util::combineDateTime(panel->calDateTime_->GetDate(), panel->tpcDateTime_->GetValue());
    edited.Datum = formatDateTime(dateTime, storedDateFormat);
    return true;
}

bool ProviderOrder::savePositionPeriods(GuiPanelPosition* panel, DataOrder::Position& edited)
{
    const wxGrid* grid = panel->grdPeriods_;
    if (!grid)
        return fail(dialogOf(panel), L"Die Zeitraumtabelle wurde nicht gefunden, dadurch können die Zeiträume "
                                     L"nicht gespeichert werden!");
    edited.Zeitraeume.clear();
    for (int row = 0; row < grid->GetNumberRows(); ++row) {
        if (grid->GetRowLabelValue(row) != sumRowLabel)
            edited.Zeitraeume.emplace_back(grid->GetCellValue(row, 0).ToStdWstring(),
                                           grid->GetCellValue(row, 1).ToStdWstring());
    }
    return true;
}

bool ProviderOrder::savePositionSummary(GuiPanelPosition* panel, DataOrder::Position& edited)
{
    edited.Zusammenfassung =
        isAutoValue(panel->edtCapture_) ? std::wstring() : panel->edtCapture_->GetValue().ToStdWstring();
    return true;
}

// ---- Applying an article

bool ProviderOrder::applyArticle(GuiPanelPosition* panel, const std::uint32_t& articleIndex)
{
    if (!panel)
        return fail(nullptr, L"Keine aktive Position!");
    ProviderArticle* articles = StoreAccess::getArticleProvider();
    if (!articles)
        return fail(panel, L"Keine Artikelliste verfügbar!");
    const DataArticle* article = articles->getArticle(articleIndex);
    if (!article)
        return fail(panel, L"Artikel wurde nicht gefunden!");
    if (ProviderArticle::isEmptyRecord(*article))
        return fail(panel, L"Ungültiger Artikel!");

    panel->edtArticleNumber_->ChangeValue(article->Nummer);
    panel->edtArticleText_->ChangeValue(article->Beschreibung);
    markField(panel->edtArticleText_, true);
    panel->edtArticleUnit_->ChangeValue(article->Einheit);
    // With a change event: the price is the user's choice, so an edit is pending.
    panel->edtArticlePriceUnit_->SetValue(article->Einzelpreis.formatFixedPoint(L"%0.2f"));
    markField(panel->edtArticlePriceUnit_, true);
    panel->edtArticleVat_->ChangeValue(article->MWSt.formatFixedPoint(L"%0.1f"));
    markField(panel->edtArticleVat_, true);
    return true;
}

} // namespace Zorvel
