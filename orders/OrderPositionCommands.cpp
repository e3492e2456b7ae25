// The commands on the positions of the open order number: new, open, hide or show, move up,
// move down and delete. Each writes the data file at once when it changes the record (there is
// no separate save step for positions) and refreshes what it changed in the order panel; the
// order's modified state follows only the panel's header values and is left alone. A write that
// fails leaves the record, and so the panel and every later save, as the file holds it.
//
// Moving and deleting rename several files of the number, so they run between a backup of the
// number's files and its removal (success) or restoration (failure). A failed step on files names
// the cause it met (a full disk, a folder at a file's name) in its message.
#include "orders/Order.h"

#include "app/GuiPanelOrder.h"
#include "base/Files.h"
#include "base/INI.h"
#include "data/DecimalInput.h"
#include "data/FileFailure.h"
#include "data/FormatNumber2.h"
#include "dialogs/GuiDialogPosition.h"
#include "guilib/MessageBox.h"
#include "orders/ProviderOrder.h"

namespace Zorvel {

namespace {

// The entry rule of the six commands: the open order, or null after the message.
Order* openOrder()
{
    if (!Order::oCurrent_)
        Order::reportNoOrder();
    return Order::oCurrent_;
}

bool fail(const std::wstring& text)
{
    showMessage(text, MessageKind::Error);
    return false;
}

// Reading a document keeps the sections the file does not name; after a restore the record
// must follow the restored file alone.
void forgetSections(Tuvrin::INI& document)
{
    for (const std::wstring& section : document.getSectionNames())
        document.removeSection(section);
}

} // namespace

// ---- Entry commands

bool Order::newPosition(std::uint32_t& index)
{
    Order* order = openOrder();
    return order && order->createPosition(index);
}

bool Order::openPosition(const std::uint32_t& index)
{
    Order* order = openOrder();
    return order && order->showPosition(index);
}

bool Order::togglePosition(const std::uint32_t& index)
{
    Order* order = openOrder();
    return order && order->setPositionHidden(index);
}

bool Order::movePositionUp(const std::uint32_t& index)
{
    Order* order = openOrder();
    return order && order->movePosition(index, -1);
}

bool Order::movePositionDown(const std::uint32_t& index)
{
    Order* order = openOrder();
    return order && order->movePosition(index, +1);
}

bool Order::deletePosition(const std::uint32_t& index)
{
    Order* order = openOrder();
    return order && order->removePosition(index);
}

// ---- New, open, hide

bool Order::refreshPositions()
{
    return oOrder_ && panOrder_ && oOrder_->showPositions(panOrder_) && oOrder_->showSummary(panOrder_);
}

bool Order::createPosition(std::uint32_t& index)
{
    if (!oOrder_ || !panOrder_)
        return false;
    DataOrder& record = *oOrder_->oData_;
    const DataOrder::Position* position = record.addPosition();
    if (!position)
        return false;
    const std::uint32_t created = position->uIndex_;
    Tuvrin::clearFileError();
    if (!oOrder_->save()) {
        // Nothing of the position that could not be written stays: neither in the record nor as
        // a section of the document the next save writes.
        record.removePosition(created);
        oOrder_->getIni()->removeSection(formatNumber2(created));
        return fail(withFileError(L"Die neue Position konnte nicht gespeichert werden!"));
    }
    index = created;
    if (!refreshPositions())
        return false;
    return showPosition(index);
}

bool Order::showPosition(const std::uint32_t& index)
{
    if (!oOrder_ || !panOrder_ || !oOrder_->oData_->getPosition(index))
        return false;
    if (!showPositionDialog(index))
        return false;
    // Shows what the dialog wrote; a limit typed into the panel and not saved yet stays.
    return refreshPositions();
}

bool Order::showPositionDialog(const std::uint32_t& index)
{
    if (dlgPosition_)
        return fail(L"Programmierfehler?\nZeiger auf dlgPosition_ ist kein nullptr.");
    auto* dialog = new GuiDialogPosition(mainWindow(), index, bReadOnly_);
    dlgPosition_ = dialog;
    const bool loaded = oOrder_ && oOrder_->loadPosition(dialog->panPosition_, index);
    if (loaded)
        dialog->ShowModal();
    else
        Zorvel::showMessage(L"Die Position konnte nicht in das Formular eingetragen werden!", MessageKind::Error);
    // Closing the dialog has destroyed it already; the toolkit deletes it once.
    if (!dialog->IsBeingDeleted())
        dialog->Destroy();
    dlgPosition_ = nullptr;
    return loaded;
}

bool Order::setPositionHidden(const std::uint32_t& index)
{
    if (bReadOnly_)
        return true;
    const std::wstring failure = L"Schalten der Position #" + formatNumber2(index) + L" fehlgeschlagen, ";
    if (!oOrder_ || !oOrder_->oData_)
        return fail(failure + L"da keine Daten im Speicher vorhanden sind!");
    DataOrder::Position* position = oOrder_->oData_->getPosition(index);
    if (!position)
        return fail(failure + L"da diese nicht existiert!");
    // Shown again, its amount counts in the totals: they stay inside the range, or it stays hidden.
    if (position->Ausblenden) {
        DataOrder::Position shown = *position;
        shown.Ausblenden = false;
        if (!oOrder_->oData_->amountsInRange(shown))
            return fail(messageAmountTooLarge);
    }
    position->Ausblenden = !position->Ausblenden;
    Tuvrin::clearFileError();
    if (!oOrder_->save()) {
        // The flag stays as the file holds it, so no later save writes it behind the user's back.
        position->Ausblenden = !position->Ausblenden;
        return fail(withFileError(failure + L"weil die Änderung nicht gespeichert werden konnte!"));
    }
    if (!panOrder_ || !panOrder_->fillPositionRow(position))
        return fail(failure + L"weil die Positionstable nicht aktualisiert werden konnte!");
    // A hidden position counts neither in the summary nor in the running balance of the rows
    // after it.
    panOrder_->fillBalances(oOrder_->oData_->getBalances(), static_cast<int>(index) + 1);
    if (!oOrder_->showSummary(panOrder_))
        return fail(failure + L"weil die Zusammenfassung nicht aktualisiert werden konnte!");
    return true;
}

// ---- Protocol files that cannot be read

void Order::reportUnreadableProtocols() const
{
    std::wstring positions;
    for (const auto& position : oOrder_->oData_->oPositions_) {
        if (position && position->bProtocolUnreadable_)
            positions += L"\nPosition #" + formatNumber2(position->uIndex_) + L": " +
                         protocolFileName(uNumber_, position->uIndex_);
    }
    if (!positions.empty())
        Zorvel::showMessage(L"Protokolldateien können nicht gelesen werden!\n" + positions +
                                L"\n\nIhr Inhalt wird nicht angezeigt und beim Speichern nicht verändert. "
                                L"Positionen können nicht verschoben oder gelöscht werden, solange eine davon "
                                L"nicht gelesen werden kann.",
                            MessageKind::Warning);
}

bool Order::protocolsReadable(const std::wstring& failure) const
{
    for (const auto& position : oOrder_->oData_->oPositions_) {
        if (!position)
            continue;
        position->loadProtocol();
        if (position->bProtocolUnreadable_)
            return fail(failure + L"da die Protokolldatei \"" + protocolFileName(uNumber_, position->uIndex_) +
                        L"\" nicht gelesen werden kann!");
    }
    return true;
}

// ---- Move and delete

void Order::recoverFromBackup()
{
    if (restoreBackup() && oOrder_ && oOrder_->getIni()) {
        forgetSections(*oOrder_->getIni());
        if (oOrder_->load()) {
            refreshPositions();
            return;
        }
    }
    Zorvel::showMessage(L"Die Auftragsdaten konnten nach dem Fehler nicht wieder eingelesen werden!\n"
                L"Damit keine Daten verloren gehen, wird dieser Auftrag nicht weiter gespeichert.\n"
                L"Schließen Sie den Auftrag und öffnen Sie ihn erneut.",
                MessageKind::Error);
    delete oOrder_;
    oOrder_ = nullptr;
}

bool Order::movePosition(const std::uint32_t& index, const std::int32_t& step)
{
    if (bReadOnly_)
        return true;
    if (!panOrder_ || !oOrder_)
        return fail(L"Speicherfehler beim Verschieben der Position #" + formatNumber2(index) + L"!");
    if (!protocolsReadable(L"Position #" + formatNumber2(index) + L" kann nicht verschoben werden, ") ||
        !createBackup(true))
        return false;
    // Unsigned arithmetic: moving the first position up names no position at all.
    const std::uint32_t target = index + static_cast<std::uint32_t>(step);
    if (!oOrder_->swapPositions(index, target)) {
        recoverFromBackup();
        return false;
    }
    // The files are consistent now, so the backup has done its work even when the display fails:
    // left behind, its old state would make the next backup of this number refuse.
    removeBackup();
    if (!oOrder_->showPositions(panOrder_))
        return fail(L"Fehler beim Aktualisieren der Positionsliste!");
    return true;
}

bool Order::removePosition(const std::uint32_t& index)
{
    if (bReadOnly_)
        return true;
    if (!panOrder_ || !oOrder_)
        return fail(L"Speicherfehler beim Löschen der Position #" + formatNumber2(index) + L"!");
    const std::wstring question = L"Sind Sie sicher, dass Sie Position #" + std::to_wstring(index) +
                                  L" löschen wollen?\nDies kann nicht rückgängig gemacht werden!";
    if (Zorvel::showMessage(question, MessageKind::Warning, panOrder_, wxYES_NO | wxNO_DEFAULT) != wxYES)
        return false;
    if (!protocolsReadable(L"Position #" + formatNumber2(index) + L" kann nicht gelöscht werden, ") ||
        !createBackup(true))
        return false;
    const auto undo = [this](const std::wstring& text) {
        if (!text.empty())
            Zorvel::showMessage(text, MessageKind::Error);
        recoverFromBackup();
        return false;
    };
    if (!oOrder_->deletePosition(index))
        return undo({});
    if (!removeProtocol(index))
        return undo({});
    if (!oOrder_->renumberProtocols())
        return undo({});
    Tuvrin::clearFileError();
    if (!oOrder_->save())
        return undo(withFileError(L"Änderungen nach dem Löschvorgang konnten nicht gespeichert werden!"));
    // The files are consistent now (see movePosition).
    removeBackup();
    if (!oOrder_->showPositions(panOrder_))
        return fail(L"Fehler beim Aktualisieren der Positionsliste!");
    if (!oOrder_->showSummary(panOrder_))
        return fail(L"Fehler beim Aktualisieren der Zusammenfassung!");
    return true;
}

} // namespace Zorvel
