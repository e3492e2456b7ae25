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
    if (parser.Found("i") || parser.Found("n") || parser.Found("p") || parser.Found("r")) {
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
        Tuvrin::debugLine("Writing VERSION.txt to program directory...");
        versionOnly = true;
        if (!Tuvrin::writeFile(Tuvrin::joinPath(Tuvrin::getProgramDirectory(), L"VERSION.txt"), versionNumber))
            iExitCode_ = 5;
    }
    return true;
}

bool Main::OnCmdLineHelp(wxCmdLineParser& parser)
{
    Tuvrin::debugLine("Command line help requested, showing command line usage...");
    return wxApp::OnCmdLineHelp(parser);
}

bool Main::OnCmdLineError(wxCmdLineParser& parser)
{
    Tuvrin::debugLine("Command line error happened, showing command line usage...");
    return wxApp::OnCmdLineError(parser);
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
