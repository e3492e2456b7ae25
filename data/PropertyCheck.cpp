#include "data/PropertyCheck.h"

#include "base/Convert.h"
#include "base/Cp1252Codec.h"
#include "data/DecimalInput.h"
#include "data/Provider.h"
#include "data/ValidationPatterns.h"
#include "guilib/MessageBox.h"

#include <cwchar>
#include <utility>

#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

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

PropertyCheck checkStorable(const std::wstring& text)
{
    const std::size_t position = Tuvrin::findNonCp1252(text);
    if (position == std::wstring::npos)
        return PropertyCheck::accept();
    const wchar_t character = text[position];
    return PropertyCheck::veto(Tuvrin::format(L"Das Zeichen \"%s\" (U+%04X) kann nicht gespeichert werden!",
                                              std::wstring(1, character).c_str(), static_cast<unsigned>(character)));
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
    showMessage(text, refused ? MessageKind::Error : MessageKind::Warning, gridParent(event));
}

PropertyCheck checkPendingValue(wxPropertyGridEvent& event, const wxString& section, const wxString& key,
                                PropertyRules rules)
{
    const std::wstring text = pendingText(event);
    PropertyCheck check = checkStorable(text);
    // A number property hands on as text only what it could not read as a number.
    const wxPGProperty* property = event.GetProperty();
    if (check.eVerdict_ == PropertyCheck::Verdict::Accept && property &&
        property->IsKindOf(wxCLASSINFO(wxFloatProperty)) && event.GetValue().GetType() == "string") {
        check = checkTenthsInput(text);
        if (check.eVerdict_ == PropertyCheck::Verdict::Accept)
            check = PropertyCheck::veto(messageNoDecimal);
    }
    if (check.eVerdict_ == PropertyCheck::Verdict::Accept && rules)
        check = rules(section.ToStdWstring(), key.ToStdWstring(), text);
    applyPropertyCheck(event, section, key, check);
    return check;
}

} // namespace Zorvel
