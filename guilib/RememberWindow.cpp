/*
 * Saves a window's placement to the registry when it closes and applies it again on show events.
 * The constructor binds two static handlers whose payload carries the window, so the
 * RememberWindow object itself may be gone by then, though the static switch and records must
 * still be valid. RememberWindowData does the registry access: its named constructor reads,
 * write() stores, and a size of zero stands for nothing stored. save and restore check the records
 * but not `enabled`, which the event handlers test.
 */
#include "guilib/RememberWindow.h"

#include "base/Convert.h"
#include "base/RegistryKey.h"

#include <algorithm>

#include <wx/display.h>
#include <wx/toplevel.h>

namespace Ondari {

// Supplies the class information that wxDynamicCast in windowToHandle needs to recognise the
// payload.
wxIMPLEMENT_DYNAMIC_CLASS(RememberWindowPayload, wxObject);

bool RememberWindow::enabled = false;
const ProjectInfo* RememberWindow::project = nullptr;
const CompanyInfo* RememberWindow::company = nullptr;

namespace {

bool hasRecords()
{
    return RememberWindow::project && RememberWindow::company;
}

// The key of the window's placement; "" without records or name.
std::wstring keyPathOf(const std::wstring& window)
{
    if (!hasRecords())
        return {};
    return RememberWindowData::keyPath(Tuvrin::fromUtf8(RememberWindow::company->getNameShort()),
                                       Tuvrin::fromUtf8(RememberWindow::project->getName()), window);
}

// The window the payload of the event's handler names, when the memory is switched on.
wxWindow* windowToHandle(wxEvent& event)
{
    // Skipped before any test, so the window's own handlers run even with the memory switched off.
    event.Skip();
    if (!RememberWindow::enabled)
        return nullptr;
    const auto* payload = wxDynamicCast(event.GetEventUserData(), RememberWindowPayload);
    return payload ? payload->window() : nullptr;
}

} // namespace

RememberWindowData::RememberWindowData(const std::wstring& name)
    : sName(name)
{
    if (name.empty())
        return;
    const std::wstring path = keyPathOf(name);
    if (path.empty())
        return;
    Tuvrin::RegistryKey key(Tuvrin::RegistryKey::CURRENT_USER, Tuvrin::RegistryKey::KEY_READ);
    // On failure the size stays 0 by 0, which restore takes as nothing stored.
    if (!key.open(path, false))
        return;
    bMaximized = key.readBool(L"bMaximized", false);
    oPosition.x = key.readInt(L"oPosition.x", 0);
    oPosition.y = key.readInt(L"oPosition.y", 0);
    oSize.x = key.readInt(L"oSize.x", 0);
    oSize.y = key.readInt(L"oSize.y", 0);
}

std::wstring RememberWindowData::keyPath(const std::wstring& maker, const std::wstring& product,
                                         const std::wstring& window)
{
    if (maker.empty() || product.empty() || window.empty())
        return {};
    return L"Software/" + maker + L"/" + product + L"/RememberWindow/" + window;
}

void RememberWindowData::write() const
{
    // restore would ignore such a record, so it never replaces a usable one.
    if (sName.empty() || oSize.x <= 0 || oSize.y <= 0)
        return;
    const std::wstring path = keyPathOf(sName);
    if (path.empty())
        return;
    Tuvrin::RegistryKey key(Tuvrin::RegistryKey::CURRENT_USER, Tuvrin::RegistryKey::KEY_WRITE);
    if (!key.open(path, true))
        return;
    key.writeBool(L"bMaximized", bMaximized);
    key.writeInt(L"oPosition.x", oPosition.x);
    key.writeInt(L"oPosition.y", oPosition.y);
    key.writeInt(L"oSize.x", oSize.x);
    key.writeInt(L"oSize.y", oSize.y);
}

RememberWindow::RememberWindow(wxWindow* window)
{
    if (!window)
        return;
    // The event table owns its user data and deletes it, so each binding gets a payload of its
    // own.
    window->Bind(wxEVT_CLOSE_WINDOW, &RememberWindow::onClose, window->GetId(), wxID_ANY,
                 new RememberWindowPayload(window));
    window->Bind(wxEVT_SHOW, &RememberWindow::onShow, window->GetId(), wxID_ANY, new RememberWindowPayload(window));
}

void RememberWindow::onClose(wxCloseEvent& event)
{
    if (wxWindow* window = windowToHandle(event))
        save(window);
}

void RememberWindow::onShow(wxShowEvent& event)
{
    // Hiding counts as well: every show event restores.
    if (wxWindow* window = windowToHandle(event))
        restore(window);
}

void RememberWindow::save(wxWindow* window)
{
    if (!window || !hasRecords())
        return;
    // Default-constructed, since the constructor with a name would first read the old values.
    RememberWindowData data;
    const auto* topLevel = dynamic_cast<const wxTopLevelWindow*>(window);
    // A window that is no top-level window counts as not maximised.
    data.bMaximized = topLevel && topLevel->IsMaximized();
    data.sName = window->GetName().ToStdWstring();
    data.oPosition = window->GetPosition();
    data.oSize = window->GetSize();
    data.write();
}

void RememberWindow::restore(wxWindow* window)
{
    if (!window || !hasRecords())
        return;
    const RememberWindowData data(window->GetName().ToStdWstring());
    if (data.sName.empty() || data.oSize.x < 1 || data.oSize.y < 1)
        return;
    // Displays side by side: their widths add up, the tallest sets the height.
    int totalWidth = 0;
    int largestHeight = 0;
    for (unsigned index = 0; index < wxDisplay::GetCount(); ++index) {
        const wxRect geometry = wxDisplay(index).GetGeometry();
        totalWidth += geometry.width;
        largestHeight = std::max(largestHeight, geometry.height);
    }
    // With two displays of 1920 x 1080 the area is 3840 x 1080: a stored x of 5000 becomes 3740, a
    // y of -20 becomes 0 and a width of 4000 becomes 3740.
    const int x = std::min(std::max(data.oPosition.x, 0), totalWidth - 100);
    const int y = std::min(std::max(data.oPosition.y, 0), largestHeight - 100);
    const int width = std::min(data.oSize.x, totalWidth - 100);
    const int height = std::min(data.oSize.y, largestHeight - 100);
    window->Move(x, y);
    // For a window stored as maximised the remembered size is not applied, only the position.
    if (!data.bMaximized) {
        window->SetSize(wxSize(width, height));
        return;
    }
    if (auto* topLevel = dynamic_cast<wxTopLevelWindow*>(window))
        topLevel->Maximize();
}

} // namespace Ondari
