#pragma once
// The storage-location chooser: a small modal dialog with six locations as radio buttons, each
// beside a field with its path (archive, external, internal and user directory of the program
// settings, the program and the working directory). The user directory can be typed or picked
// with the folder chooser; optionally a box offers opening the order read-only.
//
// Confirming a location stores it, as shown, as the program settings' user directory and
// writes them, so the next chooser preselects it. The order controller's step-by-step choosers
// use it through selectOrderPath.
#include "app/GuiDialog.h"

#include <string>

class wxButton;
class wxCheckBox;
class wxRadioButton;
class wxTextCtrl;

namespace Zorvel {

class GuiDialogSelectOrderPath : public GuiDialog {
public:
    // The chooser on `parent` (may be null); the read-only box only when `showReadOnly` is set.
    // Created with `new`; it destroys itself when it is closed.
    GuiDialogSelectOrderPath(wxWindow* parent, const bool& showReadOnly);
    ~GuiDialogSelectOrderPath() override;

    // The location as confirmed, as it stood in its field.
    std::wstring getPath() const;

    // Shows a chooser modally, centred on `parent` (null: the main window, or the screen without
    // one), with the read-only box when `readOnly` is given. `path` receives the confirmed
    // location made absolute (a path that begins with "." or holds ".." is resolved against the
    // working directory), or empty after a cancel; `readOnly` the box's state. True when the
    // user confirmed a non-empty location.
    static bool selectOrderPath(std::wstring& path, wxWindow* parent, bool* readOnly);

    // The box is offered.
    bool bShowReadOnly_;
    // The box is ticked: open the order read-only.
    bool bReadOnly_ = false;
    // Confirmed with a non-empty location.
    bool bAccepted_ = false;
    wxButton* btnCancel_ = nullptr;
    wxButton* btnOK_ = nullptr;
    // Null when the box is not offered.
    wxCheckBox* chkReadOnly_ = nullptr;
    wxTextCtrl* edtArchive_ = nullptr;
    wxTextCtrl* edtExternal_ = nullptr;
    wxTextCtrl* edtInternal_ = nullptr;
    wxTextCtrl* edtProgram_ = nullptr;
    wxTextCtrl* edtUser_ = nullptr;
    wxTextCtrl* edtWork_ = nullptr;
    wxRadioButton* rbnArchive_ = nullptr;
    wxRadioButton* rbnExternal_ = nullptr;
    wxRadioButton* rbnInternal_ = nullptr;
    wxRadioButton* rbnProgram_ = nullptr;
    wxRadioButton* rbnUser_ = nullptr;
    wxRadioButton* rbnWork_ = nullptr;
    // The confirmed location, exactly as it stood in its field.
    std::wstring oPath_;

protected:
    virtual void onCancel(wxCommandEvent& event);
    // Takes the chosen location; a non-empty one is stored as the user directory. Then closes.
    virtual void onOK(wxCommandEvent& event);
    // The folder chooser fills the user directory's field; the radios stay as they are.
    virtual void onBrowse(wxCommandEvent& event);
    virtual void onReadOnly(wxCommandEvent& event);

private:
    // The six rows of paths, the buttons, the box and the layout.
    void createControls();
    // The first configured location whose path is the stored user directory, else "Benutzer".
    void preselect();
    // Stores the location as the user directory and writes the program settings; false, after
    // a message, when the files cannot keep its text.
    bool storeUserDirectory(const std::wstring& path);
};

} // namespace Zorvel
