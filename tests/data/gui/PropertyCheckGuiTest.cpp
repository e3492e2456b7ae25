// The checks of the program, company and customer settings sheets on a real property grid: a
// refused value is vetoed and explained with its technical details, a warning lets the value
// through, and an accepted separator or company directory asks for a restart.
#include "data/PropertyCheck.h"
#include "data/ProviderEntityCustomer.h"
#include "data/ProviderProgram.h"

#include "tests/data/gui/SheetFixture.h"

#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

namespace {

// Changes properties the way a user's edit does and looks at what the store's check makes of it.
// Each test builds a store, connects it to the grid, adds a property and calls
// ChangePropertyValue, which sends the changing event and returns false when it is vetoed. The
// tests then compare the value left in the property, the recorded messages and the store's restart
// flag. Category and property names matter, as they appear as Section and Key in the messages.
class PropertyCheckGuiTest : public Zorvel::Testing::SheetFixture {
protected:
    // A text property named `key` in the category named `section`, as the sheets build them.
    wxPGProperty* addProperty(const wxString& section, const wxString& key, const wxString& value)
    {
        // The category is made on first use and found by name afterwards. Labels differ from names
        // on purpose: a check that used the label would show it in its message.
        wxPGProperty* category = grid_->GetPropertyByName(section);
        if (!category)
            category = grid_->Append(new wxPropertyCategory(section + " (label)", section));
        return grid_->AppendIn(category, new wxStringProperty(key + " (label)", key, value));
    }
};

TEST_F(PropertyCheckGuiTest, ProgramSeparatorIsVetoedOrNeedsRestart)
{
    Zorvel::ProviderProgram store;
    checkWith(store);
    wxPGProperty* separator = addProperty("Artikelliste", "Trennzeichen", ";");

    // After a veto the grid keeps the former value, and no restart is asked for.
    EXPECT_FALSE(grid_->ChangePropertyValue(separator, wxString(" ")));
    EXPECT_EQ(separator->GetValueAsString(), ";");
    EXPECT_FALSE(store.isRestartRequired());
    // ASSERT, because the next line takes the first message and there must be one.
    ASSERT_EQ(messages().messages().size(), 1u);
    const auto& refusal = messages().messages()[0];
    EXPECT_EQ(refusal.caption, "Fehler");
    EXPECT_EQ(refusal.style, wxOK | wxICON_ERROR);
    // The message box belongs to the frame that holds the grid.
    EXPECT_EQ(refusal.parent, frame_);
    EXPECT_TRUE(refusal.message.EndsWith(L"benutzen Sie: \\t\n\nTechnische Informationen:\n    Section = "
                                         L"\"Artikelliste\"\n    Key = \"Trennzeichen\"\n    Value = \" \""))
        << refusal.message;

    // Cleared so that the check for no messages below sees only the next change.
    messages().clear();
    // These are the two characters backslash and t, as a user types them, and the sheet goes on
    // showing them like that.
    EXPECT_TRUE(grid_->ChangePropertyValue(separator, wxString("\\t")));
    EXPECT_EQ(separator->GetValueAsString(), "\\t");
    EXPECT_TRUE(store.isRestartRequired());
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(PropertyCheckGuiTest, ProgramMissingDirectoryOnlyWarns)
{
    Zorvel::ProviderProgram store;
    checkWith(store);
    wxPGProperty* company = addProperty("Verzeichnisse", "Firma", "");

    // Unlike a veto, a warning returns true and leaves the new value in the sheet, but a missing
    // directory does not ask for a restart.
    EXPECT_TRUE(grid_->ChangePropertyValue(company, wxString("./Fehlt")));
    EXPECT_EQ(company->GetValueAsString(), "./Fehlt");
    EXPECT_FALSE(store.isRestartRequired());
    ASSERT_EQ(messages().messages().size(), 1u);
    expectMessage(messages().messages()[0],
                  L"Der angegebene Pfad existiert nicht oder kann nicht gelesen werden.\n\nTechnische "
                  L"Informationen:\n    Section = \"Verzeichnisse\"\n    Key = \"Firma\"\n    Value = \"./Fehlt\"",
                  "Warnung", wxOK | wxICON_WARNING);

    // The current directory exists, so this value is accepted and now needs the restart.
    EXPECT_TRUE(grid_->ChangePropertyValue(company, wxString(".")));
    EXPECT_TRUE(store.isRestartRequired());
}

TEST_F(PropertyCheckGuiTest, TextTheFilesCannotStoreIsVetoedInEverySheet)
{
    // Written to a file, the character would become "?": a folder "Łódź" would no longer be
    // found at the next start.
    Zorvel::ProviderProgram program;
    Zorvel::ProviderEntityCustomer customer(dir());
    Zorvel::Provider* store = &program;
    // The pointer is captured by reference, so this one handler serves both stores: assigning
    // another store below redirects the check without a second binding.
    grid_->Bind(wxEVT_PG_CHANGING, [&store](wxPropertyGridEvent& event) { store->validateProperty(event); });
    wxPGProperty* company = addProperty("Verzeichnisse", "Firma", ".");
    EXPECT_FALSE(grid_->ChangePropertyValue(company, wxString(L"./\u0141\u00f3d\u017a")));
    EXPECT_EQ(company->GetValueAsString(), ".");
    EXPECT_FALSE(program.isRestartRequired());
    ASSERT_EQ(messages().messages().size(), 1u);
    expectMessage(messages().messages()[0],
                  L"Das Zeichen \"\u0141\" (U+0141) kann nicht gespeichert werden!\n\nTechnische Informationen:\n"
                  L"    Section = \"Verzeichnisse\"\n    Key = \"Firma\"\n    Value = \"./\u0141\u00f3d\u017a\"",
                  "Fehler", wxOK | wxICON_ERROR);
    EXPECT_EQ(messages().messages()[0].parent, frame_);

    // Also where no rule of the store looks at the text; what Windows-1252 holds passes.
    store = &customer;
    wxPGProperty* name = addProperty("Identitaet", "Name", "");
    messages().clear();
    // The emoji is outside Windows-1252, while the umlauts and the euro sign in the next value are
    // inside it. The single message counted below therefore comes from this refusal.
    EXPECT_FALSE(grid_->ChangePropertyValue(name, wxString(L"Zo\u00eb \U0001F600 GmbH")));
    EXPECT_TRUE(grid_->ChangePropertyValue(name, wxString(L"M\u00fcller & S\u00f6hne \u20ac")));
    ASSERT_EQ(messages().messages().size(), 1u);
    EXPECT_TRUE(messages().messages()[0].message.StartsWith(L"Das Zeichen \"\U0001F600\" (U+1F600) kann"));
}

TEST_F(PropertyCheckGuiTest, EntityPatternRefusalNamesThePattern)
{
    Zorvel::ProviderEntityCustomer store(dir());
    checkWith(store);
    wxPGProperty* iban = addProperty("Bankverbindung", "IBAN", "");

    // The pattern allows no blanks, so they must be left out for the match: after "DE07" come 18
    // characters, within the 1 to 30 allowed.
    EXPECT_TRUE(grid_->ChangePropertyValue(iban, wxString("DE07 1234 1234 1234 1234 12")));
    EXPECT_EQ(iban->GetValueAsString(), "DE07 1234 1234 1234 1234 12"); // the blanks stay
    EXPECT_TRUE(messages().messages().empty());

    // Fails on the small letters and also because nothing follows the two digits. The IBAN
    // accepted before stays in the sheet.
    EXPECT_FALSE(grid_->ChangePropertyValue(iban, wxString("de07")));
    EXPECT_EQ(iban->GetValueAsString(), "DE07 1234 1234 1234 1234 12");
    ASSERT_EQ(messages().messages().size(), 1u);
    EXPECT_EQ(messages().messages()[0].caption, "Fehler");
    // The pattern stands last in the technical details, after the refused value.
    EXPECT_TRUE(messages().messages()[0].message.EndsWith(
        L"\n    Value = \"de07\"\n    Filter = ^[A-Z]{2}[0-9]{2}[A-Za-z0-9]{1,30}$"))
        << messages().messages()[0].message;
    EXPECT_FALSE(store.isRestartRequired());
}

TEST_F(PropertyCheckGuiTest, EntityContactNumberIsCheckedAsNumber)
{
    Zorvel::ProviderEntityCustomer store(dir());
    checkWith(store);
    // Built by hand because addProperty makes text properties only. The category name is spelled
    // without the umlaut that its label has.
    wxPGProperty* category = grid_->Append(new wxPropertyCategory(L"Identität", "Identitaet"));
    wxPGProperty* contact = grid_->AppendIn(category, new wxIntProperty("Ansprechpartner (ID)", "AP", 0));

    // 99 is the upper end of the range and still allowed; -1 lies just below the lower end.
    EXPECT_TRUE(grid_->ChangePropertyValue(contact, 99L));
    EXPECT_FALSE(grid_->ChangePropertyValue(contact, -1L));
    EXPECT_EQ(contact->GetValue().GetLong(), 99);
    ASSERT_EQ(messages().messages().size(), 1u);
    EXPECT_TRUE(messages().messages()[0].message.StartsWith(L"Diese Zahl muss zwischen 0 und 99 sein!\n\n"));
    // For a number the filter line gives the range in place of a pattern, and the value appears as
    // text.
    EXPECT_TRUE(messages().messages()[0].message.EndsWith(L"\n    Value = \"-1\"\n    Filter = 0..99"));
}

} // namespace
