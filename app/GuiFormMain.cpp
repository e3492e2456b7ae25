/*
 * Builds the main window and turns its menu commands into calls on the order, the program
 * settings, the printing and the dialogs. The constructor sets up the status line, menus, size and
 * title; after that the code runs from events. Most handlers follow one pattern: call the
 * operation, then put its outcome into the status line. The table pathItems feeds both the
 * directory submenu and openPath, which meet through the menu id. A second thread keeps the
 * keyboard focus: changes of children, activation and title updates each check who should hold it.
 */
#include "app/GuiFormMain.h"

#include "app/IconBundle.h"
#include "app/Main.h"
#include "app/MenuIds.h"
#include "base/Files.h"
#include "base/System.h"
#include "base/TimeType.h"
#include "base/Trace.h"
#include "data/ProjectInfo.h"
#include "data/ProviderProgram.h"
#include "guilib/DialogSelectDate.h"
#include "guilib/DocumentClock.h"
#include "guilib/Log.h"
#include "guilib/MessageBox.h"
#include "guilib/TextViewer.h"
#include "guilib/WindowTitle.h"
#include "orders/Order.h"
#include "print/PrintPlaintext.h"

#include <algorithm>

#include <wx/artprov.h>
#include <wx/display.h>
#include <wx/menu.h>

namespace Zorvel {

namespace {

// A directory of the submenu "&Pfad öffnen...": its item, where the program settings have it
// and the status texts of opening it.
struct PathItem {
    // The id is the key of a row: appendPathMenu gives it to the menu item and findPathItem looks
    // the row up by it. A new row also needs a handler in bindPathHandlers, or its item does
    // nothing.
    int id;
    const wchar_t* label;
    const wchar_t* helpHead; // the help text is helpHead + "[" + path + "] öffnen."
    // A plain function pointer, so the lambdas of the table must not capture anything. It is
    // called for the menu texts and again by openPath, which therefore opens the directory valid
    // at that moment.
    std::wstring (*directory)(const ProviderProgram& program);
    const wchar_t* opened;
    const wchar_t* failed;
};

// The order of the rows is the order of the items in the submenu.
const PathItem pathItems[] = {
    {menuPathArchive, L"&Archiv...", L"Archiv-Verzeichnis ",
     [](const ProviderProgram& p) { return p.getArchiveDirectory(); }, L"Archiv-Verzeichnis erfolgreich geöffnet.",
     L"Archiv-Verzeichnis konnte nicht geöffnet werden."},
    {menuPathCompany, L"&Firma...", L"Firmenverzeichnis ",
     [](const ProviderProgram& p) { return p.getCompanyDirectory(); }, L"Firmenverzeichnis erfolgreich geöffnet.",
     L"Firmenverzeichnis konnte nicht geöffnet werden."},
    {menuPathExternal, L"&Extern...", L"Extern-Verzeichnis ",
     [](const ProviderProgram& p) { return p.getExternalDirectory(); }, L"Extern-Verzeichnis erfolgreich geöffnet.",
     L"Extern-Verzeichnis konnte nicht geöffnet werden."},
    {menuPathInternal, L"&Intern...", L"Intern-Verzeichnis ",
     [](const ProviderProgram& p) { return p.getInternalDirectory(); }, L"Intern-Verzeichnis erfolgreich geöffnet.",
     L"Intern-Verzeichnis konnte nicht geöffnet werden."},
    {menuPathProgram, L"&Programm...", L"Programmverzeichnis ",
     [](const ProviderProgram&) { return ProviderProgram::getProgramDirectory(); },
     L"Programmverzeichnis erfolgreich geöffnet.", L"Programmverzeichnis konnte nicht geöffnet werden."},
    {menuPathUser, L"&Benutzer...", L"Benutzer-Verzeichnis ",
     [](const ProviderProgram& p) { return p.getUserDirectory(); }, L"Benutzer-Verzeichnis erfolgreich geöffnet.",
     L"Benutzer-Verzeichnis konnte nicht geöffnet werden."},
    {menuPathWork, L"&Arbeitsverzeichnis...", L"Arbeitsverzeichnis ",
     [](const ProviderProgram&) { return ProviderProgram::getWorkingDirectory(); },
     L"Arbeitsverzeichnis erfolgreich geöffnet.", L"Arbeitsverzeichnis konnte nicht geöffnet werden."},
};

// The directory item with the id; null for an id that names none.
const PathItem* findPathItem(int id)
{
    for (const PathItem& item : pathItems) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}

// GTK shows no text after the tab of a label unless it is a key, so the path follows the
// label itself; a "&" in the path is no mnemonic.
wxString pathLabel(const wchar_t* label, const std::wstring& path)
{
    wxString shown(path);
    // Only the path is doubled, the label keeps its mnemonic: "&Archiv..." with the path
    // "/data/A&B" becomes "&Archiv...  [/data/A&&B]", which the menu shows with a single "&" in
    // the path.
    shown.Replace("&", "&&");
    return wxString(label) + "  [" + shown + "]";
}

} // namespace

// After Append the menu owns the item, and a submenu passed in goes with it, so the returned
// pointer must not be deleted.
wxMenuItem* GuiFormMain::appendItem(wxMenu* menu, int id, const wxString& label, const wxString& help,
                                    const char* artId, bool enabled, wxMenu* subMenu)
{
    auto* item = new wxMenuItem(menu, id, label, help, wxITEM_NORMAL, subMenu);
    // The bitmap has to be set before Append; wxWidgets does not guarantee that a first bitmap
    // given to an item already in a menu is shown.
    item->SetBitmap(wxArtProvider::GetBitmap(artId, wxART_MENU));
    menu->Append(item);
    // Enabling comes after Append because the GTK port switches the native item, which exists only
    // once the item is in a menu.
    item->Enable(enabled);
    return item;
}

// The status bar is created before the first status text, which needs a bar to go to. The call of
// initLayout is virtual, but during construction it runs this class's version, even if a further
// derived class overrides it.
GuiFormMain::GuiFormMain()
    : mnbMain_(nullptr)
    , mnuEdit_(nullptr)
    , mnuFile_(nullptr)
    , mnuHelp_(nullptr)
    , mnuSettings_(nullptr)
{
    Tuvrin::debugLine("+GuiFormMain");
    Bind(wxEVT_CLOSE_WINDOW, &GuiFormMain::onCloseWindow, this);
    CreateStatusBar(1, wxSTB_DEFAULT_STYLE, 0, "status_line");
    SetIcons(iconBundle());
    SetName("FormMain");
    SetStatusText("Bereit.", 0);
    takeFocusWhileEmpty();
    Bind(wxEVT_ACTIVATE, &GuiFormMain::onActivate, this);
    createMenus();
    initLayout();
    centreWhenShown();
    updateTitle(std::wstring(), false);
}

GuiFormMain::~GuiFormMain()
{
    Tuvrin::debugLine("-GuiFormMain");
}

// With the name "App", version "1.0", company "Muster" and order text "R7", a modified order gives
// "*App 1.0    Muster/R7    " followed by the time. An empty order text drops the "/" as well. The
// time is that of the call and does not run on by itself.
void GuiFormMain::updateTitle(const std::wstring& orderText, const bool& modified)
{
    wxString title = modified ? "*" : "";
    title << projectInfo.getName() << " " << projectInfo.getVersion() << "    " << Main::getCompanyName();
    if (!orderText.empty())
        title << "/" << orderText;
    title << "    " << Tuvrin::TimeType::now().format(L"%Y-%m-%d, %a. %H:%M Uhr");
    SetTitle(Ondari::oneLineTitle(title)); // names from files and folders may hold a line break
    keepKeyboardFocus();
}

// Takes the focus only where nobody uses it, so a control the user is typing in keeps it. With a
// hosted window the focus moves there if no window of the program has it or this window does;
// without one, this window takes it only if no other has it. A hidden window changes nothing.
void GuiFormMain::keepKeyboardFocus()
{
    if (!IsShown())
        return;
    const wxWindow* focus = FindFocus();
    if (wxWindow* hosted = hostedWindow()) {
        // The window itself may still hold the focus it took while it was empty.
        if (!focus || focus == this)
            hosted->SetFocus();
    } else if (!focus) {
        SetFocus();
    }
}

void GuiFormMain::onActivate(wxActivateEvent& event)
{
    // Skip passes the event on to the toolkit's own activation handling, which restores the
    // earlier focus; without it that handling would not run.
    event.Skip();
    // Once the toolkit has given the focus back to where it was, if it was anywhere.
    if (event.GetActive())
        CallAfter([this] { keepKeyboardFocus(); });
}

// Dialogs opened on this window are its children too, so top-level windows are passed over; the
// test for the client area leaves out the status bar. The first child that passes both tests is
// the answer.
wxWindow* GuiFormMain::hostedWindow() const
{
    for (wxWindow* child : GetChildren()) {
        if (!child->IsTopLevel() && IsClientAreaChild(child))
            return child;
    }
    return nullptr;
}

void GuiFormMain::takeFocusWhileEmpty()
{
    // A focusable client area with controls in it would take the focus itself on Tab and keep
    // it, so the window is focusable only while it hosts nothing.
    SetCanFocus(!hostedWindow());
}

void GuiFormMain::AddChild(wxWindowBase* child)
{
    // The base call comes first because takeFocusWhileEmpty reads the child list, which must
    // already hold the new child.
    GuiForm::AddChild(child);
    takeFocusWhileEmpty();
}

void GuiFormMain::RemoveChild(wxWindowBase* child)
{
    // Here too the list changes first: once the last hosted child has left it, hostedWindow gives
    // null and the window becomes focusable again.
    GuiForm::RemoveChild(child);
    takeFocusWhileEmpty();
}

void GuiFormMain::centreWhenShown()
{
    // A window manager places a new window by its own rules, which may put part of it off the
    // screen, and ignores where the program put it before; it keeps a move made once the window
    // is shown.
    Bind(wxEVT_SHOW, [this, placed = false](wxShowEvent& event) mutable {
        event.Skip();
        // Hiding sends this event as well, and a later showing must not move a window the user has
        // placed elsewhere. The flag lives in the lambda, which is mutable for that reason, and
        // lasts as long as the binding.
        if (placed || !event.IsShown())
            return;
        placed = true;
        // The move is put off until the show event has been handled, when the window manager
        // respects it.
        CallAfter([this] { centreOnScreen(); });
    });
}

void GuiFormMain::centreOnScreen()
{
    // While the toolkit shows the window its size may read as a few pixels; the window is
    // never smaller than its minimum size.
    wxSize size = GetSize();
    // IncTo raises width and height separately: a size read as 5 x 5 becomes 800 x 600, so the
    // window is centred by its real extent.
    size.IncTo(GetMinSize());
    const wxRect screen = wxDisplay(this).GetClientArea();
    // A work area of 1920 x 1080 at 0,0 and a window of 800 x 600 give the position 560,240. On an
    // area only 720 wide the offset would be -40; max makes it 0, so the left edge stays visible.
    // Adding screen.x and screen.y keeps the window on its own display.
    Move(screen.x + std::max(0, (screen.width - size.x) / 2), screen.y + std::max(0, (screen.height - size.y) / 2));
}

void GuiFormMain::initLayout()
{
    // Replaces the portrait size of the base class. centreOnScreen relies on this minimum when the
    // current size reads too small.
    SetMinSize(wxSize(800, 600));
    SetSize(-1, -1, 800, 600, wxSIZE_USE_EXISTING);
}

void GuiFormMain::onCloseWindow(wxCloseEvent& event)
{
    // The order stays open when the save the user asked for failed: the program goes on
    // rather than lose the changes.
    if (Order::oCurrent_ && !Order::close()) {
        // Close(true) from onExit sends an event that cannot be vetoed. The return below still
        // skips ExitMainLoop, so the program goes on in that case too.
        if (event.CanVeto())
            event.Veto();
        return;
    }
    // The event is not skipped and the window is not destroyed here; it is the end of the main
    // loop that ends the run. The exit code is set before the loop is told to stop.
    if (Main* app = Main::get()) {
        app->setExitCode(0);
        app->ExitMainLoop();
    }
}

// The bar must exist first, because the functions called next append their menus to it; the order
// of the calls is thus the order of the menus. SetMenuBar comes last and hands the finished bar to
// the frame.
void GuiFormMain::createMenus()
{
    mnbMain_ = new wxMenuBar();
    createFileMenu();
    createEditMenu();
    createSettingsMenu();
    createHelpMenu();
    SetMenuBar(mnbMain_);
}

// Commands that need an open order start disabled, while quitting and the directory submenu are
// available from the start. appendOrderItems and appendPathMenu write into mnuFile_, so the menu
// is created before they are called, and their place here decides where their items stand.
void GuiFormMain::createFileMenu()
{
    mnuFile_ = new wxMenu();
    appendOrderItems();
    appendItem(mnuFile_, menuSave, "&Speichern\tCtrl+S", "Speichern.", "win32|shell32.dll|16761", false);
    // Item and handler are tied by the id alone, so a changed id must be changed in both calls.
    Bind(wxEVT_MENU, &GuiFormMain::onSave, this, menuSave);
    appendItem(mnuFile_, menuSaveAs, "Speichern &unter...", "Speichern unter.", "win32|shell32.dll|7", false);
    Bind(wxEVT_MENU, &GuiFormMain::onSaveAs, this, menuSaveAs);
    appendItem(mnuFile_, menuClose, L"S&chließen", L"Auftrag schließen.", "win32|shell32.dll|200", false);
    Bind(wxEVT_MENU, &GuiFormMain::onCloseOrder, this, menuClose);
    mnuFile_->AppendSeparator();
    appendPathMenu();
    mnuFile_->AppendSeparator();
    appendItem(mnuFile_, menuPrint, "&Drucken...\tCtrl+P",
               "Auftrag drucken (Klartext; Courier New; 10pt; 20mm links; 10mm rest).", "win32|prnfldr.dll|17", false);
    Bind(wxEVT_MENU, &GuiFormMain::onPrint, this, menuPrint);
    appendItem(mnuFile_, menuExport, "&Exportieren...\tCtrl+E",
               "Auftrag exportieren (Klartext; Courier New; 10pt; 20mm links; 10mm rest).", "win32|shell32.dll|148",
               false);
    Bind(wxEVT_MENU, &GuiFormMain::onExport, this, menuExport);
    appendItem(mnuFile_, menuCopyNumber, "Neu aus diesem...", "Aktuellen Auftrag in einen neuen Auftrag kopieren.",
               "win32|shell32.dll|133", false);
    Bind(wxEVT_MENU, &GuiFormMain::onCopyOrder, this, menuCopyNumber);
    mnuFile_->AppendSeparator();
    appendItem(mnuFile_, menuQuit, "&Beenden\tAlt+F4", "Programm beenden.", "win32|shell32.dll|28", true);
    Bind(wxEVT_MENU, &GuiFormMain::onExit, this, menuQuit);
    mnbMain_->Append(mnuFile_, "&Datei");
}

void GuiFormMain::appendPathMenu()
{
    const ProviderProgram* program = Main::getProgramProvider();
    // Without program settings there are no paths to show: the submenu is left out and its
    // handlers stay unbound.
    if (!program)
        return;
    auto* paths = new wxMenu();
    for (const PathItem& item : pathItems) {
        // When the program works in its own directory, this item would open the same place as
        // "&Programm...", so it is left out. Its handler is bound all the same, for an id no item
        // then carries.
        if (item.id == menuPathWork && ProviderProgram::isWorkingInProgramDirectory())
            continue;
        const std::wstring path = item.directory(*program);
        // The label gets its path through pathLabel, the help text gets it unchanged, as "&" marks
        // a mnemonic only in labels. A path "/data/a" makes the help text "Archiv-Verzeichnis
        // [/data/a] öffnen."
        appendItem(paths, item.id, pathLabel(item.label, path),
                   wxString(item.helpHead) + "[" + path + "] " + wxString(L"öffnen."), "win32|shell32.dll|16769", true);
    }
    bindPathHandlers();
    appendItem(mnuFile_, menuOpenPath, wxString(L"&Pfad öffnen..."), wxString(L"Pfad öffnen."),
               "win32|shell32.dll|46", true, paths);
}

void GuiFormMain::createEditMenu()
{
    // Shown for orientation only: nothing enables these items or reacts to them.
    mnuEdit_ = new wxMenu();
    appendItem(mnuEdit_, menuCut, "&Ausschneiden\tCtrl+X", "Auswahl ausschneiden.", "win32|shell32.dll|16762", false);
    appendItem(mnuEdit_, menuCopy, "&Kopieren\tCtrl+C", "Auswahl kopieren.", "win32|shell32.dll|243", false);
    appendItem(mnuEdit_, menuPaste, wxString(L"E&infügen\tCtrl+V"), wxString(L"Auswahl einfügen."),
               "win32|shell32.dll|16763", false);
    appendItem(mnuEdit_, menuDelete, wxString(L"&Löschen\tDel"), wxString(L"Auswahl löschen."),
               "win32|shell32.dll|240", false);
    mnuEdit_->AppendSeparator();
    appendItem(mnuEdit_, menuSelectAll, "Alles &markieren\tCtrl+A", "Alles markieren.", "win32|shell32.dll|242", false);
    mnbMain_->Append(mnuEdit_, "&Bearbeiten");
}

void GuiFormMain::createHelpMenu()
{
    mnuHelp_ = new wxMenu();
    appendItem(mnuHelp_, menuHelp, "&Hilfe", wxString(L"Öffnet das Handbuch (Zorvel.pdf) von \"Zorvelwerk\"."),
               "win32|shell32.dll|263", true);
    Bind(wxEVT_MENU, &GuiFormMain::onManual, this, menuHelp);
    appendItem(mnuHelp_, menuChangelog, wxString(L"Änderungs&protokoll"),
               wxString(L"Änderungsprotokoll (CHANGELOG.txt) von \"Zorvelwerk\" anzeigen."), "win32|gpedit.dll|1", true);
    Bind(wxEVT_MENU, &GuiFormMain::onChangelog, this, menuChangelog);
    appendItem(mnuHelp_, menuProgramLog, wxString(L"Programmprotoko&ll"),
               wxString(L"Öffnet das Protokoll von von \"Zorvelwerk\"."), "win32|eventvwr.exe|101", false);
    Bind(wxEVT_MENU, &GuiFormMain::onLog, this, menuProgramLog);
    appendItem(mnuHelp_, menuInfo, "Inf&o", wxString(L"Zeigt die Programminformationen von \"Zorvelwerk\" an."),
               "win32|imageres.dll|81", true);
    Bind(wxEVT_MENU, &GuiFormMain::onInfo, this, menuInfo);
    mnbMain_->Append(mnuHelp_, "&?");
}

// Called once, from appendPathMenu. Every handler bound here only passes its own fixed id to
// openPath.
void GuiFormMain::bindPathHandlers()
{
    Bind(wxEVT_MENU, &GuiFormMain::onOpenPathArchive, this, menuPathArchive);
    Bind(wxEVT_MENU, &GuiFormMain::onOpenPathCompany, this, menuPathCompany);
    Bind(wxEVT_MENU, &GuiFormMain::onOpenPathExternal, this, menuPathExternal);
    Bind(wxEVT_MENU, &GuiFormMain::onOpenPathInternal, this, menuPathInternal);
    Bind(wxEVT_MENU, &GuiFormMain::onOpenPathProgram, this, menuPathProgram);
    Bind(wxEVT_MENU, &GuiFormMain::onOpenPathUser, this, menuPathUser);
    Bind(wxEVT_MENU, &GuiFormMain::onOpenPathWork, this, menuPathWork);
}

bool GuiFormMain::openPath(int id)
{
    const PathItem* item = findPathItem(id);
    if (!item)
        return false;
    const ProviderProgram* program = Main::getProgramProvider();
    const std::wstring path = program ? item->directory(*program) : std::wstring();
    // Missing program settings and an empty directory both end here as an empty path, for which
    // exploreDirectory is not called; the status line then gets the row's failure text.
    const bool opened = !path.empty() && ProviderProgram::exploreDirectory(path);
    Main::setStatusText(opened ? item->opened : item->failed);
    return opened;
}

// The result can be dropped here and in the handlers below, because openPath has already written
// the outcome to the status line.
void GuiFormMain::onOpenPathArchive(wxCommandEvent&)
{
    openPath(menuPathArchive);
}

void GuiFormMain::onOpenPathCompany(wxCommandEvent&)
{
    openPath(menuPathCompany);
}

void GuiFormMain::onOpenPathExternal(wxCommandEvent&)
{
    openPath(menuPathExternal);
}

void GuiFormMain::onOpenPathInternal(wxCommandEvent&)
{
    openPath(menuPathInternal);
}

void GuiFormMain::onOpenPathProgram(wxCommandEvent&)
{
    openPath(menuPathProgram);
}

void GuiFormMain::onOpenPathUser(wxCommandEvent&)
{
    openPath(menuPathUser);
}

void GuiFormMain::onOpenPathWork(wxCommandEvent&)
{
    openPath(menuPathWork);
}

void GuiFormMain::onSave(wxCommandEvent&)
{
    // The save runs first and its result picks the text.
    Main::setStatusText(Order::save() ? L"Änderungen wurden erfolgreich gespeichert."
                                      : L"Änderungen konnten nicht gespeichert werden.");
}

void GuiFormMain::onCloseOrder(wxCommandEvent&)
{
    Order::close(); // writes its own status text
}

void GuiFormMain::onPrint(wxCommandEvent&)
{
    makeDocument(false);
}

void GuiFormMain::onExport(wxCommandEvent&)
{
    makeDocument(true);
}

// Shared by printing and exporting, which differ only in the status texts and in the last call on
// the document. The order date is settled before the document is made.
void GuiFormMain::makeDocument(bool exporting)
{
    const std::optional<wxDateTime> date = askOrderDate(exporting ? L"Auftrag exportieren wurde abgebrochen."
                                                                  : L"Auftrag drucken wurde abgebrochen.");
    // askOrderDate has already written the cancel text, so nothing more is reported.
    if (!date)
        return;
    PrintPlaintext document(*date);
    if (exporting)
        Main::setStatusText(document.exportText() ? L"Auftrag erfolgreich exportiert."
                                                  : L"Auftrag konnte nicht exportiert werden.");
    else
        Main::setStatusText(document.print() ? L"Auftrag erfolgreich gedruckt." : L"Auftrag konnte nicht gedruckt werden.");
}

// Each round shows a new dialog and ends in one of four ways: a confirmed date is returned, an
// invalid one leads to a message and another round, cancelling writes the given text and returns
// nothing, and any other result returns the preset date after a warning.
std::optional<wxDateTime> GuiFormMain::askOrderDate(const wchar_t* cancelled)
{
    for (;;) {
        // Read anew in each round, so after an invalid entry the dialog starts from the current
        // date again.
        wxDateTime date = documentNow();
        auto* dialog = new Ondari::DialogSelectDate(this);
        dialog->setTitle(L"Auftragsdatum auswählen.");
        dialog->setDate(date);
        dialog->ShowModal();
        // The dialog's result, not the modal loop's: the close box leaves it at "none".
        const std::int32_t result = dialog->getResult();
        // The date has to be fetched before Destroy. Only a confirmed result overwrites the preset
        // one, which the default case below depends on.
        if (result == Ondari::DialogSelectDateTime::resultConfirmed)
            date = dialog->getDate();
        dialog->Destroy();
        switch (result) {
        case Ondari::DialogSelectDateTime::resultConfirmed:
            return date;
        case Ondari::DialogSelectDateTime::resultInvalid:
            showMessage(L"Ungültiges Auftragsdatum!", MessageKind::Error);
            // Goes to the next round of the loop around the switch.
            continue;
        case Ondari::DialogSelectDateTime::resultCancelled:
            Main::setStatusText(cancelled);
            return std::nullopt;
        default:
            showMessage(L"Verwende heutiges Datum als Auftragsdatum!", MessageKind::Warning);
            return date;
        }
    }
}

void GuiFormMain::onExit(wxCommandEvent&)
{
    // Takes the same way as the close box, through onCloseWindow, so an open order is closed first
    // here too.
    Close(true);
}

void GuiFormMain::onChangelog(wxCommandEvent&)
{
    const std::wstring path = Tuvrin::joinPath(Tuvrin::getProgramDirectory(), L"CHANGELOG.txt");
    const std::wstring text = Tuvrin::readTextFile(path);
    // An empty text counts as not found, so a file without any content leads to the same message.
    if (text.empty()) {
        showMessage(L"Das Änderungsprotokoll wurde nicht gefunden!\n\nErwarteter Pfad: " + path, MessageKind::Error);
        return;
    }
    Ondari::showTextViewer(this, text, L"Zorvelwerk - Änderungsprotokoll", "win32|gpedit.dll|1", wxSize(585, 640));
}

void GuiFormMain::onInfo(wxCommandEvent&)
{
    // Set before the call, so the line already names the dialog when it opens.
    SetStatusText(L"Info wird angezeigt.", 0);
    Main::showInfoDialog();
}

void GuiFormMain::onLog(wxCommandEvent&)
{
    SetStatusText(L"Logbuch wird angezeigt.", 0);
    Ondari::Log::show();
}

void GuiFormMain::onManual(wxCommandEvent&)
{
    const std::wstring directory = Tuvrin::getProgramDirectory();
    const std::wstring path = Tuvrin::joinPath(directory, L"Zorvel.pdf");
    // Checked before the start so that a missing file and a file that could not be opened give
    // different messages; both name the path.
    if (!Tuvrin::fileExists(path)) {
        showMessage(L"Das Handbuch wurde nicht gefunden!\n\nErwarteter Pfad: " + path, MessageKind::Error);
        return;
    }
    if (!Tuvrin::shellExecute(path, directory, L"", L"open"))
        showMessage(L"Das Handbuch konnte nicht geöffnet werden!\n\nPfad: " + path, MessageKind::Error);
}

} // namespace Zorvel
