// The plain records: the values they hold before any file was read, and the initials rule.
#include "data/DataArticle.h"
#include "data/DataEntity.h"
#include "data/DataPerson.h"
#include "data/DataPrint.h"
#include "data/DataProgram.h"

#include "base/Convert.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace Zorvel;

// Nothing is loaded here, so each expected value must come from the record's own initialisation.
TEST(DataRecords, ProgramSettingsBeforeLoading)
{
    // A const object without an initialiser compiles only while DataProgram has a default
    // constructor of its own or gives its members initial values.
    const DataProgram program;
    EXPECT_FALSE(program.SkriptAuftragFirma);
    EXPECT_FALSE(program.SkriptAuftragStart);
    // The one flag in this test that starts set: merely zeroing the record would fail here, as it
    // would for the separator and the three preset directories.
    EXPECT_TRUE(program.oArticle_.Schreibschutz);
    EXPECT_EQ(program.oArticle_.Trennzeichen, L';');
    EXPECT_EQ(program.oDirectory_.Archiv, L"./Archiv");
    EXPECT_EQ(program.oDirectory_.Firma, L"./Firma/Demo");
    EXPECT_EQ(program.oDirectory_.Intern, L"./Intern");
    EXPECT_EQ(program.oDirectory_.Extern, L"");
    EXPECT_EQ(program.oDirectory_.Benutzer, L"");
    EXPECT_FALSE(program.oTooltip_.Aktiv);
    EXPECT_EQ(program.oTooltip_.Verzoegerung, 0);
    EXPECT_EQ(program.oTooltip_.Laufzeit, 0);
    EXPECT_EQ(program.oTooltip_.MaximalBreite, 0);
    EXPECT_EQ(program.oTooltip_.Wechsel, 0);
}

TEST(DataRecords, PrinterSettingsBeforeLoading)
{
    // Binding the reference to a member of the temporary keeps the whole DataPrint alive until the
    // test ends. Reaching the member through a function that returns a reference would leave text
    // dangling.
    const DataPrint::Plaintext& text = DataPrint().oPlaintext_;
    EXPECT_EQ(text.RandUnten, 0.0);
    EXPECT_EQ(text.RandLinks, 0.0);
    EXPECT_EQ(text.RandRechts, 0.0);
    EXPECT_EQ(text.RandOben, 0.0);
    EXPECT_EQ(text.SchriftArt, L"");
    EXPECT_EQ(text.SchriftGroesze, 0);
    EXPECT_FALSE(text.PositionsbezeichnungAusdehnen || text.VersteckeFusz || text.VersteckeKopf ||
                 text.VersteckeLogo || text.VersteckeSend);
    EXPECT_EQ(text.ZeilenOben, 0);
    EXPECT_EQ(text.ZeilenUnten, 0);
}

TEST(DataRecords, EntityArticleAndPersonBeforeLoading)
{
    const DataEntityCustomer customer;
    EXPECT_EQ(customer.FirmaID, L"");
    EXPECT_EQ(customer.oIdentity_.AP, 0);
    EXPECT_EQ(customer.oIdentity_.Name, L"");
    EXPECT_EQ(customer.oBank_.Bank, L"");

    const DataArticle article;
    EXPECT_EQ(article.stRow_, 0u);
    // Each amount is compared with the zero of its own precision, six fraction digits for the
    // price and one for the rate.
    EXPECT_EQ(article.Einzelpreis, zeroDecimal6);
    EXPECT_EQ(article.MWSt, zeroDecimal1);

    // An id other than 0 shows that the constructor's argument arrives in stId_, which a zeroed
    // member could not imitate.
    const DataPersonTechnician technician(42);
    EXPECT_EQ(technician.stId_, 42u);
    EXPECT_EQ(technician.Name, L"");
    EXPECT_EQ(technician.Kuerzel, L"");
}

TEST(DataRecords, CompanyAndCustomerAreToldApartByType)
{
    // Holding both records as Data makes the casts below run-time checks; a pointer cast to the
    // wrong type yields null instead of throwing.
    const std::unique_ptr<Data> company = std::make_unique<DataEntityCompany>();
    const std::unique_ptr<Data> customer = std::make_unique<DataEntityCustomer>();
    EXPECT_NE(dynamic_cast<const DataEntityCompany*>(company.get()), nullptr);
    EXPECT_EQ(dynamic_cast<const DataEntityCustomer*>(company.get()), nullptr);
    EXPECT_NE(dynamic_cast<const DataEntityCustomer*>(customer.get()), nullptr);
}

TEST(DataRecords, InitialsFromName)
{
    // The expected text is one capital of a given name and the first two letters of the family
    // name, so "Anna von Berg" gives A and Be. Without such a pair the result is empty, never a
    // partial one.
    const struct {
        const wchar_t* name;
        const wchar_t* initials;
    } cases[] = {
        {L"Herr Vorname Nachname", L"VNa"},
        {L"Herr  Vorname   Nachname", L"VNa"},  // runs of blanks give no empty words
        {L" Vorname Nachname ", L"VNa"},
        {L"Anna von Berg", L"ABe"},            // "von" does not count
        {L"Max M. Mustermann", L"MMu"},        // a one-letter word can be the head
        {L"Max Mustermann X", L"MMu"},         // ... but never the family name
        {L"Max mustermann", L""},
        {L"Max", L""},
        {L"", L""},
        {L"Peter \u00D6zdemir", L""},          // an umlaut is no ASCII capital
        {L"\u00C4nne Berg", L""},
        {L"A B", L""},                         // no word long enough for the family name
    };
    // All rows share this check, so the name is printed to tell which one failed.
    for (const auto& c : cases)
        EXPECT_EQ(DataPerson::initialsFromName(c.name), c.initials) << Tuvrin::toUtf8(c.name);

    // Name is assigned after construction, so getInitials must work from its current value: E from
    // Erika, Mu from Mustermann.
    DataPersonContact contact(0);
    contact.Name = L"Erika Mustermann";
    EXPECT_EQ(contact.getInitials(), L"EMu");
}

} // namespace
