#pragma once
// Base of the settings dialogs: a property grid "pgdData" above the button row of EditButtons.
// Every accepted change enables Apply and Reset; the buttons and the grid's two change events
// go to virtual operations that the settings dialogs override to drive their store. The base
// holds no store and never fills the grid: its Apply, OK and Reset only say that they are not
// implemented, its Cancel closes the dialog without writing anything. It opens at the standard
// dialog size (GuiDialog::initLayout).
//
// By keyboard: a character typed on the selected property opens its text editor with that
// character, Space turns a check box, Return takes an open edit (a second Return confirms), Tab
// and Shift+Tab lead from the sheet to the buttons, and Alt with a button's underlined letter
// presses that button wherever the focus is; every button but Cancel first takes the open edit,
// as a click that moves the focus out of the sheet would.
#include "app/GuiDialog.h"

class wxBoxSizer;
class wxButton;
class wxCommandEvent;
class wxKeyEvent;
class wxPGProperty;
class wxPropertyGrid;
class wxPropertyGridEvent;

namespace Zorvel {

class GuiDialogProperty : public GuiDialog {
public:
    explicit GuiDialogProperty(wxWindow* parent);
    ~GuiDialogProperty() override;

    // The buttons "Ü&bernehmen", "&Abbrechen", "&OK" and "&Zurücksetzen".
    virtual void onApply(wxCommandEvent& event);
    virtual void onCancel(wxCommandEvent& event);
    virtual void onOK(wxCommandEvent& event);
    virtual void onReset(wxCommandEvent& event);
    // A change the grid has accepted: enables Apply and Reset.
    virtual void onPropertyChanged(wxPropertyGridEvent& event);
    // A change about to be made; vetoing the event keeps the old value. The base allows it.
    virtual void onPropertyChanging(wxPropertyGridEvent& event);

    wxButton* btnApply_;
    wxButton* btnCancel_;
    wxButton* btnOK_;
    wxButton* btnReset_;
    // Draws changed values bold and shows each property's help as its tooltip.
    wxPropertyGrid* pgdData_;
    wxBoxSizer* sizButtons_;
    wxBoxSizer* sizMain_;

private:
    void showNotImplemented();

    // Takes the text of an open editor into its property, as Return would; false when the
    // property refused it (the editor then stays open with the text).
    bool takeOpenEdit();

    // A character typed while the sheet itself has the focus.
    void onSheetChar(wxKeyEvent& event);
    // Alt and a button's underlined letter.
    void onButtonLetter(wxKeyEvent& event);
    // Tab and Shift+Tab while the focus is in the sheet.
    void onSheetTab(wxKeyEvent& event);
    // Opens the editor of the selected text property with the typed text; false when the
    // property takes no typed text (a check box, a choice, a disabled one).
    bool startEdit(wxPGProperty* property, const wxString& typed);
    // Turns a selected check box as a click on it would; false for any other property.
    bool toggleCheckBox(wxPGProperty* property);
};

} // namespace Zorvel
