#pragma once
// The pictures of art ids on buttons and windows, made the same way everywhere. An id the art
// provider has no picture for leaves the button or window as it was, so a missing theme icon
// never shows as an empty frame.
class wxButton;
class wxString;
class wxTopLevelWindow;
class wxWindow;

namespace Ondari {

// Puts the picture of the art id left of the button's label and sets the tooltip.
void setButtonArt(wxButton* button, const wxString& artId, const wxString& tooltip);

// A push button of `parent` in the default size with the picture of the art id left of its
// label and the tooltip.
wxButton* createArtButton(wxWindow* parent, const wxString& label, const wxString& artId, const wxString& tooltip,
                          const wxString& name);

// Gives the window the icon of the art id; without a picture for the id the window keeps the
// icon it has (the application icon).
void setArtIcon(wxTopLevelWindow* window, const wxString& artId);

} // namespace Ondari
