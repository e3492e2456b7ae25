// The commands on the open order as a whole: its contact persons and customer settings in their
// dialogs, its notes file "0000.txt" (the "Diamantendatei") with one backup generation, and its
// directory in the file manager.
#include "orders/Order.h"

#include "base/Directory.h"
#include "base/Files.h"
#include "base/System.h"
#include "data/FileFailure.h"
#include "data/PropertyCheck.h"
#include "data/ProviderEntityCustomer.h"
#include "data/ProviderPersonContact.h"
#include "data/Util.h"
#include "dialogs/GuiDialogGridContact.h"
#include "dialogs/GuiDialogPropertyCustomer.h"
#include "guilib/DialogTextPlain.h"
#include "guilib/MessageBox.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/textctrl.h>

namespace Zorvel {

namespace {

const wchar_t* const backupExtension = L".bak";

bool fail(const std::wstring& text)
{
    Zorvel::showMessage(text, MessageKind::Error);
    return false;
}

// The open order's settings in their dialog, which works on the open order's `store` and
// destroys itself when it is closed.
template <typename Dialog>
bool showOrderSettings(const Provider* store, const char* name)
{
    if (!store)
        return Order::reportNoOrder();
    auto* dialog = new Dialog(mainWindow());
    dialog->SetName(name);
    dialog->ShowModal();
    return true;
}

const wchar_t* const backupNotMade = L"Die Sicherung konnte nicht angelegt werden werden!";

// Keeps the current notes file `notes` of the order directory as its one backup, in place of the
// old backup, before the new text is written: a byte copy (nothing cut at a NUL byte) staged
// beside it and renamed to the backup's name, so that a kill at any moment leaves the previous
// text in the notes file or in the backup. The copy is read from the regular file itself: a link
// (or a folder, a pipe) at the notes' name is refused with its cause, so that what it points to is
// never published as the backup.
// The old backup is moved aside and comes back when the new text cannot be written
// (`restoreOldBackup`); it is removed only once the new text is written (`dropOldBackup`).
// False after a message.
class NotesBackup {
public:
    NotesBackup(const Tuvrin::Directory& directory, const std::wstring& notes)
        : directory_(directory)
        , notes_(notes)
        , backup_(notes + backupExtension)
    {
    }

    bool keepPrevious()
    {
        using Kind = Tuvrin::Directory::Kind;
        if (directory_.kindOf(notes_) == Kind::None)
            return true; // new notes have no previous text
        Tuvrin::StagedFile previous = directory_.stageCopy(directory_, notes_, backup_);
        if (!previous.isReady())
            return fail(withFileError(backupNotMade));
        // A link or named pipe at the backup's name is replaced itself, never followed; a folder
        // there is never set aside, and says so.
        if (const Kind backupKind = directory_.kindOf(backup_);
            backupKind == Kind::File || backupKind == Kind::Directory) {
            oldBackup_ = directory_.setAside(backup_);
            if (!oldBackup_.isReady())
                return fail(withFileError(L"Die vorherige Sicherung konnte nicht entfernt werden!"));
        }
        if (!directory_.place(previous, backup_, Tuvrin::Directory::Placing::Replace)) {
            fail(withFileError(backupNotMade));
            restoreOldBackup();
            return false;
        }
        return true;
    }

    // False, after a message, when the old backup could not be put back: it is kept under its
    // temporary name then, never deleted.
    bool restoreOldBackup()
    {
        if (!oldBackup_.isReady())
            return true;
        const std::wstring temporary = oldBackup_.temporaryName();
        return directory_.putBack(oldBackup_) ||
               fail(L"Die vorherige Sicherung konnte nicht zurückgelegt werden und liegt als \"" + temporary +
                    L"\" im Auftragsverzeichnis!");
    }

    void dropOldBackup()
    {
        // One that cannot be removed stays hidden under its temporary name; nothing is lost.
        if (oldBackup_.isReady())
            directory_.remove(oldBackup_);
    }

private:
    const Tuvrin::Directory& directory_;
    std::wstring notes_;
    std::wstring backup_;
    Tuvrin::StagedFile oldBackup_;
};

} // namespace

bool Order::showContacts()
{
    return showOrderSettings<GuiDialogGridContact>(oCurrent_ ? oCurrent_->oContact_ : nullptr, "dlgGridContact");
}

bool Order::showCustomer()
{
    return showOrderSettings<GuiDialogPropertyCustomer>(oCurrent_ ? oCurrent_->oCustomer_ : nullptr,
                                                        "dlgPropertyCustomer");
}

bool Order::editDiamondFile()
{
    if (!oCurrent_)
        return reportNoOrder();
    const bool readOnly = oCurrent_->bReadOnly_;
    // Read from the order directory itself: a link, a pipe or a file that cannot be read is not
    // shown, nor is anything typed over it.
    std::wstring notes;
    if (oCurrent_->heldDirectory().readTextFile(diamondFileName, notes) == Tuvrin::Directory::ReadResult::Unreadable)
        return fail(L"Diamantendatei konnte nicht gelesen werden!\n\nDatei: " +
                    Tuvrin::joinPath(oCurrent_->getDirectory(), diamondFileName));

    auto* dialog = new Ondari::DialogTextPlain(mainWindow());
    dialog->Buttons = 1; // "&OK" and "&Abbrechen"
    if (const wxIcon icon = wxArtProvider::GetIcon("win32|certmgr.dll|449", wxART_OTHER); icon.IsOk())
        dialog->SetIcon(icon);
    dialog->setEditable(!readOnly);
    dialog->setHead(L"");
    dialog->setFoot(L"");
    dialog->edtText->SetMinSize(wxSize(640, 480));
    dialog->Fit();
    dialog->setTitle(std::wstring(L"Diamantendatei (") + diamondFileName + L")");
    dialog->setText(notes);
    dialog->btnA->SetToolTip(L"Datei nicht speichern und dieses Fenster schließen");
    dialog->btnB->SetToolTip(L"Datei speichern und dieses Fenster schließen.");
    // OK saves before the editor closes: text the file cannot hold, or a failed write, keeps it
    // open with what was typed. Bound after the dialog's own handler, so it runs first.
    dialog->btnB->Bind(wxEVT_BUTTON, [dialog](wxCommandEvent& event) {
        if (writeDiamondFile(dialog->getText()))
            event.Skip();
    });
    // A read-only order's notes can be read here, never saved.
    dialog->btnB->Enable(!readOnly);
    dialog->btnC->Enable(!readOnly);
    dialog->btnC->Show();
    dialog->btnC->SetLabel("&Extern");
    dialog->btnC->SetToolTip(L"Diamantendatei mit ihrem Standardprogramm öffnen.");
    dialog->btnC->Bind(wxEVT_BUTTON, [dialog](wxCommandEvent&) { openDiamondFileExtern(dialog); });

    dialog->ShowModal();
    dialog->Destroy();
    return true;
}

bool Order::writeDiamondFile(const std::wstring& text)
{
    if (!oCurrent_)
        return reportNoOrder();
    if (oCurrent_->bReadOnly_)
        return false; // a read-only order's notes are only read
    if (const PropertyCheck storable = checkStorable(text); storable.eVerdict_ != PropertyCheck::Verdict::Accept)
        return fail(storable.sMessage_);
    // The backup is copied and the new text written in the directory held, never at the order's
    // path, which another program may make lead elsewhere once it was checked.
    if (!oCurrent_->checkDirectoryHeld())
        return false;
    const Tuvrin::Directory& directory = oCurrent_->heldDirectory();
    NotesBackup backup(directory, diamondFileName);
    // Each message names the cause its failed step met, such as a full disk.
    Tuvrin::clearFileError();
    if (!backup.keepPrevious())
        return false;
    // A failed write (a full disk) leaves the notes as they were, and their old backup again.
    Tuvrin::clearFileError();
    if (!directory.writeTextFile(diamondFileName, Util::normalizeLineEnds(text))) {
        fail(withFileError(L"Diamantendatei konnte nicht gespeichert werden!"));
        backup.restoreOldBackup();
        return false;
    }
    backup.dropOldBackup();
    directory.sync();
    return true;
}

void Order::openDiamondFileExtern(wxDialog* dialog)
{
    const std::wstring directory = oCurrent_ ? oCurrent_->getDirectory() : std::wstring();
    if (directory.empty() || !Tuvrin::shellExecute(diamondFileName, directory, L"", L"open"))
        Zorvel::showMessage(L"Diamantendatei konnte nicht mit ihrem Standardprogramm geöffnet werden!", MessageKind::Error);
    // The program opened works on what was saved last; what was typed here is dropped.
    if (dialog)
        dialog->Close(true);
}

bool Order::openDirectory()
{
    if (!oCurrent_)
        return reportNoOrder();
    if (Tuvrin::shellExecute(oCurrent_->getDirectory(), L"", L"", L"explore"))
        return true;
    return fail(L"Auftragsverzeichnis konnte nicht geöffnet werden!");
}

} // namespace Zorvel
