// The backup of the open number's files that brackets moving and deleting positions: every file
// of the order directory whose name begins with the number's two digits (data file, protocol
// files, documents, start script) is copied into the folder "NN.bak" first; a failed step
// brings them back, a successful command removes the folder.
//
// Copies are whole-file and atomic, and the way back moves files without ever replacing one, so
// a failure at any step leaves every file either in the order directory or in the backup. For
// the same reason a backup left behind is replaced only when it holds nothing but copies of
// what the order directory holds. A file that cannot be copied, removed or moved is reported with
// the cause the step met, such as a full disk.
#include "orders/Order.h"

#include "base/Directory.h"
#include "base/Files.h"
#include "data/FileFailure.h"
#include "data/FormatNumber2.h"
#include "guilib/MessageBox.h"

#include <optional>
#include <string>
#include <vector>

namespace Zorvel {

namespace {

const wchar_t* const backupExtension = L".bak";

} // namespace

std::wstring Order::backupDirectory() const
{
    return Tuvrin::joinPath(getDirectory(), formatNumber2(uNumber_) + backupExtension);
}

std::wstring Order::backupFailure(const std::wstring& action) const
{
    return L"\"" + sId_ + L"-" + formatNumber2(uNumber_) + L"\" konnte nicht " + action + L",";
}

bool Order::backupHoldsOnlyCopies() const
{
    const Tuvrin::Directory& directory = oDirectory_;
    const Tuvrin::Directory backup = directory.openDirectory(formatNumber2(uNumber_) + backupExtension);
    std::vector<Tuvrin::Directory::Entry> entries;
    if (!backup.list(entries))
        return false;
    // Compared as what the backup copied: regular files of the two folders, never through a link.
    for (const Tuvrin::Directory::Entry& entry : entries) {
        if (entry.eKind_ != Tuvrin::Directory::Kind::File ||
            !backup.holdsCopyOf(directory, entry.sName_))
            return false;
    }
    return true;
}

bool Order::createBackup(const bool& replace)
{
    if (!checkOrderId() || !checkDirectoryHeld())
        return false;
    const std::wstring beginning = L"Eine Sicherung von " + backupFailure(L"erstellt werden");
    const std::wstring backupName = formatNumber2(uNumber_) + backupExtension;
    if (oDirectory_.kindOf(backupName) == Tuvrin::Directory::Kind::Directory) {
        // A backup left by a restore that stopped halfway, or by a crash while positions were
        // renumbered, may hold the only good copy of a file.
        if (!replace || !backupHoldsOnlyCopies()) {
            showMessage(beginning + L"da bereits eine Sicherung dafür existiert!", MessageKind::Error);
            return false;
        }
        if (!removeBackup())
            return false;
    }
    const Tuvrin::Directory& from = oDirectory_;
    // A listing cut short would make a backup of part of the number.
    const std::optional<std::vector<std::wstring>> files = listNumberFiles(from, uNumber_);
    if (!files) {
        showMessage(beginning + L"da das Auftragsverzeichnis nicht gelesen werden konnte!", MessageKind::Error);
        return false;
    }
    if (files->empty())
        return true;
    // Both folders are held: each file is copied from the order directory itself, a regular file
    // only (a link there is no file of the number to keep), into a folder made anew, never
    // through anything someone else put at a name in it.
    const Tuvrin::Directory into = from.createDirectory(backupName);
    if (!into.isOpen()) {
        showMessage(beginning + L"da das Erstellen des Verzeichnisses dafür fehlschlug!", MessageKind::Error);
        return false;
    }
    Tuvrin::clearFileError();
    for (const std::wstring& name : *files) {
        if (!into.copyFileAs(from, name, name)) {
            const std::wstring failure =
                withFileError(beginning + L"da die Datei \"" + name + L"\" nicht kopiert werden konnte!");
            // The folder holds nothing but the copies made here of part of the number: no backup
            // that is none is left in the order directory.
            from.remove(backupName);
            showMessage(failure, MessageKind::Error);
            return false;
        }
    }
    into.sync();
    return true;
}

bool Order::restoreBackup()
{
    if (!checkOrderId() || !checkDirectoryHeld())
        return false;
    const std::wstring beginning = L"Die Sicherung von " + backupFailure(L"wiederhergestellt werden");
    const Tuvrin::Directory backupFolder = oDirectory_.openDirectory(formatNumber2(uNumber_) + backupExtension);
    if (!backupFolder.isOpen()) {
        showMessage(beginning + L"da diese nicht existiert!", MessageKind::Error);
        return false;
    }
    const std::optional<std::vector<std::wstring>> saved = listNumberFiles(backupFolder, uNumber_);
    const std::optional<std::vector<std::wstring>> current = listNumberFiles(oDirectory_, uNumber_);
    if (!saved || !current) {
        showMessage(beginning + L"da das Auftragsverzeichnis nicht gelesen werden konnte!", MessageKind::Error);
        return false;
    }
    if (saved->empty()) {
        showMessage(beginning + L"da sie keine Daten enthält!", MessageKind::Error);
        return false;
    }
    // Removed and moved within the directory held, never through its path.
    Tuvrin::clearFileError();
    for (const std::wstring& name : *current) {
        if (!oDirectory_.removeFile(name)) {
            showMessage(withFileError(beginning + L"da die Datei \"" + name +
                                      L"\" für die Wiederherstellung nicht gelöscht werden konnte!"),
                        MessageKind::Error);
            return false;
        }
    }
    for (const std::wstring& name : *saved) {
        if (!backupFolder.moveTo(name, oDirectory_)) {
            showMessage(withFileError(beginning + L"da die Datei \"" + name +
                                      L"\" für die Wiederherstellung nicht verschoben werden konnte!"),
                        MessageKind::Error);
            return false;
        }
    }
    return removeBackup();
}

bool Order::removeBackup()
{
    if (!checkOrderId())
        return false;
    // The backup of the directory held, wherever that is now.
    if (oDirectory_.remove(formatNumber2(uNumber_) + backupExtension))
        return true;
    showMessage(L"Das Sicherungsverzeichnis \"" + formatNumber2(uNumber_) + backupExtension +
                    L"\" konnte nicht entfernt werden!",
                MessageKind::Error);
    return false;
}

} // namespace Zorvel
