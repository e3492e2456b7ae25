// The button with the picture of an art id left of its label and a tooltip.
#include "guilib/ArtControls.h"

#include "tests/guilib/gui/GuilibFixture.h"

#include <wx/button.h>
#include <wx/dialog.h>

namespace {

using Ondari::createArtButton;

class ArtControlsTest : public GuilibTesting::GuilibFixture {};

TEST_F(ArtControlsTest, ButtonHasPictureLabelNameAndTooltip)
{
    auto* dialog = make<wxDialog>(nullptr, wxID_ANY, "Test");
    wxButton* button = createArtButton(dialog, "&OK", "win32|comres.dll|2859", L"Übernehmen.", "btnOk");
    EXPECT_TRUE(button->GetBitmap().IsOk());
    EXPECT_EQ(button->GetLabel(), "&OK");
    EXPECT_EQ(button->GetName(), "btnOk");
    EXPECT_EQ(button->GetToolTipText(), L"Übernehmen.");
}

} // namespace
