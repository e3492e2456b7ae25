#include "orders/OrderId.h"

#include "data/PropertyCheck.h"

#include <algorithm>
#include <cwchar>

namespace Zorvel {

namespace {

bool isControlCharacter(wchar_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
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

} // namespace Zorvel
