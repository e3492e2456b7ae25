// The command scripts of an order directory, written at the end of every open when the program
// settings ask for them: "NN.sh" reopens the order number through the program's command line,
// "<ID>.sh" hands the order to a script the company keeps in its company directory.
//
// Both are POSIX shell scripts. Every value in them (paths, the order ID) is single-quoted, with
// each quote inside written as '\'', so no order ID or path can run a command of its own. They
// are written in the file system's encoding (UTF-8), since the shell passes their paths on to
// the file system unchanged. A script is always a new file of its own, written in the order
// directory held, never through its path: whatever is at its name (a symbolic link too) is
// replaced, so writing it never changes another file.
#include "orders/Order.h"

#include "base/Convert.h"
#include "base/Files.h"
#include "base/NativeText.h"
#include "base/Strings.h"
#include "base/System.h"
#include "data/CompanyDirectory.h"
#include "data/DataProgram.h"
#include "data/FormatNumber2.h"
#include "data/ProviderProgram.h"
#include "data/StoreAccess.h"
#include "guilib/MessageBox.h"

#include <optional>
#include <regex>

#include <wx/msgdlg.h>

namespace Zorvel {

namespace {

const wchar_t* const programFileName = L"Zorvel-Kelvo";
// The start script of an order number: its two digits and ".sh".
const std::wregex startScriptName(L"(0[1-9]|[1-9][0-9])\\.sh");
constexpr unsigned scriptMode = 0755;

// The value as one word of the shell, taken literally.
std::wstring shellWord(const std::wstring& value)
{
    return L"'" + Tuvrin::replaceAll(L"'", L"'\\''", value) + L"'";
}

// The company's own script: in the company directory, named after that directory. The
// directory is rebuilt from its pieces (cut at "/" and "\\"), so doubled and trailing
// separators drop out; an absolute directory stays absolute, a relative one is taken from the
// working directory, since the script may be run from anywhere. Empty when it has no piece.
std::wstring companyScriptPath(const std::wstring& companyDirectory)
{
    std::vector<std::wstring> pieces = Tuvrin::split(companyDirectory, L"/\\");
    if (pieces.empty())
        return {};
    const std::wstring name = pieces.back();
    std::wstring directory = Tuvrin::join(pieces, L"/");
    if (companyDirectory.front() == L'/' || companyDirectory.front() == L'\\')
        directory.insert(0, 1, L'/');
    else
        directory = Tuvrin::joinPath(Tuvrin::getWorkingDirectory(), directory);
    return Tuvrin::joinPath(directory, name + Order::scriptExtension);
}

// The program settings, or null after reporting that there are none.
const DataProgram* programSettings()
{
    const ProviderProgram* program = StoreAccess::current() ? StoreAccess::getProgramProvider() : nullptr;
    if (program && program->oData_)
        return program->oData_;
    showMessage(L"Keine Programmeinstellungen verfügbar!", MessageKind::Error);
    return nullptr;
}

// What a script writer returns without writing: false without an open order or program
// settings, true for a read-only order or when the setting `wanted` is off. Nothing when the
// script is to be written.
std::optional<bool> resultWithoutScript(bool readOnly, bool DataProgram::*wanted)
{
    if (!Order::oCurrent_)
        return false;
    if (readOnly)
        return true;
    const DataProgram* settings = programSettings();
    if (!settings)
        return false;
    if (!(settings->*wanted))
        return true;
    return std::nullopt;
}

} // namespace

bool Order::writeScript(const std::wstring& name, const std::wstring& text) const
{
    return oDirectory_.writeFileWithMode(name, Tuvrin::toNativeText(text), scriptMode);
}

bool Order::writeCompanyScript()
{
    if (const std::optional<bool> result = resultWithoutScript(bReadOnly_, &DataProgram::SkriptAuftragFirma))
        return *result;
    if (!checkOrderId())
        return false;
    const std::wstring text = companyScriptText();
    return !text.empty() && writeScript(sId_ + scriptExtension, text);
}

std::wstring Order::companyScriptText() const
{
    const std::wstring companyScript = companyScriptPath(companyDirectory());
    if (companyScript.empty())
        return {};
    // The company's script may run anywhere, so it gets the order directory as an absolute path:
    // the directory this script lies in when it runs, wherever the order was copied or moved and
    // however its storage location was written.
    return L"#!/bin/sh\n"
           L"d=$(CDPATH= cd -- \"$(dirname -- \"$0\")\" && pwd)/ || exit 1\n"
           L"if [ -f " + shellWord(companyScript) + L" ]; then\n"
           L"    sh " + shellWord(companyScript) + L" \"$d\" " + shellWord(sId_) + L"\n"
           L"fi\n";
}

bool Order::writeStartScript()
{
    if (const std::optional<bool> result = resultWithoutScript(bReadOnly_, &DataProgram::SkriptAuftragStart))
        return *result;
    if (!checkOrderId())
        return false;
    return writeScript(formatNumber2(uNumber_) + scriptExtension, startScriptText(uNumber_));
}

std::wstring Order::startScriptText(const std::uint32_t& number) const
{
    const std::wstring program = Tuvrin::joinPath(Tuvrin::getProgramDirectory(), programFileName);
    return L"#!/bin/sh\n"
           L"cd " + shellWord(Tuvrin::getWorkingDirectory()) + L" || exit 1\n"
           L"nohup " + shellWord(program) + L" -i " + shellWord(sId_) + L" -n " + shellWord(formatNumber2(number)) +
           L" -p " + shellWord(sLocation_) + L" >/dev/null 2>&1 &\n";
}

void Order::rewriteScripts(const std::wstring& previousId)
{
    // Whatever the program settings say now: scripts that came along with the copy name the old
    // place, so each is rewritten for the new one. Whatever but a folder has a script's name is
    // one that came along.
    using Kind = Tuvrin::Directory::Kind;
    std::vector<Tuvrin::Directory::Entry> entries;
    oDirectory_.list(entries);
    for (const Tuvrin::Directory::Entry& entry : entries) {
        std::wsmatch groups;
        if (entry.eKind_ != Kind::Directory && std::regex_match(entry.sName_, groups, startScriptName))
            writeScript(entry.sName_, startScriptText(Tuvrin::toULong(groups[1].str())));
    }
    const std::wstring previousScript = previousId + scriptExtension;
    if (const Kind kind = oDirectory_.kindOf(previousScript); kind == Kind::None || kind == Kind::Directory)
        return;
    if (previousId != sId_)
        oDirectory_.removeFile(previousScript);
    if (const std::wstring text = companyScriptText(); !text.empty())
        writeScript(sId_ + scriptExtension, text);
}

} // namespace Zorvel
