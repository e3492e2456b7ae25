// The customer settings dialog: the open order's customer, another order's customer shown
// read-only, the inert dialog without a store, and a file that cannot be read at opening.
#include "dialogs/GuiDialogPropertyCustomer.h"

#include "data/ProviderEntityCustomer.h"
#include "orders/Order.h"
#include "tests/dialogs/PropertyDialogFixture.h"

#include <memory>
#include <string>

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using Zorvel::GuiDialogPropertyCustomer;
using Zorvel::ProviderEntityCustomer;

// The cases open the dialog over real files, drive it by property changes and button clicks, and
// then look at the file, the trace and the collected messages. SetUp writes this text before every
// case, so it is both the starting point and, where nothing may be written, the expected end. The
// dialog gets its store in two ways: opened with a parent alone it takes the one of
// Order::oCurrent_, otherwise it takes the pointer passed first. The static order pointer is
// shared state, which TearDown resets between cases.
const char* const customerFile = "FirmaID=ACME\r\n[Identitaet]\r\nName=Kunde Eins\r\n";

// A customer store whose file exists but cannot be read (as for a user without read permission).
class UnreadableCustomer : public ProviderEntityCustomer {
public:
    using ProviderEntityCustomer::ProviderEntityCustomer;
    // Only the dialog's own reading fails. The file itself stays readable for readFile, so the
    // case can still compare its content at the end.
    bool load() override { return false; }
};

class GuiDialogPropertyCustomerTest : public Zorvel::Testing::PropertyDialogFixture {
protected:
    void SetUp() override
    {
        PropertyDialogFixture::SetUp();
        writeFile(L"Auftrag/Kunde.cfg", customerFile);
    }

    void TearDown() override
    {
        // Cleared before the order is destroyed, so the static pointer never refers to a dead
        // object. The case without a store also relies on finding it null.
        Zorvel::Order::oCurrent_ = nullptr;
        order_.reset();
        PropertyDialogFixture::TearDown();
    }

    std::unique_ptr<Zorvel::Order> order_;
};

TEST_F(GuiDialogPropertyCustomerTest, EditsTheOpenOrdersCustomer)
{
    order_ = std::make_unique<Zorvel::Order>();
    order_->oCustomer_ = new ProviderEntityCustomer(path(L"Auftrag"));
    // Must be set before the dialog is opened, because no store is passed to it below.
    Zorvel::Order::oCurrent_ = order_.get();

    GuiDialogPropertyCustomer* dialog = open<GuiDialogPropertyCustomer>(nullptr);
    EXPECT_EQ(dialog->oProvider_, order_->oCustomer_);
    EXPECT_EQ(dialog->GetTitle(), "Einstellungen des Kunden");
    EXPECT_TRUE(traced("+GuiDialogPropertyCustomer\r"));
    EXPECT_EQ(shown(dialog, "Name").GetString(), "Kunde Eins");
    EXPECT_FALSE(dialog->pgdData_->GetProperty("FirmaID")->IsEnabled());

    ASSERT_TRUE(change(dialog, "PLZ", wxString("12345")));
    click(dialog->btnOK_);
    EXPECT_TRUE(closed(dialog));
    // The line breaks on both sides make this a match of a whole line; "PLZ=123456" would not
    // pass. The starting text has no PLZ, so the line can only come from OK.
    EXPECT_NE(readFile(L"Auftrag/Kunde.cfg").find("\r\nPLZ=12345\r\n"), std::string::npos);
    EXPECT_EQ(order_->oCustomer_->oData_->oIdentity_.PLZ, L"12345");

    // A closed dialog still exists until the pending deletions run, so the destructor's trace can
    // be checked only after this call.
    deletePending();
    EXPECT_TRUE(traced("-GuiDialogPropertyCustomer"));
    EXPECT_EQ(Zorvel::Order::oCurrent_->oCustomer_, order_->oCustomer_); // the store stays the order's
}

TEST_F(GuiDialogPropertyCustomerTest, AnotherOrdersCustomerIsShownReadOnly)
{
    ProviderEntityCustomer store(path(L"Auftrag"));
    // Set before opening, so that the sheet is built over a store that is already read-only.
    store.setReadOnly(true);
    GuiDialogPropertyCustomer* dialog = open<GuiDialogPropertyCustomer>(&store, nullptr);
    EXPECT_TRUE(traced("+GuiDialogPropertyCustomer(ptr)"));
    EXPECT_EQ(shown(dialog, "Name").GetString(), "Kunde Eins");
    EXPECT_FALSE(dialog->pgdData_->GetProperty("Name")->IsEnabled());
    click(dialog->btnOK_);
    EXPECT_TRUE(closed(dialog));
    // Comparing the whole text also catches a rewrite that keeps the name but adds keys or changes
    // the layout.
    EXPECT_EQ(readFile(L"Auftrag/Kunde.cfg"), customerFile);
}

TEST_F(GuiDialogPropertyCustomerTest, WithoutAStoreOnlyCancelDoesAnything)
{
    GuiDialogPropertyCustomer* dialog = open<GuiDialogPropertyCustomer>(nullptr); // no order is open
    EXPECT_EQ(dialog->oProvider_, nullptr);
    EXPECT_EQ(dialog->GetTitle(), "Einstellungen des Kunden");
    EXPECT_EQ(dialog->pgdData_->GetRoot()->GetChildCount(), 0u);
    // OK comes last in the row; the dialog must still be open after it, and none of the three
    // clicks may give a message.
    for (wxButton* button : {dialog->btnApply_, dialog->btnReset_, dialog->btnOK_})
        click(button);
    EXPECT_FALSE(closed(dialog));
    EXPECT_TRUE(messages().messages().empty());
    click(dialog->btnCancel_);
    EXPECT_TRUE(closed(dialog));
}

TEST_F(GuiDialogPropertyCustomerTest, FileUnreadableAtOpeningLeavesTheDialogReadOnly)
{
    // One edit taken over would write the sheet's empty values over the customer's file.
    UnreadableCustomer store(path(L"Auftrag"));
    GuiDialogPropertyCustomer* dialog = open<GuiDialogPropertyCustomer>(&store, nullptr);
    // ElementsAre asks for exactly this one message, so a second report of the same failure would
    // fail the case.
    EXPECT_THAT(messageTexts(), ElementsAre(L"Die Einstellungen des Kunden konnten nicht gelesen werden!"));
    EXPECT_EQ(messages().messages()[0].parent, dialog);
    EXPECT_EQ(shown(dialog, "Name").GetString(), ""); // the sheet as built, not filled

    EXPECT_FALSE(dialog->btnOK_->IsEnabled());
    expectButtons(dialog, false);
    // Every property the iterator reaches is checked, since a single enabled one would be enough
    // to start an edit.
    for (wxPropertyGridIterator it = dialog->pgdData_->GetIterator(); !it.AtEnd(); ++it)
        EXPECT_FALSE((*it)->IsEnabled()) << (*it)->GetName();
    click(dialog->btnCancel_);
    EXPECT_TRUE(closed(dialog));
    EXPECT_EQ(readFile(L"Auftrag/Kunde.cfg"), customerFile);
}

} // namespace
