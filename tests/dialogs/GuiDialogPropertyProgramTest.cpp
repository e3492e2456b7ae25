// The program settings dialog: the restart warning on closing, and settings applied at once.
#include "dialogs/GuiDialogPropertyProgram.h"

#include "app/Main.h"
#include "data/ProviderArticle.h"
#include "tests/dialogs/PropertyDialogFixture.h"

#include <string>

namespace {

using Zorvel::GuiDialogPropertyProgram;

// Whether closing warns depends on a need for a restart that outlives the dialog which raised it.
// Changing Wechsel does not raise it, changing Firma does, even if the dialog is then cancelled.
// The first case therefore goes through three dialogs in a fixed order: one that must stay quiet,
// one that raises the need, and one that is closed without any change. The second case follows a
// setting into the running program and the file.
const wchar_t* const restartWarning =
    L"Neustart des Programms erforderlich!\n\nEs wurden Änderungen an den Einstellungen vorgenommen,\ndie einen "
    L"Neustart des Programms benötigen.\nDas Ignorieren des Neustarts kann zu Fehlverhalten,\nDatenverlust oder zum "
    L"Programmabsturz führen!";

class GuiDialogPropertyProgramTest : public Zorvel::Testing::PropertyDialogFixture {};

TEST_F(GuiDialogPropertyProgramTest, ClosingWarnsOnceARestartIsNeeded)
{
    const std::string before = readFile(L"Zorvel.cfg");
    GuiDialogPropertyProgram* quiet = open<GuiDialogPropertyProgram>(nullptr);
    EXPECT_EQ(quiet->GetTitle(), "Programmeinstellungen");
    ASSERT_TRUE(change(quiet, "Wechsel", 50L)); // takes effect at once
    click(quiet->btnCancel_);
    EXPECT_TRUE(closed(quiet));
    EXPECT_TRUE(messages().messages().empty());

    GuiDialogPropertyProgram* dialog = open<GuiDialogPropertyProgram>(nullptr);
    ASSERT_TRUE(change(dialog, "Firma", wxString(".")));
    click(dialog->btnCancel_);
    EXPECT_TRUE(closed(dialog));
    ASSERT_EQ(messages().messages().size(), 1u);
    expectMessage(messages().messages()[0], restartWarning, "Warnung", wxOK | wxICON_WARNING);
    EXPECT_EQ(messages().messages()[0].parent, dialog);
    EXPECT_EQ(readFile(L"Zorvel.cfg"), before); // cancelled: nothing written

    // The need stays for the rest of the run: every later close warns again.
    messages().clear();
    GuiDialogPropertyProgram* again = open<GuiDialogPropertyProgram>(nullptr);
    // Closes the window without a button and without a change, so the warning can come only from
    // the need raised by the previous dialog.
    again->Close();
    EXPECT_TRUE(closed(again));
    EXPECT_EQ(messages().messages().size(), 1u);
}

TEST_F(GuiDialogPropertyProgramTest, ApplyTakesEffectAtOnceAndWritesTheFile)
{
    GuiDialogPropertyProgram* dialog = open<GuiDialogPropertyProgram>(nullptr);
    EXPECT_TRUE(traced("+GuiDialogPropertyProgram"));
    // The starting state is checked first, since otherwise the opposite result after Apply would
    // prove nothing.
    EXPECT_TRUE(Zorvel::Main::getArticleProvider()->isReadOnly());
    messages().clear(); // the article list was missing and is made now
    ASSERT_TRUE(change(dialog, "Schreibschutz", false));
    click(dialog->btnApply_);
    EXPECT_FALSE(Zorvel::Main::getArticleProvider()->isReadOnly());
    EXPECT_NE(readFile(L"Zorvel.cfg").find("\r\nSchreibschutz=false\r\n"), std::string::npos);
    expectButtons(dialog, false);
    // Apply has left nothing pending, so OK just closes. The empty message list also shows that
    // changing Schreibschutz asks for no restart.
    click(dialog->btnOK_);
    EXPECT_TRUE(closed(dialog));
    EXPECT_TRUE(messages().messages().empty());
}

} // namespace
