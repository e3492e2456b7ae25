#include "guilib/FitWhenShown.h"

#include <algorithm>

#include <wx/window.h>

namespace Ondari {

namespace {

// The best sizes cached before the controls were shown are forgotten.
void forgetBestSizes(wxWindow* window)
{
    window->InvalidateBestSize();
    for (wxWindow* child : window->GetChildren())
        forgetBestSizes(child);
}

void growToContent(wxWindow* window, const wxSize& minimum)
{
    forgetBestSizes(window);
    const wxSize needed = window->GetBestSize();
    const wxSize least(std::max(minimum.GetWidth(), needed.GetWidth()), std::max(minimum.GetHeight(), needed.GetHeight()));
    window->SetMinSize(least);
    const wxSize size = window->GetSize();
    window->SetSize(std::max(size.GetWidth(), least.GetWidth()), std::max(size.GetHeight(), least.GetHeight()));
    window->Layout();
}

} // namespace

void fitWhenShown(wxWindow* window, const wxSize& minimum)
{
    window->Bind(wxEVT_SHOW, [window, minimum](wxShowEvent& event) {
        event.Skip();
        // After the toolkit has shown the controls, so their sizes are the real ones.
        if (event.IsShown())
            window->CallAfter([window, minimum] { growToContent(window, minimum); });
    });
}

} // namespace Ondari
