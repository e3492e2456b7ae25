// Protocol file names, exchanging two positions' protocol files, and the time stamps of a
// protocol.
#include "orders/ProtocolTimes.h"
#include "tests/orders/OrderControllerFixture.h"

namespace {

using Zorvel::Order;
using Zorvel::extractTimes;
using Times = std::vector<std::wstring>;

TEST(OrderProtocolNames, TwoDigitsOfNumberAndIndex)
{
    // Number first, then index, each padded to two digits: 3 and 12 give "03" and "12", so "0312".
    EXPECT_EQ(Order::protocolFileName(3, 12), L"0312.txt");
    EXPECT_EQ(Order::protocolFileName(1, 0), L"0100.txt");
    EXPECT_EQ(Order::protocolFileName(99, 99), L"9999.txt");
    // Number 0 yields an empty name instead of "0005.txt", while index 0 above is valid.
    EXPECT_EQ(Order::protocolFileName(0, 5), L"");
}

TEST(ProtocolTimes, StampsAtTheStartOfTheTextOrOfALine)
{
    // A stamp counts at the start of a line or directly behind another stamp, so "08:0009:00"
    // yields two but "07:45 los" ends the run. "1234:56" yields none, because "34:56" starts
    // mid-line. Digits are not range-checked, hence "99:99", and "9:00" lacks a digit.
    const struct {
        std::wstring text;
        Times times;
    } cases[] = {
        {L"", {}},
        {L"08:00 Beginn\r\n10:30 Ende\r\n", {L"08:00", L"10:30"}},
        {L"Beginn 08:00", {}},
        {L"08:0009:00", {L"08:00", L"09:00"}},
        {L"1234:56", {}},
        {L"99:99 ungeprüft", {L"99:99"}},
        {L"Anfahrt\n07:45 los\n\n12:00 Pause 12:30\r\n", {L"07:45", L"12:00"}},
        // Only a line feed starts a line.
        {L"08:00 a\r09:00 b", {L"08:00"}},
        {L"08:00\n9:00\n", {L"08:00"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(extractTimes(c.text), c.times) << std::string(c.text.begin(), c.text.end());
}

TEST(ProtocolTimes, LongProtocolIsScannedWhole)
{
    // Far beyond what the standard library's recursive matcher survives on one match.
    std::wstring text(300000, L'x');
    // The second stamp sits behind 300000 characters without a line feed, so a scan that gives up
    // early would return only "06:00".
    text += L"\n16:45 Ende";
    EXPECT_EQ(extractTimes(L"06:00\n" + text), (Times{L"06:00", L"16:45"}));
}

class OrderProtocolsTest : public Zorvel::Testing::OrderControllerFixture {};

TEST_F(OrderProtocolsTest, ExchangeSwapsOrMovesTheFiles)
{
    // The order has number 1, so positions 2 and 5 map to "0102.txt" and "0105.txt".
    const std::wstring a = orderPath(L"0102.txt");
    const std::wstring b = orderPath(L"0105.txt");
    writeFile(a, "zwei\r\n");
    writeFile(b, "fünf\r\n");
    ASSERT_TRUE(Order::exchangeProtocols(2, 5));
    EXPECT_EQ(readFile(a), "fünf\r\n");
    EXPECT_EQ(readFile(b), "zwei\r\n");

    // With one file missing the exchange becomes a move, and the source name must be gone
    // afterwards.
    std::filesystem::remove(std::filesystem::path(path(a)));
    ASSERT_TRUE(Order::exchangeProtocols(2, 5));
    EXPECT_EQ(readFile(a), "zwei\r\n");
    EXPECT_FALSE(exists(b));
    ASSERT_TRUE(Order::exchangeProtocols(5, 2));
    EXPECT_EQ(readFile(b), "zwei\r\n");
    EXPECT_FALSE(exists(a));

    // With neither file present the exchange still succeeds, creates nothing and reports nothing.
    std::filesystem::remove(std::filesystem::path(path(b)));
    EXPECT_TRUE(Order::exchangeProtocols(2, 5));
    EXPECT_EQ(entries(orderPath(L"")), std::vector<std::string>{});
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(OrderProtocolsTest, NothingWithoutAnOpenOrder)
{
    Order::oCurrent_ = nullptr;
    EXPECT_FALSE(Order::exchangeProtocols(0, 1));
    EXPECT_EQ(Order::importProtocol(0, false), L"");
    // With an order current again, the import gets past the first check and stops at the missing
    // position.
    Order::oCurrent_ = &order();
    EXPECT_EQ(Order::importProtocol(0, false), L""); // no position is being edited
    EXPECT_EQ(messageTexts(), (std::vector<std::wstring>{L"Kein Auftrag geladen!", L"Kein Auftrag geladen!",
                                                         L"Keine Position geöffnet!"}));
    EXPECT_EQ(messages().messages()[0].caption, "Fehler");
}

} // namespace
