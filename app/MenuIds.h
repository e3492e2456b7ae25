#pragma once
// The ids of the main window's menu items. They are the contract between the menus, their
// handlers and the order controller, which switches items by id.

namespace Zorvel {

enum MenuId : int {
    // "&Datei"
    menuNew = 6000,
    menuOpen = 6001,
    menuSave = 6002,
    menuSaveAs = 6003,
    menuClose = 6004,
    menuOpenPath = 6005, // the submenu "&Pfad öffnen..."
    menuPathArchive = 6006,
    menuPathCompany = 6007,
    menuPathExternal = 6008,
    menuPathInternal = 6009,
    menuPathProgram = 6010,
    menuPathUser = 6011,
    menuPathWork = 6012,
    menuPrint = 6013,
    menuExport = 6014,
    menuCopyNumber = 6015,
    menuQuit = 6016,
    // "&Bearbeiten"
    menuCut = 6017,
    menuCopy = 6018,
    menuPaste = 6019,
    menuDelete = 6020,
    menuSelectAll = 6021,
    // "&Einstellungen"
    menuCustomer = 6022,
    menuContacts = 6023,
    menuCompany = 6024,
    menuTechnicians = 6025,
    menuInvoice = 6026,
    menuArticles = 6027,
    menuPrinter = 6028,
    menuProgram = 6029,
    // "&?"
    menuChangelog = 6031,
    menuHelp = 6032,
    menuInfo = 6033,
    menuProgramLog = 6035,
};

} // namespace Zorvel
