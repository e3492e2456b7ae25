// The time capture of the position editor: the "hh:mm" stamps that begin the protocol's lines
// are paired into time periods (first and second stamp, third and fourth, ...), each shown in the
// period grid with its duration and its work units (TimeCapture), followed by a sum row. When the
// article is billed in work units, the total goes into the quantity.
#include "orders/ProviderOrder.h"

#include "app/GuiPanelPosition.h"
#include "base/Convert.h"
#include "data/DataInvoice.h"
#include "data/StoreAccess.h"
#include "data/Util.h"
#include "guilib/MessageBox.h"
#include "orders/ProtocolTimes.h"
#include "orders/TimeCapture.h"

#include <algorithm>

#include <wx/grid.h>
#include <wx/textctrl.h>

namespace Zorvel {

namespace {

// Hours per work unit from the invoice settings; 0 without them.
double workUnitHours()
{
    const DataInvoice* invoice = StoreAccess::getInvoiceData();
    return invoice ? Util::parseFraction(invoice->oBilling_.ZE_Taktung) : 0.0;
}

} // namespace

void ProviderOrder::captureTimes(GuiPanelPosition* panel)
{
    if (!panel || !panel->edtProtocol_)
        return;
    // Every check comes before the grid is touched: a failed capture keeps the periods shown
    // (and stored by the next apply) as they were.
    wxWindow* dialog = panel->GetParent();
    const std::wstring protocol = panel->edtProtocol_->GetValue().ToStdWstring();
    if (protocol.empty()) {
        Zorvel::showMessage(L"Das Protokoll ist leer und hat somit auch keine Zeiten zum erfassen!", MessageKind::Info,
                            dialog);
        return;
    }
    const std::vector<std::wstring> stamps = extractTimes(protocol);
    if (stamps.empty()) {
        Zorvel::showMessage(L"Das Protokoll hat keine Zeiten, die erfasst werden können!", MessageKind::Info, dialog);
        return;
    }
    if (stamps.size() % 2 != 0) {
        Zorvel::showMessage(Tuvrin::format(L"Die Zeiten im Protokoll haben eine ungerade Anzahl (%u), das bedeutet "
                                           L"es fehlt eine Anfangszeit oder Endzeit!",
                                           static_cast<unsigned>(stamps.size())),
                            MessageKind::Error, dialog);
        return;
    }
    const DataOrder::Position::Periods periods = DataOrder::Position::setPeriods(stamps);
    if (periods.empty()) {
        Zorvel::showMessage(L"Beim zuordnen der Zeiten zu Zeiträumen ist ein Fehler aufgetreten!", MessageKind::Error,
                            dialog);
        return;
    }
    clearRows(panel->grdPeriods_);
    fillPeriodGrid(panel, periods, true);
}

void ProviderOrder::fillPeriodGrid(GuiPanelPosition* panel, const DataOrder::Position::Periods& periods,
                                   const bool& updateQuantity)
{
    if (!panel || periods.empty())
        return;
    // One redraw for all rows, also for the many periods of a long protocol.
    wxGridUpdateLocker batch(panel->grdPeriods_);
    const TimeCapture capture = TimeCapture::fromPeriods(periods, workUnitHours());
    const std::size_t sumRow = capture.rows.size() - 1;
    for (std::size_t row = 0; row < capture.rows.size(); ++row) {
        const TimeCapture::Row& texts = capture.rows[row];
        panel->addPeriodRow(static_cast<int>(row), texts.begin, texts.end, texts.duration, texts.units, row == sumRow);
    }
    // A long total (hours beyond a day, units with many digits) needs wider columns.
    panel->fitPeriodColumns();
    if (updateQuantity && ProviderOrder::updateQuantity(panel))
        panel->edtArticleAmount_->ChangeValue(capture.quantity());
}

bool ProviderOrder::updateQuantity(GuiPanelPosition* panel)
{
    if (!panel || !panel->edtArticleUnit_ || panel->edtArticleUnit_->IsEmpty())
        return false;
    const DataInvoice* invoice = StoreAccess::getInvoiceData();
    if (!invoice)
        return false;
    const std::wstring unit = panel->edtArticleUnit_->GetValue().ToStdWstring();
    const auto& names = invoice->oBilling_.ZE_Name;
    return std::find(names.begin(), names.end(), unit) != names.end();
}

} // namespace Zorvel
