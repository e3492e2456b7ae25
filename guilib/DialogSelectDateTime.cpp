/*
 * Lets the user choose a moment through a calendar, a date field and a time field that mirror one
 * another. Each change handler joins a day and a time into one moment and copies it to the other
 * two controls; the result is read from the calendar and the time field. Showing the dialog
 * applies the stored mode first, so setMode belongs before that. OK and Cancel record iResult_ for
 * getResult and end a modal run, while a close request goes through oClose_.
 */
#include "guilib/DialogSelectDateTime.h"

#include "guilib/DialogKeys.h"
#include "guilib/DocumentClock.h"
#include "guilib/WindowTitle.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/timectrl.h>

namespace Ondari {

// Takes the day from one value and the time from the other, without milliseconds: 5 March 17:30
// and 1 January 08:15:20.5 give 5 March 08:15:20.000. Both must be valid, as their parts are read
// unchecked.
wxDateTime combineDateTime(const wxDateTime& date, const wxDateTime& time)
{
    return wxDateTime(date.GetDay(), date.GetMonth(), date.GetYear(), time.GetHour(),
                      time.GetMinute(), time.GetSecond(), 0);
}

namespace {

// Art ids of the system icons, asked through the art provider.
const char* const artToday = "win32|miguiresource.dll|600";
const char* const artOk = "win32|comres.dll|2859";
const char* const artCancel = "win32|comres.dll|2861";

const wxSize calendarMinimum(205, 150);

wxBitmapBundle buttonArt(const char* artId)
{
    return wxArtProvider::GetBitmapBundle(artId, wxART_BUTTON);
}

} // namespace

DialogSelectDateTime::DialogSelectDateTime(wxWindow* parent)
    : wxDialog(parent, wxID_ANY, L"dlgSelectDateTime", wxDefaultPosition, wxDefaultSize, wxCAPTION | wxCLOSE_BOX,
               wxEmptyString)
{
    // The controls must exist first: the layout and the event bindings use their pointers.
    createControls();
    createLayout();
    bindEvents();
}

DialogSelectDateTime::~DialogSelectDateTime() = default;

void DialogSelectDateTime::createControls()
{
    lblMessageHead = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                      L"lblMessageHead");
    lblMessageHead->Hide();
    btnDateToday = new wxBitmapButton(this, wxID_ANY, buttonArt(artToday), wxDefaultPosition, wxDefaultSize,
                                      wxBU_AUTODRAW, wxDefaultValidator, L"btnDateToday");
    btnDateToday->SetToolTip(L"Zum jetzigen Zeitpunkt springen.");
    // wxDefaultDateTime makes the control start at the current date, so there is a value to read
    // even if setDateTime is not called.
    dpcDateTime = new wxDatePickerCtrl(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                       wxDP_DEFAULT | wxDP_SHOWCENTURY, wxDefaultValidator, L"dpcDateTime");
    dpcDateTime->SetToolTip(L"Gewünschtes Datum eingeben.");
    tpcDateTime = new wxTimePickerCtrl(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                       wxTP_DEFAULT, wxDefaultValidator, L"tpcDateTime");
    tpcDateTime->SetToolTip(L"Gewünschte Uhrzeit eingeben.");
    calDateTime = new wxGenericCalendarCtrl(this, wxID_ANY, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                            wxCAL_MONDAY_FIRST | wxCAL_SHOW_HOLIDAYS |
                                                wxCAL_SEQUENTIAL_MONTH_SELECTION | wxCAL_SHOW_WEEK_NUMBERS,
                                            L"calDateTime");
    calDateTime->SetMinSize(calendarMinimum);
    calDateTime->SetToolTip(L"Datum im Kalendar auswählen.");
    lblMessageFoot = new wxStaticText(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0,
                                      L"lblMessageFoot");
    lblMessageFoot->Hide();
    btnOk = new wxButton(this, wxID_ANY, L"&OK", wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, L"btnOk");
    btnOk->SetBitmap(buttonArt(artOk), wxLEFT);
    btnOk->SetToolTip(L"Ausgewählten Zeitpunkt übernehmen.");
    btnCancel = new wxButton(this, wxID_ANY, L"&Abbrechen", wxDefaultPosition, wxDefaultSize, 0,
                             wxDefaultValidator, L"btnCancel");
    btnCancel->SetBitmap(buttonArt(artCancel), wxLEFT);
    btnCancel->SetToolTip(L"Ausgewählten Zeitpunkt verwerfen.");
    bindDialogKeys(this, btnOk, btnCancel);
}

void DialogSelectDateTime::createLayout()
{
    auto* top = new wxBoxSizer(wxHORIZONTAL);
    top->Add(btnDateToday);
    // The stretch spacer pushes the date and time fields to the right edge.
    top->AddStretchSpacer();
    top->Add(dpcDateTime, 0, wxALL, 1);
    top->Add(tpcDateTime, 0, wxALL, 1);

    auto* bottom = new wxBoxSizer(wxHORIZONTAL);
    bottom->AddStretchSpacer();
    bottom->Add(btnOk, 0, wxEXPAND | wxALL, 1);
    bottom->Add(btnCancel, 0, wxEXPAND | wxALL, 1);

    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(lblMessageHead, 0, wxEXPAND | wxALL, 1);
    column->Add(top, 0, wxEXPAND | wxALL, 1);
    // The calendar alone has a proportion in this column, so it takes all spare height.
    column->Add(calDateTime, 1, wxEXPAND | wxALL, 1);
    column->Add(lblMessageFoot, 0, wxEXPAND | wxALL, 1);
    column->Add(bottom, 0, wxEXPAND | wxALL, 1);

    oLayout_ = new wxBoxSizer(wxHORIZONTAL);
    oLayout_->Add(column, 1, wxEXPAND | wxALL, 5);
    SetSizer(oLayout_);
}

void DialogSelectDateTime::bindEvents()
{
    Bind(wxEVT_CLOSE_WINDOW, &DialogSelectDateTime::onClose, this);
    btnDateToday->Bind(wxEVT_BUTTON, &DialogSelectDateTime::onToday, this);
    dpcDateTime->Bind(wxEVT_DATE_CHANGED, &DialogSelectDateTime::onDateChanged, this);
    tpcDateTime->Bind(wxEVT_TIME_CHANGED, &DialogSelectDateTime::onTimeChanged, this);
    calDateTime->Bind(wxEVT_CALENDAR_SEL_CHANGED, &DialogSelectDateTime::onCalendarChanged, this);
    btnOk->Bind(wxEVT_BUTTON, &DialogSelectDateTime::onOK, this);
    btnCancel->Bind(wxEVT_BUTTON, &DialogSelectDateTime::onCancel, this);
}

// An invalid moment leaves all three controls as they are. Setting them from code sends no change
// events, so the handlers do not set each other off.
void DialogSelectDateTime::showMoment(const wxDateTime& moment)
{
    if (!moment.IsValid())
        return;
    calDateTime->SetDate(moment);
    dpcDateTime->SetValue(moment);
    tpcDateTime->SetValue(moment);
}

void DialogSelectDateTime::setDateTime(const wxDateTime& dateTime)
{
    showMoment(dateTime);
}

// The date field is not read; the handlers keep the calendar in step with it.
wxDateTime DialogSelectDateTime::getDateTime()
{
    return combineDateTime(calDateTime->GetDate(), tpcDateTime->GetValue());
}

void DialogSelectDateTime::setMessage(wxStaticText* label, const wxString& text)
{
    // Wrap puts line breaks into the label's current text, so the new text goes in first. Wrapping
    // at the calendar's width keeps a long message from widening the dialog, and the size hints
    // then make or free the room for it.
    label->SetLabel(text);
    label->Wrap(calDateTime->GetSize().GetWidth());
    label->Show(!text.empty());
    oLayout_->SetSizeHints(this);
}

void DialogSelectDateTime::setFoot(const wxString& text)
{
    setMessage(lblMessageFoot, text);
}

void DialogSelectDateTime::setHead(const wxString& text)
{
    setMessage(lblMessageHead, text);
}

// Stored only; the controls follow when applyMode runs.
void DialogSelectDateTime::setMode(const std::int32_t& mode)
{
    iMode_ = mode;
}

std::int32_t DialogSelectDateTime::getResult() const
{
    return iResult_;
}

void DialogSelectDateTime::setTitle(const wxString& text)
{
    SetTitle(oneLineTitle(text));
}

void DialogSelectDateTime::applyMode()
{
    // Each mode switches off the other's controls: modeTime leaves the time field enabled,
    // modeDate the calendar and date field, and any other value all three.
    const bool withDate = iMode_ != modeTime;
    const bool withTime = iMode_ != modeDate;
    // A caption that is already set stays; the mode supplies one only for an empty title.
    if (GetTitle().empty()) {
        SetTitle(iMode_ == modeDate   ? L"Datum auswählen"
                 : iMode_ == modeTime ? L"Uhrzeit auswählen"
                                      : L"Datum & Uhrzeit auswählen");
    }
    calDateTime->Enable(withDate);
    dpcDateTime->Enable(withDate);
    tpcDateTime->Enable(withTime);
    SetSizer(oLayout_);
    oLayout_->SetSizeHints(this);
    calDateTime->SetFocus();
}

// Each showing applies the mode again, so applyMode and its overrides must stand being repeated.
bool DialogSelectDateTime::Show(bool show)
{
    if (show)
        applyMode();
    return wxDialog::Show(show);
}

int DialogSelectDateTime::ShowModal()
{
    applyMode();
    // A run ended by OK or Cancel leaves the dialog alive, so the caller can still read getResult
    // and getDateTime; a close request makes afterModal destroy it.
    const int code = wxDialog::ShowModal();
    oClose_.afterModal(this);
    return code;
}

void DialogSelectDateTime::onCalendarChanged(wxCalendarEvent&)
{
    const wxDateTime moment = combineDateTime(calDateTime->GetDate(), tpcDateTime->GetValue());
    dpcDateTime->SetValue(moment);
    tpcDateTime->SetValue(moment);
}

// The day comes from the date field here, as the calendar still holds the old one.
void DialogSelectDateTime::onDateChanged(wxDateEvent&)
{
    const wxDateTime moment = combineDateTime(dpcDateTime->GetValue(), tpcDateTime->GetValue());
    tpcDateTime->SetValue(moment);
    calDateTime->SetDate(moment);
}

void DialogSelectDateTime::onTimeChanged(wxDateEvent&)
{
    const wxDateTime moment = combineDateTime(calDateTime->GetDate(), tpcDateTime->GetValue());
    calDateTime->SetDate(moment);
    dpcDateTime->SetValue(moment);
}

// Moves the time field too, even when the mode has disabled it.
void DialogSelectDateTime::onToday(wxCommandEvent&)
{
    showMoment(Zorvel::documentNow());
}

void DialogSelectDateTime::onOK(wxCommandEvent&)
{
    // An invalid moment ends the run with 1 as well, so getResult is needed to tell the two apart.
    // Outside a modal run the result is recorded and the dialog stays open. The virtual
    // getDateTime lets a derived dialog's own value be tested.
    iResult_ = getDateTime().IsValid() ? resultConfirmed : resultInvalid;
    if (IsModal())
        EndModal(1);
}

void DialogSelectDateTime::onCancel(wxCommandEvent&)
{
    iResult_ = resultCancelled;
    if (IsModal())
        EndModal(0);
}

// Leaves iResult_ untouched; a modal run closed this way returns wxID_CANCEL, not the 0 of the
// cancel button.
void DialogSelectDateTime::onClose(wxCloseEvent&)
{
    oClose_.close(this);
}

} // namespace Ondari
