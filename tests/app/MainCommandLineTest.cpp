// The command line as the parser hands it to the application object: which options fill the
// argument map, what counts as an order number, and what is refused.
#include "app/Main.h"
#include "base/GermanLocale.h"
#include "dialogs/GuiDialogOpen.h"
#include "tests/data/AppFixture.h"
#include "tests/data/ModalRun.h"

#include <gmock/gmock.h>

#include <locale>
#include <map>
#include <memory>
#include <vector>

#include <wx/cmdline.h>
#include <wx/intl.h>
#include <wx/testing.h>

namespace {

using Arguments = std::map<std::string, std::wstring>;

// The program's parser over the arguments (without the program name), as the toolkit sets it
// up from the process's argument vector.
class Parser : public wxCmdLineParser {
public:
    explicit Parser(const wxString& arguments)
    {
        words_ = ConvertStringToArgs(arguments);
        words_.Insert("Zorvel-Kelvo", 0);
        for (wxString& word : words_)
            argv_.push_back(const_cast<wxChar*>(static_cast<const wxChar*>(word.wx_str())));
        argv_.push_back(nullptr);
        SetCmdLine(static_cast<int>(words_.size()), argv_.data());
        Zorvel::Main::describeCommandLine(*this);
    }

private:
    wxArrayString words_;
    std::vector<wxChar*> argv_;
};

class MainCommandLineTest : public Zorvel::Testing::GuiAppFixture {
protected:
    // Parses the arguments (without the program name) into the application object as the
    // toolkit does; the parser's result (0 parsed, -1 help, else an error).
    int parse(const wxString& arguments)
    {
        Parser parser(arguments);
        const int result = parser.Parse(false);
        if (result == 0)
            app()->OnCmdLineParsed(parser);
        return result;
    }
};

TEST_F(MainCommandLineTest, OrderOptionsFillEveryKey)
{
    struct Case {
        const wchar_t* arguments;
        Arguments expected;
    };
    const Case cases[] = {
        {L"-i Müller -n 3 -p ./Auftraege", {{"i", L"Müller"}, {"n", L"3"}, {"p", L"./Auftraege"}, {"r", L"0"}}},
        {L"--id=K-1 --number=07 --path=/srv/a --readonly",
         {{"i", L"K-1"}, {"n", L"07"}, {"p", L"/srv/a"}, {"r", L"1"}}},
        {L"-r", {{"i", L""}, {"n", L""}, {"p", L""}, {"r", L"1"}}},
        // With an order option the version switch is ignored: the order is opened.
        {L"-v -i K-2", {{"i", L"K-2"}, {"n", L""}, {"p", L""}, {"r", L"0"}}},
        {L"", {}},
    };
    for (const Case& c : cases) {
        auto app = std::make_unique<Zorvel::Main>();
        wxApp::SetInstance(this->app()); // a new application object takes the instance
        Parser parser(c.arguments);
        ASSERT_EQ(parser.Parse(false), 0) << c.arguments;
        EXPECT_TRUE(app->OnCmdLineParsed(parser));
        EXPECT_EQ(app->getArguments(), c.expected) << wxString(c.arguments);
        EXPECT_EQ(app->getExitCode(), 0) << wxString(c.arguments);
        app.reset();
        wxApp::SetInstance(this->app());
    }
    EXPECT_FALSE(Zorvel::versionOnly);
}

TEST_F(MainCommandLineTest, OnlyHyphensIntroduceOptions)
{
    struct Case {
        const char* arguments;
        int result;
    };
    const Case cases[] = {
        {"/i K-1", 1}, // a slash is no switch character: a parameter the table does not take
        {"-x", 1},     // not in the table
        {"-i", 1},     // an option without its value
        {"-h", -1},    // help
        {"--help", -1},
    };
    for (const Case& c : cases) {
        Parser parser(c.arguments);
        EXPECT_EQ(parser.Parse(false), c.result) << c.arguments;
    }
}

TEST_F(MainCommandLineTest, UsageShowsTheLogoAndTheGermanDescriptions)
{
    Parser parser("");
    const wxString usage = parser.GetUsageString();
    EXPECT_TRUE(usage.StartsWith("Zorvel-Kelvo \"Zorvelwerk\" v1.110\n")) << usage;
    EXPECT_TRUE(usage.Contains(L"Auftrag schreibgeschützt öffnen.")) << usage;
    EXPECT_TRUE(usage.Contains(L"Ungültige Auftrags-IDs werden abgefangen.")) << usage;
    EXPECT_TRUE(usage.Contains("--version")) << usage;
}

// The toolkit's own texts come from its German catalog once the program's locale is installed:
// the parser's usage line and the property grid's error box.
TEST_F(MainCommandLineTest, ToolkitTextsReadGermanWithTheProgramLocale)
{
    app()->installLocale();
    ASSERT_NE(Zorvel::appLocale, nullptr) << "de_DE.UTF-8 is missing on this system";
    const wxString usage = Parser("").GetUsageString();
    EXPECT_TRUE(usage.Contains("Verwendung: ")) << usage;
    EXPECT_FALSE(usage.Contains("Usage: ")) << usage;
    EXPECT_EQ(wxGetTranslation("Property Error"), "Eigenschaftsfehler");
    EXPECT_TRUE(wxGetTranslation("You have entered invalid value. Press ESC to cancel editing.")
                    .StartsWith(L"Sie haben einen ungültigen Wert eingegeben."));
}

TEST_F(MainCommandLineTest, OrderNumberIsAWholeNumberUpToNinetyNine)
{
    struct Case {
        const wchar_t* text;
        std::uint32_t number;
    };
    const Case cases[] = {
        {L"1", 1},       {L"01", 1},       {L"99", 99},  {L"0", 0},          {L" 7", 7},
        {L"+3", 3},      {L"100", 0},      {L"-5", 0},   {L"1.000", 0},      {L"1,5", 0},
        {L"7 ", 0},      {L"7a", 0},       {L"", 0},     {L"abc", 0},        {L"2147483648", 0},
        {L"٣", 0},       {L"-2147483649", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Zorvel::Main::orderNumberArgument(c.text), c.number) << wxString(c.text);
}

TEST_F(MainCommandLineTest, ParseNumberNeedsTheWholeTextAsSigned32Bits)
{
    const std::locale german = Tuvrin::userDefaultLocale();
    EXPECT_TRUE(Zorvel::Main::parseNumber("-5", german));
    EXPECT_TRUE(Zorvel::Main::parseNumber("2147483647", german));
    EXPECT_TRUE(Zorvel::Main::parseNumber("1.000", german)); // German grouping: one thousand
    EXPECT_FALSE(Zorvel::Main::parseNumber("1.000", std::locale::classic()));
    EXPECT_FALSE(Zorvel::Main::parseNumber("2147483648", german));
    EXPECT_FALSE(Zorvel::Main::parseNumber("", german));
    EXPECT_FALSE(Zorvel::Main::parseNumber("3 Stück", german));
}

TEST_F(MainCommandLineTest, ExecutingTracesTheOrderWithItsAbsoluteLocation)
{
    ASSERT_EQ(parse("-i K-1 -n 1.000 -p ./Auftraege -r"), 0);
    clearTraces();
    // Number 0 does not pass the check: the open wizard asks, and the user leaves it.
    wxTEST_DIALOG(app()->executeArguments(),
                  Zorvel::Testing::ModalRun<Zorvel::GuiDialogOpen>([](Zorvel::GuiDialogOpen& wizard) {
                      wizard.Close();
                      return wxID_CANCEL;
                  }));
    const std::string expected = "Executing arguments: Order ID \"K-1\" Number \"00\" Path \"" +
                                 narrowPath(L"Auftraege") + "\" [RO]...\n";
    EXPECT_EQ(countTraces(expected), 1u);
}

} // namespace
