#pragma once
// A modal dialog for one block of plain text: a monospaced multi-line field with an optional
// message line above and below it, and a row of up to two buttons chosen by a preset, plus a
// third button a caller may use for a purpose of its own. It serves as a viewer (change log,
// exported documents, the information text) and as a small editor (an order's notes file).
//
// A caller creates it on a parent, writes `Buttons`, sets the text and title, shows it with
// ShowModal() and then reads `Result` (never the modal return code); then it destroys the
// dialog. A preset button ends the modal run without destroying the dialog; the close box
// destroys it (deferred, so `Result` can still be read) and leaves `Result` as it was.
//
// Presets (`btnA` is the right-most button, `btnB` stands left of it):
//   0: btnA "&OK" -> 1                                   btnB hidden
//   1: btnA "&Abbrechen" -> 2, btnB "&OK" -> 1
//   2: btnA "A&blehnen" -> 6,  btnB "&Annehmen" -> 5
//   3: btnA "&Nein" -> 4,      btnB "&Ja" -> 3
//   4: btnA "&Schließen" -> 7                            btnB hidden
//   any other: btnA "&Schließen" -> 0                    btnB hidden
#include "guilib/DeferredDestroy.h"

#include <cstdint>
#include <string>

#include <wx/dialog.h>

class wxButton;
class wxCloseEvent;
class wxCommandEvent;
class wxStaticText;
class wxTextCtrl;

namespace Ondari {

class DialogTextPlain : public wxDialog {
public:
    // Result codes.
    enum : std::int32_t {
        ResultNone = 0,
        ResultOk = 1,
        ResultCancel = 2,
        ResultYes = 3,
        ResultNo = 4,
        ResultAccept = 5,
        ResultDecline = 6,
        ResultClose = 7,
    };

    // Right-most button, visible in every preset.
    wxButton* btnA;
    // Left of btnA; visible in presets 1 to 3.
    wxButton* btnB;
    // Left of btnB; hidden, free for the caller (label, tooltip, handler, Show).
    wxButton* btnC;
    wxStaticText* lblMessageFoot;
    wxStaticText* lblMessageHead;
    // The preset; written by the caller before the dialog is shown.
    std::uint32_t Buttons = 0;
    // Written by the preset buttons, read by the caller; never reset.
    std::int32_t Result = ResultNone;
    wxTextCtrl* edtText;

    explicit DialogTextPlain(wxWindow* parent);
    ~DialogTextPlain() override;

    // Replaces the text without a change notification.
    void setText(const std::wstring& text);
    std::wstring getText() const;
    void setTitle(const std::wstring& text);
    // An empty text hides the line, any other shows it.
    void setHead(const std::wstring& text);
    void setFoot(const std::wstring& text);
    // Editable: window background, writable. Otherwise menu background, read-only.
    void setEditable(bool editable);
    // On: cuts trailing white space from the text and, when the text fits the first display's
    // work area, sizes the field to the text and makes the frame fixed. Off: the field's
    // minimum size is 320 x 240 again and the frame resizable.
    void setAutoSize(bool autoSize);
    // Labels, bitmaps and visibility of btnA and btnB from `Buttons`. A label or bitmap is only
    // given to a button that has none, so what a caller set before stays. The keyboard focus
    // goes to the text when it is editable (Return there breaks the line), otherwise to btnA.
    void applyButtons();

    bool Show(bool show = true) override;
    int ShowModal() override;

protected:
    virtual void onButtonA(wxCommandEvent& event);
    virtual void onButtonB(wxCommandEvent& event);
    virtual void onButtonC(wxCommandEvent& event);
    virtual void onClose(wxCloseEvent& event);

private:
    void setMessageLine(wxStaticText* line, const std::wstring& text);
    // Ends a modal run with the button's code; a modeless dialog stays open.
    void pressed(std::int32_t result, int modalCode);
    // Lays the dialog out again after a control changed its size or visibility: fitted to
    // its controls, or only grown to what they need (a larger size the user chose stays).
    void relayout(bool fit = false);

    DeferredDestroy oClose_;
};

} // namespace Ondari
