// The program settings sheet on a real property grid: its layout, the transfer between sheet
// and record (the tab separator, relative paths, settings applied at once) and the read-only
// sheet.
#include "data/ProviderProgram.h"

#include "app/Main.h"
#include "data/ProviderArticle.h"
#include "tests/data/gui/SheetFixture.h"

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/props.h>
#include <wx/tooltip.h>

namespace {

using Zorvel::ProviderProgram;

class ProviderProgramSheetTest : public Zorvel::Testing::SheetFixture {
protected:
    void SetUp() override
    {
        SheetFixture::SetUp();
        useDemoCompany();
        // SkriptAuftragStart stands before the first section and so is a root key. The doubled
        // backslash in Trennzeichen puts a backslash and a t into the file, the written form of a
        // tab.
        writeFile(L"Zorvel.cfg", "SkriptAuftragStart=true\r\n[Artikelliste]\r\nSchreibschutz=false\r\n"
                                 "Trennzeichen=\\t\r\n[Verzeichnisse]\r\nFirma=./Firma/Demo\r\nExtern=/mnt/stick\r\n"
                                 "[Tooltips]\r\nVerzoegerung=250\r\nMaximalBreite=300\r\n");
        store_ = Zorvel::Main::getProgramProvider();
        ASSERT_NE(store_, nullptr);
    }

    // Const, as the tests of this sheet change the record through the file or the grid, not
    // directly.
    const Zorvel::DataProgram& record() const { return *store_->oData_; }

    // Not owned, so the fixture needs no TearDown to release it.
    ProviderProgram* store_ = nullptr;
};

TEST_F(ProviderProgramSheetTest, SetupBuildsFourCategoriesShowingTheFileDefaults)
{
    store_->setupPropertyGrid(nullptr); // nothing to do
    store_->setupPropertyGrid(grid_);

    // A category's label is the text shown and its name the section in the file. "Allgemein" has
    // an empty name because its keys belong to no section.
    EXPECT_EQ(categoryNames(), (Labelled{
                                   {"Allgemein", ""},
                                   {"Artikelliste", "Artikelliste"},
                                   {"Verzeichnisse", "Verzeichnisse"},
                                   {"Tooltips (Global)", "Tooltips"},
                               }));
    // One list spans all four categories, so the order is checked across their borders as well.
    // All fourteen rows can be edited.
    expectRows({
        {"SkriptAuftragFirma", "wxBoolProperty", L"Firmenskript im Auftragsverzeichnis", true},
        {"SkriptAuftragStart", "wxBoolProperty", L"Startskript im Auftragsverzeichnis", true},
        {"Schreibschutz", "wxBoolProperty", L"Schreibschutz", true},
        {"Trennzeichen", "wxStringProperty", L"Trennzeichen", true},
        {"Archiv", "wxDirProperty", L"Archiv", true},
        {"Firma", "wxDirProperty", L"Firma", true},
        {"Extern", "wxDirProperty", L"Extern", true},
        {"Intern", "wxDirProperty", L"Intern", true},
        {"Benutzer", "wxDirProperty", L"Benutzer", true},
        {"Aktiv", "wxBoolProperty", L"Tooltips aktivieren", true},
        {"Verzoegerung", "wxIntProperty", L"Verzögerung vor Einblendung (in Millisekunden)", true},
        {"Laufzeit", "wxIntProperty", L"Laufzeit bevor Ausblendung (in Millisekunden)", true},
        {"MaximalBreite", "wxIntProperty", L"Maximale Breite (in Pixel)", true},
        {"Wechsel", "wxIntProperty", L"Wechsel-Zeit (in Millisekunden)", true},
    });

    // What the sheet shows when the file cannot be read: the file's defaults.
    EXPECT_FALSE(property("SkriptAuftragFirma")->GetValue().GetBool());
    // The file from SetUp says false here and 300 for MaximalBreite. That the sheet shows true and
    // 400 proves that setupPropertyGrid does not read the record.
    EXPECT_TRUE(property("Schreibschutz")->GetValue().GetBool());
    EXPECT_EQ(property("Trennzeichen")->GetValueAsString(), ";");
    EXPECT_EQ(property("Archiv")->GetValueAsString(), "./Archiv");
    EXPECT_EQ(property("Firma")->GetValueAsString(), "./Firma/Demo");
    EXPECT_EQ(property("Extern")->GetValueAsString(), "");
    EXPECT_EQ(property("Intern")->GetValueAsString(), "./Intern");
    EXPECT_EQ(property("Laufzeit")->GetValue().GetLong(), 30000);
    EXPECT_EQ(property("MaximalBreite")->GetValue().GetLong(), 400);
    EXPECT_EQ(property("Firma")->GetAttribute("DialogTitle").GetString(), L"Firmen-Verzeichnis auswählen");
    EXPECT_EQ(property("Benutzer")->GetAttribute("DialogTitle").GetString(), L"Benutzer-Verzeichnis auswählen");
    // The restart note has to be the last sentence of Firma's help, while Archiv's help must not
    // mention a restart.
    EXPECT_TRUE(
        property("Firma")->GetHelpString().EndsWith(L"Diese Einstellung benötigt einen Neustart des Programms."));
    EXPECT_FALSE(property("Archiv")->GetHelpString().Contains(L"Neustart"));
    EXPECT_TRUE(property("SkriptAuftragFirma")->GetHelpString().Contains(L"\"Firma/NAME/NAME.sh\""));
}

TEST_F(ProviderProgramSheetTest, ValuesGoToTheSheetAndBackAndApplyAtOnce)
{
    store_->setupPropertyGrid(grid_);
    EXPECT_FALSE(store_->toPropertyGrid(nullptr));
    ASSERT_TRUE(store_->toPropertyGrid(grid_));
    // The sheet shows the tab as two characters, a backslash and a t. On the way back they become
    // the single character L'\t' again.
    EXPECT_EQ(property("Trennzeichen")->GetValueAsString(), "\\t");
    EXPECT_TRUE(property("SkriptAuftragStart")->GetValue().GetBool());
    EXPECT_FALSE(property("Schreibschutz")->GetValue().GetBool());
    EXPECT_EQ(property("Extern")->GetValueAsString(), "/mnt/stick");
    EXPECT_EQ(property("Verzoegerung")->GetValue().GetLong(), 250);
    EXPECT_EQ(property("MaximalBreite")->GetValue().GetLong(), 300);
    // The root keys come with the empty section of the category "Allgemein".
    EXPECT_EQ(property("SkriptAuftragStart")->GetParent()->GetName(), "");
    expectNothingModified();

    EXPECT_TRUE(grid_->ChangePropertyValue("Schreibschutz", true));
    EXPECT_TRUE(grid_->ChangePropertyValue("Aktiv", false));
    EXPECT_TRUE(grid_->ChangePropertyValue("Laufzeit", 5000L));
    EXPECT_TRUE(grid_->ChangePropertyValue("Benutzer", wxString(L"../Aufträge")));
    // The edits so far are in the grid alone; the article list stays writable until
    // fromPropertyGrid applies them.
    EXPECT_FALSE(Zorvel::Main::getArticleProvider()->isReadOnly());
    EXPECT_FALSE(store_->fromPropertyGrid(nullptr));
    ASSERT_TRUE(store_->fromPropertyGrid(grid_));

    EXPECT_EQ(record().oArticle_.Trennzeichen, L'\t'); // "\t" unchanged keeps the tab
    EXPECT_TRUE(record().oArticle_.Schreibschutz);
    EXPECT_FALSE(record().oTooltip_.Aktiv);
    EXPECT_EQ(record().oTooltip_.Laufzeit, 5000);
    EXPECT_EQ(record().oDirectory_.Benutzer, L"../Aufträge"); // as typed, not made absolute
    EXPECT_EQ(record().oDirectory_.Firma, L"./Firma/Demo");
    // Applied at once: the article list is write-protected now.
    EXPECT_TRUE(Zorvel::Main::getArticleProvider()->isReadOnly());

    ASSERT_TRUE(store_->save());
    const std::string file = readFile(L"Zorvel.cfg");
    // The ä is the single byte E4 in the file, not the two bytes of UTF-8. The escape ends before
    // the g because g is no hex digit; a following letter from a to f would be read as part of it.
    for (const char* line : {"\r\nAktiv=false\r\n", "\r\nLaufzeit=5000\r\n", "\r\nSchreibschutz=true\r\n",
                             "\r\nTrennzeichen=\\t\r\n", "\r\nBenutzer=../Auftr\xE4ge\r\n",
                             "\r\nMaximalBreite=300\r\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line << file;

    // Filled again after the apply: nothing shows as changed.
    ASSERT_TRUE(store_->toPropertyGrid(grid_));
    // The four ChangePropertyValue calls set the modified flag on their rows, so filling the sheet
    // again has to clear it.
    expectNothingModified();
}

// Every key of the file holds a value of its own (neighbouring switches opposite ones), so a
// property that shows or takes back another key's field is caught.
TEST_F(ProviderProgramSheetTest, EveryPropertyShowsAndTakesBackTheFieldOfItsOwnKey)
{
    // Numbers 101 to 104 and a different path for each directory make a mix-up visible in the
    // value itself.
    writeFile(L"Zorvel.cfg", "SkriptAuftragFirma=true\r\nSkriptAuftragStart=false\r\n"
                             "[Artikelliste]\r\nSchreibschutz=true\r\nTrennzeichen=;\r\n"
                             "[Verzeichnisse]\r\nArchiv=/v/1\r\nFirma=./Firma/Demo\r\nExtern=/v/3\r\n"
                             "Intern=/v/4\r\nBenutzer=/v/5\r\n"
                             "[Tooltips]\r\nAktiv=false\r\nVerzoegerung=101\r\nLaufzeit=102\r\n"
                             "MaximalBreite=103\r\nWechsel=104\r\n");
    // The store still holds the file from SetUp; the new one counts only after this load.
    ASSERT_TRUE(store_->load());
    store_->setupPropertyGrid(grid_);
    ASSERT_TRUE(store_->toPropertyGrid(grid_));

    // GetValueAsString lets text, directory and number rows share one table: the number 101 is
    // compared as "101".
    const std::pair<const char*, const char*> shown[] = {
        {"Trennzeichen", ";"}, {"Archiv", "/v/1"}, {"Firma", "./Firma/Demo"}, {"Extern", "/v/3"},
        {"Intern", "/v/4"},    {"Benutzer", "/v/5"}, {"Verzoegerung", "101"}, {"Laufzeit", "102"},
        {"MaximalBreite", "103"}, {"Wechsel", "104"},
    };
    for (const auto& [name, text] : shown)
        EXPECT_EQ(property(name)->GetValueAsString(), text) << name;
    const std::pair<const char*, bool> switches[] = {
        {"SkriptAuftragFirma", true}, {"SkriptAuftragStart", false}, {"Schreibschutz", true}, {"Aktiv", false}};
    for (const auto& [name, on] : switches)
        EXPECT_EQ(property(name)->GetValue().GetBool(), on) << name;

    for (const auto& [name, on] : switches)
        grid_->SetPropertyValue(name, !on);
    // Of the remaining rows only Extern and Wechsel change. Intern and MaximalBreite, the rows
    // next to them, must keep /v/4 and 103, so a value landing one row off is noticed.
    grid_->SetPropertyValue("Extern", wxString("/w/3"));
    grid_->SetPropertyValue("Wechsel", 204L);
    ASSERT_TRUE(store_->fromPropertyGrid(grid_));
    EXPECT_FALSE(record().SkriptAuftragFirma);
    EXPECT_TRUE(record().SkriptAuftragStart);
    EXPECT_FALSE(record().oArticle_.Schreibschutz);
    EXPECT_TRUE(record().oTooltip_.Aktiv);
    EXPECT_EQ(record().oDirectory_.Extern, L"/w/3");
    EXPECT_EQ(record().oDirectory_.Intern, L"/v/4");
    EXPECT_EQ(record().oTooltip_.Wechsel, 204);
    EXPECT_EQ(record().oTooltip_.MaximalBreite, 103);
}

TEST_F(ProviderProgramSheetTest, SplitterLeavesEveryLabelWholeWithTenPixelsToSpare)
{
    frame_->SetSize(800, 600);
    // The frame is never shown, so the grid is given its size by hand; it must be wide enough for
    // the splitter position 700 below.
    grid_->SetSize(frame_->GetClientSize());
    store_->setupPropertyGrid(grid_);
    grid_->SetSplitterPosition(700); // where the user dragged it
    ASSERT_TRUE(store_->toPropertyGrid(grid_));
    // Splitter 0 is the one between the label column and the value column.
    const int splitter = grid_->GetSplitterPosition(0);
    // A label is drawn right of the margin and a small gap, in the grid's font.
    int longest = 0;
    for (wxPropertyGridIterator it = grid_->GetIterator(wxPG_ITERATE_DEFAULT); !it.AtEnd(); ++it) {
        const wxString label = (*it)->GetLabel();
        // Right end of the label's text. If margin and gap take 20 pixels and the text 200, the
        // end is 220 and the splitter must stand at 230 or further right.
        const int end = grid_->GetMarginWidth() + wxPG_XBEFORETEXT + grid_->GetTextExtent(label).x;
        EXPECT_LE(end + 10, splitter) << label;
        // The longest label also sets the upper limit checked last: the splitter may exceed its
        // end by 10 pixels and two gaps, far less than the 700 it was dragged to.
        longest = std::max(longest, end);
    }
    // Catches labels that were empty or measured as zero, with which the limits would mean little.
    EXPECT_GT(longest, 100);
    // Brought back from where the user left it, to the labels.
    EXPECT_LE(splitter, longest + 10 + 2 * wxPG_XBEFORETEXT);
}

TEST_F(ProviderProgramSheetTest, ReadOnlySheetIsDisabledAndAppliesNothing)
{
    store_->setReadOnly(true);
    store_->setupPropertyGrid(grid_);
    ASSERT_TRUE(store_->toPropertyGrid(grid_));
    // Also demands that the sheet is not empty and that the categories themselves stay enabled.
    expectAllDisabled();

    // Disabled rows still take values set by code, so the grid now differs from the record in two
    // places.
    grid_->SetPropertyValue("Schreibschutz", true);
    grid_->SetPropertyValue("Extern", wxString("/anders"));
    EXPECT_TRUE(store_->fromPropertyGrid(grid_));
    // True although there is no grid: the read-only store returns before it needs one.
    EXPECT_TRUE(store_->fromPropertyGrid(nullptr));
    EXPECT_FALSE(record().oArticle_.Schreibschutz);
    // Still the path from SetUp's file, not the "/anders" in the grid.
    EXPECT_EQ(record().oDirectory_.Extern, L"/mnt/stick");
    EXPECT_FALSE(Zorvel::Main::getArticleProvider()->isReadOnly()); // not applied
}

} // namespace
