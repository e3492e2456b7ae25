// The start-up checks: before any window exists, the program makes sure it can write where it
// has to. Their messages have no parent and the caption "Zorvelwerk - Schwerer Fehler".
#include "app/Main.h"

#include "base/Files.h"
#include "base/System.h"
#include "data/DataProgram.h"
#include "data/ProjectInfo.h"
#include "data/ProviderProgram.h"
#include "data/Util.h"
#include "guilib/MessageBox.h"

#include <string>

#include <wx/defs.h>

namespace Zorvel {

namespace {

std::wstring caption()
{
    return wxString(projectInfo.getTitle() + " - Schwerer Fehler").ToStdWstring();
}

// Every message begins with this head, then its details.
std::wstring messageHead()
{
    return wxString(projectInfo.getName()).ToStdWstring() + L" kann nicht ausgeführt werden!\n\n" +
           std::wstring(100, L' ') + L"\n";
}

void showError(const std::wstring& details)
{
    Ondari::messageBox(messageHead() + details, caption(), wxICON_ERROR);
}

// Only "Ja" goes on.
bool askYes(const std::wstring& details)
{
    return Ondari::messageBox(messageHead() + details, caption(), wxYES_NO | wxICON_ERROR) == wxYES;
}

// "Pfad: " and the path as configured, followed by its absolute form when that differs.
std::wstring pathDetails(const std::wstring& configured, const std::wstring& absolute)
{
    return L"Pfad: " + configured + (absolute != configured ? L" = " + absolute : std::wstring());
}

// The folder chooser until the user accepts a writable directory (then stored in the program
// settings, and the company identification taken from it) or gives up.
bool chooseCompanyDirectory(ProviderProgram& program)
{
    for (;;) {
        const std::wstring chosen = Util::selectDirectory(
            Tuvrin::getWorkingDirectory(),
            L"In welchem Verzeichnis werden die Daten der Firma gespeichert? Der Verzeichnisname sollte dem "
            L"Firmennamen entsprechen!",
            true, true, nullptr);
        if (!Tuvrin::directoryExists(chosen)) {
            if (askYes(L"Angegebenes Verzeichnis existiert nicht oder ist ungültig!\n\nPfad: " + chosen +
                       L"\n\nMöchten Sie ein anderes Verzeichnis angeben?"))
                continue;
            return false;
        }
        if (!Tuvrin::isDirectoryWritable(chosen)) {
            if (askYes(L"Zugriff auf angegebenes Verzeichnis wurde verweigert!\n\nPfad: " + chosen +
                       L"\n\nMöchten Sie ein anderes Verzeichnis angeben?"))
                continue;
            return false;
        }
        program.oData_->oDirectory_.Firma = chosen;
        if (!program.save()) {
            Ondari::messageBox(L"Die Programmkonfiguration konnte nicht aktualisiert werden!", caption(), wxICON_ERROR);
            return false;
        }
        if (Main::getCompanyName().empty()) {
            Ondari::messageBox(L"Die Firmenkonfiguration konnte nicht aktualisiert werden!", caption(), wxICON_ERROR);
            return false;
        }
        return true;
    }
}

// The settings are read through a link at the file's name like any other file; saving them puts
// a file of their own in the link's place, which needs only the working directory's write access
// (checked before), so a link is never opened for writing. The file must read whole: one that
// only opens (too large to be read, say) would leave the settings at their defaults, and the
// set-up questions would write those over it.
bool isUsableSettingsFile(const std::wstring& path)
{
    std::string bytes;
    return Tuvrin::readFileBytes(path, bytes) && (Tuvrin::isSymbolicLink(path) || Tuvrin::isAppendable(path));
}

} // namespace

bool Main::runStartupChecks()
{
    return checkDirectories() && checkProgramConfig() && checkCompanyDirectory();
}

bool Main::checkDirectories()
{
    const std::wstring program = Tuvrin::getProgramDirectory();
    if (!Tuvrin::isDirectoryWritable(program)) {
        showError(L"Zugriff auf Programmverzeichnis wurde verweigert!\n\nPfad: " + program);
        return false;
    }
    const std::wstring working = Tuvrin::getWorkingDirectory();
    if (working == program)
        return true;
    if (!Tuvrin::isDirectoryWritable(working)) {
        showError(L"Zugriff auf Arbeitsverzeichnis wurde verweigert!\n\nPfad: " + working);
        return false;
    }
    return true;
}

bool Main::checkProgramConfig()
{
    const std::wstring path = Tuvrin::joinPath(Tuvrin::getWorkingDirectory(), L"Zorvel.cfg");
    bool usable = false;
    if (Tuvrin::fileExists(path)) {
        usable = isUsableSettingsFile(path);
    } else if (Tuvrin::createFile(path)) {
        // Made here and now, so removing it takes nothing from anyone. A file that another
        // program started meanwhile, or a link, is never truncated, written through or removed.
        usable = true;
        Tuvrin::removeFile(path);
    } else if (Tuvrin::fileExists(path)) {
        usable = isUsableSettingsFile(path);
    }
    if (!usable)
        showError(L"Zugriff auf Programmkonfiguration wurde verweigert!\n\nPfad: " + path);
    return usable;
}

bool Main::checkCompanyDirectory()
{
    ProviderProgram* program = getProgramProvider();
    std::wstring configured = program->oData_->oDirectory_.Firma;
    std::wstring absolute = Tuvrin::getAbsolutePath(configured);
    if (!Tuvrin::directoryExists(absolute)) {
        if (!askYes(L"Konfiguriertes Firmenverzeichnis existiert nicht oder ist ungültig!\n\n" +
                    pathDetails(configured, absolute) + L"\n\nMöchten Sie das Verzeichnis angeben?"))
            return false;
        if (!chooseCompanyDirectory(*program))
            return false;
        configured = absolute = program->oData_->oDirectory_.Firma;
    }
    if (!Tuvrin::isDirectoryWritable(absolute)) {
        showError(L"Zugriff auf Firmenverzeichnis wurde verweigert!\n\n" + pathDetails(configured, absolute));
        return false;
    }
    return true;
}

} // namespace Zorvel
