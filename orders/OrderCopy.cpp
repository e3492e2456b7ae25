// "Neu aus diesem...": the open number is copied to a new number of the same order, the highest
// number plus one: its data file (every key, so the copy starts as an exact duplicate) and the
// protocol files of its positions. Afterwards the user may switch to the new number.
//
// The new number's data file is claimed first, by creating it where nothing may exist yet:
// another program that copied to the same number while the question was open keeps its copy,
// and this copy is refused before it writes anything.
#include "orders/Order.h"

#include "app/Messages.h"
#include "base/Files.h"
#include "data/FormatNumber2.h"
#include "orders/DataOrder.h"
#include "orders/ProviderOrder.h"

#include <algorithm>

namespace Zorvel {

namespace {

bool askYesNo(const std::wstring& question)
{
    return Zorvel::showMessage(question, MessageKind::Question, wxYES_NO) == wxYES;
}

std::wstring copyQuestion(const std::wstring& id, const std::wstring& from, const std::wstring& to)
{
    return L"Auftrag " + id + L"-" + from + L" nach Auftrag " + id + L"-" + to + L" kopieren?\n\n" +
           L"Dabei werden alle Positionen im Auftrag #" + from + L" zum Auftrag #" + to + L" kopiert. " +
           L"Ausgenommen ist das Verzeichnis \"" + from + L"\" und alle weiteren, " +
           L"manuell angelegten Dateien im Auftragsverzeichnis.\n\n" + L"Möchten Sie fortfahren?";
}

} // namespace

std::uint32_t Order::nextNumber() const
{
    std::uint32_t highest = 0;
    for (const auto& [number, date] : listNumbers(sLocation_, sId_))
        highest = std::max(highest, number);
    return highest + 1;
}

bool Order::copyNumber()
{
    Order* order = oCurrent_;
    if (!order)
        return false;
    if (isModified()) {
        Zorvel::showMessage(L"Aktueller Auftrag enthält ungespeicherte Änderungen!", MessageKind::Error);
        return false;
    }
    const std::uint32_t target = order->nextNumber();
    if (target == 1)
        return false; // the order has no number at all
    if (target > highestNumber) {
        Zorvel::showMessage(L"Keine freie Auftragsnummer mehr verfügbar!", MessageKind::Error);
        return false;
    }
    const std::wstring from = formatNumber2(order->uNumber_);
    const std::wstring to = formatNumber2(target);
    if (!askYesNo(copyQuestion(order->sId_, from, to)) || !order->oOrder_ || !order->oOrder_->oData_)
        return false;
    if (order->oOrder_->oData_->oPositions_.empty()) {
        Zorvel::showMessage(L"Dieser Auftrag hat keine Positionen!", MessageKind::Error);
        return false;
    }
    if (!order->copyNumberFiles(target))
        return false;
    if (!askYesNo(L"Möchten Sie den neuen Auftrag #" + to + L" nun öffnen?"))
        return true;

    const std::wstring location = order->sLocation_;
    const std::wstring id = order->sId_;
    const bool readOnly = order->bReadOnly_;
    if (!close()) {
        Zorvel::showMessage(L"Aktueller Auftrag konnte nicht geschlossen werden!", MessageKind::Error);
        return true;
    }
    if (!open(location, id, target, readOnly))
        Zorvel::showMessage(L"Kopierter, neuer Auftrag konnte nicht geschlossen werden!", MessageKind::Error);
    return true;
}

bool Order::copyNumberFiles(const std::uint32_t& target) const
{
    const std::wstring directory = getDirectory();
    const std::wstring targetFile = Tuvrin::joinPath(directory, configFileName(target));
    if (!Tuvrin::createFile(targetFile)) {
        Zorvel::showMessage(L"Die Auftragsnummer #" + formatNumber2(target) +
                        L" wurde inzwischen angelegt und kann nicht als Kopie verwendet werden!",
                    MessageKind::Error);
        return false;
    }
    for (const auto& position : oOrder_->oData_->oPositions_) {
        if (!position)
            continue;
        const std::wstring source = Tuvrin::joinPath(directory, protocolFileName(uNumber_, position->uIndex_));
        if (!Tuvrin::isFile(source))
            continue;
        if (!Tuvrin::copyFile(source, Tuvrin::joinPath(directory, protocolFileName(target, position->uIndex_))))
            Zorvel::showMessage(L"Dieser Mitschrift der Position #" + formatNumber2(position->uIndex_) +
                            L" konnte nicht kopiert werden!",
                        MessageKind::Warning);
    }
    if (Tuvrin::copyFile(Tuvrin::joinPath(directory, configFileName(uNumber_)), targetFile))
        return true;
    Tuvrin::removeFile(targetFile); // the empty claim would show as a number without positions
    Zorvel::showMessage(L"Die Auftragkonfiguration konnte nicht kopiert werden!", MessageKind::Error);
    return false;
}

} // namespace Zorvel
