#pragma once
// Store of one order data file: the order number's two digits plus ".cfg" in the order
// directory, an INI file with the header values as root keys and one section per position
// ("00" to "99"). The store owns the order record, creates the file when it is missing, reads it
// into the record and writes the record back, and with every write refreshes the order
// directory's "Desktop.ini" (for Windows machines that share the data).
//
// The order controller keeps one store per open order number; the number list and the creation
// of a new number make short-lived ones.
#include "data/Provider.h"
#include "orders/DataOrder.h"

#include <cstdint>
#include <string>

class wxGrid;

namespace Tuvrin {
class INI;
} // namespace Tuvrin

namespace Zorvel {

class GuiPanelOrder;
class GuiPanelPosition;
class PositionEdit;

class ProviderOrder : public Provider {
public:
    // A store for the data file of `number` in the order directory; reads nothing. Number 0
    // stands for no number: its file name is empty.
    ProviderOrder(const std::wstring& orderDirectory, const std::uint32_t& number);
    ~ProviderOrder() override;

    // Creates the file with the text "\r\n" when it is missing; the error
    // "Die Auftragsdatei konnte nicht erstellt werden!" and false when that fails.
    bool ensureFile() override;
    // Reads the file into the record (positions rebuilt from the sections "00", "01", ... without
    // gap). True without reading when the file is missing and cannot be created (already
    // reported); false when the file cannot be read, or, with an error message, when the
    // position sections do not run without gap from "00".
    bool load() override;
    // The same without ever creating the file: false when it is missing. For lists, which read
    // only.
    bool loadExisting();
    // Writes the record and the order directory's "Desktop.ini"; the result of the data file's
    // write. A read-only store writes nothing and returns true. A store that reads its file from
    // a directory held (its document's oDirectory_, INI.h) writes both files, and creates a
    // missing data file, through that directory, never through a path; it refuses with the
    // message of Order::reportDirectoryMoved while that directory is no longer at the store's
    // directory.
    bool save() override;

    // Puts the open order's customer name and the contact person chosen by the customer's "AP"
    // (name, phone, mobile, e-mail) into the panel's contact fields. False, and nothing
    // changed, without panel, open order, customer store or contact list, or when "AP" is no
    // index of the contact list (negative or too large).
    static bool showContact(GuiPanelOrder* panel);

    // ---- The order panel (ProviderOrderPanel.cpp). Filling sets no control through a change
    // notification, so no handler of the panel runs while it is filled. False for a null panel.

    // The record into every control: issuer list (the technicians, `Aussteller` selected),
    // limit, payment method (the record's, else the invoice settings' default, else
    // "Elektronisch"), document type (the record's, else "Rechnung"), then the contact block,
    // the positions and the summary; false when one of these fails.
    bool showOrder(GuiPanelOrder* panel);
    // The record's issuer, payment method and document type into their lists, as showOrder
    // puts them; also after a choice whose save failed, so that the lists show what the file
    // holds.
    void showChoices(GuiPanelOrder* panel);
    // One row per position, in list order.
    bool showPositions(GuiPanelOrder* panel);
    // One row per summary line whose net is not exactly 0, then the limit colour.
    bool showSummary(GuiPanelOrder* panel);
    // Colours the gross total (last summary row, column "Brutto") against the limit as typed
    // and the invoice settings' tolerance: green below the band, yellow within it (bounds
    // included), red above it; the window colour while limit, tolerance or total is not above 0.
    void showLimitColour(GuiPanelOrder* panel);
    // The panel's header values into the record: issuer index (0 without selection), limit (0
    // for a text that is no number), payment method and type (empty without selection).
    bool readOrderPanel(GuiPanelOrder* panel);

    // Moving and deleting positions (with the order's position commands): exchange two
    // positions in the data file, the protocol files and memory; remove a position's section and
    // record; give the positions the indices 0, 1, 2, ... with their protocol files and sections.
    bool swapPositions(const std::uint32_t& a, const std::uint32_t& b);
    bool deletePosition(const std::uint32_t& index);
    bool renumberProtocols();

    // Moves the store to another order directory (the order was saved elsewhere): the data file
    // and the folder settings are those of that directory from now on.
    void setOrderDirectory(const std::wstring& orderDirectory);

    // ---- The position editor (ProviderOrderPosition.cpp). Each operation reports its own
    // failures (parent: the position dialog) and returns false, savePosition an edit that is
    // not saved. Filling sends no change event.

    // The position with the index into the panel: article, protocol, technicians, date,
    // periods, summary; the first part that fails ends it. A field showing a value taken over
    // from the article list or the generated summary gets the marker colour.
    bool loadPosition(GuiPanelPosition* panel, const std::uint32_t& index);
    // The panel into the position: article, technicians, date, periods and summary into a copy
    // of it, then its protocol file written, and only then the copy into the record. A field with
    // the marker colour stores no own value. The caller writes the data file and, should that
    // fail, takes the edit back (PositionEdit), so that the record stays as the files hold it. A
    // part that fails changes neither the record nor a file.
    PositionEdit savePosition(GuiPanelPosition* panel, const std::uint32_t& index);
    // The article at the list index into the article fields, marked as taken over; the
    // quantity and the article choice stay.
    static bool applyArticle(GuiPanelPosition* panel, const std::uint32_t& articleIndex);
    // The field's background: the menu colour for a read-only text field, else the marker
    // colour when `automatic` is set and the window colour otherwise. Nothing for null.
    static void markField(wxWindow* field, const bool& automatic);
    // The same with `automatic` true exactly when the field's text equals the text.
    static void markFieldByText(wxWindow* field, const std::wstring& automaticText);
    // The field shows the marker colour: its value was taken over automatically.
    static bool isAutoValue(wxWindow* field);

    // ---- Time capture (ProviderOrderCapture.cpp)

    // The hh:mm stamps of the protocol field paired into periods, shown in the period grid
    // with their durations and work units, and the total work units into the quantity when
    // the article is billed in work units. A protocol without stamps, or with an odd number of
    // them, is reported and changes nothing.
    static void captureTimes(GuiPanelPosition* panel);
    // One row per period and a sum row (rows already in the grid stay); with `updateQuantity`
    // the total work units go into the quantity field when updateQuantity(panel) allows it.
    static void fillPeriodGrid(GuiPanelPosition* panel, const DataOrder::Position::Periods& periods,
                               const bool& updateQuantity);
    // The article's unit (as the panel shows it) is one of the invoice settings' work-unit names.
    static bool updateQuantity(GuiPanelPosition* panel);

    // The record; owned. The controller and the panels work on it directly.
    DataOrder* oData_;
    // Order directory + "/" + the data file's name.
    std::wstring sPath_;
    // The order number, 1 to 99 (0: none).
    std::uint32_t uNumber_;
    // The storage location + "/" + the order ID.
    std::wstring sDirectory_;

private:
    // The six parts of loadPosition, in their order.
    bool loadPositionArticle(GuiPanelPosition* panel, const std::uint32_t& index);
    bool loadPositionProtocol(GuiPanelPosition* panel, const std::uint32_t& index);
    bool loadPositionTechnicians(GuiPanelPosition* panel, const std::uint32_t& index);
    bool loadPositionDate(GuiPanelPosition* panel, const std::uint32_t& index);
    bool loadPositionPeriods(GuiPanelPosition* panel, const std::uint32_t& index);
    bool loadPositionSummary(GuiPanelPosition* panel, const std::uint32_t& index);
    // The parts of savePosition: the panel into the copy `edited` of the position; the protocol
    // part writes the protocol file through the edit.
    bool savePositionArticle(GuiPanelPosition* panel, DataOrder::Position& edited);
    bool savePositionProtocol(GuiPanelPosition* panel, DataOrder::Position& edited, PositionEdit& edit);
    bool savePositionTechnicians(GuiPanelPosition* panel, DataOrder::Position& edited);
    bool savePositionDate(GuiPanelPosition* panel, DataOrder::Position& edited);
    bool savePositionPeriods(GuiPanelPosition* panel, DataOrder::Position& edited);
    bool savePositionSummary(GuiPanelPosition* panel, DataOrder::Position& edited);
    // The position with the index, or null after the message made from `missing` ("%u": the
    // index) in an error box on the panel's dialog.
    DataOrder::Position* findPosition(GuiPanelPosition* panel, const std::uint32_t& index,
                                      const wchar_t* missing) const;
    // Removes every row of one of the panels' grids (positions, summary, periods).
    static void clearRows(wxGrid* grid);

    // Root keys and position sections of the document into the record; false on a gap in the
    // position sections (reported here).
    bool readRecord(Tuvrin::INI& ini);
    // The record into the document's root keys and position sections.
    void writeRecord(Tuvrin::INI& ini) const;
    // The order directory's "Desktop.ini": the shell's folder icon and the product and customer
    // as tooltip. Its failure is not reported: the order data do not depend on it.
    void writeFolderCustomisation() const;
};

} // namespace Zorvel
