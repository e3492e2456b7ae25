// The command line: its description, the parser's hooks, the version switch and the order it
// names.
#include "app/Main.h"

#include "base/Files.h"
#include "base/GermanLocale.h"
#include "base/System.h"
#include "base/Trace.h"
#include "data/FormatNumber2.h"
#include "data/ProjectInfo.h"
#include "orders/Order.h"

#include <sstream>

#include <wx/cmdline.h>
#include <wx/init.h>
#include <wx/intl.h>

namespace Zorvel {

namespace {

// Each description begins with a line break and a tab; further lines follow a line break and
// a tab. Wide texts: the parser's narrow table would depend on the system's locale.
struct CommandLineEntry {
    wxCmdLineEntryType kind;
    const char* shortName;
    const char* longName;
    const wchar_t* description;
    int flags;
};

const CommandLineEntry commandLine[] = {
    {wxCMD_LINE_SWITCH, "h", "help", L"\n\tDiese Hilfe anzeigen.", wxCMD_LINE_OPTION_HELP},
    {wxCMD_LINE_OPTION, "i", "id",
     L"\n\tAuftrag-ID definieren.\n\tUngültige Auftrags-IDs werden abgefangen.\n\tFunktioniert mit Auftrag-Nummer und "
     L"Auftrag-Pfad.",
     0},
    {wxCMD_LINE_OPTION, "n", "number",
     L"\n\tAuftrag-Nummer definieren.\n\tUngültige Auftragsnummern werden abgefangen.\n\tFunktioniert nur mit "
     L"Auftrags-ID.",
     0},
    {wxCMD_LINE_OPTION, "p", "path",
     L"\n\tAuftrag-Pfad definieren.\n\tUngültige Pfade werden abgefangen.\n\tFunktioniert nur mit Auftrags-ID.", 0},
    {wxCMD_LINE_SWITCH, "r", "readonly",
     L"\n\tAuftrag schreibgeschützt öffnen.\n\tWeglassen dieses Schalters bedeutet kein Schreibschutz.\n\tFunktioniert "
     L"nur mit Auftrags-ID.",
     0},
    {wxCMD_LINE_SWITCH, "v", "version", L"\n\tVersionsnummer in Datei schreiben.", 0},
};

// The version number "--version" writes, without "v" and without a line end.
constexpr const char* versionNumber = "1.110";

// Reads a signed 32-bit number filling the whole text (leading white space allowed).
bool readNumber(const std::string& text, const std::locale& locale, std::int32_t& value)
{
    std::istringstream in(text);
    in.imbue(locale);
    in >> value;
    return !in.fail() && in.peek() == std::char_traits<char>::eof();
}

// An order option was given: the order is opened, and the version switch is ignored.
bool namesAnOrder(const wxCmdLineParser& parser)
{
    return parser.Found("i") || parser.Found("n") || parser.Found("p") || parser.Found("r");
}

// Writes the version number into "VERSION.txt" in the program directory; the exit code: 0, or 5
// when the file could not be written.
int writeVersionFile()
{
    Tuvrin::debugLine("Writing VERSION.txt to program directory...");
    return Tuvrin::writeFile(Tuvrin::joinPath(Tuvrin::getProgramDirectory(), L"VERSION.txt"), versionNumber) ? 0 : 5;
}

// The usage text after the help switch or a command line the table does not describe; the
// start ends there.
bool showUsage(const wxCmdLineParser& parser, bool helpRequested)
{
    Tuvrin::debugLine(helpRequested ? "Command line help requested, showing command line usage..."
                                    : "Command line error happened, showing command line usage...");
    parser.Usage();
    return false;
}

} // namespace

void Main::describeCommandLine(wxCmdLineParser& parser)
{
    for (const CommandLineEntry& entry : commandLine) {
        if (entry.kind == wxCMD_LINE_SWITCH)
            parser.AddSwitch(entry.shortName, entry.longName, entry.description, entry.flags);
        else
            parser.AddOption(entry.shortName, entry.longName, entry.description, wxCMD_LINE_VAL_STRING, entry.flags);
    }
    parser.SetLogo(wxString::Format("%s \"%s\" %s\n", projectInfo.getName(), projectInfo.getTitle(),
                                    projectInfo.getVersion()));
    parser.SetSwitchChars("-");
}

bool Main::OnCmdLineParsed(wxCmdLineParser& parser)
{
    Tuvrin::debugLine("Processing command line arguments...");
    iExitCode_ = 0;
    if (namesAnOrder(parser)) {
        Tuvrin::debugLine("Fetching order details from arguments...");
        for (const char* key : {"i", "n", "p"}) {
            wxString value;
            parser.Found(key, &value);
            // Straight to wide text, so an ID such as "Müller" arrives intact.
            oArguments_[key] = value.ToStdWstring();
        }
        oArguments_["r"] = parser.Found("r") ? L"1" : L"0";
        return true;
    }
    if (parser.Found("v")) {
        versionOnly = true;
        iExitCode_ = writeVersionFile();
    }
    return true;
}

bool Main::OnCmdLineHelp(wxCmdLineParser& parser)
{
    return showUsage(parser, true);
}

bool Main::OnCmdLineError(wxCmdLineParser& parser)
{
    return showUsage(parser, false);
}

std::optional<int> Main::answerWithoutWindow(int argc, wchar_t** argv)
{
    // The toolkit's base alone, under an application object that opens no display; its messages
    // go to standard error, as they do once the toolkit runs.
    wxApp::SetInstance(new wxAppConsole);
    const wxInitializer toolkitBase(argc, argv);
    if (!toolkitBase.IsOk())
        return std::nullopt;
    startTracing();
    installLocale();
    wxCmdLineParser parser(argc, argv);
    describeCommandLine(parser);
    std::optional<int> exitCode;
    if (const int parsed = parser.Parse(false); parsed != 0) {
        // On a terminal the asked-for usage text is an answer, not a failed start.
        const bool helpRequested = parsed == -1;
        showUsage(parser, helpRequested);
        exitCode = helpRequested ? 0 : -1;
    } else if (parser.Found("v") && !namesAnOrder(parser)) {
        exitCode = writeVersionFile();
    }
    delete appLocale;
    appLocale = nullptr;
    return exitCode;
}

bool Main::parseNumber(const std::string& text, const std::locale& locale)
{
    std::int32_t ignored = 0;
    return readNumber(text, locale, ignored);
}

std::uint32_t Main::orderNumberArgument(const std::wstring& text)
{
    std::int32_t number = 0;
    const wxString narrow(text);
    if (!readNumber(narrow.utf8_string(), Tuvrin::userDefaultLocale(), number) || number < 0 || number > 99)
        return 0;
    return static_cast<std::uint32_t>(number);
}

void Main::executeArguments()
{
    if (oArguments_.empty())
        return;
    const auto value = [this](const char* key) {
        const auto found = oArguments_.find(key);
        return found == oArguments_.end() ? std::wstring() : found->second;
    };
    const bool readOnly = value("r") == L"1";
    const std::wstring id = value("i");
    const std::uint32_t number = orderNumberArgument(value("n"));
    const std::wstring location = value("p");
    Tuvrin::debugPrintf(L"Executing arguments: Order ID \"%s\" Number \"%s\" Path \"%s\" [%s]...\n", id.c_str(),
                        formatNumber2(number).c_str(), Tuvrin::getAbsolutePath(location).c_str(),
                        readOnly ? L"RO" : L"RW");
    // The controller shows its own messages; a failed open leaves the window without an order.
    Order::open(location, id, number, readOnly);
}

} // namespace Zorvel
