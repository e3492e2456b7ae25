// The recursive copy behind "Speichern unter...": files and folders are copied whole, links
// inside the order stay links (nothing from outside the order is copied, no loop is followed),
// and what cannot be copied ends the copy with its message.
#include "orders/Order.h"

#include "tests/data/AppFixture.h"

#include <filesystem>
#include <string>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Zorvel::Order;

class OrderCopyDirectoryTest : public Zorvel::Testing::AppFixture {
protected:
    fs::path at(const std::wstring& name) const { return fs::path(path(name)); }
};

TEST_F(OrderCopyDirectoryTest, CopiesTheTreeAndKeepsLinksAsLinks)
{
    writeFile(L"Auftrag/01.cfg", "Typ=Rechnung\r\n");
    writeFile(L"Auftrag/Tmp/notiz.txt", "Notiz\r\n");
    fs::create_directories(at(L"Auftrag/01"));
    writeFile(L"geheim.txt", "fremde Daten\n");
    fs::create_symlink(at(L"geheim.txt"), at(L"Auftrag/verweis.txt"));
    fs::create_directory_symlink("..", at(L"Auftrag/Tmp/oben"));

    ASSERT_TRUE(Order::copyDirectory(path(L"Auftrag"), path(L"Kopie")));
    EXPECT_EQ(readFile(L"Kopie/01.cfg"), "Typ=Rechnung\r\n");
    EXPECT_EQ(readFile(L"Kopie/Tmp/notiz.txt"), "Notiz\r\n");
    EXPECT_TRUE(fs::is_directory(at(L"Kopie/01")));
    ASSERT_TRUE(fs::is_symlink(at(L"Kopie/verweis.txt")));
    EXPECT_EQ(fs::read_symlink(at(L"Kopie/verweis.txt")), at(L"geheim.txt"));
    ASSERT_TRUE(fs::is_symlink(at(L"Kopie/Tmp/oben")));
    EXPECT_EQ(fs::read_symlink(at(L"Kopie/Tmp/oben")), "..");
    EXPECT_TRUE(messages().messages().empty());

    // A single file is copied over an existing one.
    writeFile(L"Ziel.cfg", "alt");
    EXPECT_TRUE(Order::copyDirectory(path(L"Auftrag/01.cfg"), path(L"Ziel.cfg")));
    EXPECT_EQ(readFile(L"Ziel.cfg"), "Typ=Rechnung\r\n");
}

TEST_F(OrderCopyDirectoryTest, WhatCannotBeCopiedEndsTheCopy)
{
    writeFile(L"Auftrag/01.cfg", "Typ=Rechnung\r\n");
    fs::create_directories(at(L"Vorhanden"));
    EXPECT_FALSE(Order::copyDirectory(path(L"Auftrag"), path(L"Vorhanden")));
    ASSERT_EQ(messages().messages().size(), 1u);
    expectMessage(messages().messages()[0], L"Zielverzeichnis konnte nicht erstellt werden!\n\nZiel: " + path(L"Vorhanden"),
                  "Fehler", wxOK | wxICON_ERROR);

    // A pipe would block the copy until someone writes into it: it is no file to copy.
    ASSERT_EQ(::mkfifo(fs::path(path(L"Auftrag/Leitung")).c_str(), 0600), 0);
    messages().clear();
    EXPECT_FALSE(Order::copyDirectory(path(L"Auftrag"), path(L"Kopie")));
    EXPECT_TRUE(messages().messages().empty());
    EXPECT_FALSE(Order::copyDirectory(path(L"fehlt"), path(L"Kopie2")));
    EXPECT_FALSE(exists(L"Kopie2"));

    // A file that cannot be written where it should go.
    fs::remove(at(L"Auftrag/Leitung"));
    fs::create_directories(at(L"Ordner.cfg"));
    EXPECT_FALSE(Order::copyDirectory(path(L"Auftrag/01.cfg"), path(L"Ordner.cfg")));
    ASSERT_EQ(messages().messages().size(), 1u);
    EXPECT_EQ(messages().messages()[0].message, L"Quelle konnte nicht zum Ziel kopiert werden!\n\nQuelle: " +
                                                    path(L"Auftrag/01.cfg") + L"\nZiel: " + path(L"Ordner.cfg"));
}

// While the copy is filled, another member of the folder's group puts a link to a file of the
// saving user at a name the copy is about to make: the file is not written through, the copy
// ends at the taken name. The copy runs in a child; the test plants the link as soon as the
// copy's directory appears, long before the copy reaches that name.
TEST_F(OrderCopyDirectoryTest, LinkPlantedInTheCopyIsNotWrittenThrough)
{
    for (int index = 0; index < 100; ++index)
        writeFile(L"Auftrag/01" + std::to_wstring(index + 100).substr(1) + L".txt", "Protokoll\r\n");
    writeFile(L"geheim.txt", "Daten des Benutzers");
    const int watch = ::inotify_init1(IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, fs::path(dir()).c_str(), IN_CREATE), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0)
        ::_exit(Order::copyDirectory(path(L"Auftrag"), path(L"Kopie")) ? 0 : 1);
    bool planted = false;
    alignas(inotify_event) char events[4096];
    while (!planted) {
        const ssize_t got = ::read(watch, events, sizeof events);
        if (got <= 0)
            break;
        for (ssize_t offset = 0; offset < got && !planted;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + offset);
            if (event->len > 0 && std::string(event->name) == "Kopie")
                planted = ::symlink(fs::path(path(L"geheim.txt")).c_str(), fs::path(path(L"Kopie/0199.txt")).c_str()) == 0;
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    }
    ::close(watch);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));

    EXPECT_EQ(readFile(L"geheim.txt"), "Daten des Benutzers");
    ASSERT_TRUE(planted) << "the copy was done before the link could be planted";
    EXPECT_EQ(WEXITSTATUS(status), 1); // the name was taken
    EXPECT_TRUE(fs::is_symlink(at(L"Kopie/0199.txt")));
    EXPECT_EQ(readFile(L"Kopie/0100.txt"), "Protokoll\r\n");
}

} // namespace
