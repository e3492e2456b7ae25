// What the store base needs of a running toolkit: the system colours, the alternating row
// colour, the global fonts and the parents of the stores' messages.
#include "data/Provider.h"

#include "app/GuiFormMain.h"
#include "app/Main.h"
#include "data/ProviderProgram.h"
#include "data/SystemColours.h"
#include "guilib/GlobalFonts.h"
#include "guilib/MessageBox.h"
#include "tests/data/AppFixture.h"

#include <wx/dialog.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/settings.h>

namespace {

class ProviderGuiTest : public Zorvel::Testing::GuiAppFixture {};

TEST_F(ProviderGuiTest, SystemColoursAreTakenOnce)
{
    ASSERT_TRUE(Zorvel::systemWindowColour.IsOk());
    ASSERT_TRUE(Zorvel::systemMenuColour.IsOk());
    EXPECT_EQ(Zorvel::systemWindowColour, wxSystemSettings::GetColour(wxSYS_COLOUR_WINDOW));
    EXPECT_EQ(Zorvel::systemMenuColour, wxSystemSettings::GetColour(wxSYS_COLOUR_MENU));

    const wxColour taken = Zorvel::systemWindowColour;
    Zorvel::systemWindowColour = *wxRED;
    Zorvel::takeSystemColours(); // never changed after the first time
    EXPECT_EQ(Zorvel::systemWindowColour, *wxRED);
    Zorvel::systemWindowColour = taken;
}

TEST_F(ProviderGuiTest, CellColourAlternatesWindowAndLightenedGrey)
{
    const wxColour grey = wxColour(192, 192, 192).ChangeLightness(191);
    EXPECT_GT(grey.Red(), 192);
    EXPECT_EQ(grey.Red(), grey.Green());
    EXPECT_EQ(grey.Green(), grey.Blue());
    for (std::uint32_t row : {0u, 2u, 4u})
        EXPECT_EQ(Zorvel::getCellColour(row), Zorvel::systemWindowColour) << row;
    for (std::uint32_t row : {1u, 3u, 5u, 4294967295u})
        EXPECT_EQ(Zorvel::getCellColour(row), grey) << row;
}

TEST_F(ProviderGuiTest, GlobalFontsAreMonospaceAndDefault)
{
    ASSERT_NE(Zorvel::monospaceFont, nullptr);
    ASSERT_NE(Zorvel::defaultFont, nullptr);
    EXPECT_TRUE(Zorvel::monospaceFont->IsOk());
    EXPECT_EQ(Zorvel::monospaceFont->GetFamily(), wxFONTFAMILY_TELETYPE);
    EXPECT_EQ(Zorvel::monospaceFont->GetWeight(), wxFONTWEIGHT_NORMAL);
    EXPECT_TRUE(Zorvel::monospaceFont->IsFixedWidth());
    EXPECT_EQ(Zorvel::monospaceFont->GetFaceName(), Zorvel::monospaceFaceName("Consolas"));
    // A font without attributes: a grid cell given it keeps the grid's own font.
    EXPECT_FALSE(Zorvel::defaultFont->IsOk());

    wxFont* const monospace = Zorvel::monospaceFont;
    Zorvel::createGlobalFonts();
    EXPECT_EQ(Zorvel::monospaceFont, monospace);

    // The application object deletes both.
    deleteApp();
    EXPECT_EQ(Zorvel::monospaceFont, nullptr);
    EXPECT_EQ(Zorvel::defaultFont, nullptr);
}

TEST_F(ProviderGuiTest, StoreMessagesTakeTheMainWindowOrTheirDialogAsParent)
{
    // A store's own message: no parent before the main window exists, then the main window.
    Zorvel::ProviderProgram::exploreDirectory(L"");
    ASSERT_EQ(messages().messages().size(), 1u);
    expectMessage(messages().messages()[0], L"Das Verzeichnis \"\" wurde nicht gefunden!", "Fehler",
                  wxOK | wxICON_ERROR);
    EXPECT_EQ(messages().messages()[0].parent, nullptr);
    auto* frame = new Zorvel::GuiFormMain(); // reads the program settings: messages of its own
    messages().clear();
    app()->frmMain_ = frame;
    Zorvel::ProviderProgram::exploreDirectory(L"");
    // A message about a control of a dialog belongs to that dialog.
    auto* dialog = new wxDialog(frame, wxID_ANY, "dlgGridArticle");
    Zorvel::showMessage(L"im Dialog", Zorvel::MessageKind::Warning, dialog, wxYES_NO);
    app()->frmMain_ = nullptr;
    frame->Destroy();

    ASSERT_EQ(messages().messages().size(), 2u);
    EXPECT_EQ(messages().messages()[0].parent, frame);
    expectMessage(messages().messages()[1], L"im Dialog", "Warnung", wxYES_NO | wxICON_WARNING);
    EXPECT_EQ(messages().messages()[1].parent, dialog);
}

} // namespace
