// The step-by-step choosers without a window: the lines of their lists, the order of the
// orders, and the given IDs and numbers they take without asking.
#include "orders/Order.h"

#include "tests/orders/OrderFixture.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using Zorvel::Order;

class OrderSelectTest : public Zorvel::Testing::OrderFixture {};

TEST_F(OrderSelectTest, ListLinesShowCompanyCustomerAndDate)
{
    const struct {
        const wchar_t* id;
        const wchar_t* text;
        const wchar_t* line;
    } orders[] = {
        {L"K-1", L"", L"K-1"},
        {L"K-1", L"Müller GmbH", L"K-1 (Müller GmbH)"},
        {L"K-1", L"Demo|Müller GmbH", L"Demo/K-1 (Müller GmbH)"},
        {L"K-1", L"Demo|", L"K-1 (Demo|)"},                  // one piece only: the bar stays visible
        {L"K-1", L"Demo|Müller|Rest", L"Demo/K-1 (Müller)"}, // a third piece is dropped
        {L"K-1", L"|Müller", L"K-1 (|Müller)"},
    };
    for (const auto& o : orders)
        EXPECT_EQ(Order::orderEntry({o.id, o.text}), o.line) << narrow(o.id);
    EXPECT_EQ(Order::numberEntry({5, L""}), L"05");
    EXPECT_EQ(Order::numberEntry({12, L"2023-03-16, Do. 08:00 Uhr"}), L"12 (2023-03-16, Do. 08:00 Uhr)");
}

TEST_F(OrderSelectTest, OrdersSortByCodeUnitsAndNumbersByValue)
{
    std::vector<std::pair<std::wstring, std::wstring>> orders{{L"a0", L""}, {L"B2", L""}, {L"9", L""}, {L"A1", L""},
                                                              {L"10", L""}, {L"A", L""},  {L"\U0001F600", L""},
                                                              {L"\uFF21", L""}};
    Order::sortOrders(orders);
    std::vector<std::wstring> ids;
    for (const auto& order : orders)
        ids.push_back(order.first);
    // Digits before capitals before small letters; a shorter name first; a character beyond
    // U+FFFF is two code units from U+D800 on, so it sorts before U+FF21.
    EXPECT_EQ(ids, (std::vector<std::wstring>{L"10", L"9", L"A", L"A1", L"B2", L"a0", L"\U0001F600", L"\uFF21"}));

    std::vector<std::pair<std::uint32_t, std::wstring>> numbers{{5, L""}, {1, L"x"}, {12, L""}, {2, L""}};
    Order::sortNumbers(numbers);
    EXPECT_EQ(numbers, (std::vector<std::pair<std::uint32_t, std::wstring>>{{1, L"x"}, {2, L""}, {5, L""}, {12, L""}}));
}

TEST_F(OrderSelectTest, GivenValuesAreTakenWithoutAList)
{
    // What leads to a list is tested with a window (gui/OrderSelectGuiTest.cpp).
    writeFile(L"Auftraege/K-1/01.cfg", "\r\n");
    writeFile(L"Auftraege/K-1/02.cfg", "\r\n");
    writeFile(L"Auftraege/Vorlage/Kunde.cfg", "");
    const struct {
        const wchar_t* id;
        std::uint32_t number;
        std::uint32_t taken;
        bool created; // the order directory does not exist yet
    } cases[] = {
        {L"K-1", 2, 2, false},
        {L"K-1", 3, 3, false},       // the next new number
        {L"Neu", 7, 1, true},        // a new order starts with number 1
        {L"Vorlage", 5, 1, false},   // a folder without numbers exists already
    };
    for (const auto& c : cases) {
        Order order;
        order.sLocation_ = L"Auftraege";
        order.sId_ = c.id;
        EXPECT_TRUE(order.selectNumberFromArguments(c.number)) << narrow(c.id) << c.number;
        EXPECT_EQ(order.uNumber_, c.taken) << narrow(c.id) << c.number;
        EXPECT_EQ(order.bCreated_, c.created) << narrow(c.id);
    }
    Order order;
    EXPECT_TRUE(order.selectNumber(true));
    EXPECT_EQ(order.uNumber_, 1u);
    EXPECT_TRUE(order.selectIdFromArguments(L" K-2 ")); // whether it exists is asked later
    EXPECT_EQ(order.sId_, L" K-2 ");
    EXPECT_TRUE(messages().messages().empty());
}

} // namespace
