#pragma once
// The main window of a running program: the demo company "ACME" in "./Firma/Demo" of the test's
// working directory, the window made the application's main window, and every program the
// window would start (file manager, PDF viewer) recorded instead of started. The program's
// art provider answers the art ids, as at start-up. The folder "Programm" of the working
// directory stands in for the program directory (manual, change log).
#include "app/GuiFormMain.h"
#include "base/System.h"
#include "guilib/ArtProviderWin32.h"
#include "tests/app/LaunchRecorder.h"
#include "tests/data/AppFixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include <wx/artprov.h>
#include <wx/menu.h>

namespace Zorvel::Testing {

class GuiFormMainFixture : public GuiAppFixture {
protected:
    void SetUp() override
    {
        GuiAppFixture::SetUp();
        wxArtProvider::Push(new Ondari::ArtProviderWin32("wxART_MISSING_IMAGE"));
        useDemoCompany();
        writeFile(L"Firma/Demo/Firma.cfg", "FirmaID=ACME\r\n");
        std::filesystem::create_directory(std::filesystem::path(programDirectory()));
        previousProgramDirectory_ = Tuvrin::setProgramDirectory(wxString(programDirectory()).utf8_string());
        form_ = new GuiFormMain();
        app()->frmMain_ = form_;
        messages().clear();
    }

    void TearDown() override
    {
        if (app())
            app()->frmMain_ = nullptr;
        form_->Destroy();
        wxArtProvider::Pop();
        Tuvrin::setProgramDirectory(previousProgramDirectory_);
        GuiAppFixture::TearDown();
    }

    std::wstring programDirectory() const { return path(L"Programm"); }

    GuiFormMain& form() { return *form_; }
    wxMenuBar& menus() { return *form_->GetMenuBar(); }
    // Chooses a menu item as the user would.
    void choose(int id)
    {
        wxCommandEvent event(wxEVT_MENU, id);
        event.SetEventObject(form_);
        form_->ProcessWindowEvent(event);
    }
    std::wstring statusText() const { return form_->GetStatusBar()->GetStatusText(0).ToStdWstring(); }
    // The argument vectors of the programs that would have been started.
    const std::vector<std::vector<std::string>>& launches() const { return launcher_.launches(); }
    LaunchRecorder& launcher() { return launcher_; }

private:
    GuiFormMain* form_ = nullptr;
    LaunchRecorder launcher_;
    std::string previousProgramDirectory_;
};

} // namespace Zorvel::Testing
