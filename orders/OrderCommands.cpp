// The commands on the open order as a whole: its contact persons in their dialog, its notes
// file "0000.txt" (the "Diamantendatei") with one backup generation, and its directory in the
// file manager.
#include "orders/Order.h"

#include "app/Main.h"
#include "app/Messages.h"
#include "base/Files.h"
#include "base/System.h"
#include "data/Util.h"
#include "dialogs/GuiDialogGridContact.h"

#include <wx/dialog.h>

namespace Zorvel {

namespace {

const wchar_t* const diamondFile = L"0000.txt";
const wchar_t* const backupExtension = L".bak";

bool reportNoOrder()
{
    Zorvel::showMessage(L"Kein Auftrag geladen!", MessageKind::Error);
    return false;
}

bool fail(const wchar_t* text)
{
    Zorvel::showMessage(text, MessageKind::Error);
    return false;
}

} // namespace

bool Order::showContacts()
{
    if (!oCurrent_ || !oCurrent_->oContact_)
        return reportNoOrder();
    auto* dialog = new GuiDialogGridContact(Main::getMainWindow());
    dialog->SetName("dlgGridContact");
    dialog->ShowModal();
    return true;
}

bool Order::writeDiamondFile(const std::wstring& text)
{
    if (!oCurrent_)
        return reportNoOrder();
    if (oCurrent_->bReadOnly_)
        return false; // a read-only order's notes are only read
    const std::wstring file = Tuvrin::joinPath(oCurrent_->getDirectory(), diamondFile);
    const std::wstring backup = file + backupExtension;
    if (Tuvrin::fileExists(file)) {
        const bool backupExists = Tuvrin::fileExists(backup) || Tuvrin::directoryExists(backup);
        if (backupExists && !Tuvrin::removeFile(backup))
            return fail(L"Die vorherige Sicherung konnte nicht entfernt werden!");
        if (!Tuvrin::renameFile(file, backup))
            return fail(L"Die Sicherung konnte nicht angelegt werden werden!");
    }
    if (!Tuvrin::writeTextFile(file, Util::normalizeLineEnds(text)))
        return fail(L"Diamantendatei konnte nicht gespeichert werden!");
    return true;
}

void Order::openDiamondFileExtern(wxDialog* dialog)
{
    const std::wstring directory = oCurrent_ ? oCurrent_->getDirectory() : std::wstring();
    if (directory.empty() || !Tuvrin::shellExecute(diamondFile, directory, L"", L"open"))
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
