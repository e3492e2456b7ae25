// The order's directory and the names of its data and protocol files. They need nothing of the
// order's windows, so the order record and store use them without the controller.
#include "orders/Order.h"

#include "data/FormatNumber2.h"
#include "orders/OrderFiles.h"

namespace Zorvel {

const wchar_t* const protocolExtension = L".txt";

std::wstring Order::getDirectory() const
{
    return sLocation_ + L"/" + sId_;
}

std::wstring Order::configFileName(const std::uint32_t& number)
{
    return number == 0 ? std::wstring() : formatNumber2(number) + L".cfg";
}

std::wstring Order::protocolFileName(const std::uint32_t& number, const std::uint32_t& index)
{
    if (number == 0)
        return {};
    return formatNumber2(number) + formatNumber2(index) + protocolExtension;
}

} // namespace Zorvel
