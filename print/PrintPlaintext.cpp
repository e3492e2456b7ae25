/*
 * Turns the gathered records into the plain-text document and offers it as a file or as a print
 * preview. The constructor composes the layout once, for one order date; exportText and print then
 * each paginate that same layout, the first into encoded bytes for the base's exportBytes, the
 * second into page texts for the printouts. Notices from the pagination are shown to the user but
 * do not stop either path.
 */
#include "print/PrintPlaintext.h"

#include "base/Files.h"
#include "data/DataPrint.h"
#include "data/FormatNumber2.h"
#include "data/ProviderPrint.h"
#include "guilib/DialogSelectDate.h"
#include "guilib/DocumentClock.h"
#include "guilib/MessageBox.h"
#include "orders/Order.h"

namespace Zorvel {

// The base constructor has already run its checks; when it was not ready, oLayout_ stays empty and
// sReason_ tells why.
PrintPlaintext::PrintPlaintext(const wxDateTime& orderDate)
    : oOrderDate_(orderDate)
{
    if (!bReady_)
        return;
    // So far the flag only vouched for the records; it is set again once the layout is composed
    // and the file name and dialog texts are in place.
    bReady_ = false;
    oLayout_.emplace(*this, oPrintProvider_->oData_->oPlaintext_);
    if (!oOrderDate_.IsValid())
        askOrderDate();
    oLayout_->compose(oOrderDate_);
    sFileName_ = formatNumber2(uNumber_) + L".txt";
    sDirectory_ = Tuvrin::joinPath(Order::getLocation(), Order::getId());
    sDialogTitle_ = L"Auftrag als Klartext-Rechnung exportieren";
    sFileFilter_ = L"Textdateien (*.txt)|*.txt";
    bReady_ = true;
}

PrintPlaintext::~PrintPlaintext() = default;

void PrintPlaintext::askOrderDate()
{
    // Set before the dialog opens, so that every outcome except a confirmed one simply keeps this
    // date.
    oOrderDate_ = documentNow();
    auto* dialog = new Ondari::DialogSelectDate(oParent_);
    dialog->setTitle(L"Auftragsdatum auswählen.");
    dialog->setDate(oOrderDate_);
    dialog->ShowModal();
    switch (dialog->getResult()) {
    case Ondari::DialogSelectDate::resultConfirmed:
        oOrderDate_ = dialog->getDate();
        break;
    case Ondari::DialogSelectDate::resultInvalid:
        showMessage(L"Ungültiges Auftragsdatum!\n\nStattdessen wird das heutige Datum verwendet.", MessageKind::Warning);
        break;
    default:
        showMessage(L"Verwende heutiges Datum als Auftragsdatum!", MessageKind::Warning);
        break;
    }
    // The result and the date are read before this; the toolkit's windows are released with
    // Destroy, not delete.
    dialog->Destroy();
}

void PrintPlaintext::showNotReady() const
{
    showMessage(sReason_.empty() ? L"Export nicht bereit!" : sReason_, MessageKind::Error);
}

std::vector<std::wstring> PrintPlaintext::paginate(const std::int32_t& extraColumns,
                                                   const std::int32_t& extraRows) const
{
    // Gives no pages when the constructor stopped before making the layout.
    if (!oLayout_)
        return {};
    PlaintextLayout::Pages pages = oLayout_->paginate(extraColumns, extraRows);
    showNotices(pages.oNotices_);
    // A member of a local object is not moved implicitly on return; without the move all page
    // texts would be copied.
    return std::move(pages.oTexts_);
}

void PrintPlaintext::showNotices(const std::vector<PlaintextLayout::Notice>& notices) const
{
    for (const PlaintextLayout::Notice& notice : notices)
        showMessage(notice.sText_, notice.bError_ ? MessageKind::Error : MessageKind::Warning);
}

bool PrintPlaintext::exportText()
{
    if (!bReady_) {
        showNotReady();
        return false;
    }
    PlaintextLayout::Export exported = oLayout_->exportBytes();
    showNotices(exported.oNotices_);
    return exportBytes(std::move(exported.sBytes_));
}

std::wstring PrintPlaintext::previewTitle() const
{
    // The neutral wording remains when there is no order data or its type is neither of the two
    // below.
    std::wstring kind = L" vom Auftrag ";
    if (oOrderData_ && oOrderData_->Typ == L"Angebot")
        kind = L" des Angebots ";
    else if (oOrderData_ && oOrderData_->Typ == L"Rechnung")
        kind = L" der Rechnung ";
    return L"Druckansicht" + kind + sOrderId_ + L"-" + formatNumber2(uNumber_);
}

bool PrintPlaintext::print()
{
    if (!bReady_) {
        showNotReady();
        return false;
    }
    const std::vector<std::wstring> pages = paginate(0, PlaintextLayout::printExtraRows);
    const std::wstring title = previewTitle();
    // The paper is given explicitly: the toolkit's default depends on the system's locale.
    wxPrintData paper;
    paper.SetPaperId(wxPAPER_A4);
    paper.SetOrientation(wxPORTRAIT);
    // The preview needs two separate printouts, one to show and one to print from, and owns both;
    // deleting it in the failure branch below frees them as well.
    auto* preview = new wxPrintPreview(new Printout(title, this, pages, false), new Printout(title, this, pages, true),
                                       &paper);
    if (!preview->IsOk()) {
        showMessage(L"Druckvorschau konnte nicht initialisiert werden!", MessageKind::Error);
        delete preview;
        return false;
    }
    auto* frame = new wxPreviewFrame(preview, oParent_, title, wxDefaultPosition, wxDefaultSize,
                                     wxDEFAULT_FRAME_STYLE, L"frmPrintPreview");
    // Creates the control bar and the canvas, so it must come before showPreview, which searches
    // for the buttons, and before the focus is set. From here on the frame owns the preview.
    frame->Initialize();
    showPreview(frame);
    frame->Show();
    frame->Maximize();
    // The window manager leaves the main window active, disabled as it now is, and no key would
    // reach the preview: it is raised, and its page takes the keyboard (Escape closes, the page
    // keys scroll, Alt+S is "Schließen").
    frame->Raise();
    preview->GetCanvas()->SetFocus();
    // True means that the preview is open, not that anything was printed.
    return true;
}

} // namespace Zorvel
