// The invoice settings sheet on a real property grid: its layout, the transfer between sheet and
// record, and that rates and tolerance keep their fraction on the way (they pass as numbers).
#include "data/ProviderInvoice.h"

#include "tests/data/gui/SheetFixture.h"

#include <memory>
#include <string>
#include <utility>

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>

namespace {

using Zorvel::ProviderInvoice;

// Builds the invoice settings sheet with setupPropertyGrid, fills it from the record with
// toPropertyGrid and reads it back with fromPropertyGrid, checking what comes out after each
// stage. A store is either default-constructed, which shows the initial values, or read from
// configuration text written for the test. Results are looked up by property name in the grid, by
// field in oData_, or as whole lines in the saved file. The sheet has to be set up before either
// transfer, because the transfers work on the properties that the set-up creates.
const wchar_t* const placeholderList =
    L"\n\nUnterstützte Platzhaltersymbole:\n{TAGE} = Laufzeit in Tagen;\n{DATUM_AUFTRAG} = Das Auftragsdatum;\n"
    L"{DATUM_ZIEL} = Das Auftragsdatum oder Datum von heute + Laufzeit in Tagen;\n{DATUM_HEUTE} = Das Datum von "
    L"heute;\n{EOL} = Zeilenumbruch;\n{TOLERANZ} = Toleranzangabe in Prozent;\n";

class ProviderInvoiceSheetTest : public Zorvel::Testing::SheetFixture {
protected:
    // This override replaces the base set-up, so it has to call it itself; useDemoCompany then
    // works on a prepared fixture.
    void SetUp() override
    {
        SheetFixture::SetUp();
        useDemoCompany();
    }

    // Uses the same path that EditsReachTheFile reads after saving, so a test can compare the
    // saved file with the text it passed in. The caller owns the returned store.
    std::unique_ptr<ProviderInvoice> loaded(const std::string& file)
    {
        return loadedStore<ProviderInvoice>(L"Firma/Demo/Rechnung.cfg", file);
    }
};

TEST_F(ProviderInvoiceSheetTest, SetupBuildsFourCategoriesShowingTheDefaults)
{
    ProviderInvoice store; // not loaded: the sheet shows its initial values
    store.setupPropertyGrid(nullptr); // nothing to do
    store.setupPropertyGrid(grid_);

    // The first string is the visible label and the second the property name. They may differ by a
    // single space: "Typ: Rechnung" is shown, while "Typ:Rechnung" is the name and also the
    // section in the file.
    EXPECT_EQ(categoryNames(), (Labelled{
                                   {"Abrechnung", "Abrechnung"},
                                   {"Typ: Rechnung", "Typ:Rechnung"},
                                   {"Typ: Angebot", "Typ:Angebot"},
                                   {"Mehrwertsteuersatz (in Prozent)", "Mehrwertsteuersatz"},
                               }));
    // Both document types have the keys Bedingung, Bestaetigung and Laufzeit. The prefixes
    // TypeInvoice_ and TypeOffer_ keep the property names distinct, which lookup by name depends
    // on. The last value is false for Z alone.
    expectRows({
        {"Waehrungssymbol", "wxStringProperty", L"Währungssymbol", true},
        {"Standardbezahlmethode", "wxEnumProperty", L"Standardbezahlmethode", true},
        {"ZE_Taktung", "wxStringProperty", L"Minimalste Zeiteinheit (in Stunden)", true},
        {"ZE_Name", "wxArrayStringProperty", L"Artikeleinheiten für die Arbeitseinheit-Berechnung", true},
        {"Toleranz", "wxFloatProperty", L"Gesamtpreistoleranz (in Prozent)", true},
        {"TypeInvoice_Bedingung", "wxStringProperty", L"Bedingungstext (Sonstige)", true},
        {"TypeInvoice_BedingungBar", "wxStringProperty", L"Bedingungstext (Bar)", true},
        {"TypeInvoice_BedingungUnbar", "wxStringProperty", L"Bedingungstext (Unbar)", true},
        {"TypeInvoice_BedingungElektronisch", "wxStringProperty", L"Bedingungstext (Elektronisch)", true},
        {"TypeInvoice_Bestaetigung", "wxStringProperty", L"Bestätigungstext", true},
        {"TypeInvoice_BestaetigungElektronisch", "wxStringProperty", L"Bestätigungstext (Elektronisch)", true},
        {"TypeInvoice_Laufzeit", "wxIntProperty", L"Laufzeit (in Tagen)", true},
        {"TypeOffer_Bedingung", "wxStringProperty", L"Bedingungstext", true},
        {"TypeOffer_Bestaetigung", "wxStringProperty", L"Bestätigungstext", true},
        {"TypeOffer_Laufzeit", "wxIntProperty", L"Laufzeit (in Tagen)", true},
        {"A", "wxFloatProperty", L"Typ A (Voll)", true},
        {"B", "wxFloatProperty", L"Typ B (Ermäßigt)", true},
        {"C", "wxFloatProperty", L"Typ C (Reserve)", true},
        {"D", "wxFloatProperty", L"Typ D (Reserve)", true},
        {"E", "wxFloatProperty", L"Typ E (Reserve)", true},
        {"F", "wxFloatProperty", L"Typ F (Reserve)", true},
        {"Z", "wxFloatProperty", L"Typ Z (Steuerfrei)", false},
    });
    // The label "Laufzeit (in Tagen)" occurs twice, so the parent is what shows that this row sits
    // under the offer.
    EXPECT_EQ(property("TypeOffer_Laufzeit")->GetParent()->GetName(), "Typ:Angebot");

    // Exactly the eight condition and confirmation texts list the placeholders.
    int withPlaceholders = 0;
    // The comparison works in both directions: a text property without the list fails, and so does
    // another property that has it. EndsWith compares the complete tail, so a change to the help
    // wording must be repeated in placeholderList, line breaks included.
    for (wxPGProperty* p : properties()) {
        const bool listed = p->GetHelpString().EndsWith(placeholderList);
        withPlaceholders += listed ? 1 : 0;
        EXPECT_EQ(listed, p->GetName().Contains("Bedingung") || p->GetName().Contains("Bestaetigung"))
            << p->GetName();
    }
    // Six texts belong to the invoice and two to the offer. The loop alone would also pass on an
    // empty sheet; the count does not.
    EXPECT_EQ(withPlaceholders, 8);

    // U+00A4 is the generic currency sign, shown here because no file has supplied a symbol.
    EXPECT_EQ(property("Waehrungssymbol")->GetValueAsString(), wxString(L"\u00a4"));
    EXPECT_EQ(property("Standardbezahlmethode")->GetValueAsString(), "(Unbekannt)");
    EXPECT_EQ(property("ZE_Taktung")->GetValueAsString(), "1/10");
    EXPECT_EQ(entries(property("ZE_Name")->GetValue().GetArrayString()), (std::vector<std::wstring>{L"Stunde"}));
    EXPECT_EQ(property("Toleranz")->GetValue().GetDouble(), 20.0);
    EXPECT_EQ(property("TypeInvoice_Laufzeit")->GetValue().GetLong(), 7);
    EXPECT_EQ(property("TypeOffer_Laufzeit")->GetValue().GetLong(), 28);
    EXPECT_EQ(property("A")->GetValue().GetDouble(), 19.0);
    EXPECT_EQ(property("B")->GetValue().GetDouble(), 7.0);
    EXPECT_EQ(property("F")->GetValue().GetDouble(), 0.0);
    EXPECT_EQ(property("TypeInvoice_BedingungBar")->GetValueAsString(), "Betrag per Barzahlung dankend erhalten.");
}

TEST_F(ProviderInvoiceSheetTest, ReadOnlySheetDisablesEveryProperty)
{
    ProviderInvoice store;
    // The flag is set before the sheet is built, so that the properties come up disabled.
    store.setReadOnly(true);
    store.setupPropertyGrid(grid_);
    // Five billing rows, seven for the invoice, three for the offer and seven rates make 22;
    // categories are not counted. The assertion also keeps the next check from passing on an empty
    // sheet.
    ASSERT_EQ(properties().size(), 22u);
    expectAllDisabled();
    // Taking back from a read-only sheet counts as success, not as a failure.
    EXPECT_TRUE(store.fromPropertyGrid(grid_));
}

TEST_F(ProviderInvoiceSheetTest, ValuesGoToTheSheetAndBackUnchanged)
{
    // The terms 14 and 30 and the tolerance 12,5 differ from the initial 7, 28 and 20, so a
    // transfer that left the initial values in the sheet would be noticed.
    auto store = loaded("[Abrechnung]\r\nWaehrungssymbol=EUR\r\nStandardbezahlmethode=Bar\r\nZE_Taktung=0,25\r\n"
                        "ZE_Name=Stunde|Std.|Pauschale\r\nToleranz=12,5\r\n[Mehrwertsteuersatz]\r\nA=19,0\r\n"
                        "B=7,5\r\nC=16,0\r\n[Typ:Rechnung]\r\nLaufzeit=14\r\n"
                        "Bedingung=Zahlbar bis {DATUM_ZIEL}{EOL}\r\n"
                        "[Typ:Angebot]\r\nLaufzeit=30\r\n");
    // Gives the record a value that differs from the 0.0 expected in the sheet below. If the sheet
    // were taken back for this field, the last check of the test would fail.
    store->oData_->oVatRate_.Z = Decimal<1>(5); // never shown nor taken back
    // A copy, not a reference: the transfer writes into the same record, and a reference would
    // compare the record with itself.
    const Zorvel::DataInvoice before = *store->oData_;
    store->setupPropertyGrid(grid_);
    // A null grid is reported as false here, whereas setupPropertyGrid simply returns.
    EXPECT_FALSE(store->toPropertyGrid(nullptr));
    ASSERT_TRUE(store->toPropertyGrid(grid_));

    EXPECT_EQ(property("Waehrungssymbol")->GetValueAsString(), "EUR");
    EXPECT_EQ(property("Standardbezahlmethode")->GetValueAsString(), "Bar");
    EXPECT_EQ(entries(property("ZE_Name")->GetValue().GetArrayString()),
              (std::vector<std::wstring>{L"Stunde", L"Std.", L"Pauschale"}));
    // Halves such as 12.5 and 7.5 are exact in binary, so plain equality of doubles is reliable.
    EXPECT_EQ(property("Toleranz")->GetValue().GetDouble(), 12.5);
    EXPECT_EQ(property("B")->GetValue().GetDouble(), 7.5);
    EXPECT_EQ(property("C")->GetValue().GetDouble(), 16.0);
    EXPECT_EQ(property("Z")->GetValue().GetDouble(), 0.0);
    EXPECT_EQ(property("TypeInvoice_Laufzeit")->GetValue().GetLong(), 14);
    EXPECT_EQ(property("TypeOffer_Laufzeit")->GetValue().GetLong(), 30);
    EXPECT_EQ(property("TypeInvoice_Bedingung")->GetValueAsString(), "Zahlbar bis {DATUM_ZIEL}{EOL}");
    // Filling the sheet from the store must not look like an edit by the user.
    expectNothingModified();

    // Taken back without an edit, every field stays as it was: 7,5 stays 7,5 and 12,5 stays 12,5.
    ASSERT_TRUE(store->fromPropertyGrid(grid_));
    const Zorvel::DataInvoice& after = *store->oData_;
    EXPECT_EQ(after.oBilling_.Waehrungssymbol, before.oBilling_.Waehrungssymbol);
    EXPECT_EQ(after.oBilling_.Standardbezahlmethode, before.oBilling_.Standardbezahlmethode);
    EXPECT_EQ(after.oBilling_.ZE_Taktung, before.oBilling_.ZE_Taktung);
    EXPECT_EQ(after.oBilling_.ZE_Name, before.oBilling_.ZE_Name);
    EXPECT_EQ(after.oBilling_.Toleranz, before.oBilling_.Toleranz);
    EXPECT_EQ(after.oTypeInvoice_.Bedingung, before.oTypeInvoice_.Bedingung);
    EXPECT_EQ(after.oTypeInvoice_.BestaetigungElektronisch, before.oTypeInvoice_.BestaetigungElektronisch);
    EXPECT_EQ(after.oTypeInvoice_.Laufzeit, 14);
    EXPECT_EQ(after.oTypeOffer_.Bestaetigung, before.oTypeOffer_.Bestaetigung);
    EXPECT_EQ(after.oTypeOffer_.Laufzeit, 30);
    EXPECT_EQ(after.oVatRate_.A, before.oVatRate_.A);
    // Compared with a value built from text rather than with the copy, so a fraction already lost
    // while loading would show up too.
    EXPECT_EQ(after.oVatRate_.B, Decimal<1>(std::wstring(L"7,5")));
    EXPECT_EQ(after.oVatRate_.C, before.oVatRate_.C);
    EXPECT_EQ(after.oVatRate_.F, before.oVatRate_.F);
    EXPECT_EQ(after.oVatRate_.Z, Decimal<1>(5));
}

// Every key of the file holds a value of its own, so a property that shows another key's field
// is caught; the same key in both "Typ" sections makes two properties with two fields.
TEST_F(ProviderInvoiceSheetTest, EveryPropertyShowsTheFieldOfItsOwnKey)
{
    // The rates run from 1,5 to 6,5 and the tolerance is 9,5, so cutting off a fraction fails as
    // surely as mixing up two fields. ZE_Taktung=1/4 has to stay text and not become 0,25.
    auto store = loaded("[Abrechnung]\r\nWaehrungssymbol=W\r\nStandardbezahlmethode=Unbar\r\nZE_Taktung=1/4\r\n"
                        "ZE_Name=Tag\r\nToleranz=9,5\r\n"
                        "[Typ:Rechnung]\r\nBedingung=R1\r\nBedingungBar=R2\r\nBedingungUnbar=R3\r\n"
                        "BedingungElektronisch=R4\r\nBestaetigung=R5\r\nBestaetigungElektronisch=R6\r\n"
                        "Laufzeit=11\r\n"
                        "[Typ:Angebot]\r\nBedingung=A1\r\nBestaetigung=A2\r\nLaufzeit=22\r\n"
                        "[Mehrwertsteuersatz]\r\nA=1,5\r\nB=2,5\r\nC=3,5\r\nD=4,5\r\nE=5,5\r\nF=6,5\r\n");
    store->setupPropertyGrid(grid_);
    ASSERT_TRUE(store->toPropertyGrid(grid_));

    // ZE_Name holds a single unit here, so its text contains no separator between entries.
    const std::pair<const char*, const char*> texts[] = {
        {"Waehrungssymbol", "W"},
        {"Standardbezahlmethode", "Unbar"},
        {"ZE_Taktung", "1/4"},
        {"ZE_Name", "Tag"},
        {"TypeInvoice_Bedingung", "R1"},
        {"TypeInvoice_BedingungBar", "R2"},
        {"TypeInvoice_BedingungUnbar", "R3"},
        {"TypeInvoice_BedingungElektronisch", "R4"},
        {"TypeInvoice_Bestaetigung", "R5"},
        {"TypeInvoice_BestaetigungElektronisch", "R6"},
        {"TypeInvoice_Laufzeit", "11"},
        {"TypeOffer_Bedingung", "A1"},
        {"TypeOffer_Bestaetigung", "A2"},
        {"TypeOffer_Laufzeit", "22"},
    };
    for (const auto& [name, shown] : texts)
        EXPECT_EQ(property(name)->GetValueAsString(), shown) << name;
    // Compared as numbers, which keeps the check independent of how the grid formats decimals. The
    // file has no line for Z, which stays at 0.0.
    const std::pair<const char*, double> numbers[] = {
        {"Toleranz", 9.5}, {"A", 1.5}, {"B", 2.5}, {"C", 3.5}, {"D", 4.5}, {"E", 5.5}, {"F", 6.5}, {"Z", 0.0},
    };
    for (const auto& [name, shown] : numbers)
        EXPECT_EQ(property(name)->GetValue().GetDouble(), shown) << name;
}

TEST_F(ProviderInvoiceSheetTest, EditsReachTheFile)
{
    // The file is sparse on purpose of the later checks: A is missing and must be written with its
    // initial 19,0, while the unknown section must survive the save.
    auto store = loaded("[Mehrwertsteuersatz]\r\nB=7,0\r\n[Eigenes]\r\nNotiz=bleibt\r\n");
    store->setupPropertyGrid(grid_);
    ASSERT_TRUE(store->toPropertyGrid(grid_));
    // From here on the store checks the changes, so a true result below means that it accepted the
    // value.
    checkWith(*store);
    EXPECT_TRUE(grid_->ChangePropertyValue("B", 5.5));
    // 7.25 is an exact tie in binary; the even digit wins, and the file gets 7,2 instead of 7,3.
    EXPECT_TRUE(grid_->ChangePropertyValue("Toleranz", 7.25)); // rounded to one digit, half to even
    // The enumeration takes the number of a choice, not its text; 3 is saved as Unbar.
    EXPECT_TRUE(grid_->ChangePropertyValue("Standardbezahlmethode", 3L));
    wxArrayString units;
    units.Add(L"Stunde");
    units.Add(L"Tag");
    EXPECT_TRUE(grid_->ChangePropertyValue("ZE_Name", units));
    // Zero is the smallest term accepted; -1 would be vetoed.
    EXPECT_TRUE(grid_->ChangePropertyValue("TypeOffer_Laufzeit", 0L));
    // More days than the file's whole numbers hold are kept at the largest, not wrapped below 0.
    EXPECT_TRUE(grid_->ChangePropertyValue("TypeInvoice_Laufzeit", 5000000000L));
    EXPECT_TRUE(grid_->ChangePropertyValue("TypeOffer_Bedingung", wxString(L"Gültig {TAGE} Tage")));
    EXPECT_TRUE(messages().messages().empty());
    ASSERT_TRUE(store->fromPropertyGrid(grid_));
    ASSERT_TRUE(store->save());

    const std::string file = readFile(L"Firma/Demo/Rechnung.cfg");
    // The line breaks on both sides make each search match a whole line, so "Laufzeit=0" cannot be
    // found inside a longer entry. The umlaut is the single byte 0xFC in the file. The search
    // ignores sections: 0 comes from the offer and 2147483647 from the invoice.
    for (const char* line : {"\r\nB=5,5\r\n", "\r\nToleranz=7,2\r\n", "\r\nStandardbezahlmethode=Unbar\r\n",
                             "\r\nZE_Name=Stunde|Tag\r\n", "\r\nBedingung=G\xFCltig {TAGE} Tage\r\n",
                             "\r\nLaufzeit=0\r\n", "\r\nLaufzeit=2147483647\r\n", "\r\nA=19,0\r\n",
                             "\r\nNotiz=bleibt\r\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line << file;
    EXPECT_EQ(file.find("\r\nZ="), std::string::npos) << file;
}

} // namespace
