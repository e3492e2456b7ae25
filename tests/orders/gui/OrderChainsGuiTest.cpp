// The open, create, save and close chains with the main window: an opened order shows in the
// order panel and holds its lock until it is closed, a changed order is saved on the user's
// "Ja", a failed save keeps the order open, and a new order is made from the templates and
// saved at once.
#include "orders/Order.h"

#include "app/GuiPanelOrder.h"
#include "orders/ProviderOrder.h"
#include "tests/orders/gui/OrderWindowFixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/textctrl.h>

namespace {

using Zorvel::Order;

class OrderChainsGuiTest : public Zorvel::Testing::OrderWindowFixture {
protected:
    Zorvel::GuiPanelOrder* panel() const { return Order::oCurrent_ ? Order::oCurrent_->panOrder_ : nullptr; }
    // What the user types into the limit field.
    void typeLimit(const wxString& text) const { panel()->edtOrderLimit->SetValue(text); }
    std::string dataFile() const { return readFile(L"Auftraege/K-1/01.cfg"); }
    // The window or one of its children has the keyboard focus.
    static bool holdsFocus(const wxWindow* window)
    {
        for (const wxWindow* focus = wxWindow::FindFocus(); focus; focus = focus->GetParent()) {
            if (focus == window)
                return true;
        }
        return false;
    }
};

TEST_F(OrderChainsGuiTest, OpenedOrderShowsInThePanelAndHoldsItsLockUntilClosed)
{
    ASSERT_TRUE(openFixtureOrder());
    ASSERT_NE(panel(), nullptr);
    EXPECT_EQ(panel()->GetParent(), app()->frmMain_);
    EXPECT_EQ(panel()->grdPosition->GetNumberRows(), 3);
    EXPECT_EQ(panel()->grdSummary->GetNumberRows(), 3);
    EXPECT_EQ(panel()->edtContactCustomer->GetValue(), L"Müller GmbH");
    EXPECT_EQ(panel()->cmbOrderType->GetValue(), "Angebot");
    EXPECT_TRUE(exists(L"Auftraege/K-1/Sperrung.cfg"));
    EXPECT_FALSE(saveEnabled());
    EXPECT_FALSE(menus()->IsEnabled(6000));
    EXPECT_TRUE(menus()->IsEnabled(6004));
    EXPECT_TRUE(app()->frmMain_->GetTitle().Contains("Demo/K-1-01"));
    EXPECT_FALSE(app()->frmMain_->GetTitle().StartsWith("*"));
    EXPECT_TRUE(messages().messages().empty());
    EXPECT_EQ(dataFile(), orderFile); // opening writes nothing
    // The keys go to the positions at once (the grid hands the focus to its cell window).
    wxYield();
    EXPECT_TRUE(holdsFocus(panel()->grdPosition));

    EXPECT_TRUE(Order::close());
    EXPECT_EQ(Order::oCurrent_, nullptr);
    EXPECT_TRUE(messages().messages().empty()); // nothing changed, nothing asked
    EXPECT_FALSE(exists(L"Auftraege/K-1/Sperrung.cfg"));
    EXPECT_TRUE(menus()->IsEnabled(6000));
    EXPECT_FALSE(menus()->IsEnabled(6004));
    EXPECT_EQ(statusText(), "Auftrag wurde geschlossen.");
    EXPECT_FALSE(app()->frmMain_->GetTitle().Contains("K-1"));
    wxYield();
    EXPECT_EQ(wxWindow::FindWindowByName("grdPosition"), nullptr);
}

TEST_F(OrderChainsGuiTest, ClosingAChangedOrderAsksWhetherToSave)
{
    const struct {
        int answer;
        const char* limit;
    } cases[] = {{wxYES, "Limit=200,00"}, {wxNO, "Limit=150,00"}};
    for (const auto& c : cases) {
        writeFile(L"Auftraege/K-1/01.cfg", orderFile);
        ASSERT_TRUE(openFixtureOrder());
        typeLimit("200");
        EXPECT_TRUE(Order::isModified());
        EXPECT_TRUE(app()->frmMain_->GetTitle().StartsWith("*"));
        messages().clear();
        messages().setAnswer(c.answer);
        EXPECT_TRUE(Order::close());
        ASSERT_EQ(messages().messages().size(), 1u);
        expectMessage(messages().messages()[0], L"Möchten Sie die Änderungen an diesem Auftrag speichern?", "Warnung",
                      wxYES_NO | wxYES_DEFAULT | wxICON_WARNING);
        EXPECT_NE(dataFile().find(c.limit), std::string::npos) << c.answer;
        EXPECT_EQ(Order::oCurrent_, nullptr);
    }
}

TEST_F(OrderChainsGuiTest, FailedSaveOnCloseKeepsTheOrderOpen)
{
    ASSERT_TRUE(openFixtureOrder());
    typeLimit("200");
    // The data file cannot be replaced: a folder stands in its place.
    std::filesystem::remove(std::filesystem::path(path(L"Auftraege/K-1/01.cfg")));
    std::filesystem::create_directory(std::filesystem::path(path(L"Auftraege/K-1/01.cfg")));
    messages().setAnswer(wxYES);
    EXPECT_FALSE(Order::close());
    EXPECT_EQ(messageTexts(), (std::vector<std::wstring>{L"Möchten Sie die Änderungen an diesem Auftrag speichern?",
                                                         L"Der Auftrag konnte nicht geschrieben werden!\n\n"
                                                         L"An Stelle der Datei steht ein Verzeichnis."}));
    ASSERT_NE(Order::oCurrent_, nullptr);
    EXPECT_TRUE(Order::isModified());
    EXPECT_TRUE(exists(L"Auftraege/K-1/Sperrung.cfg"));
    EXPECT_EQ(panel()->edtOrderLimit->GetValue(), "200");

    // Once the file can be written again, the kept change is saved.
    std::filesystem::remove(std::filesystem::path(path(L"Auftraege/K-1/01.cfg")));
    EXPECT_TRUE(Order::close());
    EXPECT_NE(dataFile().find("Limit=200,00"), std::string::npos);
}

TEST_F(OrderChainsGuiTest, ReadOnlyOrderIsNeitherLockedNorWritten)
{
    writeFile(L"Auftraege/K-1/Sperrung.cfg", "Benutzer=Kollege\r\n");
    ASSERT_TRUE(openFixtureOrder(true));
    EXPECT_EQ(Order::titleText(), L"K-1-01 [Schreibgeschützt]");
    EXPECT_FALSE(panel()->cmbOrderType->IsEnabled());
    EXPECT_FALSE(panel()->edtOrderLimit->IsEditable());
    EXPECT_TRUE(Order::save());
    EXPECT_EQ(messageTexts(), std::vector<std::wstring>{
                                  L"Der Auftrag wurde nicht geschrieben, weil er schreibgeschützt geöffnet wurde!"});
    EXPECT_TRUE(Order::close());
    EXPECT_EQ(dataFile(), orderFile);
    EXPECT_EQ(readFile(L"Auftraege/K-1/Sperrung.cfg"), "Benutzer=Kollege\r\n");
    EXPECT_FALSE(exists(L"Auftraege/K-1/Desktop.ini"));
}

TEST_F(OrderChainsGuiTest, NewOrderIsMadeFromTheTemplatesAndSavedAtOnce)
{
    const struct {
        bool create; // the create command; else the command-line open of an order that is not there
    } cases[] = {{true}, {false}};
    for (const auto& c : cases) {
        std::filesystem::remove_all(std::filesystem::path(path(L"Auftraege/Neu")));
        Order::oCurrent_ = new Order();
        Order& order = *Order::oCurrent_;
        order.sLocation_ = L"Auftraege";
        order.sId_ = L"Neu";
        order.uNumber_ = 1;
        order.bCreated_ = !c.create;
        const bool opened = c.create ? order.createSelected() : order.createOrderDirectory() && order.openSelected();
        ASSERT_TRUE(opened) << c.create;
        EXPECT_TRUE(messages().messages().empty());
        EXPECT_FALSE(saveEnabled());
        EXPECT_EQ(readFile(L"Auftraege/Neu/AP.cfg"), "\r\n[00]\r\nName=Frau Muster\r\n");
        EXPECT_EQ(readFile(L"Auftraege/Neu/0000.txt"), "Notizen\r\n");
        // The customer belongs to this company now; the data file holds the panel's values.
        EXPECT_EQ(readFile(L"Auftraege/Neu/Kunde.cfg").find("FirmaID=Demo"), 0u);
        const std::string data = readFile(L"Auftraege/Neu/01.cfg");
        EXPECT_NE(data.find("Aussteller=0\r\nBezahlmethode=Bar\r\nLimit=0,00\r\n"), std::string::npos) << data;
        EXPECT_NE(data.find("Typ=Rechnung\r\n"), std::string::npos) << data;
        EXPECT_TRUE(Order::close());
    }
}

} // namespace
