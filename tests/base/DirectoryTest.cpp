// A directory held open while it is read or filled: what is copied from it is a regular file of
// the directory itself, never what a link there points to; what is made in it is made anew and
// never through a link that someone else put at a name; copies waiting under temporary names are
// put in place whole or not at all.
#include "base/Directory.h"

#include "base/Files.h"
#include "base/FilesTesting.h"

#include "ScratchDirectory.h"
#include "tests/PlantedNames.h"
#include "tests/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using TuvrinTesting::readBytes;
using TuvrinTesting::temporaryNameOfWrite;
using TuvrinTesting::namesIn;
using TuvrinTesting::ScratchDirectory;
using TuvrinTesting::writeBytes;

namespace {

namespace fs = std::filesystem;

std::string narrow(const std::wstring& text)
{
    return std::string(text.begin(), text.end()); // ASCII names only
}

using Placing = Tuvrin::Directory::Placing;

class DirectoryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        writeBytes(dir_.path("quelle.cfg"), "Typ=Rechnung\r\n");
        writeBytes(dir_.path("kostbar.txt"), "Daten des Benutzers");
    }

    // What another member of the folder's group may have put at a name: a link to a file of the
    // user, a link that points nowhere (writing through it would create the file), a named pipe,
    // a file, a folder.
    void plantEverything(const std::string& folder)
    {
        ASSERT_EQ(symlink(dir_.path("kostbar.txt").c_str(), (folder + "/link").c_str()), 0);
        ASSERT_EQ(symlink(dir_.path("neu.txt").c_str(), (folder + "/ins-leere").c_str()), 0);
        ASSERT_EQ(mkfifo((folder + "/leitung").c_str(), 0600), 0);
        writeBytes(folder + "/datei", "fremd");
        fs::create_directory(folder + "/ordner");
    }

    static constexpr const char* planted[] = {"link", "ins-leere", "leitung", "datei", "ordner"};

    // Everything planted is still there as it was, and nothing was written through it.
    void expectPlantedUntouched(const std::string& folder)
    {
        EXPECT_EQ(readBytes(dir_.path("kostbar.txt")), "Daten des Benutzers");
        EXPECT_FALSE(fs::exists(fs::symlink_status(dir_.path("neu.txt"))));
        EXPECT_TRUE(fs::is_symlink(folder + "/link"));
        EXPECT_TRUE(fs::is_symlink(folder + "/ins-leere"));
        EXPECT_TRUE(fs::is_fifo(folder + "/leitung"));
        EXPECT_EQ(readBytes(folder + "/datei"), "fremd");
        EXPECT_TRUE(fs::is_directory(folder + "/ordner"));
    }

    // The test's directory, held.
    const Tuvrin::Directory& scratch()
    {
        if (!scratch_.isOpen())
            scratch_ = Tuvrin::Directory::open(dir_.wpath());
        return scratch_;
    }

    ScratchDirectory dir_;
    Tuvrin::Directory scratch_;
};

TEST_F(DirectoryTest, MadeAnewOrNotAtAll)
{
    const Tuvrin::Directory copy = Tuvrin::Directory::create(dir_.wpath("Kopie"));
    ASSERT_TRUE(copy.isOpen());
    ASSERT_TRUE(copy.copyFileAs(scratch(), L"quelle.cfg", L"01.cfg"));
    EXPECT_EQ(readBytes(dir_.path("Kopie/01.cfg")), "Typ=Rechnung\r\n");
    const Tuvrin::Directory folder = copy.createDirectory(L"Tmp");
    ASSERT_TRUE(folder.isOpen());
    EXPECT_TRUE(folder.copyFileAs(scratch(), L"quelle.cfg", L"innen.cfg"));
    EXPECT_EQ(readBytes(dir_.path("Kopie/Tmp/innen.cfg")), "Typ=Rechnung\r\n");
    ASSERT_TRUE(copy.createLink(L"verweis", L"../quelle.cfg"));
    EXPECT_EQ(fs::read_symlink(dir_.path("Kopie/verweis")), "../quelle.cfg");
    ASSERT_TRUE(copy.createFile(L"leer.txt"));
    EXPECT_TRUE(fs::is_regular_file(dir_.path("Kopie/leer.txt")) && fs::is_empty(dir_.path("Kopie/leer.txt")));
    EXPECT_TRUE(copy.sync());

    // Every name that is taken is refused, whatever has it.
    plantEverything(dir_.path("Kopie"));
    for (const char* name : planted) {
        SCOPED_TRACE(name);
        const std::wstring wide(name, name + std::char_traits<char>::length(name));
        EXPECT_FALSE(copy.copyFileAs(scratch(), L"quelle.cfg", wide));
        EXPECT_FALSE(copy.createDirectory(wide).isOpen());
        EXPECT_FALSE(copy.createLink(wide, L"quelle.cfg"));
        EXPECT_FALSE(copy.createFile(wide));
    }
    expectPlantedUntouched(dir_.path("Kopie"));

    // No name reaches outside the directory.
    for (const std::wstring name : {L"", L".", L"..", L"../draussen", L"Tmp/innen2.cfg"}) {
        EXPECT_FALSE(copy.copyFileAs(scratch(), L"quelle.cfg", name));
        EXPECT_FALSE(copy.createDirectory(name).isOpen());
        EXPECT_FALSE(copy.createLink(name, L"quelle.cfg"));
        EXPECT_FALSE(copy.createFile(name));
    }
    EXPECT_FALSE(fs::exists(dir_.path("draussen")));
    EXPECT_FALSE(fs::exists(dir_.path("Kopie/Tmp/innen2.cfg")));

    // What cannot be copied leaves no file: a missing source, a pipe as source.
    EXPECT_FALSE(copy.copyFileAs(scratch(), L"fehlt.cfg", L"02.cfg"));
    EXPECT_FALSE(copy.copyFileAs(copy, L"leitung", L"03.cfg"));
    EXPECT_FALSE(fs::exists(dir_.path("Kopie/02.cfg")));
    EXPECT_FALSE(fs::exists(dir_.path("Kopie/03.cfg")));
}

TEST_F(DirectoryTest, CreatedOnlyWhereNothingIs)
{
    fs::create_directory(dir_.path("vorhanden"));
    fs::create_directory_symlink(dir_.path("vorhanden"), dir_.path("verweis"));
    EXPECT_FALSE(Tuvrin::Directory::create(dir_.wpath("vorhanden")).isOpen());
    EXPECT_FALSE(Tuvrin::Directory::create(dir_.wpath("verweis")).isOpen());
    EXPECT_FALSE(Tuvrin::Directory::create(dir_.wpath("fehlt/neu")).isOpen());
    // An existing directory is opened, also through a link to it.
    const Tuvrin::Directory held = Tuvrin::Directory::open(dir_.wpath("verweis"));
    ASSERT_TRUE(held.isOpen());
    EXPECT_TRUE(held.copyFileAs(scratch(), L"quelle.cfg", L"01.cfg"));
    EXPECT_TRUE(fs::exists(dir_.path("vorhanden/01.cfg")));
    EXPECT_FALSE(Tuvrin::Directory::open(dir_.wpath("quelle.cfg")).isOpen());
}

// The directory held is the one filled, even when someone moves it away and puts a link to
// another folder at its path.
TEST_F(DirectoryTest, FillsTheDirectoryItHoldsNotWhatIsAtItsPathLater)
{
    const Tuvrin::Directory copy = Tuvrin::Directory::create(dir_.wpath("Kopie"));
    ASSERT_TRUE(copy.isOpen());
    fs::create_directory(dir_.path("Benutzer"));
    fs::rename(dir_.path("Kopie"), dir_.path("Verschoben"));
    fs::create_directory_symlink(dir_.path("Benutzer"), dir_.path("Kopie"));
    EXPECT_TRUE(copy.copyFileAs(scratch(), L"quelle.cfg", L"01.cfg"));
    EXPECT_TRUE(fs::exists(dir_.path("Verschoben/01.cfg")));
    EXPECT_TRUE(namesIn(dir_.path("Benutzer")).empty());
}

TEST_F(DirectoryTest, StagedCopyIsPlacedWholeOrLeavesNothing)
{
    fs::create_directory(dir_.path("Auftrag"));
    const Tuvrin::Directory order = Tuvrin::Directory::open(dir_.wpath("Auftrag"));
    ASSERT_TRUE(order.isOpen());
    {
        Tuvrin::StagedFile staged = order.stageCopy(scratch(), L"quelle.cfg", L"06.cfg");
        ASSERT_TRUE(staged.isReady());
        // Waiting under a hidden temporary name that the whole-file writes clear away.
        const std::vector<std::string> names = namesIn(dir_.path("Auftrag"));
        ASSERT_EQ(names.size(), 1u);
        EXPECT_TRUE(names[0].starts_with(".06.cfg.") && names[0].ends_with(".tmp")) << names[0];
        EXPECT_TRUE(order.place(staged, L"06.cfg", Placing::NoReplace));
        EXPECT_FALSE(staged.isReady());
        EXPECT_FALSE(order.place(staged, L"07.cfg", Placing::NoReplace)); // used up
    }
    EXPECT_EQ(namesIn(dir_.path("Auftrag")), std::vector<std::string>{"06.cfg"});
    EXPECT_EQ(readBytes(dir_.path("Auftrag/06.cfg")), "Typ=Rechnung\r\n");

    // A copy that is not placed goes with its owner; one of a source that cannot be read is none.
    { Tuvrin::StagedFile dropped = order.stageCopy(scratch(), L"quelle.cfg", L"07.cfg"); }
    EXPECT_FALSE(order.stageCopy(scratch(), L"fehlt.cfg", L"07.cfg").isReady());
    EXPECT_FALSE(order.stageCopy(scratch(), L"quelle.cfg", L"../07.cfg").isReady());
    EXPECT_EQ(namesIn(dir_.path("Auftrag")), std::vector<std::string>{"06.cfg"});
}

TEST_F(DirectoryTest, PlacingReplacesOnlyWhatItMay)
{
    fs::create_directory(dir_.path("Auftrag"));
    plantEverything(dir_.path("Auftrag"));
    const Tuvrin::Directory order = Tuvrin::Directory::open(dir_.wpath("Auftrag"));
    for (const Placing placing : {Placing::NoReplace, Placing::ReplaceFile}) {
        for (const char* name : planted) {
            if (placing == Placing::ReplaceFile && std::string(name) == "datei")
                continue; // a file is replaced: below
            SCOPED_TRACE(name);
            const std::wstring wide(name, name + std::char_traits<char>::length(name));
            Tuvrin::StagedFile staged = order.stageCopy(scratch(), L"quelle.cfg", wide);
            ASSERT_TRUE(staged.isReady());
            EXPECT_FALSE(order.place(staged, wide, placing));
        }
    }
    expectPlantedUntouched(dir_.path("Auftrag"));
    EXPECT_EQ(namesIn(dir_.path("Auftrag")).size(), std::size(planted)); // no temporary file stays

    // A file of the name (left by an earlier attempt) is replaced, as is a missing one made.
    for (const std::wstring name : {L"datei", L"neu"}) {
        Tuvrin::StagedFile staged = order.stageCopy(scratch(), L"quelle.cfg", name);
        EXPECT_TRUE(order.place(staged, name, Placing::ReplaceFile));
    }
    EXPECT_EQ(readBytes(dir_.path("Auftrag/datei")), "Typ=Rechnung\r\n");
    EXPECT_EQ(readBytes(dir_.path("Auftrag/neu")), "Typ=Rechnung\r\n");
}

// Copying reads only the regular files of the held directory: a link there (to a file of the
// user, or to nothing) and a named pipe are neither read nor waited for, whoever put them there.
TEST_F(DirectoryTest, ReadsOnlyRegularFilesOfTheDirectoryItself)
{
    fs::create_directory(dir_.path("Quelle"));
    plantEverything(dir_.path("Quelle"));
    fs::create_directory_symlink(dir_.path("Quelle/ordner"), dir_.path("Quelle/ordnerverweis"));
    const Tuvrin::Directory source = Tuvrin::Directory::open(dir_.wpath("Quelle"));
    const Tuvrin::Directory copy = Tuvrin::Directory::create(dir_.wpath("Kopie"));
    ASSERT_TRUE(source.isOpen() && copy.isOpen());

    using Kind = Tuvrin::Directory::Kind;
    std::vector<Tuvrin::Directory::Entry> entries;
    ASSERT_TRUE(source.list(entries));
    std::vector<std::pair<std::wstring, Kind>> listed;
    for (const auto& entry : entries)
        listed.emplace_back(entry.sName_, entry.eKind_);
    EXPECT_EQ(listed, (std::vector<std::pair<std::wstring, Kind>>{{L"datei", Kind::File},
                                                                   {L"ins-leere", Kind::Link},
                                                                   {L"leitung", Kind::Other},
                                                                   {L"link", Kind::Link},
                                                                   {L"ordner", Kind::Directory},
                                                                   {L"ordnerverweis", Kind::Link}}));
    EXPECT_EQ(source.kindOf(L"fehlt"), Kind::None);
    EXPECT_EQ(source.kindOf(L"leitung"), Kind::Other);

    for (const wchar_t* name : {L"link", L"ins-leere", L"leitung", L"ordner", L"ordnerverweis", L"fehlt"}) {
        SCOPED_TRACE(narrow(name));
        EXPECT_FALSE(copy.copyFileAs(source, name, name));
        EXPECT_FALSE(copy.stageCopy(source, name, name).isReady());
        EXPECT_FALSE(copy.holdsCopyOf(source, name));
    }
    EXPECT_TRUE(namesIn(dir_.path("Kopie")).empty());
    expectPlantedUntouched(dir_.path("Quelle"));

    // A link is read as a link; a folder is opened only where it is itself.
    std::wstring target;
    ASSERT_TRUE(source.readLink(L"ins-leere", target));
    EXPECT_EQ(target, dir_.wpath("neu.txt"));
    EXPECT_FALSE(source.readLink(L"datei", target));
    EXPECT_TRUE(source.openDirectory(L"ordner").isOpen());
    EXPECT_FALSE(source.openDirectory(L"ordnerverweis").isOpen());
    EXPECT_FALSE(source.openDirectory(L"datei").isOpen());

    // The regular file is copied, with no more access than it had.
    fs::permissions(dir_.path("Quelle/datei"), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(copy.copyFileAs(source, L"datei", L"datei"));
    EXPECT_EQ(readBytes(dir_.path("Kopie/datei")), "fremd");
    EXPECT_EQ(fs::status(dir_.path("Kopie/datei")).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(copy.holdsCopyOf(source, L"datei"));
    writeBytes(dir_.path("Kopie/datei"), "fremd!");
    EXPECT_FALSE(copy.holdsCopyOf(source, L"datei"));
}

// A file of the held folder is read only where it is a regular file of the folder itself; what
// cannot be read is told apart from what is missing, and neither gives text. Run as a user for
// whom the permission bits count.
TEST_F(DirectoryTest, ReadsOnlyARegularFileOfItsOwn)
{
    using Result = Tuvrin::Directory::ReadResult;
    fs::create_directory(dir_.path("Auftrag"));
    plantEverything(dir_.path("Auftrag"));
    writeBytes(dir_.path("Auftrag/0101.txt"), "Stra\xDF" "e\r\n");
    writeBytes(dir_.path("Auftrag/0102.txt"), "Stra\xC3\x9F" "e\n"); // written by a Linux tool
    writeBytes(dir_.path("Auftrag/gesperrt.txt"), "geheim");
    fs::permissions(dir_.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(dir_.path("Auftrag/gesperrt.txt"), fs::perms::none);
    const TuvrinTesting::UnprivilegedUser user;
    user.give(dir_.path("Auftrag/leitung"));
    const struct {
        const wchar_t* name;
        Result result;
        const char* bytes;
        const wchar_t* text;
    } cases[] = {
        {L"0101.txt", Result::Read, "Stra\xDF" "e\r\n", L"Stra\u00DFe\r\n"},
        {L"0102.txt", Result::Read, "Stra\xC3\x9F" "e\n", L"Stra\u00DFe\n"},
        {L"fehlt.txt", Result::Missing, "", L""},
        {L"link", Result::Unreadable, "", L""},      // to a file the user may read
        {L"ins-leere", Result::Unreadable, "", L""}, // to nothing
        {L"leitung", Result::Unreadable, "", L""},
        {L"ordner", Result::Unreadable, "", L""},
        {L"gesperrt.txt", Result::Unreadable, "", L""},
        {L"../quelle.cfg", Result::Unreadable, "", L""},
    };
    user.run([&] {
        const Tuvrin::Directory order = Tuvrin::Directory::open(dir_.wpath("Auftrag"));
        for (const auto& c : cases) {
            SCOPED_TRACE(narrow(c.name));
            std::wstring text = L"alt";
            EXPECT_EQ(order.readTextFile(c.name, text), c.result);
            EXPECT_EQ(text, c.text);
            std::string bytes = "alt";
            EXPECT_EQ(order.readFileBytes(c.name, bytes), c.result);
            EXPECT_EQ(bytes, c.bytes);
        }
    });
    fs::permissions(dir_.path("Auftrag/gesperrt.txt"), fs::perms::owner_all);
}

// The folder held is told at its path by its identity; a link at the path, even one to the
// folder, or another folder put in its place, is not it.
TEST_F(DirectoryTest, IsAtItsPathOnlyItself)
{
    fs::create_directory(dir_.path("Auftrag"));
    fs::create_directory_symlink(dir_.path("Auftrag"), dir_.path("Verweis"));
    const Tuvrin::Directory order = Tuvrin::Directory::open(dir_.wpath("Auftrag"));
    EXPECT_TRUE(order.isAt(dir_.wpath("Auftrag")));
    EXPECT_FALSE(order.isAt(dir_.wpath("Verweis")));
    EXPECT_FALSE(order.isAt(dir_.wpath()));
    EXPECT_FALSE(order.isAt(dir_.wpath("fehlt")));
    EXPECT_FALSE(Tuvrin::Directory().isAt(dir_.wpath("Auftrag")));

    // Moved away, and a link to another folder put at its path.
    fs::create_directory(dir_.path("Benutzer"));
    fs::rename(dir_.path("Auftrag"), dir_.path("Verschoben"));
    fs::create_directory_symlink(dir_.path("Benutzer"), dir_.path("Auftrag"));
    EXPECT_FALSE(order.isAt(dir_.wpath("Auftrag")));
    EXPECT_TRUE(order.isAt(dir_.wpath("Verschoben")));
    fs::remove(dir_.path("Auftrag"));
    fs::create_directory(dir_.path("Auftrag"));
    EXPECT_FALSE(order.isAt(dir_.wpath("Auftrag")));
}

// A folder that cannot be read, or read but not searched, is no folder of nothing: listing it
// fails. Run as a user for whom the permission bits count.
TEST_F(DirectoryTest, FolderThatCannotBeReadWholeIsAFailure)
{
    fs::create_directories(dir_.path("halb/innen"));
    fs::create_directory(dir_.path("zu"));
    writeBytes(dir_.path("halb/datei"), "x");
    fs::permissions(dir_.path(), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(dir_.path("halb"), fs::perms::all & ~fs::perms::owner_exec & ~fs::perms::group_exec & ~fs::perms::others_exec);
    fs::permissions(dir_.path("zu"), fs::perms::none);
    const TuvrinTesting::UnprivilegedUser user;
    user.give(dir_.path("halb"));
    user.give(dir_.path("zu"));
    user.run([&] {
        const Tuvrin::Directory scratchDirectory = Tuvrin::Directory::open(dir_.wpath());
        const Tuvrin::Directory half = scratchDirectory.openDirectory(L"halb");
        std::vector<Tuvrin::Directory::Entry> entries;
        ASSERT_TRUE(half.isOpen());
        EXPECT_FALSE(half.list(entries));
        EXPECT_FALSE(scratchDirectory.openDirectory(L"zu").isOpen());
    });
    fs::permissions(dir_.path("halb"), fs::perms::owner_all);
    fs::permissions(dir_.path("zu"), fs::perms::owner_all);
}

// A read error of a folder's entries (a flaky network share) is no end of the folder: the listing
// and the removal that reads it fail, at its first read as after entries were read, and nothing
// of the folder is removed.
TEST_F(DirectoryTest, ReadErrorIsNoEndOfTheFolder)
{
    using Tuvrin::FilesTesting::Call;
    fs::create_directories(dir_.path("Auftrag/Tmp"));
    writeBytes(dir_.path("Auftrag/01.cfg"), "Typ=Rechnung\r\n");
    writeBytes(dir_.path("Auftrag/Tmp/notiz.txt"), "Notiz\r\n");
    const struct {
        const char* name;
        std::function<bool()> step;
    } steps[] = {
        {"Directory::list",
         [&] {
             std::vector<Tuvrin::Directory::Entry> entries;
             return Tuvrin::Directory::open(dir_.wpath("Auftrag")).list(entries);
         }},
        {"listDirectory", [&] { return !Tuvrin::listDirectory(dir_.wpath("Auftrag")).empty(); }},
        {"removeDirectory", [&] { return Tuvrin::removeDirectory(dir_.wpath("Auftrag"), true); }},
        {"Directory::remove", [&] { return scratch().remove(L"Auftrag"); }},
    };
    for (const unsigned readsBefore : {0u, 1u}) {
        for (const auto& step : steps) {
            SCOPED_TRACE(std::string(step.name) + " after " + std::to_string(readsBefore) + " reads");
            Tuvrin::FilesTesting::injectFault(Call::ReadDirectory, EIO, 1, readsBefore);
            EXPECT_FALSE(step.step());
            Tuvrin::FilesTesting::clearFaults();
            EXPECT_EQ(namesIn(dir_.path("Auftrag")), (std::vector<std::string>{"01.cfg", "Tmp"}));
            EXPECT_EQ(namesIn(dir_.path("Auftrag/Tmp")), std::vector<std::string>{"notiz.txt"});
        }
    }
}

// Whether a folder lies inside another is told by the identity of the directories held, so that
// another way to the same folder (a link, a second mount) is recognised.
TEST_F(DirectoryTest, SameOrBelowByIdentity)
{
    fs::create_directories(dir_.path("Auftrag/Tmp/tief"));
    fs::create_directory(dir_.path("Auftragsablage"));
    fs::create_directory_symlink(dir_.path("Auftrag"), dir_.path("Verweis"));
    fs::create_directory_symlink("../Auftrag/Tmp", dir_.path("Auftragsablage/innen"));
    const Tuvrin::Directory order = Tuvrin::Directory::open(dir_.wpath("Auftrag"));
    const struct {
        const char* path;
        bool inside;
    } cases[] = {
        {"Auftrag", true},
        {"Auftrag/Tmp/tief", true},
        {"Verweis", true},
        {"Verweis/Tmp", true},
        {"Auftragsablage/innen", true},
        {"Auftragsablage", false}, // a name that begins like the order's is no part of it
        {"", false},               // the folder around the order
        {"fehlt", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tuvrin::Directory::open(dir_.wpath(c.path)).isSameOrBelow(order), c.inside) << c.path;
    EXPECT_FALSE(order.isSameOrBelow(Tuvrin::Directory::open(dir_.wpath("fehlt"))));
    EXPECT_FALSE(Tuvrin::Directory::open(L"/").isSameOrBelow(order));

    // The folder held stays the one checked when it is moved into the order afterwards.
    const Tuvrin::Directory location = Tuvrin::Directory::open(dir_.wpath("Auftragsablage"));
    EXPECT_FALSE(location.isSameOrBelow(order));
    fs::rename(dir_.path("Auftragsablage"), dir_.path("Auftrag/Tmp/Ablage"));
    EXPECT_TRUE(location.isSameOrBelow(order));
}

// The order directory mounted a second time elsewhere: no link anywhere, only the identity tells.
// Runs in a child with a mount namespace of its own, so the test program keeps its own; skipped
// where mounting is not allowed.
TEST_F(DirectoryTest, SameOrBelowThroughASecondMount)
{
    fs::create_directories(dir_.path("Auftrag/Tmp"));
    fs::create_directory(dir_.path("Bind"));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // 2: mounting is not allowed here; 0: recognised; 1: not recognised.
        if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            mount(dir_.path("Auftrag").c_str(), dir_.path("Bind").c_str(), nullptr, MS_BIND, nullptr) != 0)
            _exit(2);
        const Tuvrin::Directory order = Tuvrin::Directory::open(dir_.wpath("Auftrag"));
        const bool recognised = Tuvrin::Directory::open(dir_.wpath("Bind")).isSameOrBelow(order) &&
                                Tuvrin::Directory::open(dir_.wpath("Bind/Tmp")).isSameOrBelow(order) &&
                                !Tuvrin::Directory::open(dir_.wpath()).isSameOrBelow(order);
        _exit(recognised ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "mounting is not allowed here";
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

// A folder filled under a hidden name gets its name only if nothing has it; one that cannot is
// removed with everything in it, never through a link in it.
TEST_F(DirectoryTest, TemporaryFolderIsNamedOrRemoved)
{
    const Tuvrin::Directory& location = scratch();
    std::wstring hidden;
    const Tuvrin::Directory copy = location.createTemporaryDirectory(L"K-2", hidden);
    ASSERT_TRUE(copy.isOpen());
    EXPECT_TRUE(hidden.starts_with(L".K-2.") && hidden.ends_with(L".tmp")) << narrow(hidden);
    EXPECT_EQ(location.kindOf(hidden), Tuvrin::Directory::Kind::Directory);
    ASSERT_TRUE(copy.copyFileAs(location, L"quelle.cfg", L"01.cfg"));
    ASSERT_TRUE(copy.createLink(L"verweis", dir_.wpath("kostbar.txt")));
    ASSERT_TRUE(copy.createDirectory(L"Tmp").isOpen());

    fs::create_directory_symlink(dir_.path(), dir_.path("K-3"));
    EXPECT_FALSE(location.rename(hidden, L"K-3")); // taken, by a link
    EXPECT_TRUE(location.rename(hidden, L"K-2"));
    EXPECT_EQ(readBytes(dir_.path("K-2/01.cfg")), "Typ=Rechnung\r\n");

    EXPECT_TRUE(location.remove(L"K-2"));
    EXPECT_FALSE(fs::exists(dir_.path("K-2")));
    EXPECT_EQ(readBytes(dir_.path("kostbar.txt")), "Daten des Benutzers");
    EXPECT_TRUE(location.remove(L"K-3")); // the link itself
    EXPECT_TRUE(fs::exists(dir_.path("quelle.cfg")));
}

// A copy that was killed leaves its hidden folder; the folders of such names that have not changed
// for an hour are removed with everything in them. What the program names so while it writes or
// copies is told from the names of the user's files and folders.
TEST_F(DirectoryTest, StaleTemporaryFoldersAreRemoved)
{
    const Tuvrin::Directory& location = scratch();
    std::wstring killedCopy;
    {
        const Tuvrin::Directory copy = location.createTemporaryDirectory(L"K-2", killedCopy);
        ASSERT_TRUE(copy.copyFileAs(location, L"quelle.cfg", L"01.cfg"));
        ASSERT_TRUE(copy.createDirectory(L"Tmp").isOpen());
        ASSERT_TRUE(copy.createLink(L"verweis", dir_.wpath("kostbar.txt")));
    }
    fs::create_directory(dir_.path("fremd"));
    writeBytes(dir_.path("fremd/innen.txt"), "fremd");
    enum class Made { Folder, File, LinkToFolder };
    const struct {
        std::string name;
        Made made;
        int minutesOld;
        bool temporary; // a name the program gives
        bool removed;
    } entries[] = {
        {narrow(killedCopy), Made::Folder, 120, true, true},
        {".K-1.4711-3.tmp", Made::Folder, 61, true, true},
        {".K-1.4711-4.tmp", Made::Folder, 10, true, false}, // a copy may still be at work
        {".K-1.4711-5.tmp", Made::File, 120, true, false},   // a write's own, cleared by the writes
        {".K-1.4711-6.tmp", Made::LinkToFolder, 120, true, false},
        {temporaryNameOfWrite(dir_.path(), "Kunde.cfg"), Made::File, 0, true, false},
        {"K-1", Made::Folder, 120, false, false},
        {".K-1.tmp", Made::Folder, 120, false, false},
        {".K-1.x-1.tmp", Made::Folder, 120, false, false},
        {"K-1.4711-7.tmp", Made::Folder, 120, false, false},
    };
    for (const auto& entry : entries) {
        const std::string path = dir_.path(entry.name);
        if (entry.made == Made::Folder)
            fs::create_directories(path);
        else if (entry.made == Made::File)
            writeBytes(path, "halb");
        else
            fs::create_directory_symlink(dir_.path("fremd"), path);
        const timespec then{std::time(nullptr) - entry.minutesOld * 60, 0};
        const timespec times[2] = {then, then};
        ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
        EXPECT_EQ(Tuvrin::isTemporaryName(std::wstring(entry.name.begin(), entry.name.end())), entry.temporary)
            << entry.name;
    }

    location.removeStaleTemporaryDirectories();
    for (const auto& entry : entries)
        EXPECT_EQ(fs::exists(fs::symlink_status(dir_.path(entry.name))), !entry.removed) << entry.name;
    EXPECT_EQ(readBytes(dir_.path("fremd/innen.txt")), "fremd");
    EXPECT_EQ(readBytes(dir_.path("kostbar.txt")), "Daten des Benutzers");
}

// A file moved aside comes back in place of whatever entry but a folder was put at its name
// meanwhile (a link is replaced itself), also when it is dropped, and goes only when it is removed
// on purpose; only a regular file is moved aside.
TEST_F(DirectoryTest, SetAsideAndPutBack)
{
    fs::create_directory(dir_.path("Auftrag"));
    writeBytes(dir_.path("Auftrag/0000.txt.bak"), "alt");
    plantEverything(dir_.path("Auftrag"));
    const Tuvrin::Directory order = Tuvrin::Directory::open(dir_.wpath("Auftrag"));
    for (const wchar_t* name : {L"link", L"ins-leere", L"leitung", L"ordner", L"fehlt"})
        EXPECT_FALSE(order.setAside(name).isReady()) << narrow(name);
    expectPlantedUntouched(dir_.path("Auftrag"));

    Tuvrin::StagedFile aside = order.setAside(L"0000.txt.bak");
    ASSERT_TRUE(aside.isReady());
    EXPECT_EQ(order.kindOf(L"0000.txt.bak"), Tuvrin::Directory::Kind::None);
    ASSERT_EQ(symlink(dir_.path("kostbar.txt").c_str(), dir_.path("Auftrag/0000.txt.bak").c_str()), 0);
    EXPECT_FALSE(order.place(aside, L"0000.txt.bak", Placing::ReplaceFile));
    EXPECT_FALSE(order.place(aside, L"ordner", Placing::Replace));
    ASSERT_TRUE(order.place(aside, L"0000.txt.bak", Placing::Replace));
    EXPECT_FALSE(fs::is_symlink(dir_.path("Auftrag/0000.txt.bak")));
    EXPECT_EQ(readBytes(dir_.path("Auftrag/0000.txt.bak")), "alt");
    EXPECT_EQ(readBytes(dir_.path("kostbar.txt")), "Daten des Benutzers");

    // Set aside and gone without being placed: back under its name, in place of a link put there
    // meanwhile; where a folder has the name, kept under its temporary name, never deleted.
    {
        Tuvrin::StagedFile dropped = order.setAside(L"0000.txt.bak");
        ASSERT_EQ(symlink(dir_.path("kostbar.txt").c_str(), dir_.path("Auftrag/0000.txt.bak").c_str()), 0);
    }
    EXPECT_FALSE(fs::is_symlink(dir_.path("Auftrag/0000.txt.bak")));
    EXPECT_EQ(readBytes(dir_.path("Auftrag/0000.txt.bak")), "alt");
    std::wstring kept;
    {
        Tuvrin::StagedFile dropped = order.setAside(L"0000.txt.bak");
        kept = dropped.temporaryName();
        fs::create_directory(dir_.path("Auftrag/0000.txt.bak"));
    }
    EXPECT_EQ(readBytes(dir_.path("Auftrag/" + narrow(kept))), "alt");

    // Put back, or removed for good, on purpose.
    fs::remove(dir_.path("Auftrag/0000.txt.bak"));
    fs::rename(dir_.path("Auftrag/" + narrow(kept)), dir_.path("Auftrag/0000.txt.bak"));
    aside = order.setAside(L"0000.txt.bak");
    EXPECT_TRUE(order.putBack(aside));
    EXPECT_FALSE(aside.isReady());
    EXPECT_EQ(readBytes(dir_.path("Auftrag/0000.txt.bak")), "alt");
    aside = order.setAside(L"0000.txt.bak");
    EXPECT_TRUE(order.remove(aside));
    EXPECT_EQ(namesIn(dir_.path("Auftrag")).size(), std::size(planted));
}

// Another program rewrites a source in place while it is copied: it is cut after the copy opened
// it, or its reads end early. A copy of a length the file never had is no copy: each fails with
// the cause changedWhileCopied and leaves nothing under the target's name.
TEST_F(DirectoryTest, CopyOfASourceCutMeanwhileFailsAndLeavesNothing)
{
    using Tuvrin::FilesTesting::Call;
    fs::create_directory(dir_.path("Ziel"));
    writeBytes(dir_.path("Ziel/alt.cfg"), "alt");
    const Tuvrin::Directory target = Tuvrin::Directory::open(dir_.wpath("Ziel"));
    const struct {
        const char* name;
        std::function<bool()> copy;
    } copies[] = {
        {"copyFile", [&] { return Tuvrin::copyFile(dir_.wpath("quelle.bin"), dir_.wpath("Ziel/alt.cfg")); }},
        {"copyFileAs", [&] { return target.copyFileAs(scratch(), L"quelle.bin", L"neu.cfg"); }},
        {"stageCopy", [&] { return target.stageCopy(scratch(), L"quelle.bin", L"neu.cfg").isReady(); }},
    };
    const struct {
        const char* name;
        std::function<void()> arrange;
    } cuts[] = {
        {"cut once the copy is made",
         [&] {
             Tuvrin::FilesTesting::setBeforeCreatingFile(
                 [&](const std::string&) { fs::resize_file(dir_.path("quelle.bin"), 1000); });
         }},
        {"its second read ends the file", [] { Tuvrin::FilesTesting::injectFault(Call::Read, 0, 1, 1); }},
    };
    for (const auto& cut : cuts) {
        for (const auto& copy : copies) {
            SCOPED_TRACE(std::string(copy.name) + ", " + cut.name);
            writeBytes(dir_.path("quelle.bin"), std::string(200000, 'q')); // more than one read
            Tuvrin::clearFileError();
            cut.arrange();
            EXPECT_FALSE(copy.copy());
            Tuvrin::FilesTesting::setBeforeCreatingFile({});
            Tuvrin::FilesTesting::clearFaults();
            EXPECT_EQ(Tuvrin::lastFileError(), Tuvrin::changedWhileCopied);
            EXPECT_EQ(namesIn(dir_.path("Ziel")), std::vector<std::string>{"alt.cfg"});
            EXPECT_EQ(readBytes(dir_.path("Ziel/alt.cfg")), "alt");
        }
    }
    // Read whole, exactly as long as it was, the copy is done.
    EXPECT_TRUE(target.copyFileAs(scratch(), L"quelle.bin", L"neu.cfg"));
    EXPECT_EQ(readBytes(dir_.path("Ziel/neu.cfg")), std::string(200000, 'q'));
}

// Another member of the folder's group swaps the held directory for a link to another folder at
// the moment a write creates its file, or before a removal or move: every file is written,
// replaced, removed and moved in the directory held, nothing lands in or goes from the link's
// target, and no temporary file is left anywhere.
TEST_F(DirectoryTest, WritesGoIntoTheDirectoryItHoldsEvenWhenSwappedMeanwhile)
{
    const auto swap = [this] {
        fs::rename(dir_.path("Auftrag"), dir_.path("Verschoben"));
        fs::create_directory_symlink(dir_.path("Privat"), dir_.path("Auftrag"));
    };
    const auto swapAtFirstCreation = [&] {
        Tuvrin::FilesTesting::setBeforeCreatingFile([&](const std::string&) {
            if (!fs::is_symlink(dir_.path("Auftrag")))
                swap();
        });
    };
    const struct {
        const char* name;
        bool createsAName; // swapped when it creates its first name; else before it starts
        std::function<bool(const Tuvrin::Directory&)> step;
        std::vector<std::string> left; // in the directory held afterwards
    } steps[] = {
        {"writeFile", true, [](const Tuvrin::Directory& order) { return order.writeFile(L"01.cfg", "neu"); },
         {"0101.txt", "01.bak", "01.cfg"}},
        {"writeTextFile", true,
         [](const Tuvrin::Directory& order) { return order.writeTextFile(L"Desktop.ini", L"M\u00fcller"); },
         {"01.bak", "01.cfg", "0101.txt", "Desktop.ini"}},
        {"removeFile", false, [](const Tuvrin::Directory& order) { return order.removeFile(L"0101.txt"); },
         {"01.bak", "01.cfg"}},
        {"moveTo", true,
         [](const Tuvrin::Directory& order) { return order.openDirectory(L"01.bak").moveTo(L"02.cfg", order); },
         {"01.bak", "01.cfg", "0101.txt", "02.cfg"}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        for (const char* folder : {"Auftrag", "Privat"}) {
            fs::create_directories(dir_.path(folder) + "/01.bak");
            writeBytes(dir_.path(folder) + "/01.cfg", "alt");
            writeBytes(dir_.path(folder) + "/0101.txt", "Protokoll");
            writeBytes(dir_.path(folder) + "/01.bak/02.cfg", "gesichert");
        }
        const Tuvrin::Directory order = Tuvrin::Directory::open(dir_.wpath("Auftrag"));
        if (step.createsAName)
            swapAtFirstCreation();
        else
            swap();

        EXPECT_TRUE(step.step(order));
        Tuvrin::FilesTesting::setBeforeCreatingFile({});
        ASSERT_TRUE(fs::is_symlink(dir_.path("Auftrag")));
        std::vector<std::string> left = step.left;
        std::sort(left.begin(), left.end());
        EXPECT_EQ(namesIn(dir_.path("Verschoben")), left);
        EXPECT_EQ(namesIn(dir_.path("Privat")), (std::vector<std::string>{"01.bak", "01.cfg", "0101.txt"}));
        EXPECT_EQ(readBytes(dir_.path("Privat/01.cfg")), "alt");
        EXPECT_EQ(readBytes(dir_.path("Privat/01.bak/02.cfg")), "gesichert");
        for (const char* folder : {"Auftrag", "Verschoben", "Privat"})
            fs::remove_all(dir_.path(folder));
    }
}

// A file's removal takes a file, a link (never what it points to) or a pipe, and never a folder.
TEST_F(DirectoryTest, RemovingAFileNeverRemovesAFolder)
{
    fs::create_directory(dir_.path("Auftrag"));
    plantEverything(dir_.path("Auftrag"));
    const Tuvrin::Directory order = Tuvrin::Directory::open(dir_.wpath("Auftrag"));
    EXPECT_FALSE(order.removeFile(L"ordner"));
    EXPECT_EQ(Tuvrin::lastFileError(), EISDIR);
    for (const wchar_t* name : {L"link", L"ins-leere", L"leitung", L"datei", L"fehlt"})
        EXPECT_TRUE(order.removeFile(name)) << narrow(name);
    EXPECT_FALSE(order.removeFile(L"../kostbar.txt"));
    EXPECT_EQ(namesIn(dir_.path("Auftrag")), std::vector<std::string>{"ordner"});
    EXPECT_EQ(readBytes(dir_.path("kostbar.txt")), "Daten des Benutzers");
}

} // namespace
