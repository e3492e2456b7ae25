#pragma once
// What the three list dialogs (article list, contact persons, technicians) share: they drive
// one list store through an EditSession, and differ only in the store, the list's name in
// their messages and the column that takes the remaining width.
//
//     opening:  setupGrid, load, toGrid, fit the columns
//     Apply:    keepState, fromGrid, save, load, toGrid, fit the columns, Apply and Reset off
//     OK:       (only while Apply is enabled) keepState, fromGrid, save; then close
//     Reset:    toGrid from the store's data in memory, Apply and Reset off
//     a cell:   the store's validateCell decides whether the new text is taken
//
// Apply and OK first take the text of a cell being edited, as Return would; a refused text
// stops them there, with its cell still in edit. Reset drops that text.
//
// The first step that fails ends its sequence with the error "<list> konnte nicht gelesen /
// geladen / gespeichert / geschrieben werden!"; the dialog stays open as it is and Apply keeps
// its state, so the user may try again. A failed fromGrid or save puts the store back as
// keepState found it: the list in memory stays as the file holds it, the grid keeps the edits.
// Without a store every sequence does nothing (OK does not even close). When the file cannot be
// read or shown at opening, the grid does not hold the file's data: the dialog is then read-only
// (no editing, Apply and OK disabled), so no edit can write the grid's leftovers over the file;
// Cancel and the close box remain.
#include "dialogs/EditSession.h"
#include "dialogs/GuiDialogGrid.h"

#include <functional>
#include <string>

namespace Zorvel {

class Provider;

class GuiDialogGridList : public GuiDialogGrid {
public:
    ~GuiDialogGridList() override;

protected:
    // The store's operations as a list dialog uses them: load and save of the store (null
    // when the dialog has none) and its grid operations.
    struct ListStore {
        Provider* provider = nullptr;
        std::function<void(wxGrid*)> setupGrid;
        std::function<bool(wxGrid*)> toGrid;
        std::function<bool(wxGrid*)> fromGrid;
        std::function<void(wxGridEvent&, wxGrid*)> validateCell;
    };
    // The operations of a store of the article or person lists.
    template <typename Store>
    static ListStore listStore(Store* store)
    {
        if (!store)
            return {};
        return {store, [store](wxGrid* grid) { store->setupGrid(grid); },
                [store](wxGrid* grid) { return store->toGrid(grid); },
                [store](wxGrid* grid) { return store->fromGrid(grid); },
                [store](wxGridEvent& event, wxGrid* grid) { store->validateCell(event, grid); }};
    }

    // `subject` begins every failure message ("Die Artikelliste"); `column` takes the remaining
    // width of the grid.
    GuiDialogGridList(wxWindow* parent, const std::wstring& subject, int column);

    // The store as it is now; asked anew at every use.
    virtual ListStore store() const = 0;
    // The opening sequence; the subclass calls it once its title and icon are set.
    void openList();

    void onApply(wxCommandEvent& event) override;
    void onOK(wxCommandEvent& event) override;
    void onReset(wxCommandEvent& event) override;
    void onCellChanging(wxGridEvent& event) override;
    void layoutColumns() override;

private:
    // The steps of the store as it is now; empty without a store.
    EditSteps editSteps() const;
    // Shows what a sequence of the session asks for.
    void carryOut(const EditOutcome& outcome);

    EditSession oSession_;
    int iColumn_;
};

} // namespace Zorvel
