/*
 * Judges a chosen location, order ID and number by checks in a fixed order and returns the text of
 * the first one that fails. Later checks rely on earlier ones: the write test needs an existing
 * directory, and the data file path is built only from an ID and number already accepted.
 */
#include "orders/OpenChoice.h"

#include "base/Files.h"
#include "data/FileFailure.h"
#include "orders/Order.h"
#include "orders/OrderId.h"

#include <algorithm>
#include <cerrno>

namespace Zorvel {

namespace {

bool contains(const std::vector<std::uint32_t>& numbers, std::uint32_t number)
{
    return std::find(numbers.begin(), numbers.end(), number) != numbers.end();
}

// A number may be opened when the order holds it, or created when it is the next one.
bool isOfferedNumber(const std::vector<std::uint32_t>& listed, std::uint32_t number)
{
    // With 99 listed, the next number would be 100 and is refused here.
    if (number == 0 || number > Order::highestNumber)
        return false;
    // With 1, 2 and 5 listed, 6 is offered but the gap 3 is not; an empty list offers just 1.
    const std::uint32_t highest = listed.empty() ? 0 : *std::max_element(listed.begin(), listed.end());
    return contains(listed, number) || number == highest + 1;
}

} // namespace

std::wstring locationNotWritableMessage(int error)
{
    if (error == 0 || error == EACCES || error == EPERM || error == EROFS)
        return L"Keine ausreichenden Rechte in diesem Verzeichnis!";
    return L"In diesem Verzeichnis kann nicht geschrieben werden!\n\n" + fileErrorText(error);
}

std::wstring OpenChoice::firstFailure() const
{
    const std::wstring absolute = Tuvrin::getAbsolutePath(location);
    if (absolute.empty())
        return L"Ungültiger Speicherort!";
    if (!Tuvrin::isDirectory(absolute))
        return L"Verzeichnis existiert nicht!";
    if (!readOnly) {
        // An error left by an earlier file operation could otherwise be reported as the cause of
        // this failure.
        Tuvrin::clearFileError();
        if (!Tuvrin::isDirectoryWritable(absolute))
            return locationNotWritableMessage(Tuvrin::lastFileError());
    }
    if (!isValidOrderId(id))
        return L"Ungültiger Auftrag!";
    if (!isOfferedNumber(listedNumbers, number))
        return L"Ungültige Auftragsnummer!";
    if (newOrder && Tuvrin::isFile(Tuvrin::joinPath(Tuvrin::joinPath(absolute, id), Order::configFileName(number))))
        return L"Diese Auftragsnummer existiert bereits!";
    return {};
}

} // namespace Zorvel
