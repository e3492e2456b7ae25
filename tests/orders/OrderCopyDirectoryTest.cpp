// The recursive copy behind "Speichern unter...": files and folders are copied whole, links
// inside the order stay links (nothing from outside the order is copied, no loop is followed),
// and what cannot be copied ends the copy with its message.
#include "orders/Order.h"

#include "base/Files.h"
#include "base/FilesTesting.h"
#include "tests/PlantedNames.h"
#include "tests/UnprivilegedUser.h"
#include "tests/data/AppFixture.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <signal.h>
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
    // Every entry of the test's folder, hidden ones too (a copy left under its hidden name), sorted.
    std::vector<std::string> names() const
    {
        std::vector<std::string> entries;
        for (const auto& entry : fs::directory_iterator(fs::path(dir())))
            entries.push_back(entry.path().filename().string());
        std::sort(entries.begin(), entries.end());
        return entries;
    }
    // The paths of these tests are ASCII.
    static std::string narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

    struct ChildCopy {
        bool taken = false; // `onCreated` took a name
        int status = 0;     // the child's, as waitpid gives it
    };

    // Copies "Auftrag" to "Kopie" in a child process and meanwhile hands `onCreated` each name
    // made in the test's folder, with the child's id, until it takes one (returns true); then
    // waits for the child.
    template <typename OnCreated>
    ChildCopy copyInChild(OnCreated&& onCreated) const
    {
        ChildCopy copy;
        const int watch = ::inotify_init1(IN_CLOEXEC);
        EXPECT_GE(::inotify_add_watch(watch, fs::path(dir()).c_str(), IN_CREATE), 0);
        const pid_t child = ::fork();
        if (child == 0)
            ::_exit(Order::copyDirectory(path(L"Auftrag"), path(L"Kopie")) ? 0 : 1);
        EXPECT_GT(child, 0) << "no child process";
        if (child > 0) {
            copy.taken = awaitCreated(watch, [&](const std::string& name) { return onCreated(name, child); });
            EXPECT_EQ(::waitpid(child, &copy.status, 0), child);
        }
        ::close(watch);
        return copy;
    }

private:
    // Waits for the change notifications of `watch` until `onCreated` takes a name made in the
    // watched folder; false when the notifications end first.
    template <typename OnCreated>
    static bool awaitCreated(int watch, OnCreated&& onCreated)
    {
        alignas(inotify_event) char events[4096];
        for (;;) {
            const ssize_t got = ::read(watch, events, sizeof events);
            if (got <= 0)
                return false;
            for (ssize_t offset = 0; offset < got;) {
                const auto* event = reinterpret_cast<const inotify_event*>(events + offset);
                if (event->len > 0 && onCreated(std::string(event->name)))
                    return true;
                offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
            }
        }
    }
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
// ends at the taken name and is removed, the link with it. The copy runs in a child; the
// test plants the link as soon as the hidden folder the copy is filled in appears, long before
// the copy reaches that name.
TEST_F(OrderCopyDirectoryTest, LinkPlantedInTheCopyIsNotWrittenThrough)
{
    for (int index = 0; index < 100; ++index)
        writeFile(L"Auftrag/01" + std::to_wstring(index + 100).substr(1) + L".txt", "Protokoll\r\n");
    writeFile(L"geheim.txt", "Daten des Benutzers");
    const ChildCopy copy = copyInChild([this](const std::string& name, pid_t) {
        return name.starts_with(".Kopie.") &&
               ::symlink(fs::path(path(L"geheim.txt")).c_str(), (fs::path(dir()) / name / "0199.txt").c_str()) == 0;
    });
    ASSERT_TRUE(WIFEXITED(copy.status));

    EXPECT_EQ(readFile(L"geheim.txt"), "Daten des Benutzers");
    ASSERT_TRUE(copy.taken) << "the copy was done before the link could be planted";
    EXPECT_EQ(WEXITSTATUS(copy.status), 1); // the name was taken
    EXPECT_EQ(names(), (std::vector<std::string>{"Auftrag", "geheim.txt"}));
}

// A link to a private file, a link to nothing or a named pipe, put by another member of the
// folder's group at a name the copy reads (an entry of the order, of a subfolder) or makes (the
// copy, the hidden folder it is filled in). A link in the order is copied as the link; a pipe is
// no file to copy; a name that is taken ends the copy. Nothing is read or written through a
// link, nothing waits for the pipe.
TEST_F(OrderCopyDirectoryTest, NamesPlantedAreNeitherReadNorWrittenThrough)
{
    TuvrinTesting::PlantedNames planted(narrow(dir()));
    const std::wstring notCreated = L"Zielverzeichnis konnte nicht erstellt werden!\n\nZiel: " + path(L"Kopie");
    const struct {
        const char* name; // empty: at the hidden names of the copy
        bool copied[3];   // for a link to a private file, a dangling link, a named pipe
        bool refused;     // the copy's name was taken: refused with its message
    } names[] = {
        {"Auftrag/0101.txt", {true, true, false}, false},
        {"Auftrag/Tmp/0101.txt", {true, true, false}, false},
        {"Kopie", {false, false, false}, true},
        {"", {true, true, true}, false},
    };
    for (const auto& at : names) {
        for (const auto& planting : TuvrinTesting::plantings) {
            SCOPED_TRACE(std::string(at.name) + ": " + planting.label);
            writeFile(L"Auftrag/01.cfg", "Typ=Rechnung\r\n");
            writeFile(L"Auftrag/Tmp/notiz.txt", "Notiz\r\n");
            if (*at.name != '\0')
                planted.plant(planting.what, narrow(path(std::wstring(at.name, at.name + std::strlen(at.name)))));
            else
                planted.plantAtTemporaryFolders(planting.what, narrow(dir()), "Kopie");
            messages().clear();

            const bool copied = at.copied[static_cast<int>(planting.what)];
            EXPECT_EQ(Order::copyDirectory(path(L"Auftrag"), path(L"Kopie")), copied);
            planted.expectLeftAlone();
            planted.expectNotCopiedInto(narrow(dir()));
            if (at.refused) {
                ASSERT_EQ(messages().messages().size(), 1u);
                EXPECT_EQ(messages().messages()[0].message, notCreated);
            } else {
                EXPECT_TRUE(messages().messages().empty()); // a pipe is no file, without a message
                EXPECT_EQ(exists(L"Kopie"), copied);
            }
            if (copied)
                EXPECT_EQ(readFile(L"Kopie/01.cfg"), "Typ=Rechnung\r\n");
            if (copied && *at.name != '\0') {
                const std::string copyOfName = std::string("Kopie") + std::strchr(at.name, '/');
                EXPECT_EQ(fs::read_symlink(narrow(path(L"")) + copyOfName),
                          fs::read_symlink(narrow(path(L"")) + at.name));
            }
            for (const auto& entry : fs::directory_iterator(fs::path(dir()))) {
                const std::string name = entry.path().filename().string();
                if (name == "Auftrag" || name == "Kopie" || name.starts_with("."))
                    fs::remove_all(entry.path());
            }
        }
    }
}

// Another member of the folder's group swaps a file of the order for a link to a private file, a
// link to nothing or a named pipe after the copy listed it as a regular file and before it opens
// it: the file is neither read nor copied, and the copy stops there with its message.
TEST_F(OrderCopyDirectoryTest, FileSwappedAfterTheListingIsNeitherReadNorCopied)
{
    TuvrinTesting::PlantedNames planted(narrow(dir()));
    for (const auto& planting : TuvrinTesting::plantings) {
        SCOPED_TRACE(planting.label);
        writeFile(L"Auftrag/01.cfg", "Typ=Rechnung\r\n");
        writeFile(L"Auftrag/0101.txt", "Protokoll\r\n");
        messages().clear();
        Tuvrin::FilesTesting::setBeforeOpeningFile([&](const std::string& name) {
            if (name == "0101.txt")
                planted.plant(planting.what, narrow(path(L"Auftrag/0101.txt")));
        });
        EXPECT_FALSE(Order::copyDirectory(path(L"Auftrag"), path(L"Kopie")));
        Tuvrin::FilesTesting::setBeforeOpeningFile({});

        planted.expectLeftAlone();
        planted.expectNeverOpened();
        planted.expectNotCopiedInto(narrow(dir()));
        ASSERT_EQ(messages().messages().size(), 1u);
        EXPECT_EQ(messages().messages()[0].message, L"Quelle konnte nicht zum Ziel kopiert werden!\n\nQuelle: " +
                                                        path(L"Auftrag/0101.txt") + L"\nZiel: " + path(L"Kopie/0101.txt"));
        EXPECT_FALSE(exists(L"Kopie"));
        fs::remove_all(at(L"Auftrag"));
        fs::remove_all(at(L"Kopie"));
    }
}

// An entry of the order that the user may not read (a file, a folder) is no empty entry of the
// copy: the copy stops there with its message. Run as a user for whom the permission bits count.
TEST_F(OrderCopyDirectoryTest, UnreadableEntryFailsTheCopy)
{
    const TuvrinTesting::UnprivilegedUser user;
    fs::permissions(fs::path(dir()), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    for (const wchar_t* unreadable : {L"Auftrag/geheim.cfg", L"Auftrag/Zu"}) {
        SCOPED_TRACE(narrow(unreadable));
        writeFile(L"Auftrag/01.cfg", "Typ=Rechnung\r\n");
        writeFile(L"Auftrag/Zu/innen.txt", "innen\r\n");
        writeFile(L"Auftrag/geheim.cfg", "geheim\r\n");
        fs::create_directory(at(L"Ablage"));
        for (const wchar_t* name : {L"Auftrag", L"Auftrag/01.cfg", L"Auftrag/Zu", L"Auftrag/Zu/innen.txt",
                                    L"Auftrag/geheim.cfg", L"Ablage"})
            user.give(narrow(path(name)));
        fs::permissions(at(unreadable), fs::perms::none);
        messages().clear();
        user.run([&] {
            EXPECT_FALSE(Order::copyDirectory(path(L"Auftrag"), path(L"Ablage/Kopie")));
            ASSERT_EQ(messages().messages().size(), 1u);
            EXPECT_EQ(messages().messages()[0].message,
                      L"Quelle konnte nicht zum Ziel kopiert werden!\n\nQuelle: " + path(unreadable) + L"\nZiel: " +
                          path(L"Ablage/Kopie") + std::wstring(unreadable).substr(7));
        });
        // What was copied before is removed with the copy.
        EXPECT_TRUE(fs::is_empty(at(L"Ablage")));
        fs::permissions(at(unreadable), fs::perms::owner_all);
        fs::remove_all(at(L"Ablage"));
        fs::remove_all(at(L"Auftrag"));
    }
}

// A read error of the order's entries (a flaky network share) is no end of the order: the copy
// that reads them fails with its message, at the order's first read as in a subfolder, and is
// never taken for a whole copy.
TEST_F(OrderCopyDirectoryTest, ListingErrorFailsTheCopy)
{
    using Tuvrin::FilesTesting::Call;
    writeFile(L"Auftrag/01.cfg", "Typ=Rechnung\r\n");
    writeFile(L"Auftrag/Tmp/notiz.txt", "Notiz\r\n");
    const struct {
        unsigned readsBefore;
        std::wstring failed; // the source named in the message
    } faults[] = {{0, L"Auftrag"}, {2, L"Auftrag/Tmp"}};
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.readsBefore);
        messages().clear();
        Tuvrin::FilesTesting::injectFault(Call::ReadDirectory, EIO, 1, fault.readsBefore);
        EXPECT_FALSE(Order::copyDirectory(path(L"Auftrag"), path(L"Kopie")));
        Tuvrin::FilesTesting::clearFaults();
        ASSERT_EQ(messages().messages().size(), 1u);
        EXPECT_EQ(messages().messages()[0].message, L"Quelle konnte nicht zum Ziel kopiert werden!\n\nQuelle: " +
                                                        path(fault.failed) + L"\nZiel: " + path(L"Kopie") +
                                                        fault.failed.substr(7));
        EXPECT_EQ(names(), std::vector<std::string>{"Auftrag"});
    }
}

// A copy that fails (the disk full, a file beyond the size limit of what is copied) is removed:
// nothing stands under the new name for others to open, and another try is not refused because
// the name is taken.
TEST_F(OrderCopyDirectoryTest, FailedCopyLeavesNothingAndMayBeTriedAgain)
{
    using Tuvrin::FilesTesting::Call;
    writeFile(L"Auftrag/01.cfg", "Typ=Rechnung\r\n");
    writeFile(L"Auftrag/Tmp/notiz.txt", "Notiz\r\n");
    const struct {
        const char* label;
        std::function<void()> inject;
    } faults[] = {
        {"disk full", [] { Tuvrin::FilesTesting::injectFault(Call::Write, ENOSPC, 1, 1); }},
        {"protocol beyond the limit",
         [this] {
             writeFile(L"Auftrag/0100.txt", "");
             fs::resize_file(at(L"Auftrag/0100.txt"), Tuvrin::maximumFileSize + 1);
         }},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.label);
        messages().clear();
        fault.inject();
        EXPECT_FALSE(Order::copyDirectory(path(L"Auftrag"), path(L"Kopie")));
        Tuvrin::FilesTesting::clearFaults();
        fs::remove(at(L"Auftrag/0100.txt"));
        EXPECT_EQ(messages().messages().size(), 1u);
        EXPECT_EQ(names(), std::vector<std::string>{"Auftrag"});
    }
    messages().clear();
    ASSERT_TRUE(Order::copyDirectory(path(L"Auftrag"), path(L"Kopie")));
    EXPECT_EQ(readFile(L"Kopie/Tmp/notiz.txt"), "Notiz\r\n");
    EXPECT_TRUE(messages().messages().empty());
}

// A copy killed while it is under way leaves no order under the new ID: the copy is either
// absent or complete.
TEST_F(OrderCopyDirectoryTest, KilledCopyLeavesNoCutOrder)
{
    for (int index = 0; index < 100; ++index)
        writeFile(L"Auftrag/01" + std::to_wstring(index + 100).substr(1) + L".txt", std::string(4096, 'p'));
    copyInChild([](const std::string& name, pid_t child) {
        return name.starts_with(".Kopie.") && ::kill(child, SIGKILL) == 0;
    });

    // Absent, and then made whole by the next copy; or complete already.
    if (!fs::exists(at(L"Kopie"))) {
        ASSERT_TRUE(Order::copyDirectory(path(L"Auftrag"), path(L"Kopie")));
    }
    for (int index = 0; index < 100; ++index)
        EXPECT_EQ(readFile(L"Kopie/01" + std::to_wstring(index + 100).substr(1) + L".txt"), std::string(4096, 'p'));
}

} // namespace
