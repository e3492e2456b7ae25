#pragma once
// The steps that every settings sheet shares: building its categories and properties from a
// description, visiting its properties through the store's dispatch (each property as its
// (section, key) pair), moving values between a property and its record field, placing the
// splitter after a fill, and greying everything out while the store is read-only. Checking an
// edit is the store base's validateProperty.
#include "data/Decimal.h"
#include "data/Provider.h"

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

class wxArrayString;
class wxPropertyGrid;

namespace Zorvel {

// Hands every property of the grid that is not a category (hidden ones included) to the
// store's dispatchProperty with the function, in the grid's order.
void dispatchAllProperties(Provider& store, wxPropertyGrid* grid, const Provider::PropertyFunction& function);

// The frame of a store's toPropertyGrid: false for a null grid; otherwise every property goes
// through the store's dispatch to `fill`, then the splitter is fitted to the labels.
bool fillSheet(Provider& store, wxPropertyGrid* grid, const Provider::PropertyFunction& fill);
// The frame of a store's fromPropertyGrid: true without doing anything while the store is
// read-only; false for a null grid; otherwise every property goes through the store's dispatch
// to `takeBack`.
bool takeSheetBack(Provider& store, wxPropertyGrid* grid, const Provider::PropertyFunction& takeBack);

// Moves the splitter as far left as the labels allow, then 10 pixels further, so no label is
// cut and the values keep a small gap.
void fitSplitterToLabels(wxPropertyGrid* grid);

// Disables every property of the grid that is not a category (hidden ones included).
void disableAllProperties(wxPropertyGrid* grid);

// ---- Describing a sheet

// How a property shows and edits its value.
enum class SheetEditor {
    CheckBox,  // a truth value as a check box
    Text,      // one line of text
    Directory, // a path, with a button that opens the folder chooser
    Integer,   // a whole number
    Number,    // a number with a fraction
    Choice,    // one of a list of labels; the value is the label's position
    TextList,  // a list of texts, shown separated by commas, edited in a list editor
};

// The value a property shows until the record fills it: bool for CheckBox, long for Integer
// and Choice, a decimal for Number, text for Text and Directory, a list for TextList.
using SheetValue = std::variant<bool, long, Decimal<1>, std::wstring, std::vector<std::wstring>>;

// The record field that one property shows, or none.
using SheetField = std::variant<std::monostate, bool*, std::int32_t*, std::wstring*, std::vector<std::wstring>*,
                                Decimal<1>*>;

struct SheetProperty {
    std::wstring name; // the INI key (the record field's name)
    std::wstring label;
    SheetEditor editor;
    SheetValue initial;
    std::wstring help; // shown as the property's tooltip
    bool fixed = false; // greyed: the file is the only place to change it
    std::wstring dialogTitle = {}; // Directory: the title of the folder chooser
    wxArrayString (*choices)() = nullptr; // Choice: the labels
    // The record field the property shows and takes back; none for a property that keeps its initial
    // value or has a rule of its own.
    SheetField field = {};
};

struct SheetCategory {
    std::wstring label;
    std::wstring name; // the INI section; empty for the root section
    std::vector<SheetProperty> properties;
};

// Appends the categories with their properties in order; nothing for a null grid. While the store is read-only every
// property is disabled afterwards.
void buildSheet(wxPropertyGrid* grid, const std::vector<SheetCategory>& categories, bool readOnly);

// ---- Moving values between sheet and record

// The field of the sheet's property `key` in the category of section `section`, or none.
SheetField findField(const std::vector<SheetCategory>& sheet, const wxString& section, const wxString& key);

// Clears the property's modified mark (a freshly filled sheet shows nothing as changed), then
// shows the field in it. Texts go in as text (a choice selects the label), numbers as numbers:
// a decimal never passes through text, whose decimal separator could be read differently.
void fieldToProperty(wxPGProperty* property, const SheetField& field);
// Takes the property's value into the field: a text as the property shows it (a choice gives
// its label), a whole number held within the field's range, a decimal rounded to the field's
// digits. A property without a value leaves the field unchanged.
void fieldFromProperty(const wxPGProperty* property, const SheetField& field);

} // namespace Zorvel
