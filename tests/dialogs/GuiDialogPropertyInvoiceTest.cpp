// The invoice settings dialog: a refused time unit, a rate with a fraction that reaches the file
// and comes back into the sheet unchanged, and numbers typed as people type them.
#include "dialogs/GuiDialogPropertyInvoice.h"

#include "tests/data/TypedNumberTexts.h"
#include "tests/dialogs/PropertyDialogFixture.h"

#include <string>

#include <wx/textctrl.h>

namespace {

using Zorvel::GuiDialogPropertyInvoice;
using Zorvel::Testing::pointMisplaced;
using Zorvel::Testing::tooManyDecimals;

// Numbers enter the sheet here in two ways: change() hands over a ready value, while the typed
// cases put text into the grid's editor and commit it, which also runs the check of the text. An
// accepted value is followed through Apply into the file, where it has a decimal comma. A refused
// one must leave one message and the old value. Messages pile up in the fixture, so a case that
// counts them first clears those from opening the dialog.
class GuiDialogPropertyInvoiceTest : public Zorvel::Testing::PropertyDialogFixture {};

TEST_F(GuiDialogPropertyInvoiceTest, RatesKeepTheirFractionThroughFileAndSheet)
{
    writeFile(L"Firma/Demo/Rechnung.cfg", "[Mehrwertsteuersatz]\r\nA=19,0\r\nB=7,0\r\n");
    GuiDialogPropertyInvoice* dialog = open<GuiDialogPropertyInvoice>(nullptr);
    EXPECT_EQ(dialog->GetTitle(), "Rechnungseinstellungen");
    EXPECT_TRUE(traced("+GuiDialogPropertyInvoice"));

    // 7.5 and 12.5 have exact binary forms, so the values read back below can be compared for
    // equality without a tolerance.
    ASSERT_TRUE(change(dialog, "B", 7.5));
    ASSERT_TRUE(change(dialog, "Toleranz", 12.5));
    click(dialog->btnApply_);
    EXPECT_TRUE(messages().messages().empty());
    const std::string file = readFile(L"Firma/Demo/Rechnung.cfg");
    EXPECT_NE(file.find("\r\nB=7,5\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\r\nToleranz=12,5\r\n"), std::string::npos) << file;
    // Read back from the file and shown again.
    EXPECT_EQ(shown(dialog, "B").GetDouble(), 7.5);
    EXPECT_EQ(shown(dialog, "Toleranz").GetDouble(), 12.5);
    expectButtons(dialog, false);
}

TEST_F(GuiDialogPropertyInvoiceTest, TypedNumbersAreTakenOnlyInTheGermanForm)
{
    const std::wstring noDecimal = L"Dies ist keine g\u00fcltige Dezimalzahl.\nErlaubte Zeichen: 0123456789+-,eE";
    const std::wstring tooLarge = L"Die Zahl ist zu gro\u00df!\nErlaubt sind Zahlen bis 922.337.203.685.477.580,7.";
    // An empty refusal marks a row whose text is accepted. Refused rows expect "20,0", the value
    // each round starts with. For example, "1.234,5" loses its grouping point and is stored as
    // "1234,5", "12,55" has one decimal too many, and empty text counts as zero. The last row is
    // 0.3 above the limit named in tooLarge.
    const struct {
        const wchar_t* typed;
        const char* stored;   // the tolerance in the file afterwards
        std::wstring refusal; // the message when refused
    } cases[] = {
        {L"12,50", "12,5", L""},
        {L"12.50", "20,0", pointMisplaced}, // the toolkit would have read 12.5 or nothing, by the C locale
        {L"1.234,5", "1234,5", L""},
        {L"12,55", "20,0", tooManyDecimals(1)},
        {L"abc", "20,0", noDecimal},
        {L"", "0,0", L""},
        {L"922337203685477581", "20,0", tooLarge},
    };
    for (const auto& c : cases) {
        // Written anew for each row; otherwise the "12,5" applied by the first row would still be
        // there when the second expects "20,0".
        writeFile(L"Firma/Demo/Rechnung.cfg", "[Abrechnung]\r\nToleranz=20,0\r\n");
        GuiDialogPropertyInvoice* dialog = open<GuiDialogPropertyInvoice>(nullptr);
        dialog->Show();
        wxPropertyGrid* grid = dialog->pgdData_;
        // The second argument moves the keyboard focus into the editor that the selection creates.
        ASSERT_TRUE(grid->SelectProperty("Toleranz", true));
        auto* editor = wxDynamicCast(grid->GetEditorControl(), wxTextCtrl);
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->GetValue(), "20,0");
        messages().clear();
        // SetValue sends a text event, unlike ChangeValue, and that event tells the grid that its
        // editor holds something to commit.
        editor->SetValue(c.typed);
        const wxString typed(c.typed);
        EXPECT_EQ(grid->CommitChangesFromEditor(), c.refusal.empty()) << typed;
        if (c.refusal.empty()) {
            EXPECT_TRUE(messages().messages().empty()) << typed;
            click(dialog->btnApply_);
        } else {
            ASSERT_EQ(messages().messages().size(), 1u) << typed;
            // Searching backwards from position 0 can match only at the start, so this tests a
            // prefix: the refusal and the heading after it count, the details below are left open.
            EXPECT_EQ(messageTexts()[0].rfind(c.refusal + L"\n\nTechnische Informationen:", 0), 0u) << typed;
            EXPECT_EQ(shown(dialog, "Toleranz").GetDouble(), 20.0) << typed;
        }
        const std::string file = readFile(L"Firma/Demo/Rechnung.cfg");
        EXPECT_NE(file.find("\r\nToleranz=" + std::string(c.stored) + "\r\n"), std::string::npos) << typed << file;
        // Destroy only queues a top-level window for deletion. Running the queue here ends this
        // dialog before the next round opens its own.
        dialog->Destroy();
        deletePending();
    }
}

TEST_F(GuiDialogPropertyInvoiceTest, TimeUnitAboveOneHourIsRefused)
{
    GuiDialogPropertyInvoice* dialog = open<GuiDialogPropertyInvoice>(nullptr);
    ASSERT_EQ(messages().messages().size(), 1u); // "Rechnung.cfg" was missing and is made now
    EXPECT_EQ(messages().messages()[0].caption, "Warnung");
    messages().clear();
    // "3/2" is 1.5 and so above the limit of 1. The sheet must go on showing "1/10", the value it
    // had after opening.
    EXPECT_FALSE(change(dialog, "ZE_Taktung", wxString("3/2")));
    ASSERT_EQ(messages().messages().size(), 1u);
    expectMessage(messages().messages()[0],
                  L"Die Angabe darf nicht größer 1 entsprechen.\n\nTechnische Informationen:\n    Section = "
                  L"\"Abrechnung\"\n    Key = \"ZE_Taktung\"\n    Value = \"3/2\"",
                  "Fehler", wxOK | wxICON_ERROR);
    EXPECT_EQ(shown(dialog, "ZE_Taktung").GetString(), "1/10");
    expectButtons(dialog, false);
}

} // namespace
