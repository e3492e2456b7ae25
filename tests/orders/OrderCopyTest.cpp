// "Neu aus diesem..." where others share the order's folder: the new number is made whole or
// not at all, its files are made anew and never through what someone else put at their names,
// and a refusal names its true cause.
#include "orders/Order.h"

#include "orders/DataOrder.h"
#include "orders/ProviderOrder.h"
#include "tests/UnprivilegedUser.h"
#include "tests/orders/OrderControllerFixture.h"

#include <algorithm>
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

// Another member of the folder's group puts a link to a file of the user and a named pipe at the
// names of the new protocol files: neither is written through, replaced or waited for.
TEST_F(OrderCopyTest, NamesPlantedInTheOrderAreNeitherWrittenThroughNorWaitedFor)
{
    fs::create_symlink(fs::path(path(L"geheim.txt")), fs::path(path(orderPath(L"0600.txt"))));
    ASSERT_EQ(::mkfifo(fs::path(path(orderPath(L"0601.txt"))).c_str(), 0600), 0);

    ASSERT_TRUE(copy());
    EXPECT_EQ(readFile(orderPath(L"06.cfg")), readFile(orderPath(L"01.cfg")));
    EXPECT_EQ(shown_.size(), 4u); // the two questions and one warning per protocol file
    EXPECT_NE(std::find(shown_.begin(), shown_.end(), protocolWarning(L"00")), shown_.end());
    EXPECT_NE(std::find(shown_.begin(), shown_.end(), protocolWarning(L"01")), shown_.end());
    EXPECT_EQ(readFile(L"geheim.txt"), "Daten des Benutzers");
    EXPECT_TRUE(fs::is_symlink(fs::path(path(orderPath(L"0600.txt")))));
    EXPECT_TRUE(fs::is_fifo(fs::path(path(orderPath(L"0601.txt")))));
    // Nothing waiting for its name stays behind.
    EXPECT_EQ(entries(orderPath(L"")), (std::vector<std::string>{"01.cfg", "0100.txt", "0101.txt", "02.cfg", "05.cfg",
                                                                 "06.cfg", "0600.txt", "0601.txt", "Desktop.ini"}));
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
