// The settings items of the main window: their labels, help texts and states, and that each
// opens its settings or list dialog modally on the main window.
#include "app/GuiFormMain.h"
#include "app/MenuIds.h"
#include "dialogs/GuiDialogGridArticle.h"
#include "dialogs/GuiDialogGridTechnician.h"
#include "dialogs/GuiDialogPropertyCompany.h"
#include "dialogs/GuiDialogPropertyInvoice.h"
#include "dialogs/GuiDialogPropertyPrint.h"
#include "dialogs/GuiDialogPropertyProgram.h"
#include "tests/app/GuiFormMainFixture.h"

#include <algorithm>
#include <vector>

#include <wx/menu.h>
#include <wx/testing.h>

namespace {

using Zorvel::GuiFormMain;

// Checks the settings menu as it stands at the start and then by choosing its items one after
// another. The first test compares the menu with a table whose rows stand in menu order, so texts,
// states and sequence are all read from one place. The second hands each choice to wxTEST_DIALOG
// together with an ExpectSettingsDialog, which meets the dialog as it is about to run modally and
// answers in the user's place.
class GuiFormMainSettingsTest : public Zorvel::Testing::GuiFormMainFixture {};

// The dialog appears modally with its window name and the main window as parent; the user
// closes it at once.
template <typename Dialog>
class ExpectSettingsDialog : public wxExpectModalBase<Dialog> {
public:
    ExpectSettingsDialog(const char* name, GuiFormMain* parent)
        : name_(name)
        , parent_(parent)
    {
    }

protected:
    // Runs inside the dialog's ShowModal call: the base class passes on a dialog of type Dialog,
    // and the ID returned here becomes the result of ShowModal, so no modal loop waits for input.
    // A dialog of another type does not get here and fails the test.
    int OnInvoked(Dialog* dialog) const override
    {
        EXPECT_EQ(dialog->GetName(), name_);
        EXPECT_EQ(dialog->GetParent(), parent_);
        dialog->Close();
        return wxID_CANCEL;
    }

private:
    wxString name_;
    // Not owned, only compared with the dialog's parent.
    GuiFormMain* parent_;
};

TEST_F(GuiFormMainSettingsTest, SettingsItemsStartInTheirOrder)
{
    struct Item {
        int id;
        const wchar_t* label;
        const wchar_t* help;
        bool enabled; // the open order's items wait for an order
    };
    const Item items[] = {
        {Zorvel::menuCustomer, L"Kun&de", L"Kundeneinstellungen.", false},
        {Zorvel::menuContacts, L"Ansprech&partner", L"Ansprechpartner des Kunden einstellen.", false},
        {Zorvel::menuCompany, L"F&irma", L"Firmeneinstellungen.", true},
        {Zorvel::menuTechnicians, L"Techni&ker", L"Techniker der Firma einstellen.", true},
        {Zorvel::menuInvoice, L"Re&chnung", L"Einstellungen bezüglich der Rechnungen.", true},
        {Zorvel::menuArticles, L"Artikel&liste", L"Liste der vorhandenen Artikel einstellen.", true},
        {Zorvel::menuPrinter, L"D&rucker", L"Einstellungen für das Drucken.", true},
        {Zorvel::menuProgram, L"Pr&ogramm", L"Programmeinstellungen.", true},
    };
    // Separators are collected too, as wxID_SEPARATOR, so an index in this list is the place in
    // the menu with the separators counted.
    std::vector<int> order;
    for (const wxMenuItem* item : form().mnuSettings_->GetMenuItems())
        order.push_back(item->GetId());
    // Starts below the first index, so that an item at position 0 already counts as a later one.
    int previous = -1;
    for (const Item& item : items) {
        const wxMenuItem* found = form().mnuSettings_->FindItem(item.id);
        ASSERT_NE(found, nullptr) << item.id;
        EXPECT_EQ(found->GetItemLabel(), wxString(item.label)) << item.id;
        EXPECT_EQ(found->GetHelp(), wxString(item.help)) << item.id;
        EXPECT_EQ(found->IsEnabled(), item.enabled) << item.id;
        const int position = static_cast<int>(std::find(order.begin(), order.end(), item.id) - order.begin());
        EXPECT_GT(position, previous) << item.id;
        previous = position;
    }
    // The order's items, the company's data, then the printer and the program, each group apart.
    EXPECT_EQ(order.size(), 10u);
    // Eight items and two separators make the ten entries: customer 0, contacts 1, separator 2,
    // company 3 to articles 6, separator 7, printer 8, program 9. Only the first item of the
    // second and third group is looked up here.
    for (const int group : {Zorvel::menuCompany, Zorvel::menuPrinter}) {
        const auto first = std::find(order.begin(), order.end(), group);
        // Stops the test if the group opens the menu, because the next line reads the entry before
        // it.
        ASSERT_NE(first, order.begin());
        EXPECT_EQ(*(first - 1), wxID_SEPARATOR) << group;
    }
}

TEST_F(GuiFormMainSettingsTest, EachItemOpensItsDialog)
{
    writeFile(L"Firma/Demo/Rechnung.cfg", "");
    writeFile(L"Firma/Demo/Drucker.cfg", "");
    wxTEST_DIALOG(choose(Zorvel::menuCompany),
                  ExpectSettingsDialog<Zorvel::GuiDialogPropertyCompany>("dlgPropertyCompany", &form()));
    wxTEST_DIALOG(choose(Zorvel::menuInvoice),
                  ExpectSettingsDialog<Zorvel::GuiDialogPropertyInvoice>("dlgPropertyInvoice", &form()));
    wxTEST_DIALOG(choose(Zorvel::menuPrinter),
                  ExpectSettingsDialog<Zorvel::GuiDialogPropertyPrint>("dlgPropertyPrint", &form()));
    wxTEST_DIALOG(choose(Zorvel::menuProgram),
                  ExpectSettingsDialog<Zorvel::GuiDialogPropertyProgram>("dlgPropertyProgram", &form()));
    writeFile(L"Firma/Demo/Technik.cfg", "");
    // One line of five fields, only the first of them filled.
    writeFile(L"Firma/Demo/Artikel.csv", "Artikelliste;;;;\r\n");
    wxTEST_DIALOG(choose(Zorvel::menuTechnicians),
                  ExpectSettingsDialog<Zorvel::GuiDialogGridTechnician>("dlgGridTechnician", &form()));
    wxTEST_DIALOG(choose(Zorvel::menuArticles),
                  ExpectSettingsDialog<Zorvel::GuiDialogGridArticle>("dlgGridArticle", &form()));
    EXPECT_TRUE(messages().messages().empty());
    wxTheApp->ProcessIdle(); // the closed dialogs are destroyed
    // Looked for only now, because a closed dialog is deleted with the pending objects in idle
    // time and not by Close() itself.
    for (const char* trace : {"-GuiDialogPropertyCompany", "-GuiDialogPropertyInvoice", "-GuiDialogPropertyPrint",
                              "-GuiDialogPropertyProgram", "-GuiDialogGridTechnician", "-GuiDialogGridArticle"})
        EXPECT_TRUE(traced(trace)) << trace;
}

} // namespace
