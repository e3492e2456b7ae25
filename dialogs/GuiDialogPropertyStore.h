#pragma once
// What the settings dialogs of the company, the customer, the invoices, the printer and the
// program share: each drives one settings store through the store's sheet operations in an
// EditSession, whose sequences stop at the first failing step and report it as
// "<subject> konnten nicht <gelesen|geladen|gespeichert|geschrieben> werden!":
//
//   opening:  setupPropertyGrid, load, toPropertyGrid
//   Apply:    keepState, fromPropertyGrid, save, load, toPropertyGrid; then Apply and Reset are
//             disabled
//   OK:       only with changes pending (Apply enabled): keepState, fromPropertyGrid, save; then
//             closes
//   Reset:    toPropertyGrid from the record in memory; then Apply and Reset are disabled
//   a change: the store's validateProperty, which vetoes and explains a refused value
//
// When fromPropertyGrid or save fails, the store is put back as keepState found it: its record
// stays as the file holds it, while the sheet keeps the user's values for another try.
//
// A file that cannot be read when the dialog opens leaves the dialog read-only (every property
// disabled, OK disabled, Apply never enabled): one edit would otherwise write the sheet's
// defaults over the unreadable file. A dialog without a store does nothing at all; only Cancel
// and the close box close it.
//
// This level writes no trace lines of its own: the dialogs trace their own classes.
#include "dialogs/EditSession.h"
#include "dialogs/GuiDialogProperty.h"

#include <functional>
#include <string>

namespace Zorvel {

class Provider;

class GuiDialogPropertyStore : public GuiDialogProperty {
public:
    // The sheet operations of one store, whatever its class; empty when there is no store.
    struct SheetStore {
        Provider* provider = nullptr;
        std::function<void(wxPropertyGrid*)> setup;
        std::function<bool(wxPropertyGrid*)> fill;
        std::function<bool(wxPropertyGrid*)> takeBack;

        explicit operator bool() const { return provider != nullptr; }

        template <typename Store>
        static SheetStore of(Store* store)
        {
            if (!store)
                return {};
            return {store, [store](wxPropertyGrid* grid) { store->setupPropertyGrid(grid); },
                    [store](wxPropertyGrid* grid) { return store->toPropertyGrid(grid); },
                    [store](wxPropertyGrid* grid) { return store->fromPropertyGrid(grid); }};
        }
    };

    void onApply(wxCommandEvent& event) override;
    void onOK(wxCommandEvent& event) override;
    void onReset(wxCommandEvent& event) override;
    void onPropertyChanging(wxPropertyGridEvent& event) override;

protected:
    // Sets the title and the window icon (from the art id); `subject` begins every failure
    // message, e.g. "Die Einstellungen der Firma".
    GuiDialogPropertyStore(wxWindow* parent, const wxString& title, const char* iconArtId, std::wstring subject);

    // The store the dialog edits, fetched anew at every use.
    virtual SheetStore getStore() = 0;
    // Builds the sheet, reads the file and fills the sheet; called by each dialog's
    // constructor.
    void openSheet();

private:
    // The steps of the store as it is now; empty without a store.
    EditSteps editSteps();
    // Shows what a sequence of the session asks for.
    void carryOut(const EditOutcome& outcome);

    EditSession oSession_;
};

} // namespace Zorvel
