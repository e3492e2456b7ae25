// The store base: the ensureFile/load/save skeletons on a small INI store, the technical
// information of validation messages and the property dispatch.
#include "data/Provider.h"

#include "app/Main.h"
#include "base/CSV.h"
#include "base/INI.h"
#include "data/ProviderArticle.h"
#include "data/ProviderEntityCompany.h"
#include "data/ProviderEntityCustomer.h"
#include "data/ProviderInvoice.h"
#include "data/ProviderPersonContact.h"
#include "data/ProviderPersonTechnician.h"
#include "data/ProviderPrint.h"
#include "data/ProviderProgram.h"
#include "orders/ProviderOrder.h"
#include "tests/UnreadableFiles.h"
#include "tests/data/AppFixture.h"

#include <gmock/gmock.h>

#include <functional>
#include <memory>

#include <wx/propgrid/props.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// A store with one section of two keys, like the real INI stores. It either writes its
// defaults by saving (as the INI stores do) or writes a fixed text (as the lists do).
class TestStore : public Zorvel::Provider {
public:
    explicit TestStore(std::wstring path, bool fixedDefaultText = false)
        : Provider(INI)
        , sPath_(std::move(path))
        , bFixedDefaultText_(fixedDefaultText)
    {
    }

    bool ensureFile() override
    {
        if (bFixedDefaultText_)
            return ensureFileWithText(sPath_, L"Die Testliste", L"[Werte]\r\nZahl=3\r\n");
        return ensureFileBySaving(sPath_, L"Die Testkonfiguration");
    }

    bool load() override
    {
        return loadIni(sPath_, [this](Tuvrin::INI& ini) {
            iNumber_ = ini.getInt(L"Werte", L"Zahl", 7);
            sText_ = ini.getString(L"Werte", L"Text", L"abc");
        });
    }

    bool save() override
    {
        return saveIni(sPath_, [this](Tuvrin::INI& ini) {
            ini.setInt(L"Werte", L"Zahl", iNumber_);
            ini.setString(L"Werte", L"Text", sText_);
        });
    }

    std::wstring sPath_;
    bool bFixedDefaultText_;
    // Construction values differ from the reading defaults, so a test sees which one it got.
    std::int32_t iNumber_ = -1;
    std::wstring sText_ = L"unread";
};

class ProviderTest : public Zorvel::Testing::AppFixture {
protected:
    std::vector<wxString> captions()
    {
        std::vector<wxString> result;
        for (const auto& message : messages().messages())
            result.push_back(message.caption);
        return result;
    }
};

TEST_F(ProviderTest, KindDecidesTheDocument)
{
    TestStore ini(L"x.cfg");
    EXPECT_NE(ini.getIni(), nullptr);
    EXPECT_EQ(ini.getCsv(), nullptr);

    struct CsvStore : Zorvel::Provider {
        explicit CsvStore(Type type) : Provider(type) {}
        bool load() override { return true; }
        bool save() override { return true; }
    };
    CsvStore csv(Zorvel::Provider::CSV);
    EXPECT_NE(csv.getCsv(), nullptr);
    EXPECT_EQ(csv.getIni(), nullptr);
    EXPECT_EQ(csv.getCsv()->options().cSeparator_, L',');
    CsvStore none(static_cast<Zorvel::Provider::Type>(3));
    EXPECT_EQ(none.getCsv(), nullptr);
    EXPECT_EQ(none.getIni(), nullptr);
}

TEST_F(ProviderTest, MissingFileIsCreatedWithDefaultsAfterOneWarning)
{
    TestStore store(path(L"Test.cfg"));
    ASSERT_TRUE(store.load());

    ASSERT_EQ(messages().messages().size(), 1u);
    const auto& warning = messages().messages()[0];
    expectMessage(warning, "Die Testkonfiguration wurde nicht gefunden!\nDiese wird nun neu erstellt...", "Warnung",
                  wxOK | wxICON_WARNING);
    EXPECT_EQ(warning.parent, nullptr); // no main window yet

    const std::string file = "\"" + narrowPath(L"Test.cfg") + "\") = ";
    EXPECT_THAT(tracesWith("INI::"), ElementsAre("Zorvel> INI::read(" + file + "FAIL\n",
                                                 "Zorvel> INI::write(" + file + "OK\n",
                                                 "Zorvel> INI::read(" + file + "OK\n"));

    EXPECT_EQ(readFile(L"Test.cfg"), "Programm=" + banner() + "\r\n\r\n[Werte]\r\nText=abc\r\nZahl=7\r\n");
    EXPECT_EQ(store.iNumber_, 7);
    EXPECT_EQ(store.sText_, L"abc");

    // The file exists now: no second warning.
    messages().clear();
    EXPECT_TRUE(store.load());
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(ProviderTest, MissingFileWithFixedDefaultText)
{
    TestStore store(path(L"Liste.cfg"), true);
    ASSERT_TRUE(store.load());
    EXPECT_THAT(captions(), ElementsAre("Warnung"));
    EXPECT_EQ(messages().messages()[0].message, "Die Testliste wurde nicht gefunden!\nDiese wird nun neu erstellt...");
    EXPECT_EQ(readFile(L"Liste.cfg"), "[Werte]\r\nZahl=3\r\n");
    EXPECT_EQ(store.iNumber_, 3);
}

TEST_F(ProviderTest, ReadOnlyStoreWarnsButWritesNothing)
{
    TestStore store(path(L"Test.cfg"));
    store.setReadOnly(true);
    EXPECT_TRUE(store.ensureFile());
    EXPECT_THAT(captions(), ElementsAre("Warnung"));
    EXPECT_FALSE(exists(L"Test.cfg"));
    EXPECT_EQ(store.iNumber_, 7); // the defaults were filled in for the file that was not written

    // load warns again and then fails to read the file that is still missing.
    messages().clear();
    EXPECT_FALSE(store.load());
    EXPECT_THAT(captions(), ElementsAre("Warnung"));
    EXPECT_FALSE(exists(L"Test.cfg"));
    EXPECT_EQ(countTraces("INI::write"), 0u);
}

TEST_F(ProviderTest, FailedCreationShowsErrorAndKeepsTheRecord)
{
    TestStore store(path(L"fehlt/Test.cfg"));
    EXPECT_FALSE(store.ensureFile());
    EXPECT_THAT(captions(), ElementsAre("Warnung", "Fehler"));
    const auto& error = messages().messages()[1];
    EXPECT_EQ(error.message, "Die Testkonfiguration konnte nicht neu erstellt werden!");
    EXPECT_EQ(error.style, wxOK | wxICON_ERROR);

    // load reports success with the record's defaults: the failure has been shown already.
    messages().clear();
    store.iNumber_ = 42;
    EXPECT_TRUE(store.load());
    EXPECT_THAT(captions(), ElementsAre("Warnung", "Fehler"));
    EXPECT_EQ(store.iNumber_, 7);
    EXPECT_EQ(countTraces("INI::write"), 2u);
    EXPECT_EQ(countTraces("= OK"), 0u);
}

TEST_F(ProviderTest, SaveKeepsKeysTheStoreDoesNotKnowAndWritesTheBanner)
{
    writeFile(L"Test.cfg", "Programm=alt\r\n[Fremd]\r\nX=1\r\n[Werte]\r\nZahl=5\r\n");
    TestStore store(path(L"Test.cfg"));
    ASSERT_TRUE(store.load());
    EXPECT_TRUE(messages().messages().empty());
    EXPECT_EQ(store.iNumber_, 5);
    EXPECT_EQ(store.sText_, L"abc"); // missing key: reading default

    store.iNumber_ = -12;
    ASSERT_TRUE(store.save());
    EXPECT_EQ(readFile(L"Test.cfg"),
              "Programm=" + banner() + "\r\n\r\n[Fremd]\r\nX=1\r\n\r\n[Werte]\r\nText=abc\r\nZahl=-12\r\n");

    store.setReadOnly(true);
    store.iNumber_ = 1;
    EXPECT_TRUE(store.save());
    EXPECT_THAT(readFile(L"Test.cfg"), HasSubstr("Zahl=-12"));
}

TEST_F(ProviderTest, FailedWriteIsTracedAndReported)
{
    writeFile(L"Test.cfg/inner", ""); // a directory where the file should be
    TestStore store(path(L"Test.cfg"));
    EXPECT_FALSE(store.save());
    EXPECT_TRUE(traced("INI::write(\"" + narrowPath(L"Test.cfg") + "\") = FAIL\n"));
}

// A file that exists but cannot be read, at the name of every store: the store neither saves its
// record (defaults or leftovers) over it nor counts it as missing, and its save names the file.
TEST_F(ProviderTest, FileThatCannotBeReadIsNeverWrittenOver)
{
    useDemoCompany();
    std::filesystem::create_directories(std::filesystem::path(path(L"Auftrag")));
    // The stores of the company folder find it through the program settings, and the article
    // list takes the currency of the invoice settings: both are read first.
    ASSERT_NE(Zorvel::Main::getInvoiceProvider(), nullptr);
    TuvrinTesting::openToEveryone(dir());
    const std::wstring order = path(L"Auftrag");
    const struct {
        const wchar_t* file;
        std::function<std::unique_ptr<Zorvel::Provider>()> make;
    } stores[] = {
        {L"Zorvel.cfg", [] { return std::make_unique<Zorvel::ProviderProgram>(); }},
        {L"Firma/Demo/Firma.cfg", [] { return std::make_unique<Zorvel::ProviderEntityCompany>(); }},
        {L"Firma/Demo/Rechnung.cfg", [] { return std::make_unique<Zorvel::ProviderInvoice>(); }},
        {L"Firma/Demo/Technik.cfg", [] { return std::make_unique<Zorvel::ProviderPersonTechnician>(); }},
        {L"Firma/Demo/Drucker.cfg", [] { return std::make_unique<Zorvel::ProviderPrint>(); }},
        {L"Firma/Demo/Artikel.csv", [] { return std::make_unique<Zorvel::ProviderArticle>(); }},
        {L"Auftrag/Kunde.cfg", [&] { return std::make_unique<Zorvel::ProviderEntityCustomer>(order); }},
        {L"Auftrag/AP.cfg", [&] { return std::make_unique<Zorvel::ProviderPersonContact>(order); }},
        {L"Auftrag/01.cfg", [&] { return std::make_unique<Zorvel::ProviderOrder>(order, 1); }},
    };
    for (const auto& unreadable : TuvrinTesting::unreadableFiles) {
        for (const auto& store : stores) {
            const std::filesystem::path file(path(store.file));
            if (!TuvrinTesting::plantUnreadable(unreadable.kind, file))
                continue;
            const auto before = TuvrinTesting::EntryState::of(file);
            TuvrinTesting::UnprivilegedUser().run([&] {
                const auto provider = store.make();
                provider->setReadOnly(false); // the article list is write-protected by default
                messages().clear();
                EXPECT_FALSE(provider->load());
                EXPECT_TRUE(provider->ensureFile());
                EXPECT_FALSE(provider->save());
                ASSERT_EQ(messages().messages().size(), 1u);
                expectMessage(messages().messages()[0],
                              L"Die Datei konnte nicht gelesen werden und wird daher nicht überschrieben!\n\nDatei: " +
                                  path(store.file),
                              "Fehler", wxOK | wxICON_ERROR);
            });
            EXPECT_TRUE(TuvrinTesting::EntryState::of(file) == before) << unreadable.label << ": " << file;
            std::filesystem::remove(file);
        }
    }
}

// A file that cannot be read leaves its store with the defaults of a missing file, as the store's
// dialog shows them, whether the store read nothing before (at start-up) or read the file once
// (the dialog reads it again): never the record's construction values, never leftovers.
TEST_F(ProviderTest, FileThatCannotBeReadGivesTheDefaultsOfAMissingFile)
{
    useDemoCompany();
    std::filesystem::create_directories(std::filesystem::path(path(L"Auftrag")));
    ASSERT_NE(Zorvel::Main::getProgramProvider(), nullptr); // the company folder's stores need it
    TuvrinTesting::openToEveryone(dir());
    const std::wstring order = path(L"Auftrag");
    using Store = std::unique_ptr<Zorvel::Provider>;
    const auto slot0 = [](Zorvel::ProviderPerson& list) { return (*list.getPersons())[0]->Name; };
    const struct {
        const wchar_t* file;
        std::string text; // the file, readable, with values other than the defaults
        std::function<Store()> make;
        // What the record holds of the file's values.
        std::function<std::wstring(Zorvel::Provider&)> probe;
        std::wstring read;
        std::wstring defaults;
    } stores[] = {
        {L"Zorvel.cfg", "[Tooltips]\r\nVerzoegerung=7\r\n[Verzeichnisse]\r\nFirma=./Firma/Demo\r\n",
         [] { return std::make_unique<Zorvel::ProviderProgram>(); },
         [](Zorvel::Provider& store) {
             return std::to_wstring(static_cast<Zorvel::ProviderProgram&>(store).oData_->oTooltip_.Verzoegerung);
         },
         L"7", L"500"},
        {L"Firma/Demo/Firma.cfg", "[Identitaet]\r\nName=Alt GmbH\r\n",
         [] { return std::make_unique<Zorvel::ProviderEntityCompany>(); },
         [](Zorvel::Provider& store) { return static_cast<Zorvel::ProviderEntity&>(store).oData_->oIdentity_.Name; },
         L"Alt GmbH", L""},
        {L"Firma/Demo/Rechnung.cfg", "[Abrechnung]\r\nWaehrungssymbol=EUR\r\n[Mehrwertsteuersatz]\r\nA=16,0\r\n",
         [] { return std::make_unique<Zorvel::ProviderInvoice>(); },
         [](Zorvel::Provider& store) {
             const Zorvel::DataInvoice& data = *static_cast<Zorvel::ProviderInvoice&>(store).oData_;
             return data.oBilling_.Waehrungssymbol + L" " + data.oVatRate_.A.formatFixedPoint(L"%0.1f") + L" " +
                    data.oVatRate_.B.formatFixedPoint(L"%0.1f");
         },
         L"EUR 16,0 7,0", L"\u00a4 19,0 7,0"},
        {L"Firma/Demo/Drucker.cfg", "[Klartext]\r\nVersteckeLogo=true\r\n",
         [] { return std::make_unique<Zorvel::ProviderPrint>(); },
         [](Zorvel::Provider& store) {
             const auto& plaintext = static_cast<Zorvel::ProviderPrint&>(store).oData_->oPlaintext_;
             return plaintext.SchriftArt + (plaintext.VersteckeLogo ? L" ohne Logo" : L"");
         },
         L"Courier New ohne Logo", L"Courier New"},
        {L"Firma/Demo/Technik.cfg", "[00]\r\nName=Anna Berg\r\n",
         [] { return std::make_unique<Zorvel::ProviderPersonTechnician>(); },
         [&](Zorvel::Provider& store) { return slot0(static_cast<Zorvel::ProviderPerson&>(store)); }, L"Anna Berg",
         L""},
        {L"Auftrag/Kunde.cfg", "[Identitaet]\r\nName=Sonnenschein\r\n",
         [&] { return std::make_unique<Zorvel::ProviderEntityCustomer>(order); },
         [](Zorvel::Provider& store) { return static_cast<Zorvel::ProviderEntity&>(store).oData_->oIdentity_.Name; },
         L"Sonnenschein", L""},
        {L"Auftrag/AP.cfg", "[00]\r\nName=Sabine\r\n",
         [&] { return std::make_unique<Zorvel::ProviderPersonContact>(order); },
         [&](Zorvel::Provider& store) { return slot0(static_cast<Zorvel::ProviderPerson&>(store)); }, L"Sabine", L""},
    };
    for (const auto& unreadable : TuvrinTesting::unreadableFiles) {
        for (const auto& store : stores) {
            SCOPED_TRACE(testing::Message() << unreadable.label << ": " << std::filesystem::path(store.file));
            writeFile(store.file, store.text);
            const Store once = store.make();
            ASSERT_TRUE(once->load());
            ASSERT_EQ(store.probe(*once), store.read);
            if (!TuvrinTesting::plantUnreadable(unreadable.kind, std::filesystem::path(path(store.file))))
                continue;
            TuvrinTesting::UnprivilegedUser().run([&] {
                const Store fresh = store.make();
                EXPECT_FALSE(fresh->load());
                EXPECT_EQ(store.probe(*fresh), store.defaults);
                EXPECT_FALSE(once->load());
                EXPECT_EQ(store.probe(*once), store.defaults);
            });
            std::filesystem::remove(std::filesystem::path(path(store.file)));
        }
    }
}

// A name held by what cannot be read is no missing file: a link that leads nowhere (perhaps to a
// share that is not mounted) or a directory stays, and no defaults take its place. Once a file
// that reads is there, the store writes it again.
TEST_F(ProviderTest, NameHeldByWhatCannotBeReadIsNoMissingFile)
{
    const std::filesystem::path file(path(L"Test.cfg"));
    const struct {
        const char* label;
        std::function<void()> plant;
    } entries[] = {
        {"a link that leads nowhere", [&] { std::filesystem::create_symlink(path(L"nirgends.cfg"), file); }},
        {"a directory", [&] { std::filesystem::create_directory(file); }},
    };
    for (const auto& entry : entries) {
        entry.plant();
        const auto before = TuvrinTesting::EntryState::of(file);
        TestStore store(path(L"Test.cfg"));
        messages().clear();
        EXPECT_TRUE(store.ensureFile()) << entry.label;
        EXPECT_FALSE(store.load()) << entry.label;
        EXPECT_FALSE(store.save()) << entry.label;
        EXPECT_THAT(captions(), ElementsAre("Fehler")) << entry.label; // the refused save
        EXPECT_TRUE(TuvrinTesting::EntryState::of(file) == before) << entry.label;
        EXPECT_FALSE(exists(L"nirgends.cfg")) << entry.label;

        std::filesystem::remove(file);
        writeFile(L"Test.cfg", "[Werte]\r\nZahl=5\r\n");
        EXPECT_TRUE(store.load()) << entry.label;
        store.iNumber_ = 6;
        EXPECT_TRUE(store.save()) << entry.label;
        EXPECT_THAT(readFile(L"Test.cfg"), HasSubstr("Zahl=6")) << entry.label;
        std::filesystem::remove(file);
    }
}

TEST_F(ProviderTest, Flags)
{
    TestStore store(L"x.cfg");
    EXPECT_FALSE(store.isReadOnly());
    EXPECT_FALSE(store.isRestartRequired());
    store.setReadOnly(true);
    store.setRestartRequired(true);
    EXPECT_TRUE(store.isReadOnly());
    EXPECT_TRUE(store.isRestartRequired());
}

TEST(ProviderTechnicalInfo, SheetForm)
{
    EXPECT_EQ(Zorvel::Provider::technicalInfo("Bankverbindung", "BIC", wxVariant("abc 1%s"), L"^[A-Z]+$"),
              L"\n\nTechnische Informationen:\n    Section = \"Bankverbindung\"\n    Key = \"BIC\""
              L"\n    Value = \"abc 1%s\"\n    Filter = ^[A-Z]+$");
    EXPECT_EQ(Zorvel::Provider::technicalInfo("", "Programm", wxVariant(), L""),
              L"\n\nTechnische Informationen:\n    Section = \"\"\n    Key = \"Programm\"\n    Value = \"\"");
    EXPECT_EQ(Zorvel::Provider::technicalInfo("Werte", "Zahl", wxVariant(12L), L""),
              L"\n\nTechnische Informationen:\n    Section = \"Werte\"\n    Key = \"Zahl\"\n    Value = \"12\"");
}

TEST(ProviderTechnicalInfo, GridFormNamesRowThenColumn)
{
    EXPECT_EQ(Zorvel::Provider::technicalInfo(2, 3, wxString(L"Gr\u00fc\u00dfe"), L""),
              L"\n\nTechnische Informationen:\n    Grid @ 2x3\n    Value = \"Gr\u00fc\u00dfe\"");
    EXPECT_EQ(Zorvel::Provider::technicalInfo(10, 0, "x", L"^[0-9]+$"),
              L"\n\nTechnische Informationen:\n    Grid @ 10x0\n    Value = \"x\"\n    Filter = ^[0-9]+$");
}

TEST_F(ProviderTest, DispatchPropertyPassesSectionKeyAndValue)
{
    TestStore store(L"x.cfg");
    struct Call {
        wxPGProperty* property;
        wxString section, key, value;
    };
    std::vector<Call> calls;
    auto record = [&](wxPGProperty* property, wxString section, wxString key, wxVariant value) {
        calls.push_back({property, section, key, value.GetString()});
    };

    // The category is the section, the property's own name the key (labels do not count).
    auto* category = new wxStringProperty("Verzeichnisse (Beschriftung)", "Verzeichnisse");
    auto* property = new wxStringProperty("Firmenverzeichnis", "Firma", "./Firma/Demo");
    category->AddPrivateChild(property);

    store.dispatchProperty(nullptr, record);
    store.dispatchProperty(property, {});
    store.dispatchProperty(category, record); // no parent: the grid's root
    EXPECT_TRUE(calls.empty());

    store.dispatchProperty(property, record);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].property, property);
    EXPECT_EQ(calls[0].section, "Verzeichnisse");
    EXPECT_EQ(calls[0].key, "Firma");
    EXPECT_EQ(calls[0].value, "./Firma/Demo");
    delete category;
}

} // namespace
