#pragma once
// The open wizard's three steps without a window: the storage location, the order (a new order ID
// or a row of the order list) and the number (the proposed new number or a row of the number
// list), the read-only wish, which controls the choices enable, and the check of the choice.
//
// The wizard mirrors this state in its controls and hands the user's input back before every
// change; the order controller runs the same preselection without a window to learn whether the
// given values may be taken without showing the wizard. The operations keep the order in which
// the wizard has always changed its controls, so a file test sees the state of that moment.
#include "orders/OpenChoice.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace Zorvel {

class OpenWizardModel {
public:
    // The wizard's purposes; their numbers are the open wizard's modes.
    enum Mode : std::uint32_t {
        modeOpenOrCreate = 0, // an order named on the command line
        modeCreate = 1,       // a new order
        modeOpen = 2,         // an existing order
        modeCount = 3,
    };

    // An order of the order list: its ID and the cells "Firma" and "Kunde" of its row.
    struct OrderRow {
        std::wstring id;
        std::wstring company;
        std::wstring customer;
    };
    // A number of the number list with the date its row shows.
    struct NumberRow {
        std::uint32_t number = 0;
        std::wstring date;
    };

    // The wizard's preselection for the given values in the mode: the location is the given text,
    // or the stored user directory ("Benutzer" of the program settings) when that is empty; its
    // orders are listed, then the order and the number chosen, and the read-only wish kept only
    // for an existing number.
    void preset(const std::wstring& location, const std::wstring& orderId, const std::uint32_t& number,
                const bool& readOnly, const std::uint32_t& mode);

    // The choices of steps 2 and 3 each mode starts with; any other mode changes nothing.
    void setMode(const std::uint32_t& mode);
    // The orders of the location (made absolute) sorted by ID into the order list; empties the
    // number list. Chooses no row and leaves the chosen location as it is.
    void fillOrderList(const std::wstring& location);
    // A storage location picked in step 1: a new number starts at 01 again, the lists are refilled.
    void changeLocation(const std::wstring& location);
    // Chooses the order: its row when it is listed, else a new order of that ID; then its
    // numbers into the number list and the next new number proposed.
    void selectOrder(const std::wstring& orderId);
    // Chooses the number: its row when it is listed, else the next new number.
    void selectNumber(const std::uint32_t& number);
    // The enabling rules of steps 2 and 3 for "Öffnen" (open) or "Neu"; they leave the radio of
    // their own step to the caller.
    void updateOrderControls(const bool& open);
    void updateNumberControls(const bool& open);

    // The chosen location as given, not made absolute.
    const std::wstring& selectedPath() const { return sLocation_; }
    // The new order ID, or the ID of the chosen row; empty without a choice.
    std::wstring selectedOrderId() const;
    // The proposed new number, or the number of the chosen row; 0 without a choice.
    std::uint32_t selectedNumber() const;
    // The list row is the chosen order or number.
    bool isChosenOrderRow(const long& row) const { return !bNewId_ && iOrderRow_ == row; }
    bool isChosenNumberRow(const long& row) const { return !bNewNumber_ && iNumberRow_ == row; }
    // Something new would be created: a new order ID or a new number is chosen.
    bool isNewChoice() const { return bNewId_ || bNewNumber_; }
    // The choice as the check sees it.
    OpenChoice choice() const;
    // The first check the choice fails, as the wizard shows it; empty when it passes. A new ID
    // must first be storable (it names a directory and goes into the Windows-1252 scripts), fit
    // the location's file system with every name made from it, and not name something there
    // that is no order (a link, a file, a save as's hidden folder).
    std::wstring firstFailure() const;
    // The choice may be taken without showing the wizard: it passes the check and creates nothing.
    bool acceptsSilently() const;

    // The files behind the preview buttons, in the chosen order's directory.
    bool hasContactFile() const;
    bool hasCustomerFile() const;
    bool hasPdf() const;
    bool hasPlaintext() const;

    // ---- The state, as the wizard's controls show it (a new wizard's controls to begin with)

    // Step 1: the text of the chosen location.
    std::wstring sLocation_;
    // Step 2: "Neu" is chosen (else "Öffnen"), the typed ID, the list and its chosen row (-1: none).
    bool bNewId_ = true;
    std::wstring sNewId_;
    std::vector<OrderRow> oOrders_;
    long iOrderRow_ = -1;
    // Step 3: "Neu" is chosen (else "Öffnen"), the proposed number (0: none yet), the list and its
    // chosen row (-1: none).
    bool bNewNumber_ = true;
    std::uint32_t uNewNumber_ = 0;
    std::vector<NumberRow> oNumbers_;
    long iNumberRow_ = -1;
    // "Sch&reibschutz".
    bool bReadOnly_ = false;

    // Which controls are usable.
    bool bIdNewEnabled_ = true;
    bool bIdEditEnabled_ = true;
    bool bOrderListEnabled_ = true;
    bool bContactPreview_ = false;
    bool bCustomerPreview_ = false;
    bool bNumberOpenEnabled_ = true;
    bool bNumberEditEnabled_ = true;
    bool bReadOnlyEnabled_ = true;
    bool bNumberListEnabled_ = true;
    bool bPdfPreview_ = false;
    bool bPlaintextPreview_ = false;

private:
    // The highest listed number plus one; the lists are sorted.
    std::uint32_t nextNumber() const { return oNumbers_.back().number + 1; }
    // The row of the first entry with that ID or number; -1 when none has it.
    long orderRow(const std::wstring& orderId) const;
    long numberRow(const std::uint32_t& number) const;
    std::vector<std::uint32_t> listedNumbers() const;
    // The checks of a new ID before the common ones, in the order above; empty when it passes.
    std::wstring newIdFailure() const;
    bool hasOrderFile(const std::wstring& name) const;
    bool hasNumberFile(const std::wstring& extension) const;
};

} // namespace Zorvel
