#pragma once
// The order panel: fills the main window's client area while an order is open. It shows the
// open number's positions (grdPosition), its VAT summary (grdSummary), the customer's contact
// block, the four order settings (limit, type, payment method, issuer) and a column of buttons
// for the position, settings and order commands.
//
// The panel owns only its controls. The order store fills them (ProviderOrder::showOrder) and
// reads the settings back before a save (ProviderOrder::readOrderPanel); the order controller
// creates the panel once the order is loaded and destroys it when the order is closed. A
// position's row shows its hidden state as grey text, which is the panel's only record of it.
#include "app/GuiPanel.h"
#include "orders/DataOrder.h"
#include "orders/PositionSelection.h"

#include <optional>
#include <string>
#include <vector>

class wxBoxSizer;
class wxButton;
class wxComboBox;
class wxCommandEvent;
class wxGrid;
class wxGridEvent;
class wxPaintEvent;
class wxSizeEvent;
class wxStaticText;
class wxTextCtrl;

namespace Zorvel {

class GuiPanelOrder : public GuiPanel {
public:
    // A panel in `parent` (the main window) for an order opened read-only or not: a read-only
    // order gets the editing controls disabled and the limit field read-only.
    GuiPanelOrder(wxWindow* parent, const bool& readOnly);
    ~GuiPanelOrder() override;

    // Writes the five texts into the contact fields, in this order.
    void setContact(const std::wstring& customer, const std::wstring& person, const std::wstring& phone,
                    const std::wstring& mobile, const std::wstring& email);
    // Appends a row to the position grid and fills it from the position; false for a null
    // position or a row that cannot be added. A refill of the grid keeps the selected position
    // (iPosition_) selected.
    bool addPositionRow(const DataOrder::Position* position, const std::optional<Decimal<6>>& balance = std::nullopt);
    // Fills the row whose number is the position's index; false, and nothing changed, for a
    // null position or an index that names no row. The running balance is `balance` when given
    // (a whole order's balances come from one pass, DataOrder::getBalances), else the position
    // asks its order for it.
    bool fillPositionRow(const DataOrder::Position* position, const std::optional<Decimal<6>>& balance = std::nullopt);
    // The running balance of the rows from `fromRow` on, from the balances of the whole order
    // (DataOrder::getBalances): a change to a row changes the balance of every row after it.
    void fillBalances(const std::vector<Decimal<6>>& balances, int fromRow);
    // Appends a row to the summary grid and fills row `row` from the summary line.
    bool addSummaryRow(const int& row, const DataOrder::Summary* summary);
    // Fills row `row` of the summary grid; false for a null line or a row that does not exist.
    bool fillSummaryRow(const int& row, const DataOrder::Summary* summary);

    // The grid column fitted to the panel's width at the next paint after a size change.
    bool bLayoutPending_ = false;

    wxButton* btnControlOrderDiamond = nullptr;
    wxButton* btnControlOrderDirectory = nullptr;
    wxButton* btnControlPositionDelete = nullptr;
    wxButton* btnControlPositionMoveDown = nullptr;
    wxButton* btnControlPositionMoveUp = nullptr;
    wxButton* btnPositionNew = nullptr;
    wxButton* btnControlPositionOpen = nullptr;
    wxButton* btnControlPositionToggle = nullptr;
    wxButton* btnControlSettingsContact_ = nullptr;
    wxButton* btnControlSettingsCustomer = nullptr;
    wxComboBox* cmbOrderIssuer = nullptr;
    wxComboBox* cmbOrderPayment = nullptr;
    wxComboBox* cmbOrderType = nullptr;
    wxTextCtrl* edtContactCustomer = nullptr;
    wxTextCtrl* edtContactEmail = nullptr;
    wxTextCtrl* edtContactMobile = nullptr;
    wxTextCtrl* edtContactPerson = nullptr;
    wxTextCtrl* edtContactPhone = nullptr;
    wxTextCtrl* edtOrderLimit = nullptr;
    wxStaticText* lblContactCustomer = nullptr;
    wxStaticText* lblContactEmail = nullptr;
    wxStaticText* lblContactMobile = nullptr;
    wxStaticText* lblContactPerson = nullptr;
    wxStaticText* lblContactPhone = nullptr;
    wxStaticText* lblControlOrder = nullptr;
    wxStaticText* lblControlPosition = nullptr;
    wxStaticText* lblControlSettings = nullptr;
    wxStaticText* lblOrderIssuer = nullptr;
    wxStaticText* lblOrderLimit = nullptr;
    wxStaticText* lblOrderLimit2 = nullptr;
    wxStaticText* lblOrderPayment = nullptr;
    wxStaticText* lblOrderType = nullptr;
    wxGrid* grdPosition = nullptr;
    wxGrid* grdSummary = nullptr;

    // The selected position's index (its row); -1 until a position is selected.
    int iPosition_ = -1;

private:
    // The sections, built once each by the constructor in this order.
    void createPositionGrid();
    void createControlSection();
    void createSummaryGrid();
    void createContactSection();
    void createOrderSection();
    void createLayout();

    // A caption and a button of the control column; a `warning` button's label is red while
    // the button is enabled.
    wxStaticText* addCaption(const wxString& label, const wxString& name);
    wxButton* addButton(const wxString& label, const wxString& artId, const wxString& tooltip,
                        const wxString& name, bool warning = false);
    // The captions of the contact and order rows share one width: the designed one, or what
    // the widest caption needs in the font of this system.
    void alignRowCaptions();
    // What the captions and the summary's columns take more than designed, the fields beside
    // the summary give back, so the block and the summary stay whole in the smallest window.
    void fitFieldsBesideSummary();
    // Sets the width a contact or order field may shrink to, keeping its first height.
    static void setFieldWidth(wxWindow* field, int width);
    // Each column of the summary as wide as its widest figure needs as the grid draws it, never
    // narrower than designed; the panel is laid out anew for the summary's width.
    void fitSummaryColumns();
    // The position grid's columns are fitted to their texts at the next paint: a refilled row
    // may hold a figure wider than its column.
    void fitPositionColumnsLater();
    // A caption of the contact and order rows, right-aligned, in `row`.
    wxStaticText* addRowCaption(wxBoxSizer* row, const wxString& label, const wxString& name);
    // A contact row: caption and read-only field.
    wxTextCtrl* addContactRow(const wxString& label, const wxString& labelName, wxStaticText*& caption,
                              const wxString& name);
    // An order setting's drop-down list of items to pick, with its caption and tooltip.
    wxComboBox* addChoiceRow(const wxString& label, const wxString& labelName, wxStaticText*& caption,
                             const wxString& name, const wxString& tooltip);

    // Appends a row to the position grid; while a position is selected, the grid's own choice
    // of a first row leaves the selection alone.
    bool appendPositionRow();
    // Puts the grid's cursor and selection on the selected position's row again after a refill
    // of the grid, without announcing it, and scrolls the row wholly into view.
    void showSelectedRow();
    // Selects the position's row, shows its number and whether it is hidden; `announce` puts
    // "Position %d ausgewählt." into the status line.
    void selectPosition(const int& row, const bool& announce);
    // Selects the position of `row` after a command without announcing it; the grid's cursor
    // goes along (scrolled into view), so the arrow keys go on from the selected row.
    void followPosition(int row);
    // Shows on the toggle button what it would do to the position in `row`; true when the
    // position is shown (its row's text is black).
    bool updateToggleButton(const int& row);

    // The settings and order commands of the control column (GuiPanelOrderSettings.cpp): usable
    // for a read-only order too.
    void bindSettingsCommands();
    void onSettingsCustomer(wxCommandEvent& event);
    void onSettingsContact(wxCommandEvent& event);
    void onOrderDiamond(wxCommandEvent& event);
    void onOrderDirectory(wxCommandEvent& event);

    void onPositionSelected(wxGridEvent& event);
    void onTypeChanged(wxCommandEvent& event);
    void onPaymentChanged(wxCommandEvent& event);
    void onIssuerChanged(wxCommandEvent& event);
    void onLimitChanged(wxCommandEvent& event);
    void onPaint(wxPaintEvent& event);
    void onSize(wxSizeEvent& event);
    void onPositionGridSize(wxSizeEvent& event);
    // The three combo boxes save the order at once after the user's choice.
    void saveChoice(const wchar_t* done, const wchar_t* failed);

    // ---- Position buttons: each passes the selected position's index to its command of the
    // order controller and reports before and after it in the status line.

    // Binds the six position buttons and enables them: open always, the others unless the
    // order is read-only.
    void connectPositionButtons();
    // The selected position among the grid's rows, for what the buttons allow.
    PositionSelection selection() const;
    // A row of the position grid is the selected position.
    bool hasSelectedPosition() const;
    // Delete, up and down as the selected position and the number of rows allow.
    void enableMoveButtons();
    void onPositionNew(wxCommandEvent& event);
    void onPositionOpen(wxCommandEvent& event);
    void onPositionToggle(wxCommandEvent& event);
    void onPositionDelete(wxCommandEvent& event);
    void onPositionMoveUp(wxCommandEvent& event);
    void onPositionMoveDown(wxCommandEvent& event);
    // Moves the selected position one step (-1 up, +1 down) and lets the selection follow it.
    void movePosition(int step);

    wxBoxSizer* szrContact_ = nullptr;
    wxBoxSizer* szrOrder_ = nullptr;
    // How narrow each column of the summary may get: as designed, or as its caption needs.
    std::vector<int> oSummaryNarrowest_;
};

} // namespace Zorvel
