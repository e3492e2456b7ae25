// Opening and creating orders through the open wizard: given values that need the user's
// confirmation show it preset with them, its accepted choice is what the chain opens or
// creates, and "Neu" and "Öffnen" of the main window's menu run through it end to end.
#include "orders/Order.h"

#include "app/GuiPanelOrder.h"
#include "dialogs/GuiDialogOpen.h"
#include "guilib/ArtProviderWin32.h"
#include "tests/data/ModalRun.h"
#include "tests/orders/gui/OrderWindowFixture.h"

#include <functional>
#include <string>
#include <vector>

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>

namespace {

using Zorvel::GuiDialogOpen;
using Zorvel::Order;
using Zorvel::Testing::ModalRun;

// Processes the click synchronously, so the button's handlers, including those of parent windows
// the command event climbs to, have finished when this returns. Callers rely on that and check the
// wizard's state on the very next line.
void press(wxButton* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    button->ProcessWindowEvent(event);
}

void pickRow(wxListCtrl* list, long row)
{
    // The mask repeats the two flags of the state, so both are switched on and other state bits of
    // the row stay as they are.
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
}

// The wizard worked by `work`, as the user would, then confirmed with OK.
ModalRun<GuiDialogOpen> confirm(const std::function<void(GuiDialogOpen&)>& work)
{
    // The inner function holds its own copy of `work`, so a temporary lambda passed in by a test
    // stays usable until the dialog is really shown.
    return ModalRun<GuiDialogOpen>([work](GuiDialogOpen& wizard) {
        work(wizard);
        press(wizard.btnOk_);
        EXPECT_TRUE(wizard.bAccepted_);
        // The modal result is wxID_CANCEL although OK was pressed, the same value the cancelling
        // runs return. Orders are still opened after it, so the user's choice travels in
        // bAccepted_ and not in this number.
        return static_cast<int>(wxID_CANCEL);
    });
}

// Adds what the wizard needs on top of the main window and the order K-1: an art provider for its
// images and a fixed answer to the shift test.
class OrderWizardGuiTest : public Zorvel::Testing::OrderWindowFixture {
protected:
    void SetUp() override
    {
        OrderWindowFixture::SetUp();
        // wxWidgets takes ownership of the pushed provider and deletes it on Pop, so it must not
        // be deleted here, and each Push needs its Pop in TearDown.
        wxArtProvider::Push(new Ondari::ArtProviderWin32("wxART_MISSING_IMAGE"));
        // A constant "no" replaces the shift test, so a key held on the machine that runs the
        // tests cannot change the outcome.
        Order::setShiftTest([] { return false; });
    }
    void TearDown() override
    {
        // The replaced shift test is global to Order; resetting it keeps this suite's answer from
        // leaking into later tests.
        Order::setShiftTest({});
        wxYield(); // closed wizards are deleted when the toolkit is idle
        // Comes after the yield, so that closed wizards are gone before the provider that supplied
        // images is deleted.
        wxArtProvider::Pop();
        OrderWindowFixture::TearDown();
    }

    // Sends the command straight to the main window and returns once its handler is done, the
    // modal wizard included. That is why a call can stand as the expression of wxTEST_DIALOG and
    // the status text can be checked right after it.
    void chooseMenu(int id) const
    {
        wxCommandEvent event(wxEVT_MENU, id);
        app()->frmMain_->ProcessWindowEvent(event);
    }
};

TEST_F(OrderWizardGuiTest, ValuesThatNeedConfirmationShowTheWizardPresetWithThem)
{
    // Mode 0 gives the combined title, 1 the one for a new order and 2 the one for opening. In the
    // first row K-1 has just number 01, so the requested 3 is shown as 2. The third row keeps the
    // location "Fehlt" although no such directory exists. Without given values, mode 1 proposes an
    // ID with number 1, while mode 2 leaves ID and number empty.
    const struct {
        const wchar_t* location;
        const wchar_t* id;
        std::uint32_t number;
        std::uint32_t mode;
        const wchar_t* title;
        const wchar_t* shownId;
        std::uint32_t shownNumber;
    } cases[] = {
        {L"Auftraege", L"K-1", 3, 0, L"Auftrag erstellen/öffnen", L"K-1", 2}, // the next new number instead
        {L"Auftraege", L"Neu", 1, 0, L"Auftrag erstellen/öffnen", L"Neu", 1},
        {L"Fehlt", L"K-1", 1, 0, L"Auftrag erstellen/öffnen", L"K-1", 1},
        {L"", L"", 0, 1, L"Neuer Auftrag", L"MMTTVNa1", 1},
        {L"", L"", 0, 2, L"Auftrag öffnen", L"", 0},
    };
    for (const auto& c : cases) {
        // A fresh order for each case, so that the empty ID and number checked below cannot be
        // left over from an earlier one.
        Order order;
        // Starts as true, so the false expected below must come from runOpenWizard itself.
        bool selected = true;
        // The user looks and leaves with "Abbrechen".
        wxTEST_DIALOG(selected = order.runOpenWizard(c.location, c.id, c.number, false, c.mode),
                      ModalRun<GuiDialogOpen>([&](GuiDialogOpen& wizard) {
                          EXPECT_EQ(wizard.GetTitle(), c.title);
                          EXPECT_EQ(wizard.GetParent(), app()->frmMain_);
                          EXPECT_EQ(wizard.getSelectedPath(), c.location);
                          EXPECT_EQ(wizard.getSelectedOrderId(), c.shownId);
                          EXPECT_EQ(wizard.getSelectedNumber(), c.shownNumber);
                          press(wizard.btnCancel_);
                          return static_cast<int>(wxID_CANCEL);
                      }));
        EXPECT_FALSE(selected) << narrow(c.id);
        EXPECT_EQ(order.sId_, L"") << narrow(c.id);
        EXPECT_EQ(order.uNumber_, 0u) << narrow(c.id);
    }
    EXPECT_TRUE(messages().messages().empty());
    // Showing and cancelling the wizard must not create a directory, neither for the unknown ID
    // nor for the unknown location.
    EXPECT_FALSE(exists(L"Auftraege/Neu"));
    EXPECT_FALSE(exists(L"Fehlt"));
}

TEST_F(OrderWizardGuiTest, CommandLineOrderThatIsNewIsCreatedOnceConfirmed)
{
    bool opened = false;
    // The last argument asks for read-only, but "Neu" does not exist yet. The wizard comes up with
    // the box unticked and the created order is writable, which the lock file among the expected
    // files confirms.
    wxTEST_DIALOG(opened = Order::open(L"Auftraege", L"Neu", 1, true), confirm([](GuiDialogOpen& wizard) {
                      // Nothing new is made read-only.
                      EXPECT_FALSE(wizard.chkIdOpen_->GetValue());
                  }));
    ASSERT_TRUE(opened);
    EXPECT_TRUE(Order::oCurrent_->bNew_);
    EXPECT_FALSE(Order::oCurrent_->bReadOnly_);
    EXPECT_EQ(Order::titleText(), L"Neu-01");
    // Besides the data file 01.cfg and the lock, these are the three files for which the company
    // directory holds templates.
    for (const wchar_t* file : {L"01.cfg", L"Kunde.cfg", L"AP.cfg", L"0000.txt", L"Sperrung.cfg"})
        EXPECT_TRUE(exists(std::wstring(L"Auftraege/Neu/") + file)) << narrow(file);
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(OrderWizardGuiTest, MenuNewAndOpenRunThroughTheWizard)
{
    // "Neu": the user's directory and a typed ID.
    wxTEST_DIALOG(chooseMenu(6000), confirm([](GuiDialogOpen& wizard) {
                      EXPECT_EQ(wizard.GetTitle(), L"Neuer Auftrag");
                      // ChangeValue sends no text event, so the wizard learns of the typed path
                      // through the Enter event that follows.
                      wizard.edtPathUser_->ChangeValue("Auftraege");
                      wxCommandEvent enter(wxEVT_TEXT_ENTER, wizard.edtPathUser_->GetId());
                      wizard.edtPathUser_->ProcessWindowEvent(enter);
                      wizard.edtIdNew_->ChangeValue("K-2");
                  }));
    EXPECT_EQ(statusText(), L"Auftrag wurde erfolgreich erstellt.");
    ASSERT_NE(Order::oCurrent_, nullptr);
    EXPECT_EQ(Order::titleText(), L"K-2-01");
    EXPECT_TRUE(exists(L"Auftraege/K-2/Sperrung.cfg"));
    // A new order is stored with the type "Rechnung", which the wizard was not asked for.
    EXPECT_NE(readFile(L"Auftraege/K-2/01.cfg").find("Typ=Rechnung\r\n"), std::string::npos);
    // Both commands are switched off while an order is open; the end of this test sees "Öffnen"
    // enabled again after closing.
    EXPECT_FALSE(menus()->IsEnabled(6000));
    EXPECT_FALSE(menus()->IsEnabled(6001));
    // The first order has to be closed before the next command, because one order at a time is the
    // current one.
    ASSERT_TRUE(Order::close());

    // "Öffnen": an order and its number chosen in the lists.
    wxTEST_DIALOG(chooseMenu(6001), confirm([](GuiDialogOpen& wizard) {
                      EXPECT_EQ(wizard.GetTitle(), L"Auftrag öffnen");
                      wizard.edtPathUser_->ChangeValue("Auftraege");
                      wxCommandEvent enter(wxEVT_TEXT_ENTER, wizard.edtPathUser_->GetId());
                      wizard.edtPathUser_->ProcessWindowEvent(enter);
                      pickRow(wizard.lstIdOpen_, 0);
                      // K-2 was created in the same location a moment ago, so this makes sure that
                      // row 0 is K-1 before a number of it is picked.
                      EXPECT_EQ(wizard.getSelectedOrderId(), L"K-1");
                      pickRow(wizard.lstNumberOpen_, 0);
                  }));
    EXPECT_EQ(statusText(), L"Auftrag wurde erfolgreich geöffnet.");
    ASSERT_NE(Order::oCurrent_, nullptr);
    EXPECT_EQ(Order::titleText(), L"K-1-01");
    // The hidden position 02 has a row too; hiding takes it out of the sums, not out of the
    // position grid.
    EXPECT_EQ(Order::oCurrent_->panOrder_->grdPosition->GetNumberRows(), 3);
    EXPECT_TRUE(exists(L"Auftraege/K-1/Sperrung.cfg"));
    EXPECT_FALSE(Order::oCurrent_->bNew_);
    ASSERT_TRUE(Order::close());

    // Leaving the wizard opens nothing.
    wxTEST_DIALOG(chooseMenu(6001), ModalRun<GuiDialogOpen>([](GuiDialogOpen& wizard) {
                      // Closes the window without pressing either button; this must count as not
                      // accepted, just like "Abbrechen".
                      wizard.Close();
                      return static_cast<int>(wxID_CANCEL);
                  }));
    EXPECT_EQ(statusText(), L"Auftrag konnte nicht geöffnet werden.");
    EXPECT_EQ(Order::oCurrent_, nullptr);
    EXPECT_TRUE(menus()->IsEnabled(6001));
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(OrderWizardGuiTest, ReadOnlyChoiceOpensWithoutLock)
{
    bool opened = false;
    wxTEST_DIALOG(opened = Order::openExisting(), confirm([](GuiDialogOpen& wizard) {
                      wizard.edtPathUser_->ChangeValue("Auftraege");
                      wxCommandEvent enter(wxEVT_TEXT_ENTER, wizard.edtPathUser_->GetId());
                      wizard.edtPathUser_->ProcessWindowEvent(enter);
                      pickRow(wizard.lstIdOpen_, 0);
                      pickRow(wizard.lstNumberOpen_, 0);
                      // The tick is the one difference from the "Öffnen" run above: there the same
                      // order got a lock file, here it gets none and the title carries a suffix.
                      wizard.chkIdOpen_->SetValue(true);
                  }));
    ASSERT_TRUE(opened);
    EXPECT_TRUE(Order::oCurrent_->bReadOnly_);
    EXPECT_EQ(Order::titleText(), L"K-1-01 [Schreibgeschützt]");
    EXPECT_FALSE(exists(L"Auftraege/K-1/Sperrung.cfg"));
}

} // namespace
