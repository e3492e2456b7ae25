// A directory held open while it is filled: what is made in it is made anew and never through a
// link that someone else put at a name, and copies waiting under temporary names are put in place
// whole or not at all.
#include "base/Files.h"

#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

using TuvrinTesting::readBytes;
using TuvrinTesting::namesIn;
using TuvrinTesting::ScratchDirectory;
using TuvrinTesting::writeBytes;

namespace {

namespace fs = std::filesystem;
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

    ScratchDirectory dir_;
};

TEST_F(DirectoryTest, MadeAnewOrNotAtAll)
{
    const Tuvrin::Directory copy = Tuvrin::Directory::create(dir_.wpath("Kopie"));
    ASSERT_TRUE(copy.isOpen());
    ASSERT_TRUE(copy.copyFileAs(dir_.wpath("quelle.cfg"), L"01.cfg"));
    EXPECT_EQ(readBytes(dir_.path("Kopie/01.cfg")), "Typ=Rechnung\r\n");
    const Tuvrin::Directory folder = copy.createDirectory(L"Tmp");
    ASSERT_TRUE(folder.isOpen());
    EXPECT_TRUE(folder.copyFileAs(dir_.wpath("quelle.cfg"), L"innen.cfg"));
    EXPECT_EQ(readBytes(dir_.path("Kopie/Tmp/innen.cfg")), "Typ=Rechnung\r\n");
    ASSERT_TRUE(copy.createLink(L"verweis", L"../quelle.cfg"));
    EXPECT_EQ(fs::read_symlink(dir_.path("Kopie/verweis")), "../quelle.cfg");
    EXPECT_TRUE(copy.sync());

    // Every name that is taken is refused, whatever has it.
    plantEverything(dir_.path("Kopie"));
    for (const char* name : planted) {
        SCOPED_TRACE(name);
        const std::wstring wide(name, name + std::char_traits<char>::length(name));
        EXPECT_FALSE(copy.copyFileAs(dir_.wpath("quelle.cfg"), wide));
        EXPECT_FALSE(copy.createDirectory(wide).isOpen());
        EXPECT_FALSE(copy.createLink(wide, L"quelle.cfg"));
    }
    expectPlantedUntouched(dir_.path("Kopie"));

    // No name reaches outside the directory.
    for (const std::wstring name : {L"", L".", L"..", L"../draussen", L"Tmp/innen2.cfg"}) {
        EXPECT_FALSE(copy.copyFileAs(dir_.wpath("quelle.cfg"), name));
        EXPECT_FALSE(copy.createDirectory(name).isOpen());
        EXPECT_FALSE(copy.createLink(name, L"quelle.cfg"));
    }
    EXPECT_FALSE(fs::exists(dir_.path("draussen")));
    EXPECT_FALSE(fs::exists(dir_.path("Kopie/Tmp/innen2.cfg")));

    // What cannot be copied leaves no file: a missing source, a pipe as source.
    EXPECT_FALSE(copy.copyFileAs(dir_.wpath("fehlt.cfg"), L"02.cfg"));
    EXPECT_FALSE(copy.copyFileAs(dir_.wpath("Kopie/leitung"), L"03.cfg"));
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
    EXPECT_TRUE(held.copyFileAs(dir_.wpath("quelle.cfg"), L"01.cfg"));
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
    EXPECT_TRUE(copy.copyFileAs(dir_.wpath("quelle.cfg"), L"01.cfg"));
    EXPECT_TRUE(fs::exists(dir_.path("Verschoben/01.cfg")));
    EXPECT_TRUE(namesIn(dir_.path("Benutzer")).empty());
}

TEST_F(DirectoryTest, StagedCopyIsPlacedWholeOrLeavesNothing)
{
    fs::create_directory(dir_.path("Auftrag"));
    const Tuvrin::Directory order = Tuvrin::Directory::open(dir_.wpath("Auftrag"));
    ASSERT_TRUE(order.isOpen());
    {
        Tuvrin::StagedFile staged = order.stageCopy(dir_.wpath("quelle.cfg"), L"06.cfg");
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
    { Tuvrin::StagedFile dropped = order.stageCopy(dir_.wpath("quelle.cfg"), L"07.cfg"); }
    EXPECT_FALSE(order.stageCopy(dir_.wpath("fehlt.cfg"), L"07.cfg").isReady());
    EXPECT_FALSE(order.stageCopy(dir_.wpath("quelle.cfg"), L"../07.cfg").isReady());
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
            Tuvrin::StagedFile staged = order.stageCopy(dir_.wpath("quelle.cfg"), wide);
            ASSERT_TRUE(staged.isReady());
            EXPECT_FALSE(order.place(staged, wide, placing));
        }
    }
    expectPlantedUntouched(dir_.path("Auftrag"));
    EXPECT_EQ(namesIn(dir_.path("Auftrag")).size(), std::size(planted)); // no temporary file stays

    // A file of the name (left by an earlier attempt) is replaced, as is a missing one made.
    for (const std::wstring name : {L"datei", L"neu"}) {
        Tuvrin::StagedFile staged = order.stageCopy(dir_.wpath("quelle.cfg"), name);
        EXPECT_TRUE(order.place(staged, name, Placing::ReplaceFile));
    }
    EXPECT_EQ(readBytes(dir_.path("Auftrag/datei")), "Typ=Rechnung\r\n");
    EXPECT_EQ(readBytes(dir_.path("Auftrag/neu")), "Typ=Rechnung\r\n");
}

} // namespace
