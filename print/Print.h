#pragma once
// The base of the printable documents of the open order number. Its constructor gathers every
// record a document needs from the settings stores and the open order and either declares the
// document ready or keeps the German reason of the first thing missing; it shows nothing itself.
// It also writes a document's text to a file chosen in a save dialog (and opens it with the
// desktop's text viewer), and dresses the toolkit's print preview frame with German tooltips and
// icons.
//
// A document lives for one command: the main window's export or print command constructs it
// with an order date, calls exportText or print and destroys it. The records and stores are
// borrowed; a copy of a document (the printout keeps one) borrows the same ones.
#include "print/DocumentRecords.h"

#include <functional>
#include <string>

class wxPreviewFrame;
class wxWindow;

namespace Zorvel {

class Print : public DocumentRecords {
public:
    // Checks, in this order: an open order, the application object, its main window, then the
    // records (DocumentRecords::gather).
    Print();
    virtual ~Print();
    Print(const Print&) = default;
    Print& operator=(const Print&) = delete;

    // Writes sText_ as a Windows-1252 file to sDirectory_/sFileName_, after the save dialog when
    // bAskFile_ is set, then opens it with the desktop's text viewer when bOpenAfterExport_ is set.
    // The file is replaced whole or not at all. False, after an error message, when there is no
    // text, the dialog is not confirmed, the directory does not exist or the file cannot be
    // written. A written file that the viewer cannot open is reported, and the export is true.
    virtual bool exportText();
    // The same for a text that is already encoded: `bytes` are what the file gets, checked and
    // written as exportText checks and writes sText_.
    bool exportBytes(std::string bytes);
    // Nothing to print in the base: true.
    virtual bool print();
    // Labels, tooltips and icons for the buttons of the preview frame's control bar; hides its
    // status bar. Nothing without a frame.
    virtual void showPreview(wxPreviewFrame* frame);

    // The save dialog: on confirmation sDirectory_ and sFileName_ take the chosen path. False,
    // after a message, when the choice is cancelled or has no directory or no file name.
    bool askExportFile();
    // A chosen path split into its directory and its file name; false when it lacks either.
    static bool splitChosenPath(const std::wstring& chosen, std::wstring& directory, std::wstring& fileName);

    std::wstring sReason_;
    std::wstring sFileName_;
    bool bOpenAfterExport_ = true;
    std::wstring sText_;
    std::wstring sDirectory_;
    bool bAskFile_ = true;
    std::wstring sDialogTitle_;
    std::wstring sFileFilter_;
    // The main window: parent of the document's dialogs and message boxes.
    wxWindow* oParent_ = nullptr;
    bool bReady_ = false;

private:
    // The steps of an export around the writing of the file, which `write` does.
    bool exportWith(bool empty, const std::function<bool(const std::wstring& file)>& write);
};

} // namespace Zorvel
