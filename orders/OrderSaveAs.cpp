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
#include "base/Files.h"
#include "base/NativeText.h"
#include "data/ProviderEntityCustomer.h"
#include "data/ProviderPersonContact.h"
#include "data/Util.h"
#include "guilib/MessageBox.h"
#include "orders/OrderId.h"
#include "orders/ProviderOrder.h"

#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>

#include <wx/textdlg.h>

namespace Zorvel {

namespace {

namespace fs = std::filesystem;

fs::path systemPath(std::wstring path)
{
    Tuvrin::normalizePath(path);
    return fs::path(Tuvrin::toNativeText(path));
}

// The new order ID, asked until the user cancels or confirms an ID that can name a new
// directory in `location`; the dialog keeps what the user typed between the attempts.
std::optional<std::wstring> askOrderId(const std::wstring& location, const std::wstring& initial)
{
    wxTextEntryDialog dialog(mainWindow(), L"Wie lautet die Auftrags-ID?\n(Name des Auftragsverzeichnisses)",
                             L"Auftrags-ID eingeben", initial, wxOK | wxCANCEL | wxCENTRE);
    Order::decorateDialogButtons(&dialog);
    while (dialog.ShowModal() == wxID_OK) {
        const std::wstring id = dialog.GetValue().ToStdWstring();
        if (const std::wstring problem = typedOrderIdProblem(id); !problem.empty()) {
            Zorvel::showMessage(problem, MessageKind::Error);
            continue;
        }
        if (Tuvrin::directoryExists(Tuvrin::joinPath(location, id))) {
            Zorvel::showMessage(Tuvrin::format(L"Das Verzeichnis \"%s\" enthält bereits ein Unterverzeichnis mit dem Namen "
                                       L"\"%s\". Wählen Sie einen anderen Namen aus!",
                                       location.c_str(), id.c_str()),
                        MessageKind::Error);
            continue;
        }
        return id;
    }
    return std::nullopt;
}

enum class EntryKind { File, Directory, Link, Other };

EntryKind entryKind(const std::wstring& path, bool followLink)
{
    std::error_code error;
    const fs::file_status status = followLink ? fs::status(systemPath(path), error)
                                              : fs::symlink_status(systemPath(path), error);
    if (error)
        return EntryKind::Other;
    if (fs::is_symlink(status))
        return EntryKind::Link;
    if (fs::is_regular_file(status))
        return EntryKind::File;
    return fs::is_directory(status) ? EntryKind::Directory : EntryKind::Other;
}

bool reportCopyFailure(const std::wstring& source, const std::wstring& target)
{
    Zorvel::showMessage(Tuvrin::format(L"Quelle konnte nicht zum Ziel kopiert werden!\n\nQuelle: %s\nZiel: %s", source.c_str(),
                               target.c_str()),
                MessageKind::Error);
    return false;
}

// The new directory `created` (at the path `target`); reported when it could not be made.
Tuvrin::Directory reportIfNotCreated(Tuvrin::Directory created, const std::wstring& target)
{
    if (!created.isOpen())
        Zorvel::showMessage(Tuvrin::format(L"Zielverzeichnis konnte nicht erstellt werden!\n\nZiel: %s", target.c_str()),
                            MessageKind::Error);
    return created;
}

// A link inside the order is copied as the same link, never as what it points to: the copy
// takes nothing from outside the order (another user's files behind a link in a shared folder)
// and cannot run into a loop of links.
bool copyLink(const std::wstring& source, const Tuvrin::Directory& into, const std::wstring& name,
              const std::wstring& target)
{
    std::error_code error;
    const fs::path pointsTo = fs::read_symlink(systemPath(source), error);
    return (!error && into.createLink(name, Tuvrin::fromNativeText(pointsTo.native()))) ||
           reportCopyFailure(source, target);
}

// Copies every entry of the directory `source` into the new directory `into` (at the path
// `target`). Everything is made anew relative to the held directory, so that nothing another
// user plants in the copy while it is filled (a link to a file of the saving user) is written
// through or replaced: a name already taken ends the copy.
bool copyContents(const std::wstring& source, const Tuvrin::Directory& into, const std::wstring& target)
{
    for (const Tuvrin::DirectoryEntry& entry : Tuvrin::listDirectory(source)) {
        const std::wstring& name = entry.sName_;
        const std::wstring from = Tuvrin::joinPath(source, name);
        const std::wstring to = Tuvrin::joinPath(target, name);
        bool copied = false;
        switch (entryKind(from, false)) {
        case EntryKind::Link:
            copied = copyLink(from, into, name, to);
            break;
        case EntryKind::File:
            copied = into.copyFileAs(from, name) || reportCopyFailure(from, to);
            break;
        case EntryKind::Directory: {
            const Tuvrin::Directory folder = reportIfNotCreated(into.createDirectory(name), to);
            copied = folder.isOpen() && copyContents(from, folder, to);
            break;
        }
        case EntryKind::Other:
            break; // nothing that can be copied: a device, a pipe, or nothing at all
        }
        if (!copied)
            return false;
    }
    into.sync();
    return true;
}

} // namespace

bool Order::copyDirectory(const std::wstring& source, const std::wstring& target)
{
    switch (entryKind(source, true)) {
    case EntryKind::File:
        return Tuvrin::copyFile(source, target) || reportCopyFailure(source, target);
    case EntryKind::Directory: {
        const Tuvrin::Directory copy = reportIfNotCreated(Tuvrin::Directory::create(target), target);
        return copy.isOpen() && copyContents(source, copy, target);
    }
    default:
        return false; // nothing that can be copied: a device, a pipe, or nothing at all
    }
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
    if (!Tuvrin::directoryExists(location)) {
        Zorvel::showMessage(L"Das angegebene Verzeichnis existiert nicht!", MessageKind::Error);
        return false;
    }
    // A copy into its own directory would copy itself again and again.
    if (Tuvrin::isSameOrBelowDirectory(location, order->getDirectory())) {
        Zorvel::showMessage(L"Der Auftrag kann nicht in sein eigenes Auftragsverzeichnis gespeichert werden!\n\n"
                    L"Verzeichnis: " + location,
                    MessageKind::Error);
        return false;
    }
    const std::optional<std::wstring> id = askOrderId(location, order->sId_);
    if (!id)
        return false;
    if (!copyDirectory(order->getDirectory(), Tuvrin::joinPath(location, *id))) {
        Zorvel::showMessage(L"Das Kopieren des Auftrags ist fehlgeschlagen!", MessageKind::Error);
        return false;
    }
    if (!order->moveLock(location, *id))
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

bool Order::moveLock(const std::wstring& location, const std::wstring& id)
{
    // The copy's lock first, so the order is never without one; the old directory's lock is
    // given up once the copy is held. The copied lock file is no lock of the copy: it goes.
    const std::wstring previousLocation = std::exchange(sLocation_, location);
    const std::wstring previousId = std::exchange(sId_, id);
    auto previousLock = std::exchange(oLockHeld_, std::nullopt);
    const bool previousLockedByOther = bLockedByOther_;
    Tuvrin::removeFile(lockPath());
    const bool locked = lockOrder();
    auto copyLock = std::exchange(oLockHeld_, std::move(previousLock));
    bLockedByOther_ = previousLockedByOther;
    sLocation_ = previousLocation;
    sId_ = previousId;
    if (!locked)
        return false;
    unlockOrder();
    oLockHeld_ = std::move(copyLock);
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
