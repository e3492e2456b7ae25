// Preparing an order directory: folders, files from the company's templates or defaults, the
// three stores and the check that the customer belongs to the current company.
#include "data/DataEntity.h"
#include "data/ProviderEntityCustomer.h"
#include "orders/DataOrder.h"
#include "orders/ProviderOrder.h"
#include "tests/PlantedNames.h"
#include "tests/orders/OrderControllerFixture.h"

#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

#include <wx/defs.h>

namespace {

using Zorvel::Order;

const std::string customerTemplate = "Programm=Vorlage\r\n\r\n[Identitaet]\r\nName=Musterkunde\r\n";
const std::string contactTemplate = "\r\n[00]\r\nName=Frau Muster\r\n";
const std::string notesTemplate = "Notizen zum Auftrag\r\n";

class OrderDirectoryTest : public Zorvel::Testing::OrderControllerFixture {
protected:
    void SetUp() override
    {
        OrderControllerFixture::SetUp();
        writeFile(L"Firma/Firma.cfg", "FirmaID=Demo\r\n");
        // A new order of its own, not yet on disk.
        order().sId_ = L"Neu";
    }

    void writeTemplates()
    {
        writeFile(L"Firma/Kunde.cfg", customerTemplate);
        writeFile(L"Firma/AP.cfg", contactTemplate);
        writeFile(L"Firma/0000.txt", notesTemplate);
    }

    // The open steps of a new order that make its directory and files, in the directory held.
    bool prepare()
    {
        const bool quiet = false;
        const bool keepExisting = true;
        return order().createOrderDirectory() && order().holdDirectory() && order().createTmpDirectory() &&
               order().createNumberDirectory(order().uNumber_) && order().createCustomerFile(quiet) &&
               order().createContactFile(quiet) && order().createDiamondFile(quiet) &&
               order().createConfigFile(keepExisting);
    }
};

TEST_F(OrderDirectoryTest, NewOrderIsMadeFromTheCompanysTemplates)
{
    writeTemplates();
    ASSERT_TRUE(prepare());
    EXPECT_EQ(entries(L"Auftraege/Neu"),
              (std::vector<std::string>{"0000.txt", "01", "01.cfg", "AP.cfg", "Kunde.cfg", "Tmp"}));
    EXPECT_EQ(readFile(L"Auftraege/Neu/Kunde.cfg"), customerTemplate);
    EXPECT_EQ(readFile(L"Auftraege/Neu/AP.cfg"), contactTemplate);
    EXPECT_EQ(readFile(L"Auftraege/Neu/0000.txt"), notesTemplate);
    EXPECT_EQ(readFile(L"Auftraege/Neu/01.cfg"), "\r\n");
    EXPECT_TRUE(messages().messages().empty());

    // Again on the existing order: loud steps say the files exist, quiet ones say nothing, and
    // nothing is replaced.
    writeFile(L"Auftraege/Neu/01.cfg", "Typ=Angebot\r\n");
    const bool quiet = true;
    EXPECT_TRUE(order().createCustomerFile(quiet) && order().createContactFile(quiet) &&
                order().createDiamondFile(quiet) && order().createConfigFile(true));
    EXPECT_TRUE(messages().messages().empty());
    ASSERT_TRUE(prepare());
    EXPECT_EQ(messageTexts(), (std::vector<std::wstring>{L"Die Kundenkonfiguration existiert bereits!",
                                                         L"Die Ansprechpartner-Datei existiert bereits!",
                                                         L"Die Diamantendatei existiert bereits!"}));
    EXPECT_EQ(messages().messages()[0].caption, "Info");
    EXPECT_EQ(readFile(L"Auftraege/Neu/Kunde.cfg"), customerTemplate);
    EXPECT_EQ(readFile(L"Auftraege/Neu/01.cfg"), "Typ=Angebot\r\n");
}

TEST_F(OrderDirectoryTest, WithoutTemplatesDefaultsAndAnEmptyNotesFileAreMade)
{
    ASSERT_TRUE(prepare());
    EXPECT_TRUE(exists(L"Auftraege/Neu/Kunde.cfg"));
    EXPECT_TRUE(exists(L"Auftraege/Neu/AP.cfg"));
    EXPECT_EQ(readFile(L"Auftraege/Neu/0000.txt"), "");
    const std::vector<std::wstring> texts = messageTexts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), L"Keine Vorlage für die Diamantendatei vorhanden!\nErzeuge neue, leere Datei...");
    EXPECT_EQ(messages().messages().back().caption, "Warnung");
}

// Another member of the company folder's group puts a link to a private file, a link to nothing
// or a named pipe at a template's name: it counts as no template. The new order gets the store's
// default file or the empty notes, with their messages, and nothing of the private file.
TEST_F(OrderDirectoryTest, TemplateThatIsNoRegularFileIsNoTemplate)
{
    TuvrinTesting::PlantedNames planted(narrow(dir()));
    const struct {
        const char* name;
        std::wstring message;
    } templates[] = {
        {"Kunde.cfg", L"Die Kundenkonfiguration wurde nicht gefunden!\nDiese wird nun neu erstellt..."},
        {"AP.cfg", L"Die Kontaktliste wurde nicht gefunden!\nDiese wird nun neu erstellt..."},
        {"0000.txt", L"Keine Vorlage für die Diamantendatei vorhanden!\nErzeuge neue, leere Datei..."},
    };
    for (const auto& at : templates) {
        for (const auto& planting : TuvrinTesting::plantings) {
            SCOPED_TRACE(std::string(at.name) + ": " + planting.label);
            std::filesystem::remove_all(std::filesystem::path(path(L"Auftraege/Neu")));
            for (const auto& before : templates) // what the round before planted
                std::filesystem::remove(narrow(path(L"Firma/")) + before.name);
            writeTemplates();
            planted.plant(planting.what, narrow(path(L"Firma/")) + at.name);
            messages().clear();

            ASSERT_TRUE(prepare());
            EXPECT_EQ(messageTexts(), std::vector<std::wstring>{at.message});
            planted.expectNeverOpened();
            planted.expectLeftAlone();
            planted.expectNotCopiedInto(narrow(path(L"Auftraege")));
            const std::wstring made = L"Auftraege/Neu/" + std::wstring(at.name, at.name + std::strlen(at.name));
            EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path(made))));
        }
    }
}

TEST_F(OrderDirectoryTest, FailuresAreReported)
{
    // A storage location that does not exist.
    order().sLocation_ = path(L"Fehlt");
    EXPECT_FALSE(order().createOrderDirectory());
    EXPECT_FALSE(exists(L"Fehlt"));
    order().sLocation_ = path(L"Auftraege");

    // Files where the folders must go only warn; a folder where the notes file must go fails.
    writeTemplates();
    writeFile(L"Auftraege/Neu/Tmp", "");
    writeFile(L"Auftraege/Neu/01", "");
    std::filesystem::create_directories(std::filesystem::path(path(L"Auftraege/Neu/0000.txt")));
    ASSERT_TRUE(order().holdDirectory());
    EXPECT_TRUE(order().createTmpDirectory());
    EXPECT_TRUE(order().createNumberDirectory(order().uNumber_));
    EXPECT_FALSE(order().createDiamondFile(false));

    EXPECT_EQ(messageTexts(),
              (std::vector<std::wstring>{
                  L"Das Auftragsverzeichnis konnte nicht erstellt werden!",
                  L"Das temporäre Verzeichnis im Auftrag konnte nicht erstellt werden!",
                  L"Das Verzeichnis \"01\" im Auftrag konnte nicht erstellt werden!",
                  L"Die Diamantendatei konnte nicht aus der Vorlage kopiert werden!\nErzeuge neue, leere Datei...",
                  L"Die Diamantendatei konnte nicht erstellt werden!"}));
    const std::vector<std::string> captions = {"Fehler", "Warnung", "Warnung", "Fehler", "Fehler"};
    for (std::size_t i = 0; i < captions.size(); ++i)
        EXPECT_EQ(messages().messages()[i].caption, captions[i]) << i;
}

TEST_F(OrderDirectoryTest, ReadOnlyOpenMakesNothing)
{
    writeTemplates();
    writeFile(L"Auftraege/Neu/01.cfg", "\r\n");
    order().bReadOnly_ = true;
    ASSERT_TRUE(prepare());
    EXPECT_EQ(entries(L"Auftraege/Neu"), std::vector<std::string>{"01.cfg"});
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(OrderDirectoryTest, StoresAreLoadedOnce)
{
    writeTemplates();
    ASSERT_TRUE(prepare());
    ASSERT_TRUE(order().loadCustomer(true) && order().loadContacts() && order().loadConfig());
    ASSERT_NE(order().oOrder_, nullptr);
    EXPECT_EQ(order().oOrder_->sPath_, path(L"Auftraege/Neu/01.cfg"));
    EXPECT_TRUE(messages().messages().empty());

    EXPECT_FALSE(order().loadCustomer(true));
    EXPECT_FALSE(order().loadContacts());
    EXPECT_FALSE(order().loadConfig());
    EXPECT_EQ(messageTexts(), (std::vector<std::wstring>{L"Programmierfehler?\nZeiger auf oCustomer_ ist kein nullptr.",
                                                         L"Programmierfehler?\nZeiger auf oContact_ ist kein nullptr.",
                                                         L"Programmierfehler?\nZeiger auf oOrder_ ist kein nullptr."}));
}

TEST_F(OrderDirectoryTest, CustomerMustBelongToTheCurrentCompany)
{
    const std::wstring unassigned = L"Der Kunde dieses Auftrags ist keiner Firma zugeordnet!\n\n"
                                    L"Möchten Sie diesen Kunden der Firma \"Demo\" zuordnen?";
    const auto foreign = [](const std::wstring& owner) {
        return L"Dieser Auftrag gehört zu einer anderen Firma!\n\nAktuelle Firma: Demo\nBesitzer des Auftrags: " + owner +
               L"\n\nDas Öffnen eines fremden Auftrags könnte dazu führen,\n"
               L"dass die gespeicherten Daten eventuell beschädigt werden.\n\n"
               L"Sind Sie sicher das Sie diesen Auftrag öffnen wollen?";
    };
    const struct {
        std::string owner;
        bool newOrder;
        int answer;
        bool result;
        std::vector<std::wstring> questions;
        std::wstring ownerAfter;
    } cases[] = {
        {"", true, wxNO, true, {}, L"Demo"},
        {"", false, wxYES, true, {unassigned}, L"Demo"},
        {"", false, wxNO, false, {unassigned, foreign(L"")}, L""},
        {"Demo", false, wxNO, true, {}, L"Demo"},
        {"demo", false, wxYES, true, {foreign(L"demo")}, L"demo"},
        {"Andere", true, wxNO, false, {foreign(L"Andere")}, L"Andere"},
    };
    for (const auto& c : cases) {
        writeFile(L"Auftraege/Neu/Kunde.cfg", "FirmaID=" + c.owner + "\r\n");
        messages().clear();
        messages().setAnswer(c.answer);
        std::unique_ptr<Order> open = makeOrder();
        open->sId_ = L"Neu";
        ASSERT_TRUE(open->holdDirectory());
        EXPECT_EQ(open->loadCustomer(c.newOrder), c.result) << c.owner;
        EXPECT_EQ(messageTexts(), c.questions) << c.owner;
        // What the file says now.
        Zorvel::ProviderEntityCustomer reread(path(L"Auftraege/Neu"));
        ASSERT_TRUE(reread.load());
        EXPECT_EQ(reread.getData()->FirmaID, c.ownerAfter) << c.owner;
    }

    // A read-only open asks nothing.
    messages().clear();
    std::unique_ptr<Order> readOnly = makeOrder();
    readOnly->sId_ = L"Neu";
    readOnly->bReadOnly_ = true;
    ASSERT_TRUE(readOnly->holdDirectory());
    EXPECT_TRUE(readOnly->loadCustomer(false));
    EXPECT_TRUE(messages().messages().empty());
}

} // namespace

namespace {

// Every entry below the working directory with the bytes of each file.
std::map<std::string, std::string> everything(const std::wstring& root)
{
    std::map<std::string, std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(std::filesystem::path(root))) {
        std::ifstream in(entry.path(), std::ios::binary);
        found[entry.path().string()] =
            entry.is_directory() ? "<Ordner>" : std::string(std::istreambuf_iterator<char>(in), {});
    }
    return found;
}

TEST_F(OrderDirectoryTest, OrderIdThatIsNoPlainFolderNameIsRefusedBeforeAnythingIsWritten)
{
    // Each would put the order's files into the storage location itself or above it.
    writeTemplates();
    writeFile(L"Auftraege/01.cfg", "\r\n");
    writeFile(L"Auftraege/0100.txt", "Protokoll\r\n");
    const std::wstring refused = L"Das Auftragsverzeichnis konnte nicht erstellt werden!";
    for (const std::wstring id : {L"", L".", L"..", L"../x", L"a:b", L"a\\b"}) {
        const std::string name(id.begin(), id.end());
        const auto before = everything(dir());
        messages().clear();
        std::unique_ptr<Order> open = makeOrder();
        open->sId_ = id;
        Order::oCurrent_ = open.get();
        const bool quiet = false;
        const std::vector<bool> results = {
            open->createOrderDirectory(),  open->createTmpDirectory(),       open->createNumberDirectory(1),
            open->createCustomerFile(quiet), open->createContactFile(quiet), open->createDiamondFile(quiet),
            open->createConfigFile(false), open->loadCustomer(true),         open->loadContacts(),
            open->loadConfig(),            open->lockOrder(),                open->createBackup(true),
            open->restoreBackup(),         open->removeBackup(),             Order::exchangeProtocols(0, 1),
        };
        EXPECT_EQ(results, std::vector<bool>(results.size(), false)) << name;
        EXPECT_EQ(messageTexts(), std::vector<std::wstring>(results.size(), refused)) << name;
        // A position's protocol has no file there, and none is written.
        Zorvel::DataOrder record;
        Zorvel::DataOrder::Position* position = record.addPosition();
        EXPECT_EQ(position->loadProtocol(), L"") << name;
        EXPECT_FALSE(position->saveProtocol(L"Protokoll")) << name;

        EXPECT_FALSE(open->removeCreatedDirectory()) << name;
        Order::oCurrent_ = order_.get();
        open.reset();
        EXPECT_EQ(everything(dir()), before) << name;
    }
    // Nor do the lists read there.
    EXPECT_TRUE(Order::listNumbers(path(L"Auftraege/K-1"), L"..").empty());
}

TEST_F(OrderDirectoryTest, OnlyTheOpenThatMadeTheOrderDirectoryRemovesIt)
{
    // This open makes it: a failure afterwards removes it with what the open put there.
    ASSERT_TRUE(order().createOrderDirectory());
    EXPECT_TRUE(order().bCreated_);
    writeFile(L"Auftraege/Neu/Sperrung.cfg", "\r\n");
    EXPECT_FALSE(order().removeCreatedDirectory());
    EXPECT_FALSE(exists(L"Auftraege/Neu"));

    // Another program made the same order in the meantime: this open found it and leaves it,
    // even when it had expected a new order.
    std::filesystem::create_directory(std::filesystem::path(path(L"Auftraege/Neu")));
    writeFile(L"Auftraege/Neu/01.cfg", "\r\n");
    order().bCreated_ = true;
    ASSERT_TRUE(order().createOrderDirectory());
    EXPECT_FALSE(order().bCreated_);
    EXPECT_FALSE(order().removeCreatedDirectory());
    EXPECT_EQ(entries(L"Auftraege/Neu"), std::vector<std::string>{"01.cfg"});

    // A cleanup runs once: the directory made again by someone else afterwards stays.
    std::filesystem::remove_all(std::filesystem::path(path(L"Auftraege/Neu")));
    ASSERT_TRUE(order().createOrderDirectory());
    EXPECT_FALSE(order().removeCreatedDirectory());
    std::filesystem::create_directory(std::filesystem::path(path(L"Auftraege/Neu")));
    EXPECT_FALSE(order().removeCreatedDirectory());
    EXPECT_TRUE(exists(L"Auftraege/Neu"));
    EXPECT_TRUE(messages().messages().empty());
}

} // namespace
