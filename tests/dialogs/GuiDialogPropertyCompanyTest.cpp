// The company settings dialog and with it the sequences every settings dialog follows: opening,
// Apply, OK, Cancel and Reset, a refused value, a file that cannot be written.
#include "dialogs/GuiDialogPropertyCompany.h"

#include "tests/dialogs/PropertyDialogFixture.h"

#include <filesystem>
#include <string>

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;
using Zorvel::GuiDialogPropertyCompany;

// This text lacks the Programm line and most keys that a save adds, so any save changes it. A file
// still equal to it was never rewritten. [Eigenes] is a section that the dialog's save has to
// carry over.
const char* const companyFile =
    "FirmaID=ACME\r\n[Eigenes]\r\nNotiz=bleibt\r\n[Identitaet]\r\nAP=3\r\nName=Alt GmbH\r\n";

class GuiDialogPropertyCompanyTest : public Zorvel::Testing::PropertyDialogFixture {
protected:
    void SetUp() override
    {
        PropertyDialogFixture::SetUp();
        // The file has to exist before a test opens a dialog, which shows the values found in it.
        writeFile(L"Firma/Demo/Firma.cfg", companyFile);
    }

    // Read from disk at each call, so it gives the state at that moment.
    std::string file() const { return readFile(L"Firma/Demo/Firma.cfg"); }

    // "Firma.cfg" as the store writes it, with this name and otherwise the fixture's values.
    static std::string writtenWithName(const std::string& name)
    {
        // A save puts the sections and their keys in alphabetical order, with a blank line before
        // each section, and writes keys without a value as empty. The name is inserted as raw
        // bytes, so the caller passes it in the file's encoding.
        return "FirmaID=ACME\r\nProgramm=" + banner() +
               "\r\n\r\n[Bankverbindung]\r\nBIC=\r\nBank=\r\nIBAN=\r\n\r\n[Eigenes]\r\nNotiz=bleibt\r\n\r\n"
               "[Identitaet]\r\nAP=3\r\nLogoASCII=\r\nName=" +
               name +
               "\r\nNr=\r\nOrt=\r\nPLZ=\r\nStrasse=\r\n\r\n[Kommunikation]\r\nFax=\r\nWeb=\r\n\r\n[Steuer]\r\n"
               "Finanzamt=\r\nStNr=\r\nUStID=\r\n";
    }
};

TEST_F(GuiDialogPropertyCompanyTest, OpensWithTheFileAndApplyWritesTheEdit)
{
    GuiDialogPropertyCompany* dialog = open<GuiDialogPropertyCompany>(nullptr);
    EXPECT_EQ(dialog->GetTitle(), "Einstellungen der Firma");
    EXPECT_EQ(shown(dialog, "Name").GetString(), "Alt GmbH");
    EXPECT_EQ(shown(dialog, "AP").GetLong(), 3);
    expectButtons(dialog, false);
    // Constructors trace from base to derived. The "\r" ends the name, as "+GuiDialog" alone would
    // also match the two derived classes.
    EXPECT_THAT(tracesWith("Gui"), ElementsAre(testing::HasSubstr("*Gui"), testing::HasSubstr("+GuiDialog\r"),
                                               testing::HasSubstr("+GuiDialogProperty\r"),
                                               testing::HasSubstr("+GuiDialogPropertyCompany\r")));

    ASSERT_TRUE(change(dialog, "Name", wxString(L"Müller & Söhne")));
    expectButtons(dialog, true);
    EXPECT_EQ(file(), companyFile); // nothing written before Apply

    // Without this, the read trace checked below could stem from the opening of the dialog.
    clearTraces();
    click(dialog->btnApply_);
    EXPECT_TRUE(messages().messages().empty());
    // Each umlaut is one byte in the file: FC for ü, F6 for ö. The escapes end where they should
    // because the letters after them, l and h, are not hex digits.
    EXPECT_EQ(file(), writtenWithName("M\xFCller & S\xF6hne"));
    EXPECT_TRUE(exists(L"Firma/Demo/Desktop.ini")); // the company store's save dresses the folder
    // The file just written is read back and shown.
    EXPECT_TRUE(traced(fileTrace("INI::read", L"Firma/Demo/Firma.cfg", "OK")));
    EXPECT_EQ(shown(dialog, "Name").GetString(), wxString(L"Müller & Söhne"));
    expectButtons(dialog, false);
    EXPECT_FALSE(closed(dialog));

    click(dialog->btnCancel_);
    // Checked before deletePending(), which deletes the dialog and leaves the pointer dangling.
    EXPECT_TRUE(closed(dialog));
    deletePending();
    // The traces were cleared before Apply, so only the end of the dialog is listed, with the
    // destructors running from derived to base.
    EXPECT_THAT(tracesWith("Gui"), ElementsAre(testing::HasSubstr("-GuiDialogPropertyCompany"),
                                               testing::HasSubstr("-GuiDialogProperty\r"),
                                               testing::HasSubstr("-GuiDialog\r"), testing::HasSubstr("~Gui")));
}

TEST_F(GuiDialogPropertyCompanyTest, ResetShowsWhatWasLastApplied)
{
    GuiDialogPropertyCompany* dialog = open<GuiDialogPropertyCompany>(nullptr);
    ASSERT_TRUE(change(dialog, "Name", wxString("Zwischenstand")));
    click(dialog->btnApply_);
    ASSERT_TRUE(change(dialog, "Name", wxString("Verworfen")));
    // A second field is changed, to show that Reset takes back all edits: AP goes from 9 to 3,
    // while Name returns to the applied "Zwischenstand" and not to the first "Alt GmbH".
    ASSERT_TRUE(change(dialog, "AP", 9L));

    click(dialog->btnReset_);
    EXPECT_EQ(shown(dialog, "Name").GetString(), "Zwischenstand");
    EXPECT_EQ(shown(dialog, "AP").GetLong(), 3);
    expectButtons(dialog, false);
    // Reset leaves the file as Apply wrote it.
    EXPECT_EQ(file(), writtenWithName("Zwischenstand"));
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(GuiDialogPropertyCompanyTest, OkWritesOnlyPendingChangesCancelNone)
{
    GuiDialogPropertyCompany* unchanged = open<GuiDialogPropertyCompany>(nullptr);
    click(unchanged->btnOK_);
    EXPECT_TRUE(closed(unchanged));
    EXPECT_EQ(file(), companyFile); // not even rewritten

    // The three dialogs work on the same file in turn. The first two must leave it untouched, so
    // that the third starts from the original text.
    GuiDialogPropertyCompany* cancelled = open<GuiDialogPropertyCompany>(nullptr);
    ASSERT_TRUE(change(cancelled, "Name", wxString("Verworfen")));
    click(cancelled->btnCancel_);
    EXPECT_TRUE(closed(cancelled));
    EXPECT_EQ(file(), companyFile);

    GuiDialogPropertyCompany* confirmed = open<GuiDialogPropertyCompany>(nullptr);
    ASSERT_TRUE(change(confirmed, "Name", wxString("Neu GmbH")));
    click(confirmed->btnOK_);
    EXPECT_TRUE(closed(confirmed));
    EXPECT_EQ(file(), writtenWithName("Neu GmbH"));
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(GuiDialogPropertyCompanyTest, RefusedValueIsExplainedAndChangesNothing)
{
    GuiDialogPropertyCompany* dialog = open<GuiDialogPropertyCompany>(nullptr);
    // The value has the right shape for the filter, four, two, two and three characters (bela, de,
    // be, xxx), so its small letters are the only reason for the refusal.
    EXPECT_FALSE(change(dialog, "BIC", wxString("beladebexxx")));
    ASSERT_EQ(messages().messages().size(), 1u);
    const auto& refusal = messages().messages()[0];
    // Only the start and the end of the message are compared. The text between them may change
    // without breaking the test.
    EXPECT_TRUE(refusal.message.StartsWith(L"Dies ist kein gültiger BIC (Bank Identifier Code)!\n")) << refusal.message;
    EXPECT_TRUE(refusal.message.EndsWith(L"    Key = \"BIC\"\n    Value = \"beladebexxx\"\n    Filter = "
                                         L"^[A-Z]{4}[A-Z]{2}[A-Z0-9]{2}([A-Z0-9]{3})?$"))
        << refusal.message;
    EXPECT_EQ(refusal.caption, "Fehler");
    EXPECT_EQ(refusal.parent, dialog);
    // The field returns to what it held before, which is empty because the file has no BIC.
    EXPECT_EQ(shown(dialog, "BIC").GetString(), "");
    // A refused value does not count as an edit, so Apply and Reset stay disabled.
    expectButtons(dialog, false);
}

TEST_F(GuiDialogPropertyCompanyTest, FileThatCannotBeWrittenKeepsTheDialogOpen)
{
    GuiDialogPropertyCompany* dialog = open<GuiDialogPropertyCompany>(nullptr);
    // The edit comes before the file is replaced, since the dialog needs a readable file to open
    // and a pending change for both buttons to attempt a write.
    ASSERT_TRUE(change(dialog, "Name", wxString("Neu GmbH")));
    // A directory where the file should be: no write can replace it, not even as root.
    std::filesystem::remove(std::filesystem::path(path(L"Firma/Demo/Firma.cfg")));
    // The file has to be removed first, because a directory cannot be created under a name that a
    // file still holds.
    std::filesystem::create_directory(std::filesystem::path(path(L"Firma/Demo/Firma.cfg")));

    click(dialog->btnApply_);
    click(dialog->btnOK_);
    const std::wstring notWritten =
        L"Die Einstellungen der Firma konnten nicht geschrieben werden!\n\nAn Stelle der Datei steht ein Verzeichnis.";
    // Apply and OK each try to write and each report the failure, hence the same text twice.
    EXPECT_THAT(messageTexts(), ElementsAre(notWritten, notWritten));
    EXPECT_EQ(messages().messages()[0].caption, "Fehler");
    EXPECT_EQ(messages().messages()[0].style, wxOK | wxICON_ERROR);
    EXPECT_EQ(messages().messages()[0].parent, dialog);
    // The edit survives both failures and can be applied again or reset.
    expectButtons(dialog, true);
    EXPECT_FALSE(closed(dialog));
}

TEST_F(GuiDialogPropertyCompanyTest, ModalRunEndsWhenClosed)
{
    auto* dialog = new GuiDialogPropertyCompany(nullptr);
    // ShowModal() returns only when the dialog ends, so the click has to be queued before it. The
    // modal loop then carries it out.
    dialog->CallAfter([dialog] { click(dialog->btnCancel_); });
    dialog->ShowModal(); // a real modal run, ended by the click
    // The test does not destroy the dialog itself. Running the pending deletions is enough for the
    // destructor's trace to appear.
    deletePending();
    EXPECT_TRUE(traced("-GuiDialogPropertyCompany"));
}

} // namespace
