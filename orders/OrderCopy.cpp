// "Neu aus diesem...": the open number is copied to a new number of the same order, the highest
// number plus one: its data file (every key, so the copy starts as an exact duplicate) and the
// protocol files of its positions. Afterwards the user may switch to the new number.
//
// The copies wait under temporary names until the new number's data file is moved to its name
// by a rename that never replaces anything: that claims the number whole. A kill before it
// leaves no number (what it left is cleared away like any killed write's temporary files), and
// another program that copied to the same number while the question was open keeps its copy,
// while this one is refused before it has put anything in place. Every file is read from and made
// anew in the order directory the open order holds, never through a link that another user put at
// one of its names: a source that is a link is not copied. A directory moved away from the
// order's path meanwhile is refused: the new number would not be where the order is opened.
//
// A copy is made whole or not at all: a protocol file that cannot be copied or put in place (a
// full disk) fails it as a failed copy of the data file does, and what was placed of it goes
// again.
#include "orders/Order.h"

#include "base/Directory.h"
#include "base/Files.h"
#include "data/DecimalInput.h"
#include "data/FormatNumber2.h"
#include "guilib/MessageBox.h"
#include "orders/DataOrder.h"
#include "orders/ProviderOrder.h"

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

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
    for (const auto& [number, date] : listNumbers(oDirectory_, getDirectory()))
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
    // Totals beyond the range (a file edited outside, an article's price changed since) are not
    // duplicated into a new number.
    if (!order->oOrder_->oData_->amountsInRange()) {
        Zorvel::showMessage(messageAmountTooLarge, MessageKind::Error);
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

namespace {

using Kind = Tuvrin::Directory::Kind;

const wchar_t* const dataFileNotCopied = L"Die Auftragkonfiguration konnte nicht kopiert werden!";

// A protocol left out of the copy (`kind` a warning) or one that fails it (an error).
void reportProtocolNotCopied(const std::uint32_t& index, MessageKind kind)
{
    Zorvel::showMessage(L"Dieser Mitschrift der Position #" + formatNumber2(index) + L" konnte nicht kopiert werden!",
                        kind);
}

// Gives the number up again: the files of the copy already placed go, the data file, which
// claimed the number, last.
void removePlaced(const Tuvrin::Directory& directory, const std::vector<std::wstring>& placed)
{
    for (auto name = placed.rbegin(); name != placed.rend(); ++name)
        directory.removeFile(*name);
}

} // namespace

std::optional<Order::ProtocolCopies> Order::stageProtocolCopies(const Tuvrin::Directory& directory,
                                                                const std::uint32_t& target) const
{
    ProtocolCopies copies;
    for (const auto& position : oOrder_->oData_->oPositions_) {
        if (!position)
            continue;
        const std::uint32_t index = position->uIndex_;
        const std::wstring source = protocolFileName(uNumber_, index);
        const Kind kind = directory.kindOf(source);
        if (kind == Kind::None)
            continue;
        // A link at a protocol's name is no protocol of this order: what it points to is not
        // copied into a file the group may read. Nor is a pipe or a folder.
        if (kind != Kind::File) {
            reportProtocolNotCopied(index, MessageKind::Warning);
            continue;
        }
        // A protocol of the number that cannot be copied (a full disk) fails the copy as a whole.
        Tuvrin::StagedFile copy = directory.stageCopy(directory, source, protocolFileName(target, index));
        if (!copy.isReady()) {
            reportProtocolNotCopied(index, MessageKind::Error);
            return std::nullopt;
        }
        copies.emplace_back(index, std::move(copy));
    }
    return copies;
}

bool Order::copyNumberFiles(const std::uint32_t& target) const
{
    if (!checkDirectoryHeld())
        return false;
    const Tuvrin::Directory& directory = oDirectory_;
    const std::wstring targetName = configFileName(target);
    Tuvrin::StagedFile data = directory.stageCopy(directory, configFileName(uNumber_), targetName);
    if (!data.isReady()) {
        Zorvel::showMessage(dataFileNotCopied, MessageKind::Error);
        return false;
    }
    std::optional<ProtocolCopies> protocols = stageProtocolCopies(directory, target);
    if (!protocols)
        return false; // the copies made so far go with them
    if (!directory.place(data, targetName, Tuvrin::Directory::Placing::NoReplace)) {
        // Taken meanwhile (by another program's copy), or the rename itself failed.
        if (directory.kindOf(targetName) != Kind::None)
            Zorvel::showMessage(L"Die Auftragsnummer #" + formatNumber2(target) +
                                    L" wurde inzwischen angelegt und kann nicht als Kopie verwendet werden!",
                                MessageKind::Error);
        else
            Zorvel::showMessage(dataFileNotCopied, MessageKind::Error);
        return false;
    }
    // A protocol file left by an earlier attempt is replaced; a link or pipe at its name is not,
    // and the number is not left without the protocol.
    std::vector<std::wstring> placed = {targetName};
    for (auto& [index, copy] : *protocols) {
        const std::wstring name = protocolFileName(target, index);
        if (!directory.place(copy, name, Tuvrin::Directory::Placing::ReplaceFile)) {
            removePlaced(directory, placed);
            reportProtocolNotCopied(index, MessageKind::Error);
            return false;
        }
        placed.push_back(name);
    }
    directory.sync();
    return true;
}

} // namespace Zorvel
