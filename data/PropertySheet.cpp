#include "data/PropertySheet.h"

#include "data/DecimalInput.h"
#include "data/PropertyCheck.h"
#include "data/Util.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <type_traits>

#include <wx/propgrid/advprops.h>
#include <wx/propgrid/propgrid.h>
#include <wx/propgrid/props.h>

namespace Zorvel {

namespace {

// The toolkit's default iteration: every property except the categories, hidden ones too.
void forEachProperty(wxPropertyGrid* grid, const std::function<void(wxPGProperty*)>& visit)
{
    for (wxPropertyGridIterator it = grid->GetIterator(wxPG_ITERATE_DEFAULT); !it.AtEnd(); ++it)
        visit(*it);
}

double toDouble(const Decimal<1>& value)
{
    return static_cast<double>(value.getUnbiased()) / static_cast<double>(Decimal<1>::scale);
}

// A number with one fraction digit, shown and read in the German form as the files hold it
// ("12,5"). The toolkit would drop typed characters that its locale does not count as part of a
// number ("12.50" would become 1250), read the text through the C library's locale and drop a
// text it cannot read without a word; here every typed text reaches the sheet's check, and one
// that is no such number goes on to it as text, which it refuses with the program's message
// (checkPendingValue).
class TenthsProperty : public wxFloatProperty {
public:
    using wxFloatProperty::wxFloatProperty;

    wxValidator* DoGetValidator() const override { return nullptr; }

    wxString ValueToString(wxVariant& value, int) const override
    {
        return value.IsNull() ? wxString() : wxString(Decimal<1>(value.GetDouble()).formatFixedPoint(L"%0.1f"));
    }

    bool StringToValue(wxVariant& variant, const wxString& text, int flags) const override
    {
        // The empty text is 0, as in the article list.
        if (checkTenthsInput(text.ToStdWstring()).eVerdict_ != PropertyCheck::Verdict::Accept) {
            if (!(flags & wxPG_EDITABLE_VALUE))
                return false;
            variant = text;
            return true;
        }
        const double value = toDouble(Decimal<1>(text.ToStdWstring()));
        if (!variant.IsNull() && variant.GetType() == "double" && variant.GetDouble() == value)
            return false;
        variant = value;
        return true;
    }
};

// A whole number. The toolkit's own checks of a typed letter would each show a box of their own,
// in the toolkit's words, one after the other, and a number beyond 32 bits would be held at the
// limit when stored; here a typed text that is no such number (readWholeNumber) goes on to the
// sheet's check as text, which refuses it with the program's one message (checkPendingValue).
class WholeNumberProperty : public wxIntProperty {
public:
    using wxIntProperty::wxIntProperty;

    wxValidator* DoGetValidator() const override { return nullptr; }

    bool StringToValue(wxVariant& variant, const wxString& text, int flags) const override
    {
        const std::optional<std::int32_t> number = readWholeNumber(text.ToStdWstring());
        if (!number) {
            if (!(flags & wxPG_EDITABLE_VALUE))
                return false;
            variant = text;
            return true;
        }
        if (!variant.IsNull() && variant.GetType() == "long" && variant.GetLong() == *number)
            return false;
        variant = static_cast<long>(*number);
        return true;
    }

    // The toolkit would read the text as a number, and fail on it, before the sheet's check.
    bool ValidateValue(wxVariant& value, wxPGValidationInfo& validationInfo) const override
    {
        return value.GetType() == "string" || wxIntProperty::ValidateValue(value, validationInfo);
    }
};

wxPGProperty* newProperty(const SheetProperty& row)
{
    switch (row.editor) {
    case SheetEditor::CheckBox: {
        auto* property = new wxBoolProperty(row.label, row.name, std::get<bool>(row.initial));
        property->SetAttribute(wxPG_BOOL_USE_CHECKBOX, true);
        return property;
    }
    case SheetEditor::Text:
        return new wxStringProperty(row.label, row.name, std::get<std::wstring>(row.initial));
    case SheetEditor::Directory: {
        auto* property = new wxDirProperty(row.label, row.name, std::get<std::wstring>(row.initial));
        property->SetAttribute(wxPG_DIALOG_TITLE, wxString(row.dialogTitle));
        return property;
    }
    case SheetEditor::Integer:
        return new WholeNumberProperty(row.label, row.name, std::get<long>(row.initial));
    case SheetEditor::Number:
        return new TenthsProperty(row.label, row.name, toDouble(std::get<Decimal<1>>(row.initial)));
    case SheetEditor::Choice:
        return new wxEnumProperty(row.label, row.name, row.choices(), wxArrayInt(),
                                  static_cast<int>(std::get<long>(row.initial)));
    case SheetEditor::TextList:
        return new wxArrayStringProperty(row.label, row.name,
                                         Util::toArrayString(std::get<std::vector<std::wstring>>(row.initial)));
    }
    return nullptr;
}

std::int32_t toInt32(long value)
{
    return static_cast<std::int32_t>(std::clamp<long>(value, std::numeric_limits<std::int32_t>::min(),
                                                      std::numeric_limits<std::int32_t>::max()));
}

std::vector<std::wstring> toList(const wxArrayString& strings)
{
    std::vector<std::wstring> list;
    list.reserve(strings.size());
    for (const wxString& text : strings)
        list.push_back(text.ToStdWstring());
    return list;
}

} // namespace

void dispatchAllProperties(Provider& store, wxPropertyGrid* grid, const Provider::PropertyFunction& function)
{
    forEachProperty(grid, [&](wxPGProperty* property) { store.dispatchProperty(property, function); });
}

bool fillSheet(Provider& store, wxPropertyGrid* grid, const Provider::PropertyFunction& fill)
{
    if (!grid)
        return false;
    dispatchAllProperties(store, grid, fill);
    fitSplitterToLabels(grid);
    return true;
}

bool takeSheetBack(Provider& store, wxPropertyGrid* grid, const Provider::PropertyFunction& takeBack)
{
    if (store.isReadOnly())
        return true;
    if (!grid)
        return false;
    dispatchAllProperties(store, grid, takeBack);
    return true;
}

void fitSplitterToLabels(wxPropertyGrid* grid)
{
    grid->SetSplitterLeft(false);
    grid->SetSplitterPosition(grid->GetSplitterPosition(0) + 10, 0);
}

void disableAllProperties(wxPropertyGrid* grid)
{
    forEachProperty(grid, [](wxPGProperty* property) { property->Enable(false); });
}

void buildSheet(wxPropertyGrid* grid, const std::vector<SheetCategory>& categories, bool readOnly)
{
    if (!grid)
        return;
    for (const SheetCategory& category : categories) {
        wxPGProperty* parent = grid->Append(new wxPropertyCategory(category.label, category.name));
        for (const SheetProperty& row : category.properties) {
            wxPGProperty* property = newProperty(row);
            property->SetHelpString(row.help);
            if (row.fixed)
                property->Enable(false);
            grid->AppendIn(parent, property);
        }
    }
    if (readOnly)
        disableAllProperties(grid);
}

SheetField findField(const std::vector<SheetCategory>& sheet, const wxString& section, const wxString& key)
{
    for (const SheetCategory& category : sheet) {
        if (section != category.name)
            continue;
        for (const SheetProperty& row : category.properties) {
            if (key == row.name)
                return row.field;
        }
    }
    return {};
}

void fieldToProperty(wxPGProperty* property, const SheetField& field)
{
    property->SetFlagRecursively(wxPG_PROP_MODIFIED, false);
    const wxString name = property->GetName();
    std::visit(
        [&](auto value) {
            using Field = decltype(value);
            if constexpr (std::is_same_v<Field, bool*>)
                property->SetValue(wxVariant(*value, name));
            else if constexpr (std::is_same_v<Field, std::int32_t*>)
                property->SetValue(wxVariant(static_cast<long>(*value), name));
            else if constexpr (std::is_same_v<Field, std::wstring*>)
                property->SetValueFromString(*value, wxPG_PROGRAMMATIC_VALUE);
            else if constexpr (std::is_same_v<Field, std::vector<std::wstring>*>)
                property->SetValue(wxVariant(Util::toArrayString(*value), name));
            else if constexpr (std::is_same_v<Field, Decimal<1>*>)
                property->SetValue(wxVariant(toDouble(*value), name));
        },
        field);
}

void fieldFromProperty(const wxPGProperty* property, const SheetField& field)
{
    const wxVariant shown = property->GetValue();
    if (shown.IsNull())
        return;
    std::visit(
        [&](auto value) {
            using Field = decltype(value);
            if constexpr (std::is_same_v<Field, bool*>)
                *value = shown.GetBool();
            else if constexpr (std::is_same_v<Field, std::int32_t*>)
                *value = toInt32(shown.GetLong());
            else if constexpr (std::is_same_v<Field, std::wstring*>)
                *value = property->GetValueAsString(0).ToStdWstring();
            else if constexpr (std::is_same_v<Field, std::vector<std::wstring>*>)
                *value = toList(shown.GetArrayString());
            else if constexpr (std::is_same_v<Field, Decimal<1>*>)
                *value = Decimal<1>(shown.GetDouble());
        },
        field);
}

} // namespace Zorvel
