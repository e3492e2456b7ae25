// The commands on the open order as a whole: its contact persons and customer settings in their
// dialogs, its notes file "0000.txt" (the "Diamantendatei") with one backup generation, and its
// directory in the file manager.
#include "orders/Order.h"

#include "base/Files.h"
#include "base/System.h"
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

// Makes `previous` the one backup of the notes file in place of the old backup. Whatever is at
// the backup's name goes first, a link itself (a dangling one too), never what it points to.
// False after a message.
bool keepAsBackup(const std::wstring& backup, const std::string& previous)
{
    if (!Tuvrin::removeFile(backup) && (Tuvrin::fileExists(backup) || Tuvrin::directoryExists(backup)))
        return fail(L"Die vorherige Sicherung konnte nicht entfernt werden!");
    if (!Tuvrin::writeFile(backup, previous))
        return fail(L"Die Sicherung konnte nicht angelegt werden werden!");
    return true;
}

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
    const std::wstring file = Tuvrin::joinPath(oCurrent_->getDirectory(), diamondFileName);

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
    if (Tuvrin::isFile(file))
        dialog->setText(Tuvrin::readTextFile(file));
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
    const std::wstring file = Tuvrin::joinPath(oCurrent_->getDirectory(), diamondFileName);
    // The new text is written first and the old one becomes the backup only afterwards, so a
    // failed write (a full disk) leaves the notes and their backup as they were.
    std::string previous;
    const bool hadFile = Tuvrin::fileExists(file);
    if (hadFile && !Tuvrin::readFileBytes(file, previous))
        return fail(L"Die Sicherung konnte nicht angelegt werden werden!");
    if (!Tuvrin::writeTextFile(file, Util::normalizeLineEnds(text)))
        return fail(L"Diamantendatei konnte nicht gespeichert werden!");
    if (hadFile && !keepAsBackup(file + backupExtension, previous)) {
        Tuvrin::writeFile(file, previous); // no notes without their previous text kept
        return false;
    }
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
