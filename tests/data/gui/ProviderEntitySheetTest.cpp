// The company and customer sheet on a real property grid: its layout, the transfer between sheet
// and record (written back to the file), the read-only sheet and the open order's contact
// fields refreshed when a customer sheet is taken back.
#include "data/ProviderEntityCompany.h"
#include "data/ProviderEntityCustomer.h"
#include "data/ProviderPersonContact.h"

#include "app/GuiPanelOrder.h"
#include "orders/Order.h"
#include "orders/ProviderOrder.h"
#include "tests/data/gui/SheetFixture.h"

#include <memory>
#include <string>

#include <wx/propgrid/props.h>
#include <wx/textctrl.h>

namespace {

using Zorvel::ProviderEntityCompany;
using Zorvel::ProviderEntityCustomer;

const char* const customerFile = "FirmaID=ACME\r\n[Bankverbindung]\r\nBIC=BELADEBEXXX\r\nBank=Sparkasse\r\n"
                                 "[Identitaet]\r\nAP=7\r\nName=M\xFCller GmbH\r\nOrt=Berlin\r\n"
                                 "[Steuer]\r\nStNr=101/815/08154\r\n[Eigenes]\r\nNotiz=bleibt\r\n";

// Adds an order to the sheet fixture for the one test that needs it; in the others order_ stays
// null and resetting it does nothing.
class ProviderEntitySheetTest : public Zorvel::Testing::SheetFixture {
protected:
    void TearDown() override
    {
        // The global pointer does not own the order. It is cleared before the order is destroyed,
        // or it would point to freed memory in the next test. The base class clears up last, once
        // the order is gone.
        Zorvel::Order::oCurrent_ = nullptr;
        order_.reset();
        SheetFixture::TearDown();
    }

    std::unique_ptr<Zorvel::Order> order_;
};

TEST_F(ProviderEntitySheetTest, SetupBuildsFiveCategoriesWithFirmaIdFixed)
{
    useDemoCompany();
    ProviderEntityCompany store;
    store.setupPropertyGrid(nullptr); // nothing to do
    store.setupPropertyGrid(grid_);

    // Pairs of label and name. The name is the section in the file, without umlauts; "Allgemein"
    // has none, as FirmaID stands in the file before the first section.
    EXPECT_EQ(categoryNames(), (Labelled{
                                   {"Allgemein", ""},
                                   {"Bankverbindung", "Bankverbindung"},
                                   {"Kommunikation", "Kommunikation"},
                                   {L"Identität", "Identitaet"},
                                   {"Steuer", "Steuer"},
                               }));
    // The last column tells whether the row can be edited, which is false for FirmaID alone.
    expectRows({
        {"FirmaID", "wxStringProperty", L"Firma-ID", false},
        {"Bank", "wxStringProperty", L"Bank", true},
        {"BIC", "wxStringProperty", L"BIC", true},
        {"IBAN", "wxStringProperty", L"IBAN", true},
        {"Fax", "wxStringProperty", L"Fax", true},
        {"Web", "wxStringProperty", L"Webseite", true},
        {"Name", "wxStringProperty", L"Name", true},
        {"AP", "wxIntProperty", L"Ansprechpartner (ID)", true},
        {"Strasse", "wxStringProperty", L"Straße", true},
        {"Nr", "wxStringProperty", L"Straßennummer", true},
        {"PLZ", "wxStringProperty", L"Postleitzahl", true},
        {"Ort", "wxStringProperty", L"Ort", true},
        {"LogoASCII", "wxStringProperty", L"Logo (ASCII)", true},
        {"UStID", "wxStringProperty", L"Umsatzssteuer ID", true},
        {"StNr", "wxStringProperty", L"Steuernummer", true},
        {"Finanzamt", "wxStringProperty", L"Finanzamt", true},
    });
    // Setting up the grid transfers no values, so the rows start at zero and empty.
    EXPECT_EQ(property("AP")->GetValue().GetLong(), 0);
    EXPECT_EQ(property("Name")->GetValueAsString(), "");
    EXPECT_EQ(property("AP")->GetHelpString(), wxString(L"Wer ist der primäre Ansprechpartner (Techniker) ihrer "
                                                        L"Firma?\nGeben Sie hier die ID-Nummer (zwischen 0..99) an."));
}

TEST_F(ProviderEntitySheetTest, ValuesGoToTheSheetAndBackIntoTheFile)
{
    auto store = loadedStore<ProviderEntityCustomer>(L"Auftrag/Kunde.cfg", customerFile, path(L"Auftrag"));
    store->setupPropertyGrid(grid_);
    // Without a grid nothing can be transferred, and a writable store reports that as false.
    EXPECT_FALSE(store->toPropertyGrid(nullptr));
    ASSERT_TRUE(store->toPropertyGrid(grid_));
    EXPECT_EQ(property("FirmaID")->GetValueAsString(), "ACME");
    EXPECT_EQ(property("AP")->GetValue().GetLong(), 7);
    EXPECT_EQ(property("Name")->GetValueAsString(), wxString(L"Müller GmbH"));
    EXPECT_EQ(property("StNr")->GetValueAsString(), "101/815/08154");
    // Filling the sheet must not count as an edit by the user.
    expectNothingModified();

    // Connected after the sheet is filled, so the check sees only the edits that follow. They all
    // pass without a message, also the emptied town.
    checkWith(*store);
    EXPECT_TRUE(grid_->ChangePropertyValue("Name", wxString(L"  Müller & Söhne ")));
    EXPECT_TRUE(grid_->ChangePropertyValue("AP", 12L));
    EXPECT_TRUE(grid_->ChangePropertyValue("IBAN", wxString("DE07 1234 1234 1234 1234 12")));
    EXPECT_TRUE(grid_->ChangePropertyValue("Ort", wxString("")));
    EXPECT_TRUE(messages().messages().empty());
    EXPECT_FALSE(store->fromPropertyGrid(nullptr));
    ASSERT_TRUE(store->fromPropertyGrid(grid_));
    // The record already holds the edits here, while the file is still the old one.
    const Zorvel::DataEntity& record = *store->oData_;
    EXPECT_EQ(record.oIdentity_.Name, L"  Müller & Söhne "); // as shown, blanks included
    EXPECT_EQ(record.oIdentity_.AP, 12);
    EXPECT_EQ(record.oBank_.IBAN, L"DE07 1234 1234 1234 1234 12");
    EXPECT_EQ(record.oIdentity_.Ort, L"");
    EXPECT_EQ(record.FirmaID, L"ACME");

    ASSERT_TRUE(store->save());
    const std::string file = readFile(L"Auftrag/Kunde.cfg");
    // Most of the searched texts begin with a line break, so a key cannot match the tail of a
    // longer one. BIC and Notiz were not edited and must come through the save unchanged.
    for (const char* line : {"FirmaID=ACME\r\n", "\r\nAP=12\r\n", "\r\nIBAN=DE07 1234 1234 1234 1234 12\r\n",
                             "\r\nOrt=\r\n", "\r\nBIC=BELADEBEXXX\r\n", "\r\nNotiz=bleibt\r\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line << file;
}

TEST_F(ProviderEntitySheetTest, ReadOnlySheetIsDisabledAndTakesNothingBack)
{
    auto store = loadedStore<ProviderEntityCustomer>(L"Auftrag/Kunde.cfg", customerFile, path(L"Auftrag"));
    store->setReadOnly(true);
    store->setupPropertyGrid(grid_);
    ASSERT_TRUE(store->toPropertyGrid(grid_));
    expectAllDisabled();

    // SetPropertyValue sends no changing event and works on a disabled row too, so sheet and
    // record now really differ.
    grid_->SetPropertyValue("Name", wxString("Anders"));
    // A read-only store reports success without taking anything, even with no grid, where a
    // writable store returns false.
    EXPECT_TRUE(store->fromPropertyGrid(grid_));
    EXPECT_TRUE(store->fromPropertyGrid(nullptr));
    EXPECT_EQ(store->oData_->oIdentity_.Name, L"Müller GmbH");
}

TEST_F(ProviderEntitySheetTest, TakingACustomerSheetBackRefreshesTheOpenOrdersContact)
{
    // The section number is the contact's ID: the sheet is changed to AP 12 below, and this entry
    // supplies the name and phone number.
    writeFile(L"Auftrag/AP.cfg", "[12]\r\nName=Anton Berg\r\nTel=030 5678\r\n");
    writeFile(L"Auftrag/01.cfg", "");
    order_ = std::make_unique<Zorvel::Order>();
    // release() hands the store over as a raw pointer; otherwise it would be destroyed at the end
    // of this statement.
    order_->oCustomer_ = loadedStore<ProviderEntityCustomer>(L"Auftrag/Kunde.cfg", customerFile, path(L"Auftrag"))
                             .release();
    order_->oContact_ = new Zorvel::ProviderPersonContact(path(L"Auftrag"));
    ASSERT_TRUE(order_->oContact_->load());
    order_->oOrder_ = new Zorvel::ProviderOrder(path(L"Auftrag"), 1);
    auto* panel = new Zorvel::GuiPanelOrder(frame_, false);
    order_->panOrder_ = panel;
    // Set last, when customer, contacts, order data and panel are all in place. The store is not
    // given the order by any call here.
    Zorvel::Order::oCurrent_ = order_.get();

    ProviderEntityCustomer& store = *order_->oCustomer_;
    store.setupPropertyGrid(grid_);
    ASSERT_TRUE(store.toPropertyGrid(grid_));
    // The edits go in without the checks, which are not connected in this test.
    grid_->SetPropertyValue("Name", wxString("Neuer Kunde"));
    grid_->SetPropertyValue("AP", 12L);
    ASSERT_TRUE(store.fromPropertyGrid(grid_));
    // The customer's name comes straight from the sheet, person and phone from contact 12. The
    // fields change with fromPropertyGrid, with no save needed.
    EXPECT_EQ(panel->edtContactCustomer->GetValue(), "Neuer Kunde");
    EXPECT_EQ(panel->edtContactPerson->GetValue(), "Anton Berg");
    EXPECT_EQ(panel->edtContactPhone->GetValue(), "030 5678");
}

} // namespace
