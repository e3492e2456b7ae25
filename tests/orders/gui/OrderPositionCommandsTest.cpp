// The position commands on the fixture order's directory: new, open (the position dialog
// answered by the test), hide, move and delete through the order panel's buttons, with the data
// and protocol files after each command; failures between the steps of a move or a delete bring
// the files and the record back.
#include "app/GuiPanelOrder.h"
#include "app/GuiPanelPosition.h"
#include "app/Main.h"
#include "data/ProviderArticle.h"
#include "orders/Order.h"
#include "tests/orders/gui/PositionEditorFixture.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <wx/checklst.h>
#include <wx/combobox.h>
#include <wx/grid.h>
#include <wx/stattext.h>
#include <wx/testing.h>

namespace {

using Zorvel::GuiDialogPosition;
using Zorvel::GuiPanelPosition;
using Zorvel::Order;
using Zorvel::Testing::EditPosition;

class OrderPositionCommandsTest : public Zorvel::Testing::PositionEditorFixture {
protected:
    Zorvel::GuiPanelOrder& panel() const { return *order().panOrder_; }
    void selectRow(int row) const { panel().grdPosition->SetGridCursor(row, 0); }
    // The sections of the data file, "00", "01", ...
    std::vector<std::string> sections() const
    {
        std::vector<std::string> names;
        const std::string data = dataFile();
        for (std::size_t at = data.find("\r\n["); at != std::string::npos; at = data.find("\r\n[", at + 1))
            names.push_back(data.substr(at + 3, data.find(']', at) - at - 3));
        return names;
    }
    // The protocol files of number 01 in the order directory, sorted.
    std::vector<std::string> protocolFiles() const
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path(L"Auftraege/K-1")))) {
            const std::string name = entry.path().filename().string();
            if (name.size() == 8 && name.starts_with("01") && name.ends_with(".txt"))
                names.push_back(name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(OrderPositionCommandsTest, NewEditCaptureHideMoveAndDeleteAreSavedAtOnce)
{
    writeFile(L"Auftraege/K-1/0101.txt", "Buecher geliefert\r\n");
    ASSERT_TRUE(openFixtureOrder());

    // New: the position is written before its dialog opens; the dialog edits and confirms it.
    selectRow(1);
    wxTEST_DIALOG(press(panel().btnPositionNew), EditPosition([this](GuiPanelPosition& editor) {
                      EXPECT_EQ(storedValue("03", "Menge"), "0,000000");
                      chooseArticle(editor, 3); // 100 = Arbeitszeit, in hours
                      editor.edtProtocol_->SetValue("08:00 Beginn\n09:30 Ende\n");
                      tick(editor, 1);
                      press(editor.btnPeriods_);
                      press(editor.btnOK_);
                  }));
    EXPECT_EQ(statusText(), "Position 3 wurde erstellt!");
    EXPECT_EQ(panel().iPosition_, 3);
    EXPECT_EQ(sections(), (std::vector<std::string>{"00", "01", "02", "03"}));
    EXPECT_EQ(storedValue("03", "ArtikelNummer"), "100");
    EXPECT_EQ(storedValue("03", "Menge"), "1,500000");
    EXPECT_EQ(storedValue("03", "Techniker"), "CDo");
    EXPECT_EQ(storedValue("03", "Zeitraeume"), "08:00-09:30");
    EXPECT_EQ(protocolFile(3), "08:00 Beginn\r\n09:30 Ende\r\n");
    EXPECT_EQ(panel().grdPosition->GetNumberRows(), 4);
    EXPECT_EQ(panel().grdPosition->GetCellValue(3, 5), "75,00");
    EXPECT_EQ(panel().grdSummary->GetCellValue(2, 3), "240,35"); // 175,00 + 19 % and 30,00 + 7 %
    EXPECT_EQ(order().dlgPosition_, nullptr);

    // Open: cancelling the dialog drops what was not applied.
    selectRow(0);
    wxTEST_DIALOG(press(panel().btnControlPositionOpen), EditPosition([](GuiPanelPosition& editor) {
                      editor.edtArticleAmount_->SetValue("9");
                      press(editor.btnCancel_);
                  }));
    EXPECT_EQ(statusText(), L"Position 0 wurde geöffnet!");
    EXPECT_EQ(storedValue("00", "Menge"), "2,000000");

    // Hide position 3: its row turns grey and its amount leaves the summary.
    selectRow(3);
    press(panel().btnControlPositionToggle);
    EXPECT_EQ(statusText(), "Position 3 wurde ausgeblendet!");
    EXPECT_EQ(storedValue("03", "Ausblenden"), "true");
    EXPECT_EQ(panel().grdPosition->GetCellTextColour(3, 0), wxColour(192, 192, 192));
    EXPECT_EQ(panel().grdSummary->GetCellValue(2, 3), "151,10");
    EXPECT_EQ(panel().btnControlPositionToggle->GetLabel(), "Einb&lenden");

    // Move it up: the sections and the protocol files change places; the selection follows.
    press(panel().btnControlPositionMoveUp);
    EXPECT_EQ(statusText(), "Position 3 wurde um eins nach oben verschoben!");
    EXPECT_EQ(panel().iPosition_, 2);
    EXPECT_EQ(storedValue("02", "ArtikelNummer"), "100");
    EXPECT_EQ(storedValue("02", "Ausblenden"), "true");
    EXPECT_EQ(storedValue("03", "ArtikelNummer"), "000000");
    EXPECT_EQ(protocolFile(2), "08:00 Beginn\r\n09:30 Ende\r\n");
    EXPECT_FALSE(exists(L"Auftraege/K-1/0103.txt"));
    EXPECT_FALSE(exists(L"Auftraege/K-1/01.bak"));

    // Delete position 1: its protocol goes, the following positions move up with theirs.
    selectRow(1);
    messages().setAnswer(wxYES);
    press(panel().btnControlPositionDelete);
    ASSERT_EQ(messages().messages().size(), 1u);
    expectMessage(messages().messages()[0], L"Sind Sie sicher, dass Sie Position #1 löschen wollen?\n"
                                            L"Dies kann nicht rückgängig gemacht werden!",
                  "Warnung", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    EXPECT_EQ(messages().messages()[0].parent, &panel());
    EXPECT_EQ(statusText(), L"Position 1 wurde gelöscht!");
    EXPECT_EQ(panel().iPosition_, 0);
    EXPECT_EQ(sections(), (std::vector<std::string>{"00", "01", "02"}));
    EXPECT_EQ(storedValue("01", "ArtikelNummer"), "100");
    EXPECT_EQ(storedValue("02", "ArtikelNummer"), "000000");
    EXPECT_EQ(protocolFile(1), "08:00 Beginn\r\n09:30 Ende\r\n");
    EXPECT_EQ(protocolFiles(), std::vector<std::string>{"0101.txt"});
    EXPECT_EQ(panel().grdPosition->GetNumberRows(), 3);
    ASSERT_EQ(panel().grdSummary->GetNumberRows(), 2);
    EXPECT_EQ(panel().grdSummary->GetCellValue(1, 3), "119,00");
    EXPECT_FALSE(exists(L"Auftraege/K-1/01.bak"));
}

TEST_F(OrderPositionCommandsTest, OpeningAPositionKeepsAnUnsavedLimit)
{
    ASSERT_TRUE(openFixtureOrder());
    panel().edtOrderLimit->SetValue("999");
    selectRow(0);
    wxTEST_DIALOG(press(panel().btnControlPositionOpen), EditPosition([](GuiPanelPosition& editor) {
                      editor.edtArticleAmount_->SetValue("4");
                      press(editor.btnApply_);
                      press(editor.btnOK_);
                  }));
    EXPECT_EQ(storedValue("00", "Menge"), "4,000000");
    EXPECT_EQ(panel().edtOrderLimit->GetValue(), "999");
    EXPECT_TRUE(saveEnabled());
    // The position commands do not write the limit; the order's save does.
    EXPECT_NE(dataFile().find("Limit=150,00"), std::string::npos);
}

TEST_F(OrderPositionCommandsTest, AFailedMoveBringsFilesAndRecordBack)
{
    writeFile(L"Auftraege/K-1/0100.txt", "Protokoll 0\r\n");
    // A folder where position 1's protocol would go makes the exchange of the protocols fail
    // after the data file was written.
    std::filesystem::create_directories(std::filesystem::path(path(L"Auftraege/K-1/0101.txt")));
    ASSERT_TRUE(openFixtureOrder());
    const std::string before = dataFile();
    position(1).Menge = Zorvel::Decimal<6>(5); // in memory only, as after a failed write

    EXPECT_FALSE(Order::movePositionDown(0));
    ASSERT_EQ(messages().messages().size(), 1u);
    EXPECT_EQ(messages().messages()[0].message, L"Die Protokolldatei für Position #00 konnte nicht mit der "
                                                L"Protokolldatei für Position #01 getauscht werden!\n\n"
                                                L"An Stelle der Datei steht ein Verzeichnis.");
    EXPECT_EQ(dataFile(), before);
    EXPECT_EQ(protocolFile(0), "Protokoll 0\r\n");
    EXPECT_FALSE(exists(L"Auftraege/K-1/01.bak"));
    // The record is read again from the restored file.
    EXPECT_EQ(position(1).Menge, Zorvel::Decimal<6>(3));

    // Moving the first position up names no position: the files stay as they were.
    messages().clear();
    EXPECT_FALSE(Order::movePositionUp(0));
    ASSERT_EQ(messages().messages().size(), 1u);
    EXPECT_EQ(messages().messages()[0].message,
              L"Mindestens eine der zu tauschenden Positionen ist außerhalb des gültigen Bereichs!");
    EXPECT_EQ(dataFile(), before);
}

TEST_F(OrderPositionCommandsTest, AFailedDeleteBringsFilesRecordAndListBack)
{
    writeFile(L"Auftraege/K-1/0101.txt", "Protokoll 1\r\n");
    // A folder with position 0's protocol name: position 1's protocol cannot move there.
    std::filesystem::create_directories(std::filesystem::path(path(L"Auftraege/K-1/0100.txt")));
    ASSERT_TRUE(openFixtureOrder());
    const std::string before = dataFile();
    messages().setAnswer(wxYES);

    EXPECT_FALSE(Order::deletePosition(0));
    const std::vector<std::wstring> texts = messageTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], L"Beim Ordnen der Protokolldateien ist ein schwerwiegender Fehler aufgetreten:\n"
                        L"Die \"0101.txt\" konnte nicht nach \"0100.txt\" umbenannt werden!\n\n"
                        L"An Stelle der Datei steht ein Verzeichnis.");
    EXPECT_EQ(dataFile(), before);
    EXPECT_EQ(protocolFile(1), "Protokoll 1\r\n");
    EXPECT_EQ(record().oPositions_.size(), 3u);
    EXPECT_EQ(panel().grdPosition->GetNumberRows(), 3);

    // Later commands work on the restored record: nothing of the failed delete is written.
    messages().clear();
    EXPECT_TRUE(Order::togglePosition(2));
    EXPECT_EQ(sections(), (std::vector<std::string>{"00", "01", "02"}));
    EXPECT_EQ(storedValue("00", "ArtikelNummer"), "100");
    EXPECT_EQ(storedValue("02", "Ausblenden"), "false");

    // Declining the question changes nothing.
    messages().setAnswer(wxNO);
    EXPECT_FALSE(Order::deletePosition(1));
    EXPECT_EQ(record().oPositions_.size(), 3u);
}

TEST_F(OrderPositionCommandsTest, ARecordThatCannotBeReadAgainIsNoLongerWritten)
{
    ASSERT_TRUE(openFixtureOrder());
    ASSERT_TRUE(order().createBackup(true));
    // The saved data file has a gap in its positions: reading it back fails.
    writeFile(L"Auftraege/K-1/01.bak/01.cfg", "\r\n[00]\r\nMenge=1,000000\r\n\r\n[02]\r\nMenge=1,000000\r\n");
    order().recoverFromBackup();
    EXPECT_EQ(order().oOrder_, nullptr);
    const std::vector<std::wstring> texts = messageTexts();
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[1], L"Die Auftragsdaten konnten nach dem Fehler nicht wieder eingelesen werden!\n"
                        L"Damit keine Daten verloren gehen, wird dieser Auftrag nicht weiter gespeichert.\n"
                        L"Schließen Sie den Auftrag und öffnen Sie ihn erneut.");
    const std::string restored = dataFile();

    messages().clear();
    EXPECT_FALSE(Order::togglePosition(0));
    std::uint32_t index = 0;
    EXPECT_FALSE(Order::newPosition(index));
    EXPECT_FALSE(Order::save());
    EXPECT_EQ(dataFile(), restored);
    EXPECT_EQ(messageTexts(), (std::vector<std::wstring>{L"Schalten der Position #00 fehlgeschlagen, da keine Daten "
                                                         L"im Speicher vorhanden sind!",
                                                         L"Auftragsanbieter nicht vorhanden!"}));
}

TEST_F(OrderPositionCommandsTest, CommandsNeedAnOpenOrderAndChangeNothingReadOnly)
{
    std::uint32_t index = 0;
    const std::function<bool()> commands[] = {
        [&] { return Order::newPosition(index); },      [] { return Order::openPosition(0); },
        [] { return Order::togglePosition(0); },        [] { return Order::movePositionUp(1); },
        [] { return Order::movePositionDown(0); },      [] { return Order::deletePosition(0); },
    };
    for (const auto& command : commands) {
        messages().clear();
        EXPECT_FALSE(command());
        EXPECT_EQ(messageTexts(), std::vector<std::wstring>{L"Kein Auftrag geladen!"});
    }

    // A read-only order: hiding, moving and deleting report success and write nothing.
    ASSERT_TRUE(openFixtureOrder(true));
    messages().clear();
    for (const auto& command : {commands[2], commands[3], commands[4], commands[5]})
        EXPECT_TRUE(command());
    EXPECT_EQ(dataFile(), orderFile);
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(OrderPositionCommandsTest, AfterTheDialogTheSelectionNamesThePositionWorkedOn)
{
    ASSERT_TRUE(openFixtureOrder());
    const auto expectSelected = [this](int row, const wchar_t* status) {
        EXPECT_EQ(panel().iPosition_, row);
        EXPECT_EQ(panel().lblControlPosition->GetLabel(), wxString::Format("Position %d:", row));
        EXPECT_EQ(statusText(), status);
        const wxArrayInt selected = panel().grdPosition->GetSelectedRows();
        EXPECT_EQ(std::vector<int>(selected.begin(), selected.end()), std::vector<int>{row});
        EXPECT_EQ(panel().grdPosition->GetGridCursorRow(), row);
    };
    // Opened and confirmed, opened and cancelled: the dialog's refill of the grid keeps the row.
    const struct {
        int row;
        bool confirm;
        const wchar_t* status;
    } opened[] = {{2, true, L"Position 2 wurde geöffnet!"}, {1, false, L"Position 1 wurde geöffnet!"}};
    for (const auto& c : opened) {
        selectRow(c.row);
        wxTEST_DIALOG(press(panel().btnControlPositionOpen), EditPosition([&c](GuiPanelPosition& editor) {
                          EXPECT_EQ(editor.getPosition(), static_cast<std::uint32_t>(c.row));
                          press(c.confirm ? editor.btnOK_ : editor.btnCancel_);
                      }));
        expectSelected(c.row, c.status);
    }

    // A new position is the selected one after its dialog, and the next "Öffnen..." opens it.
    wxTEST_DIALOG(press(panel().btnPositionNew),
                  EditPosition([](GuiPanelPosition& editor) { press(editor.btnCancel_); }));
    expectSelected(3, L"Position 3 wurde erstellt!");
    wxTEST_DIALOG(press(panel().btnControlPositionOpen), EditPosition([](GuiPanelPosition& editor) {
                      EXPECT_EQ(editor.getPosition(), 3u);
                      press(editor.btnCancel_);
                  }));
    expectSelected(3, L"Position 3 wurde geöffnet!");
    EXPECT_EQ(panel().btnControlPositionMoveDown->IsEnabled(), false);
    EXPECT_EQ(panel().btnControlPositionMoveUp->IsEnabled(), true);
}

TEST_F(OrderPositionCommandsTest, AFullOrderTakesNoNewPosition)
{
    std::string data = "Typ=Rechnung\r\n";
    for (int index = 0; index < 100; ++index)
        data += "\r\n[" + std::string(index < 10 ? "0" : "") + std::to_string(index) + "]\r\nMenge=1,000000\r\n";
    writeFile(L"Auftraege/K-1/01.cfg", data);
    ASSERT_TRUE(openFixtureOrder());
    std::uint32_t index = 5;
    EXPECT_FALSE(Order::newPosition(index));
    EXPECT_EQ(index, 5u);
    EXPECT_EQ(record().oPositions_.size(), 100u);
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(OrderPositionCommandsTest, HidingReportsAPositionThatDoesNotExist)
{
    ASSERT_TRUE(openFixtureOrder());
    EXPECT_FALSE(Order::togglePosition(7));
    EXPECT_EQ(messageTexts(),
              std::vector<std::wstring>{L"Schalten der Position #07 fehlgeschlagen, da diese nicht existiert!"});
    // Showing a hidden position brings its amount back into the summary.
    EXPECT_TRUE(Order::togglePosition(2));
    EXPECT_EQ(panel().grdSummary->GetCellValue(2, 3), "165,78");
    EXPECT_EQ(panel().grdPosition->GetCellTextColour(2, 0), *wxBLACK);
}

// A hidden position counts in the running balance of no row after it: hiding or showing one
// refreshes the balance of every row after it, as a refill of the whole list shows it.
TEST_F(OrderPositionCommandsTest, HidingAndShowingRefreshTheBalanceOfTheRowsAfter)
{
    ASSERT_TRUE(openFixtureOrder());
    const auto balances = [this] {
        std::vector<std::wstring> column;
        for (int row = 0; row < panel().grdPosition->GetNumberRows(); ++row)
            column.push_back(panel().grdPosition->GetCellValue(row, 6).ToStdWstring());
        return column;
    };
    // A balance of 0 shows as a blank.
    const struct {
        int row;
        std::vector<std::wstring> balances;
    } toggles[] = {{0, {L" ", L"30,00", L"30,00"}}, {2, {L" ", L"30,00", L"42,34"}}, {0, {L"100,00", L"130,00", L"142,34"}}};
    for (const auto& toggle : toggles) {
        selectRow(toggle.row);
        press(panel().btnControlPositionToggle);
        EXPECT_EQ(balances(), toggle.balances) << toggle.row;
        ASSERT_TRUE(order().oOrder_->showPositions(&panel()));
        EXPECT_EQ(balances(), toggle.balances) << toggle.row;
    }
}

// Hidden, a position counts in no total, so its dialog takes any amount. Shown again it counts:
// "Einblenden" refuses totals beyond the range and leaves the position hidden, and shows it once
// they fit.
TEST_F(OrderPositionCommandsTest, ShowingAPositionAgainKeepsTheTotalsInsideTheRange)
{
    const std::wstring amountTooLarge =
        L"Der Betrag ist zu gro\u00df!\nErlaubt sind Betr\u00e4ge bis 9.223.372.036.854,77.";
    writeFile(L"Firma/Artikel.csv", "Artikelliste der Firma;;;;\r\n"
                                    "Nummer;Beschreibung;Einheit;Einzelpreis;MWSt\r\n"
                                    "000000;Beispielartikel;Meter;12,34;19\r\n"
                                    "100;Arbeitszeit;Stunde;50,00;19,0\r\n"
                                    "200;Buch;St\xFC" "ck;10,00;7,0\r\n"
                                    "900;Anlage;St\xFC" "ck;5000000000000,00;19,0\r\n");
    ASSERT_TRUE(Zorvel::Main::getArticleProvider()->load());
    ASSERT_TRUE(openFixtureOrder());
    const auto editRow = [this](int row, const char* quantity) {
        selectRow(row);
        wxTEST_DIALOG(press(panel().btnControlPositionOpen), EditPosition([quantity](GuiPanelPosition& editor) {
                          chooseArticle(editor, 5); // 900 = Anlage
                          type(editor.edtArticleAmount_, quantity);
                          press(editor.btnOK_);
                      }));
    };
    // Position 0 and the hidden position 2 take over the article's price, once each.
    editRow(0, "1");
    editRow(2, "1");
    ASSERT_TRUE(messages().messages().empty());
    EXPECT_EQ(storedValue("02", "Einzelpreis"), "5000000000000,000000");

    selectRow(2);
    const std::string before = dataFile();
    press(panel().btnControlPositionToggle);
    EXPECT_EQ(messageTexts(), std::vector<std::wstring>{amountTooLarge});
    EXPECT_EQ(statusText(), "Position 2 konnte nicht eingeblendet werden!");
    EXPECT_EQ(dataFile(), before);
    EXPECT_TRUE(position(2).Ausblenden);
    EXPECT_EQ(panel().grdPosition->GetCellTextColour(2, 0), wxColour(192, 192, 192));
    EXPECT_EQ(panel().btnControlPositionToggle->GetLabel(), "Einb&lenden");
    EXPECT_EQ(panel().grdSummary->GetCellValue(2, 1), L"5.000.000.000.030,00");

    // With half the quantity the totals fit: it is shown.
    editRow(2, "0,5");
    messages().clear();
    press(panel().btnControlPositionToggle);
    EXPECT_TRUE(messages().messages().empty());
    EXPECT_EQ(statusText(), "Position 2 wurde eingeblendet!");
    EXPECT_EQ(storedValue("02", "Ausblenden"), "false");
    EXPECT_EQ(panel().grdSummary->GetCellValue(2, 1), L"7.500.000.000.030,00");
}

TEST_F(OrderPositionCommandsTest, ARealModalRunEndsWhenTheEditorCloses)
{
    ASSERT_TRUE(openFixtureOrder());
    for (const bool confirm : {true, false}) {
        // The user's click arrives while the dialog runs modally.
        app()->frmMain_->CallAfter([confirm] {
            const auto* dialog = static_cast<GuiDialogPosition*>(Order::oCurrent_->dlgPosition_);
            GuiPanelPosition& editor = *dialog->panPosition_;
            editor.edtArticleAmount_->SetValue(confirm ? "5" : "6");
            press(confirm ? editor.btnOK_ : editor.btnCancel_);
        });
        EXPECT_TRUE(Order::openPosition(1));
        EXPECT_EQ(order().dlgPosition_, nullptr);
        wxYield();
    }
    EXPECT_EQ(storedValue("01", "Menge"), "5,000000");
    EXPECT_EQ(countTraces("-GuiDialogPosition"), 2u);
}

} // namespace
