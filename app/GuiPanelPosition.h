#pragma once
// The editor of one position of the open order: the whole client area of the position dialog.
// It shows the position's article (choice, number, text, quantity, unit, unit price, net price,
// VAT rate), the protocol with its editing buttons, the involved technicians, date and time,
// the time periods with their work units, the summary text and the dialog's command buttons.
//
// The panel keeps no copy of the position: every value lives in its controls. The order store
// fills them (ProviderOrder::loadPosition), reads them back (savePosition), applies a chosen
// article (applyArticle) and fills the period grid through addPeriodRow. A text field whose
// background shows the marker colour holds a value taken over automatically; the window colour
// means an own value, the menu colour a read-only field. An enabled "Übernehmen" button means
// that an edit is pending.
#include "app/GuiPanel.h"

#include <cstdint>
#include <vector>

class wxBitmapButton;
class wxBoxSizer;
class wxButton;
class wxCalendarEvent;
class wxCheckListBox;
class wxComboBox;
class wxCommandEvent;
class wxDateEvent;
class wxDatePickerCtrl;
class wxGenericCalendarCtrl;
class wxGrid;
class wxGridEvent;
class wxKeyEvent;
class wxStaticBoxSizer;
class wxTextCtrl;
class wxTimePickerCtrl;

namespace Zorvel {

class ProviderOrder;

class GuiPanelPosition : public GuiPanel {
public:
    // The editor of the position with index `position` in `parent` (the position dialog, whose
    // title it sets). A read-only order gets every editing control disabled or read-only.
    GuiPanelPosition(wxWindow* parent, const std::uint32_t& position, const bool& readOnly);
    ~GuiPanelPosition() override;

    // The position dialog's title: "<ID>-<NN>    Position <index>    " and the current date and
    // time; only the date and time without open order. Nothing when the parent is no position
    // dialog.
    void updateTitle();

    // Appends a row to the period grid and fills it (fillPeriodRow); false when the grid refuses
    // the row.
    bool addPeriodRow(const int& row, const wxString& begin, const wxString& end, const wxString& duration,
                      const wxString& units, const bool& sum);
    // Fills an existing row: label its number from 1 (the sum row "S", in bold), the four texts,
    // read-only. False for a row that does not exist.
    bool fillPeriodRow(const int& row, const wxString& begin, const wxString& end, const wxString& duration,
                       const wxString& units, const bool& sum);
    // Once the period rows are filled: each column as wide as its widest text needs, never
    // narrower than designed, and the grid as much wider as its columns got.
    void fitPeriodColumns();

    // The index of the edited position.
    const std::uint32_t& getPosition() const { return uPosition_; }

    // Shows `notice` in place of a protocol that could not be read and keeps it from being
    // edited: the field is read-only, and its buttons and keys do nothing.
    void lockProtocol(const wxString& notice);

    wxButton* btnApply_ = nullptr;
    wxBitmapButton* btnArticlePriceUnit_ = nullptr;
    wxBitmapButton* btnArticleSelect_ = nullptr;
    wxBitmapButton* btnArticleText_ = nullptr;
    wxBitmapButton* btnArticleVat_ = nullptr;
    wxButton* btnCancel_ = nullptr;
    wxBitmapButton* btnCapture_ = nullptr;
    wxBitmapButton* btnDateTimeNow_ = nullptr;
    wxButton* btnOK_ = nullptr;
    wxButton* btnPeriods_ = nullptr;
    wxBitmapButton* btnProtocolDelete_ = nullptr;
    wxBitmapButton* btnProtocolEndOfText_ = nullptr;
    wxBitmapButton* btnProtocolImport_ = nullptr;
    wxBitmapButton* btnProtocolTime_ = nullptr;
    wxBitmapButton* btnProtocolEmpty_ = nullptr;
    wxButton* btnReset_ = nullptr;
    wxGenericCalendarCtrl* calDateTime_ = nullptr;
    wxCheckListBox* clbTechnicians_ = nullptr;
    // One line per row of the article list: the line's index is the article's list index.
    wxComboBox* cmbArticle_ = nullptr;
    wxDatePickerCtrl* dpcDateTime_ = nullptr;
    wxTextCtrl* edtArticleAmount_ = nullptr;
    wxTextCtrl* edtArticleNumber_ = nullptr;
    wxTextCtrl* edtArticlePriceNet_ = nullptr;
    wxTextCtrl* edtArticlePriceUnit_ = nullptr;
    wxTextCtrl* edtArticleText_ = nullptr;
    wxTextCtrl* edtArticleUnit_ = nullptr;
    wxTextCtrl* edtArticleVat_ = nullptr;
    wxTextCtrl* edtCapture_ = nullptr;
    wxTextCtrl* edtProtocol_ = nullptr;
    wxGrid* grdPeriods_ = nullptr;
    wxStaticBoxSizer* szrArticle_ = nullptr;
    // Laid out again by the order store after it has filled the technicians.
    wxStaticBoxSizer* szrCapture_ = nullptr;
    wxBoxSizer* szrControl_ = nullptr;
    wxStaticBoxSizer* szrProtocol_ = nullptr;
    wxTimePickerCtrl* tpcDateTime_ = nullptr;

protected:
    // ---- Handlers (GuiPanelPositionHandlers.cpp). Every one but onCancel, onOK and onCharHook
    // does nothing in a read-only panel; those of the protocol nothing while it is locked.

    // Saves the panel into the position, writes and rereads the data file and fills the panel
    // again; the protocol's insertion point stays where it was.
    virtual void onApply(wxCommandEvent& event);
    // The four "original value" buttons empty their field and apply, so the automatic value
    // comes back.
    virtual void onArticlePriceUnit(wxCommandEvent& event);
    virtual void onArticleSelect(wxCommandEvent& event);
    virtual void onArticleText(wxCommandEvent& event);
    virtual void onArticleVat(wxCommandEvent& event);
    virtual void onCancel(wxCommandEvent& event);
    virtual void onCapture(wxCommandEvent& event);
    virtual void onDateTimeNow(wxCommandEvent& event);
    // Saves and writes a pending edit, then closes the dialog.
    virtual void onOK(wxCommandEvent& event);
    virtual void onPeriods(wxCommandEvent& event);
    virtual void onProtocolDelete(wxCommandEvent& event);
    virtual void onProtocolEndOfText(wxCommandEvent& event);
    virtual void onProtocolImport(wxCommandEvent& event);
    virtual void onProtocolTime(wxCommandEvent& event);
    virtual void onProtocolTemplate(wxCommandEvent& event);
    virtual void onReset(wxCommandEvent& event);
    virtual void onCalendarChanged(wxCalendarEvent& event);
    // Ctrl+D, Ctrl+O, Ctrl+S (only with a pending edit) and Ctrl+Y anywhere in the panel.
    virtual void onCharHook(wxKeyEvent& event);
    virtual void onTechniciansToggled(wxCommandEvent& event);
    virtual void onArticleChanged(wxCommandEvent& event);
    virtual void onDateChanged(wxDateEvent& event);
    virtual void onAmountChanged(wxCommandEvent& event);
    virtual void onPriceChanged(wxCommandEvent& event);
    virtual void onArticleTextChanged(wxCommandEvent& event);
    virtual void onCaptureChanged(wxCommandEvent& event);
    virtual void onProtocolChanged(wxCommandEvent& event);
    // F6 and F8 in the protocol, when the key goes up.
    virtual void onProtocolKeyUp(wxKeyEvent& event);
    virtual void onTimeChanged(wxDateEvent& event);

private:
    // The period grid's size: as designed, wider by what its columns take more than designed.
    void sizePeriodGrid();

    // The sections, built once each by the constructor in this order.
    void createArticleSection();
    void createProtocolSection();
    void createTimeSection();
    void createButtons();
    void createLayout();

    // A bold caption without field.
    wxWindow* addLabel(const wxString& label, const wxString& name);
    // An icon button, off when read-only.
    wxBitmapButton* addIconButton(const wxString& artId, const wxString& tooltip, const wxString& name);
    // A text field; `editable` fields get the read-only style in a read-only panel.
    wxTextCtrl* addTextField(long style, bool editable, const wxString& name);
    // Background of a field that is read-only in a read-only panel: the menu colour there, the
    // window colour otherwise.
    void setReadOnlyColour(wxWindow* field) const;

    // True when the handlers may change the position: not read-only and the open order has its
    // order store.
    bool canEdit() const;
    // The free texts (article text, protocol, summary) hold only characters the files can keep;
    // otherwise the first other one is named in a message and its field gets the focus.
    bool textsStorable();
    // The quantity, unit price and VAT rate, where the user typed them, are numbers in the
    // German form inside their range; otherwise a message says why and the field gets the focus
    // with its text selected.
    bool typedNumbersAccepted();
    // A VAT rate the user typed is 0 (the article's) or one that the invoice settings hold;
    // otherwise a message names the rates they hold and the field gets the focus.
    bool typedRateKnown();
    // The quantity and the unit price give an amount inside the range of the amounts; otherwise
    // a message says so and the quantity gets the focus.
    bool amountInRange();
    // Tab and Shift+Tab in the period grid without rows leave it: the grid moves its cell cursor
    // on Tab and leaves only at the border of its cells, and without a cell it would keep the
    // focus.
    void onPeriodsTabbing(wxGridEvent& event);
    // Tab and Shift+Tab in the time picker move the focus on to the next or back to the previous
    // control: the picker itself takes every key for its hour, minute and second fields, Tab
    // too, and would keep the focus for good. False for every other key.
    bool leaveTimePicker(const wxKeyEvent& event);
    // Takes over the article with the list index `index`; a refused one (an empty title row)
    // leaves the box on the article the fields show and nothing pending.
    void chooseArticle(std::uint32_t index);
    // Checks the texts and the amount, saves the panel into the position, writes the data file
    // and reads it back; false, after a message, when a step fails. Until the data file is
    // written, a failure leaves the record and the files as they were, and the panel as typed.
    // A typed VAT rate of 0 stands for the article's rate: the status text says so and names the
    // rate the position now has.
    bool storePosition(ProviderOrder& store);
    // Enables or disables "Übernehmen" and "Zurücksetzen" together: an edit is pending.
    void setPending(bool pending);
    // A user edit of a text field: the field holds an own value now, and an edit is pending.
    void markOwnValue(wxWindow* field);
    // Empties the field without a change event and applies: the automatic value comes back.
    void restoreAutomaticValue(wxTextCtrl* field);
    // The three date and time controls show `dateTime`, except `keep` (the one just changed).
    void showDateTime(const wxDateTime& dateTime, const wxWindow* keep);

    // The protocol may be edited: the panel is not read-only and the protocol is not locked.
    bool protocolEditable() const { return !bReadOnly_ && !bProtocolLocked_; }

    // The index of the edited position, 0 to 99.
    std::uint32_t uPosition_;
    // Set by lockProtocol.
    bool bProtocolLocked_ = false;
    // How narrow each column of the period grid may get: as designed, or as its caption needs.
    std::vector<int> oPeriodNarrowest_;
};

} // namespace Zorvel
