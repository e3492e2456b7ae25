// The notes file "0000.txt" keeps its previous text as the one backup "0000.txt.bak": a byte
// copy of the notes file itself, in place before the new text is written, and never what a link
// at either name points to.
#include "tests/PlantedNames.h"
#include "tests/orders/OrderControllerFixture.h"

#include <filesystem>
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
                EXPECT_EQ(messageTexts(), std::vector<std::wstring>{L"Die Sicherung konnte nicht angelegt werden werden!"});
                EXPECT_FALSE(fs::exists(fs::symlink_status(fs::path(path(orderPath(L"0000.txt.bak"))))));
            }
            for (const std::string& name : entries(orderPath(L"")))
                fs::remove(fs::path(order + "/" + name));
        }
    }
}

} // namespace
