// The invoice settings dialog: a refused time unit, and a rate with a fraction that reaches the
// file and comes back into the sheet unchanged.
#include "dialogs/GuiDialogPropertyInvoice.h"

#include "tests/dialogs/PropertyDialogFixture.h"

#include <string>

namespace {

using Zorvel::GuiDialogPropertyInvoice;

class GuiDialogPropertyInvoiceTest : public Zorvel::Testing::PropertyDialogFixture {};

TEST_F(GuiDialogPropertyInvoiceTest, RatesKeepTheirFractionThroughFileAndSheet)
{
    writeFile(L"Firma/Demo/Rechnung.cfg", "[Mehrwertsteuersatz]\r\nA=19,0\r\nB=7,0\r\n");
    GuiDialogPropertyInvoice* dialog = open<GuiDialogPropertyInvoice>(nullptr);
    EXPECT_EQ(dialog->GetTitle(), "Rechnungseinstellungen");
    EXPECT_TRUE(traced("+GuiDialogPropertyInvoice"));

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

TEST_F(GuiDialogPropertyInvoiceTest, TimeUnitAboveOneHourIsRefused)
{
    GuiDialogPropertyInvoice* dialog = open<GuiDialogPropertyInvoice>(nullptr);
    ASSERT_EQ(messages().messages().size(), 1u); // "Rechnung.cfg" was missing and is made now
    EXPECT_EQ(messages().messages()[0].caption, "Warnung");
    messages().clear();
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
