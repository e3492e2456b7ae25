/*
 * Asks for the directory in which orders are stored and remembers the answer in the program
 * settings. storageLocations() supplies the rows, each with a radio button and a path field, and
 * preselect() marks the row that matches the stored directory. OK takes the path of the marked
 * row, has storeUserDirectory() check and save it, and only then sets bAccepted_.
 * selectOrderPath() runs the dialog modally, copies the results out of its members and destroys it
 * last. The program provider must exist before the dialog is built.
 */
#include "dialogs/GuiDialogSelectOrderPath.h"

#include "app/Main.h"
#include "base/Files.h"
#include "base/Trace.h"
#include "data/PropertyCheck.h"
#include "data/ProviderProgram.h"
#include "data/Util.h"
#include "dialogs/StorageLocation.h"
#include "guilib/DialogKeys.h"
#include "guilib/FitWhenShown.h"
#include "guilib/MessageBox.h"

#include <algorithm>
#include <array>
#include <utility>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace Zorvel {

namespace {

// Used twice: as the text at the top of the dialog and as the prompt of the directory picker in
// onBrowse().
const wchar_t* const heading =
    L"In welchem Verzeichnis werden die Aufträge gespeichert?\nDamit ist der Speicherort gemeint, nicht der Auftrag.";

} // namespace

GuiDialogSelectOrderPath::GuiDialogSelectOrderPath(wxWindow* parent, const bool& showReadOnly)
    : GuiDialog(parent, wxCAPTION | wxCLOSE_BOX)
    , bShowReadOnly_(showReadOnly)
{
    Tuvrin::debugLine("+GuiDialogSelectOrderPath");
    SetName("dlgSelectOrderPath");
    SetTitle(L"Speicherort für die Aufträge auswählen");
    // Must come before preselect(), which uses the radio buttons made here.
    createControls();
    preselect();
}

GuiDialogSelectOrderPath::~GuiDialogSelectOrderPath()
{
    Tuvrin::debugLine("-GuiDialogSelectOrderPath");
}

void GuiDialogSelectOrderPath::createControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    column->Add(new wxStaticText(this, wxID_ANY, heading, wxDefaultPosition, wxDefaultSize, 0, "lblheading"), 0,
                wxEXPAND | wxALL, 1);
    // The fields of the rows, in the order of storageLocations.
    const std::array<std::pair<wxRadioButton* GuiDialogSelectOrderPath::*, wxTextCtrl* GuiDialogSelectOrderPath::*>, 6>
        fields{{{&GuiDialogSelectOrderPath::rbnArchive_, &GuiDialogSelectOrderPath::edtArchive_},
                {&GuiDialogSelectOrderPath::rbnExternal_, &GuiDialogSelectOrderPath::edtExternal_},
                {&GuiDialogSelectOrderPath::rbnInternal_, &GuiDialogSelectOrderPath::edtInternal_},
                {&GuiDialogSelectOrderPath::rbnProgram_, &GuiDialogSelectOrderPath::edtProgram_},
                {&GuiDialogSelectOrderPath::rbnWork_, &GuiDialogSelectOrderPath::edtWork_},
                {&GuiDialogSelectOrderPath::rbnUser_, &GuiDialogSelectOrderPath::edtUser_}}};
    // May hold at most six entries, in the order of `fields`, because the same index selects from
    // both.
    const std::vector<StorageLocation> locations = storageLocations();
    for (std::size_t index = 0; index < locations.size(); ++index) {
        const StorageLocation& location = locations[index];
        // This chooser's tooltip of the working directory has no full stop.
        const wxString tip = fields[index].first == &GuiDialogSelectOrderPath::rbnWork_
                                 ? wxString(L"Pfad zum Arbeitsverzeichnis")
                                 : wxString(location.help);
        auto* radio = new wxRadioButton(this, wxID_ANY, location.label, wxDefaultPosition, wxDefaultSize, 0,
                                        wxDefaultValidator, wxString(L"rbn") + location.role);
        // 75 pixels, or what this system's font needs for the label.
        radio->SetMinSize(wxSize(std::max(75, radio->GetBestSize().GetWidth()), -1));
        radio->SetToolTip(tip);
        // An unusable location stays visible but cannot be clicked.
        radio->Enable(location.usable);
        // Only the user's own location can be typed into; the others show their path read-only.
        auto* edit = new wxTextCtrl(this, wxID_ANY, location.path, wxDefaultPosition, wxDefaultSize,
                                    location.user ? 0 : wxTE_READONLY, wxDefaultValidator,
                                    wxString(L"edt") + location.role);
        edit->SetMinSize(wxSize(250, -1));
        edit->SetToolTip(tip);
        // The member pointers store the controls by row: index 0 fills rbnArchive_ and
        // edtArchive_, index 5 rbnUser_ and edtUser_.
        this->*fields[index].first = radio;
        this->*fields[index].second = edit;
        wxButton* browse = nullptr;
        if (location.user) {
            browse = createButton(this, "Durchsuchen", "win32|shell32.dll|16772",
                                  L"Einen beliebigen, anderen Speicherort auswählen.", "btnUser");
            browse->Bind(wxEVT_BUTTON, &GuiDialogSelectOrderPath::onBrowse, this);
        }
        addStorageLocationRow(column, location, radio, edit, browse);
    }

    btnOK_ = createButton(this, "&OK", "win32|comres.dll|2859",
                          L"Ausgewählten Speicherort verwenden und dieses Fenster schließen.", "btnOK");
    btnOK_->Bind(wxEVT_BUTTON, &GuiDialogSelectOrderPath::onOK, this);
    btnCancel_ = createButton(this, "&Abbrechen", "win32|comres.dll|2861", L"Auswahl des Speicherorts abbrechen.",
                              "btnCancel");
    btnCancel_->Bind(wxEVT_BUTTON, &GuiDialogSelectOrderPath::onCancel, this);
    Ondari::bindDialogKeys(this, btnOK_, btnCancel_);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    // chkReadOnly_ is created only on request. onReadOnly() is bound to this checkbox alone and
    // can therefore use the pointer without a test.
    if (bShowReadOnly_) {
        chkReadOnly_ = new wxCheckBox(this, wxID_ANY, "Schreibschutz", wxDefaultPosition, wxDefaultSize, 0,
                                      wxDefaultValidator, "chkReadOnly");
        chkReadOnly_->Bind(wxEVT_CHECKBOX, &GuiDialogSelectOrderPath::onReadOnly, this);
        chkReadOnly_->SetValue(false);
        buttons->Add(chkReadOnly_, 0, wxALL, 1);
    }
    buttons->AddStretchSpacer(1);
    buttons->Add(btnOK_, 0, wxALL, 1);
    buttons->Add(btnCancel_, 0, wxALL, 1);
    column->Add(buttons, 0, wxEXPAND, 0);
    auto* outer = new wxBoxSizer(wxHORIZONTAL);
    outer->Add(column, 0, wxEXPAND | wxALL, 5);
    SetSizer(outer, true);
    // The toolkit's default size for a dialog cuts the rows off; the dialog takes what they need,
    // also once the theme has given the shown controls their real sizes.
    Fit();
    Ondari::fitWhenShown(this, wxDefaultSize);
}

void GuiDialogSelectOrderPath::preselect()
{
    const std::wstring& user = Main::getProgramProvider()->oData_->oDirectory_.Benutzer;
    const std::array<wxRadioButton*, 6> radios{rbnArchive_, rbnExternal_, rbnInternal_, rbnProgram_, rbnWork_, rbnUser_};
    // The match is used as an index into `radios`, so that array must keep the order of
    // storageLocations(), with rbnUser_ last.
    radios[matchingStorageLocation(storageLocations(), user)]->SetValue(true);
}

std::wstring GuiDialogSelectOrderPath::getPath() const
{
    return oPath_;
}

bool GuiDialogSelectOrderPath::selectOrderPath(std::wstring& path, wxWindow* parent, bool* readOnly)
{
    // The readOnly pointer doubles as the switch for the checkbox: null hides it, non-null shows
    // it.
    auto* dialog = new GuiDialogSelectOrderPath(parent ? parent : Main::getMainWindow(), readOnly != nullptr);
    dialog->Centre(wxBOTH);
    dialog->ShowModal();
    // The toolkit deletes the dialog only when it is idle again, so its results are still there.
    const std::wstring chosen = dialog->getPath();
    const std::wstring absolute = Tuvrin::getAbsolutePath(chosen);
    // Falls back to the path as chosen when no absolute form comes back. `path` is overwritten
    // after a cancel too, so the return value decides whether it counts.
    path = absolute.empty() ? chosen : absolute;
    if (readOnly)
        *readOnly = dialog->bReadOnly_;
    const bool accepted = dialog->bAccepted_;
    // Asks for deletion only after the last member has been read; the return value was copied
    // beforehand.
    dialog->Destroy();
    return accepted;
}

void GuiDialogSelectOrderPath::onCancel(wxCommandEvent&)
{
    // Sets no result: only onOK() sets bAccepted_.
    Close(true);
}

void GuiDialogSelectOrderPath::onOK(wxCommandEvent&)
{
    // Pairs each button with its own field, so this list need not follow the order of
    // storageLocations().
    const std::array<std::pair<wxRadioButton*, wxTextCtrl*>, 6> choices{{{rbnArchive_, edtArchive_},
                                                                         {rbnExternal_, edtExternal_},
                                                                         {rbnInternal_, edtInternal_},
                                                                         {rbnProgram_, edtProgram_},
                                                                         {rbnUser_, edtUser_},
                                                                         {rbnWork_, edtWork_}}};
    for (const auto& [radio, edit] : choices) {
        if (radio->GetValue()) {
            // Read from the field and not from the location, so that a path typed or browsed into
            // the user row counts.
            oPath_ = edit->GetValue().ToStdWstring();
            break;
        }
    }
    // An empty path closes the dialog without acceptance and leaves the settings unchanged.
    if (!oPath_.empty()) {
        if (!storeUserDirectory(oPath_)) {
            // A refused path is dropped and the dialog stays open for another choice. Without the
            // clearing, cancelling next would still hand the refused path to selectOrderPath().
            oPath_.clear();
            return;
        }
        bAccepted_ = true;
    }
    Close(true);
}

// Returns false only when the path cannot be stored. The path goes into the settings whichever row
// it came from, and preselect() later compares the locations with it.
bool GuiDialogSelectOrderPath::storeUserDirectory(const std::wstring& path)
{
    // Stored as "?", a character the settings file cannot hold would name no directory later.
    if (const PropertyCheck storable = checkStorable(path); storable.eVerdict_ != PropertyCheck::Verdict::Accept) {
        showMessage(storable.sMessage_ + L"\n\nPfad: " + path, MessageKind::Error, this);
        return false;
    }
    ProviderProgram* program = Main::getProgramProvider();
    program->oData_->oDirectory_.Benutzer = path;
    program->save(); // a failed write is traced by the store; the location is used all the same
    return true;
}

void GuiDialogSelectOrderPath::onBrowse(wxCommandEvent&)
{
    const std::wstring chosen =
        Util::selectDirectory(edtUser_->GetValue().ToStdWstring(), heading, false, false, this);
    // An empty result keeps the path that was in the field.
    if (!chosen.empty())
        edtUser_->SetValue(chosen);
}

void GuiDialogSelectOrderPath::onReadOnly(wxCommandEvent&)
{
    // Copied at each click, as selectOrderPath() reads the member and not the checkbox.
    bReadOnly_ = chkReadOnly_->GetValue();
}

} // namespace Zorvel
