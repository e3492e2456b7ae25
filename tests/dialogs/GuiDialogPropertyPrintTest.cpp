// The printer settings dialog: a negative line count refused, and OK with changes that cannot be
// written, which keeps the dialog open.
#include "dialogs/GuiDialogPropertyPrint.h"

#include "tests/dialogs/PropertyDialogFixture.h"

#include <filesystem>
#include <string>

namespace {

using Zorvel::GuiDialogPropertyPrint;

// Each case starts from a file holding only ZeilenOben=2, changes the sheet, confirms with OK and
// then checks the file or the message. A refused change leaves nothing pending, so the buttons
// stay off, while a failed write keeps the change pending and the buttons on. Messages are counted
// without clearing, which works because opening over an existing file gives none.
class GuiDialogPropertyPrintTest : public Zorvel::Testing::PropertyDialogFixture {
protected:
    void SetUp() override
    {
        PropertyDialogFixture::SetUp();
        writeFile(L"Firma/Demo/Drucker.cfg", "[Klartext]\r\nZeilenOben=2\r\n");
    }
};

TEST_F(GuiDialogPropertyPrintTest, NegativeCountIsRefusedValidOneWritten)
{
    GuiDialogPropertyPrint* dialog = open<GuiDialogPropertyPrint>(nullptr);
    EXPECT_EQ(dialog->GetTitle(), "Druckereinstellungen");
    EXPECT_EQ(shown(dialog, "ZeilenOben").GetLong(), 2);
    EXPECT_FALSE(change(dialog, "ZeilenOben", -1L));
    ASSERT_EQ(messages().messages().size(), 1u);
    EXPECT_TRUE(messages().messages()[0].message.StartsWith(L"Dieser Wert kann nicht kleiner 0 sein!"));
    expectButtons(dialog, false);

    // A valid change of another property makes OK write the file, so ZeilenOben=2 found there
    // afterwards shows that the refused -1 was not carried along.
    ASSERT_TRUE(change(dialog, "VersteckeLogo", true));
    click(dialog->btnOK_);
    EXPECT_TRUE(closed(dialog));
    const std::string file = readFile(L"Firma/Demo/Drucker.cfg");
    EXPECT_NE(file.find("\r\nVersteckeLogo=true\r\n"), std::string::npos) << file;
    EXPECT_NE(file.find("\r\nZeilenOben=2\r\n"), std::string::npos) << file;
}

TEST_F(GuiDialogPropertyPrintTest, OkWithChangesThatCannotBeWrittenStaysOpen)
{
    GuiDialogPropertyPrint* dialog = open<GuiDialogPropertyPrint>(nullptr);
    ASSERT_TRUE(change(dialog, "ZeilenUnten", 4L));
    // Done after opening, so that reading succeeds and only writing fails. The file has to go
    // first, because a directory cannot be created under a name in use.
    std::filesystem::remove(std::filesystem::path(path(L"Firma/Demo/Drucker.cfg")));
    std::filesystem::create_directory(std::filesystem::path(path(L"Firma/Demo/Drucker.cfg")));

    click(dialog->btnOK_);
    ASSERT_EQ(messages().messages().size(), 1u);
    expectMessage(messages().messages()[0], L"Die Druckereinstellungen konnten nicht geschrieben werden!\n\nAn Stelle der Datei steht ein Verzeichnis.",
                  "Fehler",
                  wxOK | wxICON_ERROR);
    EXPECT_FALSE(closed(dialog));
    expectButtons(dialog, true);
}

} // namespace
