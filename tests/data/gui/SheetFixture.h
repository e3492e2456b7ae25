#pragma once
// A property grid in a frame for the settings sheets' tests, with the application object,
// working directory and recorders of GuiAppFixture.
#include "tests/data/AppFixture.h"

#include <string>
#include <utility>
#include <vector>

#include <wx/frame.h>
#include <wx/propgrid/propgrid.h>

namespace Zorvel::Testing {

class SheetFixture : public GuiAppFixture {
protected:
    void SetUp() override
    {
        GuiAppFixture::SetUp();
        frame_ = new wxFrame(nullptr, wxID_ANY, "dlgProperty");
        grid_ = new wxPropertyGrid(frame_, wxID_ANY);
    }

    void TearDown() override
    {
        frame_->Destroy();
        GuiAppFixture::TearDown();
    }

    // Every property of the sheet in its order, categories left out.
    std::vector<wxPGProperty*> properties() const
    {
        std::vector<wxPGProperty*> found;
        for (wxPropertyGridIterator it = grid_->GetIterator(wxPG_ITERATE_DEFAULT); !it.AtEnd(); ++it)
            found.push_back(*it);
        return found;
    }

    // The categories of the sheet in their order.
    std::vector<wxPGProperty*> categories() const
    {
        std::vector<wxPGProperty*> found;
        for (wxPropertyGridIterator it = grid_->GetIterator(wxPG_ITERATE_CATEGORIES); !it.AtEnd(); ++it)
            found.push_back(*it);
        return found;
    }

    // The categories of the sheet as (label, name), in their order.
    using Labelled = std::vector<std::pair<wxString, wxString>>;
    Labelled categoryNames() const
    {
        Labelled found;
        for (wxPGProperty* category : categories())
            found.emplace_back(category->GetLabel(), category->GetName());
        return found;
    }

    wxPGProperty* property(const wxString& name) const
    {
        wxPGProperty* found = grid_->GetPropertyByName(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Sends every change of the grid through the store's check, as the dialogs do.
    template <typename Store>
    void checkWith(Store& store)
    {
        grid_->Bind(wxEVT_PG_CHANGING, [&store](wxPropertyGridEvent& event) { store.validateProperty(event); });
    }

    // One property as a sheet's layout describes it.
    struct Row {
        const char* name;
        const char* className;
        const wchar_t* label;
        bool enabled;
    };
    // The sheet holds exactly these properties, in this order, each below a category, with a
    // help text; the check boxes show as check boxes.
    void expectRows(const std::vector<Row>& rows) const
    {
        const std::vector<wxPGProperty*> sheet = properties();
        ASSERT_EQ(sheet.size(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const Row& row = rows[i];
            EXPECT_EQ(sheet[i]->GetName(), row.name);
            EXPECT_TRUE(sheet[i]->GetParent()->IsCategory()) << row.name;
            EXPECT_EQ(wxString(sheet[i]->GetClassInfo()->GetClassName()), row.className) << row.name;
            EXPECT_EQ(sheet[i]->GetLabel(), wxString(row.label)) << row.name;
            EXPECT_EQ(sheet[i]->IsEnabled(), row.enabled) << row.name;
            EXPECT_FALSE(sheet[i]->GetHelpString().empty()) << row.name;
            if (row.className == std::string("wxBoolProperty")) {
                EXPECT_TRUE(sheet[i]->HasFlag(wxPG_PROP_USE_CHECKBOX)) << row.name;
            }
        }
    }

    // No property shows its value as changed.
    void expectNothingModified() const
    {
        for (wxPGProperty* p : properties())
            EXPECT_FALSE(p->HasFlag(wxPG_PROP_MODIFIED)) << p->GetName();
    }

    void expectAllDisabled() const
    {
        const std::vector<wxPGProperty*> sheet = properties();
        EXPECT_FALSE(sheet.empty());
        for (wxPGProperty* p : sheet)
            EXPECT_FALSE(p->IsEnabled()) << p->GetName();
        for (wxPGProperty* category : categories())
            EXPECT_TRUE(category->IsEnabled()) << category->GetName();
    }

    wxFrame* frame_ = nullptr;
    wxPropertyGrid* grid_ = nullptr;
};

} // namespace Zorvel::Testing
