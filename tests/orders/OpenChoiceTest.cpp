// The choice an open works on: the check that decides whether it may be taken.
#include "orders/OpenChoice.h"

#include "base/FilesTesting.h"
#include "tests/orders/OrderFixture.h"

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace {

using Zorvel::OpenChoice;
using Numbers = std::vector<std::uint32_t>;

// "Ablage" holds the order K-1 with the numbers 01, 02 and 05, and the folder "Ohne Eins" with
// only 02 (no order: number 1 is missing). "Gesperrt" cannot be written to: the write test's
// file name is taken by a folder.
const wchar_t* const folderAtTheProbe =
    L"In diesem Verzeichnis kann nicht geschrieben werden!\n\nAn Stelle der Datei steht ein Verzeichnis.";

class OpenChoiceTest : public Zorvel::Testing::OrderFixture {
protected:
    void SetUp() override
    {
        OrderFixture::SetUp();
        for (const wchar_t* file : {L"Ablage/K-1/01.cfg", L"Ablage/K-1/02.cfg", L"Ablage/K-1/05.cfg",
                                    L"Ablage/Ohne Eins/02.cfg", L"Gesperrt/K-1/01.cfg"})
            writeFile(file, "\r\n");
        std::filesystem::create_directories(std::filesystem::path(path(L"Gesperrt/accessibility_test_file")));
    }
};

TEST_F(OpenChoiceTest, CheckReportsTheFirstFailure)
{
    const Numbers listed{1, 2, 5};
    const struct {
        const wchar_t* location;
        const wchar_t* id;
        std::uint32_t number;
        bool readOnly;
        bool newOrder;
        Numbers numbers;
        const wchar_t* message;
    } cases[] = {
        {L"./Ablage", L"K-1", 5, false, false, listed, L""}, // relative: checked in absolute form
        {L"Ablage", L"K-1", 6, false, true, listed, L""},    // the next number
        {L"Ablage", L"Neu", 1, false, true, {}, L""},
        {L"", L"K-1", 1, false, false, listed, L"Ungültiger Speicherort!"},
        {L"Fehlt", L"K-1", 1, false, false, listed, L"Verzeichnis existiert nicht!"},
        {L"Ablage/K-1/01.cfg", L"K-1", 1, false, false, listed, L"Verzeichnis existiert nicht!"},
        {L"Gesperrt", L"K-1", 1, false, false, {1}, folderAtTheProbe},
        {L"Gesperrt", L"K-1", 1, true, false, {1}, L""}, // read-only needs no write access
        {L"Ablage", L"", 1, false, false, listed, L"Ungültiger Auftrag!"},
        {L"Ablage", L"K/1", 1, false, true, {}, L"Ungültiger Auftrag!"},
        {L"Ablage", L"..", 1, false, true, {}, L"Ungültiger Auftrag!"},
        {L"Ablage", L".", 1, false, true, {}, L"Ungültiger Auftrag!"},
        {L"Ablage", L"K\t1", 1, false, true, {}, L"Ungültiger Auftrag!"},
        {L"Ablage", L" K-1 ", 1, false, true, {}, L""}, // blanks are part of the name
        {L"Ablage", L"K-1", 0, false, false, listed, L"Ungültige Auftragsnummer!"},
        {L"Ablage", L"K-1", 3, false, true, listed, L"Ungültige Auftragsnummer!"}, // a gap is no number
        {L"Ablage", L"K-1", 7, false, true, listed, L"Ungültige Auftragsnummer!"},
        {L"Ablage", L"Neu", 2, false, true, {}, L"Ungültige Auftragsnummer!"},
        {L"Ablage", L"K-1", 100, false, true, {99}, L"Ungültige Auftragsnummer!"}, // two digits at most
        {L"Ablage", L"K-1", 1, false, true, listed, L"Diese Auftragsnummer existiert bereits!"},
    };
    for (const auto& c : cases) {
        const OpenChoice choice{c.location, c.id, c.number, c.readOnly, c.newOrder, c.numbers};
        EXPECT_EQ(choice.firstFailure(), c.message) << narrow(c.location) << " " << narrow(c.id) << " " << c.number;
    }
    // The write test leaves nothing behind, and nothing is shown.
    EXPECT_FALSE(exists(L"Ablage/accessibility_test_file"));
    EXPECT_FALSE(exists(L"Ablage/accessibility_test_folder"));
    EXPECT_TRUE(messages().messages().empty());
}

// The write test names what stopped it: a missing right as always, any other cause (a full
// disk) with its own sentence.
TEST_F(OpenChoiceTest, FailedWriteTestNamesItsCause)
{
    using Tuvrin::FilesTesting::Call;
    const struct {
        const char* cause;
        Call call;
        int error;
        const wchar_t* message;
    } causes[] = {
        {"full disk", Call::Write, ENOSPC,
         L"In diesem Verzeichnis kann nicht geschrieben werden!\n\nDer Datentr\u00e4ger ist voll."},
        {"no right", Call::Create, EACCES, L"Keine ausreichenden Rechte in diesem Verzeichnis!"},
        {"write-protected medium", Call::Create, EROFS, L"Keine ausreichenden Rechte in diesem Verzeichnis!"},
    };
    for (const auto& c : causes) {
        Tuvrin::FilesTesting::injectFault(c.call, c.error);
        const OpenChoice choice{L"Ablage", L"K-1", 1, false, false, {1, 2, 5}};
        EXPECT_EQ(choice.firstFailure(), c.message) << c.cause;
        Tuvrin::FilesTesting::clearFaults();
        EXPECT_FALSE(exists(L"Ablage/accessibility_test_file")) << c.cause;
    }
    EXPECT_EQ((OpenChoice{L"Gesperrt", L"K-1", 1, false, false, {1}}.firstFailure()), folderAtTheProbe);
}

} // namespace
