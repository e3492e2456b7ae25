// The backup of an order number's files: made, restored and removed, and what each failing
// step reports and leaves behind.
#include "base/FilesTesting.h"
#include "tests/PlantedNames.h"
#include "tests/UnprivilegedUser.h"
#include "tests/orders/OrderControllerFixture.h"

#include <cerrno>
#include <functional>
#include <map>

namespace {

using Zorvel::Order;

// Every entry of a folder with its content; folders show as "<Ordner>".
using Snapshot = std::map<std::string, std::string>;

class OrderBackupTest : public Zorvel::Testing::OrderControllerFixture {
protected:
    void SetUp() override
    {
        OrderControllerFixture::SetUp();
        writeNumberFiles();
        writeFile(orderPath(L"02.cfg"), "Typ=Angebot\r\n");
        writeFile(orderPath(L"Kunde.cfg"), "\r\n");
        std::filesystem::create_directories(std::filesystem::path(path(orderPath(L"01"))));
    }

    // Number 01 with its data file, two protocols and a start script; number 02 and the order's
    // own files must stay out of its backup.
    void writeNumberFiles() const
    {
        writeFile(orderPath(L"01.cfg"), "Typ=Rechnung\r\n");
        writeFile(orderPath(L"0100.txt"), "Protokoll 0\r\n");
        writeFile(orderPath(L"0101.txt"), "Protokoll 1\r\n");
        writeFile(orderPath(L"01.sh"), "#!/bin/sh\n");
    }

    Snapshot snapshot(const std::wstring& folder) const
    {
        Snapshot entries;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path(folder)))) {
            const std::wstring name = entry.path().filename().wstring();
            entries[entry.path().filename().string()] =
                entry.is_directory() ? "<Ordner>" : readFile(folder + L"/" + name);
        }
        return entries;
    }

    static std::wstring failure(const std::wstring& start, const std::wstring& reason)
    {
        return start + L" von \"K-1-01\" konnte nicht " + reason;
    }

    const std::wstring backup_ = orderPath(L"01.bak");
};

TEST_F(OrderBackupTest, RestoreBringsBackExactlyTheBackedUpFiles)
{
    const Snapshot before = snapshot(orderPath(L""));
    EXPECT_EQ(order().backupDirectory(), path(backup_));
    ASSERT_TRUE(order().createBackup(true));
    EXPECT_EQ(entries(backup_), (std::vector<std::string>{"01.cfg", "01.sh", "0100.txt", "0101.txt"}));

    // A command changes the number's files, then fails.
    std::filesystem::remove(std::filesystem::path(path(orderPath(L"0100.txt"))));
    writeFile(orderPath(L"0102.txt"), "neu\r\n");
    writeFile(orderPath(L"01.cfg"), "Typ=Angebot\r\n");
    writeFile(orderPath(L"0101.txt.swap"), "halb getauscht\r\n");
    ASSERT_TRUE(order().restoreBackup());
    EXPECT_EQ(snapshot(orderPath(L"")), before);
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(OrderBackupTest, ExistingBackupIsReplacedOnlyWhenItHoldsNothingOfItsOwn)
{
    // A backup left behind may be the only good copy (a restore that stopped halfway, a crash
    // while positions were renumbered): it is replaced only when asked to and when every entry
    // in it is an exact copy of the order's file.
    const std::wstring refused =
        failure(L"Eine Sicherung", L"erstellt werden,") + L"da bereits eine Sicherung dafür existiert!";
    const struct {
        const char* name;
        std::function<void()> meanwhile;
        bool replace;
        bool replaced;
    } cases[] = {
        {"exact copies, not asked to replace", [] {}, false, false},
        {"exact copies", [] {}, true, true},
        {"a file the order lacks", [this] { writeFile(backup_ + L"/0199.txt", "alt\r\n"); }, true, false},
        {"a protocol lost from the order",
         [this] { std::filesystem::remove(std::filesystem::path(path(orderPath(L"0100.txt")))); }, true, false},
        {"a data file changed since", [this] { writeFile(orderPath(L"01.cfg"), "Typ=Angebot\r\n"); }, true, false},
        {"a folder", [this] { std::filesystem::create_directory(std::filesystem::path(path(backup_ + L"/0150.txt"))); },
         true, false},
    };
    for (const auto& c : cases) {
        writeNumberFiles();
        ASSERT_TRUE(order().createBackup(true)) << c.name;
        c.meanwhile();
        const Snapshot left = snapshot(backup_);
        messages().clear();

        EXPECT_EQ(order().createBackup(c.replace), c.replaced) << c.name;
        if (c.replaced) {
            EXPECT_TRUE(messageTexts().empty()) << c.name;
        } else {
            EXPECT_EQ(snapshot(backup_), left) << c.name;
            EXPECT_EQ(messageTexts(), std::vector<std::wstring>{refused}) << c.name;
            EXPECT_EQ(messages().messages()[0].caption, "Fehler");
        }
        ASSERT_TRUE(order().removeBackup()) << c.name;
        EXPECT_FALSE(exists(backup_)) << c.name;
    }
    EXPECT_TRUE(order().removeBackup()); // none left: nothing to do
}

TEST_F(OrderBackupTest, NumberWithoutFilesNeedsNoBackup)
{
    order().uNumber_ = 7;
    EXPECT_TRUE(order().createBackup(true));
    EXPECT_FALSE(exists(orderPath(L"07.bak")));
    EXPECT_FALSE(order().restoreBackup());
    std::filesystem::create_directories(std::filesystem::path(path(orderPath(L"07.bak"))));
    EXPECT_FALSE(order().restoreBackup());
    EXPECT_EQ(messageTexts(),
              (std::vector<std::wstring>{
                  L"Die Sicherung von \"K-1-07\" konnte nicht wiederhergestellt werden,da diese nicht existiert!",
                  L"Die Sicherung von \"K-1-07\" konnte nicht wiederhergestellt werden,da sie keine Daten enthält!"}));
}

TEST_F(OrderBackupTest, FailedBackupIsReported)
{
    // A file where the backup folder must go.
    writeFile(backup_, "");
    EXPECT_FALSE(order().createBackup(true));
    std::filesystem::remove(std::filesystem::path(path(backup_)));
    // A protocol that cannot be read (a link to nothing): the backup stops there and the
    // command must not go on.
    std::filesystem::create_symlink("fehlt.txt", std::filesystem::path(path(orderPath(L"0150.txt"))));
    EXPECT_FALSE(order().createBackup(true));
    EXPECT_EQ(messageTexts(),
              (std::vector<std::wstring>{
                  failure(L"Eine Sicherung", L"erstellt werden,") + L"da das Erstellen des Verzeichnisses dafür fehlschlug!",
                  failure(L"Eine Sicherung", L"erstellt werden,") +
                      L"da die Datei \"0150.txt\" nicht kopiert werden konnte!\n\n"
                      L"An Stelle der Datei steht eine Verknüpfung."}));
    std::filesystem::remove(std::filesystem::path(path(orderPath(L"0150.txt"))));

    // An order directory whose names may be read but not looked at: no backup of part of the
    // number, or of none of it.
    namespace fs = std::filesystem;
    fs::permissions(fs::path(dir()), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(fs::path(path(orderPath(L""))), fs::perms::owner_read | fs::perms::others_read);
    TuvrinTesting::UnprivilegedUser().run([&] {
        messages().clear();
        EXPECT_FALSE(order().createBackup(true));
        EXPECT_EQ(messageTexts(),
                  std::vector<std::wstring>{failure(L"Eine Sicherung", L"erstellt werden,") +
                                            L"da das Auftragsverzeichnis nicht gelesen werden konnte!"});
    });
    fs::permissions(fs::path(path(orderPath(L""))), fs::perms::owner_all);
}

// A backup that stops at a file (a link, the disk full) removes the folder it made with the
// copies made so far: no backup of part of the number stays in the order directory, and the next
// one is made, also where a backup left behind would be refused.
TEST_F(OrderBackupTest, FailedBackupLeavesNoFolderBehind)
{
    const Snapshot before = snapshot(orderPath(L""));
    const struct {
        const char* label;
        std::function<void()> inject;
    } faults[] = {
        {"a link", [this] { std::filesystem::create_symlink("fehlt.txt", std::filesystem::path(path(orderPath(L"0150.txt")))); }},
        {"disk full", [] { Tuvrin::FilesTesting::injectFault(Tuvrin::FilesTesting::Call::Write, ENOSPC, 1, 1); }},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.label);
        fault.inject();
        EXPECT_FALSE(order().createBackup(true));
        Tuvrin::FilesTesting::clearFaults();
        std::filesystem::remove(std::filesystem::path(path(orderPath(L"0150.txt"))));
        EXPECT_EQ(snapshot(orderPath(L"")), before);
    }
    EXPECT_TRUE(order().createBackup(false));
    EXPECT_EQ(snapshot(backup_).size(), 4u);
}

TEST_F(OrderBackupTest, FailedRestoreKeepsWhatItCouldNotMoveInTheBackup)
{
    ASSERT_TRUE(order().createBackup(true));
    // A folder now stands where a backed-up protocol must go back.
    std::filesystem::remove(std::filesystem::path(path(orderPath(L"0101.txt"))));
    std::filesystem::create_directories(std::filesystem::path(path(orderPath(L"0101.txt"))));
    EXPECT_FALSE(order().restoreBackup());
    EXPECT_EQ(messageTexts(), std::vector<std::wstring>{failure(L"Die Sicherung", L"wiederhergestellt werden,") +
                                                        L"da die Datei \"0101.txt\" für die Wiederherstellung nicht "
                                                        L"verschoben werden konnte!\n\n"
                                                        L"An Stelle der Datei steht ein Verzeichnis."});
    // Nothing is lost: every file is either back or still in the backup.
    EXPECT_EQ(readFile(orderPath(L"0100.txt")), "Protokoll 0\r\n");
    EXPECT_EQ(readFile(backup_ + L"/0101.txt"), "Protokoll 1\r\n");
}

// Another member of the folder's group puts a link to a private file, a link to nothing or a
// named pipe at a name the backup reads or writes: a file of the number, the backup folder, an
// entry of a backup left behind. The backup stops there with its message; nothing is read or
// written through the name, and nothing waits for the pipe.
TEST_F(OrderBackupTest, NamesPlantedInTheOrderAreNeitherReadNorWrittenThrough)
{
    TuvrinTesting::PlantedNames planted(narrow(dir()));
    const std::wstring beginning = failure(L"Eine Sicherung", L"erstellt werden,");
    const struct {
        const wchar_t* name;
        const wchar_t* reason;
        bool causeNamed; // the copy that met what is planted names it
    } names[] = {
        {L"0150.txt", L"da die Datei \"0150.txt\" nicht kopiert werden konnte!", true},
        {L"01.bak", L"da das Erstellen des Verzeichnisses dafür fehlschlug!", false},
        {L"01.bak/0100.txt", L"da bereits eine Sicherung dafür existiert!", false},
    };
    for (const auto& at : names) {
        for (const auto& planting : TuvrinTesting::plantings) {
            SCOPED_TRACE(narrow(at.name) + ": " + planting.label);
            if (std::wstring(at.name).starts_with(L"01.bak/"))
                std::filesystem::create_directory(std::filesystem::path(path(backup_)));
            planted.plant(planting.what, narrow(path(orderPath(at.name))));
            messages().clear();
            EXPECT_FALSE(order().createBackup(true));
            std::wstring expected = beginning + at.reason;
            if (at.causeNamed)
                expected += planting.what == TuvrinTesting::Planted::NamedPipe
                                ? L"\n\nAn Stelle der Datei steht keine gewöhnliche Datei."
                                : L"\n\nAn Stelle der Datei steht eine Verknüpfung.";
            EXPECT_EQ(messageTexts(), std::vector<std::wstring>{expected});
            planted.expectLeftAlone();
            planted.expectNotCopiedInto(narrow(path(orderPath(L""))));
            std::filesystem::remove_all(std::filesystem::path(path(backup_)));
            std::filesystem::remove(std::filesystem::path(path(orderPath(at.name))));
        }
    }
    messages().clear();
    ASSERT_TRUE(order().createBackup(true));
    EXPECT_EQ(entries(backup_), (std::vector<std::string>{"01.cfg", "01.sh", "0100.txt", "0101.txt"}));
}

// The backup copies keep what their files may do: a start script stays executable when it comes
// back, and a private protocol stays private.
TEST_F(OrderBackupTest, CopiesKeepTheirFilesPermissions)
{
    namespace fs = std::filesystem;
    fs::permissions(fs::path(path(orderPath(L"01.sh"))), fs::perms::owner_all);
    fs::permissions(fs::path(path(orderPath(L"0100.txt"))), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(order().createBackup(true));
    EXPECT_EQ(fs::status(fs::path(path(backup_ + L"/01.sh"))).permissions() & fs::perms::all, fs::perms::owner_all);
    EXPECT_EQ(fs::status(fs::path(path(backup_ + L"/0100.txt"))).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(order().restoreBackup());
    EXPECT_EQ(fs::status(fs::path(path(orderPath(L"01.sh")))).permissions() & fs::perms::all, fs::perms::owner_all);
}

} // namespace
