// The open wizard's steps without a window: what the presets choose in each mode, which controls
// the choices make usable, the lists and the check the wizard and the silent open share.
#include "orders/OpenWizardModel.h"

#include "tests/orders/OrderFixture.h"

#include "base/Convert.h"
#include "base/Directory.h"
#include "base/Files.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

namespace {

using Zorvel::OpenWizardModel;
using Numbers = std::vector<std::uint32_t>;

// "Ablage", the stored user directory, holds the orders
//
//     A1    customer file with a company but no name
//     B2    customer "Beta" without a company
//     K-1   customer "Kunde" of company "Demo", contact persons, numbers 01, 02 and 05;
//           05 was exported ("05.txt") and has a PDF
//     a0    no customer file
//
// and the folder "Ohne Eins", which holds number 02 only and so is no order. "Leer" holds none.
class OpenWizardModelTest : public Zorvel::Testing::OrderFixture {
protected:
    void SetUp() override
    {
        OrderFixture::SetUp();
        writeFile(L"Zorvel.cfg", "[Verzeichnisse]\r\nFirma=./Firma\r\nBenutzer=./Ablage\r\n");
        for (const wchar_t* file : {L"Ablage/A1/01.cfg", L"Ablage/B2/01.cfg", L"Ablage/K-1/01.cfg", L"Ablage/K-1/02.cfg",
                                    L"Ablage/K-1/05.cfg", L"Ablage/K-1/AP.cfg", L"Ablage/a0/01.cfg",
                                    L"Ablage/Ohne Eins/02.cfg", L"Leer/Keine Nummer.txt"})
            writeFile(file, "\r\n");
        writeFile(L"Ablage/A1/Kunde.cfg", "FirmaID=X\r\n");
        writeFile(L"Ablage/B2/Kunde.cfg", "[Identitaet]\r\nName=Beta\r\n");
        writeFile(L"Ablage/K-1/Kunde.cfg", "FirmaID=Demo\r\n\r\n[Identitaet]\r\nName=Kunde\r\n");
        writeFile(L"Ablage/K-1/05.txt", "Rechnung 05\r\n");
        writeFile(L"Ablage/K-1/05.pdf", "%PDF-1.4\n");
    }

    static OpenWizardModel preset(const std::wstring& location, const std::wstring& id, std::uint32_t number,
                                  bool readOnly = false, std::uint32_t mode = OpenWizardModel::modeOpenOrCreate)
    {
        OpenWizardModel steps;
        steps.preset(location, id, number, readOnly, mode);
        return steps;
    }

    // The usable controls whose use depends on the choices, by their names in the wizard.
    static std::string usable(const OpenWizardModel& steps)
    {
        const std::pair<bool, const char*> controls[] = {
            {steps.bIdNewEnabled_, "rbnIdNew"},
            {steps.bIdEditEnabled_, "edtIdNew"},
            {steps.bOrderListEnabled_, "lstIdOpen"},
            {steps.bContactPreview_, "btnIdOpenPreviewContact"},
            {steps.bCustomerPreview_, "btnIdOpenPreviewCustomer"},
            {steps.bNumberOpenEnabled_, "rbnNumberOpen"},
            {steps.bNumberEditEnabled_, "edtNumberNew"},
            {steps.bReadOnlyEnabled_, "chkIdOpen"},
            {steps.bNumberListEnabled_, "lstNumberOpen"},
            {steps.bPdfPreview_, "btnNumberOpenPreviewPrintPdf"},
            {steps.bPlaintextPreview_, "btnNumberOpenPreviewPrintPlain"},
        };
        std::string names;
        for (const auto& [enabled, name] : controls) {
            if (enabled)
                names += (names.empty() ? "" : " ") + std::string(name);
        }
        return names;
    }
};

TEST_F(OpenWizardModelTest, PresetsChooseTheStepsAndOnlyAnExistingNumberPassesSilently)
{
    const auto open = OpenWizardModel::modeOpen;
    const auto create = OpenWizardModel::modeCreate;
    const struct {
        const wchar_t* location;
        const wchar_t* id;
        std::uint32_t number;
        bool readOnly;
        std::uint32_t mode;
        // The chosen steps: location, "Neu" in step 2 and 3, order ID, number, read-only.
        const wchar_t* chosenLocation;
        bool newId;
        bool newNumber;
        const wchar_t* chosenId;
        std::uint32_t chosenNumber;
        bool chosenReadOnly;
        Numbers numbers;
        const wchar_t* failure;
        bool silentlyAccepted;
    } cases[] = {
        {L"Ablage", L"K-1", 5, true, 0, L"Ablage", false, false, L"K-1", 5, true, {1, 2, 5}, L"", true},
        {L"", L"K-1", 2, false, open, L"./Ablage", false, false, L"K-1", 2, false, {1, 2, 5}, L"", true},
        // Whatever creates something is shown for the user to confirm; read-only only for what exists.
        {L"Ablage", L"K-1", 6, true, 0, L"Ablage", false, true, L"K-1", 6, false, {1, 2, 5}, L"", false},
        {L"Ablage", L"K-1", 0, false, 0, L"Ablage", false, true, L"K-1", 6, false, {1, 2, 5}, L"", false},
        {L"Ablage", L"k-1", 1, false, 0, L"Ablage", true, true, L"k-1", 1, false, {}, L"", false}, // case-sensitive
        {L"Ablage", L"Neu", 3, true, open, L"Ablage", true, true, L"Neu", 1, false, {}, L"", false},
        {L"Ablage", L"", 0, false, create, L"Ablage", true, true, L"MMTTVNa1", 1, false, {}, L"", false},
        // Not an order without number 1, yet its numbers are offered.
        {L"Ablage", L"Ohne Eins", 2, false, 0, L"Ablage", true, false, L"Ohne Eins", 2, false, {2},
         L"Diese Auftragsnummer existiert bereits!", false},
        // Only a name that can be a directory is proposed.
        {L"Ablage", L"K:1", 1, false, 0, L"Ablage", true, true, L"", 1, false, {}, L"Ungültiger Auftrag!", false},
        {L"Ablage", L"", 0, false, open, L"Ablage", false, false, L"", 0, false, {}, L"Ungültiger Auftrag!", false},
        {L"Fehlt", L"K-1", 1, false, 0, L"Fehlt", true, true, L"K-1", 1, false, {}, L"Verzeichnis existiert nicht!",
         false},
    };
    for (const auto& c : cases) {
        const OpenWizardModel steps = preset(c.location, c.id, c.number, c.readOnly, c.mode);
        const std::string name = narrow(c.location) + " " + narrow(c.id) + " " + std::to_string(c.number);
        EXPECT_EQ(steps.selectedPath(), c.chosenLocation) << name;
        EXPECT_EQ(steps.bNewId_, c.newId) << name;
        EXPECT_EQ(steps.bNewNumber_, c.newNumber) << name;
        EXPECT_EQ(steps.selectedOrderId(), c.chosenId) << name;
        EXPECT_EQ(steps.selectedNumber(), c.chosenNumber) << name;
        EXPECT_EQ(steps.bReadOnly_, c.chosenReadOnly) << name;
        EXPECT_EQ(steps.choice().listedNumbers, c.numbers) << name;
        EXPECT_EQ(steps.firstFailure(), c.failure) << name;
        EXPECT_EQ(steps.acceptsSilently(), c.silentlyAccepted) << name;
    }
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(OpenWizardModelTest, ChoicesEnableOnlyTheControlsTheyUse)
{
    const struct {
        const char* what;
        std::function<void(OpenWizardModel&)> choose;
        std::string usable;
    } cases[] = {
        {"new order", [](OpenWizardModel& steps) { steps.preset(L"Ablage", L"", 0, false, 1); },
         "rbnIdNew edtIdNew edtNumberNew"},
        {"open, nothing chosen", [](OpenWizardModel& steps) { steps.preset(L"Ablage", L"", 0, false, 2); },
         "lstIdOpen rbnNumberOpen chkIdOpen lstNumberOpen"},
        {"exported number", [](OpenWizardModel& steps) { steps.preset(L"Ablage", L"K-1", 5, false, 0); },
         "rbnIdNew lstIdOpen btnIdOpenPreviewContact btnIdOpenPreviewCustomer rbnNumberOpen chkIdOpen lstNumberOpen "
         "btnNumberOpenPreviewPrintPdf btnNumberOpenPreviewPrintPlain"},
        {"order without contacts", [](OpenWizardModel& steps) { steps.preset(L"Ablage", L"B2", 1, false, 2); },
         "lstIdOpen btnIdOpenPreviewCustomer rbnNumberOpen chkIdOpen lstNumberOpen"},
        {"order picked in the list",
         [](OpenWizardModel& steps) {
             steps.preset(L"Ablage", L"", 0, false, 2);
             steps.selectOrder(L"K-1");
         },
         "lstIdOpen btnIdOpenPreviewContact btnIdOpenPreviewCustomer rbnNumberOpen chkIdOpen lstNumberOpen"},
        {"new number", [](OpenWizardModel& steps) { steps.preset(L"Ablage", L"K-1", 6, false, 0); },
         "rbnIdNew lstIdOpen btnIdOpenPreviewContact btnIdOpenPreviewCustomer rbnNumberOpen edtNumberNew"},
        {"\"Neu\" in step 2 after a number",
         [](OpenWizardModel& steps) {
             steps.preset(L"Ablage", L"K-1", 5, false, 0);
             steps.bNewId_ = true;
             steps.updateOrderControls(false);
         },
         "rbnIdNew edtIdNew edtNumberNew"},
        {"\"Neu\" in step 3 after a number",
         [](OpenWizardModel& steps) {
             steps.preset(L"Ablage", L"K-1", 5, false, 0);
             steps.bNewNumber_ = true;
             steps.updateNumberControls(false);
         },
         "rbnIdNew lstIdOpen btnIdOpenPreviewContact btnIdOpenPreviewCustomer rbnNumberOpen edtNumberNew"},
        // A mode the wizard does not know leaves the controls as they were made.
        {"unknown mode", [](OpenWizardModel& steps) { steps.setMode(3); },
         "rbnIdNew edtIdNew lstIdOpen rbnNumberOpen edtNumberNew chkIdOpen lstNumberOpen"},
    };
    for (const auto& c : cases) {
        OpenWizardModel steps;
        c.choose(steps);
        EXPECT_EQ(usable(steps), c.usable) << c.what;
    }
}

TEST_F(OpenWizardModelTest, ChangingStepsTakesBackTheReadOnlyWishAndProposesTheNextNumber)
{
    OpenWizardModel steps = preset(L"Ablage", L"K-1", 5, true);
    ASSERT_TRUE(steps.bReadOnly_);
    EXPECT_EQ(steps.uNewNumber_, 6u);
    // "Neu" in step 2: a new ID starts with number 01, the read-only wish goes.
    steps.bNewId_ = true;
    steps.updateOrderControls(false);
    EXPECT_FALSE(steps.bReadOnly_);
    EXPECT_TRUE(steps.bNewNumber_);
    EXPECT_EQ(steps.selectedNumber(), 1u);
    EXPECT_EQ(steps.selectedOrderId(), L"MMTTVNa1");
    // Another location: the lists start empty and the new number at 01; the radios stay.
    steps = preset(L"Ablage", L"K-1", 5, false);
    steps.sLocation_ = L"Leer";
    steps.changeLocation(steps.sLocation_);
    EXPECT_TRUE(steps.oOrders_.empty());
    EXPECT_TRUE(steps.oNumbers_.empty());
    EXPECT_EQ(steps.uNewNumber_, 1u);
    EXPECT_FALSE(steps.bNewId_);
    EXPECT_EQ(steps.selectedOrderId(), L"");
    EXPECT_EQ(steps.selectedNumber(), 0u);
}

TEST_F(OpenWizardModelTest, ListsHoldTheOrdersSortedWithTheirCellsAndTheNumbersOfTheChosenOrder)
{
    const OpenWizardModel steps = preset(L"", L"K-1", 2);
    std::vector<std::wstring> rows;
    for (const OpenWizardModel::OrderRow& order : steps.oOrders_)
        rows.push_back(order.company + L"|" + order.id + L"|" + order.customer);
    // Capital letters sort before small ones; "Ohne Eins" lacks number 1.
    EXPECT_EQ(rows, (std::vector<std::wstring>{L"X|A1|", L"|B2|Beta", L"Demo|K-1|Kunde", L"|a0|"}));
    EXPECT_EQ(steps.iOrderRow_, 2);
    EXPECT_EQ(steps.choice().listedNumbers, (Numbers{1, 2, 5}));
    EXPECT_EQ(steps.iNumberRow_, 1);
    EXPECT_EQ(steps.uNewNumber_, 6u);
}

// A row the user moves to is chosen once: the list reports it more than once, and each choice
// of an order reads its numbers again. A row behind a chosen "Neu" is no choice.
TEST_F(OpenWizardModelTest, ChosenRowsAreOnlyThoseTheStepsFollow)
{
    OpenWizardModel steps = preset(L"", L"K-1", 2);
    EXPECT_TRUE(steps.isChosenOrderRow(2));
    EXPECT_FALSE(steps.isChosenOrderRow(1));
    EXPECT_TRUE(steps.isChosenNumberRow(1));
    EXPECT_FALSE(steps.isChosenNumberRow(0));
    steps.bNewNumber_ = true;
    steps.updateNumberControls(false);
    EXPECT_FALSE(steps.isChosenNumberRow(1));
    steps.bNewId_ = true;
    steps.updateOrderControls(false);
    EXPECT_FALSE(steps.isChosenOrderRow(2));
}

TEST_F(OpenWizardModelTest, CheckRefusesATypedIdThatCannotBeStored)
{
    const struct {
        const wchar_t* typedId;
        const wchar_t* failure;
    } cases[] = {
        {L"K-9", L""},
        {L" K-9 ", L""}, // blanks are part of the name
        {L"K-1", L"Diese Auftragsnummer existiert bereits!"},
        {L"K*1", L"Ungültiger Auftrag!"},
        {L"", L"Ungültiger Auftrag!"},
        {L"Łódź", L"Das Zeichen \"Ł\" (U+0141) kann nicht gespeichert werden!"},
    };
    for (const auto& c : cases) {
        OpenWizardModel steps = preset(L"Ablage", L"", 0, false, OpenWizardModel::modeCreate);
        steps.sNewId_ = c.typedId;
        EXPECT_EQ(steps.firstFailure(), c.failure) << narrow(c.typedId);
        EXPECT_FALSE(steps.acceptsSilently());
    }
}

// The lists leave out what is no order; typed as a new ID such a name is refused as taken, not
// as an existing number of an order.
TEST_F(OpenWizardModelTest, CheckRefusesANewIdTakenByWhatIsNoOrder)
{
    namespace fs = std::filesystem;
    fs::create_directory_symlink("K-1", fs::path(path(L"Ablage/Verweis")));
    fs::create_symlink("Fehlt", fs::path(path(L"Ablage/Leerer Verweis")));
    writeFile(L"Ablage/Datei", "\r\n");
    ASSERT_EQ(::mkfifo(fs::path(path(L"Ablage/Rohr")).c_str(), 0600), 0);
    // The hidden folder of a save as into this location that was killed.
    writeFile(L"Ablage/.K-9.4711-3.tmp/01.cfg", "\r\n");
    const std::wstring taken = L"Unter diesem Namen gibt es am Speicherort bereits etwas, das kein Auftrag ist!\n\nPfad: ";
    const struct {
        const wchar_t* typedId;
        std::wstring failure;
    } cases[] = {
        {L"Verweis", taken + Tuvrin::getAbsolutePath(path(L"Ablage/Verweis"))},
        {L"Leerer Verweis", taken + Tuvrin::getAbsolutePath(path(L"Ablage/Leerer Verweis"))},
        {L"Datei", taken + Tuvrin::getAbsolutePath(path(L"Ablage/Datei"))},
        {L"Rohr", taken + Tuvrin::getAbsolutePath(path(L"Ablage/Rohr"))},
        {L".K-9.4711-3.tmp", L"Ungültiger Auftrag!"},
        {L".K-8.4711-3.tmp", L"Ungültiger Auftrag!"}, // nothing there, but never listed
        {L"Ohne Eins", L""},                          // a folder that gets its first number
        {L".K-9", L""},
    };
    for (const auto& c : cases) {
        OpenWizardModel steps = preset(path(L"Ablage"), c.typedId, 0, false, OpenWizardModel::modeOpenOrCreate);
        ASSERT_TRUE(steps.bNewId_) << narrow(c.typedId); // offered as new: the list does not hold it
        EXPECT_EQ(steps.firstFailure(), c.failure) << narrow(c.typedId);
        EXPECT_FALSE(steps.acceptsSilently());
    }
}

// Every name the program makes from a new ID must fit the location's file system: the order
// folder, its company script "<ID>.sh" and their temporary names.
TEST_F(OpenWizardModelTest, CheckRefusesANewIdLongerThanTheFileSystemTakes)
{
    ASSERT_EQ(Tuvrin::longestNameIn(path(L"Ablage")), 255u) << "a file system with names of up to 255 bytes";
    const std::wstring tooLong = L"Die Auftrags-ID ist zu lang!\n\nAm Speicherort sind höchstens 252 Bytes möglich, "
                                 L"diese hat %zu (Umlaute, ß und andere Sonderzeichen zählen mehrfach).";
    const struct {
        std::wstring typedId;
        std::wstring failure;
    } cases[] = {
        {std::wstring(252, L'x'), L""},
        {std::wstring(253, L'x'), Tuvrin::format(tooLong.c_str(), std::size_t{253})},
        {std::wstring(300, L'x'), Tuvrin::format(tooLong.c_str(), std::size_t{300})},
        {std::wstring(126, L'ä'), L""},                                                // 252 bytes
        {std::wstring(127, L'ä'), Tuvrin::format(tooLong.c_str(), std::size_t{254})}, // 254 bytes
        {std::wstring(84, L'€'), L""},                                                 // 252 bytes
        {std::wstring(85, L'€'), Tuvrin::format(tooLong.c_str(), std::size_t{255})},
        // The forbidden characters are the common check's, however long the name.
        {std::wstring(300, L'*'), L"Ungültiger Auftrag!"},
    };
    for (const auto& c : cases) {
        OpenWizardModel steps = preset(L"Ablage", L"", 0, false, OpenWizardModel::modeCreate);
        steps.sNewId_ = c.typedId;
        EXPECT_EQ(steps.firstFailure(), c.failure) << c.typedId.size();
    }
    // What passes can be made: the order folder, its company script and their temporary names.
    const std::wstring longest(252, L'x');
    const std::wstring folder = path(L"Ablage/" + longest);
    ASSERT_TRUE(Tuvrin::createDirectory(folder, false));
    EXPECT_TRUE(Tuvrin::writeTextFile(folder + L"/" + longest + L".sh", L"#!/bin/sh\n"));
    std::wstring hidden;
    EXPECT_TRUE(Tuvrin::Directory::open(path(L"Ablage")).createTemporaryDirectory(longest, hidden).isOpen());
}

} // namespace
