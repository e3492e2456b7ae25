// The order panel's contact block: the open order's customer and the contact person the
// customer's "AP" chooses.
#include "orders/ProviderOrder.h"

#include "app/GuiPanelOrder.h"
#include "data/ProviderEntityCustomer.h"
#include "data/ProviderPersonContact.h"
#include "orders/Order.h"
#include "tests/data/AppFixture.h"

#include <memory>
#include <string>

#include <wx/frame.h>
#include <wx/textctrl.h>

namespace {

using Zorvel::Order;
using Zorvel::ProviderOrder;

// Works without the main window: the panel sits in a bare frame, and the order gets just the
// customer and contact stores that the contact block reads.
class ProviderOrderContactTest : public Zorvel::Testing::GuiAppFixture {
protected:
    void SetUp() override
    {
        GuiAppFixture::SetUp();
        frame_ = new wxFrame(nullptr, wxID_ANY, "Auftrag");
        panel_ = new Zorvel::GuiPanelOrder(frame_, readOnly_);
        // Two people with different data, so that a display which ignores the customer's "AP" and
        // takes the first entry is noticed.
        writeFile(L"Auftrag/AP.cfg", "[00]\r\nName=Erste Person\r\n\r\n"
                                     "[01]\r\neM=berg@example.com\r\nHandy=0170 1234\r\nName=Anton Berg\r\n"
                                     "Tel=030 5678\r\n");
    }

    void TearDown() override
    {
        // oCurrent_ is a plain pointer to the order held by order_, so it is cleared before the
        // order is deleted and does not dangle.
        Order::oCurrent_ = nullptr;
        order_.reset();
        frame_->Destroy();
        GuiAppFixture::TearDown();
    }

    // Opens an order whose customer chooses the contact person `slot`; the stores belong to it.
    void openOrder(const std::string& slot, bool withContacts = true)
    {
        writeFile(L"Auftrag/Kunde.cfg", "[Identitaet]\r\nAP=" + slot + "\r\nName=M\xFCller GmbH\r\n");
        // The old order is deleted before the new one is built. Assigning make_unique directly
        // would construct the second while the first still exists.
        Order::oCurrent_ = nullptr;
        order_.reset(); // at most one order exists
        order_ = std::make_unique<Order>();
        order_->oCustomer_ = new Zorvel::ProviderEntityCustomer(path(L"Auftrag"));
        ASSERT_TRUE(order_->oCustomer_->load());
        if (withContacts) {
            order_->oContact_ = new Zorvel::ProviderPersonContact(path(L"Auftrag"));
            ASSERT_TRUE(order_->oContact_->load());
        }
        // Set last: a failed ASSERT_TRUE above leaves this helper early, and then no half-filled
        // order becomes the current one.
        Order::oCurrent_ = order_.get();
    }

    std::wstring shown(wxTextCtrl* field) const { return field->GetValue().ToStdWstring(); }

    bool readOnly_ = false;
    wxFrame* frame_ = nullptr;
    Zorvel::GuiPanelOrder* panel_ = nullptr;
    std::unique_ptr<Order> order_;
};

TEST_F(ProviderOrderContactTest, ShowsCustomerAndChosenContactPerson)
{
    openOrder("1");
    ASSERT_TRUE(ProviderOrder::showContact(panel_));
    EXPECT_EQ(shown(panel_->edtContactCustomer), L"Müller GmbH");
    EXPECT_EQ(shown(panel_->edtContactPerson), L"Anton Berg");
    EXPECT_EQ(shown(panel_->edtContactPhone), L"030 5678");
    EXPECT_EQ(shown(panel_->edtContactMobile), L"0170 1234");
    EXPECT_EQ(shown(panel_->edtContactEmail), L"berg@example.com");
}

TEST_F(ProviderOrderContactTest, ChangesNothingWithoutEverythingItNeeds)
{
    EXPECT_FALSE(ProviderOrder::showContact(panel_)); // no open order
    // The contact list has entries 00 and 01, so neither slot names a person.
    for (const char* slot : {"100", "-1"}) {
        openOrder(slot);
        EXPECT_FALSE(ProviderOrder::showContact(panel_)) << slot;
    }
    // Slot 0 is valid here, so the missing contact list is the single reason for the refusal;
    // likewise the null panel in the next case.
    openOrder("0", false);
    EXPECT_FALSE(ProviderOrder::showContact(panel_)); // no contact list
    openOrder("0");
    EXPECT_FALSE(ProviderOrder::showContact(nullptr));
    // All calls before shared this panel, so one look at the end shows that none of them filled a
    // field, not even the customer's name, which was available in most cases.
    EXPECT_EQ(shown(panel_->edtContactCustomer), L"");
    EXPECT_EQ(shown(panel_->edtContactPerson), L"");
}

} // namespace
