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
    for (const std::uint32_t number : {1u, 2u, 3u, 4u, 5u}) {
        SCOPED_TRACE("order number " + std::to_string(number));
        Zorvel::DocumentRecords records;
        ASSERT_EQ(records.gather(openNumber(number)), L"");
        PlaintextLayout layout(records, Zorvel::Main::getPrintProvider()->oData_->oPlaintext_);
        layout.compose(Zorvel::Testing::fixtureOrderDate());

        const PlaintextLayout::Pages pages = layout.paginate(0, 0);
        EXPECT_TRUE(pages.oNotices_.empty());
        for (const std::wstring& page : pages.oTexts_)
            EXPECT_EQ(PlaintextLayout::countLines(page, L"\r\n"), 74u);
        ASSERT_TRUE(Tuvrin::writeTextFile(path(L"export.txt"), PlaintextLayout::joinPages(pages.oTexts_)));
        expectSameDocument(readFile(L"export.txt"), expectedDocument(number));
    }
    EXPECT_TRUE(messages().messages().empty());
}

} // namespace
