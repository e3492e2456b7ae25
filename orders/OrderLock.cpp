// The lock file "Sperrung.cfg" of an order opened for writing. It names the program, computer,
// user, order and time of whoever holds the order. Only its existence locks; the content tells
// the user who holds it and tells this object whether the lock is still its own.
//
// The lock is claimed without a gap between the test and the write: the content goes into a
// temporary file, which is then moved to "Sperrung.cfg" by a rename that never replaces an
// existing file. Of two programs locking at the same moment, exactly one rename succeeds.
//
// Taking over a lock left behind works the same way: the old lock is first moved aside under a
// name of this program's own. Only one program can move that one file, so of several users who
// answer "Ignorieren" at the same moment exactly one goes on to write its lock.
//
// What this object wrote is remembered with the identity (device and inode) of the file that
// became the lock. The content alone is not enough: a second program of the same user on the
// same computer that takes the lock over within the same second writes the same text.
//
// Before the lock is taken, the order directory is held: the lock is read, written, renamed and
// removed in the directory held, never through its path, and whatever is later put at the
// directory's path is no longer taken for the order. A lock held by this object is removed from
// that directory, wherever it is then.
#include "orders/Order.h"

#include "base/Convert.h"
#include "base/Directory.h"
#include "base/Files.h"
#include "base/INI.h"
#include "base/System.h"
#include "base/TimeType.h"
#include "data/FormatNumber2.h"
#include "data/ProjectInfo.h"
#include "guilib/MessageBox.h"

#include <atomic>

#include <wx/msgdlg.h>

namespace Zorvel {

namespace {

using Kind = Tuvrin::Directory::Kind;

const wchar_t* const lockTimeFormat = L"%Y-%m-%d, %a. %H:%M:%S";
const wchar_t* const rootSection = L"";
const wchar_t* const unknownValue = L"?";

Order::LockQuestion& lockQuestion()
{
    static Order::LockQuestion question;
    return question;
}

// The warning dialog with the buttons "Ignorieren" and "Abbrechen" (the default).
bool askWithDialog(const std::wstring& message, const std::wstring& details)
{
    wxMessageDialog dialog(mainWindow(), message, L"Warnung", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    dialog.SetExtendedMessage(details);
    dialog.SetYesNoLabels(L"Ignorieren", L"Abbrechen");
    return dialog.ShowModal() == wxID_YES;
}

// The program banner up to its maker ("by ..."), for the lock question.
std::wstring programWithoutMaker(const std::wstring& program)
{
    const std::size_t maker = program.find(L"by ");
    return maker == std::wstring::npos ? program : program.substr(0, maker);
}

std::wstring numberText(const std::int32_t& number)
{
    return number < 0 ? std::to_wstring(number) : formatNumber2(static_cast<std::uint32_t>(number));
}

// The lock file of the order directory held as `directory`, read as a regular file of its own
// (never through a link at its name) into `lock`; an empty document when it cannot be read.
void readLockFile(const Tuvrin::Directory& directory, Tuvrin::INI& lock)
{
    lock.sPath_ = Order::lockFileName;
    lock.oDirectory_ = &directory;
    lock.read();
}

} // namespace

Order::LockQuestion Order::setLockQuestion(LockQuestion question)
{
    LockQuestion previous = std::move(lockQuestion());
    lockQuestion() = std::move(question);
    return previous;
}

std::wstring Order::lockPath() const
{
    return Tuvrin::joinPath(getDirectory(), lockFileName);
}

std::wstring Order::uniqueLockName(const std::wstring& suffix)
{
    // Unique among the programs on this computer and the other computers sharing the folder;
    // the leading "." keeps it out of the order lists.
    static std::atomic<unsigned> counter{0};
    return L"." + std::wstring(lockFileName) + L"." + Tuvrin::getComputerName() + L"." +
           std::to_wstring(Tuvrin::getProcessId()) + L"." + std::to_wstring(counter++) + suffix;
}

bool Order::holdDirectory()
{
    oDirectory_ = Tuvrin::Directory::open(sLocation_).openDirectory(sId_);
    return oDirectory_.isOpen() || reportDirectoryMoved(getDirectory());
}

bool Order::checkDirectoryHeld() const
{
    return oDirectory_.isAt(getDirectory()) || reportDirectoryMoved(getDirectory());
}

bool Order::reportDirectoryMoved(const std::wstring& directory)
{
    showMessage(L"Das Auftragsverzeichnis wurde verschoben oder ersetzt!\n\nPfad: " + directory, MessageKind::Error);
    return false;
}

bool Order::lockOrder()
{
    // A directory an earlier step of the open holds is the one locked, while it is still at the
    // order's path: it holds what that step made.
    if (!checkOrderId() || !(oDirectory_.isOpen() ? checkDirectoryHeld() : holdDirectory()))
        return false;
    if (bReadOnly_)
        return true;
    std::optional<std::wstring> claimed;
    if (oDirectory_.kindOf(lockFileName) == Kind::File) {
        const std::optional<Tuvrin::FileIdentity> shownFile = oDirectory_.identityOf(lockFileName);
        std::wstring shown;
        oDirectory_.readTextFile(lockFileName, shown);
        if (!askTakeOver()) {
            bLockedByOther_ = true;
            return false;
        }
        // Should someone else have taken the order, or its holder closed it, while the question
        // was open, the lock the user agreed to is gone and the open fails.
        claimed = claimLock(shown, shownFile);
        if (!claimed) {
            reportLockFailure();
            return false;
        }
    }
    const bool taken = takeLock();
    if (claimed) {
        // The old lock goes only once the new one exists, so the new file can never get the
        // old one's identity. When no new lock could be written, the old one comes back,
        // unless a lock was written there in the meantime.
        if (taken || !oDirectory_.rename(*claimed, lockFileName))
            oDirectory_.removeFile(*claimed);
    }
    if (!taken)
        reportLockFailure();
    return taken;
}

std::optional<std::wstring> Order::claimLock(const std::wstring& shown,
                                             const std::optional<Tuvrin::FileIdentity>& shownFile) const
{
    const std::wstring claim = uniqueLockName(L".alt");
    // A lock written since the question was shown is not even moved: while it is away, a
    // program that finds no lock could take the order, too.
    if (!shownFile || oDirectory_.identityOf(lockFileName) != shownFile || !oDirectory_.rename(lockFileName, claim))
        return std::nullopt;
    // The moved file is checked once more, as it may have been replaced between the two steps.
    std::wstring moved;
    if (oDirectory_.identityOf(claim) == shownFile &&
        oDirectory_.readTextFile(claim, moved) == Tuvrin::Directory::ReadResult::Read && moved == shown)
        return claim;
    // Someone else's newer lock: back to its name. Should a lock have been written there in the
    // meantime, that one holds the order now and the moved one is dropped.
    if (!oDirectory_.rename(claim, lockFileName))
        oDirectory_.removeFile(claim);
    return std::nullopt;
}

bool Order::askTakeOver() const
{
    Tuvrin::INI lock;
    readLockFile(oDirectory_, lock);
    const std::wstring program = lock.getString(rootSection, L"Programm", unknownValue);
    const std::int32_t number = lock.getInt(rootSection, L"Nummer", 0);
    const std::wstring details =
        L"Das bedeutet, jemand anderes hat diesen Auftrag bereits geöffnet.\n"
        L"Wenn Sie sicher sind, dass dem nicht so ist, dann können Sie diese Warnung ignorieren.\n\n"
        L"Auftrag: " + lock.getString(rootSection, L"Auftrag", unknownValue) +
        L"\nBenutzer: " + lock.getString(rootSection, L"Benutzer", unknownValue) +
        L"\nComputer: " + lock.getString(rootSection, L"Computer", unknownValue) +
        L"\nDatei: " + lockFileName +
        L"\nNummer: " + numberText(number) +
        L"\nPfad: " + sLocation_ +
        L"\nProgramm: " + programWithoutMaker(program) +
        L"\nZeit: " + lock.getString(rootSection, L"Zeit", unknownValue);
    const std::wstring message = L"Auftrag bereits in Verwendung!";
    if (const LockQuestion& question = lockQuestion())
        return question(message, details);
    return askWithDialog(message, details);
}

bool Order::takeLock()
{
    const LockOwner owner{Tuvrin::getComputerName(), Tuvrin::getUserName(),
                          Tuvrin::TimeType::now().format(lockTimeFormat), static_cast<std::int32_t>(uNumber_)};
    Tuvrin::INI lock;
    lock.setString(rootSection, L"Auftrag", sId_);
    lock.setString(rootSection, L"Benutzer", owner.user);
    lock.setString(rootSection, L"Computer", owner.computer);
    lock.setInt(rootSection, L"Nummer", owner.number);
    lock.setString(rootSection, L"Programm", programBanner);
    lock.setString(rootSection, L"Zeit", owner.time);

    // A rename keeps the file's identity, so the temporary file's is the lock's.
    const std::wstring temporary = uniqueLockName(L".tmp");
    const bool written = oDirectory_.writeFile(temporary, lock.oDocument_.bytes());
    const std::optional<Tuvrin::FileIdentity> file = oDirectory_.identityOf(temporary);
    if (written && file && oDirectory_.rename(temporary, lockFileName)) {
        oLockHeld_ = HeldLock{owner, *file};
        return true;
    }
    oDirectory_.removeFile(temporary);
    return false;
}

void Order::reportLockFailure() const
{
    showMessage(L"Sperrdatei konnte nicht erstellt werden!\n\nDatei: " + lockPath(), MessageKind::Error);
}

Order::LockOwner Order::readLockOwner() const
{
    Tuvrin::INI lock;
    readLockFile(oDirectory_, lock);
    return {lock.getString(rootSection, L"Computer", {}), lock.getString(rootSection, L"Benutzer", {}),
            lock.getString(rootSection, L"Zeit", {}), lock.getInt(rootSection, L"Nummer", 0)};
}

bool Order::unlockOrder()
{
    if (bLockedByOther_) {
        bLockedByOther_ = false;
        return true;
    }
    if (removeOwnLock())
        return true;
    showMessage(L"Sperrdatei konnte nicht entfernt werden!", MessageKind::Error);
    return false;
}

bool Order::removeOwnLock()
{
    if (bReadOnly_ || bLockedByOther_)
        return true;
    const std::optional<HeldLock> held = std::exchange(oLockHeld_, std::nullopt);
    // Without a lock of our own (none taken, or lost to another program) and with a lock that
    // someone has taken over since, the file is not ours to delete. Ours is removed from the
    // directory held, wherever that is now.
    if (!held || oDirectory_.kindOf(lockFileName) != Kind::File || oDirectory_.identityOf(lockFileName) != held->file ||
        readLockOwner() != held->owner)
        return true;
    return oDirectory_.removeFile(lockFileName);
}

} // namespace Zorvel
