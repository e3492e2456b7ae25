#pragma once
// A modal dialog to pick a date, a time of day, or both: a month calendar, a date field, a time
// field and a button that jumps to the present moment. The three controls always show the same
// moment. Its caller sets a title and a proposed moment, shows it with ShowModal, reads
// getResult() and, for resultConfirmed, the chosen moment; then destroys it with Destroy().
//
// The buttons end the modal run without destroying the dialog. The close box destroys it (hidden
// at once, deleted when the event loop is next idle): getResult() and getDateTime() still work
// right after ShowModal returns, and the caller's own Destroy() does no harm.
#include "guilib/DeferredDestroy.h"

#include <cstdint>

#include <wx/datetime.h>
#include <wx/dialog.h>

class wxBitmapButton;
class wxButton;
class wxCalendarEvent;
class wxDateEvent;
class wxDatePickerCtrl;
class wxGenericCalendarCtrl;
class wxSizer;
class wxStaticText;
class wxTimePickerCtrl;

namespace Ondari {

// The calendar date of `date` with the time of day (hours, minutes, seconds) of `time`, both in
// local time, milliseconds 0. Both values are valid. What the three controls show together.
wxDateTime combineDateTime(const wxDateTime& date, const wxDateTime& time);

class DialogSelectDateTime : public wxDialog {
public:
    // What the dialog shows: the date only, the time only; any other value both.
    enum Mode : std::int32_t { modeDate = 1, modeTime = 2 };
    // How the dialog ended: closed without its buttons, confirmed with a valid moment, confirmed
    // but the moment is not valid, cancelled.
    enum Result : std::int32_t { resultNone = 0, resultConfirmed = 1, resultInvalid = 2, resultCancelled = 3 };

    // The dialog with its caption "dlgSelectDateTime", hidden, mode 0, result 0.
    explicit DialogSelectDateTime(wxWindow* parent);
    ~DialogSelectDateTime() override;

    // Calendar, date field and time field show the moment (an invalid one changes nothing).
    virtual void setDateTime(const wxDateTime& dateTime);
    // The calendar's date with the time field's time of day.
    virtual wxDateTime getDateTime();
    // A message under the calendar (setFoot) or above the controls (setHead), wrapped to the
    // calendar's width; hidden while empty. The dialog grows to fit it.
    virtual void setFoot(const wxString& text);
    virtual void setHead(const wxString& text);
    // Takes effect at the next showing.
    virtual void setMode(const std::int32_t& mode);
    virtual std::int32_t getResult() const;
    virtual void setTitle(const wxString& text);
    // Run at every showing: a title by mode when none is set, the controls of the mode enabled,
    // the dialog fitted to its layout, the focus on the calendar.
    virtual void applyMode();

    virtual void onCancel(wxCommandEvent& event);
    virtual void onToday(wxCommandEvent& event);
    virtual void onOK(wxCommandEvent& event);
    virtual void onCalendarChanged(wxCalendarEvent& event);
    virtual void onClose(wxCloseEvent& event);
    virtual void onDateChanged(wxDateEvent& event);
    virtual void onTimeChanged(wxDateEvent& event);

    bool Show(bool show = true) override;
    // OK ends the modal run with 1, Cancel with 0. A close request during the run deletes the
    // dialog only after it (DeferredDestroy.h).
    int ShowModal() override;

    wxButton* btnCancel;
    // The generic calendar: the native GTK one ignores Monday first, holidays and sequential
    // month selection.
    wxGenericCalendarCtrl* calDateTime;
    wxDatePickerCtrl* dpcDateTime;
    wxTimePickerCtrl* tpcDateTime;
    wxBitmapButton* btnDateToday;
    wxSizer* oLayout_;
    wxStaticText* lblMessageFoot;
    wxStaticText* lblMessageHead;
    std::int32_t iMode_ = 0;
    wxButton* btnOk;
    std::int32_t iResult_ = resultNone;

private:
    DeferredDestroy oClose_;

    void createControls();
    void createLayout();
    void bindEvents();
    // The three controls show the moment.
    void showMoment(const wxDateTime& moment);
    void setMessage(wxStaticText* label, const wxString& text);
};

} // namespace Ondari
