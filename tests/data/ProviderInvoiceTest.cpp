// The invoice settings store: its file "Rechnung.cfg" (default file, reading defaults, what a
// save keeps), the VAT letters of rates and the checks of the invoice settings sheet.
#include "data/ProviderInvoice.h"

#include "app/Main.h"
#include "tests/data/AppFixture.h"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <wx/defs.h>

namespace {

using Zorvel::DataInvoice;
using Zorvel::PropertyCheck;
using Zorvel::ProviderInvoice;

// Tests the invoice store from its file to its answers. Content is written to
// Firma/Demo/Rechnung.cfg and loaded into the record behind oData_, and the tests then inspect
// that record, save it again or ask for VAT letters and position rates, which are worked out from
// the rates it holds at that moment. A missing key takes its default, while a key that is present
// counts even when empty or unreadable. The sheet rules at the end are static and need neither a
// file nor the fixture.
class ProviderInvoiceTest : public Zorvel::Testing::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        useDemoCompany();
    }

    // Windows-1252: 0xA4 is the currency sign, 0xE4 "ä", 0xF6 "ö", 0xFC "ü".
    static std::string defaultFile()
    {
        // Decimals carry a comma and one digit. Markers such as {DATUM_ZIEL} and {EOL} are stored
        // unexpanded. Some literals are split right after an escape because the next letter, as in
        // "zur\xfc" and "ck", is a hexadecimal digit and would be read as part of it.
        return "Programm=" + banner() +
               "\r\n"
               "\r\n"
               "[Abrechnung]\r\n"
               "Standardbezahlmethode=Elektronisch\r\n"
               "Toleranz=20,0\r\n"
               "Waehrungssymbol=\xa4\r\n"
               "ZE_Name=Stunde\r\n"
               "ZE_Taktung=1/10\r\n"
               "\r\n"
               "[Mehrwertsteuersatz]\r\n"
               "A=19,0\r\n"
               "B=7,0\r\n"
               "C=0,0\r\n"
               "D=0,0\r\n"
               "E=0,0\r\n"
               "F=0,0\r\n"
               "\r\n"
               "[Typ:Angebot]\r\n"
               "Bedingung=Das Angebot ist g\xfcltig bis zum {DATUM_ZIEL}{EOL}Die gesch\xe4tzten Mengen k\xf6nnen um "
               "{TOLERANZ}% tolerieren.\r\n"
               "Bestaetigung=Wenn Sie damit einverstanden sind,{EOL}best\xe4tigen Sie das Angebot und senden (Faxen, "
               "Post, ...) es uns zur\xfc"
               "ck.\r\n"
               "Laufzeit=28\r\n"
               "\r\n"
               "[Typ:Rechnung]\r\n"
               "Bedingung=Rechungsbetrag zahlbar in Euro bis zum {DATUM_ZIEL} ohne Abzug von Skonto!\r\n"
               "BedingungBar=Betrag per Barzahlung dankend erhalten.\r\n"
               "BedingungElektronisch=Rechungsbetrag zahlbar in Euro bis zum {DATUM_ZIEL} ohne Abzug von Skonto!\r\n"
               "BedingungUnbar=Rechungsbetrag zahlbar in Euro bis zum {DATUM_ZIEL} ohne Abzug von Skonto!\r\n"
               "Bestaetigung=Ware und Leistungen am {DATUM_AUFTRAG} erhalten, gepr\xfc"
               "ft und f\xfcr i.O. befunden.\r\n"
               "BestaetigungElektronisch=Diese Rechnung wurde maschinell erstellt und ist auch ohne Unterschrift "
               "g\xfcltig.\r\n"
               "Laufzeit=7\r\n";
    }

    // Takes a record instead of a store, so it serves both a freshly created file and a changed
    // copy of a record.
    static void expectDefaults(const DataInvoice& data)
    {
        EXPECT_EQ(data.oBilling_.Waehrungssymbol, L"\u00a4");
        EXPECT_EQ(data.oBilling_.Standardbezahlmethode, L"Elektronisch");
        EXPECT_EQ(data.oBilling_.ZE_Taktung, L"1/10");
        EXPECT_EQ(data.oBilling_.ZE_Name, std::vector<std::wstring>{L"Stunde"});
        EXPECT_EQ(data.oBilling_.Toleranz, Decimal<1>(20));
        EXPECT_EQ(data.oTypeInvoice_.BedingungBar, L"Betrag per Barzahlung dankend erhalten.");
        EXPECT_EQ(data.oTypeInvoice_.BedingungUnbar, data.oTypeInvoice_.Bedingung);
        EXPECT_EQ(data.oTypeInvoice_.BedingungElektronisch, data.oTypeInvoice_.Bedingung);
        EXPECT_EQ(data.oTypeInvoice_.Laufzeit, 7);
        EXPECT_EQ(data.oTypeOffer_.Laufzeit, 28);
        EXPECT_EQ(data.oVatRate_.A, Decimal<1>(19));
        EXPECT_EQ(data.oVatRate_.B, Decimal<1>(7));
        for (const Decimal<1>& unused : {data.oVatRate_.C, data.oVatRate_.D, data.oVatRate_.E, data.oVatRate_.F})
            EXPECT_EQ(unused, Decimal<1>(0));
        // Z has no key in the file; its rate in the record is 0.
        EXPECT_EQ(data.oVatRate_.Z, Decimal<1>(0));
    }

    // A store on a file with the given content.
    std::unique_ptr<ProviderInvoice> storeWith(const std::string& content) const
    {
        // The path has to be the one ProviderInvoice works out for the demo company by itself, or
        // the content would not be what it loads.
        return loadedStore<ProviderInvoice>(L"Firma/Demo/Rechnung.cfg", content);
    }
};

TEST_F(ProviderInvoiceTest, MissingFileIsCreatedWithDefaults)
{
    ProviderInvoice* store = Zorvel::Main::getInvoiceProvider();
    ASSERT_NE(store, nullptr);
    // A second request returns the same object, so changes made through one pointer are seen by
    // all other users. The test does not delete it.
    EXPECT_EQ(store, Zorvel::Main::getInvoiceProvider());
    EXPECT_EQ(store->sPath_, path(L"Firma/Demo/Rechnung.cfg"));

    // Counted by text instead of by the size of the list, because other settings, such as the
    // program's own, may announce new files as well.
    std::size_t warnings = 0;
    for (const auto& message : messages().messages()) {
        if (message.message == L"Die Rechnungskonfiguration wurde nicht gefunden!\nDiese wird nun neu erstellt...") {
            EXPECT_EQ(message.caption, "Warnung");
            EXPECT_EQ(message.style, wxOK | wxICON_WARNING);
            ++warnings;
        }
    }
    // Exactly one, although the provider was requested twice: the second call does not create or
    // load again.
    EXPECT_EQ(warnings, 1u);
    EXPECT_EQ(readFile(L"Firma/Demo/Rechnung.cfg"), defaultFile());
    expectDefaults(*store->oData_);

    expectDefaultFileWritten(L"Firma/Demo/Rechnung.cfg");
}

TEST_F(ProviderInvoiceTest, MissingKeysReadDefaultsAndSaveAddsThem)
{
    auto store = storeWith("[Abrechnung]\r\nZE_Name=Stunde||Pauschale\r\nFarbe=blau\r\n"
                           "[Extra]\r\nX=1\r\n");
    EXPECT_TRUE(messages().messages().empty());
    const DataInvoice& data = *store->oData_;
    // The empty part between the two bars is dropped, leaving two names. The save below therefore
    // writes a single bar.
    EXPECT_EQ(data.oBilling_.ZE_Name, (std::vector<std::wstring>{L"Stunde", L"Pauschale"}));
    // Resets the one differing field in a copy, so the remaining fields can go through
    // expectDefaults() while the store's own record keeps both names for the save.
    DataInvoice others = data;
    others.oBilling_.ZE_Name = {L"Stunde"};
    expectDefaults(others);

    ASSERT_TRUE(store->save());
    std::string file = defaultFile();
    // 16 is the length of "ZE_Name=Stunde\r\n": 8 for the key with its equals sign, 6 for the name
    // and 2 for the line end.
    file.replace(file.find("ZE_Name=Stunde\r\n"), 16, "ZE_Name=Stunde|Pauschale\r\n");
    // An unknown key is kept and sorted among the known ones, here directly before
    // Standardbezahlmethode.
    file.insert(file.find("Standardbezahlmethode="), "Farbe=blau\r\n");
    file.insert(file.find("[Mehrwertsteuersatz]"), "[Extra]\r\nX=1\r\n\r\n"); // sections sorted by name
    EXPECT_EQ(readFile(L"Firma/Demo/Rechnung.cfg"), file);
}

TEST_F(ProviderInvoiceTest, ValuesAreReadAsTheyStand)
{
    auto store = storeWith("[Abrechnung]\r\nToleranz=abc\r\nZE_Name=\r\nWaehrungssymbol=\r\n"
                           "[Mehrwertsteuersatz]\r\nA=16,0\r\nB=20.0\r\nC=5,25\r\nD=x\r\n"
                           "[Typ:Rechnung]\r\nBedingungBar=\r\nLaufzeit=14 Tage\r\n"
                           "[Typ:Angebot]\r\nLaufzeit=-3\r\n");
    const DataInvoice& data = *store->oData_;
    EXPECT_EQ(data.oBilling_.Toleranz, Decimal<1>(0)); // no number
    EXPECT_TRUE(data.oBilling_.ZE_Name.empty());
    EXPECT_EQ(data.oBilling_.Waehrungssymbol, L""); // present but empty: not the default
    EXPECT_EQ(data.oVatRate_.A, Decimal<1>(16));
    // "20.0" loses its point and is read as 200.
    EXPECT_EQ(data.oVatRate_.B, Decimal<1>(200)); // "." groups thousands in the program's locale
    // 5,25 lies exactly between 5,2 and 5,3 and goes to the even digit, giving 5,2.
    EXPECT_EQ(data.oVatRate_.C, Decimal<1>(5.2));  // one decimal, half to even
    EXPECT_EQ(data.oVatRate_.D, Decimal<1>(0));
    EXPECT_EQ(data.oTypeInvoice_.BedingungBar, L"");
    EXPECT_EQ(data.oTypeInvoice_.Laufzeit, 14);
    // Reading accepts a negative term; refusing it is left to check() on the settings sheet.
    EXPECT_EQ(data.oTypeOffer_.Laufzeit, -3);

    ASSERT_TRUE(store->save());
    const std::string file = readFile(L"Firma/Demo/Rechnung.cfg");
    // A save writes back what was understood, not what stood there: "abc" becomes 0,0 and "5,25"
    // becomes 5,2 for good. The line ends around each text make sure that a whole line matches.
    for (const char* line : {"\r\nToleranz=0,0\r\n", "\r\nZE_Name=\r\n", "\r\nB=200,0\r\n", "\r\nC=5,2\r\n",
                             "\r\nBedingungBar=\r\n", "\r\nLaufzeit=-3\r\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line;
}

TEST_F(ProviderInvoiceTest, ToleranceWithDecimalPointReadsTenTimesLarger)
{
    // Files written with a decimal point have always read this way; kept for stored files.
    auto store = storeWith("[Abrechnung]\r\nToleranz=20.0\r\n");
    // The tolerance is parsed like the VAT rates, so only the comma parts the decimals: "20,0"
    // would be 20.
    EXPECT_EQ(store->oData_->oBilling_.Toleranz, Decimal<1>(200));
}

TEST_F(ProviderInvoiceTest, ReadOnlyStoreWritesNothing)
{
    auto store = storeWith("[Abrechnung]\r\nZE_Taktung=1/4\r\n");
    // Set after loading, so the flag has to be looked at when saving and not just when the file is
    // opened.
    store->setReadOnly(true);
    store->oData_->oBilling_.ZE_Taktung = L"1/2";
    EXPECT_TRUE(store->save());
    EXPECT_EQ(readFile(L"Firma/Demo/Rechnung.cfg"), "[Abrechnung]\r\nZE_Taktung=1/4\r\n");
}

TEST_F(ProviderInvoiceTest, FileThatCannotBeCreatedIsReported)
{
    // Removes the parent folders too, so that the default file cannot be created.
    std::filesystem::remove_all(std::filesystem::path(path(L"Firma")));
    ProviderInvoice store;
    messages().clear(); // the program settings' own messages
    EXPECT_TRUE(store.load()); // reported by ensureFile; nothing read
    ASSERT_EQ(messages().messages().size(), 2u);
    EXPECT_EQ(messages().messages()[0].caption, "Warnung");
    expectMessage(messages().messages()[1], L"Die Rechnungskonfiguration konnte nicht neu erstellt werden!",
                  "Fehler", wxOK | wxICON_ERROR);
    EXPECT_FALSE(exists(L"Firma"));
}

TEST_F(ProviderInvoiceTest, VatLetterOfRate)
{
    // An empty file counts as present: every key is missing and the record starts with the
    // defaults.
    auto store = storeWith("");
    // Refers into the store's record, so rates changed below take effect in the next lookup. It
    // must not be used once the record is deleted at the end of the test.
    DataInvoice::VatRate& rates = store->oData_->oVatRate_;
    const auto letter = [&](double rate) { return store->getVatLetter(Decimal<1>(rate)); };

    // The default rates: A 19, B 7, C to F 0.
    EXPECT_EQ(letter(19.0), L'A');
    EXPECT_EQ(letter(7.0), L'B');
    // Zero is decided before the letters are searched; otherwise the result would be C.
    EXPECT_EQ(letter(0.0), L'Z'); // tax-free, although C to F hold 0 too
    EXPECT_EQ(letter(16.0), L'Z'); // no such rate
    EXPECT_EQ(letter(19.1), L'Z'); // exact tenths only

    rates.C = Decimal<1>(5.0);
    rates.F = Decimal<1>(10.7);
    EXPECT_EQ(letter(5.0), L'C');
    EXPECT_EQ(letter(10.7), L'F');

    rates.B = Decimal<1>(19.0);
    rates.E = Decimal<1>(19.0);
    EXPECT_EQ(letter(19.0), L'A'); // equal rates: the earlier letter
    rates.A = Decimal<1>(0.0);
    // With A at 0, both B and E hold 19, and the search again stops at the earlier one.
    EXPECT_EQ(letter(19.0), L'B');
    EXPECT_EQ(letter(0.0), L'Z');

    delete store->oData_;
    // Has to follow the delete at once: getVatLetter() tests for a null record and would otherwise
    // read freed memory.
    store->oData_ = nullptr;
    EXPECT_EQ(letter(19.0), L'Z'); // no record
}

TEST_F(ProviderInvoiceTest, PositionRateMustBeHeldByALetter)
{
    auto store = storeWith("");
    // Turns the verdict into a text, empty for accepted, so that one comparison covers both
    // verdict and message.
    const auto refusal = [&](double rate) {
        const PropertyCheck check = store->checkPositionRate(Decimal<1>(rate));
        return check.eVerdict_ == PropertyCheck::Verdict::Veto ? check.sMessage_ : std::wstring();
    };
    // 0 stands for the article's rate.
    for (const double known : {19.0, 7.0, 0.0})
        EXPECT_EQ(refusal(known), L"") << known;
    // Letters at 0 are not in use and are not named.
    EXPECT_EQ(refusal(16.0), L"Der Steuersatz 16,0 % ist in den Rechnungseinstellungen nicht hinterlegt!\n"
                             L"Bekannte Steuers\u00e4tze: A 19,0 %, B 7,0 %");
    store->oData_->oVatRate_.D = Decimal<1>(5.5);
    EXPECT_EQ(refusal(5.5), L"");
    // The sign counts: -19 does not match A at 19. D now appears in the list because its rate is
    // no longer 0.
    EXPECT_EQ(refusal(-19.0), L"Der Steuersatz -19,0 % ist in den Rechnungseinstellungen nicht hinterlegt!\n"
                              L"Bekannte Steuers\u00e4tze: A 19,0 %, B 7,0 %, D 5,5 %");
    // Sets all rates to 0, which leaves no letter in use, so the message says "keine" instead of
    // ending in an empty list.
    store->oData_->oVatRate_ = {};
    EXPECT_EQ(refusal(19.0), L"Der Steuersatz 19,0 % ist in den Rechnungseinstellungen nicht hinterlegt!\n"
                             L"Bekannte Steuers\u00e4tze: keine");
}

TEST(ProviderInvoiceCheck, RulesPerSectionAndKey)
{
    // For input that cannot be read as a fraction or number at all. The next two texts are for
    // values that were read but lie outside the range above 0 and up to 1.
    const std::wstring form =
        L"Die Zeiteinheit muss als Bruch, Dezimalzahl, oder als Ganzzahl dargestellt werden.\nZudem muss der daraus "
        L"resultierende Wert größer 0 und kleiner gleich 1 sein.\nBeispiel: 1/5 oder 1";
    const std::wstring tooSmall = L"Die Angabe darf nicht kleiner gleich 0 entsprechen.";
    const std::wstring tooLarge = L"Die Angabe darf nicht größer 1 entsprechen.";
    const std::wstring negativeTerm = L"Die Laufzeit kann nicht kleiner 0 sein!";
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
        std::wstring value;
        std::wstring veto; // empty: accepted
    };
    // The time unit is judged by its value: 1/10 is 0.1 and passes, 3/2 is 1.5 and is too large,
    // and 1/0 is refused as too small instead of being divided. The term with twenty nines exceeds
    // 64 bits and must still be seen as negative. Terms go by property names with a prefix, not by
    // the key Laufzeit of the file, and the prefix has to fit the section. Tolerance and VAT rates
    // have no rule here, so negative values pass.
    const Case cases[] = {
        {L"Abrechnung", L"Waehrungssymbol", L"", L"Diese Angabe darf nicht leer sein!"},
        {L"Abrechnung", L"Waehrungssymbol", L" ", L""},
        {L"Abrechnung", L"Waehrungssymbol", L"EUR", L""},
        {L"Abrechnung", L"ZE_Taktung", L"", L""},
        {L"Abrechnung", L"ZE_Taktung", L"1/10", L""},
        {L"Abrechnung", L"ZE_Taktung", L"1", L""},
        {L"Abrechnung", L"ZE_Taktung", L"0,25", L""},
        {L"Abrechnung", L"ZE_Taktung", L"2", tooLarge},
        {L"Abrechnung", L"ZE_Taktung", L"3/2", tooLarge},
        {L"Abrechnung", L"ZE_Taktung", L"0", tooSmall},
        {L"Abrechnung", L"ZE_Taktung", L"0/4", tooSmall},
        {L"Abrechnung", L"ZE_Taktung", L"1/0", tooSmall},
        {L"Abrechnung", L"ZE_Taktung", L"-0,5", tooSmall},
        {L"Abrechnung", L"ZE_Taktung", L"Stunde", form},
        {L"Abrechnung", L"ZE_Taktung", L"1/10 h", form},
        {L"Abrechnung", L"ZE_Taktung", std::wstring(200000, L'1') + L"/2", form}, // too long to test
        {L"Typ:Rechnung", L"TypeInvoice_Laufzeit", L"-1", negativeTerm},
        {L"Typ:Rechnung", L"TypeInvoice_Laufzeit", L"0", L""},
        {L"Typ:Angebot", L"TypeOffer_Laufzeit", L"-1", negativeTerm},
        {L"Typ:Angebot", L"TypeOffer_Laufzeit", L"-99999999999999999999", negativeTerm},
        {L"Typ:Angebot", L"TypeOffer_Laufzeit", L"28", L""},
        {L"Typ:Angebot", L"TypeInvoice_Laufzeit", L"-1", L""}, // not a property of this section
        {L"Abrechnung", L"Toleranz", L"-5", L""},
        {L"Abrechnung", L"ZE_Name", L"", L""},
        {L"Mehrwertsteuersatz", L"A", L"-1", L""},
        {L"Typ:Rechnung", L"TypeInvoice_Bedingung", L"", L""},
    };
    for (const Case& c : cases) {
        const PropertyCheck check = ProviderInvoice::check(c.section, c.key, c.value);
        // The value is cut to 40 characters because one row holds more than 200000, which would
        // flood the output on a failure.
        const std::wstring shown = std::wstring(c.section) + L"/" + c.key + L"=" + c.value.substr(0, 40);
        if (c.veto.empty()) {
            EXPECT_EQ(check.eVerdict_, PropertyCheck::Verdict::Accept) << shown;
        } else {
            EXPECT_EQ(check.eVerdict_, PropertyCheck::Verdict::Veto) << shown;
            EXPECT_EQ(check.sMessage_, c.veto) << shown;
        }
        // Unlike the checks of the company and customer sheets, a refusal here comes without a
        // filter; the message alone explains it.
        EXPECT_TRUE(check.sFilter_.empty()) << shown;
        EXPECT_FALSE(check.bRestartRequired_) << shown;
    }
}

} // namespace
