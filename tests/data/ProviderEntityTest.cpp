// The company store ("Firma.cfg" with the company folder's "Desktop.ini") and the customer store
// ("Kunde.cfg"): default files, reading, writing, the company identification and the checks of
// the settings sheet.
#include "data/ProviderEntityCompany.h"
#include "data/ProviderEntityCustomer.h"

#include "app/Main.h"
#include "data/ProviderProgram.h"
#include "tests/data/AppFixture.h"

#include <filesystem>
#include <string>

#include <wx/defs.h>

namespace {

using Zorvel::PropertyCheck;
using Zorvel::ProviderEntity;
using Zorvel::ProviderEntityCompany;
using Zorvel::ProviderEntityCustomer;

// Runs the company store and the customer store against real files and compares three things: the
// bytes on disk, the messages raised and the record behind oData_. The demo company is selected
// before each test, so the company store finds its own path, while a customer store is handed its
// folder. A typical test writes or omits a file, calls load(), looks at the record and may call
// save() and read the file again. Messages pile up during a test, so a count holds only from the
// last clear() on. The settings sheet rules are static and are tested without a store.
class ProviderEntityTest : public Zorvel::Testing::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        // Must run before a store is constructed: the company store's sPath_ already points to
        // Firma/Demo/Firma.cfg right after construction.
        useDemoCompany();
    }

    // What the store writes for a record without values.
    static std::string emptyFile()
    {
        // Keys without a section come first, then the sections sorted by name, each after a blank
        // line. Keys are sorted by character code, so capitals precede small letters: "BIC" stands
        // before "Bank". The number AP is written as 0 where texts stay empty, and Programm
        // carries the banner even for an empty record.
        return "FirmaID=\r\n"
               "Programm=" +
               banner() +
               "\r\n"
               "\r\n"
               "[Bankverbindung]\r\n"
               "BIC=\r\n"
               "Bank=\r\n"
               "IBAN=\r\n"
               "\r\n"
               "[Identitaet]\r\n"
               "AP=0\r\n"
               "LogoASCII=\r\n"
               "Name=\r\n"
               "Nr=\r\n"
               "Ort=\r\n"
               "PLZ=\r\n"
               "Strasse=\r\n"
               "\r\n"
               "[Kommunikation]\r\n"
               "Fax=\r\n"
               "Web=\r\n"
               "\r\n"
               "[Steuer]\r\n"
               "Finanzamt=\r\n"
               "StNr=\r\n"
               "UStID=\r\n";
    }

    // Checks the whole message list, not just the newest entry, so anything raised earlier in the
    // test must be cleared first. The assertion guards the access to index 0; when it fails it
    // leaves this helper only, and the calling test goes on.
    void expectOneMessage(const std::wstring& text, const char* caption)
    {
        ASSERT_EQ(messages().messages().size(), 1u);
        EXPECT_EQ(messages().messages()[0].message, wxString(text));
        EXPECT_EQ(messages().messages()[0].caption, caption);
        // Emptied so that a later count in the same test starts at zero again.
        messages().clear();
    }
};

TEST_F(ProviderEntityTest, MissingCompanyFileIsCreatedWithFolderCustomisation)
{
    // With an empty banner, the comparison with emptyFile() would also accept a file whose
    // Programm line has no value.
    ASSERT_FALSE(banner().empty());
    ProviderEntityCompany store;
    EXPECT_EQ(store.sPath_, path(L"Firma/Demo/Firma.cfg"));
    messages().clear(); // the program settings announced their own new file
    // load() alone is enough: it warns, writes the default file and then reads it, with no
    // ensureFile() call beforehand.
    EXPECT_TRUE(store.load());

    expectOneMessage(L"Die Firmenkonfiguration wurde nicht gefunden!\nDiese wird nun neu erstellt...", "Warnung");
    EXPECT_EQ(readFile(L"Firma/Demo/Firma.cfg"), emptyFile());
    const std::string desktopIni = readFile(L"Firma/Demo/Desktop.ini");
    // The line feeds on both sides pin a complete line. They also demand a bare line feed after
    // the value, unlike the "\r\n" that ends the lines of Firma.cfg.
    EXPECT_NE(desktopIni.find("\nIconIndex=126\n"), std::string::npos) << desktopIni;
    EXPECT_NE(desktopIni.find("\nInfoTip=Zorvel-Kelvo - Firmenverzeichnis\n"), std::string::npos) << desktopIni;
    EXPECT_NE(desktopIni.find("\nIconFile=C:\\Windows\\system32\\SHELL32.dll\n"), std::string::npos) << desktopIni;
    // Stops the test here on a null record, because the next line dereferences it.
    ASSERT_NE(store.getData(), nullptr);
    EXPECT_EQ(store.getData()->oIdentity_.AP, 0);
}

TEST_F(ProviderEntityTest, MissingCustomerFileIsCreatedWithoutFolderCustomisation)
{
    // The customer folder has to exist beforehand; the store creates the file but not the folder
    // around it.
    std::filesystem::create_directories(std::filesystem::path(path(L"Auftraege/K-1001")));
    ProviderEntityCustomer store(path(L"Auftraege/K-1001"));
    EXPECT_EQ(store.sPath_, path(L"Auftraege/K-1001/Kunde.cfg"));
    EXPECT_TRUE(store.load());

    // No clear() is needed before this, in contrast to the company test: constructing a customer
    // store with a given folder raises no message about the program settings.
    expectOneMessage(L"Die Kundenkonfiguration wurde nicht gefunden!\nDiese wird nun neu erstellt...", "Warnung");
    EXPECT_EQ(readFile(L"Auftraege/K-1001/Kunde.cfg"), emptyFile());
    // The folder customisation belongs to the company store; a customer folder gets the
    // configuration file alone.
    EXPECT_FALSE(exists(L"Auftraege/K-1001/Desktop.ini"));
    EXPECT_NE(store.getData(), nullptr);
}

TEST_F(ProviderEntityTest, CustomerFileThatCannotBeCreatedIsReported)
{
    // Nothing creates the folder "Fehlt", so writing the default file inside it has to fail.
    ProviderEntityCustomer store(path(L"Fehlt"));
    EXPECT_FALSE(store.ensureFile());
    // The warning about the missing file comes first at index 0, the error about the failed
    // creation follows at index 1.
    ASSERT_EQ(messages().messages().size(), 2u);
    expectMessage(messages().messages()[1], L"Die Kundenkonfiguration konnte nicht neu erstellt werden!",
                  "Fehler", wxOK | wxICON_ERROR);
    // The result is true although ensureFile() has just answered false for the same store. A true
    // from load() is therefore no proof that a file exists or that values were read.
    EXPECT_TRUE(store.load()); // reported; nothing read
    EXPECT_FALSE(exists(L"Fehlt"));
}

TEST_F(ProviderEntityTest, HandWrittenFileReadsAndIsWrittenBackInOrder)
{
    // Keys in any order, keys missing, an unknown key and an unknown section.
    writeFile(L"Kunde.cfg", "[Steuer]\r\nStNr=101/815/08154\r\n"
                            "[Identitaet]\r\nStrasse=Hauptstra\xdf"
                            "e\r\nName=Muster GmbH\r\nAP=12ab\r\nFarbe=blau\r\n"
                            "[Bankverbindung]\r\nIBAN=DE07 1234 1234 1234 1234 12\r\n"
                            "[Extra]\r\nX=1\r\n"
                            "FirmaID=Demo\r\n");
    // The folder handed over is the test directory itself, so the store picks up the Kunde.cfg
    // written just above.
    ProviderEntityCustomer store(dir());
    ASSERT_TRUE(store.load());
    EXPECT_TRUE(messages().messages().empty());
    const Zorvel::DataEntity& data = *store.oData_;
    EXPECT_EQ(data.FirmaID, L""); // the line after a header belongs to that section
    EXPECT_EQ(data.oTax_.StNr, L"101/815/08154");
    // The file holds one byte, 0xDF, for "ß", so texts are converted from a single-byte code page
    // on reading. The literal above is split after \xdf because the following "e" is a hexadecimal
    // digit too and would be taken into the escape.
    EXPECT_EQ(data.oIdentity_.Strasse, L"Hauptstraße");
    EXPECT_EQ(data.oIdentity_.Name, L"Muster GmbH");
    // "12ab" yields its leading digits. The save below then writes AP=12, so the rest of the text
    // is gone from the file.
    EXPECT_EQ(data.oIdentity_.AP, 12);
    EXPECT_EQ(data.oBank_.IBAN, L"DE07 1234 1234 1234 1234 12");
    // Keys missing in the file read as empty text and raise no message.
    EXPECT_EQ(data.oBank_.BIC, L"");
    EXPECT_EQ(data.oTax_.Finanzamt, L"");

    ASSERT_TRUE(store.save());
    // Saving merges the record into what the file already held. Farbe, which the record does not
    // know, survives in its sorted place between AP and LogoASCII, and so does the section Extra.
    // The misplaced FirmaID=Demo stays in Extra while a separate empty FirmaID is written at the
    // top. Known keys that were missing are added without a value.
    EXPECT_EQ(readFile(L"Kunde.cfg"), "FirmaID=\r\n"
                                      "Programm=" +
                                          banner() +
                                          "\r\n"
                                          "\r\n"
                                          "[Bankverbindung]\r\n"
                                          "BIC=\r\n"
                                          "Bank=\r\n"
                                          "IBAN=DE07 1234 1234 1234 1234 12\r\n"
                                          "\r\n"
                                          "[Extra]\r\n"
                                          "FirmaID=Demo\r\n"
                                          "X=1\r\n"
                                          "\r\n"
                                          "[Identitaet]\r\n"
                                          "AP=12\r\n"
                                          "Farbe=blau\r\n"
                                          "LogoASCII=\r\n"
                                          "Name=Muster GmbH\r\n"
                                          "Nr=\r\n"
                                          "Ort=\r\n"
                                          "PLZ=\r\n"
                                          "Strasse=Hauptstra\xdf"
                                          "e\r\n"
                                          "\r\n"
                                          "[Kommunikation]\r\n"
                                          "Fax=\r\n"
                                          "Web=\r\n"
                                          "\r\n"
                                          "[Steuer]\r\n"
                                          "Finanzamt=\r\n"
                                          "StNr=101/815/08154\r\n"
                                          "UStID=\r\n");
}

TEST_F(ProviderEntityTest, ContactNumberReadsAsWholeNumber)
{
    struct Case {
        const char* line;
        int expected;
    };
    // Covers a missing key, text without leading digits, a plain number, a negative one and an
    // empty value. Whatever gives no number ends as 0 instead of failing the load.
    const Case cases[] = {{"", 0}, {"AP=abc\r\n", 0}, {"AP=7\r\n", 7}, {"AP=-3\r\n", -3}, {"AP=\r\n", 0}};
    for (const Case& c : cases) {
        writeFile(L"Kunde.cfg", std::string("[Identitaet]\r\n") + c.line);
        // A new store per case, so that no number from the previous file can linger in the record.
        ProviderEntityCustomer store(dir());
        ASSERT_TRUE(store.load());
        // The -3 comes through unchanged: reading applies no range. The limits 0 to 99 are
        // enforced by check() for the settings sheet, so code using AP has to expect other values
        // from a file edited by hand.
        EXPECT_EQ(store.oData_->oIdentity_.AP, c.expected) << c.line;
    }
}

TEST_F(ProviderEntityTest, ReadOnlyStoreWritesNothing)
{
    writeFile(L"Kunde.cfg", "[Identitaet]\r\nName=Alt\r\n");
    ProviderEntityCustomer store(dir());
    store.setReadOnly(true);
    ASSERT_TRUE(store.load());
    // Gives save() a real difference to write; otherwise the unchanged file would prove nothing.
    store.oData_->oIdentity_.Name = L"Neu";
    // Skipping the write counts as success, so a caller cannot tell from the result that the
    // change stayed in memory.
    EXPECT_TRUE(store.save());
    // The exact comparison also shows that load() did not add the missing keys or the Programm
    // line.
    EXPECT_EQ(readFile(L"Kunde.cfg"), "[Identitaet]\r\nName=Alt\r\n");

    // A missing file is announced but not written; reading it then fails.
    std::filesystem::create_directories(std::filesystem::path(path(L"Neu")));
    ProviderEntityCustomer missing(path(L"Neu"));
    missing.setReadOnly(true);
    // True although no file exists afterwards: in read-only mode the skipped creation is not
    // treated as an error.
    EXPECT_TRUE(missing.ensureFile());
    // Here load() does answer false, unlike in the test with the missing folder, where the failed
    // creation had been reported as an error.
    EXPECT_FALSE(missing.load());
    EXPECT_FALSE(exists(L"Neu/Kunde.cfg"));
    // One warning comes from the direct call and one from the ensureFile() that load() makes
    // itself. The first store adds none because its file was there.
    EXPECT_EQ(messages().messages().size(), 2u); // one warning per ensureFile
}

TEST_F(ProviderEntityTest, CompanySaveNamesTheCompanyInTheFolderTip)
{
    ProviderEntityCompany store;
    // Creates Firma.cfg and Desktop.ini with defaults, so the save below has to replace a tip that
    // does not name a company yet.
    ASSERT_TRUE(store.load());
    store.oData_->oIdentity_.Name = L"Muster & Söhne";
    ASSERT_TRUE(store.save());
    // The name is taken from the record at the time of saving. "ö" is stored as the single byte
    // 0xF6, and "&" goes in as it is, without escaping.
    EXPECT_NE(readFile(L"Firma/Demo/Desktop.ini")
                  .find("\nInfoTip=Zorvel-Kelvo - Firmenverzeichnis - Firma: Muster & S\xf6hne\n"),
              std::string::npos);

    // An empty name drops the whole " - Firma: " part, so the tip does not end in a dangling
    // label.
    EXPECT_EQ(ProviderEntityCompany::folderInfoTip(L""), L"Zorvel-Kelvo - Firmenverzeichnis");
    EXPECT_EQ(ProviderEntityCompany::folderInfoTip(L"A"), L"Zorvel-Kelvo - Firmenverzeichnis - Firma: A");
}

TEST_F(ProviderEntityTest, CompanySaveSucceedsWithoutFolderCustomisation)
{
    ProviderEntityCompany store;
    ASSERT_TRUE(store.load());
    // The folder tip cannot be written: a directory stands in its place.
    std::filesystem::remove(std::filesystem::path(path(L"Firma/Demo/Desktop.ini")));
    // A directory of the same name makes opening the file for writing fail without any change to
    // access rights.
    std::filesystem::create_directory(std::filesystem::path(path(L"Firma/Demo/Desktop.ini")));
    store.oData_->oIdentity_.Name = L"Neu";
    EXPECT_TRUE(store.save());
    // The result of save() speaks for Firma.cfg alone: the new name is stored even though the tip
    // could not be updated.
    EXPECT_NE(readFile(L"Firma/Demo/Firma.cfg").find("Name=Neu\r\n"), std::string::npos);

    // "Firma.cfg" itself cannot be written: false, and the folder is left alone.
    std::filesystem::remove_all(std::filesystem::path(path(L"Firma/Demo/Desktop.ini")));
    std::filesystem::remove(std::filesystem::path(path(L"Firma/Demo/Firma.cfg")));
    std::filesystem::create_directory(std::filesystem::path(path(L"Firma/Demo/Firma.cfg")));
    EXPECT_FALSE(store.save());
    // Desktop.ini was removed beforehand, so its absence shows that a failed write of Firma.cfg
    // ends the save before the tip is touched.
    EXPECT_FALSE(exists(L"Firma/Demo/Desktop.ini"));
}

TEST_F(ProviderEntityTest, CompanyIdentificationComesFromTheCompanyDirectory)
{
    // No FirmaID in "Firma.cfg": the last folder of the configured directory, stored back.
    writeProgramSettings(".\\Firma\\Muster\\");
    // The file exists but has no FirmaID, which forces the fallback to the folder name. The
    // configured directory ends in a backslash, and this must not lead to an empty name:
    // ".\Firma\Muster\" gives "Muster".
    writeFile(L"Firma/Muster/Firma.cfg", "[Identitaet]\r\nName=Muster\r\n");
    EXPECT_EQ(Zorvel::Main::getCompanyName(), L"Muster");
    // Asking for the name has a side effect: the derived identification is saved, so later calls
    // find it in the file.
    EXPECT_NE(readFile(L"Firma/Muster/Firma.cfg").find("FirmaID=Muster\r\n"), std::string::npos);
    // Desktop.ini appears because the identification is stored through the company store's save,
    // which also updates the folder tip.
    EXPECT_TRUE(exists(L"Firma/Muster/Desktop.ini"));
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(ProviderEntityTest, StoredCompanyIdentificationWins)
{
    writeFile(L"Firma/Demo/Firma.cfg", "FirmaID=Eigen\r\n");
    EXPECT_EQ(Zorvel::Main::getCompanyName(), L"Eigen");
    // The folder is called Demo, yet the stored "Eigen" is returned. The file keeps its single
    // line, so nothing is saved when an identification is present.
    EXPECT_EQ(readFile(L"Firma/Demo/Firma.cfg"), "FirmaID=Eigen\r\n");
}

TEST_F(ProviderEntityTest, SheetChecks)
{
    const std::wstring bic =
        L"Dies ist kein gültiger BIC (Bank Identifier Code)!\nHier wird ein BIC nach ISO 9362 im Format "
        L"\"BBBBCCLLbb\" verlangt,\nz.B. \"BELADEBEXXX\" (Berliner Sparkasse).";
    const std::wstring iban =
        L"Dies ist keine gültige IBAN (International Bank Account Number)!\nHier wird eine IBAN nach ISO "
        L"13616-1:2007 Teil 1 im Format \"LLPPAAAABBBBCCCC...\" verlangt (maschinenfreundlich, Gesamtlänge "
        L"zwischen 15 und 32),\nz.B. \"DE07123412341234123412\".\nIhre IBAN finden Sie in den Unterlagen ihres "
        L"Kontos und\nist seit der Einführung von SEPA eine Kombination aus Kontonummer und Bankleitzahl.\n"
        L"Leerzeichen für eine \"menschenfreundliche\" Darstellung sind erlaubt.";
    const std::wstring fax = L"Dies ist keine gültige Faxnummer.\nErlaubte Zeichen: +0123456789()-./ und Leerzeichen.";
    // Ends at the opening quote on purpose: this text is compared as a prefix.
    const std::wstring web = L"Dies ist keine gültige Webseiten-Adresse.\nGeben Sie hier den Domain-Namen ihrer "
                             L"Webseite an.\nUmlautdomains werden aktuell nicht unterstützt und\n\"http://\" bzw. "
                             L"\"https://\" kann weggelassen werden.\nBeispiel: \"";
    const std::wstring ap = L"Diese Zahl muss zwischen 0 und 99 sein!";
    const std::wstring vat =
        L"Ungültige Umsatzsteuer-Identifikationsnummer.\nHier wird eine gültige, europäische Steuernummer "
        L"erwartet.\nDiese besteht immer aus dem 2-stelligen Ländercode und\neinem Nummernblock zwischen 4 und "
        L"12 Zeichen.\nIn einigen EU-Staaten enthält der Nummernblock auch Großbuchstaben und Leerzeichen.\n"
        L"Nicht europäsche Identifikationsnummern werden aktuell nicht unterstützt.\nBeispiel: \"DE999999999\"";
    const std::wstring tax =
        L"Ungültige Steuernummer.\nEs wurde eine deutsche Steuernummer erwartet.\nDiese muss entweder im "
        L"Standardschema der Bundesländer (\"F.../B.../U...P\") oder\nnach dem Vereinheitlichten Bundesschema "
        L"(12-Stellig, \"NNFFBBBUUUUP\").\nSteuernummern anderer Länder werden möglicherweise nicht "
        L"unterstützt,\nda diese sehr unterschiedlich aufgebaut sein können.\nBeispiel: \"101/815/08154\" bzw. "
        L"\"310181508154\".";

    // One row per input. A refused row points to its expected message above and names the filter
    // reported with it; an accepted row has a null pointer and an empty filter.
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
        std::wstring value;
        const std::wstring* refusal; // null: accepted
        const wchar_t* filter;
    };
    // Four letters, two letters and two letters or digits, then optionally three more, so 8 or 11
    // characters fit. "BELADEBEXX" has 10 and is refused.
    const wchar_t* const bicFilter = L"^[A-Z]{4}[A-Z]{2}[A-Z0-9]{2}([A-Z0-9]{3})?$";
    // Applied after blanks are removed: "DE07 1234 1234 1234 1234 12" becomes 22 characters, 18 of
    // them after the check digits.
    const wchar_t* const ibanFilter = L"^[A-Z]{2}[0-9]{2}[A-Za-z0-9]{1,30}$";
    // In "+49 (030) 123-456" the optional prefix takes "+49", the bracketed group "(030)" and the
    // last part "123-456".
    const wchar_t* const faxFilter = L"^((\\+|00)[0-9]+)?[ ./-]*\\(?[0-9]+\\)?[ ./-]*[0-9 ./-]+$";
    const wchar_t* const webFilter = L"^(https?://)?([a-zA-Z0-9]{1}[a-zA-Z0-9-]+\\.)*([a-zA-Z]{2,11})?$";
    // "DE99" fails because only two characters follow the country code, where at least four are
    // needed.
    const wchar_t* const vatFilter = L"^[A-Z]{2}[A-Z0-9 ]{4,12}$";
    // Either three groups parted by slashes or exactly 12 digits; "31018150815" has 11.
    const wchar_t* const taxFilter = L"^(([0-9]{2,3}/[0-9]{3}/[0-9]{5})|([0-9]{12}))$";
    // Empty values pass except for AP, which needs a number. 4294967296 is 2 to the power of 32
    // and would wrap to 0 in a 32-bit integer, so the row proves that the range is tested before
    // any such narrowing. For AP the filter is the range text "0..99" instead of a pattern.
    const Case cases[] = {
        {L"Bankverbindung", L"BIC", L"", nullptr, L""},
        {L"Bankverbindung", L"BIC", L"BELADEBEXXX", nullptr, L""},
        {L"Bankverbindung", L"BIC", L"BELADEBE", nullptr, L""},
        {L"Bankverbindung", L"BIC", L"beladebexxx", &bic, bicFilter},
        {L"Bankverbindung", L"BIC", L"BELADEBEXX", &bic, bicFilter},
        {L"Bankverbindung", L"IBAN", L"", nullptr, L""},
        {L"Bankverbindung", L"IBAN", L"DE07 1234 1234 1234 1234 12", nullptr, L""},
        {L"Bankverbindung", L"IBAN", L"de07 1234 1234 1234 1234 12", &iban, ibanFilter},
        {L"Bankverbindung", L"IBAN", L"DE07\t1234", &iban, ibanFilter}, // only blanks are removed
        {L"Bankverbindung", L"Bank", L"irgendwas !", nullptr, L""},
        {L"Kommunikation", L"Fax", L"", nullptr, L""},
        {L"Kommunikation", L"Fax", L"+49 (030) 123-456", nullptr, L""},
        {L"Kommunikation", L"Fax", L"030 / 12 34 56", nullptr, L""},
        {L"Kommunikation", L"Fax", L"Fax: 030", &fax, faxFilter},
        {L"Kommunikation", L"Web", L"", nullptr, L""},
        {L"Kommunikation", L"Web", L"www.example.com", nullptr, L""},
        {L"Kommunikation", L"Web", L"https://example.com", nullptr, L""},
        {L"Kommunikation", L"Web", L"www.müller.de", &web, webFilter},
        {L"Identitaet", L"AP", L"0", nullptr, L""},
        {L"Identitaet", L"AP", L"99", nullptr, L""},
        {L"Identitaet", L"AP", L"100", &ap, L"0..99"},
        {L"Identitaet", L"AP", L"-1", &ap, L"0..99"},
        {L"Identitaet", L"AP", L"4294967296", &ap, L"0..99"},
        {L"Identitaet", L"AP", L"", &ap, L"0..99"},
        {L"Identitaet", L"Name", L"", nullptr, L""},
        {L"Steuer", L"UStID", L"", nullptr, L""},
        {L"Steuer", L"UStID", L"DE999999999", nullptr, L""},
        {L"Steuer", L"UStID", L"DE99", &vat, vatFilter},
        {L"Steuer", L"StNr", L"", nullptr, L""},
        {L"Steuer", L"StNr", L"101/815/08154", nullptr, L""},
        {L"Steuer", L"StNr", L"310181508154", nullptr, L""},
        {L"Steuer", L"StNr", L"31018150815", &tax, taxFilter},
        {L"Steuer", L"Finanzamt", L"?", nullptr, L""},
        {L"", L"FirmaID", L"beliebig", nullptr, L""},
        // Another section with a checked key name is not checked.
        {L"Steuer", L"BIC", L"x", nullptr, L""},
    };
    for (const Case& c : cases) {
        const PropertyCheck check = ProviderEntity::check(c.section, c.key, c.value);
        const std::wstring label = std::wstring(c.section) + L"/" + c.key + L"=" + c.value;
        EXPECT_EQ(check.bRestartRequired_, false) << label;
        EXPECT_EQ(check.sFilter_, c.filter) << label;
        if (!c.refusal) {
            EXPECT_EQ(check.eVerdict_, PropertyCheck::Verdict::Accept) << label;
            EXPECT_EQ(check.sMessage_, L"") << label;
            continue;
        }
        EXPECT_EQ(check.eVerdict_, PropertyCheck::Verdict::Veto) << label;
        // Compares addresses, not texts, so the web rows must point to this very string. A copy
        // would fall into the exact comparison and fail.
        if (c.refusal == &web)
            EXPECT_EQ(check.sMessage_.substr(0, web.size()), web) << label; // then an example domain
        else
            EXPECT_EQ(check.sMessage_, *c.refusal) << label;
    }

    // Text far longer than any real value is refused, not a stack overflow.
    const std::wstring huge(200000, L'A');
    EXPECT_EQ(ProviderEntity::check(L"Bankverbindung", L"BIC", huge).eVerdict_, PropertyCheck::Verdict::Veto);
    // Nor does a long fax number with a wrong character at its end take seconds.
    const std::wstring longFax = std::wstring(999, L'1') + L"x";
    // Several neighbouring parts of the fax pattern accept the same digits, so a matcher that
    // backtracks could try a great many ways to divide the 999 ones before giving up at the "x".
    EXPECT_EQ(ProviderEntity::check(L"Kommunikation", L"Fax", longFax).eVerdict_, PropertyCheck::Verdict::Veto);
}

} // namespace
