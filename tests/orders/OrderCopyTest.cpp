// "Neu aus diesem..." where others share the order's folder: the new number is made whole or
// not at all, its files are made anew and never through what someone else put at their names,
// and a refusal names its true cause.
#include "orders/Order.h"

#include "orders/DataOrder.h"
#include "orders/ProviderOrder.h"
#include "tests/PlantedNames.h"
#include "tests/orders/FileFaults.h"
#include "tests/UnprivilegedUser.h"
#include "tests/orders/OrderControllerFixture.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Zorvel::Order;
using Zorvel::Testing::endFileFaults;
using Zorvel::Testing::failFile;

const wchar_t* const dataFileNotCopied = L"Die Auftragkonfiguration konnte nicht kopiert werden!";

class OrderCopyTest : public Zorvel::Testing::OrderControllerFixture {
protected:
    // Number 01 with two positions and their protocol files; numbers 02 and 05 exist, so the
    // copy goes to 06.
    void SetUp() override
    {
        OrderControllerFixture::SetUp();
        auto* store = new Zorvel::ProviderOrder(path(orderPath(L"")), 1);
        order().oOrder_ = store;
        ASSERT_TRUE(store->load());
        store->oData_->addPosition()->ArtikelText = L"A";
        store->oData_->addPosition()->ArtikelText = L"B";
        ASSERT_TRUE(store->save());
        writeFile(orderPath(L"0100.txt"), "Protokoll A\r\n");
        writeFile(orderPath(L"0101.txt"), "Protokoll B\r\n");
        writeFile(orderPath(L"02.cfg"), "\r\n");
        writeFile(orderPath(L"05.cfg"), "\r\n");
        writeFile(L"geheim.txt", "Daten des Benutzers");
    }

    // Chooses the copy and answers its questions: yes to copying, no to opening the copy. Every
    // message shown is recorded (and handed to `shown`).
    bool copy(const std::function<void(const std::wstring&)>& shown = {})
    {
        shown_.clear();
        const Ondari::MessageHandler previous = Ondari::setMessageHandler(
            [this, shown](const wxString& text, const wxString&, long style, wxWindow*, const Ondari::MessageButtons&) {
                shown_.push_back(text.ToStdWstring());
                if (shown)
                    shown(shown_.back());
                if ((style & wxYES_NO) == 0)
                    return wxOK;
                return text.StartsWith("Auftrag ") ? wxYES : wxNO;
            });
        const bool copied = Order::copyNumber();
        Ondari::setMessageHandler(previous);
        return copied;
    }

    static std::wstring protocolWarning(const wchar_t* index)
    {
        return std::wstring(L"Dieser Mitschrift der Position #") + index + L" konnte nicht kopiert werden!";
    }

    std::vector<std::wstring> shown_;
};

// Another member of the folder's group puts a link to a private file, a link to nothing or a
// named pipe at a name the copy reads or writes: a protocol or the data file it copies, a new
// protocol's name, the temporary names the copies wait under. Nothing is read or written through
// the name, nothing waits for the pipe, and nothing planted is replaced: a source that is no
// regular file is not copied (with the step's message), a name that is taken is left alone and
// fails the copy, which leaves no file of the new number then.
TEST_F(OrderCopyTest, NamesPlantedInTheOrderAreNeitherReadNorWrittenThrough)
{
    TuvrinTesting::PlantedNames planted(narrow(dir()));
    const std::string order = narrow(path(orderPath(L"")));
    const std::string dataFile = readFile(orderPath(L"01.cfg"));
    const struct {
        const char* name; // empty: at the temporary names of `temporariesOf`
        const char* temporariesOf;
        bool copied;
        std::wstring message; // shown besides the two questions, if any
    } names[] = {
        {"0100.txt", "", true, protocolWarning(L"00")},
        {"01.cfg", "", false, dataFileNotCopied},
        {"0600.txt", "", false, protocolWarning(L"00")},
        {"", "06.cfg", true, L""},
        {"", "0601.txt", true, L""},
    };
    for (const auto& at : names) {
        for (const auto& planting : TuvrinTesting::plantings) {
            SCOPED_TRACE(std::string(at.name) + at.temporariesOf + ": " + planting.label);
            if (*at.name != '\0')
                planted.plant(planting.what, order + "/" + at.name);
            else
                planted.plantAtTemporaries(planting.what, order, at.temporariesOf);
            const std::vector<std::string> before = entries(orderPath(L""));

            EXPECT_EQ(copy(), at.copied);
            const std::size_t questions = at.copied ? 2 : 1;
            ASSERT_EQ(shown_.size(), questions + (at.message.empty() ? 0 : 1));
            if (!at.message.empty()) {
                EXPECT_EQ(shown_[1], at.message);
            }
            planted.expectLeftAlone();
            planted.expectNotCopiedInto(order);
            // What was planted is still there, and nothing but the new number's files was added.
            std::vector<std::string> after = entries(orderPath(L""));
            std::erase_if(after, [&before](const std::string& name) {
                return name.starts_with("06") && std::find(before.begin(), before.end(), name) == before.end();
            });
            EXPECT_EQ(after, before);
            if (at.copied && at.message.empty()) {
                EXPECT_EQ(readFile(orderPath(L"0601.txt")), "Protokoll B\r\n");
            }

            for (const std::string& name : entries(orderPath(L"")))
                if (name.starts_with("06") || name.starts_with(".") || name == at.name)
                    fs::remove(fs::path(order + "/" + name));
            writeFile(orderPath(L"0100.txt"), "Protokoll A\r\n");
            writeFile(orderPath(L"01.cfg"), dataFile);
        }
    }
}

// A protocol file of the number that cannot be copied (the disk full, a copy that cannot be made)
// or put in place fails the copy as a whole, as the data file does: no file of the new number is
// left, and the next copy is made whole.
TEST_F(OrderCopyTest, AProtocolThatCannotBeCopiedFailsTheCopyAsAWhole)
{
    using Tuvrin::FilesTesting::Call;
    using Tuvrin::FilesTesting::injectFault;
    const std::vector<std::string> before = entries(orderPath(L""));
    const struct {
        const char* label;
        std::function<void()> inject;
        const wchar_t* index; // of the protocol named in the error
    } faults[] = {
        {"disk full", [] { failFile("0601.txt", Call::Write, ENOSPC); }, L"01"},
        {"copy not made", [] { failFile("0600.txt", Call::Create, EACCES); }, L"00"},
        {"first protocol not put in place", [] { injectFault(Call::Rename, EIO, 1, 1); }, L"00"},
        {"second protocol not put in place", [] { injectFault(Call::Rename, EIO, 1, 2); }, L"01"},
    };
    for (const auto& fault : faults) {
        SCOPED_TRACE(fault.label);
        fault.inject();
        EXPECT_FALSE(copy());
        endFileFaults();
        EXPECT_EQ(shown_.size(), 2u);
        EXPECT_EQ(shown_.back(), protocolWarning(fault.index));
        EXPECT_EQ(entries(orderPath(L"")), before);
    }
    ASSERT_TRUE(copy());
    EXPECT_EQ(readFile(orderPath(L"06.cfg")), readFile(orderPath(L"01.cfg")));
    EXPECT_EQ(readFile(orderPath(L"0600.txt")), "Protokoll A\r\n");
    EXPECT_EQ(readFile(orderPath(L"0601.txt")), "Protokoll B\r\n");
}

// A folder the user may not write: the copy fails as a copy, not as a number taken meanwhile.
TEST_F(OrderCopyTest, FolderThatCannotBeWrittenIsNoNumberTakenMeanwhile)
{
    const fs::path folder(path(orderPath(L"")));
    fs::permissions(fs::path(dir()), fs::perms::others_read | fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    const std::vector<std::string> before = entries(orderPath(L""));
    TuvrinTesting::UnprivilegedUser().run([&] {
        EXPECT_FALSE(copy());
        ASSERT_FALSE(shown_.empty());
        EXPECT_EQ(shown_.back(), dataFileNotCopied);
    });
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_EQ(entries(orderPath(L"")), before);
}

// A kill while the copy is under way (here: while a warning about a protocol file that cannot be
// copied is shown) leaves no number: before the data file is complete, it has no name.
TEST_F(OrderCopyTest, KilledCopyLeavesNoNumber)
{
    fs::remove(fs::path(path(orderPath(L"0100.txt"))));
    ASSERT_EQ(::mkfifo(fs::path(path(orderPath(L"0100.txt"))).c_str(), 0600), 0); // cannot be copied
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        copy([](const std::wstring& text) {
            if (text == protocolWarning(L"00"))
                ::raise(SIGKILL);
        });
        ::_exit(0); // the copy never got to its warning
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    EXPECT_FALSE(fs::exists(fs::symlink_status(fs::path(path(orderPath(L"06.cfg"))))));
    EXPECT_FALSE(fs::exists(fs::path(path(orderPath(L"0601.txt")))));
    std::vector<std::uint32_t> numbers;
    for (const auto& [number, date] : Order::listNumbers(path(L"Auftraege"), L"K-1"))
        numbers.push_back(number);
    EXPECT_EQ(numbers, (std::vector<std::uint32_t>{1, 2, 5}));

    // The next copy goes to the same number, complete.
    fs::remove(fs::path(path(orderPath(L"0100.txt"))));
    ASSERT_TRUE(copy());
    EXPECT_EQ(readFile(orderPath(L"06.cfg")), readFile(orderPath(L"01.cfg")));
    EXPECT_EQ(readFile(orderPath(L"0601.txt")), "Protokoll B\r\n");
}

} // namespace
