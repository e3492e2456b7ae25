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

} // namespace
