#pragma once
// The fixture of the GUI library's window tests: the application fixture with the toolkit up,
// the art provider pushed as the program pushes it, the registry store in the test's own
// directory, and every top-level window a test made destroyed afterwards.
#include "guilib/ArtProviderWin32.h"

#include "tests/data/AppFixture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>

namespace GuilibTesting {

// Clicks the button as the user does.
inline void click(wxButton* button)
{
    wxCommandEvent event(wxEVT_BUTTON, button->GetId());
    event.SetEventObject(button);
    button->ProcessWindowEvent(event);
}

class GuilibFixture : public Zorvel::Testing::GuiAppFixture {
protected:
    void SetUp() override
    {
        GuiAppFixture::SetUp();
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            oldConfig_ = old;
        setenv("XDG_CONFIG_HOME", std::string(dir().begin(), dir().end()).c_str(), 1);
        provider_ = new Ondari::ArtProviderWin32("wxART_MISSING_IMAGE");
        wxArtProvider::Push(provider_);
    }

    void TearDown() override
    {
        for (wxTopLevelWindow* window : windows_) {
            if (window)
                window->Destroy();
        }
        wxTheApp->ProcessIdle();
        wxArtProvider::Delete(provider_);
        if (oldConfig_)
            setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
        GuiAppFixture::TearDown();
    }

    // A new window of the test, destroyed after it unless the toolkit deleted it before.
    template <typename Window, typename... Arguments>
    Window* make(Arguments&&... arguments)
    {
        auto* window = new Window(std::forward<Arguments>(arguments)...);
        windows_.emplace_back(window);
        return window;
    }

    // The registry store's file: it exists only once something was written.
    std::wstring registryFile() const { return path(L"Zorvel-Kelvo/registry.cfg"); }

    // Runs the dialog modally; `action` runs inside the modal loop and must end it.
    template <typename Dialog>
    static int runModal(Dialog* dialog, std::function<void()> action)
    {
        dialog->CallAfter(std::move(action));
        return dialog->ShowModal();
    }

private:
    Ondari::ArtProviderWin32* provider_ = nullptr;
    // Cleared by the toolkit when it deletes a window.
    std::vector<wxWeakRef<wxTopLevelWindow>> windows_;
    std::optional<std::string> oldConfig_;
};

} // namespace GuilibTesting
