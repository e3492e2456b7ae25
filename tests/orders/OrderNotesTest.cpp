// The notes file "0000.txt" keeps its previous text as the one backup "0000.txt.bak": a byte
// copy of the notes file itself, in place before the new text is written, and never what a link
// at either name points to.
#include "base/FilesTesting.h"
#include "tests/FileSizeLimit.h"
#include "tests/PlantedNames.h"
#include "tests/orders/OrderControllerFixture.h"

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Zorvel::Order;

class OrderNotesTest : public Zorvel::Testing::OrderControllerFixture {
protected:
    void SetUp() override
    {
        OrderControllerFixture::SetUp();
        writeFile(orderPath(L"0000.txt"), "Notizen\r\n");
    }
};

// The previous notes are kept byte for byte, also past a NUL byte (a notes file that another
// program wrote in UTF-16).
TEST_F(OrderNotesTest, BackupIsAByteCopy)
{
    const std::string utf16("N\0o\0t\0i\0z\0e\0n\0!\0", 16);
    writeFile(orderPath(L"0000.txt"), utf16);
    ASSERT_TRUE(Order::writeDiamondFile(L"neu"));
    EXPECT_EQ(readFile(orderPath(L"0000.txt")), "neu");
    EXPECT_EQ(readFile(orderPath(L"0000.txt.bak")), utf16);
    EXPECT_TRUE(messageTexts().empty());
}

// Another member of the folder's group puts a link to a private file, a link to nothing or a
// named pipe at a name the save reads or writes. At the notes' own name the save is refused with
// the backup's message (what is there is not taken for the previous notes); at the backup's name
// and the temporary names the save succeeds around it. Nothing is read or written through the
// name and nothing waits for the pipe.
TEST_F(OrderNotesTest, NamesPlantedInTheOrderAreNeitherReadNorWrittenThrough)
{
    TuvrinTesting::PlantedNames planted(narrow(dir()));
    const std::string order = narrow(path(orderPath(L"")));
    const struct {
        const char* name; // empty: at the temporary names of `temporariesOf`
        const char* temporariesOf;
        bool saved;
    } names[] = {
        {"0000.txt", "", false},
        {"0000.txt.bak", "", true},
        {"", "0000.txt.bak", true},
        {"", "0000.txt", true},
    };
    for (const auto& at : names) {
        for (const auto& planting : TuvrinTesting::plantings) {
            SCOPED_TRACE(std::string(at.name) + at.temporariesOf + ": " + planting.label);
            writeFile(orderPath(L"0000.txt"), "Notizen\r\n");
            if (*at.name != '\0')
                planted.plant(planting.what, order + "/" + at.name);
            else
                planted.plantAtTemporaries(planting.what, order, at.temporariesOf);
            messages().clear();

            EXPECT_EQ(Order::writeDiamondFile(L"neu"), at.saved);
            planted.expectLeftAlone();
            planted.expectNotCopiedInto(order);
            if (at.saved) {
                EXPECT_TRUE(messageTexts().empty());
                EXPECT_EQ(readFile(orderPath(L"0000.txt")), "neu");
                EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(fs::path(path(orderPath(L"0000.txt.bak"))))));
                EXPECT_EQ(readFile(orderPath(L"0000.txt.bak")), "Notizen\r\n");
            } else {
                // What stands at the name is told, and never read.
                const std::wstring cause = planting.what == TuvrinTesting::Planted::NamedPipe
                                               ? L"An Stelle der Datei steht keine gew\u00F6hnliche Datei."
                                               : L"An Stelle der Datei steht eine Verkn\u00FCpfung.";
                EXPECT_EQ(messageTexts(),
                          std::vector<std::wstring>{L"Die Sicherung konnte nicht angelegt werden werden!\n\n" + cause});
                EXPECT_FALSE(fs::exists(fs::symlink_status(fs::path(path(orderPath(L"0000.txt.bak"))))));
            }
            for (const std::string& name : entries(orderPath(L"")))
                fs::remove(fs::path(order + "/" + name));
        }
    }
}

// A save that fails at any step, as on a full disk, keeps the notes and the older backup: under
// its name, or, where even putting it back fails, under its temporary name with a message. The
// older backup is never deleted.
TEST_F(OrderNotesTest, FailedSaveNeverDeletesTheOlderBackup)
{
    using Tuvrin::FilesTesting::Call;
    // Each failure names its cause: the disk full at a rename, the notes larger than the file may grow.
    const std::wstring notSaved = L"Diamantendatei konnte nicht gespeichert werden!\n\nDie Datei ist zu gro\u00DF.";
    const std::wstring notMade =
        L"Die Sicherung konnte nicht angelegt werden werden!\n\nDer Datentr\u00E4ger ist voll.";
    const std::wstring leftAside; // stands for the message that names where the older backup is
    const struct {
        const char* failing;
        unsigned renamesBefore; // renames in the order folder that succeed before the failing ones
        unsigned renamesFailing;
        bool notesDoNotFit;
        std::vector<std::wstring> messages;
    } steps[] = {
        {"setting the older backup aside", 0, 1, false,
         {L"Die vorherige Sicherung konnte nicht entfernt werden!\n\nDer Datentr\u00E4ger ist voll."}},
        {"placing the new backup", 1, 1, false, {notMade}},
        {"placing the new backup and putting the older one back", 1, 2, false, {notMade, leftAside}},
        {"writing the notes", 0, 0, true, {notSaved}},
        {"writing the notes and putting the older backup back", 2, 1, true, {notSaved, leftAside}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.failing);
        writeFile(orderPath(L"0000.txt"), "Notizen\r\n");
        writeFile(orderPath(L"0000.txt.bak"), "\xC4ltere Notizen\r\n");
        messages().clear();
        Tuvrin::FilesTesting::injectFault(Call::Rename, ENOSPC, step.renamesFailing, step.renamesBefore);
        {
            std::optional<TuvrinTesting::FileSizeLimit> full;
            if (step.notesDoNotFit)
                full.emplace(50);
            EXPECT_FALSE(Order::writeDiamondFile(std::wstring(100, L'x')));
        }
        Tuvrin::FilesTesting::clearFaults();

        EXPECT_EQ(readFile(orderPath(L"0000.txt")), "Notizen\r\n");
        std::string kept = "0000.txt.bak";
        for (const std::string& name : entries(orderPath(L"")))
            kept = name.starts_with(".0000.txt.bak.") ? name : kept;
        const std::wstring keptWide(kept.begin(), kept.end());
        EXPECT_EQ(readFile(orderPath(keptWide)), "\xC4ltere Notizen\r\n");
        std::vector<std::wstring> expected = step.messages;
        for (std::wstring& text : expected) {
            if (text == leftAside)
                text = L"Die vorherige Sicherung konnte nicht zur\u00FCckgelegt werden und liegt als \"" + keptWide +
                       L"\" im Auftragsverzeichnis!";
        }
        EXPECT_EQ(messageTexts(), expected);
        for (const std::string& name : entries(orderPath(L"")))
            fs::remove(fs::path(narrow(path(orderPath(L"")))) / name);
    }
}

} // namespace
