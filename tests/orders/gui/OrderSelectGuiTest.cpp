// The step-by-step choosers that replace the open wizard while Shift is held: the
// storage-location chooser, the order ID (typed or from the list) and the number list, each
// answered as the user answers it, with the notes of a cancelled step.
#include "orders/Order.h"

#include "base/FilesTesting.h"
#include "dialogs/GuiDialogSelectOrderPath.h"
#include "guilib/ArtProviderWin32.h"
#include "tests/data/ModalRun.h"
#include "tests/orders/gui/OrderWindowFixture.h"

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/choicdlg.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>

namespace {

using Zorvel::GuiDialogSelectOrderPath;
using Zorvel::Order;
using Zorvel::Testing::ModalRun;

// The storage-location chooser: the user directory typed and confirmed (the read-only box
// ticked when asked), or cancelled for an empty path; `confirmed` runs once it is closed.
ModalRun<GuiDialogSelectOrderPath> chooseLocation(const wxString& path, bool tickReadOnly = false,
                                                  bool offersReadOnly = true, std::function<void()> confirmed = {})
{
    return ModalRun<GuiDialogSelectOrderPath>([=](GuiDialogSelectOrderPath& dialog) {
        EXPECT_EQ(dialog.chkReadOnly_ != nullptr, offersReadOnly);
        wxButton* button = path.empty() ? dialog.btnCancel_ : dialog.btnOK_;
        if (!path.empty()) {
            dialog.rbnUser_->SetValue(true);
            dialog.edtUser_->ChangeValue(path);
        }
        if (tickReadOnly) {
            dialog.chkReadOnly_->SetValue(true);
            wxCommandEvent tick(wxEVT_CHECKBOX, dialog.chkReadOnly_->GetId());
            tick.SetInt(1);
            dialog.chkReadOnly_->ProcessWindowEvent(tick);
        }
        wxCommandEvent click(wxEVT_BUTTON, button->GetId());
        button->ProcessWindowEvent(click);
        if (confirmed)
            confirmed();
        return path.empty() ? wxID_CANCEL : wxID_OK;
    });
}

// A list chooser: checks its caption, its lines and its buttons, then chooses the line (or
// cancels for -1).
ModalRun<wxSingleChoiceDialog> chooseLine(const wxString& caption, const std::vector<std::wstring>& lines, int line)
{
    return ModalRun<wxSingleChoiceDialog>([=](wxSingleChoiceDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), caption);
        const auto* list = wxDynamicCast(dialog.FindWindow("listBox"), wxListBox);
        EXPECT_NE(list, nullptr);
        std::vector<std::wstring> shown;
        for (const wxString& text : list ? list->GetStrings() : wxArrayString())
            shown.push_back(text.ToStdWstring());
        EXPECT_EQ(shown, lines);
        EXPECT_EQ(wxDynamicCast(dialog.FindWindow(wxID_OK), wxButton)->GetLabel(), "&OK");
        EXPECT_EQ(wxDynamicCast(dialog.FindWindow(wxID_CANCEL), wxButton)->GetLabel(), "&Abbrechen");
        if (line < 0)
            return static_cast<int>(wxID_CANCEL);
        dialog.SetSelection(line);
        return static_cast<int>(wxID_OK);
    });
}

// The new-ID entry: checks the text it shows, then confirms the ID (or cancels for an empty one).
ModalRun<wxTextEntryDialog> enterId(const wxString& id, const wxString& shown)
{
    return ModalRun<wxTextEntryDialog>([=](wxTextEntryDialog& dialog) {
        EXPECT_EQ(dialog.GetTitle(), "Auftrags-ID eingeben");
        EXPECT_EQ(dialog.GetValue(), shown);
        if (id.empty())
            return static_cast<int>(wxID_CANCEL);
        dialog.SetValue(id);
        return static_cast<int>(wxID_OK);
    });
}

const wchar_t* const idListCaption = L"Auftrags-ID auswählen";
const wchar_t* const numberListCaption = L"Auftragsnummer auswählen";
// The line of number 01 of the order K-1.
const wchar_t* const firstNumber = L"01 (2023-03-16, Do. 08:00 Uhr)";

class OrderSelectGuiTest : public Zorvel::Testing::OrderWindowFixture {
protected:
    void SetUp() override
    {
        OrderWindowFixture::SetUp();
        wxArtProvider::Push(new Ondari::ArtProviderWin32("wxART_MISSING_IMAGE"));
        Order::setShiftTest([] { return true; });
        writeFile(L"Auftraege/K-1/01.cfg", datedOrderFile());
    }
    void TearDown() override
    {
        Order::setShiftTest({});
        wxYield(); // closed choosers are deleted when the toolkit is idle
        wxArtProvider::Pop();
        OrderWindowFixture::TearDown();
    }

    // A step of the choosers with the dialogs answered in turn by the expectations.
    template <typename... Expectations>
    static bool answered(const std::function<bool()>& step, const Expectations&... expected)
    {
        wxTestingModalHook hook(__FILE__, __LINE__);
        (hook.AddExpectation(expected), ...);
        const bool result = step();
        hook.CheckUnmetExpectations();
        return result;
    }
    void chooseMenu(int id) const
    {
        wxCommandEvent event(wxEVT_MENU, id);
        app()->frmMain_->ProcessWindowEvent(event);
    }
};

TEST_F(OrderSelectGuiTest, OpenWithShiftRunsTheThreeChoosers)
{
    answered(
        [this] {
            chooseMenu(6001);
            return true;
        },
        chooseLocation("Auftraege"), chooseLine(idListCaption, {L"Demo/K-1 (Müller GmbH)"}, 0),
        chooseLine(numberListCaption, {firstNumber, L"02 (Neu hinzufügen)"}, 0));
    ASSERT_NE(Order::oCurrent_, nullptr);
    EXPECT_EQ(Order::titleText(), L"K-1-01");
    EXPECT_EQ(statusText(), L"Auftrag wurde erfolgreich geöffnet.");
    EXPECT_TRUE(exists(L"Auftraege/K-1/Sperrung.cfg"));
    EXPECT_TRUE(messages().messages().empty());
    // The confirmed location is the next chooser's preselection.
    EXPECT_NE(readFile(L"Zorvel.cfg").find("Benutzer=Auftraege\r\n"), std::string::npos);
    EXPECT_EQ(countTraces("+GuiDialogOpen"), 0u);
}

TEST_F(OrderSelectGuiTest, CreateWithShiftAsksForAFreeIdAndTakesNumberOne)
{
    // Refused in turn: a separator, a name that is no directory of its own, a character the
    // files cannot hold, an existing order, a name taken by what is no order (a link), an ID
    // longer than the location's file system takes.
    std::filesystem::create_directory_symlink(std::filesystem::path(path(L"Auftraege/K-1")),
                                              std::filesystem::path(path(L"Auftraege/Verweis")));
    const wxString tooLong(253, 'x');
    ASSERT_TRUE(answered([] { return Order::create(); }, chooseLocation("Auftraege", false, false),
                         enterId("K/1", "MMTTVNa1"), enterId("..", "K/1"), enterId(L"Łódź", ".."),
                         enterId("K-1", L"Łódź"), enterId("Verweis", "K-1"), enterId(tooLong, "Verweis"),
                         enterId("Neu", tooLong)));
    const std::wstring forbidden = L"Ein Dateiname darf keines der folgenden Zeichen enthalten:\n\\ / : * ? \" < > |";
    EXPECT_EQ(messageTexts(), (std::vector<std::wstring>{
                                  forbidden, forbidden, L"Das Zeichen \"Ł\" (U+0141) kann nicht gespeichert werden!",
                                  L"Das Verzeichnis \"Auftraege\" enthält bereits einen Auftrag mit dem Namen \"K-1\". "
                                  L"Wählen Sie einen anderen Namen aus!",
                                  L"Unter diesem Namen gibt es am Speicherort bereits etwas, das kein Auftrag ist!\n\n"
                                  L"Pfad: Auftraege/Verweis",
                                  L"Die Auftrags-ID ist zu lang!\n\nAm Speicherort sind höchstens 252 Bytes möglich, "
                                  L"diese hat 253 (Umlaute, ß und andere Sonderzeichen zählen mehrfach)."}));
    EXPECT_EQ(Order::titleText(), L"Neu-01");
    EXPECT_TRUE(Order::oCurrent_->bNew_);
    for (const wchar_t* file : {L"01.cfg", L"Kunde.cfg", L"AP.cfg", L"0000.txt", L"Sperrung.cfg"})
        EXPECT_TRUE(exists(std::wstring(L"Auftraege/Neu/") + file)) << narrow(file);
}

TEST_F(OrderSelectGuiTest, CancelledStepsEndWithTheirNote)
{
    Order order;
    EXPECT_FALSE(answered([&] { return order.selectLocation(); }, chooseLocation("")));
    order.sLocation_ = L"Auftraege";
    EXPECT_FALSE(answered([&] { return order.selectId(false); }, chooseLine(idListCaption, {L"Demo/K-1 (Müller GmbH)"}, -1)));
    EXPECT_FALSE(answered([&] { return order.selectId(true); }, enterId("", "MMTTVNa1")));
    order.sId_ = L"K-1";
    EXPECT_FALSE(answered([&] { return order.selectNumber(false); },
                          chooseLine(numberListCaption, {firstNumber, L"02 (Neu hinzufügen)"}, -1)));
    EXPECT_EQ(messageTexts(), (std::vector<std::wstring>{L"Auswahl des Speicherorts wurde abgebrochen.",
                                                         L"Auswahl der Auftrags-ID wurde abgebrochen.",
                                                         L"Angabe der Auftrags-ID wurde abgebrochen.",
                                                         L"Auswahl der Auftragsnummer wurde abgebrochen."}));
    for (const auto& message : messages().messages())
        EXPECT_EQ(message.caption, "Hinweis");
}

TEST_F(OrderSelectGuiTest, LocationMustExistAndBeWritableUnlessReadOnly)
{
    // The write test's file name is taken by a folder: nothing can be written there.
    std::filesystem::create_directories(std::filesystem::path(path(L"Gesperrt/accessibility_test_file")));
    // The question names what stopped the write test; a missing right as always.
    const std::wstring readOnly = L"\n\nMöchten Sie versuchen einen Auftrag in diesem Verzeichnis schreibgeschützt zu öffnen?";
    const std::wstring folderInTheWay =
        L"In diesem Verzeichnis kann nicht geschrieben werden!\n\nAn Stelle der Datei steht ein Verzeichnis." + readOnly;
    const std::wstring noRight = L"Keine ausreichenden Rechte in diesem Verzeichnis!" + readOnly;
    const struct {
        const char* location;
        bool tick;
        int answer;
        bool selected;
        bool readOnly;
        std::wstring message;
        int createFault = 0; // the probe file of the write test cannot be made for this cause
    } cases[] = {
        {"./Auftraege", false, wxYES, true, false, L""},
        {"Fehlt", false, wxYES, false, false, L"Verzeichnis existiert nicht!"},
        {"Gesperrt", false, wxNO, false, false, folderInTheWay},
        {"Gesperrt", false, wxYES, true, true, folderInTheWay},
        {"Gesperrt", true, wxNO, true, true, L""}, // read-only wants no write access
        {"Auftraege", false, wxNO, false, false, noRight, EACCES},
    };
    for (const auto& c : cases) {
        messages().clear();
        messages().setAnswer(c.answer);
        // After the chooser stored the location in the program settings.
        const auto probeFails = [&c] {
            if (c.createFault != 0)
                Tuvrin::FilesTesting::injectFault(Tuvrin::FilesTesting::Call::Create, c.createFault);
        };
        Order order;
        EXPECT_EQ(answered([&] { return order.selectLocation(); }, chooseLocation(c.location, c.tick, true, probeFails)),
                  c.selected)
            << c.location;
        Tuvrin::FilesTesting::clearFaults();
        EXPECT_EQ(order.bReadOnly_, c.readOnly) << c.location;
        EXPECT_EQ(messageTexts(), c.message.empty() ? std::vector<std::wstring>{}
                                                    : std::vector<std::wstring>{c.message})
            << c.location;
    }
    // A path beginning with "." comes back resolved against the working directory.
    Order order;
    ASSERT_TRUE(answered([&] { return order.selectLocation(); }, chooseLocation("./Auftraege")));
    EXPECT_EQ(order.sLocation_, path(L"Auftraege"));
    EXPECT_FALSE(exists(L"Auftraege/accessibility_test_file"));
}

TEST_F(OrderSelectGuiTest, GivenLocationIsCheckedBeforeTheChooserIsShown)
{
    Order order;
    // Taken without the chooser.
    EXPECT_TRUE(order.selectLocationFromArguments(L"./Auftraege"));
    EXPECT_EQ(order.sLocation_, path(L"Auftraege"));
    // A missing one is reported and chosen anew; an empty one is chosen without a note.
    EXPECT_TRUE(answered([&] { return order.selectLocationFromArguments(L"Fehlt"); }, chooseLocation("Auftraege", true)));
    EXPECT_EQ(order.sLocation_, L"Auftraege");
    EXPECT_TRUE(order.bReadOnly_);
    EXPECT_FALSE(answered([&] { return order.selectLocationFromArguments(L""); }, chooseLocation("")));
    EXPECT_EQ(messageTexts(), (std::vector<std::wstring>{L"Verzeichnis existiert nicht!",
                                                         L"Auswahl des Speicherorts wurde abgebrochen."}));
}

TEST_F(OrderSelectGuiTest, IdListOffersANewIdForAGivenIdThatCannotBeOne)
{
    Order order;
    order.sLocation_ = L"Auftraege";
    const std::vector<std::wstring> lines{L"Demo/K-1 (Müller GmbH)", L"Demo/(Neu hinzufügen)"};
    EXPECT_TRUE(answered([&] { return order.selectIdFromArguments(L"K:1"); }, chooseLine(idListCaption, lines, 0)));
    EXPECT_EQ(order.sId_, L"K-1");
    EXPECT_TRUE(answered([&] { return order.selectIdFromArguments(L".."); }, chooseLine(idListCaption, lines, 1),
                         enterId("Neu", "MMTTVNa1")));
    EXPECT_EQ(order.sId_, L"Neu");
    // A location without orders offers the new ID alone; choosing an existing order there is refused.
    order.sLocation_ = L"Leer";
    EXPECT_TRUE(answered([&] { return order.selectIdFromArguments(L""); },
                         chooseLine(idListCaption, {L"Demo/(Neu hinzufügen)"}, 0), enterId("Erster", "MMTTVNa1")));
    EXPECT_EQ(order.sId_, L"Erster");
    EXPECT_FALSE(order.selectId(false));
    EXPECT_EQ(messageTexts(), std::vector<std::wstring>{L"In diesem Verzeichnis gibt es keine Aufträge!"});
}

TEST_F(OrderSelectGuiTest, NumberListOffersTheNumbersAndTheNextNewOne)
{
    writeFile(L"Auftraege/K-1/03.cfg", "\r\n");
    writeFile(L"Auftraege/K-1/00.cfg", "\r\n"); // a stray file: no number that can be opened
    Order order;
    order.sLocation_ = L"Auftraege";
    order.sId_ = L"K-1";
    const std::vector<std::wstring> lines{L"00", firstNumber, L"03", L"04 (Neu hinzufügen)"};
    const struct {
        int line;
        bool chosen;
        std::uint32_t number;
    } cases[] = {{2, true, 3}, {3, true, 4}, {0, false, 4}};
    for (const auto& c : cases) {
        messages().clear();
        EXPECT_EQ(answered([&] { return order.selectNumber(false); }, chooseLine(numberListCaption, lines, c.line)),
                  c.chosen)
            << c.line;
        EXPECT_EQ(order.uNumber_, c.number) << c.line;
        EXPECT_EQ(messageTexts(),
                  c.chosen ? std::vector<std::wstring>{} : std::vector<std::wstring>{L"Ungültige Auswahl!"});
    }
    // A given number beyond the next one shows the list too.
    EXPECT_TRUE(answered([&] { return order.selectNumberFromArguments(9); }, chooseLine(numberListCaption, lines, 1)));
    EXPECT_EQ(order.uNumber_, 1u);
    // Number 99 is the last: no new one is offered after it.
    writeFile(L"Auftraege/K-1/99.cfg", "\r\n");
    EXPECT_TRUE(answered([&] { return order.selectNumber(false); },
                         chooseLine(numberListCaption, {L"00", firstNumber, L"03", L"99"}, 3)));
    EXPECT_EQ(order.uNumber_, 99u);
    // An order without numbers cannot be opened this way.
    messages().clear();
    order.sId_ = L"Leer";
    std::filesystem::create_directories(std::filesystem::path(path(L"Auftraege/Leer")));
    EXPECT_FALSE(order.selectNumber(false));
    EXPECT_EQ(messageTexts(), std::vector<std::wstring>{L"Dieser Auftrag hat keine Auftragsnummern.\n"
                                                        L"Entweder ist der Auftrag fehlerhaft oder er dient als Vorlage."});
}

} // namespace
