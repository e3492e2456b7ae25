// Every file of the open order is created, written, renamed and removed in the order directory
// that the order holds, never through its path: another member of the folder's group who swaps
// the directory for a link to a folder of their choice at the moment a step creates (or moves
// in) its first file sends nothing there, and no temporary file stays outside the directory held.
#include "base/FilesTesting.h"
#include "orders/DataOrder.h"
#include "orders/ProviderOrder.h"
#include "tests/orders/OrderControllerFixture.h"

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Zorvel::Order;

class OrderHeldDirectoryTest : public Zorvel::Testing::OrderControllerFixture {
protected:
    void SetUp() override
    {
        OrderControllerFixture::SetUp();
        for (const wchar_t* name : {L"01.cfg", L"0100.txt", L"0000.txt", L"Desktop.ini"})
            writeFile(L"Privat/" + std::wstring(name), "privat");
        writeOrderFiles();
        ASSERT_TRUE(order().loadConfig());
    }

    void TearDown() override
    {
        Tuvrin::FilesTesting::setBeforeCreatingFile({});
        OrderControllerFixture::TearDown();
    }

    void writeOrderFiles() const
    {
        writeFile(orderPath(L"01.cfg"), "Typ=Rechnung\r\n\r\n[00]\r\nArtikelText=Arbeit\r\n");
        writeFile(orderPath(L"0100.txt"), "Protokoll\r\n");
        writeFile(orderPath(L"0000.txt"), "Notizen\r\n");
    }

    // At the first file created or moved in whose name holds `part`, the order directory moves to
    // "K-1.alt" and a link to "Privat" takes its place.
    void swapAtCreationOf(const std::string& part)
    {
        Tuvrin::FilesTesting::setBeforeCreatingFile([this, part](const std::string& name) {
            if (swapped_ || name.find(part) == std::string::npos)
                return;
            swapped_ = true;
            fs::rename(fs::path(path(orderPath(L""))), fs::path(path(L"Auftraege/K-1.alt")));
            fs::create_directory_symlink(fs::path(path(L"Privat")), fs::path(path(L"Auftraege/K-1")));
        });
    }

    // The order directory back at its path, as before the step.
    void swapBack()
    {
        Tuvrin::FilesTesting::setBeforeCreatingFile({});
        if (swapped_) {
            fs::remove(fs::path(path(L"Auftraege/K-1")));
            fs::rename(fs::path(path(L"Auftraege/K-1.alt")), fs::path(path(orderPath(L""))));
        }
        swapped_ = false;
    }

    // Every entry of a folder with its content.
    std::map<std::string, std::string> contents(const std::wstring& folder) const
    {
        std::map<std::string, std::string> entries;
        for (const auto& entry : fs::directory_iterator(fs::path(path(folder))))
            entries[entry.path().filename().string()] =
                entry.is_directory() ? "<Ordner>" : readFile(folder + L"/" + entry.path().filename().wstring());
        return entries;
    }

    bool swapped_ = false;
};

TEST_F(OrderHeldDirectoryTest, EveryFileOfTheOrderGoesIntoTheDirectoryHeld)
{
    const auto privateBefore = contents(L"Privat");
    const std::string dataFile = readFile(orderPath(L"01.cfg"));
    const auto held = [this](const wchar_t* name) { return readFile(L"Auftraege/K-1.alt/" + std::wstring(name)); };
    Zorvel::DataOrder::Position protocol(0, nullptr);
    const struct {
        const char* step;
        const char* swapAt; // the name (a part of it) whose creation the swap waits for
        std::function<void()> prepare;
        std::function<bool()> run;
        bool done;
        std::function<void()> expectHeld; // what the directory held holds afterwards
    } steps[] = {
        {"the data file", ".01.cfg.", [] {}, [this] { return order().oOrder_->save(); }, true,
         [&] { EXPECT_NE(held(L"01.cfg").find("Programm="), std::string::npos); }},
        // The save then finds the directory moved and leaves the data file as it was.
        {"Desktop.ini", "", [] {}, [this] { return order().oOrder_->save(); }, false,
         [&] {
             EXPECT_NE(held(L"Desktop.ini").find("[.ShellClassInfo]"), std::string::npos);
             EXPECT_EQ(held(L"01.cfg"), dataFile);
         }},
        {"a protocol", "", [] {}, [&] { return protocol.saveProtocol(L"neu"); }, true,
         [&] { EXPECT_EQ(held(L"0100.txt"), "neu\r\n"); }},
        {"the notes", "", [] {}, [] { return Order::writeDiamondFile(L"neu"); }, true,
         [&] {
             EXPECT_EQ(held(L"0000.txt"), "neu");
             EXPECT_EQ(held(L"0000.txt.bak"), "Notizen\r\n");
         }},
        {"a backup's restore", "",
         [this] {
             ASSERT_TRUE(order().createBackup(false));
             writeFile(orderPath(L"0100.txt"), "ge\xE4ndert\r\n");
         },
         [this] { return order().restoreBackup(); }, true,
         [&] {
             EXPECT_EQ(held(L"0100.txt"), "Protokoll\r\n");
             EXPECT_EQ(held(L"01.cfg"), dataFile);
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        writeOrderFiles();
        step.prepare();
        swapAtCreationOf(step.swapAt);

        EXPECT_EQ(step.run(), step.done);
        EXPECT_TRUE(swapped_);
        EXPECT_EQ(contents(L"Privat"), privateBefore);
        EXPECT_EQ(entries(L"Auftraege"), (std::vector<std::string>{"K-1", "K-1.alt"}));
        for (const auto& [name, bytes] : contents(L"Auftraege/K-1.alt"))
            EXPECT_TRUE(!name.starts_with(".") && name != "01.bak") << name << " left behind";
        step.expectHeld();
        EXPECT_TRUE(messageTexts().empty());
        swapBack();
    }
}

} // namespace
