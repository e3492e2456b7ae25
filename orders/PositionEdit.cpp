/*
 * Carries one position edit through steps that can be undone. saveProtocol runs first and
 * remembers what the protocol name held, apply then changes the record, and takeBack reverses
 * both. Until apply has run, takeBack does nothing.
 */
#include "orders/PositionEdit.h"

#include <utility>

namespace Zorvel {

using Kind = Tuvrin::Directory::Kind;

PositionEdit::PositionEdit(DataOrder::Position& position, const Tuvrin::Directory& directory,
                           std::wstring protocolName)
    : position_(&position)
    , before_(position)
    , directory_(&directory)
    , protocolName_(std::move(protocolName))
{
}

bool PositionEdit::saveProtocol(const DataOrder::Position& edited, const std::wstring& text)
{
    const Kind kind = directory_->kindOf(protocolName_);
    if (kind == Kind::File) {
        // Without room for the copy the step could not be taken back, so it is not taken.
        protocolBefore_ = directory_->stageCopy(*directory_, protocolName_, protocolName_);
        if (!protocolBefore_.isReady())
            return false;
    }
    if (!edited.saveProtocol(text)) {
        protocolBefore_ = {};
        return false;
    }
    // When something other than a file had the name, neither the copy nor this flag is set, and
    // takeBack leaves it alone.
    protocolMade_ = kind == Kind::None;
    return true;
}

void PositionEdit::apply(const DataOrder::Position& edited)
{
    *position_ = edited;
    saved_ = true;
}

void PositionEdit::takeBack()
{
    if (!saved_)
        return;
    // Cleared here, so a second call restores nothing.
    saved_ = false;
    *position_ = *before_;
    if (protocolBefore_.isReady())
        directory_->place(protocolBefore_, protocolName_, Tuvrin::Directory::Placing::ReplaceFile);
    else if (protocolMade_ && directory_->kindOf(protocolName_) == Kind::File)
        directory_->removeFile(protocolName_);
}

} // namespace Zorvel
