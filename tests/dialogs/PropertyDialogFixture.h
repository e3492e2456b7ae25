#pragma once
// The settings dialogs in a test: the demo company in "./Firma/Demo" of the test's working
// directory, dialogs opened without their modal loop, buttons clicked and properties changed as
// the user would. Every dialog a test opens is destroyed by the end of the test.
#include "dialogs/GuiDialogProperty.h"
#include "tests/data/AppFixture.h"

#include <string>
#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/propgrid/propgrid.h>
#include <wx/weakref.h>

namespace Zorvel::Testing {

class PropertyDialogFixture : public GuiAppFixture {
protected:
    void SetUp() override
    {
        GuiAppFixture::SetUp();
        useDemoCompany();
    }

    void TearDown() override
    {
        for (wxWeakRef<wxDialog>& dialog : dialogs_) {
            if (dialog && !closed(dialog))
                dialog->Destroy();
        }
        deletePending();
        GuiAppFixture::TearDown();
    }

    // A new dialog, as its caller makes it.
    template <typename Dialog, typename... Arguments>
    Dialog* open(Arguments&&... arguments)
    {
        auto* dialog = new Dialog(std::forward<Arguments>(arguments)...);
        dialogs_.emplace_back(dialog);
        return dialog;
    }

    static void click(wxButton* button)
    {
        wxCommandEvent event(wxEVT_BUTTON, button->GetId());
        event.SetEventObject(button);
        button->ProcessWindowEvent(event);
    }

    // Changes a property as the user would: the dialog checks the change first; false when it
    // was refused.
    static bool change(GuiDialogProperty* dialog, const wxString& name, const wxVariant& value)
    {
        return dialog->pgdData_->ChangePropertyValue(name, value);
    }

    static wxVariant shown(GuiDialogProperty* dialog, const wxString& name)
    {
        return dialog->pgdData_->GetPropertyValue(name);
    }

    // The dialog has asked to be destroyed (it closed).
    static bool closed(wxWindow* dialog) { return wxTheApp->IsScheduledForDestruction(dialog); }
    // Carries out the destruction of closed windows, as the event loop would.
    static void deletePending() { wxTheApp->ProcessIdle(); }

    // Apply and Reset show unwritten changes; OK and Cancel are always there.
    static void expectButtons(GuiDialogProperty* dialog, bool changed)
    {
        EXPECT_EQ(dialog->btnApply_->IsEnabled(), changed);
        EXPECT_EQ(dialog->btnReset_->IsEnabled(), changed);
        EXPECT_TRUE(dialog->btnCancel_->IsEnabled());
    }

    // The texts of the recorded message boxes, in their order.
    std::vector<std::wstring> messageTexts()
    {
        std::vector<std::wstring> texts;
        for (const auto& shownMessage : messages().messages())
            texts.push_back(shownMessage.message.ToStdWstring());
        return texts;
    }

private:
    // Null once deleted.
    std::vector<wxWeakRef<wxDialog>> dialogs_;
};

} // namespace Zorvel::Testing
