#include "orders/OrderId.h"

#include "base/Convert.h"
#include "base/Directory.h"
#include "base/Files.h"
#include "base/NativeText.h"
#include "data/PropertyCheck.h"
#include "orders/Order.h"

#include <algorithm>
#include <cwchar>
#include <initializer_list>

namespace Zorvel {

namespace {

bool isControlCharacter(wchar_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The most bytes an order ID may have when the file system takes names of up to `limit` bytes.
// The names made from an ID grow with it, though not evenly (long temporary names are cut), so
// the length is searched.
std::size_t longestFittingId(std::size_t limit)
{
    std::size_t fits = 0;
    std::size_t fails = limit + 1; // no name made from an ID is shorter than the ID
    while (fails - fits > 1) {
        const std::size_t middle = fits + (fails - fits) / 2;
        (longestNameMadeFrom(std::wstring(middle, L'x')) <= limit ? fits : fails) = middle;
    }
    return fits;
}

} // namespace

bool isValidOrderId(const std::wstring& id)
{
    if (id.empty() || id == L"." || id == L"..")
        return false;
    return std::none_of(id.begin(), id.end(), [](wchar_t c) {
        return isControlCharacter(c) || std::wcschr(forbiddenIdCharacters, c) != nullptr;
    });
}

std::wstring typedOrderIdProblem(const std::wstring& id)
{
    if (!isValidOrderId(id))
        return L"Ein Dateiname darf keines der folgenden Zeichen enthalten:\n\\ / : * ? \" < > |";
    const PropertyCheck storable = checkStorable(id);
    return storable.eVerdict_ == PropertyCheck::Verdict::Accept ? std::wstring() : storable.sMessage_;
}

std::size_t longestNameMadeFrom(const std::wstring& id)
{
    const std::wstring script = id + Order::scriptExtension;
    return std::max({Tuvrin::toNativeText(script).size(), Tuvrin::longestTemporaryName(id),
                     Tuvrin::longestTemporaryName(script)});
}

std::wstring orderIdLengthProblem(const std::wstring& location, const std::wstring& id)
{
    const std::size_t limit = Tuvrin::longestNameIn(Tuvrin::getAbsolutePath(location));
    if (longestNameMadeFrom(id) <= limit)
        return {};
    const std::size_t length = Tuvrin::toNativeText(id).size();
    return Tuvrin::format(L"Die Auftrags-ID ist zu lang!\n\nAm Speicherort sind höchstens %zu Bytes möglich, diese hat "
                          L"%zu (Umlaute, ß und andere Sonderzeichen zählen mehrfach).",
                          longestFittingId(limit), length);
}

std::wstring newOrderIdProblem(const Tuvrin::Directory& location, const std::wstring& locationPath,
                               const std::wstring& id)
{
    if (std::wstring typed = typedOrderIdProblem(id); !typed.empty())
        return typed;
    if (std::wstring tooLong = orderIdLengthProblem(locationPath, id); !tooLong.empty())
        return tooLong;
    // The lists leave out what is no order: a link (wherever it points), a file, a pipe, and the
    // hidden folder a save as fills, which is also cleared away once it is old. An order created
    // under such a name would never be listed.
    if (Tuvrin::isTemporaryName(id))
        return L"Ungültiger Auftrag!";
    // A location that cannot be looked into is the caller's to report.
    const Tuvrin::Directory::Kind kind = location.isOpen() ? location.kindOf(id) : Tuvrin::Directory::Kind::None;
    if (kind == Tuvrin::Directory::Kind::None || kind == Tuvrin::Directory::Kind::Directory)
        return {};
    return L"Unter diesem Namen gibt es am Speicherort bereits etwas, das kein Auftrag ist!\n\nPfad: " +
           Tuvrin::joinPath(locationPath, id);
}

std::wstring newOrderIdProblem(const std::wstring& location, const std::wstring& id)
{
    const std::wstring absolute = Tuvrin::getAbsolutePath(location);
    return newOrderIdProblem(Tuvrin::Directory::open(absolute), absolute, id);
}

} // namespace Zorvel
