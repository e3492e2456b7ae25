// "Speichern unter...": the whole order directory is copied to another storage location under a
// new or the same order ID, and from then on the open order works on the copy; the old directory
// stays as it was at the moment of copying. Unsaved changes of the order panel are not written
// here: the order stays modified, and the next save writes into the copy.
//
// After the copy the open order moves over as a whole: the lock goes from the old directory to
// the copy, every path of the open order (the controller's, the data file's, the customer's and
// the contact list's) points to the copy at once, and the scripts that came along are rewritten
// for the new place.
#include "orders/Order.h"

#include "base/Convert.h"
#include "base/Directory.h"
#include "base/Files.h"
#include "data/ProviderEntityCustomer.h"
#include "data/ProviderPersonContact.h"
#include "data/Util.h"
#include "guilib/MessageBox.h"
#include "orders/OrderId.h"
#include "orders/ProviderOrder.h"

#include <optional>
#include <utility>
#include <vector>

#include <wx/textdlg.h>

namespace Zorvel {

namespace {

using Kind = Tuvrin::Directory::Kind;

// The new order ID, asked until the user cancels or confirms an ID that can name a new
// directory in `location` (held open, at the path `locationPath`): the open wizard's checks of a
// new ID, and no folder of that name. The dialog keeps what the user typed between the attempts.
std::optional<std::wstring> askOrderId(const Tuvrin::Directory& location, const std::wstring& locationPath,
                                       const std::wstring& initial)
{
    wxTextEntryDialog dialog(mainWindow(), L"Wie lautet die Auftrags-ID?\n(Name des Auftragsverzeichnisses)",
                             L"Auftrags-ID eingeben", initial, wxOK | wxCANCEL | wxCENTRE);
    Order::decorateDialogButtons(&dialog);
    while (dialog.ShowModal() == wxID_OK) {
        const std::wstring id = dialog.GetValue().ToStdWstring();
        if (const std::wstring problem = newOrderIdProblem(location, locationPath, id); !problem.empty()) {
            Zorvel::showMessage(problem, MessageKind::Error);
            continue;
        }
        if (location.kindOf(id) == Kind::Directory) {
            Zorvel::showMessage(Tuvrin::format(L"Das Verzeichnis \"%s\" enthält bereits ein Unterverzeichnis mit dem Namen "
                                       L"\"%s\". Wählen Sie einen anderen Namen aus!",
                                       locationPath.c_str(), id.c_str()),
                        MessageKind::Error);
            continue;
        }
        return id;
    }
    return std::nullopt;
}

bool reportCopyFailure(const std::wstring& source, const std::wstring& target)
{
    Zorvel::showMessage(Tuvrin::format(L"Quelle konnte nicht zum Ziel kopiert werden!\n\nQuelle: %s\nZiel: %s", source.c_str(),
                               target.c_str()),
                MessageKind::Error);
    return false;
}

bool reportTargetNotCreated(const std::wstring& target)
{
    Zorvel::showMessage(Tuvrin::format(L"Zielverzeichnis konnte nicht erstellt werden!\n\nZiel: %s", target.c_str()),
                        MessageKind::Error);
    return false;
}

// A copy into the order's own directory would copy itself again and again.
bool refuseOwnDirectory(const Tuvrin::Directory& location, const std::wstring& locationPath,
                        const Tuvrin::Directory& order)
{
    if (!location.isSameOrBelow(order))
        return false;
    Zorvel::showMessage(L"Der Auftrag kann nicht in sein eigenes Auftragsverzeichnis gespeichert werden!\n\n"
                        L"Verzeichnis: " + locationPath,
                        MessageKind::Error);
    return true;
}

// A link inside the order is copied as the same link, never as what it points to: the copy
// takes nothing from outside the order (another user's files behind a link in a shared folder)
// and cannot run into a loop of links.
bool copyLink(const Tuvrin::Directory& from, const Tuvrin::Directory& into, const std::wstring& name)
{
    std::wstring pointsTo;
    return from.readLink(name, pointsTo) && into.createLink(name, pointsTo);
}

// Copies every entry of the directory `from` (at the path `source`) into the new directory
// `into` (at the path `target` once the copy is done). Every entry is read and made relative to
// the held directories, never through a link: a source entry swapped for a link meanwhile, or a
// name someone else plants in the copy, ends the copy with its message. An entry that cannot be
// read (a file, a folder) fails as well, so that nothing is left out unnoticed.
bool copyContents(const Tuvrin::Directory& from, const std::wstring& source, const Tuvrin::Directory& into,
                  const std::wstring& target)
{
    std::vector<Tuvrin::Directory::Entry> entries;
    if (!from.list(entries))
        return reportCopyFailure(source, target);
    for (const Tuvrin::Directory::Entry& entry : entries) {
        const std::wstring& name = entry.sName_;
        const std::wstring fromPath = Tuvrin::joinPath(source, name);
        const std::wstring toPath = Tuvrin::joinPath(target, name);
        bool copied = false;
        switch (entry.eKind_) {
        case Kind::Link:
            copied = copyLink(from, into, name) || reportCopyFailure(fromPath, toPath);
            break;
        case Kind::File:
            copied = into.copyFileAs(from, name, name) || reportCopyFailure(fromPath, toPath);
            break;
        case Kind::Directory: {
            const Tuvrin::Directory subfolder = from.openDirectory(name);
            if (!subfolder.isOpen())
                return reportCopyFailure(fromPath, toPath);
            const Tuvrin::Directory folder = into.createDirectory(name);
            copied = folder.isOpen() ? copyContents(subfolder, fromPath, folder, toPath) : reportTargetNotCreated(toPath);
            break;
        }
        case Kind::None:
        case Kind::Other:
            break; // nothing that can be copied: a device, a pipe
        }
        if (!copied)
            return false;
    }
    into.sync();
    return true;
}

// Copies the directory `from` (at the path `source`) as the new directory `name` of `location`
// (at the path `target`). The copy is filled under a hidden name and gets its name only when it
// is complete, so that neither a killed nor a failed copy leaves a half order under the new ID
// for others to open, and a retry finds the name free: a copy that fails is removed.
bool copyInto(const Tuvrin::Directory& from, const std::wstring& source, const Tuvrin::Directory& location,
              const std::wstring& name, const std::wstring& target)
{
    if (location.kindOf(name) != Kind::None || location.isSameOrBelow(from))
        return reportTargetNotCreated(target);
    std::wstring hidden;
    const Tuvrin::Directory copy = location.createTemporaryDirectory(name, hidden);
    if (!copy.isOpen())
        return reportTargetNotCreated(target);
    if (!copyContents(from, source, copy, target)) {
        location.remove(hidden);
        return false;
    }
    if (!location.rename(hidden, name)) {
        location.remove(hidden);
        return reportTargetNotCreated(target);
    }
    location.sync();
    // What killed copies into this location left, hidden, goes once no copy can still be at work.
    location.removeStaleTemporaryDirectories();
    return true;
}

} // namespace

bool Order::copyDirectory(const std::wstring& source, const std::wstring& target)
{
    if (Tuvrin::isFile(source))
        return Tuvrin::copyFile(source, target) || reportCopyFailure(source, target);
    if (!Tuvrin::isDirectory(source))
        return false; // nothing that can be copied: a device, a pipe, or nothing at all
    std::wstring targetPath = target;
    Tuvrin::normalizePath(targetPath);
    const std::size_t cut = targetPath.find_last_of(L'/');
    const std::wstring name = cut == std::wstring::npos ? targetPath : targetPath.substr(cut + 1);
    const Tuvrin::Directory from = Tuvrin::Directory::open(source);
    const Tuvrin::Directory location =
        Tuvrin::Directory::open(cut == std::wstring::npos ? std::wstring(L".") : Tuvrin::directoryOf(targetPath));
    if (!from.isOpen())
        return reportCopyFailure(source, target);
    if (!location.isOpen())
        return reportTargetNotCreated(target);
    return copyInto(from, source, location, name, target);
}

bool Order::saveAs()
{
    Order* order = oCurrent_;
    if (!order) {
        Zorvel::showMessage(L"Kein Auftrag geöffnet!", MessageKind::Error);
        return false;
    }
    const std::wstring location =
        Util::selectDirectory(order->sLocation_,
                              L"Wo soll der Auftrag gespeichert werden?\n"
                              L"(Ort wo das Verzeichnis des Auftrags selbst gespeichert wird)",
                              true, true, mainWindow());
    if (location.empty())
        return false;
    // The location is held from here on: the copy goes where it was checked, whatever is put
    // at its path meanwhile.
    const Tuvrin::Directory held = Tuvrin::Directory::open(location);
    if (!held.isOpen()) {
        Zorvel::showMessage(L"Das angegebene Verzeichnis existiert nicht!", MessageKind::Error);
        return false;
    }
    const Tuvrin::Directory& orderDirectory = order->heldDirectory();
    if (refuseOwnDirectory(held, location, orderDirectory))
        return false;
    const std::optional<std::wstring> id = askOrderId(held, location, order->sId_);
    if (!id)
        return false;
    // The location may have been moved into the order while the dialog was open, or the order
    // directory away from its path: the lock and the paths would no longer go together.
    if (refuseOwnDirectory(held, location, orderDirectory) || !order->checkDirectoryHeld())
        return false;
    if (!copyInto(orderDirectory, order->getDirectory(), held, *id, Tuvrin::joinPath(location, *id))) {
        Zorvel::showMessage(L"Das Kopieren des Auftrags ist fehlgeschlagen!", MessageKind::Error);
        return false;
    }
    if (!order->moveLock(location, *id, held.openDirectory(*id)))
        return false;
    const std::wstring previousId = order->sId_;
    order->relocate(location, *id);
    order->rewriteScripts(previousId);
    updateTitle();
    Zorvel::showMessage(Tuvrin::format(L"Dieser Auftrag und alle darunter liegenden Daten werden nun folgendermaßen "
                               L"gespeichert...\n\nVerzeichnis: %s\nName: %s\nPfad: %s",
                               location.c_str(), id->c_str(), order->getDirectory().c_str()),
                MessageKind::Hint);
    return true;
}

bool Order::moveLock(const std::wstring& location, const std::wstring& id, Tuvrin::Directory copy)
{
    // The copy's lock first, so the order is never without one; the old directory's lock is
    // given up once the copy is held. The copied lock file is no lock of the copy: it goes,
    // removed in the copy held, as the new lock is written there.
    const std::wstring previousLocation = std::exchange(sLocation_, location);
    const std::wstring previousId = std::exchange(sId_, id);
    auto previousLock = std::exchange(oLockHeld_, std::nullopt);
    Tuvrin::Directory previousDirectory = std::exchange(oDirectory_, std::move(copy));
    const bool previousLockedByOther = bLockedByOther_;
    oDirectory_.removeFile(lockFileName);
    const bool locked = lockOrder();
    auto copyLock = std::exchange(oLockHeld_, std::move(previousLock));
    Tuvrin::Directory copyDirectory = std::exchange(oDirectory_, std::move(previousDirectory));
    bLockedByOther_ = previousLockedByOther;
    sLocation_ = previousLocation;
    sId_ = previousId;
    if (!locked)
        return false;
    unlockOrder();
    oLockHeld_ = std::move(copyLock);
    oDirectory_ = std::move(copyDirectory);
    return true;
}

void Order::relocate(const std::wstring& location, const std::wstring& id)
{
    sLocation_ = location;
    sId_ = id;
    const std::wstring directory = getDirectory();
    if (oOrder_)
        oOrder_->setOrderDirectory(directory);
    if (oCustomer_)
        oCustomer_->setDirectory(directory);
    if (oContact_)
        oContact_->setDirectory(directory);
}

} // namespace Zorvel
