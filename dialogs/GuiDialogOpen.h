#pragma once
// The open wizard: one modal dialog that shows three steps at once. Step 1 chooses the storage
// location (one of six directories), step 2 the order (a new order ID, or an existing order
// directory of that location), step 3 the order number (the next new number, or an existing data
// file of that order), and whether the order is opened read-only.
//
// The steps themselves (lists, preselection, enabling rules, the check) are an OpenWizardModel,
// which the order controller also runs without a window to learn whether the presets suffice;
// the wizard shows that model in its controls and hands the user's input back to it. After the
// modal run the controller reads the choice (currentModel), provided bAccepted_ is set. The
// wizard itself writes no file.
//
// The members are split by topic: GuiDialogOpen.cpp (presets, modes, results, handlers, the
// check), GuiDialogOpenPages.cpp (the controls and the layout) and GuiDialogOpenLists.cpp (the
// model shown in the controls and read back from them).
#include "app/GuiDialog.h"
#include "orders/OpenWizardModel.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class wxBitmapButton;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxKeyEvent;
class wxListCtrl;
class wxListEvent;
class wxRadioButton;
class wxStaticBoxSizer;
class wxTextCtrl;

namespace Zorvel {

class GuiDialogOpen : public GuiDialog {
public:
    // The purposes of the wizard: its title, icon and the choices of steps 2 and 3 it starts with:
    // "Auftrag erstellen/öffnen" (modeOpenOrCreate), "Neuer Auftrag" (modeCreate) and "Auftrag
    // öffnen" (modeOpen).
    using Mode = OpenWizardModel::Mode;
    using enum OpenWizardModel::Mode;

    // The wizard preset with a storage location (empty: the stored user directory), an order ID
    // and number (empty and 0: none) and the read-only wish, in one of the three modes, on
    // `parent` (may be null). Created with `new`; it destroys itself when it is closed.
    GuiDialogOpen(const std::wstring& path, const std::wstring& orderId, const std::uint32_t& number,
                  const bool& readOnly, const std::uint32_t& mode, wxWindow* parent);
    ~GuiDialogOpen() override;

    // Checks the current choice: the location given, existing and writable (unless read-only),
    // the order ID usable as a directory name, the number one of the order or the next new one,
    // a new number not taken yet. Shows the first failure in a "Fehler" box unless silent; a
    // silent check also refuses whatever would create something new, so the user confirms that.
    // Sets bAccepted_ exactly when it returns true.
    bool validate(const bool& silent);

    // The storage location as its field shows it (not made absolute); empty without a choice.
    std::wstring getSelectedPath() const;
    // The typed new order ID (unchanged), or the ID of the order selected in the list; empty
    // without a choice.
    std::wstring getSelectedOrderId() const;
    // The proposed new number, or the number selected in the list; 0 without a choice.
    std::uint32_t getSelectedNumber() const;
    // The steps as the controls show them now, the user's input included.
    OpenWizardModel currentModel() const;

    // The lay-out: 800 x 600 at least; steps 2 and 3 share the height the first step and the
    // buttons leave.
    void initLayout() override;

    // ---- Controls (the dialog owns them) and the rows of the two lists

    wxButton* btnCancel_ = nullptr;
    wxBoxSizer* sizButtons_ = nullptr;
    wxStaticBoxSizer* sizStepOrder_ = nullptr;
    wxTextCtrl* edtIdNew_ = nullptr;
    wxRadioButton* rbnIdNew_ = nullptr;
    // Open the order read-only; usable only while an existing number is to be opened.
    wxCheckBox* chkIdOpen_ = nullptr;
    wxListCtrl* lstIdOpen_ = nullptr;
    wxRadioButton* rbnIdOpen_ = nullptr;
    wxBitmapButton* btnIdOpenPreviewContact_ = nullptr;
    wxBitmapButton* btnIdOpenPreviewCustomer_ = nullptr;
    // The order ID of every row of lstIdOpen_, in row order.
    std::vector<std::wstring> oOrderIds_;
    std::uint32_t iMode_ = modeOpenOrCreate;
    wxStaticBoxSizer* sizStepNumber_ = nullptr;
    // Holds only texts the wizard made itself: 01, or the highest listed number plus one.
    wxTextCtrl* edtNumberNew_ = nullptr;
    wxRadioButton* rbnNumberNew_ = nullptr;
    wxListCtrl* lstNumberOpen_ = nullptr;
    wxRadioButton* rbnNumberOpen_ = nullptr;
    wxBitmapButton* btnNumberOpenPreviewPrintPlain_ = nullptr;
    wxBitmapButton* btnNumberOpenPreviewPrintPdf_ = nullptr;
    // The number of every row of lstNumberOpen_, in row order.
    std::vector<std::uint32_t> oNumbers_;
    wxButton* btnOk_ = nullptr;
    wxStaticBoxSizer* sizStepPath_ = nullptr;
    wxTextCtrl* edtPathArchive_ = nullptr;
    wxTextCtrl* edtPathExternal_ = nullptr;
    wxTextCtrl* edtPathInternal_ = nullptr;
    wxTextCtrl* edtPathProgram_ = nullptr;
    wxButton* btnPathUser_ = nullptr;
    wxTextCtrl* edtPathUser_ = nullptr;
    wxTextCtrl* edtPathWork_ = nullptr;
    wxRadioButton* rbnPathArchive_ = nullptr;
    wxRadioButton* rbnPathExternal_ = nullptr;
    wxRadioButton* rbnPathInternal_ = nullptr;
    wxRadioButton* rbnPathProgram_ = nullptr;
    wxRadioButton* rbnPathUser_ = nullptr;
    wxRadioButton* rbnPathWork_ = nullptr;
    // The last check accepted the choice.
    bool bAccepted_ = false;

protected:
    // The builders of the steps and the button row (GuiDialogOpenPages.cpp), each run once by
    // the constructor.
    virtual void createButtons();
    // Presets the three steps from the constructor's values.
    virtual void init(const std::wstring& path, const std::wstring& orderId, const std::uint32_t& number,
                      const bool& readOnly);
    virtual void createStepOrder();
    virtual void createStepNumber();
    virtual void createStepPath();

    virtual void onCancel(wxCommandEvent& event);
    virtual void onPreviewContact(wxCommandEvent& event);
    virtual void onPreviewCustomer(wxCommandEvent& event);
    virtual void onPreviewPdf(wxCommandEvent& event);
    virtual void onPreviewPlaintext(wxCommandEvent& event);
    virtual void onOK(wxCommandEvent& event);
    // The folder chooser for the user directory.
    virtual void onBrowse(wxCommandEvent& event);
    // Nothing: the box is read when the choice is taken.
    virtual void onReadOnlyChanged(wxCommandEvent& event);
    // Enter in the user directory's field: that directory becomes the storage location.
    virtual void onPathUserChanged(wxCommandEvent& event);
    // The user moves to a row of the order list (it receives the focus or is selected, by key or
    // mouse): that order is chosen.
    virtual void onOrderSelected(wxListEvent& event);
    // The user moves to a row of the number list: that number is chosen.
    virtual void onNumberSelected(wxListEvent& event);
    virtual void onOrderRadio(wxCommandEvent& event);
    virtual void onNumberRadio(wxCommandEvent& event);
    virtual void onPathRadio(wxCommandEvent& event);

public:
    // ---- Used inside the wizard; public for the tests

    // Title, icon and the preselected choices of steps 2 and 3 for the mode; any other mode
    // changes nothing.
    void setMode(const std::uint32_t& mode);
    // The orders of the location (made absolute) into the order list, sorted by ID; empties the
    // number list. Selects nothing.
    void fillOrderList(const std::wstring& location);
    // Chooses the order: its row when it is listed, else a new order of that ID; then its
    // numbers into the number list and the next new number proposed.
    void selectOrder(const std::wstring& orderId);
    // Chooses the number: its row when it is listed, else the next new number.
    void selectNumber(const std::uint32_t& number);
    // The enabling rules of steps 2 and 3 for the radio with that id; other ids change nothing.
    void updateOrderControls(const int& id);
    void updateNumberControls(const int& id);

private:
    // The question of step 1, also the title of the folder chooser.
    static constexpr const wchar_t* pathQuestion =
        L"In welchem Verzeichnis werden die Aufträge gespeichert? Damit ist der Speicherort gemeint, nicht der Auftrag.";

    // A choice of step 1: its radio and the field with its path.
    struct PathChoice {
        wxRadioButton* radio;
        wxTextCtrl* edit;
    };
    // The six choices of step 1 in the order they are shown (that of storageLocations).
    std::array<PathChoice, 6> pathChoices() const;

    // Title and icon of the mode; false for any other mode.
    bool showMode(const std::uint32_t& mode);
    // The user's input into oModel_, before the steps change.
    void takeControls();
    // oModel_ in the controls: the rows of the lists (each rebuilt with its vector) and the
    // states of the steps.
    void showOrderList();
    void showNumberList();
    void showState();
    // Selects the row (none: -1), or empties the list, from code: the list's own events for it
    // do not choose anything again.
    void selectRow(wxListCtrl* list, long row);
    // Binds `choose` to every way the user moves to a row of the list: by mouse or key the list
    // reports the row as focused, or only as selected when its cursor already stood there.
    void bindListMoves(wxListCtrl* list, void (GuiDialogOpen::*choose)(wxListEvent&));
    // The keys a list leaves undone: a key that keeps the cursor on its row (Space; Up, Home or
    // Page Up on the first row; Down, End or Page Down on the last) selects that row, and a list
    // that lost its cursor when it was refilled starts from its first row (from its last with End).
    void onListKey(wxKeyEvent& event);
    // Chooses a row the user moves to in the list: the order or number `choose` picks.
    void chooseMovedRow(wxListCtrl* list, const std::function<void()>& choose);
    void clearList(wxListCtrl* list);
    // The user's directory as the location: the field's text without a text event, its radio
    // checked; useUserPath also rebuilds the order list.
    void checkUserPath(const wxString& path);
    void useUserPath(const wxString& path);

    // The steps as the controls showed them after the last change.
    OpenWizardModel oModel_;
    // The list whose row the user is moving to while its event is handled: the list highlights
    // that row itself once the event returns, and a highlight set meanwhile would leave the row
    // it moves from highlighted as well.
    wxListCtrl* lstMoving_ = nullptr;
};

} // namespace Zorvel
