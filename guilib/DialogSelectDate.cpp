/*
 * Pins the base dialog to date mode: constructor and setMode both store modeDate, applyMode hides
 * the time field before the base computes the size, and getDateTime, which getDate uses too,
 * zeroes the time of day.
 */
#include "guilib/DialogSelectDate.h"

#include <wx/timectrl.h>

namespace Ondari {

DialogSelectDate::DialogSelectDate(wxWindow* parent)
    : DialogSelectDateTime(parent)
{
    iMode_ = modeDate;
}

wxDateTime DialogSelectDate::getDateTime()
{
    wxDateTime date = DialogSelectDateTime::getDateTime();
    date.ResetTime();
    return date;
}

void DialogSelectDate::setMode(const std::int32_t&)
{
    iMode_ = modeDate;
}

void DialogSelectDate::applyMode()
{
    tpcDateTime->Hide();
    DialogSelectDateTime::applyMode();
}

void DialogSelectDate::setDate(const wxDateTime& date)
{
    setDateTime(date);
}

wxDateTime DialogSelectDate::getDate()
{
    return getDateTime();
}

} // namespace Ondari
