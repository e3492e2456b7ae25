// The open wizard's behaviour: the presets, the three modes, the results the order controller
// reads, the handlers and the check. The rules of the steps are those of OpenWizardModel.
#include "dialogs/GuiDialogOpen.h"

#include "base/Files.h"
#include "base/Trace.h"
#include "data/Util.h"
#include "dialogs/StorageLocation.h"
#include "guilib/ArtControls.h"
#include "guilib/MessageBox.h"
#include "orders/Order.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>

namespace Zorvel {

// The builders must run before initLayout() and init(), which work on the controls they create.
// Called from a constructor, these virtual methods are this class's own, even if a subclass
// overrides them.
GuiDialogOpen::GuiDialogOpen(const std::wstring& path, const std::wstring& orderId, const std::uint32_t& number,
                             const bool& readOnly, const std::uint32_t& mode, wxWindow* parent)
    : GuiDialog(parent, wxCAPTION | wxCLOSE_BOX | wxMAXIMIZE_BOX | wxRESIZE_BORDER)
    , iMode_(mode)
{
    Tuvrin::debugLine("+GuiDialogOpen");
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
    Tuvrin::debugLine("-GuiDialogOpen");
    // The controls still exist here; the base window's destructor deletes its children after this
    // body.
    lstIdOpen_->ClearAll();
    lstNumberOpen_->ClearAll();
    oOrderIds_.clear();
    oNumbers_.clear();
}

// The position is part of the contract: init() indexes this array with the result of
// matchingStorageLocation(), so a row moved here alone would check the wrong radio.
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
    showMode(iMode_);
    // There is no takeControls() before this, unlike in the later changes: the controls do not
    // show the model yet, and reading them back would overwrite the preset.
    oModel_.preset(path, orderId, number, readOnly, iMode_);
    // A configured location matches only its stored text, letter for letter; anything else is
    // shown as the user's directory.
    const std::wstring& wanted = oModel_.selectedPath();
    // Index 2, for instance, gives rbnPathInternal_ and 5 gives rbnPathUser_. Only the user's
    // directory gets its field text from the preset. The radio has to be set here because
    // showState() leaves step 1 alone.
    const PathChoice matching = pathChoices()[matchingStorageLocation(storageLocations(), wanted)];
    if (matching.radio == rbnPathUser_)
        checkUserPath(wanted);
    else
        matching.radio->SetValue(true);
    // Both lists are filled before showState(), which selects the chosen rows and so needs them to
    // exist.
    showOrderList();
    showNumberList();
    showState();
    // A new order begins with its ID: the user types it right away.
    if (rbnIdNew_->GetValue() && edtIdNew_->IsEnabled())
        edtIdNew_->SetFocus();
}

bool GuiDialogOpen::showMode(const std::uint32_t& mode)
{
    const struct {
        const wchar_t* title;
        const char* icon;
    } modes[] = {
        {L"Auftrag erstellen/öffnen", "win32|shell32.dll|16772"},
        {L"Neuer Auftrag", "win32|ieframe.dll|31062"},
        {L"Auftrag öffnen", "win32|shell32.dll|16772"},
    };
    // The mode is the index into the table: 0 to 2 are valid, 3 and above leave title and icon as
    // they were.
    if (mode >= std::size(modes))
        return false;
    SetTitle(modes[mode].title);
    Ondari::setArtIcon(this, modes[mode].icon);
    return true;
}

void GuiDialogOpen::setMode(const std::uint32_t& mode)
{
    if (!showMode(mode))
        return;
    // showState() writes the whole model into steps 2 and 3, so an ID typed since the last change
    // would be lost if it were not read into the model first.
    takeControls();
    oModel_.setMode(mode);
    showState();
    iMode_ = mode;
}

// ---- Changes of the steps: the user's input first, then the change, then what it shows

void GuiDialogOpen::updateOrderControls(const int& id)
{
    // One flag covers both radios: true for rbnIdOpen_, false for rbnIdNew_. The next test drops
    // every other id, which would otherwise count as "new".
    const bool open = id == rbnIdOpen_->GetId();
    if (!open && id != rbnIdNew_->GetId())
        return;
    takeControls();
    oModel_.updateOrderControls(open);
    showState();
}

void GuiDialogOpen::updateNumberControls(const int& id)
{
    const bool open = id == rbnNumberOpen_->GetId();
    if (!open && id != rbnNumberNew_->GetId())
        return;
    takeControls();
    oModel_.updateNumberControls(open);
    showState();
}

// The location goes to the model as an argument, but takeControls() also reads it from step 1, so
// callers set the radio and its field first. The number list is rebuilt too, since its rows belong
// to an order of the previous location.
void GuiDialogOpen::fillOrderList(const std::wstring& location)
{
    takeControls();
    oModel_.fillOrderList(location);
    showOrderList();
    showNumberList();
    showState();
}

// Only the number list is rebuilt; the order list keeps its rows, and with them the strings in
// oOrderIds_ that `orderId` may refer to.
void GuiDialogOpen::selectOrder(const std::wstring& orderId)
{
    takeControls();
    oModel_.selectOrder(orderId);
    showNumberList();
    showState();
}

void GuiDialogOpen::selectNumber(const std::uint32_t& number)
{
    takeControls();
    oModel_.selectNumber(number);
    showState();
}

// ---- Results

std::wstring GuiDialogOpen::getSelectedPath() const
{
    // oModel_ is only as new as the last change of a step. An ID typed after that stands in
    // edtIdNew_ alone, so each getter reads the controls again.
    return currentModel().selectedPath();
}

std::wstring GuiDialogOpen::getSelectedOrderId() const
{
    return currentModel().selectedOrderId();
}

std::uint32_t GuiDialogOpen::getSelectedNumber() const
{
    return currentModel().selectedNumber();
}

// ---- The check

bool GuiDialogOpen::validate(const bool& silent)
{
    // The check works on a copy, so neither a failure nor a silent run alters oModel_ or the
    // controls.
    const OpenWizardModel choice = currentModel();
    // Cleared first, so that both early returns leave an earlier acceptance withdrawn.
    bAccepted_ = false;
    const std::wstring failure = choice.firstFailure();
    if (!failure.empty()) {
        if (!silent)
            showMessage(failure, MessageKind::Error, this);
        return false;
    }
    // A silent check never creates anything: the user confirms that in the wizard.
    if (silent && choice.isNewChoice())
        return false;
    bAccepted_ = true;
    return true;
}

// ---- Handlers

void GuiDialogOpen::onCancel(wxCommandEvent&)
{
    // An earlier successful validate() may have left this set, and the controller would then take
    // the cancelled choice.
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
    // The number is passed as well, since a printout belongs to one data file; the contact and
    // customer previews need only the order.
    Order::previewPdf(getSelectedPath(), getSelectedOrderId(), getSelectedNumber());
}

void GuiDialogOpen::onPreviewPlaintext(wxCommandEvent&)
{
    Order::previewPlaintext(getSelectedPath(), getSelectedOrderId(), getSelectedNumber());
}

void GuiDialogOpen::onOK(wxCommandEvent&)
{
    // A refused choice keeps the wizard open behind its error box, with the input unchanged.
    if (validate(false))
        Close(false);
}

void GuiDialogOpen::onBrowse(wxCommandEvent&)
{
    const std::wstring chosen = Util::selectDirectory(Tuvrin::getAbsolutePath(edtPathUser_->GetValue().ToStdWstring()),
                                                      pathQuestion, false, false, this);
    // An empty result leaves the location and both lists as they are.
    if (!chosen.empty())
        useUserPath(chosen);
}

void GuiDialogOpen::onReadOnlyChanged(wxCommandEvent&)
{
}

void GuiDialogOpen::onPathUserChanged(wxCommandEvent&)
{
    const wxString text = edtPathUser_->GetValue();
    // Enter in an empty field is ignored, so the lists of the present location stay.
    if (!text.empty())
        useUserPath(text);
}

void GuiDialogOpen::checkUserPath(const wxString& path)
{
    edtPathUser_->ChangeValue(path);
    // Setting a radio from code sends no event, so onPathRadio() does not run; a caller that needs
    // the new lists must fill them itself.
    rbnPathUser_->SetValue(true);
}

void GuiDialogOpen::useUserPath(const wxString& path)
{
    // Must precede fillOrderList(), whose takeControls() reads the location from this radio and
    // field.
    checkUserPath(path);
    fillOrderList(path.ToStdWstring());
}

// The list reports a row the user moves to twice, as focused and as selected (or only one of
// them, when its cursor already stood there): the second report finds it chosen.
void GuiDialogOpen::onOrderSelected(wxListEvent& event)
{
    // An event without a row carries -1, which becomes a huge unsigned value (4294967295 with a
    // 32-bit long) and fails the size test below.
    const auto row = static_cast<std::size_t>(static_cast<unsigned long>(event.GetIndex()));
    if (row < oOrderIds_.size() && !oModel_.isChosenOrderRow(event.GetIndex()))
        chooseMovedRow(lstIdOpen_, [&] { selectOrder(oOrderIds_[row]); });
}

void GuiDialogOpen::onNumberSelected(wxListEvent& event)
{
    const auto row = static_cast<std::size_t>(static_cast<unsigned long>(event.GetIndex()));
    // selectNumber() rebuilds neither list, so the reference into oNumbers_ stays valid during the
    // call.
    if (row < oNumbers_.size() && !oModel_.isChosenNumberRow(event.GetIndex()))
        chooseMovedRow(lstNumberOpen_, [&] { selectNumber(oNumbers_[row]); });
}

void GuiDialogOpen::chooseMovedRow(wxListCtrl* list, const std::function<void()>& choose)
{
    // While this is set, selectRow() skips this list but still serves the other one: a move in the
    // order list can highlight a number at once.
    lstMoving_ = list;
    choose();
    // Left set, it would keep later changes made from code from highlighting their row in this
    // list.
    lstMoving_ = nullptr;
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
    // An id that belongs to none of the six radios runs through the loop and changes nothing.
    for (const PathChoice& choice : pathChoices()) {
        if (event.GetId() != choice.radio->GetId())
            continue;
        // The radios of steps 2 and 3 stay as they are; the new location's lists start empty.
        takeControls();
        oModel_.changeLocation(choice.edit->GetValue().ToStdWstring());
        showOrderList();
        showNumberList();
        showState();
        return;
    }
}

} // namespace Zorvel
