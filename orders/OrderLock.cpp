// The lock file "Sperrung.cfg" of an order opened for writing. It names the program, computer,
// user, order and time of whoever holds the order. Only its existence locks; the content tells
// the user who holds it and tells this object whether the lock is still its own.
//
// The lock is claimed without a gap between the test and the write: the content goes into a
// temporary file, which is then moved to "Sperrung.cfg" by a rename that never replaces an
// existing file. Of two programs locking at the same moment, exactly one rename succeeds.
#include "orders/Order.h"

#include "app/Main.h"
#include "base/Convert.h"
#include "base/Files.h"
#include "base/INI.h"
#include "base/System.h"
#include "base/TimeType.h"
#include "data/FormatNumber2.h"

#include <atomic>

#include <unistd.h>

#include <wx/msgdlg.h>

namespace Zorvel {

namespace {

const wchar_t* const lockFileName = L"Sperrung.cfg";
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
    wxMessageDialog dialog(Main::getMainWindow(), message, L"Warnung", wxYES_NO | wxNO_DEFAULT | wxICON_WARNING);
    dialog.SetExtendedMessage(details);
    dialog.SetYesNoLabels(L"Ignorieren", L"Abbrechen");
    return dialog.ShowModal() == wxID_YES;
}

// A name for the lock's temporary file that no other program, on this computer or another one
// sharing the folder, uses at the same time. The leading "." keeps it out of the order lists.
std::wstring temporaryLockName()
{
    static std::atomic<unsigned> counter{0};
    return L"." + std::wstring(lockFileName) + L"." + Tuvrin::getComputerName() + L"." +
           std::to_wstring(::getpid()) + L"." + std::to_wstring(counter++) + L".tmp";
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

bool Order::lockOrder()
{
    if (bReadOnly_)
        return true;
    const std::wstring path = lockPath();
    if (Tuvrin::isFile(path)) {
        std::wstring shown;
        Tuvrin::readTextFile(path, shown);
        if (!askTakeOver(path)) {
            bLockedByOther_ = true;
            return false;
        }
        // Only the lock the user has seen is taken over. Should someone else have claimed the
        // order while the question was open, their lock stays and taking it fails below.
        std::wstring current;
        if (Tuvrin::readTextFile(path, current) && current == shown)
            Tuvrin::removeFile(path);
    }
    return takeLock();
}

bool Order::askTakeOver(const std::wstring& lockFile) const
{
    Tuvrin::INI lock(lockFile);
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

    const std::wstring path = lockPath();
    lock.sPath_ = Tuvrin::joinPath(getDirectory(), temporaryLockName());
    if (lock.write() && Tuvrin::renameFile(lock.sPath_, path)) {
        oLockHeld_ = owner;
        return true;
    }
    Tuvrin::removeFile(lock.sPath_);
    showMessage(L"Sperrdatei konnte nicht erstellt werden!\n\nDatei: " + path, L"Fehler", wxOK | wxICON_ERROR);
    return false;
}

Order::LockOwner Order::readLockOwner(const std::wstring& lockFile)
{
    Tuvrin::INI lock(lockFile);
    return {lock.getString(rootSection, L"Computer", {}), lock.getString(rootSection, L"Benutzer", {}),
            lock.getString(rootSection, L"Zeit", {}), lock.getInt(rootSection, L"Nummer", 0)};
}

bool Order::unlockOrder()
{
    if (bReadOnly_)
        return true;
    if (bLockedByOther_) {
        bLockedByOther_ = false;
        return true;
    }
    const std::optional<LockOwner> held = std::exchange(oLockHeld_, std::nullopt);
    const std::wstring path = lockPath();
    // Without a lock of our own (none taken, or lost to another program) and with a lock that
    // someone has taken over since, the file is not ours to delete.
    if (!held || !Tuvrin::isFile(path) || readLockOwner(path) != *held)
        return true;
    if (Tuvrin::removeFile(path))
        return true;
    showMessage(L"Sperrdatei konnte nicht entfernt werden!", L"Fehler", wxOK | wxICON_ERROR);
    return false;
}

} // namespace Zorvel
