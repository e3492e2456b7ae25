#include "app/Main.h"

#include "app/CompanyInfo.h"
#include "app/ProjectInfo.h"
#include "app/SystemColours.h"
#include "base/Convert.h"
#include "base/GermanLocale.h"
#include "base/Trace.h"
#include "print/GlobalFonts.h"

#include <iostream>
#include <locale>
#include <memory>
#include <sstream>

#include <wx/font.h>
#include <wx/frame.h>
#include <wx/intl.h>
#include <wx/log.h>

namespace Zorvel {

std::wstring programBanner;
wxLocale* appLocale = nullptr;
std::wstring companyNameCache;

std::wstring makeProgramBanner()
{
    // The records are plain ASCII, so widening byte by byte is exact.
    using Tuvrin::toWString;
    return toWString(projectInfo.getTitle()) + L" (" + toWString(projectInfo.getName()) + L") " +
           toWString(projectInfo.getVersion()) + L" by " + toWString(companyInfo.getName()) + L" (" +
           toWString(companyInfo.getNameShort()) + L")";
}

Main::Main()
    : frmMain_(nullptr)
    , oArticle_(nullptr)
    , oCompany_(nullptr)
    , oInvoice_(nullptr)
    , oTechnician_(nullptr)
    , oPrint_(nullptr)
    , oProgram_(nullptr)
{
    Tuvrin::debugPrefix = "Zorvel> ";
    Tuvrin::debugPrefixW = L"Zorvel> ";
    Tuvrin::debugOutput(Tuvrin::debugLineText("*Main"));
    // Complete before any store exists, so every file written at start-up carries it.
    programBanner = makeProgramBanner();
}

Main::~Main()
{
    Tuvrin::debugOutput(Tuvrin::debugLineText("~Main"));
    deleteStores();
    delete appLocale;
    appLocale = nullptr;
    delete monospaceFont;
    monospaceFont = nullptr;
    delete defaultFont;
    defaultFont = nullptr;
}

Main* Main::get()
{
    return dynamic_cast<Main*>(wxApp::GetInstance());
}

wxWindow* Main::getMainWindow()
{
    Main* app = get();
    return app ? app->frmMain_ : nullptr;
}

void Main::OnInitCmdLine(wxCmdLineParser& parser)
{
    wxApp::OnInitCmdLine(parser);
    Tuvrin::debugLine("Initializing with wxApp::OnInitCmdLine...");
    installLocale();
}

void Main::installLocale()
{
    Tuvrin::debugLine("Set locale...");
    {
        // A failing wxLocale logs through the GUI log target, which would be a modal dialog.
        wxLogNull noLog;
        auto locale = std::make_unique<wxLocale>();
        if (locale->Init(wxLANGUAGE_GERMAN, 0)) {
            delete appLocale;
            appLocale = locale.release();
        }
    }
    if (appLocale)
        Tuvrin::debugPrintf("wxLocale is now: \"%s\"\n", appLocale->GetCanonicalName().utf8_str().data());
    else
        Tuvrin::debugLine("wxLocale: German is not available on this system, going on without it.");

    Tuvrin::installGermanLocale();
    std::cout.imbue(std::locale());
    std::wcout.imbue(std::locale());
    Tuvrin::debugPrintf("std::locale is now: \"%s\"\n", std::locale().name().c_str());

    std::ostringstream number;
    number << 3141.59;
    Tuvrin::debugPrintf("Test number to string localization (PI * 1000): %s\n", number.str().c_str());
}

bool Main::OnInit()
{
    if (!wxApp::OnInit())
        return false;
    Tuvrin::debugLine("Initializing with wxApp::OnInit...");
    takeSystemColours();
    createGlobalFonts();

    auto* frame = new wxFrame(nullptr, wxID_ANY, "Zorvel-Kelvo", wxDefaultPosition, wxSize(800, 600));
    frame->SetName("FormMain");
    // The toolkit deletes the window; forget it then, so no message box takes it as parent.
    frame->Bind(wxEVT_DESTROY, [this, frame](wxWindowDestroyEvent& event) {
        if (event.GetEventObject() == frame)
            frmMain_ = nullptr;
        event.Skip();
    });
    frmMain_ = frame;
    SetTopWindow(frame);
    frame->Show();
    return true;
}

void Main::setStatusText(const std::wstring& text)
{
    Main* app = get();
    if (!app || !app->frmMain_ || !app->frmMain_->GetStatusBar())
        return;
    app->frmMain_->SetStatusText(text, 0);
}

} // namespace Zorvel
