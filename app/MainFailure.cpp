// What happens when the program fails: an exception that escapes an event handler or the
// start-up, or a fatal signal. With a debugger attached the hooks break into it; otherwise the
// user is offered a crash report, and the run ends with exit code 3.
#include "app/Main.h"

#include "app/CompanyInfo.h"
#include "base/Convert.h"
#include "base/Files.h"
#include "base/Strings.h"
#include "base/System.h"
#include "base/TimeType.h"
#include "base/Trace.h"
#include "dialogs/GuiDialogOpen.h"
#include "dialogs/GuiDialogSelectArticle.h"
#include "guilib/MessageBox.h"

#include <cstdio>

#include <unistd.h>

#include <wx/debugrpt.h>
#include <wx/evtloop.h>

namespace Zorvel {

namespace {

constexpr int crashedExitCode = 3;

const wchar_t* const crashQuestion =
    L"Eine kritischer Fehler ist aufgetreten und das Programm muss beendet werden!\n\n"
    L"Entweder enthält das Programm einen Fehler der bisher noch nicht behoben wurde,\n"
    L"oder an der Konfiguration wurden Änderungen vorgenommen,\n"
    L"die den Betrieb des Programms verhindern.\n\n"
    L"Möchten Sie einen Absturzbericht erzeugen,\n"
    L"den Sie dem Entwickler zukommen lassen können?";

const wchar_t* const crashReportWritten =
    L"Absturzbericht erzeugt!\n\nPfad: %s\nDatei: %s.zip\n\n"
    L"Schicken Sie diesen Absturzbericht an die folgende E-Mail-Adresse: %s\n"
    L"Beschreiben Sie in der E-Mail (sofern möglich), wie der Absturz entstanden ist.\n"
    L"Der Absturzbericht wird dann von uns analysiert und wir melden uns zurück.\n"
    L"Ihre an uns übermittelten Daten werden vertraulich behandelt!";

const wchar_t* const crashReportNotWritten = L"Absturzbericht konnte nicht erzeugt werden!\n\nPfad: %s\nDatei: %s.zip";

// Gathers the report, shows it and writes the archive when the user agrees. The archive is
// written in the report's own folder, which the report made for itself alone, and then moved to
// its name in the working directory without replacing anything there: whatever someone else put
// at that name (a link to a file of the user) is neither written through nor replaced.
void writeCrashReport()
{
    const std::wstring directory = Tuvrin::getWorkingDirectory();
    const std::wstring baseName = L"Zorvel-Report-" + Tuvrin::TimeType::now().format(L"%Y%m%d%H%M%S");
    auto* report = new wxDebugReportCompress();
    report->SetCompressedFileDirectory(report->GetDirectory());
    report->SetCompressedFileBaseName(baseName);
    report->AddAll(wxDebugReport::Context_Exception);
    if (report->IsOk() && wxDebugReportPreviewStd().Show(*report)) {
        if (report->Process() && Tuvrin::renameFile(report->GetCompressedFileName().ToStdWstring(),
                                                    Tuvrin::joinPath(directory, baseName + L".zip"))) {
            const std::wstring email = Tuvrin::toWString(companyInfo.getEmail());
            Ondari::messageBox(Tuvrin::format(crashReportWritten, directory.c_str(), baseName.c_str(), email.c_str()),
                               "Info", wxICON_INFORMATION);
        } else {
            Ondari::messageBox(Tuvrin::format(crashReportNotWritten, directory.c_str(), baseName.c_str()), "Fehler",
                               wxOK | wxICON_ERROR);
        }
    }
    delete report; // removes its folder with everything left in it
}

} // namespace

bool Main::OnExceptionInMainLoop()
{
    handleFailure(L"ExceptionInMainLoop");
    return false;
}

void Main::OnFatalException()
{
    handleFailure(L"FatalException");
    // The toolkit would abort the process after this hook; the crash path ends with its own code.
    if (!Tuvrin::isDebuggerAttached())
        _exit(crashedExitCode);
}

void Main::OnUnhandledException()
{
    handleFailure(L"UnhandledException");
}

void Main::handleFailure(const std::wstring& reason)
{
    if (Tuvrin::isDebuggerAttached())
        Tuvrin::debugBreak();
    else
        createCrashReport(reason);
}

void Main::createCrashReport(const std::wstring& reason)
{
    if (Ondari::messageBox(crashQuestion, L"Kritischer Fehler (" + reason + L")",
                           wxYES_NO | wxNO_DEFAULT | wxICON_ERROR) == wxYES)
        writeCrashReport();
    endCrashedRun();
}

void Main::endCrashedRun()
{
    Main* app = get();
    const wxEventLoopBase* loop = app ? app->GetMainLoop() : nullptr;
    if (loop && loop->IsRunning()) {
        app->iExitCode_ = crashedExitCode;
        wxExit();
        return;
    }
    // No event loop to leave (the failure came from the start-up or after the loop): the
    // toolkit would end the process with its own code.
    std::fflush(nullptr);
    _exit(crashedExitCode);
}

void Main::onCharHook(wxKeyEvent& event)
{
    const bool allModifiers = event.ControlDown() && event.ShiftDown() && event.AltDown();
    if (!allModifiers) {
        event.Skip();
        return;
    }
    switch (event.GetKeyCode()) {
    case 'A':
        // A look into the article list: the choice is applied nowhere.
        (new GuiDialogSelectArticle(getMainWindow()))->ShowModal();
        return;
    case 'O':
        // A look at the open wizard: nothing is opened or created from its choice.
        (new GuiDialogOpen(std::wstring(), std::wstring(), 0, false, GuiDialogOpen::modeOpenOrCreate,
                           getMainWindow()))
            ->ShowModal();
        return;
    case 'R':
        createCrashReport(L"UserException");
        return;
    default:
        event.Skip();
    }
}

} // namespace Zorvel
