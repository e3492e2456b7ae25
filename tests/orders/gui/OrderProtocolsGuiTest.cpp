// A protocol file that is there but cannot be read, put in the order by another member of the
// folder's group: a link to a private file of the user, a named pipe, a sparse file far beyond
// what is read whole. Its text is shown nowhere, the user is told once which position it is, and
// the file stays as it is whatever the user does with the position.
#include "app/GuiPanelOrder.h"
#include "app/Main.h"
#include "data/ProviderPrint.h"
#include "print/DocumentRecords.h"
#include "print/PlaintextLayout.h"
#include "tests/PlantedNames.h"
#include "tests/UnreadableFiles.h"
#include "tests/orders/gui/PositionEditorFixture.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/datetime.h>
#include <wx/grid.h>

namespace {

namespace fs = std::filesystem;
using Zorvel::Order;

class OrderProtocolsGuiTest : public Zorvel::Testing::PositionEditorFixture {
protected:
    // What is at the protocol's name, told without following a link.
    TuvrinTesting::EntryState entry() const { return TuvrinTesting::EntryState::of(narrow(path(protocol_))); }

    const std::wstring protocol_ = L"Auftraege/K-1/0101.txt";
};

TEST_F(OrderProtocolsGuiTest, ProtocolThatCannotBeReadIsShownNowhereAndKept)
{
    TuvrinTesting::PlantedNames planted(narrow(dir()));
    const std::string privateText = "Daten des Benutzers";
    const std::string protocol = narrow(path(protocol_));
    const struct {
        const char* label;
        std::function<void()> plant;
    } kinds[] = {
        {"a link to a private file", [&] { planted.plant(TuvrinTesting::Planted::LinkToPrivateFile, protocol); }},
        {"a named pipe", [&] { planted.plant(TuvrinTesting::Planted::NamedPipe, protocol); }},
        {"a sparse file of a terabyte",
         [&] {
             writeFile(protocol_, privateText);
             fs::resize_file(fs::path(path(protocol_)), std::uintmax_t{1} << 40);
         }},
    };
    const std::wstring told = L"Protokolldateien können nicht gelesen werden!\n\nPosition #01: 0101.txt\n\n"
                              L"Ihr Inhalt wird nicht angezeigt und beim Speichern nicht verändert. Positionen "
                              L"können nicht verschoben oder gelöscht werden, solange eine davon nicht gelesen "
                              L"werden kann.";
    for (const auto& kind : kinds) {
        SCOPED_TRACE(kind.label);
        fs::remove(fs::path(path(protocol_)));
        kind.plant();
        const TuvrinTesting::EntryState before = entry();
        ASSERT_NE(before.inode, 0u);
        messages().clear();

        // Told once, when the order is shown; neither the position list nor a document shows it.
        ASSERT_TRUE(openFixtureOrder());
        EXPECT_EQ(messageTexts(), std::vector<std::wstring>{told});
        EXPECT_EQ(order().panOrder_->grdPosition->GetCellValue(1, 0),
                  L"200 Buch\r\n" + position(1).buildSummaryText(false)); // no protocol head
        Zorvel::DocumentRecords records;
        ASSERT_EQ(records.gather(order()), L"");
        Zorvel::PlaintextLayout document(records, Zorvel::Main::getPrintProvider()->oData_->oPlaintext_);
        document.compose(wxDateTime(14, wxDateTime::Mar, 2024));
        EXPECT_EQ(document.exportBytes().sBytes_.find(privateText), std::string::npos);

        // The position's protocol cannot be edited; the rest of the position is saved, the file
        // is not touched.
        messages().clear();
        Zorvel::GuiPanelPosition& panel = openEditor(1);
        EXPECT_EQ(panel.edtProtocol_->GetValue(),
                  L"Die Protokolldatei \"0101.txt\" kann nicht gelesen werden.\n"
                  L"Sie wird hier nicht angezeigt und beim Speichern nicht verändert.");
        EXPECT_FALSE(panel.edtProtocol_->IsEditable());
        type(panel.edtArticleAmount_, "7");
        press(panel.btnApply_);
        EXPECT_EQ(storedValue("01", "Menge"), "7,000000");

        // Moving and deleting are refused before anything is renamed or removed.
        closeEditor();
        messages().setAnswer(wxYES);
        EXPECT_FALSE(Order::movePositionDown(0));
        EXPECT_FALSE(Order::movePositionUp(1));
        EXPECT_FALSE(Order::deletePosition(1));
        EXPECT_EQ(messageTexts(),
                  (std::vector<std::wstring>{
                      L"Position #00 kann nicht verschoben werden, da die Protokolldatei \"0101.txt\" nicht gelesen "
                      L"werden kann!",
                      L"Position #01 kann nicht verschoben werden, da die Protokolldatei \"0101.txt\" nicht gelesen "
                      L"werden kann!",
                      L"Sind Sie sicher, dass Sie Position #1 löschen wollen?\n"
                      L"Dies kann nicht rückgängig gemacht werden!",
                      L"Position #01 kann nicht gelöscht werden, da die Protokolldatei \"0101.txt\" nicht gelesen "
                      L"werden kann!"}));
        EXPECT_EQ(record().oPositions_.size(), 3u);
        EXPECT_FALSE(exists(L"Auftraege/K-1/01.bak"));
        ASSERT_TRUE(Order::close());

        EXPECT_TRUE(entry() == before);
        planted.expectLeftAlone();
        planted.expectNeverOpened();
        writeFile(L"Auftraege/K-1/01.cfg", orderFile);
    }
}

} // namespace
