#include "data/PropertyCheck.h"

#include "data/Provider.h"
#include "data/ValidationPatterns.h"
#include "guilib/MessageBox.h"

#include <cwchar>
#include <utility>

#include <wx/propgrid/propgrid.h>

namespace Zorvel {

PropertyCheck PropertyCheck::accept(bool restartRequired)
{
    PropertyCheck check;
    check.bRestartRequired_ = restartRequired;
    return check;
}

PropertyCheck PropertyCheck::warn(std::wstring message)
{
    PropertyCheck check;
    check.eVerdict_ = Verdict::Warn;
    check.sMessage_ = std::move(message);
    return check;
}

PropertyCheck PropertyCheck::veto(std::wstring message, std::wstring filter)
{
    PropertyCheck check;
    check.eVerdict_ = Verdict::Veto;
    check.sMessage_ = std::move(message);
    check.sFilter_ = std::move(filter);
    return check;
}

PropertyCheck checkPattern(const std::wstring& text, const std::wregex& pattern, const wchar_t* patternText,
                           std::wstring message)
{
    if (matchesWhole(text, pattern))
        return PropertyCheck::accept();
    return PropertyCheck::veto(std::move(message), patternText);
}

PropertyCheck checkNotNegative(const std::wstring& text, std::wstring message)
{
    if (std::wcstoll(text.c_str(), nullptr, 10) < 0)
        return PropertyCheck::veto(std::move(message));
    return PropertyCheck::accept();
}

std::wstring pendingText(const wxPropertyGridEvent& event)
{
    const wxVariant value = event.GetValue();
    return value.IsNull() ? std::wstring() : value.GetString().ToStdWstring();
}

namespace {

// The dialog that holds the property grid.
wxWindow* gridParent(const wxPropertyGridEvent& event)
{
    wxWindow* grid = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (!grid && event.GetProperty())
        grid = event.GetProperty()->GetGrid();
    return grid ? grid->GetParent() : nullptr;
}

} // namespace

void applyPropertyCheck(wxPropertyGridEvent& event, const wxString& section, const wxString& key,
                        const PropertyCheck& check)
{
    event.SetValidationFailureBehavior(wxPG_VFB_STAY_IN_PROPERTY | wxPG_VFB_MARK_CELL);
    if (check.eVerdict_ == PropertyCheck::Verdict::Accept)
        return;

    const bool refused = check.eVerdict_ == PropertyCheck::Verdict::Veto;
    if (refused)
        event.Veto();
    const std::wstring text = check.sMessage_ + Provider::technicalInfo(section, key, event.GetValue(), check.sFilter_);
    Ondari::messageBox(text, refused ? "Fehler" : "Warnung", refused ? wxICON_ERROR : wxICON_WARNING,
                       gridParent(event));
}

PropertyCheck checkPendingValue(wxPropertyGridEvent& event, const wxString& section, const wxString& key,
                                PropertyRules rules)
{
    const PropertyCheck check = rules(section.ToStdWstring(), key.ToStdWstring(), pendingText(event));
    applyPropertyCheck(event, section, key, check);
    return check;
}

} // namespace Zorvel
