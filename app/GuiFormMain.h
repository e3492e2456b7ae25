#pragma once
// The program's one main window: menus, a one-field status line "status_line" and a title that
// shows the product, the company, the open order and whether it has unsaved changes. The order
// controller puts the order panel into it as its only child, which then fills the client area;
// the window itself keeps no pointer to it and has no sizer.
//
// The enabled state of "&Speichern" (menu id 6002) is the open order's modified state; the
// order controller switches it and the other order items by id (app/MenuIds.h).
#include "app/GuiForm.h"

#include <string>

class wxMenu;
class wxMenuBar;
class wxMenuItem;

namespace Zorvel {

class GuiFormMain : public GuiForm {
public:
    GuiFormMain();
    ~GuiFormMain() override;

    // Sets the title: "*" while modified, product name, " ", version, four blanks, the company
    // identification, "/" and the order text when there is one, four blanks, and the time of
    // this update as "2023-03-16, Do. 14:05 Uhr".
    void updateTitle(const std::wstring& orderText, const bool& modified);
    // Minimum size and size 800 x 600; the position stays.
    void initLayout() override;

    // Closing the window (close box, Alt+F4, "&Beenden") closes the open order and ends the
    // main loop with exit code 0. When the order stays open because saving it failed, the
    // program goes on: nothing is lost.
    void onCloseWindow(wxCloseEvent& event);

    // Null until createMenus built them; they belong to the window.
    wxMenuBar* mnbMain_;
    wxMenu* mnuEdit_;
    wxMenu* mnuFile_;
    wxMenu* mnuHelp_;
    wxMenu* mnuSettings_;

private:
    // Appends a normal item with its menu bitmap; `enabled` is its state at start.
    static wxMenuItem* appendItem(wxMenu* menu, int id, const wxString& label, const wxString& help,
                                  const char* artId, bool enabled, wxMenu* subMenu = nullptr);
    void createMenus();
    void createFileMenu();
    void appendPathMenu();
    void createEditMenu();
    // The settings dialogs (GuiFormMainSettings.cpp).
    void createSettingsMenu();
    void onSettingsCompany(wxCommandEvent& event);
    void onSettingsInvoice(wxCommandEvent& event);
    void onSettingsPrint(wxCommandEvent& event);
    void onSettingsProgram(wxCommandEvent& event);
    void createHelpMenu();

    // The directory items: each opens the directory the program settings give now.
    void onOpenPathArchive(wxCommandEvent& event);
    void onOpenPathCompany(wxCommandEvent& event);
    void onOpenPathExternal(wxCommandEvent& event);
    void onOpenPathInternal(wxCommandEvent& event);
    void onOpenPathProgram(wxCommandEvent& event);
    void onOpenPathUser(wxCommandEvent& event);
    void onOpenPathWork(wxCommandEvent& event);
    void openPath(int id);

    void onExit(wxCommandEvent& event);
    void onManual(wxCommandEvent& event);
};

} // namespace Zorvel
