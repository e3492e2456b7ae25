// What a storage location holds, read from disk without opening an order: the orders with a
// customer text each, the numbers of an order with the date of their first position, and the
// files of one order number. Nothing is cached and nothing is written; the callers sort.
#include "orders/Order.h"

#include "base/Convert.h"
#include "base/Files.h"
#include "data/DataEntity.h"
#include "data/FormatNumber2.h"
#include "data/ProviderEntityCustomer.h"
#include "data/ValidationPatterns.h"
#include "orders/DataOrder.h"
#include "orders/OrderId.h"
#include "orders/ProviderOrder.h"

#include <wx/datetime.h>

namespace Zorvel {

namespace {

// "FirmaID|Name", or the name alone without company ID; empty when the directory holds no
// readable customer record.
std::wstring customerText(const std::wstring& orderDirectory)
{
    if (!Tuvrin::isFile(Tuvrin::joinPath(orderDirectory, Order::customerFileName)))
        return {};
    ProviderEntityCustomer customer(orderDirectory);
    const DataEntityCustomer* record = customer.load() ? customer.getData() : nullptr;
    if (!record)
        return {};
    const std::wstring company = record->FirmaID.empty() ? std::wstring() : record->FirmaID + L"|";
    return company + record->oIdentity_.Name;
}

// The date of the number's first position as "2023-03-16, Do. 08:00 Uhr"; empty when the data
// file cannot be read or its first position has no date. The file is only read: what is at its
// name (a file deleted meanwhile, a link that points nowhere) is never created or changed.
std::wstring numberDateText(const std::wstring& orderDirectory, const std::uint32_t& number)
{
    // Number 0 names no data file.
    if (number == 0)
        return {};
    ProviderOrder store(orderDirectory, number);
    if (!store.loadExisting() || !store.oData_ || store.oData_->oPositions_.empty())
        return {};
    const DataOrder::Position* first = store.oData_->oPositions_.front().get();
    if (!first || first->Datum.empty())
        return {};
    return formatDateTime(first->getDateTime(), L"%Y-%m-%d, %a. %H:%M Uhr");
}

} // namespace

std::vector<std::pair<std::wstring, std::wstring>> Order::listOrders(const std::wstring& location,
                                                                    const bool& onlyWithFirstNumber)
{
    std::vector<std::pair<std::wstring, std::wstring>> orders;
    if (!Tuvrin::directoryExists(location))
        return orders;
    for (const Tuvrin::DirectoryEntry& entry : Tuvrin::listDirectory(location)) {
        // A folder whose name is no order ID (possible on Linux: "a:b", "a\\b") cannot be opened.
        if (entry.bFile_ || !isValidOrderId(entry.sName_))
            continue;
        const std::wstring directory = Tuvrin::joinPath(location, entry.sName_);
        // Asked for, a folder counts as an order only when it holds its first number's data file.
        if (onlyWithFirstNumber && !Tuvrin::isFile(Tuvrin::joinPath(directory, configFileName(firstNumber))))
            continue;
        orders.emplace_back(entry.sName_, customerText(directory));
    }
    return orders;
}

std::vector<std::pair<std::uint32_t, std::wstring>> Order::listNumbers(const std::wstring& location,
                                                                      const std::wstring& id)
{
    std::vector<std::pair<std::uint32_t, std::wstring>> numbers;
    const std::wstring directory = Tuvrin::joinPath(location, id);
    if (!isValidOrderId(id) || !Tuvrin::directoryExists(directory))
        return numbers;
    for (const Tuvrin::DirectoryEntry& entry : Tuvrin::listDirectory(directory)) {
        std::wsmatch groups;
        if (!entry.bFile_ || !matchesWhole(entry.sName_, regexConfigFile, groups))
            continue;
        const std::uint32_t number = Tuvrin::toULong(groups[1].str());
        numbers.emplace_back(number, numberDateText(directory, number));
    }
    return numbers;
}

std::vector<std::wstring> Order::listNumberFiles(const std::wstring& directory, const std::uint32_t& number)
{
    std::vector<std::wstring> names;
    const std::wstring prefix = formatNumber2(number);
    for (const Tuvrin::DirectoryEntry& entry : Tuvrin::listDirectory(directory)) {
        if (entry.bFile_ && Tuvrin::startsWith(entry.sName_, prefix))
            names.push_back(entry.sName_);
    }
    return names;
}

} // namespace Zorvel
