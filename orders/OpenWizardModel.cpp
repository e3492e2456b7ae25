/*
 * Holds what the open wizard has chosen and derives from it which controls and previews are
 * usable. A preselection passes through mode, order list, order and number in that order, each
 * step building on the state the previous one left. The update methods set defaults for "open" or
 * "new", which the selecting methods then refine. For the check, the state is packed into an
 * OpenChoice, and the extra tests of a new ID run before the common ones.
 */
#include "orders/OpenWizardModel.h"

#include "base/Convert.h"
#include "base/Files.h"
#include "data/FormatNumber2.h"
#include "data/PropertyCheck.h"
#include "data/ProviderProgram.h"
#include "data/StoreAccess.h"
#include "orders/Order.h"
#include "orders/OrderId.h"

#include <algorithm>

namespace Zorvel {

namespace {

// The storage location the user chose last, as stored.
std::wstring storedUserDirectory()
{
    const ProviderProgram* program = StoreAccess::getProgramProvider();
    return program && program->oData_ ? program->oData_->oDirectory_.Benutzer : std::wstring();
}

// The row of an order whose customer text is "FirmaID|Name" (or the name alone).
OpenWizardModel::OrderRow orderRowOf(const std::wstring& id, const std::wstring& text)
{
    // "17|Muster" becomes company "17" and customer "Muster"; pieces after the second are dropped.
    if (!Tuvrin::contains(text, L"|"))
        return {id, std::wstring(), text};
    const std::vector<std::wstring> pieces = Tuvrin::split(text, L"|");
    return {id, pieces.size() > 0 ? pieces[0] : std::wstring(), pieces.size() > 1 ? pieces[1] : std::wstring()};
}

} // namespace

void OpenWizardModel::preset(const std::wstring& location, const std::wstring& orderId, const std::uint32_t& number,
                             const bool& readOnly, const std::uint32_t& mode)
{
    // The mode comes first because its defaults stay in force where the given ID is empty or the
    // order has no numbers.
    setMode(mode);
    // Must be set before selectOrder, which lists the numbers and tests files below sLocation_.
    sLocation_ = location.empty() ? storedUserDirectory() : location;
    fillOrderList(sLocation_);
    selectOrder(orderId);
    selectNumber(number);
    // Comes last: updateNumberControls, reached through the calls above, clears the read-only
    // flag.
    bReadOnly_ = readOnly && !isNewChoice();
}

void OpenWizardModel::setMode(const std::uint32_t& mode)
{
    if (mode >= modeCount)
        return;
    // Opening starts from an existing order and number; creating from a new ID and number,
    // which step 3 follows.
    const bool open = mode == modeOpen;
    // The radio is set before updateOrderControls because the file tests there ask
    // selectedOrderId, which depends on bNewId_.
    bIdNewEnabled_ = !open;
    bNewId_ = !open;
    updateOrderControls(open);
}

void OpenWizardModel::updateOrderControls(const bool& open)
{
    bIdEditEnabled_ = !open;
    bOrderListEnabled_ = open;
    bContactPreview_ = open && hasContactFile();
    bCustomerPreview_ = open && hasCustomerFile();
    // An existing order goes on with one of its numbers, a new one starts with number 01.
    bNumberOpenEnabled_ = open;
    // Set before updateNumberControls, whose PDF and text tests read the number through this flag.
    bNewNumber_ = !open;
    if (!open)
        uNewNumber_ = Order::firstNumber;
    updateNumberControls(open);
}

void OpenWizardModel::updateNumberControls(const bool& open)
{
    bNumberEditEnabled_ = !open;
    bReadOnlyEnabled_ = open;
    bReadOnly_ = false;
    bNumberListEnabled_ = open;
    bPdfPreview_ = open && hasPdf();
    bPlaintextPreview_ = open && hasPlaintext();
}

void OpenWizardModel::fillOrderList(const std::wstring& location)
{
    auto orders = Order::listOrders(Tuvrin::getAbsolutePath(location), true);
    Order::sortOrders(orders);
    oOrders_.clear();
    oNumbers_.clear();
    // The old row index would point into the refilled list at an unrelated order.
    iOrderRow_ = -1;
    iNumberRow_ = -1;
    for (const auto& [id, text] : orders)
        oOrders_.push_back(orderRowOf(id, text));
}

void OpenWizardModel::changeLocation(const std::wstring& location)
{
    // sLocation_ is not touched here, although selectOrder and the file tests work with it; it has
    // to name the same place as the list.
    uNewNumber_ = Order::firstNumber;
    fillOrderList(location);
}

void OpenWizardModel::selectOrder(const std::wstring& orderId)
{
    sNewId_ = Order::proposedId;
    // An ID that is neither listed nor empty becomes a new order. An empty one keeps the "new" or
    // "open" state that was set before.
    const long listed = orderRow(orderId);
    if (listed >= 0) {
        updateOrderControls(true);
        bNewId_ = false;
        iOrderRow_ = listed;
    } else if (!orderId.empty()) {
        updateOrderControls(false);
        bNewId_ = true;
        // Only a name that can be an order directory is proposed.
        sNewId_ = isValidOrderId(orderId) ? orderId : std::wstring();
    }

    auto numbers = Order::listNumbers(sLocation_, orderId);
    Order::sortNumbers(numbers);
    oNumbers_.clear();
    iNumberRow_ = -1;
    // nextNumber reads the last element, so an empty list must not get past this point.
    if (numbers.empty())
        return;
    for (const auto& [number, date] : numbers)
        oNumbers_.push_back({number, date});
    // Numbers 1, 2 and 4 propose 5. After 99 the proposal is 100, which the check of the choice
    // refuses.
    uNewNumber_ = nextNumber();
    // Tested again because updateOrderControls ran above before the new radio state and row were
    // set.
    bContactPreview_ = hasContactFile();
    bCustomerPreview_ = hasCustomerFile();
}

void OpenWizardModel::selectNumber(const std::uint32_t& number)
{
    // With an empty number list neither branch below runs: 1 is proposed and the radio stays as it
    // was.
    uNewNumber_ = Order::firstNumber;
    const long listed = numberRow(number);
    if (listed >= 0) {
        updateNumberControls(true);
        bNewNumber_ = false;
        iNumberRow_ = listed;
        uNewNumber_ = nextNumber();
    } else if (!oNumbers_.empty()) {
        // The given number itself is not taken over: 7 with 1 and 2 listed proposes 3. This also
        // covers 0, meaning no number was given.
        updateNumberControls(false);
        bNewNumber_ = true;
        uNewNumber_ = nextNumber();
    }
    // updateNumberControls tested the files before the radio and row changed, so both results are
    // renewed for the final choice.
    bPdfPreview_ = hasPdf();
    bPlaintextPreview_ = hasPlaintext();
}

// ---- The choice

std::wstring OpenWizardModel::selectedOrderId() const
{
    if (bNewId_)
        return sNewId_;
    // Without a valid row the ID is empty, as is the case after fillOrderList until an order is
    // selected.
    return iOrderRow_ >= 0 && static_cast<std::size_t>(iOrderRow_) < oOrders_.size()
               ? oOrders_[static_cast<std::size_t>(iOrderRow_)].id
               : std::wstring();
}

std::uint32_t OpenWizardModel::selectedNumber() const
{
    if (bNewNumber_)
        return uNewNumber_;
    // The fallback 0 is never a real order number; hasNumberFile and the check of the choice both
    // refuse it.
    return iNumberRow_ >= 0 && static_cast<std::size_t>(iNumberRow_) < oNumbers_.size()
               ? oNumbers_[static_cast<std::size_t>(iNumberRow_)].number
               : 0;
}

OpenChoice OpenWizardModel::choice() const
{
    // The values follow the member order of OpenChoice; swapping its two flags there would compile
    // and silently exchange their meaning here.
    return {sLocation_, selectedOrderId(), selectedNumber(), bReadOnly_, isNewChoice(), listedNumbers()};
}

std::wstring OpenWizardModel::firstFailure() const
{
    // Run first so that a new ID gets its specific message instead of a more general one.
    const std::wstring newId = newIdFailure();
    return newId.empty() ? choice().firstFailure() : newId;
}

bool OpenWizardModel::acceptsSilently() const
{
    // The check runs first: its write test happens whether or not something new is chosen.
    return firstFailure().empty() && !isNewChoice();
}

std::wstring OpenWizardModel::newIdFailure() const
{
    // An existing order is used by the name it has.
    if (!bNewId_)
        return {};
    const PropertyCheck storable = checkStorable(sNewId_);
    if (storable.eVerdict_ != PropertyCheck::Verdict::Accept)
        return storable.sMessage_;
    // A name that can be no order directory at all is the common check's "Ungültiger Auftrag!".
    if (!isValidOrderId(sNewId_))
        return {};
    // The location has not been checked yet at this point, since firstFailure calls this before
    // the common check.
    return newOrderIdProblem(sLocation_, sNewId_);
}

long OpenWizardModel::orderRow(const std::wstring& orderId) const
{
    // The comparison is exact, so an ID differing only in case is not found and selectOrder treats
    // it as new.
    const auto row = std::find_if(oOrders_.begin(), oOrders_.end(),
                                  [&orderId](const OrderRow& order) { return order.id == orderId; });
    return row == oOrders_.end() ? -1 : static_cast<long>(row - oOrders_.begin());
}

long OpenWizardModel::numberRow(const std::uint32_t& number) const
{
    const auto row = std::find_if(oNumbers_.begin(), oNumbers_.end(),
                                  [&number](const NumberRow& listed) { return listed.number == number; });
    return row == oNumbers_.end() ? -1 : static_cast<long>(row - oNumbers_.begin());
}

std::vector<std::uint32_t> OpenWizardModel::listedNumbers() const
{
    std::vector<std::uint32_t> numbers;
    for (const NumberRow& row : oNumbers_)
        numbers.push_back(row.number);
    return numbers;
}

// ---- The files behind the preview buttons

bool OpenWizardModel::hasOrderFile(const std::wstring& name) const
{
    const std::wstring id = selectedOrderId();
    // The ID may be text the user is still typing; it becomes part of a path only once it is a
    // valid order ID.
    if (!isValidOrderId(id))
        return false;
    const std::wstring directory = Tuvrin::joinPath(Tuvrin::getAbsolutePath(sLocation_), id);
    return Tuvrin::isFile(Tuvrin::joinPath(directory, name));
}

bool OpenWizardModel::hasNumberFile(const std::wstring& extension) const
{
    const std::uint32_t number = selectedNumber();
    // Number 7 with ".pdf" looks for "07.pdf" in the order's directory.
    return number != 0 && hasOrderFile(formatNumber2(number) + extension);
}

bool OpenWizardModel::hasContactFile() const
{
    return hasOrderFile(Order::contactFileName);
}

bool OpenWizardModel::hasCustomerFile() const
{
    return hasOrderFile(Order::customerFileName);
}

bool OpenWizardModel::hasPdf() const
{
    return hasNumberFile(L".pdf");
}

bool OpenWizardModel::hasPlaintext() const
{
    return hasNumberFile(L".txt");
}

} // namespace Zorvel
