// The printer settings store: its file "Drucker.cfg" (default file, the fixed margins and font,
// reading defaults, line counts) and the check of the printer settings sheet.
#include "data/ProviderPrint.h"

#include "app/Main.h"
#include "tests/data/AppFixture.h"

#include <filesystem>
#include <memory>
#include <string>

#include <wx/defs.h>

namespace {

using Zorvel::DataPrint;
using Zorvel::PropertyCheck;
using Zorvel::ProviderPrint;

// The fixture tests work on Firma/Demo/Drucker.cfg of a demo company. The helpers split the
// settings in two: margins and font, which are the same after every load, and the flags and line
// counts, which follow the file.
class ProviderPrintTest : public Zorvel::Testing::AppFixture {
protected:
    void SetUp() override
    {
        AppFixture::SetUp();
        useDemoCompany();
    }

    // The complete text written for default settings, with keys in character order and margins
    // with a decimal comma. The test of changed settings edits this text, so a new key has to be
    // added only here.
    static std::string defaultFile()
    {
        return "Programm=" + banner() +
               "\r\n"
               "\r\n"
               "[Klartext]\r\n"
               "PositionsbezeichnungAusdehnen=false\r\n"
               "RandLinks=20,0\r\n"
               "RandOben=10,0\r\n"
               "RandRechts=10,0\r\n"
               "RandUnten=10,0\r\n"
               "SchriftArt=Courier New\r\n"
               "SchriftGroesze=10\r\n"
               "VersteckeFusz=false\r\n"
               "VersteckeKopf=false\r\n"
               "VersteckeLogo=false\r\n"
               "VersteckeSend=false\r\n"
               "ZeilenOben=0\r\n"
               "ZeilenUnten=0\r\n";
    }

    // These values hold whatever the file says. The margins can be compared exactly, since 10.0
    // and 20.0 have exact binary forms.
    static void expectFixedValues(const DataPrint::Plaintext& plaintext)
    {
        EXPECT_EQ(plaintext.RandUnten, 10.0);
        EXPECT_EQ(plaintext.RandLinks, 20.0);
        EXPECT_EQ(plaintext.RandRechts, 10.0);
        EXPECT_EQ(plaintext.RandOben, 10.0);
        EXPECT_EQ(plaintext.SchriftArt, L"Courier New");
        EXPECT_EQ(plaintext.SchriftGroesze, 10);
    }

    // A store on a file with the given content.
    std::unique_ptr<ProviderPrint> storeWith(const std::string& content) const
    {
        return loadedStore<ProviderPrint>(L"Firma/Demo/Drucker.cfg", content);
    }
};

TEST_F(ProviderPrintTest, MissingFileIsCreatedWithDefaults)
{
    ProviderPrint* store = Zorvel::Main::getPrintProvider();
    ASSERT_NE(store, nullptr);
    // Main keeps one store: a second call returns the same object, and the single message below
    // shows that nothing is announced again.
    EXPECT_EQ(store, Zorvel::Main::getPrintProvider());
    EXPECT_EQ(store->sPath_, path(L"Firma/Demo/Drucker.cfg"));

    ASSERT_EQ(messages().messages().size(), 1u);
    expectMessage(messages().messages()[0],
                  L"Die Druckerkonfiguration wurde nicht gefunden!\nDiese wird nun neu erstellt...", "Warnung",
                  wxOK | wxICON_WARNING);
    EXPECT_EQ(readFile(L"Firma/Demo/Drucker.cfg"), defaultFile());

    const DataPrint::Plaintext& plaintext = store->oData_->oPlaintext_;
    expectFixedValues(plaintext);
    for (bool flag : {plaintext.PositionsbezeichnungAusdehnen, plaintext.VersteckeFusz, plaintext.VersteckeKopf,
                      plaintext.VersteckeLogo, plaintext.VersteckeSend})
        EXPECT_FALSE(flag);
    EXPECT_EQ(plaintext.ZeilenOben, 0);
    EXPECT_EQ(plaintext.ZeilenUnten, 0);

    expectDefaultFileWritten(L"Firma/Demo/Drucker.cfg");
}

TEST_F(ProviderPrintTest, FixedValuesInTheFileAreIgnoredAndWrittenBack)
{
    // Each margin and font value given here differs from the fixed one, so a value taken from the
    // file would show. Farbe and [Extra] are unknown to the store and must survive the save.
    auto store = storeWith("[Klartext]\r\nRandLinks=5,0\r\nRandOben=0,0\r\nSchriftArt=Arial\r\nSchriftGroesze=14\r\n"
                           "VersteckeKopf=ja\r\nVersteckeLogo=false\r\nZeilenOben=3\r\nZeilenUnten=2\r\n"
                           "Farbe=schwarz\r\n[Extra]\r\nX=1\r\n");
    const DataPrint::Plaintext& plaintext = store->oData_->oPlaintext_;
    expectFixedValues(plaintext);
    EXPECT_TRUE(plaintext.VersteckeKopf); // any text but a false text is true
    EXPECT_FALSE(plaintext.VersteckeLogo);
    EXPECT_FALSE(plaintext.VersteckeFusz); // missing
    EXPECT_EQ(plaintext.ZeilenOben, 3);
    EXPECT_EQ(plaintext.ZeilenUnten, 2);

    ASSERT_TRUE(store->save());
    // The expected file is the default text with edits. Each length handed to replace is that of
    // the text searched for: 19 for VersteckeKopf=false, 12 and 13 for the line counts. The save
    // turns ja into true and RandLinks=5,0 into 20,0.
    std::string file = defaultFile();
    file.replace(file.find("VersteckeKopf=false"), 19, "VersteckeKopf=true");
    file.replace(file.find("ZeilenOben=0"), 12, "ZeilenOben=3");
    file.replace(file.find("ZeilenUnten=0"), 13, "ZeilenUnten=2");
    file.insert(file.find("PositionsbezeichnungAusdehnen="), "Farbe=schwarz\r\n");
    file.insert(file.find("[Klartext]"), "[Extra]\r\nX=1\r\n\r\n"); // sections sorted by name
    EXPECT_EQ(readFile(L"Firma/Demo/Drucker.cfg"), file);
}

TEST_F(ProviderPrintTest, LineCountsBelowZeroReadAsZero)
{
    struct Case {
        const char* text;
        std::int32_t count;
    };
    // Digits are read up to the first character that does not fit, so "12 Zeilen" gives 12 and
    // "abc" gives 0. Negative values, down to the smallest 32-bit one, are raised to 0.
    const Case cases[] = {{"7", 7}, {"0", 0}, {"-4", 0}, {"-2147483648", 0}, {"abc", 0}, {"", 0}, {"12 Zeilen", 12}};
    for (const Case& c : cases) {
        const std::string count(c.text);
        // Both keys get the same text, so that the lower limit is tested for each of them.
        auto store = storeWith("[Klartext]\r\nZeilenOben=" + count + "\r\nZeilenUnten=" + count + "\r\n");
        EXPECT_EQ(store->oData_->oPlaintext_.ZeilenOben, c.count) << c.text;
        EXPECT_EQ(store->oData_->oPlaintext_.ZeilenUnten, c.count) << c.text;
    }
}

TEST_F(ProviderPrintTest, ReadOnlyStoreWritesNothing)
{
    // The file lacks the banner and most keys, so a save that wrote would change it even without
    // the new line count.
    auto store = storeWith("[Klartext]\r\nZeilenOben=1\r\n");
    store->setReadOnly(true);
    store->oData_->oPlaintext_.ZeilenOben = 5;
    EXPECT_TRUE(store->save());
    EXPECT_EQ(readFile(L"Firma/Demo/Drucker.cfg"), "[Klartext]\r\nZeilenOben=1\r\n");

    // A read-only store announces a missing file but cannot write it; the read after it fails.
    std::filesystem::remove(std::filesystem::path(path(L"Firma/Demo/Drucker.cfg")));
    messages().clear();
    // Success does not mean here that the file exists: it is announced, without an error, and
    // stays missing. Only the load below fails.
    EXPECT_TRUE(store->ensureFile());
    EXPECT_EQ(messages().messages().size(), 1u);
    EXPECT_FALSE(exists(L"Firma/Demo/Drucker.cfg"));
    EXPECT_FALSE(store->load());
}

TEST_F(ProviderPrintTest, FileThatCannotBeCreatedIsReported)
{
    std::filesystem::remove_all(std::filesystem::path(path(L"Firma")));
    ProviderPrint store;
    // Cleared after the construction, so that only the messages of ensureFile are counted: the
    // warning first, the error second.
    messages().clear();
    EXPECT_FALSE(store.ensureFile());
    ASSERT_EQ(messages().messages().size(), 2u);
    expectMessage(messages().messages()[1], L"Die Druckerkonfiguration konnte nicht neu erstellt werden!",
                  "Fehler", wxOK | wxICON_ERROR);
    EXPECT_TRUE(store.load()); // reported; nothing read
    expectFixedValues(store.oData_->oPlaintext_); // what the nested load gave the record
}

// The check is static and works on the texts alone, so no fixture is needed.
TEST(ProviderPrintCheck, LineCountsMustNotBeNegative)
{
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* value;
        bool vetoed;
    };
    // Section, key and value all matter: -1 is vetoed for the two line counts in Klartext, but not
    // for other keys or for the same key in another section. The value of twenty nines lies below
    // the 64-bit range and must still count as negative instead of getting lost in a conversion.
    const Case cases[] = {
        {L"Klartext", L"ZeilenOben", L"-1", true},
        {L"Klartext", L"ZeilenUnten", L"-1", true},
        {L"Klartext", L"ZeilenUnten", L"-99999999999999999999", true},
        {L"Klartext", L"ZeilenOben", L"0", false},
        {L"Klartext", L"ZeilenUnten", L"25", false},
        {L"Klartext", L"VersteckeFusz", L"-1", false},
        {L"Klartext", L"RandLinks", L"-1", false},
        {L"Sonstiges", L"ZeilenOben", L"-1", false},
    };
    for (const Case& c : cases) {
        const PropertyCheck check = ProviderPrint::check(c.section, c.key, c.value);
        const std::wstring shown = std::wstring(c.section) + L"/" + c.key + L"=" + c.value;
        if (!c.vetoed) {
            EXPECT_EQ(check.eVerdict_, PropertyCheck::Verdict::Accept) << shown;
            continue;
        }
        EXPECT_EQ(check.eVerdict_, PropertyCheck::Verdict::Veto) << shown;
        EXPECT_EQ(check.sMessage_, L"Dieser Wert kann nicht kleiner 0 sein!") << shown;
        // A line count is not held against a pattern, so the veto hands none back.
        EXPECT_TRUE(check.sFilter_.empty()) << shown;
    }
}

} // namespace
