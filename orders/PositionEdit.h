#pragma once
// An edit of one position on its way into the order's files. The position editor's save
// (ProviderOrder::savePosition) writes the position's protocol file and then puts the edit into
// the record; the caller writes the data file from the record after it. Until the data file holds
// the edit, the edit can be taken back: the position gets its values from before the edit again,
// and the protocol file its former bytes (from a copy made before it was written) or, when there
// was none, goes again. So a step whose data file cannot be written leaves the record, and with it
// the panels, the totals and every later save, as the files hold it, and the files as they were.
#include "base/Directory.h"
#include "orders/DataOrder.h"

#include <optional>
#include <string>

namespace Zorvel {

class PositionEdit {
public:
    // No edit: nothing was saved.
    PositionEdit() = default;
    // An edit of `position` of the record; the protocol file is `protocolName` in `directory`
    // (the order directory held), which must outlive the edit. Nothing is changed yet.
    PositionEdit(DataOrder::Position& position, const Tuvrin::Directory& directory, std::wstring protocolName);

    // Writes the protocol text of `edited` (DataOrder::Position::saveProtocol), after a copy of the
    // protocol file as it is, so that takeBack can put it back. False, with the file as it was,
    // when the copy or the write fails.
    bool saveProtocol(const DataOrder::Position& edited, const std::wstring& text);
    // The record's position takes the edited values: the edit is saved.
    void apply(const DataOrder::Position& edited);
    // The edit was saved into the protocol file and the record.
    bool isSaved() const { return saved_; }
    // Puts the record's position and the protocol file back as they were before the edit; the
    // edit is no longer saved. An edit that goes without being taken back stays as it is.
    void takeBack();

private:
    DataOrder::Position* position_ = nullptr;
    std::optional<DataOrder::Position> before_;
    const Tuvrin::Directory* directory_ = nullptr;
    std::wstring protocolName_;
    // The protocol file as it was, waiting under a temporary name; it goes with the edit.
    Tuvrin::StagedFile protocolBefore_;
    // The edit wrote a protocol file where there was none.
    bool protocolMade_ = false;
    bool saved_ = false;
};

} // namespace Zorvel
