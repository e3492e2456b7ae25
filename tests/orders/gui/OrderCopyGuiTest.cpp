// "Neu aus diesem...": the open number is copied to the number after the highest, with the
// protocol files of its positions, and the user may switch to the copy; every refusal copies
// nothing.
#include "orders/Order.h"

#include "app/GuiFormMain.h"
#include "app/MenuIds.h"
#include "guilib/MessageBox.h"
#include "tests/orders/gui/OrderWindowFixture.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <wx/statusbr.h>

namespace {

using Zorvel::Order;

// The numbers follow from the files SetUp() lays out: 01 is open and 05 is the highest taken, so
// the copy goes to 06. Adding a higher .cfg there changes this text.
const wchar_t* const copyQuestion =
    L"Auftrag K-1-01 nach Auftrag K-1-06 kopieren?\n\n"
    L"Dabei werden alle Positionen im Auftrag #01 zum Auftrag #06 kopiert. Ausgenommen ist das Verzeichnis \"01\" "
    L"und alle weiteren, manuell angelegten Dateien im Auftragsverzeichnis.\n\nMöchten Sie fortfahren?";

class OrderCopyGuiTest : public Zorvel::Testing::OrderWindowFixture {
protected:
    // Numbers 03 and 04 stay free, so taking the first gap would give a different result from
    // taking the highest plus one. A protocol's name is the order number followed by the position,
    // and position 1 gets none, so the copy also meets a position without a protocol.
    void SetUp() override
    {
        OrderWindowFixture::SetUp();
        writeFile(L"Auftraege/K-1/02.cfg", "Typ=Rechnung\r\n");
        writeFile(L"Auftraege/K-1/05.cfg", "Typ=Rechnung\r\n");
        writeFile(L"Auftraege/K-1/0100.txt", "Protokoll 0\r\n");
        writeFile(L"Auftraege/K-1/0102.txt", "Protokoll 2\r\n");
    }

    // Chooses "Neu aus diesem..." as the user does; the status line tells the outcome.
    void chooseCopy()
    {
        // The event is handled before ProcessWindowEvent() returns, message boxes included, so the
        // caller can check the outcome straight away.
        wxCommandEvent event(wxEVT_MENU, Zorvel::menuCopyNumber);
        app()->frmMain_->ProcessWindowEvent(event);
    }

    // Answers the message boxes in turn (wxNO once the answers are used up); `asked` runs as
    // each one is shown.
    void answer(std::vector<int> answers, std::function<void()> asked = {})
    {
        // The handler outlives this call, so it holds its own copies of `answers` and `asked`.
        Ondari::setMessageHandler([this, answers, asked](const wxString& text, const wxString& caption, long style,
                                                         wxWindow*, const Ondari::MessageButtons&) {
            shown_.push_back({text.ToStdWstring(), caption.ToStdWstring(), style});
            if (asked)
                asked();
            // The box was already added above, so the size is its number counted from one: with
            // {wxYES, wxNO} the second box makes the size 2 and gets answers[1], a third gets
            // wxNO. This count runs on across calls of answer() until shown_ is cleared.
            return shown_.size() <= answers.size() ? answers[shown_.size() - 1] : wxNO;
        });
    }

    struct Shown {
        std::wstring text;
        std::wstring caption;
        long style;
    };
    std::vector<Shown> shown_;
};

TEST_F(OrderCopyGuiTest, CopiesToTheNumberAfterTheHighestAndSwitchesToIt)
{
    // A protocol without its 06.cfg does not make number 06 taken, and the copy must overwrite it.
    writeFile(L"Auftraege/K-1/0600.txt", "von einem abgebrochenen Versuch\r\n");
    ASSERT_TRUE(openFixtureOrder());
    answer({wxYES, wxYES});
    chooseCopy();

    EXPECT_EQ(statusText(), "Auftrag erfolgreich kopiert.");
    ASSERT_EQ(shown_.size(), 2u);
    EXPECT_EQ(shown_[0].text, copyQuestion);
    EXPECT_EQ(shown_[0].caption, L"Frage");
    EXPECT_EQ(shown_[0].style, wxYES_NO | wxICON_QUESTION);
    EXPECT_EQ(shown_[1].text, L"Möchten Sie den neuen Auftrag #06 nun öffnen?");

    EXPECT_EQ(readFile(L"Auftraege/K-1/06.cfg"), orderFile);
    EXPECT_EQ(readFile(L"Auftraege/K-1/0600.txt"), "Protokoll 0\r\n");
    EXPECT_EQ(readFile(L"Auftraege/K-1/0602.txt"), "Protokoll 2\r\n");
    // Position 1 has no protocol in the source, so none may appear in the copy.
    EXPECT_FALSE(exists(L"Auftraege/K-1/0601.txt"));
    EXPECT_FALSE(exists(L"Auftraege/K-1/03.cfg"));
    ASSERT_NE(Order::oCurrent_, nullptr);
    EXPECT_EQ(Order::oCurrent_->uNumber_, 6u);
    EXPECT_EQ(Order::titleText(), L"K-1-06");
}

TEST_F(OrderCopyGuiTest, DecliningTheSwitchKeepsTheOpenNumber)
{
    ASSERT_TRUE(openFixtureOrder());
    answer({wxYES, wxNO});
    chooseCopy();
    EXPECT_EQ(statusText(), "Auftrag erfolgreich kopiert.");
    EXPECT_EQ(readFile(L"Auftraege/K-1/06.cfg"), orderFile);
    EXPECT_EQ(Order::oCurrent_->uNumber_, 1u);
}

TEST_F(OrderCopyGuiTest, RefusedCopiesWriteNothing)
{
    const auto nothing = [] {};
    struct Case {
        const char* name;
        // Prepares the files that the order is then read from; afterOpen acts on the order once it
        // is open.
        std::function<void()> beforeOpen;
        std::function<void()> afterOpen;
        const wchar_t* message;
    };
    // With 99 taken the next number would be 100, which is refused although lower numbers such as
    // 03 are free.
    const Case cases[] = {
        {"unsaved changes", nothing, [] { Order::setModified(true); },
         L"Aktueller Auftrag enthält ungespeicherte Änderungen!"},
        {"99 taken", [this] { writeFile(L"Auftraege/K-1/99.cfg", "\r\n"); }, nothing,
         L"Keine freie Auftragsnummer mehr verfügbar!"},
        {"no positions", [this] { writeFile(L"Auftraege/K-1/01.cfg", "Typ=Rechnung\r\n"); }, nothing,
         L"Dieser Auftrag hat keine Positionen!"},
        // Another program copies to the same number while the question is open.
        {"taken while asking", nothing,
         [this] { answer({wxYES}, [this] { writeFile(L"Auftraege/K-1/06.cfg", "fremd\r\n"); }); },
         L"Die Auftragsnummer #06 wurde inzwischen angelegt und kann nicht als Kopie verwendet werden!"},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The cases share one directory, so each pass undoes what earlier ones left: the order
        // without positions, the 99 and the 06. Removing a file that does not exist is no error.
        writeFile(L"Auftraege/K-1/01.cfg", orderFile);
        std::filesystem::remove(std::filesystem::path(path(L"Auftraege/K-1/99.cfg")));
        std::filesystem::remove(std::filesystem::path(path(L"Auftraege/K-1/06.cfg")));
        test.beforeOpen();
        ASSERT_TRUE(openFixtureOrder());
        // Set before afterOpen() runs, because the last case installs its own handler there.
        answer({wxYES});
        test.afterOpen();
        // Boxes shown earlier would shift the index into the answers.
        shown_.clear();
        chooseCopy();

        EXPECT_EQ(statusText(), "Auftrag konnte nicht kopiert werden.");
        ASSERT_FALSE(shown_.empty());
        // Only the last box is compared, as the copy question may come before the refusal.
        EXPECT_EQ(shown_.back().text, test.message);
        EXPECT_EQ(shown_.back().caption, L"Fehler");
        EXPECT_FALSE(exists(L"Auftraege/K-1/0600.txt"));
        EXPECT_EQ(Order::oCurrent_->uNumber_, 1u);
        // Any box shown while closing gets wxNO, and the last case's callback no longer writes
        // 06.cfg.
        answer({});
        Order::close();
    }
    // Holds only while "taken while asking" is the last case, since every pass begins by removing
    // 06.cfg.
    EXPECT_EQ(readFile(L"Auftraege/K-1/06.cfg"), "fremd\r\n"); // the other program's copy stays
}

} // namespace
