// The placement memory on a window: switched off it passes events on and stores nothing;
// switched on it stores the placement at closing and restores it, kept on the displays, at
// showing.
#include "guilib/RememberWindow.h"

#include "base/RegistryKey.h"
#include "tests/guilib/InfoRecords.h"
#include "tests/guilib/gui/GuilibFixture.h"

#include <gtest/gtest.h>

#include <wx/display.h>
#include <wx/frame.h>

namespace {

using Ondari::RememberWindow;
using Tuvrin::RegistryKey;

constexpr wchar_t keyPath[] = L"Software/Quenfa/Zorvel-Kelvo/RememberWindow/frmPlaced";

class RememberWindowTest : public GuilibTesting::GuilibFixture {
protected:
    void TearDown() override
    {
        RememberWindow::enabled = false;
        RememberWindow::project = nullptr;
        RememberWindow::company = nullptr;
        GuilibFixture::TearDown();
    }

    void switchOn()
    {
        RememberWindow::enabled = true;
        RememberWindow::project = &project_;
        RememberWindow::company = &company_;
    }

    // A frame whose own close handling hides it (and counts), with the memory attached after
    // its own handlers, as the information dialog does.
    wxFrame* makeFrame(const wxString& name)
    {
        auto* frame = make<wxFrame>(nullptr, wxID_ANY, "Test", wxPoint(40, 50), wxSize(300, 200),
                                    wxDEFAULT_FRAME_STYLE, name);
        frame->Bind(wxEVT_CLOSE_WINDOW, [this, frame](wxCloseEvent&) {
            ++closes_;
            frame->Hide();
        });
        frame->Bind(wxEVT_SHOW, [this](wxShowEvent&) { ++shows_; });
        RememberWindow{frame};
        return frame;
    }

    static void store(bool maximized, int x, int y, int width, int height)
    {
        RegistryKey key(RegistryKey::CURRENT_USER, RegistryKey::KEY_WRITE);
        ASSERT_TRUE(key.open(keyPath, true));
        key.writeBool(L"bMaximized", maximized);
        key.writeInt(L"oPosition.x", x);
        key.writeInt(L"oPosition.y", y);
        key.writeInt(L"oSize.x", width);
        key.writeInt(L"oSize.y", height);
    }

    int closes_ = 0;
    int shows_ = 0;

private:
    GuilibTesting::Project project_;
    GuilibTesting::Company company_;
};

TEST_F(RememberWindowTest, SwitchedOffItPassesEventsOnAndStoresNothing)
{
    wxFrame* frame = makeFrame("frmPlaced");
    frame->Show();
    frame->Close();
    EXPECT_EQ(closes_, 1);
    EXPECT_EQ(shows_, 2);
    EXPECT_FALSE(exists(L"Zorvel-Kelvo/registry.cfg"));

    // Switched on without records it stores nothing either.
    RememberWindow::enabled = true;
    frame->Show();
    frame->Close();
    EXPECT_EQ(closes_, 2);
    EXPECT_FALSE(exists(L"Zorvel-Kelvo/registry.cfg"));
}

TEST_F(RememberWindowTest, StoresAtClosingAndRestoresAtShowing)
{
    switchOn();
    wxFrame* frame = makeFrame("frmPlaced");
    frame->Show();
    frame->Close();
    EXPECT_EQ(closes_, 1);
    RegistryKey key(RegistryKey::CURRENT_USER, RegistryKey::KEY_READ);
    ASSERT_TRUE(key.open(keyPath, false));
    EXPECT_EQ(key.readString(L"bMaximized", L""), L"false");
    EXPECT_EQ(key.readInt(L"oPosition.x", -1), frame->GetPosition().x);
    EXPECT_EQ(key.readInt(L"oPosition.y", -1), frame->GetPosition().y);
    EXPECT_EQ(key.readInt(L"oSize.x", -1), 300);
    EXPECT_EQ(key.readInt(L"oSize.y", -1), 200);

    // A position left of the displays and a width beyond them are kept 100 pixels inside.
    int totalWidth = 0;
    for (unsigned index = 0; index < wxDisplay::GetCount(); ++index)
        totalWidth += wxDisplay(index).GetGeometry().width;
    store(false, -50, 20, 5000, 150);
    frame->Show();
    EXPECT_EQ(shows_, 3);
    EXPECT_EQ(frame->GetPosition(), wxPoint(0, 20));
    EXPECT_EQ(frame->GetSize(), wxSize(totalWidth - 100, 150));
}

TEST_F(RememberWindowTest, NoSizeOrNoNameIsNeitherStoredNorApplied)
{
    switchOn();
    wxFrame* unnamed = makeFrame("");
    unnamed->Show();
    unnamed->Close();
    EXPECT_EQ(closes_, 1);
    EXPECT_FALSE(exists(L"Zorvel-Kelvo/registry.cfg"));

    // A stored size of 0 is ignored, even for a maximised window.
    wxFrame* frame = makeFrame("frmPlaced");
    store(true, 10, 10, 0, 400);
    frame->Show();
    EXPECT_EQ(frame->GetPosition(), wxPoint(40, 50));
    EXPECT_EQ(frame->GetSize(), wxSize(300, 200));
}

} // namespace
