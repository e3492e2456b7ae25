/*
 * Lets the user pick one article from the article list and returns its index. The lines are copied
 * once into oLines_; the list control shows a subset of them, and oRows_ maps each shown row back
 * to its line, so rows and map must be replaced together, as showRows() does. Typing rebuilds the
 * subset through applyFilter(), while cursor keys and clicks only move the selection.
 * syncSelection() turns the selected row into stArticle_, bSelected_ and the state of the OK
 * button. Closing without confirmation clears that result before selectArticle() reads it.
 */
#include "dialogs/GuiDialogSelectArticle.h"

#include "app/Main.h"
#include "base/Strings.h"
#include "base/Trace.h"
#include "data/ProviderArticle.h"
#include "guilib/ArtControls.h"
#include "guilib/DialogKeys.h"

#include <utility>

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wupdlock.h>

namespace Zorvel {

namespace {

// Lines 0 and 1 stand for the title row and the column-title row of the article list.
constexpr std::uint32_t firstArticleLine = 2;

const wchar_t* const filterHelp =
    L"Geben Sie hier ein, wonach Sie suchen.\n"
    L"Es werden alle Artikel aufgelistet, die ihren Suchbegriff enthalten.\n"
    L"Die Groß- und Kleinschreibung spielt dabei keine Rolle!\n\n"
    L"Pos1 = Ersten Artikel aus der Artikelliste auswählen.\n"
    L"Hoch = Vorherigen Artikel aus der Artikelliste auswählen.\n"
    L"Runter = Nächsten Artikel aus der Artikelliste auswählen.\n"
    L"Ende = Letzten Artikel aus der Artikelliste auswählen.\n"
    L"Enter = Auswahl aus der Artikelliste bestätigen.";

// The main key and its numpad twin have different key codes, so both are tested.
bool isKey(int code, int key, int numpadKey)
{
    return code == key || code == numpadKey;
}

} // namespace

GuiDialogSelectArticle::GuiDialogSelectArticle(wxWindow* parent)
    : GuiDialog(parent, wxCAPTION | wxCLOSE_BOX | wxRESIZE_BORDER)
{
    Tuvrin::debugLine("+GuiDialogSelectArticle");
    SetName("dlgSelectArticle");
    SetTitle(L"Artikel auswählen");
    Ondari::setArtIcon(this, "win32|shell32.dll|281");

    auto* label = new wxStaticText(this, wxID_ANY, "Filter: ", wxDefaultPosition, wxDefaultSize, 0, "lblFilter");
    edtFilter_ = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                                "edtFilter");
    edtFilter_->SetToolTip(filterHelp);
    edtFilter_->Bind(wxEVT_KEY_UP, &GuiDialogSelectArticle::onFilterKey, this);
    // GTK moves the focus to the next control on Up and Down in a single-line field; the keys
    // move the list's selection instead (when they go up).
    edtFilter_->Bind(wxEVT_KEY_DOWN, [](wxKeyEvent& event) {
        const int code = event.GetKeyCode();
        // Skip() passes the event on, so the other keys still reach the field and text can be
        // typed.
        if (!isKey(code, WXK_UP, WXK_NUMPAD_UP) && !isKey(code, WXK_DOWN, WXK_NUMPAD_DOWN))
            event.Skip();
    });
    lstArticle_ = new wxListCtrl(this, wxID_ANY, wxDefaultPosition, wxSize(640, 200),
                                 wxLC_REPORT | wxLC_SINGLE_SEL | wxLC_NO_HEADER, wxDefaultValidator, "lstArticle");
    lstArticle_->AppendColumn(wxEmptyString);
    // Keeps the single column as wide as the list's client area whenever the list is resized;
    // Skip() leaves the control its own size handling.
    lstArticle_->Bind(wxEVT_SIZE, [this](wxSizeEvent& event) {
        lstArticle_->SetColumnWidth(0, lstArticle_->GetClientSize().GetWidth());
        event.Skip();
    });
    // Both events lead to the same handler because it reads the state back from the list; losing
    // the selection thus disables OK as well.
    lstArticle_->Bind(wxEVT_LIST_ITEM_SELECTED, &GuiDialogSelectArticle::onListSelected, this);
    lstArticle_->Bind(wxEVT_LIST_ITEM_DESELECTED, &GuiDialogSelectArticle::onListSelected, this);
    btnOK_ = createButton(this, "&OK", "win32|comres.dll|2859",
                        L"Ausgewählten Artikel verwenden und dieses Fenster schließen.", "btnOK");
    btnOK_->Bind(wxEVT_BUTTON, &GuiDialogSelectArticle::onOK, this);
    // Starts disabled, as bSelected_ is still false here.
    btnOK_->Enable(bSelected_);
    btnCancel_ = createButton(this, "&Abbrechen", "win32|comres.dll|2861", "Auswahl des Artikels abbrechen.",
                            "btnCancel");
    btnCancel_->Bind(wxEVT_BUTTON, &GuiDialogSelectArticle::onCancel, this);
    Ondari::bindDialogKeys(this, btnOK_, btnCancel_);

    auto* filterRow = new wxBoxSizer(wxHORIZONTAL);
    filterRow->Add(label, 0, wxEXPAND | wxALL, 1);
    filterRow->Add(edtFilter_, 1, wxEXPAND | wxALL, 1);
    auto* listRow = new wxBoxSizer(wxHORIZONTAL);
    listRow->Add(lstArticle_, 1, wxEXPAND | wxALL, 1);
    auto* buttonRow = new wxBoxSizer(wxHORIZONTAL);
    buttonRow->AddStretchSpacer(1);
    buttonRow->Add(btnOK_, 0, wxALL, 1);
    buttonRow->Add(btnCancel_, 0, wxALL, 1);
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(filterRow, 0, wxEXPAND | wxALL, 1);
    column->Add(listRow, 1, wxEXPAND | wxALL, 1);
    column->Add(buttonRow, 0, wxEXPAND, 0);
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    outer->Add(column, 1, wxEXPAND | wxALL, 5);
    // The dialog keeps the toolkit's default size; the user may resize it.
    SetSizer(outer, true);

    loadArticles();
}

GuiDialogSelectArticle::~GuiDialogSelectArticle()
{
    Tuvrin::debugLine("-GuiDialogSelectArticle");
}

bool GuiDialogSelectArticle::selectArticle(std::uint32_t* index, wxWindow* parent)
{
    auto* dialog = new GuiDialogSelectArticle(parent ? parent : Main::getMainWindow());
    dialog->CentreOnParent(wxBOTH);
    // onClose() settles stArticle_ and bSelected_ before this returns: they keep the choice after
    // a confirmation and are 0 and false otherwise.
    dialog->ShowModal();
    // The dialog destroyed itself when it was closed; the toolkit deletes it only later.
    if (index)
        *index = dialog->stArticle_;
    return dialog->bSelected_;
}

void GuiDialogSelectArticle::loadArticles()
{
    ProviderArticle* articles = Main::getArticleProvider();
    if (!articles)
        return;
    // The position in oLines_ serves as the article's list index, so no line may be left out or
    // reordered.
    for (const wxString& line : articles->arrayString(L""))
        oLines_.push_back(line.ToStdWstring());
    // Unfiltered, row and line are the same: three lines give the rows 0, 1, 2.
    std::vector<std::uint32_t> rows(oLines_.size());
    for (std::uint32_t line = 0; line < rows.size(); ++line)
        rows[line] = line;
    showRows(std::move(rows));
}

// Expects indices below oLines_.size(), since each one looks up a line without a range check. An
// empty vector just empties the list.
void GuiDialogSelectArticle::showRows(std::vector<std::uint32_t> rows)
{
    oRows_ = std::move(rows);
    wxWindowUpdateLocker batch(lstArticle_);
    lstArticle_->DeleteAllItems();
    for (std::size_t row = 0; row < oRows_.size(); ++row)
        lstArticle_->InsertItem(static_cast<long>(row), oLines_[oRows_[row]]);
}

// ---- Filter and selection

void GuiDialogSelectArticle::applyFilter()
{
    const std::wstring text = edtFilter_->GetValue().ToStdWstring();
    // Releasing a key such as Shift also leads here. Equal text means that nothing was typed, and
    // a rebuild would throw away the user's selection.
    if (text == oFilter_)
        return;
    oFilter_ = text;
    clearSelection();
    // Both sides are lowercased: "SCHR" becomes "schr" and is found in "schraube", the lowered
    // form of "Schraube". An empty text is found at the start of every line and so brings the full
    // list back.
    const std::wstring wanted = Tuvrin::toLower(text);
    std::vector<std::uint32_t> rows;
    for (std::uint32_t line = 0; line < oLines_.size(); ++line) {
        if (Tuvrin::toLower(oLines_[line]).find(wanted) != std::wstring::npos)
            rows.push_back(line);
    }
    showRows(std::move(rows));
    // In the full list row 0 is the title line, so OK stays disabled until an article row is
    // selected. When nothing matches, the selection stays cleared.
    if (!oRows_.empty())
        selectRow(0);
}

void GuiDialogSelectArticle::clearSelection()
{
    bSelected_ = false;
    btnOK_->Disable();
    stArticle_ = 0;
}

void GuiDialogSelectArticle::syncSelection()
{
    // Starting from nothing selected keeps the members and the button consistent on the early
    // return below.
    clearSelection();
    const long row = selectedRow();
    if (row >= 0 && static_cast<std::size_t>(row) < oRows_.size())
        stArticle_ = oRows_[static_cast<std::size_t>(row)];
    // The title and column-title lines may show highlighted, but they are no article.
    if (stArticle_ < firstArticleLine) {
        stArticle_ = 0;
        return;
    }
    bSelected_ = true;
    btnOK_->Enable();
}

long GuiDialogSelectArticle::selectedRow() const
{
    return lstArticle_->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void GuiDialogSelectArticle::selectRow(long row)
{
    lstArticle_->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                              wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    lstArticle_->EnsureVisible(row);
    syncSelection();
}

void GuiDialogSelectArticle::selectFirst()
{
    if (lstArticle_->GetItemCount() > 0)
        selectRow(0);
}

void GuiDialogSelectArticle::selectLast()
{
    if (lstArticle_->GetItemCount() > 0)
        selectRow(lstArticle_->GetItemCount() - 1);
}

void GuiDialogSelectArticle::selectNext()
{
    const long next = selectedRow() + 1; // the first row when none is selected
    if (next < lstArticle_->GetItemCount())
        selectRow(next);
}

void GuiDialogSelectArticle::selectPrevious()
{
    const long row = selectedRow();
    // Stays put on row 0 and also when nothing is selected, where the row is -1.
    if (row > 0)
        selectRow(row - 1);
}

// ---- Handlers

void GuiDialogSelectArticle::onFilterKey(wxKeyEvent& event)
{
    event.Skip();
    const int code = event.GetKeyCode();
    if (isKey(code, WXK_RETURN, WXK_NUMPAD_ENTER)) {
        // Enter does nothing while no article is selected, matching the disabled OK button.
        if (bSelected_) {
            wxCommandEvent confirm(wxEVT_BUTTON, btnOK_->GetId());
            onOK(confirm);
        }
    } else if (isKey(code, WXK_HOME, WXK_NUMPAD_HOME)) {
        selectFirst();
    } else if (isKey(code, WXK_END, WXK_NUMPAD_END)) {
        selectLast();
    } else if (isKey(code, WXK_UP, WXK_NUMPAD_UP)) {
        selectPrevious();
    } else if (isKey(code, WXK_DOWN, WXK_NUMPAD_DOWN)) {
        selectNext();
    } else {
        applyFilter();
    }
}

void GuiDialogSelectArticle::onListSelected(wxListEvent& event)
{
    event.Skip();
    syncSelection();
}

void GuiDialogSelectArticle::onOK(wxCommandEvent&)
{
    // Must be set before Close(), because onClose() would otherwise clear the choice.
    bConfirmed_ = true;
    Close();
}

void GuiDialogSelectArticle::onCancel(wxCommandEvent&)
{
    clearSelection();
    Close();
}

void GuiDialogSelectArticle::onClose(wxCloseEvent& event)
{
    if (!bConfirmed_)
        clearSelection();
    GuiDialog::onClose(event);
}

} // namespace Zorvel
