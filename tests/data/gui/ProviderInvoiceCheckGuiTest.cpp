// The invoice settings checks on a real property grid: the terms of the two document types are
// told apart by their property names, a refused value is vetoed and explained.
#include "data/ProviderInvoice.h"

#include "tests/data/gui/SheetFixture.h"

#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

namespace {

class ProviderInvoiceCheckGuiTest : public Zorvel::Testing::SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        useDemoCompany();
    }
};

TEST_F(ProviderInvoiceCheckGuiTest, NegativeTermIsVetoed)
{
    Zorvel::ProviderInvoice store;
    checkWith(store);
    wxPGProperty* invoice = grid_->Append(new wxPropertyCategory("Typ: Rechnung", "Typ:Rechnung"));
    wxPGProperty* term = grid_->AppendIn(invoice, new wxIntProperty("Laufzeit (in Tagen)", "TypeInvoice_Laufzeit", 7));

    EXPECT_TRUE(grid_->ChangePropertyValue(term, 0L));
    EXPECT_FALSE(grid_->ChangePropertyValue(term, -1L));
    EXPECT_EQ(term->GetValue().GetLong(), 0);
    ASSERT_EQ(messages().messages().size(), 1u);
    EXPECT_EQ(messages().messages()[0].caption, "Fehler");
    EXPECT_EQ(messages().messages()[0].parent, frame_);
    EXPECT_EQ(messages().messages()[0].message,
              wxString(L"Die Laufzeit kann nicht kleiner 0 sein!\n\nTechnische Informationen:\n    Section = "
                       L"\"Typ:Rechnung\"\n    Key = \"TypeInvoice_Laufzeit\"\n    Value = \"-1\""));
}

} // namespace
