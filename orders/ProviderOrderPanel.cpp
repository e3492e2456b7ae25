// The order panel's binding to the order record: the record's header values, positions and VAT
// summary into the panel's controls, the header values back into the record before a save, and
// the colour of the gross total against the customer's price limit.
#include "orders/ProviderOrder.h"

#include "app/GuiPanelOrder.h"
#include "data/DataInvoice.h"
#include "data/DataPerson.h"
#include "data/DecimalInput.h"
#include "data/ProviderEntityCustomer.h"
#include "data/ProviderPersonContact.h"
#include "data/ProviderPersonTechnician.h"
#include "data/StoreAccess.h"
#include "data/SystemColours.h"
#include "data/Util.h"
#include "orders/AmountText.h"
#include "orders/DataOrder.h"
#include "orders/Order.h"

#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

namespace Zorvel {

namespace {

const wchar_t* const fallbackPaymentMethod = L"Elektronisch";
const wchar_t* const fallbackType = L"Rechnung";
constexpr int grossColumn = 3;

// Refills a read-only drop-down list and selects the item with exactly the text; an unknown
// text leaves the list without selection. Sends no selection event.
void fillChoice(wxComboBox* choice, const wxArrayString& items, const std::wstring& value)
{
    choice->Clear();
    choice->Append(items);
    choice->SetSelection(choice->FindString(value, true));
}

// The selected item's text; empty without selection.
std::wstring chosenText(const wxComboBox* choice)
{
    const int selected = choice->GetSelection();
    return selected == wxNOT_FOUND ? std::wstring() : choice->GetString(selected).ToStdWstring();
}

std::wstring shownPaymentMethod(const std::wstring& own)
{
    if (!own.empty())
        return own;
    const DataInvoice* invoice = StoreAccess::getInvoiceData();
    if (invoice && !invoice->oBilling_.Standardbezahlmethode.empty())
        return invoice->oBilling_.Standardbezahlmethode;
    return fallbackPaymentMethod;
}

// A number the user typed or the panel shows, as a double; 0 for a text that is no number.
double shownAmount(const wxString& text)
{
    return static_cast<double>(Decimal<6>(text.ToStdWstring()).getUnbiased()) / Decimal<6>::scale;
}

const wxColour& limitColour(double gross, double limit, double tolerance)
{
    const auto [lower, upper] = Util::toleranceBand(tolerance, limit);
    if (lower > gross)
        return limitGreenColour;
    return gross > upper ? limitRedColour : limitYellowColour;
}

} // namespace

void ProviderOrder::clearRows(wxGrid* grid)
{
    if (grid->GetNumberRows() > 0)
        grid->DeleteRows(0, grid->GetNumberRows());
    grid->ClearGrid();
}

bool ProviderOrder::showOrder(GuiPanelOrder* panel)
{
    if (!panel)
        return false;
    if (panel->edtOrderLimit)
        panel->edtOrderLimit->ChangeValue(numberText(oData_->Limit, 2));
    showChoices(panel);
    return showContact(panel) && showPositions(panel) && showSummary(panel);
}

void ProviderOrder::showChoices(GuiPanelOrder* panel)
{
    if (panel->cmbOrderIssuer) {
        ProviderPersonTechnician* technicians = StoreAccess::getTechnicianProvider();
        const wxArrayString issuers = technicians ? technicians->arrayString(true, L"") : wxArrayString();
        panel->cmbOrderIssuer->Clear();
        panel->cmbOrderIssuer->Append(issuers);
        const bool known = oData_->Aussteller >= 0 && static_cast<std::size_t>(oData_->Aussteller) < issuers.size();
        panel->cmbOrderIssuer->SetSelection(known ? oData_->Aussteller : wxNOT_FOUND);
    }
    if (panel->cmbOrderPayment)
        fillChoice(panel->cmbOrderPayment, DataInvoice::paymentMethodNames(), shownPaymentMethod(oData_->Bezahlmethode));
    if (panel->cmbOrderType)
        fillChoice(panel->cmbOrderType, DataInvoice::documentTypeNames(),
                   oData_->Typ.empty() ? std::wstring(fallbackType) : oData_->Typ);
}

bool ProviderOrder::showPositions(GuiPanelOrder* panel)
{
    if (!panel)
        return false;
    // One redraw and one recalculation of the grid's size for all rows.
    wxGridUpdateLocker batch(panel->grdPosition);
    clearRows(panel->grdPosition);
    // Every running balance from one pass, not each row's sum of the rows above it anew.
    const std::vector<Decimal<6>> balances = oData_->getBalances();
    for (const auto& position : oData_->oPositions_) {
        // An index beyond the list names no row, so no balance of it is shown.
        const bool inList = position && position->uIndex_ < balances.size();
        panel->addPositionRow(position.get(), inList ? balances[position->uIndex_] : zeroDecimal6);
    }
    return true;
}

bool ProviderOrder::showSummary(GuiPanelOrder* panel)
{
    if (!panel)
        return false;
    clearRows(panel->grdSummary);
    int row = 0;
    for (const DataOrder::Summary& line : oData_->getSummaries()) {
        if (line.oNet_ != Decimal<6>())
            panel->addSummaryRow(row++, &line);
    }
    showLimitColour(panel);
    return true;
}

void ProviderOrder::showLimitColour(GuiPanelOrder* panel)
{
    if (!panel || !panel->grdSummary || panel->grdSummary->GetNumberRows() == 0)
        return;
    wxGrid* grid = panel->grdSummary;
    const int lastRow = grid->GetNumberRows() - 1;
    grid->SetCellBackgroundColour(lastRow, grossColumn, systemWindowColour);
    grid->ForceRefresh();
    if (!oData_ || !panel->edtOrderLimit)
        return;
    // The limit as typed, against the total as shown with two decimals. A typed text that is no
    // limit ("350.50") colours nothing: the save refuses it.
    if (checkTypedText(*panel->edtOrderLimit, checkCentsInput).eVerdict_ == PropertyCheck::Verdict::Veto)
        return;
    const double limit = shownAmount(panel->edtOrderLimit->GetValue());
    const DataInvoice* invoice = StoreAccess::getInvoiceData();
    const double tolerance =
        invoice ? static_cast<double>(invoice->oBilling_.Toleranz.getUnbiased()) / Decimal<1>::scale : 0.0;
    const double gross = shownAmount(grid->GetCellValue(lastRow, grossColumn));
    if (limit <= 0 || tolerance <= 0 || gross <= 0)
        return;
    grid->SetCellBackgroundColour(lastRow, grossColumn, limitColour(gross, limit, tolerance));
    grid->ForceRefresh();
}

bool ProviderOrder::readOrderPanel(GuiPanelOrder* panel)
{
    if (!panel)
        return false;
    if (panel->cmbOrderIssuer)
        oData_->Aussteller = std::max(panel->cmbOrderIssuer->GetSelection(), 0);
    if (panel->edtOrderLimit)
        oData_->Limit = Decimal<6>(panel->edtOrderLimit->GetValue().ToStdWstring());
    if (panel->cmbOrderPayment)
        oData_->Bezahlmethode = chosenText(panel->cmbOrderPayment);
    if (panel->cmbOrderType)
        oData_->Typ = chosenText(panel->cmbOrderType);
    return true;
}

bool ProviderOrder::showContact(GuiPanelOrder* panel)
{
    const Order* order = Order::oCurrent_;
    if (!panel || !order || !order->oContact_ || !order->oCustomer_)
        return false;
    const DataEntityCustomer* customer = order->oCustomer_->getData();
    if (!customer)
        return false;
    const auto& persons = *order->oContact_->getPersons();
    const std::int32_t slot = customer->oIdentity_.AP;
    if (slot < 0 || static_cast<std::size_t>(slot) >= persons.size() || !persons[slot])
        return false;
    const DataPerson& person = *persons[slot];
    panel->setContact(customer->oIdentity_.Name, person.Name, person.Tel, person.Handy, person.eM);
    return true;
}

} // namespace Zorvel
