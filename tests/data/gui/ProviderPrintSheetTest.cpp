// The printer settings sheet on a real property grid: its layout, the transfer between sheet and
// record, the read-only sheet and the refusal of negative line counts.
#include "data/ProviderPrint.h"

#include "data/PropertySheet.h"
#include "tests/data/gui/SheetFixture.h"

#include <memory>
#include <string>
#include <vector>

#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

namespace {

using Zorvel::ProviderPrint;

// Each test starts from a Drucker.cfg with three keys, loaded into a ProviderPrint of its own. The
// tests then drive a chain of calls: setupPropertyGrid builds the rows, toPropertyGrid copies the
// record into them, fromPropertyGrid copies the rows back into the record, and save writes the
// record to the file. Grid and record are separate states, so a test can change one and look at
// the other. Rows are built before values are transferred to or from the grid.
class ProviderPrintSheetTest : public Zorvel::Testing::SheetFixture {
protected:
    void SetUp() override
    {
        // The base fixture goes first: it provides the working directory the files are written to
        // and the grid the tests fill.
        SheetFixture::SetUp();
        writeProgramSettings("./Firma/Demo");
        // The three values differ from those of a sheet that was only set up (off, 0 and 0), so a
        // filled sheet can be told from an unfilled one. Keys left out get their defaults:
        // RandLinks is 20.0 in the record after loading.
        writeFile(L"Firma/Demo/Drucker.cfg",
                  "[Klartext]\r\nVersteckeFusz=true\r\nZeilenOben=3\r\nZeilenUnten=2\r\n");
        store_ = std::make_unique<ProviderPrint>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs on a store
        // that was not loaded.
        ASSERT_TRUE(store_->load());
    }

    void TearDown() override
    {
        // Released while the frame and the application object still exist; after
        // SheetFixture::TearDown the store would outlive them.
        store_.reset();
        SheetFixture::TearDown();
    }

    // A view of the store's own record, not a copy, so a call after fromPropertyGrid sees the
    // values just taken back.
    const Zorvel::DataPrint::Plaintext& record() const { return store_->oData_->oPlaintext_; }

    std::unique_ptr<ProviderPrint> store_;
};

TEST_F(ProviderPrintSheetTest, SetupBuildsOneCategoryWithThirteenProperties)
{
    store_->setupPropertyGrid(nullptr); // nothing to do
    store_->setupPropertyGrid(grid_);

    // The lookup goes by the category's name, which is the section in the file; GetLabel gives the
    // text shown.
    wxPGProperty* category = grid_->GetPropertyByName("Klartext");
    ASSERT_NE(category, nullptr);
    EXPECT_TRUE(category->IsCategory());
    EXPECT_EQ(category->GetLabel(), "Klartext");

    // The last column is the expected enabled state: the four margins and the two font rows are
    // locked, the other seven rows can be edited. The order counts too, so a moved row fails.
    expectRows({
        {"RandUnten", "wxFloatProperty", L"Rand unten (in Millimeter)", false},
        {"RandLinks", "wxFloatProperty", L"Rand links (in Millimeter)", false},
        {"RandRechts", "wxFloatProperty", L"Rand rechts (in Millimeter)", false},
        {"RandOben", "wxFloatProperty", L"Rand oben (in Millimeter)", false},
        {"PositionsbezeichnungAusdehnen", "wxBoolProperty", L"Positionsbezeichnungen ausdehnen", true},
        {"SchriftGroesze", "wxIntProperty", L"Schriftgröße", false},
        {"SchriftArt", "wxStringProperty", L"Schriftart", false},
        {"VersteckeFusz", "wxBoolProperty", L"Verstecke Fuß", true},
        {"VersteckeKopf", "wxBoolProperty", L"Verstecke Kopf", true},
        {"VersteckeLogo", "wxBoolProperty", L"Verstecke Logo", true},
        {"VersteckeSend", "wxBoolProperty", L"Verstecke Rücksendeadresse", true},
        {"ZeilenOben", "wxIntProperty", L"Zusätzliche Zeilen unten", true},
        {"ZeilenUnten", "wxIntProperty", L"Zusätzliche Zeilen oben", true},
    });
    for (wxPGProperty* p : properties()) {
        // expectRows accepts a category of any name as parent; this ties each row to "Klartext".
        EXPECT_EQ(p->GetParent(), category) << p->GetName();
        if (p->IsKindOf(wxCLASSINFO(wxBoolProperty))) {
            // VersteckeFusz is off here as well, although the loaded record holds true.
            EXPECT_FALSE(p->GetValue().GetBool()) << p->GetName();
        }
    }

    // The initial values are constants, not the record's (which holds 3 and 2 lines).
    EXPECT_EQ(property("RandLinks")->GetValue().GetDouble(), 20.0);
    // Whole numbers like 10.0 are exact in a double, so plain equality is enough.
    EXPECT_EQ(property("RandUnten")->GetValue().GetDouble(), 10.0);
    EXPECT_EQ(property("SchriftArt")->GetValueAsString(), "Courier New");
    EXPECT_EQ(property("SchriftGroesze")->GetValue().GetLong(), 10);
    EXPECT_EQ(property("ZeilenOben")->GetValue().GetLong(), 0);
    EXPECT_EQ(property("RandLinks")->GetHelpString(),
              wxString(L"Seitenrand links.\nDiese Einstellung kann nicht verändert werden,\nda sie für DIN 476 und "
                       L"ISO 216 benötigt wird."));
    EXPECT_EQ(property("ZeilenOben")->GetHelpString(),
              wxString(L"Zusätzliche, leere Zeilen pro Seite unten einfügen.\nDies fügt zusätzliche Leerzeilen vor "
                       L"dem Fuß nach oben ein,\nd.h. die nutzbaren Zeilen pro Seite werden reduziert.\nDiese "
                       L"Einstellung gilt für alle Seiten (1 - n)."));
}

TEST_F(ProviderPrintSheetTest, ValuesGoToTheSheetAndBack)
{
    EXPECT_FALSE(store_->toPropertyGrid(nullptr));
    EXPECT_FALSE(store_->fromPropertyGrid(nullptr));
    store_->setupPropertyGrid(grid_);
    // SetPropertyValue stores a value without validation or events, so it reaches the locked row
    // too. As 99.0 differs from the record's 20.0, a transfer in either direction would show.
    grid_->SetPropertyValue("RandLinks", 99.0); // a fixed value is neither filled nor read back
    ASSERT_TRUE(store_->toPropertyGrid(grid_));

    EXPECT_TRUE(property("VersteckeFusz")->GetValue().GetBool());
    EXPECT_FALSE(property("VersteckeKopf")->GetValue().GetBool());
    EXPECT_EQ(property("ZeilenOben")->GetValue().GetLong(), 3); // shown as "Zusätzliche Zeilen unten"
    EXPECT_EQ(property("ZeilenUnten")->GetValue().GetLong(), 2);
    EXPECT_EQ(property("RandLinks")->GetValue().GetDouble(), 99.0);
    // Has to stand before the edits below, since those set the modified flag themselves.
    expectNothingModified();

    // ChangePropertyValue runs validation and events as a user's edit does, and returns whether
    // the value was accepted.
    EXPECT_TRUE(grid_->ChangePropertyValue("VersteckeLogo", true));
    EXPECT_TRUE(grid_->ChangePropertyValue("VersteckeFusz", false));
    EXPECT_TRUE(grid_->ChangePropertyValue("ZeilenUnten", 5L));
    ASSERT_TRUE(store_->fromPropertyGrid(grid_));
    EXPECT_TRUE(record().VersteckeLogo);
    EXPECT_FALSE(record().VersteckeFusz);
    EXPECT_EQ(record().ZeilenOben, 3);
    EXPECT_EQ(record().ZeilenUnten, 5);
    EXPECT_EQ(record().RandLinks, 20.0);

    ASSERT_TRUE(store_->save());
    const std::string file = readFile(L"Firma/Demo/Drucker.cfg");
    // With a line break on both sides only whole lines match; otherwise "ZeilenOben=3" would also
    // be found in "ZeilenOben=30". RandLinks comes from the record, not from the sheet's 99.0, and
    // is written with a decimal comma.
    for (const char* line : {"\r\nVersteckeFusz=false\r\n", "\r\nVersteckeLogo=true\r\n", "\r\nZeilenOben=3\r\n",
                             "\r\nZeilenUnten=5\r\n", "\r\nRandLinks=20,0\r\n"})
        EXPECT_NE(file.find(line), std::string::npos) << line << file;
}

// Each switch row shows and takes back its own field: neighbours hold opposite values, so a row
// wired to another field shows. A count put into the grid past the sheet's check comes back
// held within 0 and the largest the file holds, as a loaded one does.
TEST_F(ProviderPrintSheetTest, EachRowMovesItsOwnFieldAndCountsStayInRange)
{
    using Plaintext = Zorvel::DataPrint::Plaintext;
    // Ties a row's name to the field it has to move; the pointer to member lets one loop read and
    // write each field.
    struct SwitchRow {
        const char* name;
        bool Plaintext::*field;
        bool stored;
    };
    const SwitchRow switches[] = {
        {"PositionsbezeichnungAusdehnen", &Plaintext::PositionsbezeichnungAusdehnen, true},
        {"VersteckeFusz", &Plaintext::VersteckeFusz, false},
        {"VersteckeKopf", &Plaintext::VersteckeKopf, true},
        {"VersteckeLogo", &Plaintext::VersteckeLogo, false},
        {"VersteckeSend", &Plaintext::VersteckeSend, true},
    };
    Plaintext& stored = store_->oData_->oPlaintext_;
    for (const SwitchRow& row : switches)
        stored.*row.field = row.stored;
    store_->setupPropertyGrid(grid_);
    ASSERT_TRUE(store_->toPropertyGrid(grid_));
    for (const SwitchRow& row : switches)
        EXPECT_EQ(property(row.name)->GetValue().GetBool(), row.stored) << row.name;

    // All switches are flipped, so a field that is not taken back still holds row.stored and fails
    // below.
    for (const SwitchRow& row : switches)
        grid_->SetPropertyValue(row.name, !row.stored);
    grid_->SetPropertyValue("ZeilenOben", -4L);
    // The literal needs 64 bits. Merely cut down to 32 bits it would become 705032704, so the
    // expected 2147483647 shows that the value is limited, not truncated.
    grid_->SetPropertyValue("ZeilenUnten", 5000000000L);
    ASSERT_TRUE(store_->fromPropertyGrid(grid_));
    for (const SwitchRow& row : switches)
        EXPECT_EQ(record().*row.field, !row.stored) << row.name;
    EXPECT_EQ(record().ZeilenOben, 0);
    EXPECT_EQ(record().ZeilenUnten, 2147483647);
}

TEST_F(ProviderPrintSheetTest, ReadOnlySheetIsDisabledAndTakesNothingBack)
{
    store_->setReadOnly(true);
    store_->setupPropertyGrid(grid_);
    ASSERT_TRUE(store_->toPropertyGrid(grid_));
    const std::vector<wxPGProperty*> sheet = properties();
    // Guards the loop, which would pass on an empty sheet without checking a row.
    ASSERT_EQ(sheet.size(), 13u);
    for (wxPGProperty* p : sheet)
        EXPECT_FALSE(p->IsEnabled()) << p->GetName();
    EXPECT_TRUE(grid_->GetPropertyByName("Klartext")->IsEnabled());

    grid_->SetPropertyValue("ZeilenOben", 9L);
    EXPECT_TRUE(store_->fromPropertyGrid(grid_));
    // A read-only store reports success without touching the grid, hence true even for nullptr,
    // where a writable store returns false.
    EXPECT_TRUE(store_->fromPropertyGrid(nullptr));
    EXPECT_EQ(record().ZeilenOben, 3);
}

// Calls disableAllProperties on the grid directly, with a writable store, after taking rows out of
// view in two ways: one row hidden, then the whole category collapsed.
TEST_F(ProviderPrintSheetTest, DisablingReachesCollapsedAndHiddenProperties)
{
    store_->setupPropertyGrid(grid_);
    grid_->HideProperty("VersteckeSend");
    grid_->Collapse("Klartext");
    Zorvel::disableAllProperties(grid_);
    // The iteration still has to return rows that are out of view; without this count the loop
    // could skip just those.
    ASSERT_EQ(properties().size(), 13u);
    for (wxPGProperty* p : properties())
        EXPECT_FALSE(p->IsEnabled()) << p->GetName();
    EXPECT_FALSE(property("VersteckeSend")->IsEnabled());
}

TEST_F(ProviderPrintSheetTest, NegativeLineCountIsVetoedWithError)
{
    store_->setupPropertyGrid(grid_);
    ASSERT_TRUE(store_->toPropertyGrid(grid_));
    // The handler keeps a reference to the store, so the grid must not be changed by
    // ChangePropertyValue once TearDown has released it.
    checkWith(*store_);

    EXPECT_FALSE(grid_->ChangePropertyValue("ZeilenUnten", -1L));
    // After the veto the row keeps the 2 it was filled with.
    EXPECT_EQ(property("ZeilenUnten")->GetValue().GetLong(), 2);
    ASSERT_EQ(messages().messages().size(), 1u);
    // Not to be used after messages().clear() below, which empties the recorder.
    const auto& refusal = messages().messages()[0];
    expectMessage(refusal,
                  L"Dieser Wert kann nicht kleiner 0 sein!\n\nTechnische Informationen:\n"
                  L"    Section = \"Klartext\"\n    Key = \"ZeilenUnten\"\n    Value = \"-1\"",
                  "Fehler", wxOK | wxICON_ERROR);
    EXPECT_EQ(refusal.parent, frame_);

    messages().clear();
    // Zero is the lowest count accepted, and a switch passes through the same handler; neither
    // brings up a message.
    EXPECT_TRUE(grid_->ChangePropertyValue("ZeilenOben", 0L));
    EXPECT_TRUE(grid_->ChangePropertyValue("VersteckeKopf", true));
    EXPECT_TRUE(messages().messages().empty());
    EXPECT_EQ(property("ZeilenOben")->GetValue().GetLong(), 0);
    EXPECT_EQ(record().ZeilenOben, 3); // the record changes only through fromPropertyGrid
}

} // namespace
