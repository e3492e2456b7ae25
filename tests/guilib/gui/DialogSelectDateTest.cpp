// The date and time dialogs: how each button ends a modal run, what each mode shows, and how the
// calendar, the date field, the time field and the today button keep one moment.
#include "guilib/DialogSelectDate.h"
#include "guilib/DialogSelectDateTime.h"
#include "guilib/DocumentClock.h"
#include "tests/guilib/gui/GuilibFixture.h"

#include <gtest/gtest.h>

#include <functional>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/generic/calctrlg.h>
#include <wx/stattext.h>
#include <wx/timectrl.h>

namespace {

using GuilibTesting::click;
using Ondari::DialogSelectDate;
using Ondari::DialogSelectDateTime;

// 2023-03-16 14:35:20.123 and the pinned "now".
const wxDateTime proposed(16, wxDateTime::Mar, 2023, 14, 35, 20, 123);
const wxDateTime pinnedNow(14, wxDateTime::Mar, 2024, 10, 30);

bool sameDay(const wxDateTime& a, const wxDateTime& b)
{
    return a.IsValid() && b.IsValid() && a.IsSameDate(b);
}

class DialogSelectDateTest : public GuilibTesting::GuilibFixture {
protected:
    void SetUp() override
    {
        GuilibFixture::SetUp();
        previousClock_ = Zorvel::setDocumentClock([] { return pinnedNow; });
    }

    void TearDown() override
    {
        Zorvel::setDocumentClock(previousClock_);
        GuilibFixture::TearDown();
    }

    Zorvel::DocumentClock previousClock_;
};

TEST_F(DialogSelectDateTest, ButtonsEndTheModalRunWithTheirResult)
{
    struct Case {
        const char* action;
        std::function<void(DialogSelectDate*)> press;
        int code;
        std::int32_t result;
    };
    const Case cases[] = {
        {"OK", [](DialogSelectDate* dialog) { click(dialog->btnOk); }, 1, DialogSelectDateTime::resultConfirmed},
        {"Abbrechen", [](DialogSelectDate* dialog) { click(dialog->btnCancel); }, 0,
         DialogSelectDateTime::resultCancelled},
        {"close box", [](DialogSelectDate* dialog) { dialog->Close(); }, wxID_CANCEL, DialogSelectDateTime::resultNone},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.action);
        auto* dialog = make<DialogSelectDate>(nullptr);
        dialog->setTitle(L"Auftragsdatum auswählen.");
        dialog->setDate(proposed);
        // The button is pressed from inside the dialog's own modal run.
        EXPECT_EQ(runModal(dialog, [dialog, press = c.press] { press(dialog); }), c.code);
        EXPECT_EQ(dialog->getResult(), c.result);
        // Readable right after the run, also after the close box; the date has no time of day.
        const wxDateTime date = dialog->getDate();
        EXPECT_EQ(date, wxDateTime(16, wxDateTime::Mar, 2023));
        EXPECT_EQ(date.GetMillisecond(), 0);
        // The caller's own destruction after the close box does no harm.
        dialog->Destroy();
    }
}

TEST_F(DialogSelectDateTest, InvalidMomentIsConfirmedAsSuch)
{
    struct WithoutMoment : DialogSelectDateTime {
        using DialogSelectDateTime::DialogSelectDateTime;
        wxDateTime getDateTime() override { return wxInvalidDateTime; }
    };
    auto* dialog = make<WithoutMoment>(nullptr);
    click(dialog->btnOk);
    EXPECT_EQ(dialog->getResult(), DialogSelectDateTime::resultInvalid);
    // The result is never reset: the last button counts.
    click(dialog->btnCancel);
    EXPECT_EQ(dialog->getResult(), DialogSelectDateTime::resultCancelled);
}

TEST_F(DialogSelectDateTest, ModeDecidesTitleAndControls)
{
    struct Case {
        const char* name;
        bool dateOnly;
        std::int32_t mode;
        const wchar_t* title; // null: setTitle is not called
        const wchar_t* shownTitle;
        bool dateEnabled;
        bool timeEnabled;
        bool timeShown;
    };
    const Case cases[] = {
        {"date form, title kept", true, 0, L"Auftragsdatum auswählen.", L"Auftragsdatum auswählen.", true, false,
         false},
        {"date form ignores time mode", true, 2, L"", L"Datum auswählen", true, false, false},
        {"date form without title", true, 0, nullptr, L"dlgSelectDateTime", true, false, false},
        {"time only", false, 2, L"", L"Uhrzeit auswählen", false, true, true},
        {"date only", false, 1, L"", L"Datum auswählen", true, false, true},
        {"date and time", false, 0, L"", L"Datum & Uhrzeit auswählen", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DialogSelectDateTime* dialog =
            c.dateOnly ? make<DialogSelectDate>(nullptr) : make<DialogSelectDateTime>(nullptr);
        dialog->setMode(c.mode);
        if (c.title)
            dialog->setTitle(c.title);
        dialog->Show();
        EXPECT_EQ(dialog->GetTitle(), c.shownTitle);
        EXPECT_EQ(dialog->calDateTime->IsEnabled(), c.dateEnabled);
        EXPECT_EQ(dialog->dpcDateTime->IsEnabled(), c.dateEnabled);
        EXPECT_EQ(dialog->tpcDateTime->IsEnabled(), c.timeEnabled);
        EXPECT_EQ(dialog->tpcDateTime->IsShown(), c.timeShown);
        EXPECT_EQ(dialog->iMode_, c.dateOnly ? DialogSelectDateTime::modeDate : c.mode);
        // The dialog is as large as its content needs, and no smaller.
        EXPECT_EQ(dialog->GetMinSize(), dialog->GetSize());
    }
}

TEST_F(DialogSelectDateTest, ControlsShowOneMoment)
{
    auto* dialog = make<DialogSelectDateTime>(nullptr);
    dialog->setDateTime(proposed);
    dialog->Show();

    // A day chosen in the calendar reaches the date field; the time stays.
    const wxDateTime chosenDay(29, wxDateTime::Feb, 2024);
    dialog->calDateTime->SetDate(chosenDay);
    wxCalendarEvent calendarEvent(dialog->calDateTime, chosenDay, wxEVT_CALENDAR_SEL_CHANGED);
    dialog->calDateTime->ProcessWindowEvent(calendarEvent);
    EXPECT_TRUE(sameDay(dialog->dpcDateTime->GetValue(), chosenDay));
    EXPECT_EQ(dialog->getDateTime(), wxDateTime(29, wxDateTime::Feb, 2024, 14, 35, 20));

    // A date typed into the date field moves the calendar.
    const wxDateTime typedDay(1, wxDateTime::Jan, 2025);
    dialog->dpcDateTime->SetValue(typedDay);
    wxDateEvent dateEvent(dialog->dpcDateTime, typedDay, wxEVT_DATE_CHANGED);
    dialog->dpcDateTime->ProcessWindowEvent(dateEvent);
    EXPECT_TRUE(sameDay(dialog->calDateTime->GetDate(), typedDay));

    // A new time of day keeps the day.
    const wxDateTime typedTime(1, wxDateTime::Jan, 2000, 7, 5, 0);
    dialog->tpcDateTime->SetValue(typedTime);
    wxDateEvent timeEvent(dialog->tpcDateTime, typedTime, wxEVT_TIME_CHANGED);
    dialog->tpcDateTime->ProcessWindowEvent(timeEvent);
    EXPECT_EQ(dialog->getDateTime(), wxDateTime(1, wxDateTime::Jan, 2025, 7, 5, 0));
    EXPECT_TRUE(sameDay(dialog->dpcDateTime->GetValue(), typedDay));

    // The today button shows its icon and jumps to the present moment in all three.
    EXPECT_TRUE(dialog->btnDateToday->GetBitmap().IsOk());
    wxCommandEvent today(wxEVT_BUTTON, dialog->btnDateToday->GetId());
    today.SetEventObject(dialog->btnDateToday);
    dialog->btnDateToday->ProcessWindowEvent(today);
    EXPECT_EQ(dialog->getDateTime(), pinnedNow);
    EXPECT_TRUE(sameDay(dialog->dpcDateTime->GetValue(), pinnedNow));
}

TEST_F(DialogSelectDateTest, MessagesWrapAndTheDialogGrows)
{
    auto* dialog = make<DialogSelectDate>(nullptr);
    dialog->Show();
    const wxSize before = dialog->GetSize();
    dialog->setFoot(L"Das Auftragsdatum erscheint in der Überschrift des Dokuments und in den Bedingungen, "
                    L"die Zahlungsziele werden von ihm aus berechnet.");
    EXPECT_TRUE(dialog->lblMessageFoot->IsShown());
    EXPECT_TRUE(dialog->lblMessageFoot->GetLabel().Contains("\n"));
    EXPECT_GT(dialog->GetSize().GetHeight(), before.GetHeight());
    EXPECT_LE(dialog->GetSize().GetWidth(), before.GetWidth() + 20);
    dialog->setHead(L"Bitte wählen.");
    EXPECT_TRUE(dialog->lblMessageHead->IsShown());
    dialog->setFoot(L"");
    EXPECT_FALSE(dialog->lblMessageFoot->IsShown());
}

} // namespace
