// Saving and closing without a window: what save refuses before it writes, closing an order
// that nobody changed, and the order part of the window title. Saving what the panel shows and
// the question before closing a changed order run under Xvfb (gui/OrderChainsGuiTest.cpp).
#include "orders/Order.h"

#include "orders/ProviderOrder.h"
#include "tests/orders/OrderControllerFixture.h"

#include <string>
#include <vector>

#include <wx/defs.h>

namespace {

using Zorvel::Order;

class OrderSaveTest : public Zorvel::Testing::OrderControllerFixture {};

TEST_F(OrderSaveTest, SaveRefusesWithoutStoreOrPanel)
{
    writeFile(L"Auftraege/K-1/01.cfg", "Typ=Angebot\r\n");
    EXPECT_FALSE(Order::save());
    order().oOrder_ = new Zorvel::ProviderOrder(path(L"Auftraege/K-1"), 1);
    EXPECT_FALSE(Order::save());
    order().bReadOnly_ = true;
    EXPECT_TRUE(Order::save()); // reported, but callers go on as after a save
    Order::oCurrent_ = nullptr;
    EXPECT_FALSE(Order::save());

    EXPECT_EQ(messageTexts(),
              (std::vector<std::wstring>{
                  L"Auftragsanbieter nicht vorhanden!", L"Auftragsoberfläche nicht vorhanden!",
                  L"Der Auftrag wurde nicht geschrieben, weil er schreibgeschützt geöffnet wurde!",
                  L"Kein Auftrag geladen!"}));
    for (const auto& message : messages().messages()) {
        EXPECT_EQ(message.caption, "Fehler");
        EXPECT_EQ(message.style, wxOK | wxICON_ERROR);
    }
    EXPECT_EQ(readFile(L"Auftraege/K-1/01.cfg"), "Typ=Angebot\r\n");
}

TEST_F(OrderSaveTest, CloseOfAnUnchangedOrderAsksNothingAndUnlocks)
{
    Order* closed = order_.release();
    ASSERT_TRUE(closed->lockOrder());
    EXPECT_FALSE(Order::isModified()); // no main window, no save item
    EXPECT_TRUE(Order::close());
    EXPECT_EQ(Order::oCurrent_, nullptr);
    EXPECT_FALSE(exists(orderPath(L"Sperrung.cfg")));
    EXPECT_TRUE(messages().messages().empty());
    EXPECT_EQ(countTraces("~Order"), 1u);
    EXPECT_FALSE(Order::close()); // nothing left to close
}

TEST_F(OrderSaveTest, TitleNamesOrderAndNumber)
{
    const struct {
        const wchar_t* id;
        std::uint32_t number;
        bool readOnly;
        const wchar_t* title;
    } cases[] = {
        {L"K-1", 3, false, L"K-1-03"},
        {L"K-1", 12, true, L"K-1-12 [Schreibgeschützt]"},
        {L"K-1", 0, false, L""},
        {L"", 3, false, L""},
        {L"", 3, true, L"[Schreibgeschützt]"},
        {L" K-1", 1, false, L"K-1-01"},
    };
    for (const auto& c : cases) {
        order().sId_ = c.id;
        order().uNumber_ = c.number;
        order().bReadOnly_ = c.readOnly;
        EXPECT_EQ(Order::titleText(), c.title) << narrow(c.id) << c.number;
    }
    Order::oCurrent_ = nullptr;
    EXPECT_EQ(Order::titleText(), L"");
}

} // namespace
