// The exported texts of the fixture orders against the documents written by hand: header,
// address window, position table, VAT summary, closing texts, footer and page breaks, to the
// byte (Windows-1252, "\r\n").
#include "app/Main.h"
#include "base/Files.h"
#include "data/DataPrint.h"
#include "data/ProviderPrint.h"
#include "print/DocumentRecords.h"
#include "print/PlaintextLayout.h"
#include "tests/print/PrintFixture.h"

#include <gtest/gtest.h>

namespace {

using Zorvel::PlaintextLayout;

class PlaintextGoldenTest : public Zorvel::Testing::PrintFixture {};

TEST_F(PlaintextGoldenTest, ExportedTextsMatchTheWrittenDocuments)
{
    const struct {
        std::uint32_t number;
        // Blank lines above the footer and at the top of later pages; the fixture's own: 0, 0.
        std::int32_t linesAboveFooter;
        std::int32_t linesAtPageTop;
    } cases[] = {
        {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}, {5, 0, 0},
        // Its tall middle position and the dotted rule under it fill page 2 exactly.
        {6, 1, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("order number " + std::to_string(c.number));
        Zorvel::DocumentRecords records;
        ASSERT_EQ(records.gather(openNumber(c.number)), L"");
        Zorvel::DataPrint::Plaintext settings = Zorvel::Main::getPrintProvider()->oData_->oPlaintext_;
        settings.ZeilenOben = c.linesAboveFooter;
        settings.ZeilenUnten = c.linesAtPageTop;
        PlaintextLayout layout(records, settings);
        layout.compose(Zorvel::Testing::fixtureOrderDate());

        const PlaintextLayout::Pages pages = layout.paginate(0, 0);
        EXPECT_TRUE(pages.oNotices_.empty());
        for (const std::wstring& page : pages.oTexts_)
            EXPECT_EQ(PlaintextLayout::countLines(page, L"\r\n"), 74u);
        ASSERT_TRUE(Tuvrin::writeTextFile(path(L"export.txt"), Zorvel::Testing::joinedPages(pages.oTexts_)));
        expectSameDocument(readFile(L"export.txt"), expectedDocument(c.number));
        // The export lays the same pages straight into the file's bytes.
        const PlaintextLayout::Export exported = layout.exportBytes();
        EXPECT_TRUE(exported.oNotices_.empty());
        expectSameDocument(exported.sBytes_, expectedDocument(c.number));
    }
    EXPECT_TRUE(messages().messages().empty());
}

} // namespace
