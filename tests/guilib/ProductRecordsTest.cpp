// The product and maker records and the library list that the information dialog shows.
#include "app/CompanyInfo.h"
#include "data/ProjectInfo.h"
#include "data/ValidationPatterns.h"
#include "guilib/Libraries.h"

#include <gmock/gmock.h>

#include <wx/utils.h>
#include <wx/versioninfo.h>

namespace {

using testing::ElementsAre;

// Converts char by char without decoding, which holds for ASCII only; a UTF-8 umlaut would come
// out as two wrong characters. The maker test checks the range of its values for that reason
// before it matches patterns.
std::wstring widen(const std::string& text)
{
    return std::wstring(text.begin(), text.end());
}

TEST(ProductRecords, ProductValuesAreExact)
{
    // Read through the interface, so the values come from the virtual getters, as they do for the
    // dialog.
    const Ondari::ProjectInfo& project = Zorvel::projectInfo;
    EXPECT_EQ(project.getName(), "Zorvel-Kelvo");
    EXPECT_EQ(project.getTitle(), "Zorvelwerk");
    EXPECT_EQ(project.getVersion(), "v1.110");
    EXPECT_EQ(project.getDateStart(), "2016-06-20");
    EXPECT_EQ(project.getDateBuild(), "2023-03-16");
    EXPECT_FALSE(project.getAuthors().empty());
    // The wording of the description is left open; only its closing full stop is fixed.
    EXPECT_EQ(project.getDescription().back(), '.');
}

TEST(ProductRecords, MakerValuesAreCompleteAsciiAndWellFormed)
{
    const Ondari::CompanyInfo& maker = Zorvel::companyInfo;
    // The composed address and street stand beside their parts, so the checks below cover the
    // joined lines as well.
    const std::string values[] = {
        maker.getAddress(),    maker.getLogo(),       maker.getBank(),     maker.getBic(),   maker.getCeo(),
        maker.getCountry(),    maker.getEmail(),      maker.getFax(),      maker.getIban(),  maker.getCity(),
        maker.getMobile(),     maker.getName(),       maker.getNameShort(), maker.getPhone(), maker.getStreet(),
        maker.getStreetName(), maker.getStreetNumber(), maker.getVatId(),  maker.getTaxNumber(), maker.getWeb(),
        maker.getZip(),
    };
    for (const std::string& value : values) {
        EXPECT_FALSE(value.empty());
        // Admits the blank up to the tilde, which rules out tabs, line breaks and umlauts. A byte
        // from 0x80 up fails either way: as a signed char it is negative and misses the lower
        // bound, as an unsigned one it misses the upper.
        for (char c : value)
            EXPECT_TRUE(c >= 0x20 && c < 0x7f) << value;
    }
    EXPECT_EQ(maker.getName(), "Brelvanto");
    EXPECT_EQ(maker.getNameShort(), "Quenfa");
    EXPECT_EQ(maker.getAddress(), maker.getZip() + " " + maker.getCity());
    EXPECT_EQ(maker.getStreet(), maker.getStreetName() + " " + maker.getStreetNumber());
    // A German IBAN is two letters and twenty digits, 22 characters when written without grouping
    // blanks.
    EXPECT_EQ(maker.getIban().size(), 22u);
    EXPECT_TRUE(Zorvel::matchesWhole(widen(maker.getIban()), Zorvel::regexIban));
    EXPECT_TRUE(Zorvel::matchesWhole(widen(maker.getBic()), Zorvel::regexBic));
    EXPECT_TRUE(Zorvel::matchesWhole(widen(maker.getEmail()), Zorvel::regexEmail));
    EXPECT_TRUE(Zorvel::matchesWhole(widen(maker.getWeb()), Zorvel::regexWeb)); // no scheme
    EXPECT_TRUE(Zorvel::matchesWhole(widen(maker.getVatId()), Zorvel::regexVatId));
    EXPECT_TRUE(Zorvel::matchesWhole(widen(maker.getTaxNumber()), Zorvel::regexTaxNumber));
    for (const std::string& number : {maker.getPhone(), maker.getMobile(), maker.getFax()}) {
        EXPECT_TRUE(Zorvel::matchesWhole(widen(number), Zorvel::regexPhone)) << number;
        EXPECT_NE(number.find(' '), std::string::npos) << number; // blanks between digit groups
    }
}

TEST(ProductRecords, ComposedLinesFollowOverriddenParts)
{
    // Overrides the four parts and leaves getAddress and getStreet alone, so the composed lines
    // can turn blank only if they call the virtual getters instead of holding text of their own.
    struct Blank : Ondari::Quenfa::CompanyInfo {
        std::string getZip() const override { return ""; }
        std::string getCity() const override { return ""; }
        std::string getStreetName() const override { return ""; }
        std::string getStreetNumber() const override { return ""; }
    };
    const Blank blank;
    // An empty zip, the separator and an empty city make one blank, not an empty string. Code that
    // hides empty lines therefore has to trim first.
    EXPECT_EQ(blank.getAddress(), " ");
    EXPECT_EQ(blank.getStreet(), " ");
}

TEST(ProductRecords, LibraryLinesNameTheLinkedToolkit)
{
    const wxVersionInfo linked = wxGetLibraryVersionInfo();
    // Major, minor and micro come from the library loaded at run time, the subrelease from the
    // header's macro at compile time.
    const std::string toolkit = "wxWidgets " + std::to_string(linked.GetMajor()) + "." +
                                std::to_string(linked.GetMinor()) + "." + std::to_string(linked.GetMicro()) + "." +
                                std::to_string(wxSUBRELEASE_NUMBER);
    // ElementsAre checks the count and the order too, so a library that is added, moved or updated
    // needs its line changed here. The comparison is exact down to the two blanks in the OpenSSL
    // line.
    EXPECT_THAT(Ondari::libraries, ElementsAre("Ondari 1.6.0", "cURL 7.71.0", "Decimal 1.16", "Tuvrin 1.14.3",
                                               "OpenSSL 1.1.1i  8 Dec 2020", toolkit));
}

} // namespace
