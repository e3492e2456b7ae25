// The position editor's behaviour: apply, OK, cancel and reset, the article choice, the buttons
// that bring an automatic value back, the time capture, the protocol buttons and keys, the date
// and time controls and the change handlers that turn a taken-over value into an own one.
//
// The order store fills the panel without change events, so none of these handlers runs while
// the panel is filled.
#include "app/GuiPanelPosition.h"

#include "app/Main.h"
#include "base/Files.h"
#include "base/TimeType.h"
#include "data/DataArticle.h"
#include "data/Decimal.h"
#include "data/DecimalInput.h"
#include "data/FileFailure.h"
#include "data/PropertyCheck.h"
#include "data/ProviderArticle.h"
#include "data/ProviderInvoice.h"
#include "data/Util.h"
#include "dialogs/GuiDialogSelectArticle.h"
#include "guilib/DialogKeys.h"
#include "guilib/MessageBox.h"
#include "orders/DataOrder.h"
#include "orders/Order.h"
#include "orders/PositionEdit.h"
#include "orders/ProviderOrder.h"

#include <string>

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/datectrl.h>
#include <wx/dateevt.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/grid.h>
#include <wx/textctrl.h>
#include <wx/timectrl.h>

namespace Zorvel {

namespace {

const wchar_t* const protocolEndOfText = L"\nEOT\n";

// The order store of the open order, or null.
ProviderOrder* orderStore()
{
    return Order::oCurrent_ ? Order::oCurrent_->oOrder_ : nullptr;
}

// The status text after a typed rate of 0 was stored: 0 stands for the article's rate, which the
// files rely on, so a user who meant a rate of 0 % learns the rate the position has instead.
std::wstring articleRateNote(const Decimal<1>& rate)
{
    return L"0 steht für den Steuersatz des Artikels: Die Position hat " + rate.formatFixedPoint(L"%0.1f") +
           L" % MwSt.";
}

// A handler called from code: the handlers read nothing of their event.
wxCommandEvent commandEvent()
{
    return wxCommandEvent(wxEVT_BUTTON);
}

} // namespace

bool GuiPanelPosition::canEdit() const
{
    return !bReadOnly_ && orderStore();
}

bool GuiPanelPosition::textsStorable()
{
    for (wxTextCtrl* field : {edtArticleText_, edtProtocol_, edtCapture_}) {
        const PropertyCheck check = checkStorable(field->GetValue().ToStdWstring());
        if (check.eVerdict_ == PropertyCheck::Verdict::Veto) {
            showMessage(check.sMessage_, MessageKind::Error, this);
            field->SetFocus();
            return false;
        }
    }
    return true;
}

bool GuiPanelPosition::typedNumbersAccepted()
{
    const struct {
        wxTextCtrl* field;
        PropertyCheck (*check)(const std::wstring&);
    } fields[] = {
        {edtArticleAmount_, checkAmountInput},
        {edtArticlePriceUnit_, checkAmountInput},
        {edtArticleVat_, checkTenthsInput},
    };
    for (const auto& [field, check] : fields) {
        if (!applyInputCheck(*field, checkTypedText(*field, check), this))
            return false;
    }
    return typedRateKnown();
}

bool GuiPanelPosition::typedRateKnown()
{
    const ProviderInvoice* invoice = Main::getInvoiceProvider();
    if (!edtArticleVat_->IsModified() || !invoice)
        return true;
    const Decimal<1> rate(edtArticleVat_->GetValue().ToStdWstring());
    return applyInputCheck(*edtArticleVat_, invoice->checkPositionRate(rate), this);
}

bool GuiPanelPosition::amountInRange()
{
    return applyInputCheck(*edtArticleAmount_,
                           checkPositionAmount(edtArticleAmount_->GetValue().ToStdWstring(),
                                               edtArticlePriceUnit_->GetValue().ToStdWstring()),
                           this);
}

void GuiPanelPosition::setPending(bool pending)
{
    // A clicked button holds the focus: the protocol, where the editor opens, takes it over.
    Ondari::enableKeepingKeys(btnApply_, pending, edtProtocol_);
    Ondari::enableKeepingKeys(btnReset_, pending, edtProtocol_);
}

// ---- Apply, OK, cancel, reset

bool GuiPanelPosition::storePosition(ProviderOrder& store)
{
    if (!textsStorable() || !typedNumbersAccepted() || !amountInRange())
        return false;
    const bool zeroRateTyped = edtArticleVat_->IsModified() && !edtArticleVat_->IsEmpty() &&
                               Decimal<1>(edtArticleVat_->GetValue().ToStdWstring()) == zeroDecimal1;
    // Each message names the cause a failed step of files met, such as a full disk.
    const auto fail = [this](const wchar_t* text) {
        showMessage(withFileError(text), MessageKind::Error, this);
        return false;
    };
    Tuvrin::clearFileError();
    PositionEdit edit = store.savePosition(this, uPosition_);
    if (!edit.isSaved())
        return fail(L"Die Position konnte nicht gespeichert werden!");
    Tuvrin::clearFileError();
    if (!store.save()) {
        // The record and the protocol file go back to what the files hold; the panel keeps what
        // was typed, for another try.
        edit.takeBack();
        return fail(L"Die Position konnte nicht geschrieben werden!");
    }
    // The record holds no own value for a taken-over one (a VAT rate of 0 would count as tax
    // free) until it is read back from the file, which stores the effective values.
    if (!store.load())
        return fail(L"Die Position konnte nicht gelesen werden!");
    const DataOrder::Position* stored = store.oData_->getPosition(uPosition_);
    if (zeroRateTyped && stored)
        Main::setStatusText(articleRateNote(stored->getArticleVat()));
    return true;
}

void GuiPanelPosition::onApply(wxCommandEvent&)
{
    if (!canEdit())
        return;
    ProviderOrder* store = orderStore();
    const long insertion = edtProtocol_->GetInsertionPoint();
    if (!storePosition(*store))
        return;
    // Filling the panel again sets every value and colour as the stored position has them.
    if (!store->loadPosition(this, uPosition_)) {
        showMessage(L"Die Position konnte nicht geladen werden!", MessageKind::Error, this);
        return;
    }
    edtProtocol_->SetInsertionPoint(insertion);
    setPending(false);
}

void GuiPanelPosition::onOK(wxCommandEvent&)
{
    ProviderOrder* store = orderStore();
    if (!store)
        return;
    if (!bReadOnly_ && btnApply_->IsEnabled() && !storePosition(*store))
        return;
    GetParent()->Close(true);
}

void GuiPanelPosition::onCancel(wxCommandEvent&)
{
    GetParent()->Close(true);
}

void GuiPanelPosition::onReset(wxCommandEvent&)
{
    if (!canEdit())
        return;
    if (!orderStore()->loadPosition(this, uPosition_)) {
        showMessage(L"Die Position konnte nicht geladen werden!", MessageKind::Error, this);
        return;
    }
    setPending(false);
}

// ---- Article

void GuiPanelPosition::chooseArticle(std::uint32_t index)
{
    if (ProviderOrder::applyArticle(this, index)) {
        cmbArticle_->SetSelection(static_cast<int>(index));
        setPending(true);
        return;
    }
    // The fields still show the article taken over last; the box goes back to its line.
    ProviderArticle* articles = Main::getArticleProvider();
    const DataArticle* shown =
        articles ? articles->findArticle(edtArticleNumber_->GetValue().ToStdWstring()) : nullptr;
    cmbArticle_->SetSelection(shown ? static_cast<int>(shown->stRow_) : wxNOT_FOUND);
}

void GuiPanelPosition::onArticleSelect(wxCommandEvent&)
{
    if (!canEdit())
        return;
    std::uint32_t index = 0;
    if (GuiDialogSelectArticle::selectArticle(&index, this))
        chooseArticle(index);
}

void GuiPanelPosition::onArticleChanged(wxCommandEvent&)
{
    if (canEdit() && cmbArticle_->GetSelection() != wxNOT_FOUND)
        chooseArticle(static_cast<std::uint32_t>(cmbArticle_->GetSelection()));
}

void GuiPanelPosition::restoreAutomaticValue(wxTextCtrl* field)
{
    if (bReadOnly_)
        return;
    // An empty own value lets the stored position fall back to the automatic one.
    field->ChangeValue(wxEmptyString);
    wxCommandEvent event = commandEvent();
    onApply(event);
}

void GuiPanelPosition::onArticleText(wxCommandEvent&)
{
    restoreAutomaticValue(edtArticleText_);
}

void GuiPanelPosition::onArticlePriceUnit(wxCommandEvent&)
{
    restoreAutomaticValue(edtArticlePriceUnit_);
}

void GuiPanelPosition::onArticleVat(wxCommandEvent&)
{
    restoreAutomaticValue(edtArticleVat_);
}

void GuiPanelPosition::onCapture(wxCommandEvent&)
{
    restoreAutomaticValue(edtCapture_);
}

// ---- Time capture

void GuiPanelPosition::onPeriods(wxCommandEvent&)
{
    if (!canEdit())
        return;
    ProviderOrder::captureTimes(this);
    setPending(true);
}

// ---- Protocol

void GuiPanelPosition::onProtocolDelete(wxCommandEvent&)
{
    if (!protocolEditable() || edtProtocol_->IsEmpty())
        return;
    if (showMessage(L"Wollen Sie das Protokoll wirklich leeren?", MessageKind::Warning, this, wxYES_NO) != wxYES)
        return;
    edtProtocol_->ChangeValue(wxEmptyString);
    wxCommandEvent event = commandEvent();
    onApply(event);
}

void GuiPanelPosition::onProtocolEndOfText(wxCommandEvent&)
{
    if (protocolEditable())
        edtProtocol_->WriteText(protocolEndOfText);
}

void GuiPanelPosition::onProtocolTime(wxCommandEvent&)
{
    if (protocolEditable())
        edtProtocol_->WriteText(Tuvrin::TimeType::now().format(L"%H:%M"));
}

void GuiPanelPosition::onProtocolImport(wxCommandEvent&)
{
    if (!protocolEditable())
        return;
    std::wstring text = Order::importProtocol(uPosition_, true);
    if (text.empty())
        return;
    // The text control holds line feeds alone; the protocol file gets "\r\n" again when saved.
    std::erase(text, L'\r');
    edtProtocol_->WriteText(text);
    wxCommandEvent event = commandEvent();
    onApply(event);
}

void GuiPanelPosition::onProtocolTemplate(wxCommandEvent&)
{
    if (!protocolEditable())
        return;
    const bool hadText = !edtProtocol_->IsEmpty();
    if (hadText && showMessage(L"Wenn Sie die Vorlage einfügen, wird der bisherige Inhalt entfernt. Möchten Sie "
                               L"fortsetzen?",
                               MessageKind::Warning, this, wxYES_NO) != wxYES)
        return;
    std::wstring text = Order::importProtocol(uPosition_, false);
    // A missing template (reported by the import) keeps a protocol the user wrote.
    if (hadText && text.empty())
        return;
    std::erase(text, L'\r');
    edtProtocol_->ChangeValue(text);
    wxCommandEvent event = commandEvent();
    onApply(event);
}

void GuiPanelPosition::onProtocolKeyUp(wxKeyEvent& event)
{
    if (!protocolEditable()) {
        event.Skip();
        return;
    }
    wxCommandEvent command = commandEvent();
    switch (event.GetKeyCode()) {
    case WXK_F6:
        onProtocolTime(command);
        return;
    case WXK_F8:
        onProtocolEndOfText(command);
        return;
    default:
        event.Skip();
    }
}

void GuiPanelPosition::onCharHook(wxKeyEvent& event)
{
    if (leaveTimePicker(event))
        return;
    if (bReadOnly_ || !event.ControlDown()) {
        event.Skip();
        return;
    }
    wxCommandEvent command = commandEvent();
    switch (event.GetUnicodeKey()) {
    case 'D':
        onProtocolDelete(command);
        return;
    case 'O':
        onProtocolImport(command);
        return;
    case 'S':
        if (!btnApply_->IsEnabled())
            break;
        onApply(command);
        return;
    case 'Y':
        onProtocolTemplate(command);
        return;
    default:
        break;
    }
    event.Skip();
}

// ---- Date and time

bool GuiPanelPosition::leaveTimePicker(const wxKeyEvent& event)
{
    if (event.GetKeyCode() != WXK_TAB || event.ControlDown() || event.AltDown())
        return false;
    const wxWindow* focus = FindFocus();
    if (!focus || (focus != tpcDateTime_ && focus->GetParent() != tpcDateTime_))
        return false;
    tpcDateTime_->Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
    return true;
}

void GuiPanelPosition::onPeriodsTabbing(wxGridEvent& event)
{
    if (grdPeriods_->GetGridCursorRow() >= 0) {
        event.Skip();
        return;
    }
    grdPeriods_->Navigate(event.ShiftDown() ? wxNavigationKeyEvent::IsBackward : wxNavigationKeyEvent::IsForward);
}

void GuiPanelPosition::showDateTime(const wxDateTime& dateTime, const wxWindow* keep)
{
    if (keep != calDateTime_)
        calDateTime_->SetDate(dateTime);
    if (keep != dpcDateTime_)
        dpcDateTime_->SetValue(dateTime);
    if (keep != tpcDateTime_)
        tpcDateTime_->SetValue(dateTime);
}

void GuiPanelPosition::onCalendarChanged(wxCalendarEvent&)
{
    if (bReadOnly_)
        return;
    showDateTime(Util::combineDateTime(calDateTime_->GetDate(), tpcDateTime_->GetValue()), calDateTime_);
    setPending(true);
}

void GuiPanelPosition::onDateChanged(wxDateEvent&)
{
    if (bReadOnly_)
        return;
    showDateTime(Util::combineDateTime(dpcDateTime_->GetValue(), tpcDateTime_->GetValue()), dpcDateTime_);
    setPending(true);
}

void GuiPanelPosition::onTimeChanged(wxDateEvent&)
{
    if (bReadOnly_)
        return;
    showDateTime(Util::combineDateTime(dpcDateTime_->GetValue(), tpcDateTime_->GetValue()), tpcDateTime_);
    setPending(true);
}

void GuiPanelPosition::onDateTimeNow(wxCommandEvent&)
{
    if (bReadOnly_)
        return;
    wxDateTime now = wxDateTime::Now();
    now.SetSecond(0);
    now.SetMillisecond(0);
    showDateTime(now, nullptr);
    setPending(true);
}

// ---- Own values

void GuiPanelPosition::markOwnValue(wxWindow* field)
{
    if (bReadOnly_)
        return;
    ProviderOrder::markField(field, false);
    setPending(true);
}

void GuiPanelPosition::onAmountChanged(wxCommandEvent&)
{
    markOwnValue(edtArticleAmount_);
}

void GuiPanelPosition::onPriceChanged(wxCommandEvent& event)
{
    markOwnValue(static_cast<wxWindow*>(event.GetEventObject()));
}

void GuiPanelPosition::onArticleTextChanged(wxCommandEvent&)
{
    markOwnValue(edtArticleText_);
}

void GuiPanelPosition::onCaptureChanged(wxCommandEvent&)
{
    markOwnValue(edtCapture_);
}

void GuiPanelPosition::onProtocolChanged(wxCommandEvent&)
{
    markOwnValue(edtProtocol_);
}

void GuiPanelPosition::onTechniciansToggled(wxCommandEvent&)
{
    if (!bReadOnly_)
        setPending(true);
}

} // namespace Zorvel
