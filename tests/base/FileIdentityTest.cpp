// Which entry a path names: the identity follows the entry through a rename, tells a file
// rewritten whole from the old one, and belongs to a symbolic link itself.
#include "base/Files.h"
#include "base/System.h"

#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

TEST(FileIdentity, FollowsTheEntryNotTheName)
{
    TuvrinTesting::ScratchDirectory dir;
    TuvrinTesting::writeBytes(dir.path("a.cfg"), "eins");
    TuvrinTesting::writeBytes(dir.path("b.cfg"), "eins");
    const auto a = Tuvrin::getFileIdentity(dir.wpath("a.cfg"));
    ASSERT_TRUE(a.has_value());
    EXPECT_NE(Tuvrin::getFileIdentity(dir.wpath("b.cfg")), a); // same content, another file

    ASSERT_TRUE(Tuvrin::renameFile(dir.wpath("a.cfg"), dir.wpath("c.cfg")));
    EXPECT_EQ(Tuvrin::getFileIdentity(dir.wpath("c.cfg")), a);
    EXPECT_FALSE(Tuvrin::getFileIdentity(dir.wpath("a.cfg")).has_value());
    // Windows separators are accepted like everywhere in the file functions.
    std::wstring windowsPath = dir.wpath("c.cfg");
    windowsPath.replace(windowsPath.rfind(L'/'), 1, L"\\");
    EXPECT_EQ(Tuvrin::getFileIdentity(windowsPath), a);

    // Rewritten whole with the same bytes: a new file in its place.
    ASSERT_TRUE(Tuvrin::writeFile(dir.wpath("c.cfg"), "eins"));
    EXPECT_NE(Tuvrin::getFileIdentity(dir.wpath("c.cfg")), a);

    // A link is an entry of its own, not the file it points to.
    std::filesystem::create_symlink("b.cfg", dir.path("link.cfg"));
    EXPECT_NE(Tuvrin::getFileIdentity(dir.wpath("link.cfg")), Tuvrin::getFileIdentity(dir.wpath("b.cfg")));
}

} // namespace
