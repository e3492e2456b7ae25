// The document base without windows: what must be there before a document is ready, how the
// export writes its file, and how a chosen path is taken apart.
#include "app/Main.h"
#include "base/Files.h"
#include "base/System.h"
#include "data/DataEntity.h"
#include "data/ProviderEntityCustomer.h"
#include "data/ProviderPersonContact.h"
#include "orders/DataOrder.h"
#include "orders/Order.h"
#include "orders/ProviderOrder.h"
#include "print/DocumentRecords.h"
#include "print/Print.h"
#include "print/PrintPlaintext.h"
#include "tests/UnreadableFiles.h"
#include "tests/print/PrintFixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include <wx/defs.h>

namespace {

using Zorvel::Order;

class PrintTest : public Zorvel::Testing::PrintFixture {
protected:
    void SetUp() override
    {
        Zorvel::Testing::PrintFixture::SetUp();
        previousLauncher_ = Tuvrin::setLauncher([this](const std::vector<std::string>& argv) {
            launched_.push_back(argv);
            return true;
        });
    }

    void TearDown() override
    {
        Tuvrin::setLauncher(previousLauncher_);
        Zorvel::Testing::PrintFixture::TearDown();
    }

    // The export part of a document, without dialog, writing `text` into the order directory.
    Zorvel::Print exportOf(const std::wstring& text, const std::wstring& fileName)
    {
        Zorvel::Print document;
        document.sText_ = text;
        document.sDirectory_ = path(L"Auftraege/K-17");
        document.sFileName_ = fileName;
        document.bAskFile_ = false;
        return document;
    }

    std::vector<std::vector<std::string>> launched_;
    Tuvrin::Launcher previousLauncher_;
};

TEST_F(PrintTest, RecordsMustAllBeThere)
{
    struct Case {
        const char* name;
        std::function<void(Order&, Zorvel::DataEntity& company)> change;
        const wchar_t* reason;
    };
    const auto dropCustomer = [](Order& order, Zorvel::DataEntity&) { delete std::exchange(order.oCustomer_, nullptr); };
    const Case cases[] = {
        {"complete", [](Order&, Zorvel::DataEntity&) {}, L""},
        {"no customer store", dropCustomer, L"Kein Export möglich, weil der Kundenanbieter nicht verfügbar ist!"},
        {"no contact list", [](Order& order, Zorvel::DataEntity&) { delete std::exchange(order.oContact_, nullptr); },
         L"Kein Export möglich, weil die Ansprechpartner nicht verfügbar sind!"},
        {"no order data", [](Order& order, Zorvel::DataEntity&) { delete std::exchange(order.oOrder_, nullptr); },
         L"Kein Export möglich, weil die Auftragsdaten nicht verfügbar sind!"},
        // The technician list has 100 slots: 0 to 99 name one, 100 and negative IDs none.
        {"company contact 99", [](Order&, Zorvel::DataEntity& company) { company.oIdentity_.AP = 99; }, L""},
        {"company contact 100", [](Order&, Zorvel::DataEntity& company) { company.oIdentity_.AP = 100; },
         L"Kein Export möglich, weil die ID des Firmenkontakts ungültig ist!"},
        {"company contact -1", [](Order&, Zorvel::DataEntity& company) { company.oIdentity_.AP = -1; },
         L"Kein Export möglich, weil die ID des Firmenkontakts ungültig ist!"},
        {"issuer 100", [](Order& order, Zorvel::DataEntity&) { order.oOrder_->oData_->Aussteller = 100; },
         L"Kein Export möglich, weil die ID des Ausstellers der Firma ungültig ist!"},
        {"customer contact 100",
         [](Order& order, Zorvel::DataEntity&) { order.oCustomer_->getData()->oIdentity_.AP = 100; },
         L"Kein Export möglich, weil die ID des Kundenkontakts ungültig ist!"},
        // A document would show totals held at the limit of the range.
        {"totals beyond the range",
         [](Order& order, Zorvel::DataEntity&) {
             Zorvel::DataOrder::Position& position = *order.oOrder_->oData_->getPosition(0);
             position.Ausblenden = false;
             position.Menge = Zorvel::Decimal<6>(2);
             position.Einzelpreis = Zorvel::Decimal<6>(L"5000000000000");
         },
         L"Der Betrag ist zu groß!\nErlaubt sind Beträge bis 9.223.372.036.854,77."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Order& order = openNumber(1);
        Zorvel::DataEntity& company = *Zorvel::Main::getCompanyData();
        company.oIdentity_.AP = 1;
        c.change(order, company);
        Zorvel::DocumentRecords records;
        EXPECT_EQ(records.gather(order), c.reason);
        if (!*c.reason) {
            EXPECT_EQ(records.oCompanyContact_->Name, company.oIdentity_.AP == 1 ? L"Carl Dorn" : L"");
            EXPECT_EQ(records.oIssuer_->Name, L"Carl Dorn");
            EXPECT_EQ(records.oCustomerContact_->Name, L"Sabine Sonnenschein");
        }
    }
}

// While the company, invoice or print settings cannot be read, their stores hold the defaults of
// a missing file, and no document is made from them: it would lack the sender, the bank and the
// tax number, or show other rates, terms and margins. The reason names the file, which stays as
// it is; the order's totals are those of a missing file, and the start-up says it once.
TEST_F(PrintTest, NoDocumentFromSettingsThatCannotBeRead)
{
    // Each summary line of number 1: letter, rate, net, tax, gross.
    const auto totals = [this] {
        std::wstring lines;
        for (const Zorvel::DataOrder::Summary& line : openNumber(1).oOrder_->oData_->getSummaries())
            lines += line.getLabel() + L" " + line.oRate_.formatFixedPoint(L"%0.1f") + L" " +
                     line.oNet_.formatFixedPoint(L"%0.2f") + L" " + line.oTax_.formatFixedPoint(L"%0.2f") + L" " +
                     line.oGross_.formatFixedPoint(L"%0.2f") + L"\n";
        return lines;
    };
    const auto restart = [this] {
        Order::oCurrent_ = nullptr;
        order_.reset();
        restartApp();
    };
    TuvrinTesting::openToEveryone(dir());
    // Without what "Firma.cfg" holds, the company is named by its folder, which the customer's
    // company is not: the order is opened all the same.
    messages().setAnswer(wxYES);
    for (const wchar_t* name : {L"Firma/Firma.cfg", L"Firma/Rechnung.cfg", L"Firma/Drucker.cfg"}) {
        const std::filesystem::path file(path(name));
        const std::string original = readFile(name);
        // A missing file: its store writes the defaults and reads them.
        std::filesystem::remove(file);
        restart();
        const std::wstring missing = totals();
        restart();
        for (const auto& unreadable : TuvrinTesting::unreadableFiles) {
            SCOPED_TRACE(testing::Message() << unreadable.label << ": " << file);
            if (!TuvrinTesting::plantUnreadable(unreadable.kind, file))
                continue;
            const auto before = TuvrinTesting::EntryState::of(file);
            TuvrinTesting::UnprivilegedUser().run([&] {
                const std::wstring message =
                    L"Die Datei konnte nicht gelesen werden und wird daher nicht überschrieben!\n\nDatei: " +
                    path(name);
                messages().clear();
                EXPECT_EQ(totals(), missing);
                Zorvel::DocumentRecords records;
                EXPECT_EQ(records.gather(*order_), message);
                std::size_t told = 0;
                for (const auto& shown : messages().messages())
                    told += shown.message == message && shown.caption == "Fehler" ? 1 : 0;
                EXPECT_EQ(told, 1u);
            });
            EXPECT_TRUE(TuvrinTesting::EntryState::of(file) == before);
        }
        std::filesystem::remove(file);
        writeFile(name, original);
        restart();
    }
    EXPECT_FALSE(exists(L"Auftraege/K-17/01.txt"));
}

TEST_F(PrintTest, DocumentNeedsOpenOrderAndMainWindow)
{
    // No order open: the reason shows when the document is asked to export or print.
    {
        Zorvel::PrintPlaintext document(Zorvel::Testing::fixtureOrderDate());
        EXPECT_FALSE(document.bReady_);
        EXPECT_FALSE(document.exportText());
        EXPECT_FALSE(document.print());
    }
    ASSERT_EQ(messages().messages().size(), 2u);
    expectMessage(messages().messages()[0], L"Kein Export möglich, weil der Auftrag nicht verfügbar ist!", "Fehler",
                  wxOK | wxICON_ERROR);

    openNumber(1);
    EXPECT_EQ(Zorvel::Print().sReason_, L"Kein Export möglich, weil das Elternfenster nicht verfügbar ist!");
    deleteApp();
    EXPECT_EQ(Zorvel::Print().sReason_, L"Kein Export möglich, weil der Hauptzeiger nicht verfügbar ist!");
}

TEST_F(PrintTest, ExportWritesTheWholeFileOrNothing)
{
    // Written in Windows-1252 and opened with the desktop's viewer.
    Zorvel::Print document = exportOf(L"Grüße\r\n", L"01.txt");
    ASSERT_TRUE(document.exportText());
    EXPECT_EQ(readFile(L"Auftraege/K-17/01.txt"), "Gr\xFC\xDF" "e\r\n");
    ASSERT_EQ(launched_.size(), 1u);
    EXPECT_EQ(launched_[0], (std::vector<std::string>{"xdg-open", narrowPath(L"Auftraege/K-17/01.txt")}));

    // A second export replaces it; without viewer nothing is started.
    document.sText_ = L"neu";
    document.bOpenAfterExport_ = false;
    ASSERT_TRUE(document.exportText());
    EXPECT_EQ(readFile(L"Auftraege/K-17/01.txt"), "neu");
    EXPECT_EQ(launched_.size(), 1u);

    struct Failure {
        const char* name;
        std::wstring text;
        std::wstring directory;
        const wchar_t* fileName;
        const wchar_t* message;
    };
    // "02.txt" is a directory and "03.txt" a named pipe, which would wait for a reader for good:
    // the file cannot be written, and what is there stays.
    std::filesystem::create_directories(std::filesystem::path(path(L"Auftraege/K-17/02.txt")));
    ASSERT_EQ(::mkfifo(std::filesystem::path(path(L"Auftraege/K-17/03.txt")).c_str(), 0600), 0);
    const wchar_t* const notWritable = L"Kein Export möglich, weil die Datei nicht geschrieben werden kann!";
    const Failure failures[] = {
        {"nothing to export", L"", path(L"Auftraege/K-17"), L"02.txt",
         L"Kein Export möglich, weil es nichts zu exportieren gibt!"},
        {"directory gone", L"Text", path(L"Auftraege/K-18"), L"02.txt",
         L"Kein Export möglich, weil das Zielverzeichnis nicht existiert!"},
        {"a directory at the name", L"Text", path(L"Auftraege/K-17"), L"02.txt", notWritable},
        {"a named pipe at the name", L"Text", path(L"Auftraege/K-17"), L"03.txt", notWritable},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        messages().clear();
        Zorvel::Print failing = exportOf(f.text, f.fileName);
        failing.sDirectory_ = f.directory;
        EXPECT_FALSE(failing.exportText());
        ASSERT_EQ(messages().messages().size(), 1u);
        expectMessage(messages().messages()[0], f.message, "Fehler", wxOK | wxICON_ERROR);
    }
    EXPECT_TRUE(std::filesystem::is_directory(std::filesystem::path(path(L"Auftraege/K-17/02.txt"))));
    EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::path(path(L"Auftraege/K-17/03.txt"))));
    EXPECT_FALSE(exists(L"Auftraege/K-18"));
    EXPECT_EQ(launched_.size(), 1u);
}

TEST_F(PrintTest, ExportOfEncodedBytes)
{
    // The bytes go into the file as they are, through the same steps as a text.
    Zorvel::Print document = exportOf(L"", L"01.txt");
    const std::string bytes = "Gr\xFC\xDF" "e \x80\r\n";
    ASSERT_TRUE(document.exportBytes(bytes));
    EXPECT_EQ(readFile(L"Auftraege/K-17/01.txt"), bytes);
    ASSERT_EQ(launched_.size(), 1u);

    struct Failure {
        const char* name;
        std::string bytes;
        const wchar_t* fileName;
        const wchar_t* message;
    };
    std::filesystem::create_directories(std::filesystem::path(path(L"Auftraege/K-17/02.txt")));
    const Failure failures[] = {
        {"nothing to export", "", L"01.txt", L"Kein Export möglich, weil es nichts zu exportieren gibt!"},
        {"a directory at the name", "Text", L"02.txt",
         L"Kein Export möglich, weil die Datei nicht geschrieben werden kann!"},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        messages().clear();
        Zorvel::Print failing = exportOf(L"", f.fileName);
        EXPECT_FALSE(failing.exportBytes(f.bytes));
        ASSERT_EQ(messages().messages().size(), 1u);
        expectMessage(messages().messages()[0], f.message, "Fehler", wxOK | wxICON_ERROR);
    }
    EXPECT_EQ(readFile(L"Auftraege/K-17/01.txt"), bytes);
    EXPECT_EQ(launched_.size(), 1u);
}

TEST_F(PrintTest, ChosenPathIsSplitIntoDirectoryAndName)
{
    struct Case {
        const wchar_t* chosen;
        bool valid;
        const wchar_t* directory;
        const wchar_t* fileName;
    };
    const Case cases[] = {
        {L"/home/technik/Ablage/Rechnung 01.txt", true, L"/home/technik/Ablage", L"Rechnung 01.txt"},
        {L"/01.txt", true, L"/", L"01.txt"},
        {L"Ablage/01.txt", true, L"Ablage", L"01.txt"},
        {L"01.txt", false, L"", L""},
        {L"/home/technik/", false, L"", L""},
        {L"", false, L"", L""},
    };
    for (const Case& c : cases) {
        std::wstring directory;
        std::wstring fileName;
        EXPECT_EQ(Zorvel::Print::splitChosenPath(c.chosen, directory, fileName), c.valid) << c.chosen;
        if (c.valid) {
            EXPECT_EQ(directory, c.directory) << c.chosen;
            EXPECT_EQ(fileName, c.fileName) << c.chosen;
        }
    }
}

} // namespace
