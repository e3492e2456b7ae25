// The order's commands that bring amounts into its totals without the position dialog: showing a
// hidden position and copying the number. Each refuses totals beyond the range of the amounts
// with the position dialog's message and leaves the files and the record as they were.
#include "orders/Order.h"

#include "guilib/MessageBox.h"
#include "orders/DataOrder.h"
#include "orders/ProviderOrder.h"
#include "tests/orders/OrderControllerFixture.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <wx/defs.h>

namespace {

using Zorvel::Order;

const std::wstring amountTooLarge = L"Der Betrag ist zu gro\u00df!\nErlaubt sind Betr\u00e4ge bis 9.223.372.036.854,77.";

class OrderTotalsRangeTest : public Zorvel::Testing::OrderControllerFixture {
protected:
    // Number 01 as its file holds it: two free positions of 5.000.000.000.000 each, tax-free,
    // the second hidden or not; the store loaded as the open order's.
    void openNumber(bool secondHidden)
    {
        writeFile(orderPath(L"01.cfg"), std::string("\r\n[00]\r\nEinzelpreis=5000000000000,000000\r\nMenge=1,000000\r\n"
                                                    "\r\n[01]\r\nAusblenden=") +
                                            (secondHidden ? "true" : "false") +
                                            "\r\nEinzelpreis=5000000000000,000000\r\nMenge=1,000000\r\n");
        delete std::exchange(order().oOrder_, new Zorvel::ProviderOrder(path(orderPath(L"")), 1));
        ASSERT_TRUE(order().oOrder_->load());
    }
};

TEST_F(OrderTotalsRangeTest, CommandsThatWouldTakeTheTotalsBeyondTheRangeAreRefused)
{
    const struct {
        const char* command;
        bool secondHidden;
        std::function<bool()> run;
        std::size_t questions; // asked (and answered yes) before the refusal
    } commands[] = {
        {"Einblenden", true, [] { return Order::togglePosition(1); }, 0},
        {"Neu aus diesem...", false, [] { return Order::copyNumber(); }, 1},
    };
    // Yes to copying, no to opening the copy; every box is still recorded.
    const Ondari::MessageHandler record = Ondari::setMessageHandler({});
    Ondari::setMessageHandler([record](const wxString& text, const wxString& caption, long style, wxWindow* parent,
                                       const Ondari::MessageButtons& buttons) {
        record(text, caption, style, parent, buttons);
        return text.StartsWith("Auftrag ") ? wxYES : wxNO;
    });
    for (const auto& c : commands) {
        SCOPED_TRACE(c.command);
        openNumber(c.secondHidden);
        ASSERT_FALSE(HasFatalFailure());
        const std::string file = readFile(orderPath(L"01.cfg"));
        const std::vector<std::string> before = entries(orderPath(L""));
        messages().clear();

        EXPECT_FALSE(c.run());
        const std::vector<std::wstring> shown = messageTexts();
        ASSERT_EQ(shown.size(), c.questions + 1);
        EXPECT_EQ(shown.back(), amountTooLarge);
        EXPECT_EQ(readFile(orderPath(L"01.cfg")), file);
        EXPECT_EQ(entries(orderPath(L"")), before);
        EXPECT_EQ(order().oOrder_->oData_->getPosition(1)->Ausblenden, c.secondHidden);
    }
    Ondari::setMessageHandler(record);
}

} // namespace
