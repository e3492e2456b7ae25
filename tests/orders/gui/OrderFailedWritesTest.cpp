// The steps on the fixture order's positions whose files cannot be written: the disk full or a
// file that cannot be made at the data file or the protocol, a folder where the protocol goes,
// the order's folder moved away before the step or between the protocol and the data file. The
// step fails as a whole: the order panel still shows what the files hold, and the next save
// writes exactly the files there were before the step.
#include "app/GuiPanelOrder.h"
#include "app/GuiPanelPosition.h"
#include "base/FilesTesting.h"
#include "tests/orders/FileFaults.h"
#include "tests/orders/gui/PositionEditorFixture.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/testing.h>

namespace {

namespace fs = std::filesystem;
using Tuvrin::FilesTesting::Call;
using Zorvel::GuiPanelPosition;
using Zorvel::Order;
using Zorvel::Testing::beforeFileMade;
using Zorvel::Testing::EditPosition;
using Zorvel::Testing::endFileFaults;
using Zorvel::Testing::failFile;

// Every entry below a folder, hidden ones too, by its path: a file's bytes, "<Ordner>" for a
// folder.
using Snapshot = std::map<std::string, std::string>;

const wchar_t* const orderFolder = L"Auftraege/K-1";
const wchar_t* const movedOrderFolder = L"Auftraege/K-1-verschoben";
const wchar_t* const protocol = L"Auftraege/K-1/0100.txt";

class OrderFailedWritesTest : public Zorvel::Testing::PositionEditorFixture {
protected:
    void TearDown() override
    {
        endFileFaults();
        PositionEditorFixture::TearDown();
    }

    Zorvel::GuiPanelOrder& panel() const { return *order().panOrder_; }
    void selectRow(int row) const { panel().grdPosition->SetGridCursor(row, 0); }

    // The files of the orders and of the company.
    Snapshot files() const
    {
        Snapshot entries;
        for (const wchar_t* folder : {L"Auftraege", L"Firma"}) {
            for (const auto& entry : fs::recursive_directory_iterator(fs::path(path(folder)))) {
                const fs::path name = fs::relative(entry.path(), fs::path(dir()));
                entries[name.string()] = entry.is_directory() ? "<Ordner>" : readFile(name.wstring());
            }
        }
        return entries;
    }

    // What the order panel shows: every cell of the positions and the summary, the selected
    // position and the toggle button.
    std::vector<std::wstring> shown() const
    {
        std::vector<std::wstring> texts;
        for (const wxGrid* grid : {panel().grdPosition, panel().grdSummary}) {
            texts.push_back(std::to_wstring(grid->GetNumberRows()));
            for (int row = 0; row < grid->GetNumberRows(); ++row) {
                texts.push_back(grid->GetRowLabelValue(row).ToStdWstring());
                for (int column = 0; column < grid->GetNumberCols(); ++column)
                    texts.push_back(grid->GetCellValue(row, column).ToStdWstring());
            }
        }
        texts.push_back(panel().lblControlPosition->GetLabel().ToStdWstring());
        texts.push_back(panel().btnControlPositionToggle->GetLabel().ToStdWstring());
        return texts;
    }

    void moveOrderFolder() const { fs::rename(fs::path(path(orderFolder)), fs::path(path(movedOrderFolder))); }
};

TEST_F(OrderFailedWritesTest, AFailedStepLeavesTheFilesAndThePanelAsTheyWere)
{
    // The position dialog: a quantity, a protocol and a technician typed, then OK; the dialog
    // keeps what was typed for another try, and "Zurücksetzen" shows what is stored.
    const auto editPosition = [this] {
        wxTEST_DIALOG(press(panel().btnControlPositionOpen), EditPosition([this](GuiPanelPosition& editor) {
                          type(editor.edtArticleAmount_, "9");
                          type(editor.edtProtocol_, "Neues Protokoll");
                          tick(editor, 1);
                          press(editor.btnOK_);
                          EXPECT_EQ(editor.edtArticleAmount_->GetValue(), "9");
                          press(editor.btnReset_);
                          EXPECT_EQ(editor.edtArticleAmount_->GetValue(), "2");
                          press(editor.btnCancel_);
                      }));
    };
    const struct {
        const char* label;
        int row;
        std::function<void()> run;
        const wchar_t* message; // among the messages shown, if given
    } steps[] = {
        {"position dialog", 0, editPosition, nullptr},
        {"Neu...", 1, [this] { press(panel().btnPositionNew); }, L"Die neue Position konnte nicht gespeichert werden!"},
        {"Ausblenden", 0, [this] { press(panel().btnControlPositionToggle); }, nullptr},
        {"Einblenden", 2, [this] { press(panel().btnControlPositionToggle); }, nullptr},
    };
    // What stands at the name of position 0's protocol. Only the position dialog writes a
    // protocol: the first file made under its name is the copy that keeps the protocol file as it
    // was, the second the new protocol.
    enum class Protocol { File, None, Folder };
    const struct {
        const char* label;
        Protocol protocol;
        std::function<void()> inject;
        bool protocolWritten; // a fault only the position dialog meets
    } faults[] = {
        {"disk full at the data file", Protocol::File, [] { failFile("01.cfg", Call::Write, ENOSPC); }, false},
        {"data file not made", Protocol::File, [] { failFile("01.cfg", Call::Create, EIO); }, false},
        {"order folder moved", Protocol::File, [this] { moveOrderFolder(); }, false},
        {"disk full at the data file, no protocol before", Protocol::None,
         [] { failFile("01.cfg", Call::Write, ENOSPC); }, true},
        {"disk full at the copy of the protocol", Protocol::File, [] { failFile("0100.txt", Call::Write, ENOSPC); }, true},
        {"disk full at the protocol", Protocol::File, [] { failFile("0100.txt", Call::Write, ENOSPC, 1); }, true},
        {"protocol not made", Protocol::File, [] { failFile("0100.txt", Call::Create, ENOSPC, 1); }, true},
        {"folder at the protocol", Protocol::Folder, [] {}, true},
        {"order folder moved while the protocol is written", Protocol::File,
         [this] { beforeFileMade("0100.txt", 1, [this] { moveOrderFolder(); }); }, true},
    };
    for (const auto& fault : faults) {
        for (const auto& step : steps) {
            if (fault.protocolWritten && &step != &steps[0])
                continue;
            SCOPED_TRACE(std::string(step.label) + ", " + fault.label);
            writeFile(L"Auftraege/K-1/01.cfg", orderFile);
            fs::remove_all(fs::path(path(protocol)));
            if (fault.protocol == Protocol::Folder)
                fs::create_directories(fs::path(path(protocol)));
            if (fault.protocol == Protocol::File)
                writeFile(protocol, "Altes Protokoll\r\n");
            ASSERT_TRUE(openFixtureOrder());
            ASSERT_TRUE(Order::save()); // the data file in the form the program writes
            selectRow(step.row);
            const Snapshot before = files();
            const std::vector<std::wstring> shownBefore = shown();
            messages().clear();

            fault.inject();
            step.run();
            endFileFaults();
            if (exists(movedOrderFolder))
                fs::rename(fs::path(path(movedOrderFolder)), fs::path(path(orderFolder)));

            EXPECT_FALSE(messages().messages().empty()) << "the step did not fail";
            if (step.message) {
                const std::vector<std::wstring> texts = messageTexts();
                // Followed by the cause the step met.
                EXPECT_TRUE(std::ranges::any_of(texts, [&](const std::wstring& text) {
                    return text.starts_with(step.message);
                }));
            }
            EXPECT_EQ(shown(), shownBefore);
            messages().clear();
            EXPECT_TRUE(Order::save());
            EXPECT_EQ(files(), before);
            EXPECT_TRUE(messages().messages().empty());
            EXPECT_TRUE(Order::close());
        }
    }
}

// Each failure box of a step on the order's files names the cause the step met: the disk full
// as a file is written, a folder standing at a file's name.
TEST_F(OrderFailedWritesTest, EachFailureBoxNamesItsCause)
{
    const std::wstring full = L"\n\nDer Datentr\u00e4ger ist voll.";
    const std::wstring folder = L"\n\nAn Stelle der Datei steht ein Verzeichnis.";
    const auto folderAt = [this](const wchar_t* name) {
        return [this, name] {
            fs::remove(fs::path(path(orderFolder + std::wstring(L"/") + name)));
            fs::create_directory(fs::path(path(orderFolder + std::wstring(L"/") + name)));
        };
    };
    const auto diskFullAtTheDataFile = [] { failFile("01.cfg", Call::Write, ENOSPC); };
    const auto newPosition = [this] { press(panel().btnPositionNew); };
    const auto toggle = [this] { press(panel().btnControlPositionToggle); };
    const auto moveDown = [this] { press(panel().btnControlPositionMoveDown); };
    const auto remove = [this] {
        messages().setAnswer(wxYES);
        press(panel().btnControlPositionDelete);
    };
    const auto saveNotes = [] { Order::writeDiamondFile(L"neu"); };
    const std::wstring notSavedNew = L"Die neue Position konnte nicht gespeichert werden!";
    const std::wstring notSavedToggle = L"fehlgeschlagen, weil die \u00c4nderung nicht gespeichert werden konnte!";
    const std::wstring notSavedMove = L"\u00c4nderungen vor dem Positionstausch konnten nicht gespeichert werden!";
    const struct {
        const char* label;
        int row;
        std::function<void()> inject;
        std::function<void()> run;
        std::wstring message;
    } cases[] = {
        {"Neu..., disk full", 1, diskFullAtTheDataFile, newPosition, notSavedNew + full},
        {"Neu..., folder at the data file", 1, folderAt(L"01.cfg"), newPosition, notSavedNew + folder},
        {"Ausblenden, disk full", 0, diskFullAtTheDataFile, toggle,
         L"Schalten der Position #00 " + notSavedToggle + full},
        {"Einblenden, folder at the data file", 2, folderAt(L"01.cfg"), toggle,
         L"Schalten der Position #02 " + notSavedToggle + folder},
        {"move, disk full at the backup", 0, [] { Tuvrin::FilesTesting::injectFault(Call::Write, ENOSPC); }, moveDown,
         L"Eine Sicherung von \"K-1-01\" konnte nicht erstellt werden,da die Datei \"01.cfg\" nicht kopiert werden "
         L"konnte!" + full},
        {"move, disk full at the data file", 0, diskFullAtTheDataFile, moveDown, notSavedMove + full},
        {"move, folder where a protocol is set aside", 0, folderAt(L"0100.txt.swap"), moveDown,
         L"Die Protokolldatei f\u00fcr Position #00 konnte nicht mit der Protokolldatei f\u00fcr Position #01 "
         L"getauscht werden!" + folder},
        {"delete, disk full at the data file", 0, diskFullAtTheDataFile, remove,
         L"\u00c4nderungen nach dem L\u00f6schvorgang konnten nicht gespeichert werden!" + full},
        {"delete, folder where a protocol is renumbered", 1, folderAt(L"0101.txt"), remove,
         L"Beim Ordnen der Protokolldateien ist ein schwerwiegender Fehler aufgetreten:\n"
         L"Die \"0102.txt\" konnte nicht nach \"0101.txt\" umbenannt werden!" + folder},
        {"notes, disk full", 0, [] { failFile("0000.txt", Call::Write, ENOSPC, 1); }, saveNotes,
         L"Diamantendatei konnte nicht gespeichert werden!" + full},
        {"notes, folder at the notes", 0, folderAt(L"0000.txt"), saveNotes,
         L"Die Sicherung konnte nicht angelegt werden werden!" + folder},
    };
    const wchar_t* const files[] = {L"01.cfg",        L"0100.txt", L"0101.txt", L"0102.txt",
                                    L"0100.txt.swap", L"01.bak",   L"0000.txt"};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        for (const wchar_t* name : files)
            fs::remove_all(fs::path(path(orderFolder + std::wstring(L"/") + name)));
        writeFile(L"Auftraege/K-1/01.cfg", orderFile);
        writeFile(L"Auftraege/K-1/0000.txt", "Notizen\r\n");
        for (const wchar_t* protocol : {L"0100.txt", L"0101.txt", L"0102.txt"})
            writeFile(orderFolder + std::wstring(L"/") + protocol, "Protokoll\r\n");
        ASSERT_TRUE(openFixtureOrder());
        selectRow(c.row);
        messages().clear();

        c.inject();
        c.run();
        endFileFaults();

        const std::vector<std::wstring> texts = messageTexts();
        EXPECT_NE(std::ranges::find(texts, c.message), texts.end()) << wxString(c.message).ToUTF8().data();
        delete Order::oCurrent_;
        Order::oCurrent_ = nullptr;
    }
}

} // namespace
