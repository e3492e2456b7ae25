// The order controller with windows: the main window's menu items follow the open order, the
// lock question is a warning dialog with "Ignorieren" and "Abbrechen", and a protocol is
// imported through a file dialog on the position dialog.
#include "app/GuiFormMain.h"
#include "base/Files.h"
#include "orders/Order.h"
#include "tests/data/AppFixture.h"
#include "tests/orders/OrderControllerFixture.h"
#include "tests/PlantedNames.h"

#include <filesystem>
#include <memory>

#include <wx/dialog.h>
#include <wx/filedlg.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/utils.h>

namespace {

using Zorvel::Order;

class OrderControllerGuiTest : public Zorvel::Testing::GuiAppFixture {
protected:
    void SetUp() override
    {
        GuiAppFixture::SetUp();
        writeProgramSettings("./Firma");
        std::filesystem::create_directories(std::filesystem::path(path(L"Auftraege/K-1")));
    }

    std::unique_ptr<Order> makeOrder() const
    {
        return Zorvel::Testing::orderController(path(L"Auftraege"), L"K-1", 1);
    }
};

// The warning at a foreign lock: checks its buttons and answers "Ignorieren".
class ExpectLockQuestion : public wxExpectModalBase<wxMessageDialog> {
protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetMessage(), "Auftrag bereits in Verwendung!");
        EXPECT_TRUE(dialog->GetExtendedMessage().Contains("Computer: werkstatt-pc\n"));
        EXPECT_EQ(dialog->GetYesLabel(), "Ignorieren");
        EXPECT_EQ(dialog->GetNoLabel(), "Abbrechen");
        EXPECT_TRUE(dialog->GetMessageDialogStyle() & wxNO_DEFAULT);
        EXPECT_TRUE(dialog->GetMessageDialogStyle() & wxICON_WARNING);
        return wxID_YES;
    }
};

// The protocol file dialog: checks how it is set up and chooses a file.
class ChooseProtocolFile : public wxExpectModalBase<wxFileDialog> {
public:
    ChooseProtocolFile(const wxString& directory, const wxString& file)
        : directory_(directory)
        , file_(file)
    {
    }

protected:
    int OnInvoked(wxFileDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetName(), "dlgProtocolOpen");
        EXPECT_EQ(dialog->GetMessage(), "Protokoll importieren");
        EXPECT_EQ(dialog->GetWildcard(), "Textdateien (*.txt)|*.txt");
        EXPECT_EQ(dialog->GetDirectory(), directory_);
        EXPECT_EQ(dialog->GetFilename(), "##00.txt");
        // GTK's chooser takes the new path over asynchronously.
        dialog->SetPath(file_);
        for (int wait = 0; wait < 200 && dialog->GetPath() != file_; ++wait) {
            wxYield();
            wxMilliSleep(10);
        }
        return wxID_OK;
    }

private:
    wxString directory_;
    wxString file_;
};

TEST_F(OrderControllerGuiTest, MenuItemsFollowTheOpenOrder)
{
    // The main window with every item the controller switches.
    auto* frame = new Zorvel::GuiFormMain();
    wxMenuBar* menus = frame->GetMenuBar();
    app()->frmMain_ = frame;

    const int withoutOrder[] = {6000, 6001};
    const int withOrder[] = {6002, 6003, 6004, 6013, 6014, 6015, 6022, 6023};
    for (const int id : withoutOrder)
        EXPECT_NE(menus->FindItem(id), nullptr) << id;
    for (const int id : withOrder)
        EXPECT_NE(menus->FindItem(id), nullptr) << id;
    auto order = std::make_unique<Order>();
    for (const int id : withoutOrder)
        EXPECT_FALSE(menus->IsEnabled(id)) << id;
    for (const int id : withOrder)
        EXPECT_TRUE(menus->IsEnabled(id)) << id;
    order.reset();
    for (const int id : withoutOrder)
        EXPECT_TRUE(menus->IsEnabled(id)) << id;
    for (const int id : withOrder)
        EXPECT_FALSE(menus->IsEnabled(id)) << id;

    app()->frmMain_ = nullptr;
    frame->Destroy();
}

TEST_F(OrderControllerGuiTest, LockQuestionOffersToIgnoreTheLock)
{
    writeFile(L"Auftraege/K-1/Sperrung.cfg", "Computer=werkstatt-pc\r\n");
    std::unique_ptr<Order> order = makeOrder();
    bool locked = false;
    wxTEST_DIALOG(locked = order->lockOrder(), ExpectLockQuestion());
    EXPECT_TRUE(locked);
    EXPECT_FALSE(readFile(L"Auftraege/K-1/Sperrung.cfg").find("werkstatt-pc") != std::string::npos);
}

TEST_F(OrderControllerGuiTest, ProtocolIsImportedFromTemplateOrChosenFile)
{
    writeFile(L"Firma/##00.txt", "Vorlage\r\n\r\n");
    writeFile(L"Import.txt", "Aus der Datei\r\n");
    std::unique_ptr<Order> order = makeOrder();
    Order::oCurrent_ = order.get();
    order->dlgPosition_ = new wxDialog(nullptr, wxID_ANY, "dlgPosition");

    EXPECT_EQ(Order::importProtocol(0, false), L"Vorlage\r\n\r\n"); // as it stands, not trimmed
    EXPECT_EQ(Order::importProtocol(1, false), L"");
    ASSERT_EQ(messages().messages().size(), 1u);
    EXPECT_EQ(messages().messages()[0].message, "Die Positionsvorlage \"##01.txt\" existiert nicht!");

    std::wstring imported;
    wxTEST_DIALOG(imported = Order::importProtocol(0, true), ChooseProtocolFile(path(L"Firma"), path(L"Import.txt")));
    EXPECT_EQ(imported, L"Aus der Datei\r\n");

    // What another member of a shared company folder plants at a template's name is no template:
    // a private file a link points to never lands in the protocol.
    TuvrinTesting::PlantedNames planted(narrowPath(L""));
    for (const auto& planting : TuvrinTesting::plantings) {
        SCOPED_TRACE(planting.label);
        planted.plant(planting.what, narrowPath(L"Firma/##02.txt"));
        messages().clear();
        EXPECT_EQ(Order::importProtocol(2, false), L"");
        ASSERT_EQ(messages().messages().size(), 1u);
        EXPECT_EQ(messages().messages()[0].message, "Die Positionsvorlage \"##02.txt\" existiert nicht!");
        planted.expectNeverOpened();
    }
    // A template beyond any real size is no text to import.
    std::filesystem::remove(narrowPath(L"Firma/##02.txt"));
    std::filesystem::resize_file(narrowPath(L"Firma/##00.txt"), Tuvrin::maximumFileSize + 1);
    messages().clear();
    EXPECT_EQ(Order::importProtocol(0, false), L"");
    ASSERT_EQ(messages().messages().size(), 1u);
    EXPECT_EQ(messages().messages()[0].message, "Die Positionsvorlage \"##00.txt\" konnte nicht gelesen werden!");

    Order::oCurrent_ = nullptr;
    order.reset(); // destroys the position dialog
}

} // namespace
