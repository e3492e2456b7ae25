#pragma once
// Remembers where a top-level window was and how large, and puts it there again when it is
// shown: position, size and maximised state per window name, kept in the registry of the
// current user under the maker's short name and the product name
// ("Software/<maker>/<product>/RememberWindow/<window name>").
//
// A window takes part by constructing a RememberWindow with itself (a temporary will do). The
// memory acts only while `enabled` is true and both records are set; this program leaves it
// switched off, so the close and show events pass unchanged and no registry value is read or
// written.
#include "guilib/CompanyInfo.h"
#include "guilib/ProjectInfo.h"

#include <string>

#include <wx/gdicmn.h>
#include <wx/object.h>

class wxCloseEvent;
class wxShowEvent;
class wxWindow;

namespace Ondari {

// The placement of one window.
class RememberWindowData {
public:
    bool bMaximized = false;
    std::wstring sName;
    wxPoint oPosition{0, 0};
    wxSize oSize{0, 0};

    RememberWindowData() = default;
    // The stored placement of the named window; the defaults where nothing is stored (or the
    // memory has no records).
    explicit RememberWindowData(const std::wstring& name);
    RememberWindowData(const RememberWindowData&) = default;
    RememberWindowData& operator=(const RememberWindowData&) = default;
    virtual ~RememberWindowData() = default;

    // "Software/<maker>/<product>/RememberWindow/<window>", or "" when one of them is empty.
    static std::wstring keyPath(const std::wstring& maker, const std::wstring& product, const std::wstring& window);

    // Stores the placement; nothing without records, a name and a positive size. Failures are
    // not reported.
    void write() const;
};

// The user data of each handler a RememberWindow binds: the window it acts on.
class RememberWindowPayload : public wxObject {
public:
    explicit RememberWindowPayload(wxWindow* window = nullptr)
        : window_(window)
    {
    }
    wxWindow* window() const { return window_; }

private:
    wxWindow* window_;
    wxDECLARE_DYNAMIC_CLASS(RememberWindowPayload);
};

class RememberWindow {
public:
    // The library-wide switch and the two records the registry path is made of.
    static bool enabled;
    static const ProjectInfo* project;
    static const CompanyInfo* company;

    // Binds the memory to the window's close and show events (nothing for null).
    explicit RememberWindow(wxWindow* window);
    virtual ~RememberWindow() = default;

    // Both let the window's own handling of the event run.
    static void onClose(wxCloseEvent& event);
    static void onShow(wxShowEvent& event);

    // Stores the window's placement.
    static void save(wxWindow* window);
    // Puts the window where it was stored, kept 100 pixels inside the displays' area.
    static void restore(wxWindow* window);
};

} // namespace Ondari
