// The step-by-step choosers that take the open wizard's place while Shift is held: the
// storage-location chooser, then the order ID (typed, or chosen from the location's orders),
// then the number (chosen from the order's numbers or the next new one). The lists are the
// toolkit's single-choice dialog, the new ID its text-entry dialog, both with the program's
// OK and Cancel buttons.
#include "orders/Order.h"

#include "base/Convert.h"
#include "base/Files.h"
#include "data/FormatNumber2.h"
#include "data/StoreAccess.h"
#include "dialogs/GuiDialogSelectOrderPath.h"
#include "guilib/GlobalFonts.h"
#include "guilib/MessageBox.h"
#include "orders/OpenChoice.h"
#include "orders/OrderId.h"

#include <algorithm>

#include <wx/choicdlg.h>
#include <wx/textdlg.h>
#include <wx/utils.h>

namespace Zorvel {

namespace {

Order::ShiftTest& shiftTest()
{
    static Order::ShiftTest test;
    return test;
}

bool isOrderNumber(std::uint32_t number)
{
    return number >= Order::firstNumber && number <= Order::highestNumber;
}

// The text as UTF-16 code units, the order in which IDs are listed.
std::u16string utf16Units(const std::wstring& text)
{
    std::u16string units;
    for (const wchar_t c : text) {
        const auto code = static_cast<std::uint32_t>(c);
        if (code < 0x10000) {
            units.push_back(static_cast<char16_t>(code));
            continue;
        }
        const std::uint32_t offset = code - 0x10000;
        units.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
        units.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
    }
    return units;
}

enum class ListAnswer { Ok, Cancel, Other };

struct ListChoice {
    ListAnswer answer;
    // The chosen line; beyond the lines when none was chosen.
    std::size_t index;
};

// The list chooser over the main window, at least 400 x 300, its lines in the monospace font.
ListChoice chooseFromList(const wchar_t* message, const wchar_t* caption, const std::vector<std::wstring>& lines)
{
    wxArrayString choices;
    for (const std::wstring& line : lines)
        choices.Add(line);
    wxSingleChoiceDialog dialog(mainWindow(), message, caption, choices, nullptr, wxCHOICEDLG_STYLE);
    Order::decorateDialogButtons(&dialog);
    dialog.SetMinSize(wxSize(400, 300));
    dialog.Fit();
    dialog.Centre(wxBOTH);
    if (wxWindow* list = dialog.FindWindow("listBox"); list && monospaceFont)
        list->SetFont(*monospaceFont);
    switch (dialog.ShowModal()) {
    case wxID_OK:
        return {ListAnswer::Ok, static_cast<std::size_t>(static_cast<unsigned int>(dialog.GetSelection()))};
    case wxID_CANCEL:
        return {ListAnswer::Cancel, lines.size()};
    default:
        return {ListAnswer::Other, lines.size()};
    }
}

// The message of a list left without a usable line; always false.
bool reportNoChoice(ListAnswer answer, const wchar_t* cancelled)
{
    switch (answer) {
    case ListAnswer::Ok:
        showMessage(L"Ungültige Auswahl!", MessageKind::Error);
        break;
    case ListAnswer::Cancel:
        showMessage(cancelled, MessageKind::Hint);
        break;
    case ListAnswer::Other:
        showMessage(L"Programmierfehler? Unbekannte Auswahl!", MessageKind::Error);
        break;
    }
    return false;
}

const wchar_t* const idCancelled = L"Auswahl der Auftrags-ID wurde abgebrochen.";

// The lines of the order list for the location's orders, sorted by ID.
std::vector<std::wstring> orderLines(std::vector<std::pair<std::wstring, std::wstring>>& orders)
{
    Order::sortOrders(orders);
    std::vector<std::wstring> lines;
    for (const auto& order : orders)
        lines.push_back(Order::orderEntry(order));
    return lines;
}

// The answer to a location that cannot be written to, for the cause `error` the write test met:
// the user may open read-only (Yes).
bool acceptReadOnly(Order& order, int error)
{
    const int answer = showMessage(locationNotWritableMessage(error) +
                                       L"\n\nMöchten Sie versuchen einen Auftrag in diesem Verzeichnis "
                                       L"schreibgeschützt zu öffnen?",
                                   MessageKind::Warning, wxYES_NO | wxNO_DEFAULT);
    if (answer != wxYES)
        return false;
    order.bReadOnly_ = true;
    return true;
}

// An existing location can be used: the order is opened read-only, the location is writable,
// or the user agrees to open read-only.
bool isUsableLocation(Order& order)
{
    if (order.bReadOnly_)
        return true;
    Tuvrin::clearFileError();
    return Tuvrin::isDirectoryWritable(order.sLocation_) || acceptReadOnly(order, Tuvrin::lastFileError());
}

// The number list of an order with its numbers (at least one) and, when there is still one,
// the next new number last; sets the chosen number.
bool chooseNumber(Order& order, std::vector<std::pair<std::uint32_t, std::wstring>> numbers)
{
    Order::sortNumbers(numbers);
    const std::uint32_t next = numbers.back().first + 1;
    std::vector<std::wstring> lines;
    for (const auto& number : numbers)
        lines.push_back(Order::numberEntry(number));
    if (isOrderNumber(next))
        lines.push_back(formatNumber2(next) + L" (Neu hinzufügen)");
    const ListChoice choice =
        chooseFromList(L"Welche Auftragsnummer möchten Sie öffnen?", L"Auftragsnummer auswählen", lines);
    std::uint32_t chosen = 0;
    if (choice.answer == ListAnswer::Ok && choice.index < lines.size())
        chosen = choice.index < numbers.size() ? numbers[choice.index].first : next;
    // A stray "00.cfg" is listed, but names no number that can be opened.
    if (!isOrderNumber(chosen))
        return reportNoChoice(choice.answer, L"Auswahl der Auftragsnummer wurde abgebrochen.");
    order.uNumber_ = chosen;
    return true;
}

} // namespace

// ---- The Shift key

bool Order::isShiftDown()
{
    return shiftTest() ? shiftTest()() : wxGetKeyState(WXK_SHIFT);
}

Order::ShiftTest Order::setShiftTest(ShiftTest test)
{
    return std::exchange(shiftTest(), std::move(test));
}

// ---- Lists

void Order::sortOrders(std::vector<std::pair<std::wstring, std::wstring>>& orders)
{
    std::sort(orders.begin(), orders.end(),
              [](const auto& a, const auto& b) { return utf16Units(a.first) < utf16Units(b.first); });
}

void Order::sortNumbers(std::vector<std::pair<std::uint32_t, std::wstring>>& numbers)
{
    std::sort(numbers.begin(), numbers.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

std::wstring Order::orderEntry(const std::pair<std::wstring, std::wstring>& order)
{
    const auto& [id, text] = order;
    if (text.empty())
        return id;
    const std::vector<std::wstring> pieces = Tuvrin::split(text, L"|");
    if (pieces.size() >= 2)
        return pieces[0] + L"/" + id + L" (" + pieces[1] + L")";
    return id + L" (" + text + L")";
}

std::wstring Order::numberEntry(const std::pair<std::uint32_t, std::wstring>& number)
{
    const auto& [value, date] = number;
    return date.empty() ? formatNumber2(value) : formatNumber2(value) + L" (" + date + L")";
}

// ---- Storage location

bool Order::selectLocation()
{
    bool readOnly = bReadOnly_;
    // Opening offers the read-only box; a new order is never read-only.
    if (!GuiDialogSelectOrderPath::selectOrderPath(sLocation_, mainWindow(), bNew_ ? nullptr : &readOnly)) {
        showMessage(L"Auswahl des Speicherorts wurde abgebrochen.", MessageKind::Hint);
        return false;
    }
    if (!bNew_)
        bReadOnly_ = readOnly;
    if (sLocation_.empty()) {
        showMessage(L"Ungültiger Speicherort!", MessageKind::Error);
        return false;
    }
    if (!Tuvrin::isDirectory(sLocation_)) {
        showMessage(L"Verzeichnis existiert nicht!", MessageKind::Error);
        return false;
    }
    return isUsableLocation(*this);
}

bool Order::selectLocationFromArguments(const std::wstring& location)
{
    sLocation_ = location;
    for (;;) {
        sLocation_ = Tuvrin::getAbsolutePath(sLocation_);
        if (!sLocation_.empty()) {
            if (!Tuvrin::isDirectory(sLocation_))
                showMessage(L"Verzeichnis existiert nicht!", MessageKind::Error);
            else if (isUsableLocation(*this))
                return true;
        }
        bool readOnly = bReadOnly_;
        if (!GuiDialogSelectOrderPath::selectOrderPath(sLocation_, mainWindow(), &readOnly)) {
            showMessage(L"Auswahl des Speicherorts wurde abgebrochen.", MessageKind::Hint);
            return false;
        }
        bReadOnly_ = readOnly;
    }
}

// ---- Order ID

bool Order::selectId(const bool& newOrder)
{
    if (!newOrder) {
        auto orders = listOrders(sLocation_);
        if (orders.empty()) {
            showMessage(L"In diesem Verzeichnis gibt es keine Aufträge!", MessageKind::Error);
            return false;
        }
        const ListChoice choice =
            chooseFromList(L"Welche Auftrags-ID möchten Sie öffnen?", L"Auftrags-ID auswählen", orderLines(orders));
        if (choice.answer != ListAnswer::Ok || choice.index >= orders.size())
            return reportNoChoice(choice.answer, idCancelled);
        sId_ = orders[choice.index].first;
        return true;
    }
    wxTextEntryDialog dialog(mainWindow(), L"Wie lautet die Auftrags-ID?", L"Auftrags-ID eingeben", proposedId,
                             wxOK | wxCANCEL | wxCENTRE);
    decorateDialogButtons(&dialog);
    // The dialog keeps what the user typed when it is shown again.
    while (dialog.ShowModal() == wxID_OK) {
        sId_ = dialog.GetValue().ToStdWstring();
        // The open wizard's checks of a new ID: one it refuses is refused here with its message.
        if (const std::wstring problem = newOrderIdProblem(sLocation_, sId_); !problem.empty()) {
            showMessage(problem, MessageKind::Error);
            sId_.clear();
        } else if (Tuvrin::directoryExists(Tuvrin::joinPath(sLocation_, sId_))) {
            showMessage(Tuvrin::format(L"Das Verzeichnis \"%s\" enthält bereits einen Auftrag mit dem Namen \"%s\". "
                                       L"Wählen Sie einen anderen Namen aus!",
                                       sLocation_.c_str(), sId_.c_str()),
                        MessageKind::Error);
        } else {
            return true;
        }
    }
    showMessage(L"Angabe der Auftrags-ID wurde abgebrochen.", MessageKind::Hint);
    return false;
}

bool Order::selectIdFromArguments(const std::wstring& id)
{
    // Whether the order exists is not asked here: a new number of a new order is made later.
    if (isValidOrderId(id)) {
        sId_ = id;
        return true;
    }
    auto orders = listOrders(sLocation_);
    std::vector<std::wstring> lines = orderLines(orders);
    lines.push_back(StoreAccess::getCompanyName() + L"/(Neu hinzufügen)");
    const ListChoice choice = chooseFromList(L"Welche Auftrags-ID möchten Sie öffnen?", L"Auftrags-ID auswählen", lines);
    if (choice.answer != ListAnswer::Ok)
        return reportNoChoice(choice.answer, idCancelled);
    if (choice.index >= orders.size())
        return selectId(true);
    sId_ = orders[choice.index].first;
    return true;
}

// ---- Number

bool Order::selectNumber(const bool& newOrder)
{
    if (newOrder) {
        uNumber_ = firstNumber;
        return true;
    }
    auto numbers = listNumbers(sLocation_, sId_);
    if (numbers.empty()) {
        showMessage(L"Dieser Auftrag hat keine Auftragsnummern.\nEntweder ist der Auftrag fehlerhaft oder er dient als "
                    L"Vorlage.",
                    MessageKind::Error);
        return false;
    }
    return chooseNumber(*this, std::move(numbers));
}

bool Order::selectNumberFromArguments(const std::uint32_t& number)
{
    const std::wstring directory = Tuvrin::joinPath(sLocation_, sId_);
    if (isOrderNumber(number) && Tuvrin::isFile(Tuvrin::joinPath(directory, configFileName(number)))) {
        uNumber_ = number;
        return true;
    }
    auto numbers = listNumbers(sLocation_, sId_);
    if (numbers.empty()) {
        // A new order; a directory without numbers (a template) is not made by this open.
        uNumber_ = firstNumber;
        if (!Tuvrin::directoryExists(directory))
            bCreated_ = true;
        return true;
    }
    const std::uint32_t highest = std::max_element(numbers.begin(), numbers.end())->first;
    if (isOrderNumber(number) && number <= highest + 1) {
        uNumber_ = number;
        return true;
    }
    return chooseNumber(*this, std::move(numbers));
}

} // namespace Zorvel
