/*
 * Carries the application object from construction to teardown, in the order in which the toolkit
 * calls it. wxApp::OnInit drives OnInitCmdLine and the parser's hooks, which fill oArguments_,
 * versionOnly and iExitCode_. OnInit then stops, returns early for a version run, or goes on to
 * the checks, the window and the order named. OnRun returns iExitCode_ in place of the event
 * loop's own result. The static window helpers find the object through get() and fall back to
 * null, empty text or no action without it.
 */
#include "app/Main.h"

#include "app/CompanyInfo.h"
#include "app/GuiFormMain.h"
#include "app/IconBundle.h"
#include "base/Convert.h"
#include "base/GermanLocale.h"
#include "base/System.h"
#include "base/Trace.h"
#include "data/ProjectInfo.h"
#include "data/ProviderProgram.h"
#include "data/SystemColours.h"
#include "guilib/ArtProviderWin32.h"
#include "guilib/DialogInfo.h"
#include "guilib/GlobalFonts.h"
#include "guilib/Libraries.h"
#include "guilib/Log.h"
#include "guilib/MessageBox.h"

#include <iostream>
#include <locale>
#include <memory>
#include <sstream>

#include <wx/artprov.h>
#include <wx/font.h>
#include <wx/iconbndl.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/statusbr.h>

namespace Zorvel {

bool versionOnly = false;
wxLocale* appLocale = nullptr;

std::wstring makeProgramBanner()
{
    // The records are plain ASCII, so widening byte by byte is exact.
    using Tuvrin::toWString;
    return toWString(projectInfo.getTitle()) + L" (" + toWString(projectInfo.getName()) + L") " +
           toWString(projectInfo.getVersion()) + L" by " + toWString(companyInfo.getName()) + L" (" +
           toWString(companyInfo.getNameShort()) + L")";
}

// Members are initialised in declaration order, so the window and store pointers are already null
// when the last initialiser makes this object reachable through StoreAccess. The exit code stays
// -1 until a command line has been parsed successfully.
Main::Main()
    : frmMain_(nullptr)
    , oArticle_(nullptr)
    , oCompany_(nullptr)
    , iExitCode_(-1)
    , oInvoice_(nullptr)
    , oTechnician_(nullptr)
    , oPrint_(nullptr)
    , oProgram_(nullptr)
    , oPreviousAccess_(StoreAccess::install(this))
{
    startTracing();
    Tuvrin::debugLine("*Main");
    // Complete before any store exists, so every file written at start-up carries it.
    programBanner = makeProgramBanner();
    // Registers a function, not a pointer: the window is created later and can go earlier than
    // this object, so the current value has to be fetched at the time of use.
    setMainWindowSource(&Main::getMainWindow);
}

// Static because answerWithoutWindow() traces too, without a Main object. It must run before the
// first trace line, or that line lacks the prefix.
void Main::startTracing()
{
    Tuvrin::debugPrefix = "Zorvel> ";
    Tuvrin::debugPrefixW = L"Zorvel> ";
}

Main::~Main()
{
    Tuvrin::debugLine("~Main");
    oArguments_.clear();
    // The stores go while this object is still the installed StoreAccess; the previous one comes
    // back as the last step.
    deleteStores();
    delete appLocale;
    appLocale = nullptr;
    delete monospaceFont;
    monospaceFont = nullptr;
    delete defaultFont;
    defaultFont = nullptr;
    StoreAccess::install(oPreviousAccess_);
}

Main* Main::get()
{
    // The cast gives null while answerWithoutWindow() has its plain wxAppConsole installed, so
    // callers must test the result.
    return dynamic_cast<Main*>(wxApp::GetInstance());
}

wxWindow* Main::getMainWindow()
{
    Main* app = get();
    return app ? app->frmMain_ : nullptr;
}

void Main::OnInitCmdLine(wxCmdLineParser& parser)
{
    // The base class version is not called, so the toolkit's own standard options are not added
    // and the table is the whole command line.
    describeCommandLine(parser);
    wxHandleFatalExceptions(true);
    // Asked first for every art id; the toolkit owns it from here on.
    wxArtProvider::Push(new Ondari::ArtProviderWin32("wxART_MISSING_IMAGE"));
    Tuvrin::debugOutput(informationText() + "\n");
    Tuvrin::debugLine("Initializing with wxApp::OnInitCmdLine...");

    Tuvrin::debugLine("Set names...");
    SetAppDisplayName(projectInfo.getTitle());
    SetAppName(projectInfo.getName());
    SetClassName("Business");
    SetVendorDisplayName(companyInfo.getName());
    SetVendorName(companyInfo.getLogo());

    // Has to happen in this hook: the parser runs right after it, and its messages are translated
    // when they are produced.
    installLocale();

    Tuvrin::debugLine("Check directories...");
    Tuvrin::debugPrintf(L"Program directory is: %s\n", Tuvrin::getProgramDirectory().c_str());
    Tuvrin::debugPrintf(L"Working directory is: %s\n", Tuvrin::getWorkingDirectory().c_str());
#ifdef NDEBUG
    Tuvrin::debugPrintf("Program binary: Kelvo %s\n", "Release");
#else
    Tuvrin::debugPrintf("Program binary: Kelvo %s\n", "Debug");
#endif
}

void Main::installLocale()
{
    Tuvrin::debugLine("Set locale...");
    {
        // A failing wxLocale logs through the GUI log target, which would be a modal dialog.
        wxLogNull noLog;
        // Owned here until Init succeeds. On failure it is destroyed while logging is still off,
        // and appLocale keeps its earlier value.
        auto locale = std::make_unique<wxLocale>();
        // With the toolkit's own German catalog, so its texts (property grid errors, the
        // command line's messages, the crash report preview) read German as well.
        if (locale->Init(wxLANGUAGE_GERMAN, wxLOCALE_LOAD_DEFAULT)) {
            delete appLocale;
            appLocale = locale.release();
        }
    }
    if (appLocale)
        Tuvrin::debugPrintf("wxLocale is now: \"%s\"\n", appLocale->GetCanonicalName().utf8_str().data());
    else
        Tuvrin::debugLine("wxLocale: German is not available on this system, going on without it.");

    Tuvrin::installGermanLocale();
    // Streams that already exist keep their old locale when the global one changes, so both need
    // it set explicitly.
    std::cout.imbue(std::locale());
    std::wcout.imbue(std::locale());
    Tuvrin::debugPrintf("std::locale is now: \"%s\"\n", std::locale().name().c_str());

    // A stream created now takes the new global locale by itself. The default precision of six
    // significant digits just holds 3141.59 without rounding.
    std::ostringstream number;
    number << 3141.59;
    Tuvrin::debugPrintf("Test number to string localization (PI * 1000): %s\n", number.str().c_str());
}

bool Main::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    // Returns true so that OnRun is reached and can deliver the result: a written file gives 0, a
    // failed write 5. Returning false would lose that code.
    if (versionOnly)
        return true;
    Tuvrin::debugLine("Initializing with wxApp::OnInit...");
    takeSystemColours();
    createGlobalFonts();

    Tuvrin::debugLine("Checking...");
    // The program settings are first read inside these checks, after Zorvel.cfg has proved usable,
    // and the folder question may change them. Fetching the provider earlier would read the file
    // unchecked.
    if (!runStartupChecks()) {
        Tuvrin::debugLine("Check has failed!");
        return false;
    }
    Tuvrin::debugLine("Check was successful!");
    getProgramProvider()->applySettings();

    Tuvrin::debugLine("Create main form...");
    createMainWindow();
    Bind(wxEVT_CHAR_HOOK, [this](wxKeyEvent& event) { onCharHook(event); });
    // Before the order of the command line takes its lock.
    installTerminationHandlers();
    // Comes last because opening an order needs the main window. A failed open does not stop the
    // start-up.
    executeArguments();
    Tuvrin::debugLine("Ready!");
    return true;
}

void Main::createMainWindow()
{
    auto* form = new GuiFormMain();
    // The toolkit deletes the window; forget it then, so no message box takes it as parent.
    form->Bind(wxEVT_DESTROY, [this, form](wxWindowDestroyEvent& event) {
        // Destroy events of child windows travel up to the form as well; without this test, the
        // end of any child control would clear frmMain_ while the window still lives.
        if (event.GetEventObject() == form)
            frmMain_ = nullptr;
        event.Skip();
    });
    frmMain_ = form;
    SetTopWindow(form);
    form->Show();
    form->SetFocus();
}

int Main::OnRun()
{
    if (!versionOnly)
        wxApp::OnRun();
    return iExitCode_;
}

// The toolkit calls this only after a successful OnInit. The destructor, which frees the stores
// and fonts, also runs after a stopped start-up.
int Main::OnExit()
{
    Tuvrin::debugPrintf("Received exit signal (%d)...\n", iExitCode_);
    Ondari::Log::destroy();
    return iExitCode_;
}

std::string Main::informationText()
{
    return Ondari::DialogInfo::makeText(projectInfo, companyInfo, Ondari::libraries, true, '*', 79, "\r\n");
}

void Main::showInfoDialog()
{
    Main* app = get();
    if (!app)
        return;
    auto* dialog = new Ondari::DialogInfo(app->frmMain_);
    dialog->SetTitle("Info");
    dialog->SetName("dlgInfo");
    dialog->SetIcons(wxArtProvider::GetIconBundle("win32|imageres.dll|81", wxART_OTHER));
    // Takes the icon of exactly 64 by 64 pixels if the bundle has one, else one of the system's
    // standard icon size.
    dialog->setLogo(iconBundle().GetIcon(wxSize(64, 64), wxIconBundle::FALLBACK_SYSTEM));
    dialog->setProject(projectInfo);
    dialog->setCompany(companyInfo);
    dialog->setLibraries(Ondari::libraries);
    // The records are ASCII; the text is shown as it is traced.
    dialog->setExportText(wxString::FromUTF8(informationText()).ToStdWstring());
    dialog->ShowModal(); // the dialog destroys itself when it is closed
}

void Main::setStatusText(const std::wstring& text)
{
    Main* app = get();
    if (!app || !app->frmMain_)
        return;
    app->frmMain_->SetStatusText(text, 0);
}

std::wstring Main::getStatusText()
{
    const Main* app = get();
    if (!app || !app->frmMain_ || !app->frmMain_->GetStatusBar())
        return {};
    return app->frmMain_->GetStatusBar()->GetStatusText(0).ToStdWstring();
}

} // namespace Zorvel
