// The plain-text information: framed and unframed blocks, column alignment, cutting and the
// library block.
#include "guilib/DialogInfo.h"

#include "app/CompanyInfo.h"
#include "data/ProjectInfo.h"
#include "guilib/Libraries.h"
#include "tests/guilib/InfoRecords.h"

#include <gmock/gmock.h>

#include <sstream>

namespace {

using GuilibTesting::Company;
using GuilibTesting::Project;
using Ondari::DialogInfo;
using testing::ElementsAre;
using testing::ElementsAreArray;

// Keeps the gaps in the expected lines countable: in a framed line of 60, "* Zorvel-Kelvo =
// Zorvelwerk" takes 27 columns, blanks(32) the next 32 and the closing "*" the last.
std::string blanks(std::size_t count)
{
    return std::string(count, ' ');
}

// The lines of a text whose every line ends with `lineEnd`; fails when one does not.
std::vector<std::string> linesOf(const std::string& text, const std::string& lineEnd)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Stops once start reaches the end of the text, so a closing line end adds no empty line and
    // an empty text gives no lines.
    while (start < text.size()) {
        const std::size_t end = text.find(lineEnd, start);
        if (end == std::string::npos) {
            // ADD_FAILURE marks the test as failed but does not leave the function, hence the
            // break; the unfinished rest is not among the returned lines.
            ADD_FAILURE() << "text does not end with the line end: " << text.substr(start);
            break;
        }
        lines.push_back(text.substr(start, end - start));
        // Skips the whole line end, two characters for "\r\n". lineEnd must not be empty, or start
        // would stay where it is and the loop would not end.
        start = end + lineEnd.size();
    }
    return lines;
}

TEST(DialogInfoText, FramedBlockHasEveryLineAtFullWidth)
{
    const std::string text =
        DialogInfo::makeText(Project(), Company(), {"Ondari 1.6.0", "Decimal 1.16"}, true, '*', 60, "\r\n");
    const std::vector<std::string> lines = linesOf(text, "\r\n");
    EXPECT_THAT(lines,
                ElementsAre(std::string(60, '*'),                                                    //
                            "* Zorvel-Kelvo = Zorvelwerk" + blanks(32) + "*",                        //
                            "* " + std::string(56, '=') + " *",                                      //
                            "* Copyright by Brelvanto" + blanks(13) + "Web  www.example.com  *",     //
                            "* " + blanks(13) + "Dr. Erika Musterfrau  Tel. +49 30 1234 5678 *",     //
                            "* " + blanks(13) + "Beispielweg 1" + blanks(9) + "Funk +49 170 1234 567 *", //
                            "* " + blanks(35) + "EM   info@example.com *",                           //
                            "* " + blanks(13) + "12345 Musterstadt" + blanks(5) + "Fax  +49 30 1234 5679 *",
                            "* Edit v1.110 from 2016-06-20 to 2023-03-16 by BV" + blanks(10) + "*", //
                            "* " + std::string(56, '-') + " *",                                     //
                            "* + Libraries:" + blanks(45) + "*",                                    //
                            "*   - Ondari 1.6.0" + blanks(41) + "*",                                //
                            "*   - Decimal 1.16" + blanks(41) + "*",                                //
                            std::string(60, '*')));
    for (const std::string& line : lines)
        EXPECT_EQ(line.size(), 60u) << line;
}

TEST(DialogInfoText, UnframedBlockHasNoFrameAndNoFiller)
{
    const std::string text = DialogInfo::makeText(Project(), Company(), {"Ondari 1.6.0"}, false, '*', 60, "\n");
    EXPECT_THAT(linesOf(text, "\n"),
                ElementsAre("Zorvel-Kelvo = Zorvelwerk",                                               //
                            std::string(60, '='),                                                      //
                            "Copyright by Brelvanto" + blanks(17) + "Web  www.example.com ",           //
                            blanks(13) + "Dr. Erika Musterfrau" + blanks(6) + "Tel. +49 30 1234 5678", //
                            blanks(13) + "Beispielweg 1" + blanks(13) + "Funk +49 170 1234 567",       //
                            blanks(39) + "EM   info@example.com",                                      //
                            blanks(13) + "12345 Musterstadt" + blanks(9) + "Fax  +49 30 1234 5679",    //
                            "Edit v1.110 from 2016-06-20 to 2023-03-16 by BV",                         //
                            std::string(60, '-'),                                                      //
                            "+ Libraries:",                                                            //
                            "  - Ondari 1.6.0"));
}

TEST(DialogInfoText, WithoutLibrariesTheBorderFollowsTheEditLine)
{
    const std::vector<std::string> framed =
        linesOf(DialogInfo::makeText(Project(), Company(), {}, true, '#', 79, "\r\n"), "\r\n");
    // Ten lines are the border, product line, rule, five address lines, edit line and border: an
    // empty library list also drops the second rule and the "+ Libraries:" heading. The assertion
    // guards the two indices below.
    ASSERT_EQ(framed.size(), 10u);
    EXPECT_EQ(framed[8], "# Edit v1.110 from 2016-06-20 to 2023-03-16 by BV" + blanks(29) + "#");
    EXPECT_EQ(framed[9], std::string(79, '#'));

    const std::string unframed = DialogInfo::makeText(Project(), Company(), {}, false, '#', 79, "\r\n");
    // rfind with position 0 can match only at the start, so this checks the beginning of the text
    // without searching the rest.
    EXPECT_EQ(unframed.rfind("Zorvel-Kelvo = Zorvelwerk\r\n", 0), 0u);
    EXPECT_TRUE(unframed.ends_with("\r\nEdit v1.110 from 2016-06-20 to 2023-03-16 by BV\r\n"));
    EXPECT_EQ(unframed.find('#'), std::string::npos);
}

TEST(DialogInfoText, SingleColumnLinesAreCutToTheirRoom)
{
    struct Case {
        bool framed;
        std::size_t length; // of the product line, the frame's opening included
        std::string expected;
    };
    // "N...N = T": the name's length sets the line's.
    const auto productLine = [](bool framed, std::size_t length) {
        // Takes off the 2 columns of "* " when framed and the 4 of " = T". For a framed length of
        // 78 that leaves 72 N's, a text of 76.
        return std::string(length - (framed ? 2 : 0) - 4, 'N') + " = T";
    };
    // A framed line of 78 just fits, with the closing "*" in column 79. One character more and the
    // text is cut to 73, not to 76, with three blanks before the "*": 2 + 73 + 3 + 1 = 79.
    // Unframed, the text may fill all 79 columns and is simply cut there.
    const Case cases[] = {
        {true, 78, "* " + productLine(true, 78) + "*"},
        {true, 79, "* " + productLine(true, 79).substr(0, 73) + "   *"},
        {true, 120, "* " + productLine(true, 120).substr(0, 73) + "   *"},
        {false, 79, productLine(false, 79)},
        {false, 80, productLine(false, 80).substr(0, 79)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.framed ? "framed " : "unframed ") << c.length);
        Project project;
        // Only the N's go into the name, because makeText itself puts " = " and the title behind
        // it.
        project.name = productLine(c.framed, c.length).substr(0, c.length - (c.framed ? 2 : 0) - 4);
        project.title = "T";
        const std::vector<std::string> lines =
            linesOf(DialogInfo::makeText(project, Company(), {}, c.framed, '*', 79, "\n"), "\n");
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[c.framed ? 1 : 0], c.expected);
    }
    // A library line has the same room.
    const std::vector<std::string> lines = linesOf(
        DialogInfo::makeText(Project(), Company(), {std::string(100, 'L')}, true, '*', 79, "\n"), "\n");
    // Index 11 is the first library line: border, product, rule, five address lines, edit line,
    // rule and heading come before it. Its "  - " counts towards the 73 characters of text, which
    // leaves 69 for the name.
    EXPECT_EQ(lines[11], "*   - " + std::string(69, 'L') + "   *");
}

TEST(DialogInfoText, EmptyValuesKeepLabelsAndIndentation)
{
    Company company;
    company.phone.clear();
    company.ceo.clear();
    const std::vector<std::string> lines =
        linesOf(DialogInfo::makeText(Project(), company, {}, false, '*', 40, "\n"), "\n");
    // An empty value does not remove its line or label. The 13 blanks of indentation, 22 of filler
    // and the 5 of "Tel. " make up the width of 40.
    EXPECT_EQ(lines[3], blanks(13) + blanks(22) + "Tel. ");
}

TEST(DialogInfoText, LinesWithoutRoomRunOverInsteadOfFailing)
{
    Company company;
    company.name = std::string(70, 'C');
    const std::vector<std::string> lines =
        linesOf(DialogInfo::makeText(Project(), company, {}, true, '*', 79, "\n"), "\n");
    // The name is kept whole and one blank still parts the two columns, so the line grows to 15 +
    // 70 + 1 + 20 + 3 = 109 columns instead of 79.
    EXPECT_EQ(lines[3], "* Copyright by " + std::string(70, 'C') + " Web  www.example.com  *");

    // Widths without room for a frame still give a text, whatever it holds.
    for (int width : {-5, 0, 1, 3, 4, 5}) {
        for (bool framed : {false, true})
            EXPECT_FALSE(DialogInfo::makeText(Project(), Company(), {"x"}, framed, '*', width, "\n").empty());
    }
}

TEST(DialogInfoText, ProgramRecordsFitTheStartUpBlock)
{
    // What the program traces at start-up and exports from the dialog: 79 columns throughout.
    const std::string text =
        DialogInfo::makeText(Zorvel::projectInfo, Zorvel::companyInfo, Ondari::libraries, true, '*', 79, "\r\n");
    const std::vector<std::string> lines = linesOf(text, "\r\n");
    // A block with one library has 13 lines and each further library adds one. The sum holds only
    // for a list that is not empty, as the rule and heading go with the last library.
    ASSERT_EQ(lines.size(), 13u + Ondari::libraries.size() - 1);
    for (const std::string& line : lines) {
        EXPECT_EQ(line.size(), 79u) << line;
        EXPECT_EQ(line.front(), '*');
        EXPECT_EQ(line.back(), '*');
    }
    // The blank at the end of the prefix shows that the title stops there and filler follows.
    EXPECT_EQ(lines[1].rfind("* Zorvel-Kelvo = Zorvelwerk ", 0), 0u);
}

} // namespace
