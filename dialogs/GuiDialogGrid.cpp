#include "dialogs/GuiDialogGrid.h"

#include "base/Trace.h"
#include "guilib/MessageBox.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>

namespace Zorvel {

GuiDialogGrid::GuiDialogGrid(wxWindow* parent)
    : GuiDialog(parent, wxCAPTION | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER)
    , bLayoutPending_(false)
    , btnApply_(nullptr)
    , btnCancel_(nullptr)
    , btnOK_(nullptr)
    , btnReset_(nullptr)
    , grdData_(nullptr)
    , sizButtons_(nullptr)
    , sizMain_(nullptr)
{
    Tuvrin::debugLine("+GuiDialogGrid");
    Bind(wxEVT_PAINT, [this](wxPaintEvent& event) { onPaint(event); });
    Bind(wxEVT_SIZE, [this](wxSizeEvent& event) { onSize(event); });
    Bind(wxEVT_GRID_CELL_CHANGED, [this](wxGridEvent& event) { onCellChanged(event); });
    Bind(wxEVT_GRID_CELL_CHANGING, [this](wxGridEvent& event) { onCellChanging(event); });

    grdData_ = new wxGrid(this, wxID_ANY, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "grdData");
    grdData_->SetDefaultCellBackgroundColour(grdData_->GetLabelBackgroundColour());

    btnReset_ = addButton(L"&Zurücksetzen", "btnReset", "win32|comres.dll|2864",
                          L"Alle aktuellen Änderungen zurücksetzen.", &GuiDialogGrid::onReset, false);
    btnOK_ = addButton("&OK", "btnOK", "win32|comres.dll|2859", L"Änderungen übernehmen und Fenster schließen.",
                       &GuiDialogGrid::onOK, true);
    btnCancel_ = addButton("&Abbrechen", "btnCancel", "win32|comres.dll|2861",
                           L"Alle Änderungen verwerfen und Fenster schließen.", &GuiDialogGrid::onCancel, true);
    btnApply_ = addButton(L"Ü&bernehmen", "btnApply", "win32|comres.dll|2863", L"Änderungen übernehmen.",
                          &GuiDialogGrid::onApply, false);

    sizButtons_ = new wxBoxSizer(wxHORIZONTAL);
    sizButtons_->Add(btnReset_, 0, wxALL, 1);
    sizButtons_->AddStretchSpacer(1);
    sizButtons_->Add(btnOK_, 0, wxALL, 1);
    sizButtons_->Add(btnCancel_, 0, wxALL, 1);
    sizButtons_->Add(btnApply_, 0, wxALL, 1);

    sizMain_ = new wxBoxSizer(wxVERTICAL);
    sizMain_->Add(grdData_, 1, wxALL | wxEXPAND, 1);
    sizMain_->Add(sizButtons_, 0, wxEXPAND, 0);
    SetSizer(sizMain_, true);

    GuiDialogGrid::initLayout();
}

GuiDialogGrid::~GuiDialogGrid()
{
    Tuvrin::debugLine("-GuiDialogGrid");
}

wxButton* GuiDialogGrid::addButton(const wxString& label, const wxString& name, const char* artId,
                                   const wxString& tooltip, void (GuiDialogGrid::*handler)(wxCommandEvent&),
                                   bool enabled)
{
    auto* button = new wxButton(this, wxID_ANY, label, wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, name);
    if (const wxBitmap bitmap = wxArtProvider::GetBitmap(artId, wxART_BUTTON); bitmap.IsOk())
        button->SetBitmap(bitmap, wxLEFT);
    button->SetToolTip(tooltip);
    button->Bind(wxEVT_BUTTON, [this, handler](wxCommandEvent& event) { (this->*handler)(event); });
    button->Enable(enabled);
    return button;
}

void GuiDialogGrid::initLayout()
{
    SetMinSize(wxSize(800, 600));
    SetSize(-1, -1, 800, 600, wxSIZE_USE_EXISTING);
}

void GuiDialogGrid::setWindowIcon(const char* artId)
{
    if (const wxIcon icon = wxArtProvider::GetIcon(artId, wxART_OTHER); icon.IsOk())
        SetIcon(icon);
}

// ---- Handlers without a list behind them

void GuiDialogGrid::onApply(wxCommandEvent&)
{
    Ondari::messageBox(L"Schaltfläche nicht implementiert!", "Debug", wxOK | wxICON_WARNING, this);
}

void GuiDialogGrid::onOK(wxCommandEvent& event)
{
    GuiDialogGrid::onApply(event);
}

void GuiDialogGrid::onReset(wxCommandEvent& event)
{
    GuiDialogGrid::onApply(event);
}

void GuiDialogGrid::onCancel(wxCommandEvent&)
{
    Close(true);
}

void GuiDialogGrid::onCellChanged(wxGridEvent&)
{
    btnApply_->Enable();
    btnReset_->Enable();
}

void GuiDialogGrid::onCellChanging(wxGridEvent&)
{
}

void GuiDialogGrid::onPaint(wxPaintEvent& event)
{
    if (bLayoutPending_)
        layoutColumns();
    event.Skip();
}

void GuiDialogGrid::onSize(wxSizeEvent& event)
{
    bLayoutPending_ = true;
    event.Skip();
}

void GuiDialogGrid::layoutColumns()
{
    bLayoutPending_ = false;
    fitGridColumn(grdData_, -1);
}

} // namespace Zorvel
