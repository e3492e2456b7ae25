#pragma once
// The date-only form of the date and time dialog: no time field, and the chosen date has the
// time of day 00:00:00.000. The application asks the order date of a document with it.
#include "guilib/DialogSelectDateTime.h"

namespace Ondari {

class DialogSelectDate : public DialogSelectDateTime {
public:
    // Always in date mode.
    explicit DialogSelectDate(wxWindow* parent);

    // The calendar's date at 00:00:00.000; the time field is not consulted.
    wxDateTime getDateTime() override;
    // The mode stays modeDate whatever is asked.
    void setMode(const std::int32_t& mode) override;
    // Hides the time field, then applies the mode as every dialog of its kind.
    void applyMode() override;

    virtual void setDate(const wxDateTime& date);
    virtual wxDateTime getDate();
};

} // namespace Ondari
