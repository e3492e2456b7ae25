#pragma once
// The program's one main window: menus, a one-field status line "status_line" and a title that
// shows the product, the company, the open order and whether it has unsaved changes. The order
// controller puts the order panel into it as its only child, which then fills the client area;
// the window itself keeps no pointer to it and has no sizer.
//
// The enabled state of "&Speichern" (menu id 6002) is the open order's modified state; the
// order controller switches it and the other order items by id (app/MenuIds.h).
#include "app/GuiForm.h"

#include <optional>
#include <string>

#include <wx/datetime.h>
#include <wx/event.h>

class wxMenu;
class wxMenuBar;
class wxMenuItem;

namespace Zorvel {

class GuiFormMain : public GuiForm {
public:
    // The window with its menus, 800 x 600 and centred on the screen.
    GuiFormMain();
    ~GuiFormMain() override;

    // Sets the title: "*" while modified, product name, " ", version, four blanks, the company
    // identification, "/" and the order text when there is one, four blanks, and the time of
    // this update as "2023-03-16, Do. 14:05 Uhr". The order controller calls it after every
    // open and close, so the window also takes the keyboard focus back from a closed order.
    void updateTitle(const std::wstring& orderText, const bool& modified);
    // Minimum size and size 800 x 600; the position stays.
    void initLayout() override;

    // The open order's customer settings or contact persons in their dialog, with the outcome in
    // the status line; the settings menu and the order panel's buttons use them.
    static void showCustomerSettings();
    static void showContactSettings();

    // Opens the directory of the "&Pfad öffnen..." item `id` as the program settings give it
    // now and puts the outcome into the status line; true when it was opened. An id that names
    // no directory item opens nothing and leaves the status line alone.
    static bool openPath(int id);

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

    // The order panel comes and goes as a child: the window takes the keyboard focus itself
    // only while it hosts no panel.
    void AddChild(wxWindowBase* child) override;
    void RemoveChild(wxWindowBase* child) override;

private:
    // Key presses reach the program's key combinations (Main::onCharHook) only through a window
    // with the keyboard focus: without the order panel the window itself takes it, with the
    // panel the panel's first control.
    void keepKeyboardFocus();
    // An activated window without a focused control takes the focus as above.
    void onActivate(wxActivateEvent& event);
    // The window in the client area (the order panel); null while there is none.
    wxWindow* hostedWindow() const;
    void takeFocusWhileEmpty();
    // Centres the window on the screen right after it is first shown.
    void centreWhenShown();
    void centreOnScreen();
    // Appends a normal item with its menu bitmap; `enabled` is its state at start.
    static wxMenuItem* appendItem(wxMenu* menu, int id, const wxString& label, const wxString& help,
                                  const char* artId, bool enabled, wxMenu* subMenu = nullptr);
    void createMenus();
    void createFileMenu();

    // "&Neu" and "Ö&ffnen": the open wizard, or the step-by-step choosers with Shift held
    // (GuiFormMainOpen.cpp).
    void appendOrderItems();
    void onNew(wxCommandEvent& event);
    void onOpen(wxCommandEvent& event);

    void appendPathMenu();
    void createEditMenu();
    // The settings and list dialogs (GuiFormMainSettings.cpp).
    void createSettingsMenu();
    void onSettingsCustomer(wxCommandEvent& event);
    void onSettingsContacts(wxCommandEvent& event);
    void onSettingsCompany(wxCommandEvent& event);
    void onSettingsTechnicians(wxCommandEvent& event);
    void onSettingsInvoice(wxCommandEvent& event);
    void onSettingsArticles(wxCommandEvent& event);
    void onSettingsPrint(wxCommandEvent& event);
    void onSettingsProgram(wxCommandEvent& event);
    void createHelpMenu();

    // The directory items: each opens its directory through openPath.
    void bindPathHandlers();
    void onOpenPathArchive(wxCommandEvent& event);
    void onOpenPathCompany(wxCommandEvent& event);
    void onOpenPathExternal(wxCommandEvent& event);
    void onOpenPathInternal(wxCommandEvent& event);
    void onOpenPathProgram(wxCommandEvent& event);
    void onOpenPathUser(wxCommandEvent& event);
    void onOpenPathWork(wxCommandEvent& event);

    // The copies of the open order (GuiFormMainCopies.cpp).
    void onSaveAs(wxCommandEvent& event);
    void onCopyOrder(wxCommandEvent& event);

    void onSave(wxCommandEvent& event);
    void onCloseOrder(wxCommandEvent& event);
    void onPrint(wxCommandEvent& event);
    void onExport(wxCommandEvent& event);
    // Asks for the order date, then prints (preview) or exports the open order number.
    void makeDocument(bool exporting);
    // The order date the user confirms; nothing when the user cancels (the status line says
    // so). An invalid date is refused and asked for again; a closed dialog means today.
    std::optional<wxDateTime> askOrderDate(const wchar_t* cancelled);
    void onExit(wxCommandEvent& event);
    void onChangelog(wxCommandEvent& event);
    void onManual(wxCommandEvent& event);
    void onInfo(wxCommandEvent& event);
    // Never called from the menu: its item stays disabled, the program keeps no log window.
    void onLog(wxCommandEvent& event);
};

} // namespace Zorvel
