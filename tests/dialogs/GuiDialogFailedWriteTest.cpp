// Every list and settings dialog when its file cannot be written (a full disk): the edit does not
// reach the store's record, which stays as the file holds it, while the view keeps the user's
// edit for another try; Reset shows the stored values again, and whatever saves the store later
// writes them, not the edit that was cancelled.
#include "dialogs/GuiDialogGridArticle.h"
#include "dialogs/GuiDialogGridContact.h"
#include "dialogs/GuiDialogGridTechnician.h"
#include "dialogs/GuiDialogPropertyCompany.h"
#include "dialogs/GuiDialogPropertyCustomer.h"
#include "dialogs/GuiDialogPropertyInvoice.h"
#include "dialogs/GuiDialogPropertyPrint.h"
#include "dialogs/GuiDialogPropertyProgram.h"

#include "app/Main.h"
#include "base/FilesTesting.h"
#include "data/ProviderArticle.h"
#include "data/ProviderEntityCompany.h"
#include "data/ProviderEntityCustomer.h"
#include "data/ProviderInvoice.h"
#include "data/ProviderPersonContact.h"
#include "data/ProviderPersonTechnician.h"
#include "data/ProviderPrint.h"
#include "data/ProviderProgram.h"
#include "tests/dialogs/PropertyDialogFixture.h"

#include <gmock/gmock.h>

#include <cerrno>
#include <functional>
#include <string>

#include <wx/grid.h>

namespace {

using Tuvrin::FilesTesting::Call;

// What the test needs of a dialog, a settings sheet or a list: its buttons, and one value that
// it edits and shows.
struct View {
    wxDialog* dialog = nullptr;
    wxButton* apply = nullptr;
    wxButton* ok = nullptr;
    wxButton* reset = nullptr;
    wxButton* cancel = nullptr;
    std::function<bool(const wxVariant&)> edit;
    std::function<wxString()> shown;
};

// The property `name` of a settings dialog; the edit is checked as the user's would be.
View sheet(Zorvel::GuiDialogProperty* dialog, const wxString& name)
{
    return {dialog,
            dialog->btnApply_,
            dialog->btnOK_,
            dialog->btnReset_,
            dialog->btnCancel_,
            [dialog, name](const wxVariant& value) { return dialog->pgdData_->ChangePropertyValue(name, value); },
            [dialog, name] { return dialog->pgdData_->GetPropertyValueAsString(name); }};
}

// A cell of a list dialog, changed as a finished cell edit changes it.
View list(Zorvel::GuiDialogGrid* dialog, int row, int column)
{
    wxGrid* grid = dialog->grdData_;
    return {dialog,
            dialog->btnApply_,
            dialog->btnOK_,
            dialog->btnReset_,
            dialog->btnCancel_,
            [dialog, grid, row, column](const wxVariant& value) {
                grid->SetCellValue(row, column, value.GetString());
                wxGridEvent changed(grid->GetId(), wxEVT_GRID_CELL_CHANGED, grid, row, column);
                dialog->onCellChanged(changed);
                return true;
            },
            [grid, row, column] { return grid->GetCellValue(row, column); }};
}

class GuiDialogFailedWriteTest : public Zorvel::Testing::PropertyDialogFixture {
protected:
    void SetUp() override
    {
        PropertyDialogFixture::SetUp();
        // The article list may be written.
        writeFile(L"Zorvel.cfg", "[Artikelliste]\r\nSchreibschutz=false\r\n[Verzeichnisse]\r\nFirma=./Firma/Demo\r\n");
        writeFile(L"Firma/Demo/Firma.cfg", "FirmaID=ACME\r\n[Identitaet]\r\nName=Alt GmbH\r\n");
        writeFile(L"Firma/Demo/Rechnung.cfg", "[Mehrwertsteuersatz]\r\nA=19,0\r\nB=7,0\r\n");
        writeFile(L"Firma/Demo/Drucker.cfg", "[Klartext]\r\nZeilenOben=1\r\n");
        writeFile(L"Firma/Demo/Technik.cfg", "[00]\r\nKuerzel=ABe\r\nName=Anna Berg\r\n");
        writeFile(L"Firma/Demo/Artikel.csv", "Artikelliste der Firma;;;;\r\nNummer;Beschreibung;Einheit;Einzelpreis;MWSt\r\n"
                                             "000000;Beispielartikel;Meter;12,34;19,0\r\n");
        writeFile(L"Auftrag/Kunde.cfg", "[Identitaet]\r\nName=Sonnenschein\r\n");
        writeFile(L"Auftrag/AP.cfg", "[00]\r\nName=Anton Berg\r\n");
    }

    void TearDown() override
    {
        Tuvrin::FilesTesting::clearFaults();
        PropertyDialogFixture::TearDown();
    }

    // Clicks the button while the disk is full: the store's file is not written.
    void clickOnFullDisk(wxButton* button)
    {
        Tuvrin::FilesTesting::injectFault(Call::Write, ENOSPC);
        click(button);
        Tuvrin::FilesTesting::clearFaults();
    }
};

TEST_F(GuiDialogFailedWriteTest, AnEditThatCannotBeWrittenStaysOutOfTheStore)
{
    Zorvel::ProviderEntityCustomer customer(path(L"Auftrag"));
    Zorvel::ProviderPersonContact contacts(path(L"Auftrag"));
    const auto slot0 = [](Zorvel::ProviderPerson* store) { return (*store->getPersons())[0]->Name; };
    const struct {
        const char* name;
        std::function<View()> open;
        wxVariant edit;
        // The store as the program knows it, and the file it writes.
        Zorvel::Provider* store;
        std::function<std::wstring()> record;
        const wchar_t* file;
        // The record's value before the edit, and how the file holds it and the edit.
        std::wstring stored;
        std::string storedInFile;
        std::string editInFile;
    } cases[] = {
        {"customer", [&] { return sheet(open<Zorvel::GuiDialogPropertyCustomer>(&customer, nullptr), "Name"); },
         wxString("Regenwolke"), &customer, [&] { return customer.getData()->oIdentity_.Name; }, L"Auftrag/Kunde.cfg",
         L"Sonnenschein", "Name=Sonnenschein", "Regenwolke"},
        {"contact persons", [&] { return list(open<Zorvel::GuiDialogGridContact>(&contacts, nullptr), 0, 0); },
         wxString("Bruno Neu"), &contacts, [&] { return slot0(&contacts); }, L"Auftrag/AP.cfg", L"Anton Berg",
         "Name=Anton Berg", "Bruno Neu"},
        {"company", [&] { return sheet(open<Zorvel::GuiDialogPropertyCompany>(nullptr), "Name"); },
         wxString("Neu GmbH"), Zorvel::Main::getCompanyProvider(),
         [] { return Zorvel::Main::getCompanyData()->oIdentity_.Name; }, L"Firma/Demo/Firma.cfg", L"Alt GmbH",
         "Name=Alt GmbH", "Neu GmbH"},
        {"invoice settings", [&] { return sheet(open<Zorvel::GuiDialogPropertyInvoice>(nullptr), "A"); },
         wxVariant(16.0), Zorvel::Main::getInvoiceProvider(),
         [] { return Zorvel::Main::getInvoiceData()->oVatRate_.A.formatFixedPoint(L"%0.1f"); },
         L"Firma/Demo/Rechnung.cfg", L"19,0", "A=19,0", "A=16,0"},
        {"technicians", [&] { return list(open<Zorvel::GuiDialogGridTechnician>(nullptr), 0, 0); },
         wxString("Anna Neu"), Zorvel::Main::getTechnicianProvider(),
         [&] { return slot0(Zorvel::Main::getTechnicianProvider()); }, L"Firma/Demo/Technik.cfg", L"Anna Berg",
         "Name=Anna Berg", "Anna Neu"},
        {"article list", [&] { return list(open<Zorvel::GuiDialogGridArticle>(nullptr), 2, 1); },
         wxString("Neuer Artikel"), Zorvel::Main::getArticleProvider(),
         [] { return Zorvel::Main::getArticleProvider()->getArticle(2)->Beschreibung; }, L"Firma/Demo/Artikel.csv",
         L"Beispielartikel", "Beispielartikel", "Neuer Artikel"},
        {"printer settings", [&] { return sheet(open<Zorvel::GuiDialogPropertyPrint>(nullptr), "ZeilenOben"); },
         wxVariant(3L), Zorvel::Main::getPrintProvider(),
         [] { return std::to_wstring(Zorvel::Main::getPrintProvider()->oData_->oPlaintext_.ZeilenOben); },
         L"Firma/Demo/Drucker.cfg", L"1", "ZeilenOben=1", "ZeilenOben=3"},
        // Taken back, the write protection applies to the article list at once: the kept one
        // applies again.
        {"program settings", [&] { return sheet(open<Zorvel::GuiDialogPropertyProgram>(nullptr), "Schreibschutz"); },
         wxVariant(true), Zorvel::Main::getProgramProvider(),
         [] {
             return std::wstring(Zorvel::Main::getProgramProvider()->oData_->oArticle_.Schreibschutz ? L"an" : L"aus") +
                    (Zorvel::Main::getArticleProvider()->isReadOnly() ? L", Artikelliste gesperrt" : L"");
         },
         L"Zorvel.cfg", L"aus", "Schreibschutz=false", "Schreibschutz=true"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const View view = c.open();
        ASSERT_EQ(c.record(), c.stored);
        const wxString before = view.shown();
        ASSERT_TRUE(view.edit(c.edit));
        const wxString typed = view.shown();
        ASSERT_NE(typed, before);

        // Neither Apply nor OK takes the edit into the record; the view keeps it.
        messages().clear();
        for (wxButton* button : {view.apply, view.ok}) {
            clickOnFullDisk(button);
            EXPECT_EQ(c.record(), c.stored) << button->GetName();
            EXPECT_EQ(view.shown(), typed) << button->GetName();
            EXPECT_TRUE(view.apply->IsEnabled()) << button->GetName();
        }
        ASSERT_EQ(messageTexts().size(), 2u);
        EXPECT_THAT(messageTexts()[0], testing::EndsWith(L" nicht geschrieben werden!\n\nDer Datenträger ist voll."));
        EXPECT_FALSE(closed(view.dialog));

        click(view.reset);
        EXPECT_EQ(view.shown(), before);
        click(view.cancel);
        EXPECT_TRUE(closed(view.dialog));
        deletePending();
        EXPECT_EQ(c.record(), c.stored);

        // Another step of the program saves the store: the file keeps the stored value.
        ASSERT_TRUE(c.store->save());
        const std::string file = readFile(c.file);
        EXPECT_NE(file.find(c.storedInFile), std::string::npos) << file;
        EXPECT_EQ(file.find(c.editInFile), std::string::npos) << file;
    }
}

} // namespace
