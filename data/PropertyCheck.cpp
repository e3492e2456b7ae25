#include "data/PropertyCheck.h"

#include "base/Convert.h"
#include "base/Cp1252Codec.h"
#include "data/DecimalInput.h"
#include "data/Provider.h"
#include "data/ValidationPatterns.h"
#include "guilib/MessageBox.h"

#include <algorithm>
#include <cerrno>
#include <cwchar>
#include <limits>
#include <utility>

#include <wx/clntdata.h>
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

std::optional<std::int32_t> readWholeNumber(const std::wstring& text)
{
    const std::size_t digits = !text.empty() && (text[0] == L'+' || text[0] == L'-') ? 1 : 0;
    if (digits == text.size() ||
        !std::all_of(text.begin() + static_cast<std::ptrdiff_t>(digits), text.end(),
                     [](wchar_t character) { return character >= L'0' && character <= L'9'; }))
        return std::nullopt;
    errno = 0;
    const long long number = std::wcstoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || number < std::numeric_limits<std::int32_t>::min() ||
        number > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return static_cast<std::int32_t>(number);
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

// The refusal of a text typed into a whole-number property that is no such number.
const wchar_t* const messageNoWholeNumber =
    L"Dies ist keine gültige ganze Zahl!\nErlaubt sind die Ziffern 0 bis 9, davor höchstens ein Vorzeichen, im "
    L"Bereich von -2147483648 bis 2147483647.";

// A number property hands on as text only what it could not read as its kind of number; the
// refusal says why. Any other property holds text anyway.
PropertyCheck checkUnreadNumber(const wxPGProperty& property, const std::wstring& text)
{
    if (property.IsKindOf(wxCLASSINFO(wxFloatProperty))) {
        const PropertyCheck check = checkTenthsInput(text);
        return check.eVerdict_ == PropertyCheck::Verdict::Accept ? PropertyCheck::veto(messageNoDecimal) : check;
    }
    if (property.IsKindOf(wxCLASSINFO(wxIntProperty)))
        return PropertyCheck::veto(messageNoWholeNumber);
    return PropertyCheck::accept();
}

// The dialog that holds the property grid.
wxWindow* gridParent(const wxPropertyGridEvent& event)
{
    wxWindow* grid = wxDynamicCast(event.GetEventObject(), wxWindow);
    if (!grid && event.GetProperty())
        grid = event.GetProperty()->GetGrid();
    return grid ? grid->GetParent() : nullptr;
}

// The property's refusal of this very text still stands: the editor holds it unchanged, and the
// grid still marks the property (it does so from a refusal until a value is taken or the edit is
// dropped). The user has been told why. The property keeps the text it refused last as its
// client object.
bool refusalStands(const wxPGProperty* property, const wxString& text)
{
    if (!property || !property->HasFlag(wxPG_PROP_INVALID_VALUE))
        return false;
    const auto* refused = dynamic_cast<const wxStringClientData*>(property->GetClientObject());
    return refused && refused->GetData() == text;
}

} // namespace

void applyPropertyCheck(wxPropertyGridEvent& event, const wxString& section, const wxString& key,
                        const PropertyCheck& check)
{
    event.SetValidationFailureBehavior(wxPG_VFB_STAY_IN_PROPERTY | wxPG_VFB_MARK_CELL);
    if (check.eVerdict_ == PropertyCheck::Verdict::Accept)
        return;

    const bool refused = check.eVerdict_ == PropertyCheck::Verdict::Veto;
    if (refused) {
        event.Veto();
        // The refused text stays in the editor, and the grid takes its edit again whenever it
        // loses the focus, as it does to the very box that explains the refusal (on a desktop,
        // often only after the box has closed): the same text is refused once more, silently.
        wxPGProperty* property = event.GetProperty();
        const wxString pending = pendingText(event);
        if (refusalStands(property, pending))
            return;
        if (property)
            property->SetClientObject(new wxStringClientData(pending));
    }
    const std::wstring text = check.sMessage_ + Provider::technicalInfo(section, key, event.GetValue(), check.sFilter_);
    showMessage(text, refused ? MessageKind::Error : MessageKind::Warning, gridParent(event));
}

PropertyCheck checkPendingValue(wxPropertyGridEvent& event, const wxString& section, const wxString& key,
                                PropertyRules rules)
{
    const std::wstring text = pendingText(event);
    PropertyCheck check = checkStorable(text);
    const wxPGProperty* property = event.GetProperty();
    if (check.eVerdict_ == PropertyCheck::Verdict::Accept && property && event.GetValue().GetType() == "string")
        check = checkUnreadNumber(*property, text);
    if (check.eVerdict_ == PropertyCheck::Verdict::Accept && rules)
        check = rules(section.ToStdWstring(), key.ToStdWstring(), text);
    applyPropertyCheck(event, section, key, check);
    return check;
}

} // namespace Zorvel
