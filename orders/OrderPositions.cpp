// Moving and deleting positions in the order data file. A position's index names its section
// ("00" to "99") and its protocol file ("NNPP.txt"), so exchanging two positions exchanges their
// protocol files as well, and deleting one renumbers every following position together with its
// section and protocol file. The order's position commands bracket these steps with a backup
// of the number's files (Order::createBackup) and restore it when a step fails, so these
// functions stop at the first failure and leave the repair to the backup. A step on files that
// fails names the cause it met (a full disk, a folder at a file's name) in its message. The
// protocol files are renamed in the order directory held, never through its path.
//
// A store of an order opened read-only changes nothing here: its saves write nothing, so
// renamed protocol files would no longer match the data file.
#include "orders/ProviderOrder.h"

#include "base/Directory.h"
#include "base/Files.h"
#include "base/INI.h"
#include "data/FileFailure.h"
#include "data/FormatNumber2.h"
#include "guilib/MessageBox.h"
#include "orders/DataOrder.h"
#include "orders/Order.h"

namespace Zorvel {

namespace {

std::wstring quotedName(const std::wstring& name)
{
    return L"\"" + name + L"\"";
}

// Shows the error; false, the result of the step that failed.
bool fail(const std::wstring& text)
{
    Zorvel::showMessage(text, MessageKind::Error);
    return false;
}

} // namespace

bool ProviderOrder::swapPositions(const std::uint32_t& a, const std::uint32_t& b)
{
    if (bReadOnly_ || a == b)
        return true;
    const std::wstring numberA = formatNumber2(a);
    const std::wstring numberB = formatNumber2(b);
    if (!oData_)
        return fail(L"Speicherfehler beim Tauschen der Position #" + numberA + L" und Position #" + numberB + L"!");
    if (oData_->oPositions_.empty())
        return fail(L"Keine Daten zum Tauschen der Position #" + numberA + L" und Position #" + numberB +
                    L" vorhanden!");
    const std::size_t count = oData_->oPositions_.size();
    if (a >= count || b >= count)
        return fail(L"Mindestens eine der zu tauschenden Positionen ist außerhalb des gültigen Bereichs!");
    DataOrder::Position* positionA = oData_->getPosition(a);
    if (!positionA)
        return fail(L"Position #" + numberA + L" kann nicht getauscht werden, da sie nicht existiert!");
    DataOrder::Position* positionB = oData_->getPosition(b);
    if (!positionB)
        return fail(L"Position #" + numberB + L" kann nicht getauscht werden, da sie nicht existiert!");

    // Everything that reached the record so far is stored first, so the protocol files and the
    // data file change together from a known state.
    const std::wstring notSaved = L"Änderungen vor dem Positionstausch konnten nicht gespeichert werden!";
    Tuvrin::clearFileError();
    if (!save())
        return fail(withFileError(notSaved));
    Tuvrin::clearFileError();
    if (!Order::exchangeProtocols(a, b))
        return fail(withFileError(L"Die Protokolldatei für Position #" + numberA +
                                  L" konnte nicht mit der Protokolldatei für Position #" + numberB +
                                  L" getauscht werden!"));
    std::swap(positionA->uIndex_, positionB->uIndex_);
    Tuvrin::clearFileError();
    if (!save())
        return fail(withFileError(notSaved));
    // Reading the file back puts the list into index order again.
    if (!load())
        return fail(L"Daten konnten nach dem Positionstausch nicht geladen werden!");
    return true;
}

bool ProviderOrder::deletePosition(const std::uint32_t& index)
{
    if (bReadOnly_)
        return true;
    const std::wstring number = formatNumber2(index);
    Tuvrin::INI* ini = getIni();
    if (!oData_ || !ini)
        return fail(L"Keine Daten zum Löschen der Position #" + number + L"!");
    if (!ini->removeSection(number))
        return fail(L"Position #" + number + L" konnte in der Datendatei nicht gelöscht werden!");
    if (!oData_->removePosition(index))
        return fail(L"Position #" + number + L" konnte im Speicher nicht gelöscht werden!");
    return true;
}

bool ProviderOrder::renumberProtocols()
{
    if (bReadOnly_ || !oData_ || oData_->oPositions_.empty())
        return true;
    if (!Order::oCurrent_)
        return Order::reportNoOrder();
    const Tuvrin::Directory& directory = Order::oCurrent_->heldDirectory();
    Tuvrin::INI* ini = getIni();
    std::uint32_t next = 0;
    for (const auto& position : oData_->oPositions_) {
        if (!position)
            continue;
        const std::uint32_t index = next++;
        if (position->uIndex_ == index)
            continue;
        const std::wstring oldName = Order::protocolFileName(uNumber_, position->uIndex_);
        const std::wstring newName = Order::protocolFileName(uNumber_, index);
        if (directory.kindOf(oldName) == Tuvrin::Directory::Kind::File) {
            const std::wstring failure = L"Beim Ordnen der Protokolldateien ist ein schwerwiegender Fehler aufgetreten:\n"
                                         L"Die " + quotedName(oldName) + L" konnte nicht nach " + quotedName(newName) +
                                         L" umbenannt werden";
            if (const auto kind = directory.kindOf(newName);
                kind == Tuvrin::Directory::Kind::File || kind == Tuvrin::Directory::Kind::Link)
                return fail(failure + L",\nda " + quotedName(newName) + L" bereits existiert!\n");
            Tuvrin::clearFileError();
            if (!directory.rename(oldName, newName))
                return fail(withFileError(failure + L"!"));
        }
        if (ini) {
            const std::wstring oldSection = formatNumber2(position->uIndex_);
            for (const auto& [key, value] : ini->getSection(oldSection))
                ini->setString(formatNumber2(index), key, value);
            ini->removeSection(oldSection);
        }
        position->uIndex_ = index;
    }
    return true;
}

} // namespace Zorvel
