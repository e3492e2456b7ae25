// Every file of the open order is created, written, renamed and removed in the order directory
// that the order holds, never through its path: another member of the folder's group who swaps
// the directory for a link to a folder of their choice at the moment a step creates (or moves
// in) its first file sends nothing there, and no temporary file stays outside the directory held.
// A step that only removes a file finds the directory swapped before it starts.
#include "app/Main.h"
#include "base/FilesTesting.h"
#include "data/ProviderProgram.h"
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
        for (const wchar_t* name : {L"01.cfg", L"0100.txt", L"0101.txt", L"0000.txt", L"Desktop.ini", L"Kunde.cfg",
                                    L"AP.cfg", L"Sperrung.cfg", L"01.sh", L"K-1.sh"})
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

    // The order directory moves to "K-1.alt" and a link to "Privat" takes its place.
    void swapNow()
    {
        swapped_ = true;
        fs::rename(fs::path(path(orderPath(L""))), fs::path(path(L"Auftraege/K-1.alt")));
        fs::create_directory_symlink(fs::path(path(L"Privat")), fs::path(path(L"Auftraege/K-1")));
    }

    // The swap at the first file created or moved in whose name holds `part`, unless it was made.
    void swapAtCreationOf(const std::string& part)
    {
        Tuvrin::FilesTesting::setBeforeCreatingFile([this, part](const std::string& name) {
            if (!swapped_ && name.find(part) != std::string::npos)
                swapNow();
        });
    }

    // The program settings ask for the order's scripts.
    void askForScripts() const
    {
        writeFile(L"Zorvel.cfg", "SkriptAuftragFirma=true\r\nSkriptAuftragStart=true\r\n\r\n"
                                 "[Verzeichnisse]\r\nFirma=./Firma\r\n");
        ASSERT_TRUE(Zorvel::Main::getProgramProvider()->load());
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

    // The file of the order directory held, wherever it is now.
    std::string held(const wchar_t* name) const { return readFile(L"Auftraege/K-1.alt/" + std::wstring(name)); }

    // A step on the files of the open order, with the directory swapped while it runs.
    struct Step {
        const char* step;
        const char* swapAt; // the name (a part of it) whose creation the swap waits for
        std::function<void()> prepare;
        std::function<bool()> run;
        bool done;
        std::vector<std::wstring> messages;
        std::function<void()> expectHeld; // what the directory held holds afterwards
    };

    // Runs each step on the order files as SetUp wrote them: nothing goes to or stays in the
    // link's target or beside the directories, and the directory held has what the step made.
    void runSteps(const std::vector<Step>& steps)
    {
        const auto privateBefore = contents(L"Privat");
        for (const Step& step : steps) {
            SCOPED_TRACE(step.step);
            writeOrderFiles();
            messages().clear();
            step.prepare();
            swapAtCreationOf(step.swapAt);

            EXPECT_EQ(step.run(), step.done);
            EXPECT_TRUE(swapped_);
            EXPECT_EQ(contents(L"Privat"), privateBefore);
            EXPECT_EQ(entries(L"Auftraege"), (std::vector<std::string>{"K-1", "K-1.alt"}));
            for (const auto& [name, bytes] : contents(L"Auftraege/K-1.alt"))
                EXPECT_TRUE(!name.starts_with(".") && name != "01.bak") << name << " left behind";
            step.expectHeld();
            EXPECT_EQ(messageTexts(), step.messages);
            swapBack();
        }
    }

    bool swapped_ = false;
};

TEST_F(OrderHeldDirectoryTest, EveryFileOfTheOrderIsWrittenInTheDirectoryHeld)
{
    const std::string dataFile = readFile(orderPath(L"01.cfg"));
    Zorvel::DataOrder::Position protocol(0, nullptr);
    runSteps({
        {"the data file", ".01.cfg.", [] {}, [this] { return order().oOrder_->save(); }, true, {},
         [&] { EXPECT_NE(held(L"01.cfg").find("Programm="), std::string::npos); }},
        // The save then finds the directory moved and leaves the data file as it was.
        {"Desktop.ini", "", [] {}, [this] { return order().oOrder_->save(); }, false, {},
         [&] {
             EXPECT_NE(held(L"Desktop.ini").find("[.ShellClassInfo]"), std::string::npos);
             EXPECT_EQ(held(L"01.cfg"), dataFile);
         }},
        {"a protocol", "", [] {}, [&] { return protocol.saveProtocol(L"neu"); }, true, {},
         [&] { EXPECT_EQ(held(L"0100.txt"), "neu\r\n"); }},
        {"the notes", "", [] {}, [] { return Order::writeDiamondFile(L"neu"); }, true, {},
         [&] {
             EXPECT_EQ(held(L"0000.txt"), "neu");
             EXPECT_EQ(held(L"0000.txt.bak"), "Notizen\r\n");
         }},
        {"a backup's restore", "",
         [this] {
             ASSERT_TRUE(order().createBackup(false));
             writeFile(orderPath(L"0100.txt"), "ge\xE4ndert\r\n");
         },
         [this] { return order().restoreBackup(); }, true, {},
         [&] {
             EXPECT_EQ(held(L"0100.txt"), "Protokoll\r\n");
             EXPECT_EQ(held(L"01.cfg"), dataFile);
         }},
        {"the lock", "Sperrung", [] {}, [this] { return order().lockOrder(); }, true, {},
         [&] { EXPECT_NE(held(L"Sperrung.cfg").find("Auftrag=K-1\r\n"), std::string::npos); }},
        // The lock the step before took, removed when the order closes.
        {"the lock's removal", "", [this] { swapNow(); }, [this] { return order().unlockOrder(); }, true, {},
         [&] { EXPECT_FALSE(fs::exists(fs::path(path(L"Auftraege/K-1.alt/Sperrung.cfg")))); }},
        {"the start script", "01.sh", [this] { askForScripts(); }, [this] { return order().writeStartScript(); }, true,
         {}, [&] { EXPECT_TRUE(held(L"01.sh").starts_with("#!/bin/sh\n")); }},
        {"the company script", "K-1.sh", [this] { askForScripts(); }, [this] { return order().writeCompanyScript(); },
         true, {}, [&] { EXPECT_TRUE(held(L"K-1.sh").starts_with("#!/bin/sh\n")); }},
        {"protocols exchanged by a move", "", [this] { writeFile(orderPath(L"0101.txt"), "Zweites\r\n"); },
         [] { return Order::exchangeProtocols(0, 1); }, true, {},
         [&] {
             EXPECT_EQ(held(L"0100.txt"), "Zweites\r\n");
             EXPECT_EQ(held(L"0101.txt"), "Protokoll\r\n");
         }},
        {"a protocol removed by a delete", "", [this] { swapNow(); }, [this] { return order().removeProtocol(0); },
         true, {}, [&] { EXPECT_FALSE(fs::exists(fs::path(path(L"Auftraege/K-1.alt/0100.txt")))); }},
        // Position 00 deleted: 01 is renumbered with its protocol.
        {"a protocol renumbered by a delete", "",
         [this] {
             Zorvel::DataOrder& record = *order().oOrder_->oData_;
             record.addPosition();
             ASSERT_TRUE(record.removePosition(0));
             fs::remove(fs::path(path(orderPath(L"0100.txt"))));
             writeFile(orderPath(L"0101.txt"), "Zweites\r\n");
         },
         [this] { return order().oOrder_->renumberProtocols(); }, true, {},
         [&] {
             EXPECT_EQ(held(L"0100.txt"), "Zweites\r\n");
             EXPECT_FALSE(fs::exists(fs::path(path(L"Auftraege/K-1.alt/0101.txt"))));
         }},
    });
}

// The files an open makes where they are missing (the company has no templates for them).
TEST_F(OrderHeldDirectoryTest, FilesMadeAnewAreMadeInTheDirectoryHeld)
{
    const auto missing = [this](const wchar_t* name) {
        return [this, name] { fs::remove(fs::path(path(orderPath(name)))); };
    };
    runSteps({
        {"the customer settings", "", missing(L"Kunde.cfg"), [this] { return order().createCustomerFile(true); }, true,
         {L"Die Kundenkonfiguration wurde nicht gefunden!\nDiese wird nun neu erstellt..."},
         [&] { EXPECT_NE(held(L"Kunde.cfg").find("[Identitaet]"), std::string::npos); }},
        {"the contact list", "", missing(L"AP.cfg"), [this] { return order().createContactFile(true); }, true,
         {L"Die Kontaktliste wurde nicht gefunden!\nDiese wird nun neu erstellt..."},
         [&] { EXPECT_FALSE(held(L"AP.cfg").empty()); }},
        {"the notes", "", missing(L"0000.txt"), [this] { return order().createDiamondFile(true); }, true,
         {L"Keine Vorlage f\u00fcr die Diamantendatei vorhanden!\nErzeuge neue, leere Datei..."},
         [&] { EXPECT_TRUE(fs::exists(fs::path(path(L"Auftraege/K-1.alt/0000.txt")))); }},
        {"the data file", "", missing(L"01.cfg"), [this] { return order().createConfigFile(false); }, true, {},
         [&] { EXPECT_EQ(held(L"01.cfg"), "\r\n"); }},
    });
}

} // namespace
