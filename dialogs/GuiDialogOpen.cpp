// The open wizard's behaviour: the presets, the three modes, which controls the choices of
// steps 2 and 3 enable, the results the order controller reads, the handlers and the check.
#include "dialogs/GuiDialogOpen.h"

#include "app/Main.h"
#include "app/Messages.h"
#include "base/Convert.h"
#include "base/Files.h"
#include "base/Trace.h"
#include "data/FormatNumber2.h"
#include "data/PropertyCheck.h"
#include "data/ProviderProgram.h"
#include "data/Util.h"
#include "dialogs/StorageLocation.h"
#include "orders/OpenChoice.h"
#include "orders/Order.h"

#include <wx/artprov.h>
#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace Zorvel {

namespace {

// The first selected row of the list as an index into its vector; nothing when no row is
// selected or the row has no entry.
template <typename T>
const T* selectedEntry(const wxListCtrl* list, const std::vector<T>& entries)
{
    const long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
    if (row < 0 || static_cast<std::size_t>(row) >= entries.size())
        return nullptr;
    return &entries[static_cast<std::size_t>(row)];
}

} // namespace

GuiDialogOpen::GuiDialogOpen(const std::wstring& path, const std::wstring& orderId, const std::uint32_t& number,
                             const bool& readOnly, const std::uint32_t& mode, wxWindow* parent)
    : GuiDialog(parent, wxCAPTION | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER)
    , iMode_(mode)
{
    Tuvrin::debugOutput(Tuvrin::debugLineText("+GuiDialogOpen"));
    SetName("dlgOpen");
    createStepPath();
    createStepOrder();
    createStepNumber();
    createButtons();
    initLayout();
    init(path, orderId, number, readOnly);
}

GuiDialogOpen::~GuiDialogOpen()
{
    Tuvrin::debugOutput(Tuvrin::debugLineText("-GuiDialogOpen"));
    lstIdOpen_->ClearAll();
    lstNumberOpen_->ClearAll();
    oOrderIds_.clear();
    oNumbers_.clear();
}

std::array<GuiDialogOpen::PathChoice, 6> GuiDialogOpen::pathChoices() const
{
    return {{{rbnPathArchive_, edtPathArchive_},
             {rbnPathExternal_, edtPathExternal_},
             {rbnPathInternal_, edtPathInternal_},
             {rbnPathProgram_, edtPathProgram_},
             {rbnPathWork_, edtPathWork_},
             {rbnPathUser_, edtPathUser_}}};
}

// ---- Presets and modes

void GuiDialogOpen::init(const std::wstring& path, const std::wstring& orderId, const std::uint32_t& number,
                         const bool& readOnly)
{
    setMode(iMode_);
    const std::wstring wanted = path.empty() ? Main::getProgramProvider()->oData_->oDirectory_.Benutzer : path;
    // A configured location matches only its stored text, letter for letter; anything else is
    // shown as the user's directory.
    const PathChoice matching = pathChoices()[matchingStorageLocation(storageLocations(), wanted)];
    if (matching.radio == rbnPathUser_) {
        useUserPath(wanted);
    } else {
        matching.radio->SetValue(true);
        fillOrderList(wanted);
    }
    selectOrder(orderId);
    selectNumber(number);
    chkIdOpen_->SetValue(readOnly && !isNewChoice());
    // A new order begins with its ID: the user types it right away.
    if (rbnIdNew_->GetValue() && edtIdNew_->IsEnabled())
        edtIdNew_->SetFocus();
}

void GuiDialogOpen::setMode(const std::uint32_t& mode)
{
    const struct {
        const wchar_t* title;
        const char* icon;
    } modes[] = {
        {L"Auftrag erstellen/öffnen", "win32|shell32.dll|16772"},
        {L"Neuer Auftrag", "win32|ieframe.dll|31062"},
        {L"Auftrag öffnen", "win32|shell32.dll|16772"},
    };
    if (mode >= std::size(modes))
        return;
    SetTitle(modes[mode].title);
    if (const wxIcon icon = wxArtProvider::GetIcon(modes[mode].icon, wxART_OTHER); icon.IsOk())
        SetIcon(icon);
    const bool open = mode == modeOpen;
    // Opening starts from an existing order and number; creating from a new ID and number,
    // which step 3 follows.
    rbnIdNew_->Enable(!open);
    rbnIdOpen_->Enable();
    wxRadioButton* order = open ? rbnIdOpen_ : rbnIdNew_;
    order->SetValue(true);
    updateOrderControls(order->GetId());
    iMode_ = mode;
}

// ---- Enabling rules

void GuiDialogOpen::updateOrderControls(const int& id)
{
    const bool open = id == rbnIdOpen_->GetId();
    if (!open && id != rbnIdNew_->GetId())
        return;
    edtIdNew_->Enable(!open);
    lstIdOpen_->Enable(open);
    btnIdOpenPreviewContact_->Enable(open && hasContactFile());
    btnIdOpenPreviewCustomer_->Enable(open && hasCustomerFile());
    // An existing order goes on with one of its numbers, a new one starts with number 01.
    rbnNumberNew_->Enable();
    rbnNumberOpen_->Enable(open);
    wxRadioButton* number = open ? rbnNumberOpen_ : rbnNumberNew_;
    number->SetValue(true);
    if (!open)
        edtNumberNew_->ChangeValue(formatNumber2(Order::firstNumber));
    updateNumberControls(number->GetId());
}

void GuiDialogOpen::updateNumberControls(const int& id)
{
    const bool open = id == rbnNumberOpen_->GetId();
    if (!open && id != rbnNumberNew_->GetId())
        return;
    edtNumberNew_->Enable(!open);
    chkIdOpen_->Enable(open);
    chkIdOpen_->SetValue(false);
    lstNumberOpen_->Enable(open);
    btnNumberOpenPreviewPrintPdf_->Enable(open && hasPdf());
    btnNumberOpenPreviewPrintPlain_->Enable(open && hasPlaintext());
}

// ---- Results

std::wstring GuiDialogOpen::getSelectedPath() const
{
    for (const PathChoice& choice : pathChoices()) {
        if (choice.radio->GetValue())
            return choice.edit->GetValue().ToStdWstring();
    }
    return {};
}

std::wstring GuiDialogOpen::getSelectedOrderId() const
{
    if (rbnIdNew_->GetValue())
        return edtIdNew_->GetValue().ToStdWstring();
    const std::wstring* id = rbnIdOpen_->GetValue() ? selectedEntry(lstIdOpen_, oOrderIds_) : nullptr;
    return id ? *id : std::wstring();
}

std::uint32_t GuiDialogOpen::getSelectedNumber() const
{
    // The field holds only numbers the wizard wrote itself.
    if (rbnNumberNew_->GetValue())
        return edtNumberNew_->GetValue().empty() ? 0 : Tuvrin::toULong(edtNumberNew_->GetValue().ToStdWstring());
    const std::uint32_t* number = rbnNumberOpen_->GetValue() ? selectedEntry(lstNumberOpen_, oNumbers_) : nullptr;
    return number ? *number : 0;
}

bool GuiDialogOpen::isNewChoice() const
{
    return rbnIdNew_->GetValue() || rbnNumberNew_->GetValue();
}

// ---- The check

bool GuiDialogOpen::validate(const bool& silent)
{
    const OpenChoice choice{getSelectedPath(), getSelectedOrderId(), getSelectedNumber(), chkIdOpen_->GetValue(),
                            isNewChoice(), oNumbers_};
    bAccepted_ = false;
    std::wstring failure = unstorableIdFailure();
    if (failure.empty())
        failure = choice.firstFailure();
    if (!failure.empty()) {
        if (!silent)
            showMessage(failure, MessageKind::Error, this);
        return false;
    }
    // A silent check never creates anything: the user confirms that in the wizard.
    if (silent && choice.newOrder)
        return false;
    bAccepted_ = true;
    return true;
}

std::wstring GuiDialogOpen::unstorableIdFailure() const
{
    // A new ID names a directory and is written into the order's scripts, which are
    // Windows-1252; an existing order is used by the name it has.
    if (!rbnIdNew_->GetValue())
        return {};
    const PropertyCheck storable = checkStorable(getSelectedOrderId());
    return storable.eVerdict_ == PropertyCheck::Verdict::Accept ? std::wstring() : storable.sMessage_;
}

// ---- Handlers

void GuiDialogOpen::onCancel(wxCommandEvent&)
{
    bAccepted_ = false;
    Close(false);
}

void GuiDialogOpen::onPreviewContact(wxCommandEvent&)
{
    Order::previewContacts(getSelectedPath(), getSelectedOrderId());
}

void GuiDialogOpen::onPreviewCustomer(wxCommandEvent&)
{
    Order::previewCustomer(getSelectedPath(), getSelectedOrderId());
}

void GuiDialogOpen::onPreviewPdf(wxCommandEvent&)
{
    Order::previewPdf(getSelectedPath(), getSelectedOrderId(), getSelectedNumber());
}

void GuiDialogOpen::onPreviewPlaintext(wxCommandEvent&)
{
    Order::previewPlaintext(getSelectedPath(), getSelectedOrderId(), getSelectedNumber());
}

void GuiDialogOpen::onOK(wxCommandEvent&)
{
    if (validate(false))
        Close(false);
}

void GuiDialogOpen::onBrowse(wxCommandEvent&)
{
    const std::wstring chosen = Util::selectDirectory(Tuvrin::getAbsolutePath(edtPathUser_->GetValue().ToStdWstring()),
                                                      pathQuestion, false, false, this);
    if (!chosen.empty())
        useUserPath(chosen);
}

void GuiDialogOpen::onReadOnlyChanged(wxCommandEvent&)
{
}

void GuiDialogOpen::onPathUserChanged(wxCommandEvent&)
{
    const wxString text = edtPathUser_->GetValue();
    if (!text.empty())
        useUserPath(text);
}

void GuiDialogOpen::useUserPath(const wxString& path)
{
    edtPathUser_->ChangeValue(path);
    rbnPathUser_->SetValue(true);
    fillOrderList(path.ToStdWstring());
}

void GuiDialogOpen::onOrderSelected(wxListEvent& event)
{
    const auto row = static_cast<std::size_t>(static_cast<unsigned long>(event.GetIndex()));
    if (row < oOrderIds_.size())
        selectOrder(oOrderIds_[row]);
}

void GuiDialogOpen::onNumberSelected(wxListEvent& event)
{
    const auto row = static_cast<std::size_t>(static_cast<unsigned long>(event.GetIndex()));
    if (row < oNumbers_.size())
        selectNumber(oNumbers_[row]);
}

void GuiDialogOpen::onOrderRadio(wxCommandEvent& event)
{
    updateOrderControls(event.GetId());
}

void GuiDialogOpen::onNumberRadio(wxCommandEvent& event)
{
    updateNumberControls(event.GetId());
}

void GuiDialogOpen::onPathRadio(wxCommandEvent& event)
{
    for (const PathChoice& choice : pathChoices()) {
        if (event.GetId() != choice.radio->GetId())
            continue;
        // The radios of steps 2 and 3 stay as they are; the new location's lists start empty.
        edtNumberNew_->ChangeValue(formatNumber2(Order::firstNumber));
        fillOrderList(choice.edit->GetValue().ToStdWstring());
        return;
    }
}

} // namespace Zorvel
