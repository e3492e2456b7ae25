// What a storage location holds: the orders with their customer texts, the numbers of an order
// with the dates of their first positions, the files of one order number, and the two-digit
// names behind them.
#include "orders/Order.h"

#include "base/Convert.h"
#include "base/Directory.h"
#include "orders/DataOrder.h"
#include "data/FormatNumber2.h"
#include "tests/orders/OrderFixture.h"

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include <wx/datetime.h>

namespace {

using Zorvel::Order;
using OrderList = std::vector<std::pair<std::wstring, std::wstring>>;
using NumberList = std::vector<std::pair<std::uint32_t, std::wstring>>;

class OrderListsTest : public Zorvel::Testing::OrderFixture {
protected:
    std::wstring location() const { return path(L"Ablage"); }
    void makeDirectory(const std::wstring& name) const
    {
        std::filesystem::create_directories(std::filesystem::path(path(name)));
    }
};

TEST(OrderNames, TwoDigitNumbersAndDataFileNames)
{
    const struct {
        std::uint32_t number;
        const wchar_t* digits;
        const wchar_t* configFile;
    } cases[] = {
        {0, L"00", L""}, {3, L"03", L"03.cfg"}, {9, L"09", L"09.cfg"}, {10, L"10", L"10.cfg"},
        {42, L"42", L"42.cfg"}, {99, L"99", L"99.cfg"}, {100, L"100", L"100.cfg"},
        {1234567, L"1234567", L"1234567.cfg"}, // never grouped by the German locale
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Zorvel::formatNumber2(c.number), c.digits);
        EXPECT_EQ(Order::configFileName(c.number), c.configFile);
    }
}

TEST_F(OrderListsTest, OrdersAreTheFoldersHoldingNumberOne)
{
    writeFile(L"Ablage/Mit Kunde/01.cfg", "\r\n");
    writeFile(L"Ablage/Mit Kunde/Kunde.cfg", "FirmaID=Demo\r\n\r\n[Identitaet]\r\nName=M\xFCller GmbH\r\n");
    writeFile(L"Ablage/Ohne Kunde/01.cfg", "\r\n");
    writeFile(L"Ablage/Nur Zwei/02.cfg", "\r\n");
    writeFile(L"Ablage/Ordner/01.cfg/Inhalt.txt", "kein Datenfile");
    writeFile(L"Ablage/01.cfg", "\r\n");
    // Names a folder may have on Linux but no order ID may: they could not be opened.
    writeFile(L"Ablage/Kunde:Alt/01.cfg", "\r\n");
    writeFile(L"Ablage/A\\B/01.cfg", "\r\n");

    EXPECT_EQ(Order::listOrders(location()),
              (OrderList{{L"Mit Kunde", L"Demo|Müller GmbH"}, {L"Ohne Kunde", L""}}));
    EXPECT_EQ(Order::listOrders(location(), false),
              (OrderList{{L"Mit Kunde", L"Demo|Müller GmbH"}, {L"Nur Zwei", L""}, {L"Ohne Kunde", L""},
                         {L"Ordner", L""}}));
    // Listing reports nothing and creates nothing.
    EXPECT_TRUE(messages().messages().empty());
    EXPECT_FALSE(exists(L"Ablage/Ohne Kunde/Kunde.cfg"));
    EXPECT_FALSE(exists(L"Ablage/Nur Zwei/01.cfg"));
}

// What another member of the location's group puts there is neither listed nor read through:
// a link at an order's name (to a folder of orders elsewhere), a link at its customer or data file
// (to a private file of the user). The hidden folder that save as fills, or a killed save as left,
// is no order.
TEST_F(OrderListsTest, ListsOnlyTheLocationsOwnOrdersAndReadsNoLink)
{
    namespace fs = std::filesystem;
    writeFile(L"Privat/Kunde.cfg", "FirmaID=Demo\r\n\r\n[Identitaet]\r\nName=Geheim\r\n");
    writeFile(L"Privat/01.cfg", "[00]\r\nDatum=2023-03-16 08:00\r\n");
    writeFile(L"Ablage/Echt/01.cfg", "\r\n");
    fs::create_symlink(fs::path(path(L"Privat/Kunde.cfg")), fs::path(path(L"Ablage/Echt/Kunde.cfg")));
    fs::create_symlink(fs::path(path(L"Privat/01.cfg")), fs::path(path(L"Ablage/Echt/02.cfg")));
    fs::create_directory_symlink(fs::path(path(L"Privat")), fs::path(path(L"Ablage/Verweis")));
    writeFile(L"Ablage/.Kopie.4711-3.tmp/01.cfg", "\r\n");

    for (const bool onlyWithFirstNumber : {true, false})
        EXPECT_EQ(Order::listOrders(location(), onlyWithFirstNumber), (OrderList{{L"Echt", L""}}));
    EXPECT_EQ(Order::listNumbers(location(), L"Echt"), (NumberList{{1, L""}, {2, L""}}));
    EXPECT_TRUE(Order::listNumbers(location(), L"Verweis").empty());
}

TEST_F(OrderListsTest, CustomerTextIsCompanyIdAndName)
{
    const struct {
        const char* file;
        const wchar_t* text;
    } cases[] = {
        {"FirmaID=Demo\r\n\r\n[Identitaet]\r\nName=Berg\r\n", L"Demo|Berg"},
        {"FirmaID=Demo\r\n", L"Demo|"},
        {"[Identitaet]\r\nName=Berg\r\n", L"Berg"},
        {"\r\n", L""},
    };
    for (const auto& c : cases) {
        writeFile(L"Ablage/Auftrag/01.cfg", "\r\n");
        writeFile(L"Ablage/Auftrag/Kunde.cfg", c.file);
        EXPECT_EQ(Order::listOrders(location()), (OrderList{{L"Auftrag", c.text}})) << c.file;
    }
    // A folder named Kunde.cfg holds no customer.
    std::filesystem::remove(std::filesystem::path(path(L"Ablage/Auftrag/Kunde.cfg")));
    makeDirectory(L"Ablage/Auftrag/Kunde.cfg");
    EXPECT_EQ(Order::listOrders(location()), (OrderList{{L"Auftrag", L""}}));
}

TEST_F(OrderListsTest, NothingListedWhereNoDirectoryIs)
{
    writeFile(L"Datei", "x");
    EXPECT_TRUE(Order::listOrders(path(L"Fehlt")).empty());
    EXPECT_TRUE(Order::listOrders(path(L"Datei")).empty());
    EXPECT_TRUE(Order::listNumbers(location(), L"Fehlt").empty());
    EXPECT_FALSE(Order::listNumberFiles(Tuvrin::Directory::open(path(L"Fehlt")), 1));
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(OrderListsTest, NumbersWithTheDateOfTheirFirstPosition)
{
    writeFile(L"Ablage/A/00.cfg", "[00]\r\nDatum=2023-03-16 08:00\r\n");
    writeFile(L"Ablage/A/01.cfg", "[00]\r\nDatum=2023-03-16 08:00\r\n\r\n[01]\r\nDatum=2024-01-01 10:00\r\n");
    writeFile(L"Ablage/A/02.cfg", "\r\n");
    writeFile(L"Ablage/A/03.cfg", "[00]\r\nDatum=1970-01-01\r\n");
    writeFile(L"Ablage/A/04.cfg", "[00]\r\nDatum=\r\n");
    writeFile(L"Ablage/A/05.cfg", "[01]\r\nDatum=2023-03-16 08:00\r\n");
    for (const wchar_t* name : {L"1.cfg", L"001.cfg", L"01.CFG", L"01.cfg.bak", L"Kunde.cfg"})
        writeFile(std::wstring(L"Ablage/A/") + name, "[00]\r\nDatum=2023-03-16 08:00\r\n");
    makeDirectory(L"Ablage/A/06.cfg");

    const NumberList numbers = Order::listNumbers(location(), L"A");
    ASSERT_EQ(numbers.size(), 6u);
    // A stray 00.cfg names no number: listed without reading it.
    EXPECT_EQ(numbers[0], (std::pair<std::uint32_t, std::wstring>{0, L""}));
    EXPECT_EQ(numbers[1], (std::pair<std::uint32_t, std::wstring>{1, L"2023-03-16, Do. 08:00 Uhr"}));
    EXPECT_EQ(numbers[2], (std::pair<std::uint32_t, std::wstring>{2, L""}));
    // A date without time does not parse: the current date and time stand in.
    EXPECT_EQ(numbers[3].first, 3u);
    EXPECT_EQ(numbers[3].second.substr(0, 15), Zorvel::formatDateTime(wxDateTime::Now(), L"%Y-%m-%d, %a."));
    EXPECT_TRUE(Tuvrin::endsWith(numbers[3].second, L" Uhr"));
    EXPECT_EQ(numbers[4], (std::pair<std::uint32_t, std::wstring>{4, L""}));
    // A damaged file is listed without date; its loader reported the damage.
    EXPECT_EQ(numbers[5], (std::pair<std::uint32_t, std::wstring>{5, L""}));
    ASSERT_EQ(messages().messages().size(), 1u);
    EXPECT_TRUE(messages().messages()[0].message.EndsWith("0 != 1"));
    EXPECT_FALSE(exists(L"Ablage/A/Desktop.ini")); // nothing was written
}

// Listing only reads: a name that holds no readable file (a link that points nowhere, a file
// removed by another program meanwhile, a named pipe) is listed without date, and nothing is
// created, written or waited for.
TEST_F(OrderListsTest, ListingNumbersNeverCreatesOrWaits)
{
    namespace fs = std::filesystem;
    writeFile(L"Ablage/A/01.cfg", "[00]\r\nDatum=2023-03-16 08:00\r\n");
    fs::create_symlink(fs::path(path(L"Ablage/ziel.cfg")), fs::path(path(L"Ablage/A/05.cfg")));
    ASSERT_EQ(::mkfifo(fs::path(path(L"Ablage/A/07.cfg")).c_str(), 0600), 0);

    const NumberList numbers = Order::listNumbers(location(), L"A");
    EXPECT_EQ(numbers, (NumberList{{1, L"2023-03-16, Do. 08:00 Uhr"}, {5, L""}, {7, L""}}));
    EXPECT_FALSE(fs::exists(fs::symlink_status(fs::path(path(L"Ablage/ziel.cfg")))));
    EXPECT_TRUE(fs::is_fifo(fs::path(path(L"Ablage/A/07.cfg"))));
    EXPECT_TRUE(messages().messages().empty());
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(fs::path(path(L"Ablage/A"))))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"01.cfg", "05.cfg", "07.cfg"}));
}

TEST_F(OrderListsTest, NumberFilesAreTheFilesStartingWithItsDigits)
{
    for (const wchar_t* name : {L"01.cfg", L"0100.txt", L"0199.txt", L"01.txt", L"01.sh", L"10.cfg", L"1000.txt",
                                L"02.cfg", L"0201.txt", L"Kunde.cfg"})
        writeFile(std::wstring(L"Auftrag/") + name, "x");
    makeDirectory(L"Auftrag/01");
    makeDirectory(L"Auftrag/01.bak");

    const Tuvrin::Directory order = Tuvrin::Directory::open(path(L"Auftrag"));
    EXPECT_EQ(*Order::listNumberFiles(order, 1),
              (std::vector<std::wstring>{L"01.cfg", L"01.sh", L"01.txt", L"0100.txt", L"0199.txt"}));
    EXPECT_EQ(*Order::listNumberFiles(order, 10), (std::vector<std::wstring>{L"10.cfg", L"1000.txt"}));
    EXPECT_TRUE(Order::listNumberFiles(order, 3)->empty());
}

} // namespace
