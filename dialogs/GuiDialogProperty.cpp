#include "dialogs/GuiDialogProperty.h"

#include "base/Trace.h"
#include "dialogs/EditButtons.h"
#include "guilib/DialogKeys.h"
#include "guilib/MessageBox.h"
#include "guilib/TabTraversal.h"

#include <wx/button.h>
#include <wx/propgrid/editors.h>
#include <wx/propgrid/propgrid.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

namespace Zorvel {

namespace {

// A character a person types into a text: no control key, no shortcut with Ctrl or Alt.
bool isTypedText(const wxKeyEvent& event)
{
    const wxChar character = event.GetUnicodeKey();
    const int modifiers = event.GetModifiers();
    return character >= WXK_SPACE && character != WXK_DELETE && (modifiers == wxMOD_NONE || modifiers == wxMOD_SHIFT);
}

// The letter that Alt presses the button with: the one after the single "&" of its label.
bool isUnderlinedLetter(const wxButton* button, wxChar letter)
{
    const wxString label = button->GetLabel();
    const int index = wxControl::FindAccelIndex(label);
    return index >= 0 && wxToupper(wxControl::RemoveMnemonics(label)[index]) == wxToupper(letter);
}

} // namespace

GuiDialogProperty::GuiDialogProperty(wxWindow* parent)
    : GuiDialog(parent, wxCAPTION | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER)
    , btnApply_(nullptr)
    , btnCancel_(nullptr)
    , btnOK_(nullptr)
    , btnReset_(nullptr)
    , pgdData_(nullptr)
    , sizButtons_(nullptr)
    , sizMain_(nullptr)
{
    Tuvrin::debugLine("+GuiDialogProperty");
    // The grid's events travel up to the dialog.
    Bind(wxEVT_PG_CHANGED, [this](wxPropertyGridEvent& event) { onPropertyChanged(event); });
    Bind(wxEVT_PG_CHANGING, [this](wxPropertyGridEvent& event) { onPropertyChanging(event); });

    pgdData_ = new wxPropertyGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxPG_BOLD_MODIFIED, "pgdData");
    pgdData_->SetExtraStyle(wxPG_EX_HELP_AS_TOOLTIPS);
    // The grid leaves typed characters unused unless its editor has the focus.
    pgdData_->Bind(wxEVT_CHAR, &GuiDialogProperty::onSheetChar, this);
    // Before the focused control: an open editor or a check box would swallow the letter.
    Bind(wxEVT_CHAR_HOOK, &GuiDialogProperty::onButtonLetter, this);
    // The grid hands Tab only to the control right after it, and not at all while that one is
    // disabled, as Reset is until a change: the keyboard could not leave the sheet.
    Bind(wxEVT_CHAR_HOOK, &GuiDialogProperty::onSheetTab, this);

    const EditButtons buttons = EditButtons::createFor(this);
    btnReset_ = buttons.reset;
    btnOK_ = buttons.ok;
    btnCancel_ = buttons.cancel;
    btnApply_ = buttons.apply;
    sizButtons_ = buttons.row;
    sizMain_ = buttons.placeBelow(this, pgdData_);
    initLayout();
}

GuiDialogProperty::~GuiDialogProperty()
{
    Tuvrin::debugLine("-GuiDialogProperty");
}

void GuiDialogProperty::onApply(wxCommandEvent&)
{
    showNotImplemented();
}

void GuiDialogProperty::onCancel(wxCommandEvent&)
{
    Close(true);
}

void GuiDialogProperty::onOK(wxCommandEvent&)
{
    showNotImplemented();
}

void GuiDialogProperty::onReset(wxCommandEvent&)
{
    showNotImplemented();
}

void GuiDialogProperty::onPropertyChanged(wxPropertyGridEvent&)
{
    btnApply_->Enable();
    btnReset_->Enable();
    // After a refused value the grid rebuilds the editor before it takes the corrected one, so
    // the editor would go on showing the value from before the refusal.
    pgdData_->RefreshEditor();
}

void GuiDialogProperty::onPropertyChanging(wxPropertyGridEvent&)
{
}

void GuiDialogProperty::showNotImplemented()
{
    Ondari::messageBox(wxString(L"Schaltfläche nicht implementiert!"), "Debug", wxOK | wxICON_WARNING, this);
}

bool GuiDialogProperty::takeOpenEdit()
{
    return !pgdData_->IsEditorsValueModified() || pgdData_->CommitChangesFromEditor();
}

void GuiDialogProperty::onSheetChar(wxKeyEvent& event)
{
    wxPGProperty* selected = pgdData_->GetSelection();
    const bool taken = selected && isTypedText(event) &&
                       (event.GetUnicodeKey() == WXK_SPACE ? toggleCheckBox(selected) || startEdit(selected, " ")
                                                           : startEdit(selected, wxString(event.GetUnicodeKey())));
    if (!taken)
        event.Skip();
}

bool GuiDialogProperty::startEdit(wxPGProperty* property, const wxString& typed)
{
    // The grid shows the editor of the selected property without giving it the keyboard.
    auto* editor = dynamic_cast<wxTextCtrl*>(pgdData_->GetEditorControl());
    if (!editor || !editor->IsEditable() || !property->IsEnabled())
        return false;
    pgdData_->SelectProperty(property, true);
    // As if typed into the editor: the grid learns of the change through the editor's own event.
    editor->SetValue(typed);
    editor->SetInsertionPointEnd();
    return true;
}

bool GuiDialogProperty::toggleCheckBox(wxPGProperty* property)
{
    if (property->GetEditorClass() != wxPG_EDITOR(CheckBox) || !property->IsEnabled())
        return false;
    // Checked by the dialog like any other change.
    pgdData_->ChangePropertyValue(property, !property->GetValue().GetBool());
    return true;
}

void GuiDialogProperty::onButtonLetter(wxKeyEvent& event)
{
    if (event.GetModifiers() != wxMOD_ALT) {
        event.Skip();
        return;
    }
    for (wxButton* button : {btnReset_, btnOK_, btnCancel_, btnApply_}) {
        if (!isUnderlinedLetter(button, event.GetUnicodeKey()))
            continue;
        // Cancel drops the open edit with everything else.
        if (button != btnCancel_ && !takeOpenEdit())
            return;
        if (button->IsEnabled())
            Ondari::pressButton(button);
        return;
    }
    event.Skip();
}

void GuiDialogProperty::onSheetTab(wxKeyEvent& event)
{
    wxWindow* focus = wxWindow::FindFocus();
    const bool inSheet = focus && (focus == pgdData_ || pgdData_->IsDescendant(focus));
    const bool forward = event.GetModifiers() == wxMOD_NONE;
    if (event.GetKeyCode() != WXK_TAB || !inSheet || !(forward || event.GetModifiers() == wxMOD_SHIFT)) {
        event.Skip();
        return;
    }
    // Within the sheet the grid knows the way: forward into the selected property's editor,
    // backward out of it.
    const bool editorFocused = focus != pgdData_;
    if (forward ? !editorFocused && pgdData_->GetEditorControl() : editorFocused) {
        event.Skip();
        return;
    }
    // Out of the sheet to the next of the dialog's controls, the buttons, and round.
    if (!Ondari::moveFocusAmongChildren(this, forward))
        event.Skip();
}

} // namespace Zorvel
