// "Speichern unter...": the open order's directory is copied to a folder and ID the user
// chooses, and the open order moves over to the copy as a whole (lock, paths, scripts); the
// folder chooser and the ID dialog are answered as the user answers them.
#include "orders/Order.h"

#include "app/GuiPanelOrder.h"
#include "data/ProviderEntityCustomer.h"
#include "data/ProviderPersonContact.h"
#include "orders/ProviderOrder.h"
#include "tests/PlantedNames.h"
#include "tests/UnprivilegedUser.h"
#include "tests/base/ScratchDirectory.h"
#include "tests/orders/gui/OrderWindowFixture.h"

#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/button.h>
#include <wx/dirdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

namespace {

using Zorvel::Order;

// The folder chooser: checks its question and chooses the folder, or cancels without one.
class ChooseFolder : public wxExpectModalBase<wxDirDialog> {
public:
    explicit ChooseFolder(const wxString& folder = wxString())
        : folder_(folder)
    {
    }

protected:
    int OnInvoked(wxDirDialog* dialog) const override
    {
        // The question is the chooser's title: one line, its line break a blank.
        EXPECT_EQ(dialog->GetMessage(), "Wo soll der Auftrag gespeichert werden? "
                                        "(Ort wo das Verzeichnis des Auftrags selbst gespeichert wird)");
        if (folder_.empty())
            return wxID_CANCEL;
        // GTK's chooser takes the new folder over asynchronously; accepting it then reads the
        // chosen folder back as the user's OK does.
        dialog->SetPath(folder_);
        for (int wait = 0; wait < 200 && dialog->GetPath() != folder_; ++wait) {
            wxYield();
            wxMilliSleep(10);
            dialog->GTKOnAccept();
        }
        return wxID_OK;
    }

private:
    wxString folder_;
};

// The ID dialog: checks its texts and buttons and confirms the ID, or cancels without one.
class EnterId : public wxExpectModalBase<wxTextEntryDialog> {
public:
    explicit EnterId(const wxString& id = wxString(), const wxString& shown = wxString())
        : id_(id)
        , shown_(shown)
    {
    }

protected:
    int OnInvoked(wxTextEntryDialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetTitle(), "Auftrags-ID eingeben");
        const auto* ok = wxDynamicCast(dialog->FindWindow(wxID_OK), wxButton);
        const auto* cancel = wxDynamicCast(dialog->FindWindow(wxID_CANCEL), wxButton);
        EXPECT_TRUE(ok && ok->GetLabel() == "&OK");
        EXPECT_TRUE(cancel && cancel->GetLabel() == "&Abbrechen");
        if (!shown_.empty()) {
            EXPECT_EQ(dialog->GetValue(), shown_);
        }
        if (id_.empty())
            return wxID_CANCEL;
        dialog->SetValue(id_);
        return wxID_OK;
    }

private:
    wxString id_;
    wxString shown_;
};

class OrderSaveAsGuiTest : public Zorvel::Testing::OrderWindowFixture {
protected:
    void SetUp() override
    {
        OrderWindowFixture::SetUp();
        std::filesystem::create_directories(std::filesystem::path(path(L"Ablage/Vorhanden")));
    }

    // Save as, with the folder chooser and the ID dialog answered in turn by the expectations.
    template <typename... Expectations>
    static bool saveAs(const Expectations&... expected)
    {
        wxTestingModalHook hook(__FILE__, __LINE__);
        (hook.AddExpectation(expected), ...);
        const bool saved = Order::saveAs();
        hook.CheckUnmetExpectations();
        return saved;
    }
};

TEST_F(OrderSaveAsGuiTest, OpenOrderMovesToTheCopy)
{
    // Scripts written by earlier opens, naming the old place.
    writeFile(L"Auftraege/K-1/01.sh", "#!/bin/sh\nalt\n");
    writeFile(L"Auftraege/K-1/K-1.sh", "#!/bin/sh\nalt\n");
    writeFile(L"Auftraege/K-1/0100.txt", "Protokoll\r\n");
    // What copies into the location that were killed left: an hour old, and younger.
    writeFile(L"Ablage/.K-9.4711-1.tmp/01.cfg", "halb");
    writeFile(L"Ablage/.K-9.4711-2.tmp/01.cfg", "halb");
    const timespec hourAgo{std::time(nullptr) - 61 * 60, 0};
    const timespec times[2] = {hourAgo, hourAgo};
    ASSERT_EQ(::utimensat(AT_FDCWD, narrow(path(L"Ablage/.K-9.4711-1.tmp")).c_str(), times, 0), 0);
    ASSERT_TRUE(openFixtureOrder());
    const std::string lock = readFile(L"Auftraege/K-1/Sperrung.cfg");

    // Refused in turn: a separator, a character the files cannot hold, an existing folder, a name
    // taken by what is no order (a link), an ID longer than the location's file system takes.
    std::filesystem::create_directory_symlink(std::filesystem::path(path(L"Ablage/Vorhanden")),
                                              std::filesystem::path(path(L"Ablage/Verweis")));
    const wxString tooLong(253, 'x');
    ASSERT_TRUE(saveAs(ChooseFolder(path(L"Ablage")), EnterId("K/2", "K-1"), EnterId(L"K\u21922", "K/2"),
                       EnterId("Vorhanden", L"K\u21922"), EnterId("Verweis", "Vorhanden"), EnterId(tooLong, "Verweis"),
                       EnterId("K-2", tooLong)));
    const std::wstring copy = path(L"Ablage/K-2");
    ASSERT_EQ(messageTexts().size(), 6u);
    EXPECT_EQ(messageTexts()[0], L"Ein Dateiname darf keines der folgenden Zeichen enthalten:\n\\ / : * ? \" < > |");
    EXPECT_EQ(messageTexts()[1], L"Das Zeichen \"\u2192\" (U+2192) kann nicht gespeichert werden!");
    EXPECT_EQ(messageTexts()[2], L"Das Verzeichnis \"" + path(L"Ablage") +
                                     L"\" enthält bereits ein Unterverzeichnis mit dem Namen \"Vorhanden\". "
                                     L"Wählen Sie einen anderen Namen aus!");
    EXPECT_EQ(messageTexts()[3], L"Unter diesem Namen gibt es am Speicherort bereits etwas, das kein Auftrag ist!\n\n"
                                 L"Pfad: " + path(L"Ablage/Verweis"));
    EXPECT_EQ(messageTexts()[4], L"Die Auftrags-ID ist zu lang!\n\nAm Speicherort sind höchstens 252 Bytes möglich, "
                                 L"diese hat 253 (Umlaute, ß und andere Sonderzeichen zählen mehrfach).");
    EXPECT_EQ(messageTexts()[5], L"Dieser Auftrag und alle darunter liegenden Daten werden nun folgendermaßen "
                                 L"gespeichert...\n\nVerzeichnis: " +
                                     path(L"Ablage") + L"\nName: K-2\nPfad: " + copy);
    EXPECT_EQ(messages().messages()[5].caption, "Hinweis");
    EXPECT_FALSE(exists(L"Ablage/.K-9.4711-1.tmp"));
    EXPECT_TRUE(exists(L"Ablage/.K-9.4711-2.tmp"));

    // The whole directory is copied; the old one keeps everything but the lock.
    for (const wchar_t* name : {L"01.cfg", L"0100.txt", L"Kunde.cfg", L"AP.cfg", L"0000.txt"})
        EXPECT_EQ(readFile(std::wstring(L"Ablage/K-2/") + name), readFile(std::wstring(L"Auftraege/K-1/") + name))
            << narrow(name);
    EXPECT_TRUE(exists(L"Ablage/K-2/Tmp"));
    EXPECT_TRUE(exists(L"Ablage/K-2/01"));
    EXPECT_FALSE(exists(L"Auftraege/K-1/Sperrung.cfg"));
    const std::string newLock = readFile(L"Ablage/K-2/Sperrung.cfg");
    EXPECT_NE(newLock.find("Auftrag=K-2\r\n"), std::string::npos) << newLock;
    EXPECT_NE(newLock, lock);

    // Every path of the open order names the copy.
    const Order& order = *Order::oCurrent_;
    EXPECT_EQ(order.getDirectory(), copy);
    EXPECT_EQ(order.oOrder_->sPath_, copy + L"/01.cfg");
    EXPECT_EQ(order.oOrder_->sDirectory_, copy);
    EXPECT_EQ(order.oCustomer_->sPath_, copy + L"/Kunde.cfg");
    EXPECT_EQ(order.oContact_->sPath_, copy + L"/AP.cfg");
    EXPECT_EQ(Order::titleText(), L"K-2-01");

    // The scripts that came along start and name the copy.
    const std::string startScript = readFile(L"Ablage/K-2/01.sh");
    EXPECT_NE(startScript.find(" -i 'K-2' -n '01' -p '" + narrow(path(L"Ablage")) + "'"), std::string::npos)
        << startScript;
    EXPECT_FALSE(exists(L"Ablage/K-2/K-1.sh"));
    EXPECT_NE(readFile(L"Ablage/K-2/K-2.sh").find(" 'K-2'\n"), std::string::npos);
    EXPECT_EQ(readFile(L"Auftraege/K-1/01.sh"), "#!/bin/sh\nalt\n");

    // Saving writes into the copy; the old directory keeps the state of the moment of copying.
    Order::oCurrent_->panOrder_->edtOrderLimit->ChangeValue("200,00");
    ASSERT_TRUE(Order::save());
    EXPECT_NE(readFile(L"Ablage/K-2/01.cfg").find("Limit=200,00\r\n"), std::string::npos);
    EXPECT_EQ(readFile(L"Auftraege/K-1/01.cfg"), orderFile);
    ASSERT_TRUE(Order::close());
    EXPECT_FALSE(exists(L"Ablage/K-2/Sperrung.cfg"));
}

TEST_F(OrderSaveAsGuiTest, CancelledOrRefusedTargetChangesNothing)
{
    ASSERT_TRUE(openFixtureOrder());
    // The order's own folders, also when reached through a link.
    std::filesystem::create_directory_symlink(std::filesystem::path(path(L"Auftraege/K-1/Tmp")),
                                              std::filesystem::path(path(L"Verweis")));
    for (const wchar_t* inside : {L"Auftraege/K-1", L"Auftraege/K-1/01", L"Verweis"}) {
        messages().clear();
        EXPECT_FALSE(saveAs(ChooseFolder(path(inside)))) << narrow(inside);
        ASSERT_EQ(messageTexts().size(), 1u) << narrow(inside);
        EXPECT_EQ(messageTexts()[0], L"Der Auftrag kann nicht in sein eigenes Auftragsverzeichnis gespeichert werden!"
                                     L"\n\nVerzeichnis: " +
                                         path(inside));
    }
    messages().clear();
    EXPECT_FALSE(saveAs(ChooseFolder()));
    EXPECT_FALSE(saveAs(ChooseFolder(path(L"Ablage")), EnterId()));
    EXPECT_TRUE(messageTexts().empty());
    EXPECT_FALSE(exists(L"Ablage/K-1"));
    EXPECT_EQ(Order::oCurrent_->getDirectory(), L"Auftraege/K-1");
    EXPECT_TRUE(exists(L"Auftraege/K-1/Sperrung.cfg"));
}

// A child that mounts the order directory a second time at `bind`, in a mount namespace of its
// own, and keeps it there until it goes; the test reaches that mount through the child's root
// ("/proc/<child>/root"), so the test program keeps its own namespace unchanged.
class SecondMount {
public:
    SecondMount(const std::string& order, const std::string& bind)
    {
        int ready[2];
        if (::pipe(ready) != 0 || ::pipe(hold_) != 0)
            return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(ready[0]);
            ::close(hold_[1]);
            const char mounted = ::unshare(CLONE_NEWNS) == 0 &&
                                 ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
                                 ::mount(order.c_str(), bind.c_str(), nullptr, MS_BIND, nullptr) == 0;
            (void)!::write(ready[1], &mounted, 1);
            char end;
            (void)!::read(hold_[0], &end, 1); // until the test closes its end
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(hold_[0]);
        char mounted = 0;
        mounted_ = child_ > 0 && ::read(ready[0], &mounted, 1) == 1 && mounted;
        ::close(ready[0]);
        path_ = "/proc/" + std::to_string(child_) + "/root" + bind;
    }
    ~SecondMount()
    {
        ::close(hold_[1]);
        if (child_ > 0)
            ::waitpid(child_, nullptr, 0);
    }

    bool mounted() const { return mounted_; }
    // The second mount as the test reaches it.
    const std::string& path() const { return path_; }

private:
    pid_t child_ = -1;
    int hold_[2] = {-1, -1};
    bool mounted_ = false;
    std::string path_;
};

// The order directory mounted a second time elsewhere: no link anywhere, only the identity of
// the directory shows that the place chosen is the order's own (a copy would copy itself until
// the path limit). Skipped where mounting is not allowed.
TEST_F(OrderSaveAsGuiTest, OwnDirectoryMountedElsewhereIsRefused)
{
    ASSERT_TRUE(openFixtureOrder());
    std::filesystem::create_directory(std::filesystem::path(path(L"Bind")));
    const SecondMount bind(narrow(path(L"Auftraege/K-1")), narrow(path(L"Bind")));
    if (!bind.mounted())
        GTEST_SKIP() << "mounting is not allowed here";

    EXPECT_FALSE(saveAs(ChooseFolder(bind.path())));
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_EQ(messageTexts()[0], L"Der Auftrag kann nicht in sein eigenes Auftragsverzeichnis gespeichert werden!"
                                 L"\n\nVerzeichnis: " +
                                     std::wstring(bind.path().begin(), bind.path().end()));
    EXPECT_FALSE(exists(L"Auftraege/K-1/K-1"));
    EXPECT_EQ(Order::oCurrent_->getDirectory(), L"Auftraege/K-1");
}

// The location is held from the moment it was chosen: moved into the order while the ID is
// asked (a link put at its path instead), it is still recognised as the order's own, and nothing
// is copied into the order.
TEST_F(OrderSaveAsGuiTest, LocationMovedIntoTheOrderDuringTheQuestionIsRefused)
{
    ASSERT_TRUE(openFixtureOrder());
    class MoveLocationThenEnterId : public EnterId {
    public:
        MoveLocationThenEnterId(std::string location, std::string inside)
            : EnterId("K-2"), location_(std::move(location)), inside_(std::move(inside))
        {
        }

    protected:
        int OnInvoked(wxTextEntryDialog* dialog) const override
        {
            std::filesystem::rename(location_, inside_);
            std::filesystem::create_directory_symlink(inside_, location_);
            return EnterId::OnInvoked(dialog);
        }

    private:
        std::string location_;
        std::string inside_;
    };
    EXPECT_FALSE(saveAs(ChooseFolder(path(L"Ablage")),
                        MoveLocationThenEnterId(narrow(path(L"Ablage")), narrow(path(L"Auftraege/K-1/Tmp/Ablage")))));
    ASSERT_EQ(messageTexts().size(), 1u);
    EXPECT_EQ(messageTexts()[0], L"Der Auftrag kann nicht in sein eigenes Auftragsverzeichnis gespeichert werden!"
                                 L"\n\nVerzeichnis: " + path(L"Ablage"));
    EXPECT_FALSE(exists(L"Auftraege/K-1/Tmp/Ablage/K-2"));
    EXPECT_EQ(Order::oCurrent_->getDirectory(), L"Auftraege/K-1");
}

// While the order is open, another member of the location's group renames its directory and
// puts a link to a private folder of the user in its place. Every step that copies the order's
// files or writes them at their paths refuses with one message: nothing of the private folder is
// read, copied into the shared location or written into, and the order's lock stays in its own
// directory.
TEST_F(OrderSaveAsGuiTest, OrderDirectoryReplacedWhileOpenIsNeitherCopiedNorWritten)
{
    namespace fs = std::filesystem;
    writeFile(L"Auftraege/K-1/0100.txt", "Protokoll\r\n");
    ASSERT_TRUE(openFixtureOrder());
    const std::string lock = readFile(L"Auftraege/K-1/Sperrung.cfg");
    fs::create_directory(fs::path(path(L"Privat")));
    TuvrinTesting::PlantedNames planted(narrow(path(L"Privat")));
    const TuvrinTesting::UnprivilegedUser owner;
    owner.give(narrow(path(L"Privat")));
    fs::permissions(fs::path(path(L"Privat")), fs::perms::owner_all);
    fs::rename(fs::path(path(L"Auftraege/K-1")), fs::path(path(L"Auftraege/K-1.alt")));
    fs::create_directory_symlink(fs::path(path(L"Privat")), fs::path(path(L"Auftraege/K-1")));

    const std::wstring moved = L"Das Auftragsverzeichnis wurde verschoben oder ersetzt!\n\nPfad: Auftraege/K-1";
    messages().setAnswer(wxYES);
    const struct {
        const char* step;
        std::function<bool()> run;
        std::vector<std::wstring> shown; // after the step's own questions
    } steps[] = {
        {"Speichern unter", [this] { return saveAs(ChooseFolder(path(L"Ablage")), EnterId("K-2")); }, {moved}},
        {"Neu aus diesem", [] { return Order::copyNumber(); }, {moved}},
        {"Runter (Sicherung)", [] { return Order::movePositionDown(0); }, {moved}},
        {"Diamantendatei", [] { return Order::writeDiamondFile(L"neu"); }, {moved}},
        {"Speichern", [] { return Order::save(); }, {moved, L"Der Auftrag konnte nicht geschrieben werden!"}},
        {"Protokoll",
         [] { return Order::oCurrent_->oOrder_->oData_->getPosition(0)->saveProtocol(L"neu"); },
         {moved}},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.step);
        messages().clear();
        EXPECT_FALSE(step.run());
        std::vector<std::wstring> shown = messageTexts();
        std::erase_if(shown, [](const std::wstring& text) { return text.ends_with(L"?"); });
        EXPECT_EQ(shown, step.shown);
        planted.expectNeverOpened();
        planted.expectNotCopiedInto(narrow(dir()));
        EXPECT_EQ(TuvrinTesting::namesIn(narrow(path(L"Privat"))), std::vector<std::string>{"privat.txt"});
        EXPECT_FALSE(exists(L"Ablage/K-2"));
        EXPECT_EQ(readFile(L"Auftraege/K-1.alt/Sperrung.cfg"), lock);
        EXPECT_EQ(Order::oCurrent_->getDirectory(), L"Auftraege/K-1");
    }
    EXPECT_EQ(readFile(L"Auftraege/K-1.alt/0100.txt"), "Protokoll\r\n");
    EXPECT_EQ(readFile(L"Auftraege/K-1.alt/01.cfg"), orderFile);
    ASSERT_TRUE(Order::close());
    EXPECT_EQ(TuvrinTesting::namesIn(narrow(path(L"Privat"))), std::vector<std::string>{"privat.txt"});
}

} // namespace
