/*
 * Holds what the printable documents have in common: the checks that decide whether a document can
 * be made, the writing of its content to a file, and the dressing of the preview window. The
 * constructor leaves its outcome in bReady_ and sReason_. Both exports run through exportWith,
 * which goes from the content through the save dialog and the directory to the writing and the
 * viewer, and stops at the first step before the viewer that fails. The dialog hands its result on
 * through sDirectory_ and sFileName_, which the later steps read.
 */
#include "print/Print.h"

#include "base/Convert.h"
#include "base/Files.h"
#include "base/System.h"
#include "data/StoreAccess.h"
#include "guilib/MessageBox.h"
#include "orders/Order.h"

#include <wx/artprov.h>
#include <wx/button.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/frame.h>
#include <wx/print.h>
#include <wx/statusbr.h>

namespace Zorvel {

namespace {

// Pairs a button id with its tooltip; showPreview looks each id up in the frame and passes over an
// entry that has no button there.
struct PreviewButton {
    int id;
    const wchar_t* tooltip;
};

// The control bar's buttons as the toolkit makes them, and what they tell the user.
const PreviewButton previewButtons[] = {
    {wxID_PREVIEW_FIRST, L"Erste Seite anzeigen."},
    {wxID_PREVIEW_PREVIOUS, L"Vorherige Seite anzeigen."},
    {wxID_PREVIEW_NEXT, L"Nächste Seite anzeigen."},
    {wxID_PREVIEW_LAST, L"Letzte Seite anzeigen."},
    {wxID_PREVIEW_ZOOM_OUT, L"Aus der Seite heraus zoomen (Ctrl + Mausrad hoch)."},
    {wxID_PREVIEW_ZOOM_IN, L"In die Seite hinein zoomen (Ctrl + Mausrad runter)."},
    {wxID_PREVIEW_PRINT, L"Dieses Dokument drucken."},
    {wxID_PREVIEW_CLOSE, L"Dieses Fenster schließen (ESC / Alt + F4)."},
};

constexpr int previewButtonHeight = 32;
constexpr int printButtonWidth = 64;

void showError(const std::wstring& text)
{
    showMessage(text, MessageKind::Error);
}

} // namespace

// Each early return sets sReason_ and leaves bReady_ at its initial false, so callers can show why
// the document is not available.
Print::Print()
{
    const Order* order = Order::oCurrent_;
    if (!order) {
        sReason_ = L"Kein Export möglich, weil der Auftrag nicht verfügbar ist!";
        return;
    }
    if (!StoreAccess::current()) {
        sReason_ = L"Kein Export möglich, weil der Hauptzeiger nicht verfügbar ist!";
        return;
    }
    oParent_ = mainWindow();
    if (!oParent_) {
        sReason_ = L"Kein Export möglich, weil das Elternfenster nicht verfügbar ist!";
        return;
    }
    // A document shows the order as its data file holds it: unsaved changes are saved first.
    if (Order::isModified()) {
        Ondari::MessageButtons buttons;
        buttons.yes = L"Speichern";
        buttons.no = L"Abbrechen";
        const int answer = showMessage(L"Sie müssen die Änderungen an diesem Auftrag vorher speichern!",
                                       MessageKind::Warning, wxYES_NO, buttons);
        // Anything other than wxYES ends here, before the records are gathered.
        if (answer != wxYES) {
            sReason_ = L"Das Speichern des Auftrags wurde abgebrochen!";
            return;
        }
        if (!Order::save()) {
            sReason_ = L"Der Auftrag konnte nicht gespeichert werden!";
            return;
        }
    }
    // An empty reason is what marks the document ready, so the reason has to be set before the
    // flag.
    sReason_ = gather(*order);
    bReady_ = sReason_.empty();
}

Print::~Print() = default;

bool Print::print()
{
    return true;
}

bool Print::exportText()
{
    return exportWith(sText_.empty(), [this](const std::wstring& file) { return Tuvrin::writeTextFile(file, sText_); });
}

bool Print::exportBytes(std::string bytes)
{
    // The lambda moves the buffer away and must therefore run only once; exportWith calls it at
    // most once, and the emptiness is determined before that.
    return exportWith(bytes.empty(),
                      [&bytes](const std::wstring& file) { return Tuvrin::writeFile(file, std::move(bytes)); });
}

bool Print::exportWith(bool empty, const std::function<bool(const std::wstring& file)>& write)
{
    // Checked before the dialog, so that nobody picks a file for an export without content.
    if (empty) {
        showError(L"Kein Export möglich, weil es nichts zu exportieren gibt!");
        return false;
    }
    // Without the dialog, the directory and file name are used as they were set beforehand.
    // askExportFile has already shown its own message, so none follows here.
    if (bAskFile_ && !askExportFile())
        return false;
    if (!Tuvrin::isDirectory(sDirectory_)) {
        showError(L"Kein Export möglich, weil das Zielverzeichnis nicht existiert!");
        return false;
    }
    // Written whole through a temporary file: a failed export leaves the earlier file as it was.
    const std::wstring file = Tuvrin::joinPath(sDirectory_, sFileName_);
    if (!write(file)) {
        showError(L"Kein Export möglich, weil die Datei nicht geschrieben werden kann!");
        return false;
    }
    // The export is done once the file is written: a viewer that cannot show it changes
    // nothing of that, so the user only learns where to find the file.
    if (bOpenAfterExport_ && !Tuvrin::shellExecute(L"notepad.exe", sDirectory_, sFileName_, L"open"))
        showError(L"Die exportierte Datei konnte nicht geöffnet werden!\n\nDatei: " + file);
    return true;
}

bool Print::askExportFile()
{
    // The two members supply the suggestion and later receive the choice. The dialog itself asks
    // before an existing file is overwritten; exportWith does not ask again.
    wxFileDialog dialog(oParent_, sDialogTitle_, sDirectory_, sFileName_, sFileFilter_,
                        wxFD_SAVE | wxFD_OVERWRITE_PROMPT, wxDefaultPosition, wxDefaultSize, L"dlgPrintExportSave");
    dialog.SetName(L"dlgPrintExportSave"); // GTK's file dialog ignores the name given above
    const int result = dialog.ShowModal();
    if (result == wxID_CANCEL) {
        showMessage(L"Export wurde abgebrochen!", MessageKind::Info);
        return false;
    }
    if (result != wxID_OK) {
        showError(Tuvrin::format(L"Unbekannter Statuscode (%d)!", result));
        return false;
    }
    if (!splitChosenPath(dialog.GetPath().ToStdWstring(), sDirectory_, sFileName_)) {
        showError(L"Ungültige Auswahl!");
        return false;
    }
    return true;
}

// The outputs are written only after the check, so a rejected path leaves them unchanged. For
// example, /tmp/a/01.txt gives /tmp/a and 01.txt, while a bare 01.txt lacks a directory and
// /tmp/a/ lacks a name.
bool Print::splitChosenPath(const std::wstring& chosen, std::wstring& directory, std::wstring& fileName)
{
    const wxFileName path(chosen);
    // A file directly in the root has no directory components, so an absolute path counts as
    // having a directory too.
    const bool hasDirectory = path.GetDirCount() > 0 || path.IsAbsolute();
    if (!hasDirectory || !path.HasName())
        return false;
    directory = path.GetPath().ToStdWstring();
    if (directory.empty())
        directory = std::wstring(1, Tuvrin::pathSeparator); // a file of the root directory
    fileName = path.GetFullName().ToStdWstring();
    return true;
}

void Print::showPreview(wxPreviewFrame* frame)
{
    if (!frame)
        return;
    // Taken from the buttons that are found; it stays null when there are none, and then no bar is
    // laid out.
    wxWindow* controlBar = nullptr;
    for (const PreviewButton& entry : previewButtons) {
        auto* button = dynamic_cast<wxButton*>(frame->FindWindow(entry.id));
        if (!button)
            continue;
        controlBar = button->GetParent();
        button->SetToolTip(entry.tooltip);
        if (entry.id == wxID_PREVIEW_PRINT) {
            button->SetMinSize(wxSize(printButtonWidth, previewButtonHeight));
            button->SetBitmap(wxArtProvider::GetBitmapBundle("win32|prnfldr.dll|17", wxART_BUTTON), wxLEFT);
        } else if (entry.id == wxID_PREVIEW_CLOSE) {
            button->SetLabel(L"&Schließen");
            // Only the height is fixed; wxDefaultCoord leaves the width to the button, whose label
            // has just changed.
            button->SetMinSize(wxSize(wxDefaultCoord, previewButtonHeight));
            button->SetBitmap(wxArtProvider::GetBitmapBundle("win32|shell32.dll|200", wxART_BUTTON), wxLEFT);
        }
    }
    if (wxStatusBar* status = frame->GetStatusBar())
        status->Hide();
    // The buttons have grown with their icons: the bar places them anew.
    if (controlBar)
        controlBar->Layout();
    // Comes last, because the hidden status bar frees space that the frame has to share out again.
    frame->Layout();
}

} // namespace Zorvel
