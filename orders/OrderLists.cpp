// What a storage location holds, read from disk without opening an order: the orders with a
// customer text each, the numbers of an order with the date of their first position, and the
// files of one order number. Nothing is cached and nothing is written; the callers sort. Each
// order directory is reached without following a link at its name, and each of its files without
// following a link at the file's name.
#include "orders/Order.h"

#include "base/Convert.h"
#include "base/Directory.h"
#include "base/Files.h"
#include "base/INI.h"
#include "data/DataEntity.h"
#include "data/FormatNumber2.h"
#include "data/ProviderEntityCustomer.h"
#include "data/ValidationPatterns.h"
#include "orders/DataOrder.h"
#include "orders/OrderId.h"
#include "orders/ProviderOrder.h"

#include <optional>
#include <vector>

#include <wx/datetime.h>

namespace Zorvel {

namespace {

using Kind = Tuvrin::Directory::Kind;

// "FirmaID|Name", or the name alone without company ID; empty when the order directory (held as
// `order`, at the path `orderDirectory`) holds no readable customer record. The file is read from
// the directory itself, never through a link at its name.
std::wstring customerText(const Tuvrin::Directory& order, const std::wstring& orderDirectory)
{
    if (order.kindOf(Order::customerFileName) != Kind::File)
        return {};
    ProviderEntityCustomer customer(orderDirectory);
    customer.getIni()->oDirectory_ = &order;
    const DataEntityCustomer* record = customer.load() ? customer.getData() : nullptr;
    if (!record)
        return {};
    const std::wstring company = record->FirmaID.empty() ? std::wstring() : record->FirmaID + L"|";
    return company + record->oIdentity_.Name;
}

// The date of the number's first position as "2023-03-16, Do. 08:00 Uhr"; empty when the data
// file cannot be read or its first position has no date. The file is only read, from the order
// directory itself: what is at its name (a file deleted meanwhile, a link) is never followed,
// created or changed.
std::wstring numberDateText(const Tuvrin::Directory& order, const std::wstring& orderDirectory,
                            const std::uint32_t& number)
{
    // Number 0 names no data file.
    if (number == 0)
        return {};
    ProviderOrder store(orderDirectory, number);
    store.getIni()->oDirectory_ = &order;
    if (!store.loadExisting() || !store.oData_ || store.oData_->oPositions_.empty())
        return {};
    const DataOrder::Position* first = store.oData_->oPositions_.front().get();
    if (!first || first->Datum.empty())
        return {};
    return formatDateTime(first->getDateTime(), L"%Y-%m-%d, %a. %H:%M Uhr");
}

// The entries of the directory; a listing cut short gives what it found, as the lists of orders
// and numbers only show what there is and nothing is written on their strength.
std::vector<Tuvrin::Directory::Entry> entriesOf(const Tuvrin::Directory& directory)
{
    std::vector<Tuvrin::Directory::Entry> entries;
    directory.list(entries);
    return entries;
}

} // namespace

std::vector<std::pair<std::wstring, std::wstring>> Order::listOrders(const std::wstring& location,
                                                                    const bool& onlyWithFirstNumber)
{
    std::vector<std::pair<std::wstring, std::wstring>> orders;
    const Tuvrin::Directory folder = Tuvrin::Directory::open(location);
    for (const Tuvrin::Directory::Entry& entry : entriesOf(folder)) {
        // Only a folder of the location itself, never a link; one whose name is no order ID
        // (possible on Linux: "a:b", "a\\b") cannot be opened; the hidden folder that save as
        // fills (or a killed one left) is no order.
        if (entry.eKind_ != Kind::Directory || !isValidOrderId(entry.sName_) || Tuvrin::isTemporaryName(entry.sName_))
            continue;
        const Tuvrin::Directory order = folder.openDirectory(entry.sName_);
        // Asked for, a folder counts as an order only when it holds its first number's data file.
        if (onlyWithFirstNumber && order.kindOf(configFileName(firstNumber)) != Kind::File)
            continue;
        orders.emplace_back(entry.sName_, customerText(order, Tuvrin::joinPath(location, entry.sName_)));
    }
    return orders;
}

std::vector<std::pair<std::uint32_t, std::wstring>> Order::listNumbers(const std::wstring& location,
                                                                      const std::wstring& id)
{
    if (!isValidOrderId(id))
        return {};
    return listNumbers(Tuvrin::Directory::open(location).openDirectory(id), Tuvrin::joinPath(location, id));
}

std::vector<std::pair<std::uint32_t, std::wstring>> Order::listNumbers(const Tuvrin::Directory& order,
                                                                      const std::wstring& orderDirectory)
{
    std::vector<std::pair<std::uint32_t, std::wstring>> numbers;
    for (const Tuvrin::Directory::Entry& entry : entriesOf(order)) {
        std::wsmatch groups;
        // A name taken by anything but a folder is a number, even one whose file cannot be read.
        if (entry.eKind_ == Kind::Directory || !matchesWhole(entry.sName_, regexConfigFile, groups))
            continue;
        const std::uint32_t number = Tuvrin::toULong(groups[1].str());
        numbers.emplace_back(number, numberDateText(order, orderDirectory, number));
    }
    return numbers;
}

std::optional<std::vector<std::wstring>> Order::listNumberFiles(const Tuvrin::Directory& directory,
                                                                const std::uint32_t& number)
{
    std::vector<Tuvrin::Directory::Entry> entries;
    if (!directory.list(entries))
        return std::nullopt;
    std::vector<std::wstring> names;
    const std::wstring prefix = formatNumber2(number);
    for (const Tuvrin::Directory::Entry& entry : entries) {
        if (entry.eKind_ != Kind::Directory && Tuvrin::startsWith(entry.sName_, prefix))
            names.push_back(entry.sName_);
    }
    return names;
}

} // namespace Zorvel
