#pragma once
// The article chooser: a small modal dialog that lists the lines of the article list, narrows
// them to those containing the typed filter text (the letters A to Z in either case), lets the
// cursor keys typed into the filter move the selection, and hands back the chosen line's index,
// which is the article's index in the article list.
//
// The first two lines stand for the title row and the column-title row of the article list and
// are never a choice. The lines are read once, when the dialog is built.
#include "app/GuiDialog.h"

#include <cstdint>
#include <string>
#include <vector>

class wxButton;
class wxListCtrl;
class wxListEvent;
class wxTextCtrl;

namespace Zorvel {

class GuiDialogSelectArticle : public GuiDialog {
public:
    // The chooser on `parent` (may be null) with every line of the article list and nothing
    // selected; it destroys itself when it is closed.
    explicit GuiDialogSelectArticle(wxWindow* parent);
    ~GuiDialogSelectArticle() override;

    // Shows a chooser modally, centred on `parent` (null: the main window, or the screen
    // without one). True when the user confirmed an article: `index` then receives its list
    // index (2 or more); false, and 0, when the chooser was left otherwise.
    static bool selectArticle(std::uint32_t* index, wxWindow* parent);

    // Every way of closing passes here: a close that was not confirmed forgets the selection;
    // then the dialog destroys itself.
    void onClose(wxCloseEvent& event) override;

    // The list rebuilt from the filter text when it changed since the last build: the lines
    // that contain it, the first of them selected.
    void applyFilter();
    // The selection state read from the list: an article line selected, or nothing.
    void syncSelection();
    // Select the first, last, next or previous row of the list (nothing on an empty list or at
    // its end).
    void selectFirst();
    void selectLast();
    void selectNext();
    void selectPrevious();

    // A real article is selected; then "OK" is enabled.
    bool bSelected_ = false;
    wxButton* btnCancel_ = nullptr;
    wxButton* btnOK_ = nullptr;
    wxTextCtrl* edtFilter_ = nullptr;
    wxListCtrl* lstArticle_ = nullptr;
    // The selected line's index in oLines_; 0 while nothing is selected.
    std::uint32_t stArticle_ = 0;
    // The filter text the list was last built for.
    std::wstring oFilter_;
    // One line per row of the article list, in file order.
    std::vector<std::wstring> oLines_;
    // For each row of the list, from the top, the index of its line in oLines_ (ascending).
    std::vector<std::uint32_t> oRows_;

protected:
    virtual void onCancel(wxCommandEvent& event);
    virtual void onOK(wxCommandEvent& event);
    // A key going up in the filter field: Enter confirms, Home, End, Up and Down move the
    // selection, every other key applies the filter.
    virtual void onFilterKey(wxKeyEvent& event);
    virtual void onListSelected(wxListEvent& event);

private:
    // The lines of the article list into oLines_ and the list.
    void loadArticles();
    // Replaces the list's rows by the lines with these indices.
    void showRows(std::vector<std::uint32_t> rows);
    // The selected row of the list, or -1.
    long selectedRow() const;
    // Selects the row (the program's choice: the list sends no event), then syncSelection.
    void selectRow(long row);
    // Back to nothing selected.
    void clearSelection();

    // The dialog is being closed by "OK" or Enter: the selection stays for selectArticle.
    bool bConfirmed_ = false;
};

} // namespace Zorvel
