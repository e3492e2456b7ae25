#pragma once
// The open order and its controller. At most one Order exists: the open order, reached through
// Order::oCurrent_. While it lives it owns the order's three stores (customer, contact persons,
// the data file of the open number), the order panel in the main window and, during an edit,
// the position dialog, and it holds the lock file of the order directory.
//
// The order directory is <storage location>/<order ID>. It holds "Kunde.cfg", "AP.cfg", the
// notes file "0000.txt", the folder "Tmp", the lock file "Sperrung.cfg", the company script
// "<ID>.sh" and, per order number NN, the data file "NN.cfg", the protocol files "NNPP.txt" (PP:
// position index), the user's folder "NN", the start script "NN.sh" and, while positions are
// moved or deleted, the backup folder "NN.bak".
//
// Others of a shared storage location's group may rename the order directory, put something else
// at its path and plant links and named pipes at its names. From the first step that makes
// something in it (or its lock) on, the open order holds the directory (holdDirectory): the files
// of the order (its data file, customer and contact files, protocols and notes) and the company's
// templates are read only through the directory held and the company directory, never through a
// link at their names; a link there counts as no file, with the step's message. Only the settings
// files the user names on the command line or in the program settings may be links. Every file
// of the open order (its data file, "Desktop.ini", protocols, notes, lock, scripts and backups,
// and the files an open makes anew) is created, written, renamed and removed only through the
// directory held, never through its path.
//
// The members are grouped by topic, each group in its own source file: Order.cpp (lifetime,
// menus, the open order's accessors), OrderDirectory.cpp, OrderLock.cpp, OrderScripts.cpp,
// OrderBackup.cpp, OrderProtocols.cpp, OrderLists.cpp and OrderPositionCommands.cpp.
#include "base/Directory.h"
#include "base/Files.h"
#include "base/System.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class wxDialog;

namespace Zorvel {

class GuiPanelOrder;
class OpenWizardModel;
class ProviderEntityCustomer;
class ProviderOrder;
class ProviderPersonContact;

class Order {
public:
    // Every pointer null, every flag false, empty texts, number 0; traces "*Order" and enables
    // the order's menu items.
    Order();
    // Traces "~Order", destroys the position dialog and the order panel, deletes the stores,
    // removes the lock file this object holds and disables the order's menu items.
    virtual ~Order();
    Order(const Order&) = delete;
    Order& operator=(const Order&) = delete;

    // The open order, or null while none is open.
    static inline Order* oCurrent_ = nullptr;

    // Order numbers have two digits: a new order starts with the first, the highest is the last
    // a data file name can hold.
    static constexpr std::uint32_t firstNumber = 1;
    static constexpr std::uint32_t highestNumber = 99;
    // The order ID a new order is offered.
    static constexpr const wchar_t* proposedId = L"MMTTVNa1";

    // The files of the order as a whole in the order directory: customer, contact persons, notes.
    static constexpr const wchar_t* customerFileName = L"Kunde.cfg";
    static constexpr const wchar_t* contactFileName = L"AP.cfg";
    static constexpr const wchar_t* diamondFileName = L"0000.txt";
    // The lock file of an order opened for writing.
    static constexpr const wchar_t* lockFileName = L"Sperrung.cfg";
    // The scripts of the order directory end so: the company script "<ID>.sh" and the start
    // script "NN.sh" of each number.
    static constexpr const wchar_t* scriptExtension = L".sh";

    // ---- The open order

    // The error of a command that needs an open order: "Kein Auftrag geladen!"; always false.
    static bool reportNoOrder();

    // The order directory: the storage location, "/" and the order ID, unchanged.
    std::wstring getDirectory() const;
    // The open order's ID and storage location; empty while no order is open.
    static std::wstring getId();
    static std::wstring getLocation();

    // ---- Controller

    // Enables the menu items of an open order (save, save as, close, print, export, copy,
    // customer, contact persons) and disables "new" and "open", or the other way round. Changes
    // nothing while there is no main window or menu bar.
    static void enableMenus(const bool& open);

    // ---- Open, create, save and close (OrderOpen.cpp, OrderSelection.cpp, OrderSave.cpp)
    //
    // The three entry operations do nothing and return false while an order is open. Otherwise
    // they make a new controller the open order and run their chain: select the storage
    // location, order ID and number, then prepare, lock and load the order and show it in the
    // order panel. Every step shows its own message and the first failure ends the chain; the
    // controller is then destroyed again (menus, panel, stores and lock file go with it).

    // Opens the given order (the command line, the switch to a copied number). The values are
    // taken without a question when they name an existing number of an existing order.
    static bool open(const std::wstring& location, const std::wstring& id, const std::uint32_t& number,
                     const bool& readOnly);
    // Opens an existing order the user chooses (menu "Öffnen").
    static bool openExisting();
    // Creates a new order the user names (menu "Neu").
    static bool create();

    // Takes the order panel's header values into the record and writes the data file; the
    // order is then no longer modified. A read-only order is not written: that is reported and
    // counts as done (true), so callers carry on as after a save.
    static bool save();
    // Closes the open order: when it is modified (and not read-only) the user is asked whether
    // to save first. False without an open order, and when the save the user asked for fails:
    // the order then stays open, so no change is lost.
    static bool close();
    // The order is modified while the main window's save item is enabled; false without main
    // window or item.
    static bool isModified();
    // Enables or disables the save item and updates the title; nothing without main window,
    // item or open order.
    static void setModified(const bool& modified);
    // Hands the order part of the title and the modified state to the main window.
    static void updateTitle();
    // The order part of the main window's title: "<ID>-<NN>", empty for an empty ID or number
    // 0; " [Schreibgeschützt]" added for a read-only order; trimmed. Empty without open order.
    static std::wstring titleText();

    // The chains of the entry operations, each the selection step followed by the steps that
    // prepare, lock and load the selected order (the open*Selected and createSelected steps).
    bool openChain(const std::wstring& location, const std::wstring& id, const std::uint32_t& number,
                   const bool& readOnly);
    bool openExistingChain();
    bool createChain();
    // After the selection of the given order: its folders, the lock, the files missing from
    // the templates (quietly, unless this open made the directory), the stores and the panel.
    bool openSelected();
    // After the selection of an existing order: its directory must exist; no template files.
    bool openSelectedExisting();
    // After the selection of a new order: its directory must not exist yet; it is made and
    // filled from the templates, and the new order is saved at once.
    bool createSelected();
    // Cleanup of a failed open: deletes the order directory with everything in it, but only
    // when this open made it (`bCreated_`) and location and ID name a directory below the
    // location; a directory that existed before, possibly made by another program at the same
    // moment, stays. Clears the flag. Always false, the result of the chain that failed.
    bool removeCreatedDirectory();
    // Creates the order panel in the main window and shows the order in it; a protocol file
    // that could not be read is named in a warning (reportUnreadableProtocols).
    bool showOrderPanel();

    // The selection step: takes the given storage location, order ID, number and read-only
    // wish without a question when they name an existing number of an existing order and pass
    // the open wizard's check. Anything else (a new order or number, a failed check) shows the
    // wizard with these values preset; false when the user leaves it without an accepted
    // choice. The mode names the wizard's purpose: 0 open or create, 1 create, 2 open.
    bool runOpenWizard(const std::wstring& location, const std::wstring& id, const std::uint32_t& number,
                       const bool& readOnly, const std::uint32_t& mode);
    // The same with empty values: location "", ID "", number 0, not read-only.
    bool runOpenWizard(const std::uint32_t& mode);
    // The wizard's choice into the fields of the selection step.
    void takeWizardChoice(const OpenWizardModel& choice);

    // ---- Step-by-step choosers (OrderSelect.cpp)
    //
    // While Shift is held when an open or create command starts, three small choosers take the
    // open wizard's place, one after the other: storage location, order ID, number. Each writes
    // its result into the controller's fields; one that is cancelled or fails shows its own
    // message and returns false.

    // Whether Shift is held at this moment.
    static bool isShiftDown();
    // Replaces the Shift test (tests hold or release the key); an empty function restores the
    // keyboard's state. Returns the previous one.
    using ShiftTest = std::function<bool()>;
    static ShiftTest setShiftTest(ShiftTest test);

    // The storage-location chooser; its read-only box is offered unless a new order is made.
    // The location must exist and be writable, or the user opens read-only.
    bool selectLocation();
    // The given location when it exists (and is writable or the user opens read-only);
    // otherwise the chooser until it gives one or is cancelled.
    bool selectLocationFromArguments(const std::wstring& location);
    // A new order ID typed by the user, or an existing order chosen from the location's list.
    bool selectId(const bool& newOrder);
    // The given ID when it can name an order directory; otherwise the list of the location's
    // orders, with an entry for a new ID last.
    bool selectIdFromArguments(const std::wstring& id);
    // Number 1 for a new order; otherwise one of the order's numbers or the next new one.
    bool selectNumber(const bool& newOrder);
    // The given number when the order holds it or it is at most the next new one; an order
    // without numbers gets number 1; otherwise the list.
    bool selectNumberFromArguments(const std::uint32_t& number);

    // The orders ascending by ID (UTF-16 code units, case-sensitive), the numbers ascending.
    static void sortOrders(std::vector<std::pair<std::wstring, std::wstring>>& orders);
    static void sortNumbers(std::vector<std::pair<std::uint32_t, std::wstring>>& numbers);
    // A line of the order list: "FirmaID/ID (Name)" for a customer text "FirmaID|Name", else
    // "ID (text)", or the ID alone without a text.
    static std::wstring orderEntry(const std::pair<std::wstring, std::wstring>& order);
    // A line of the number list: "NN (date)", or "NN" without a date.
    static std::wstring numberEntry(const std::pair<std::uint32_t, std::wstring>& number);

    // ---- Order directory and templates
    // Each step shows its own message and returns false when the open must stop. Except for
    // createOrderDirectory and the three loading steps they do nothing for a read-only order.
    // Every step that reads or writes in the order directory first refuses an order ID that is
    // no plain directory name (isValidOrderId), with the error that the order directory could
    // not be made.

    // True when the order ID names one plain directory below the storage location; otherwise
    // the error "Das Auftragsverzeichnis konnte nicht erstellt werden!" and false.
    bool checkOrderId() const;
    // False when the order directory is missing and cannot be created (one level), or when the
    // order ID is refused. Sets bCreated_ exactly when this call made the directory.
    bool createOrderDirectory();
    // The user's folders "Tmp" and "NN" in the order directory, which the first of them holds
    // unless it is held already (holdDirectory); a folder that cannot be made only warns.
    bool createTmpDirectory();
    bool createNumberDirectory(const std::uint32_t& number);
    // "Kunde.cfg", "AP.cfg" and "0000.txt" from the company's templates (byte copies); without a
    // usable template the stores' default files, or an empty notes file. `quiet` suppresses the
    // note that the file exists already.
    bool createCustomerFile(const bool& quiet);
    bool createContactFile(const bool& quiet);
    bool createDiamondFile(const bool& quiet);
    // The open number's data file with one line end, unless it exists and `keepExisting` is set.
    bool createConfigFile(const bool& keepExisting);
    // Create and read the three stores. The customer step also checks that the customer
    // belongs to the current company: a new order's customer is assigned silently, an existing
    // unassigned one after a question; a foreign owner needs the user's consent.
    bool loadCustomer(const bool& newOrder);
    bool loadContacts();
    bool loadConfig();

    // ---- Lock file "Sperrung.cfg" and the order directory held (OrderLock.cpp)
    //
    // From the first step that makes something in it, or its lock, on, the open order holds its
    // directory (Directory.h): every file of the order is read through it, never through a link at
    // one of its names, and save as, the copy of a number, the backup and the notes copy from it.
    // Others of a shared folder's group may rename the directory and put something else at its
    // path; the steps that write the order's files check first that the directory at the path is
    // still the one held (device and inode), and refuse otherwise with reportDirectoryMoved.

    // Holds the order directory (or, when an earlier step of the open holds it, checks that it is
    // still at the order's path), then takes its lock. A lock held by someone else is shown, and
    // the user either cancels (false; the lock stays theirs) or takes it over. Both happen
    // atomically: of several programs locking, or taking over the same lock, at the same moment
    // exactly one succeeds. A read-only order is held and not locked.
    bool lockOrder();
    // Holds the directory `sId_` of the storage location, not following a link at the ID (the
    // location may be one: the user names it). False, after the message of reportDirectoryMoved,
    // when there is no such directory.
    bool holdDirectory();
    // The order directory held; not open before holdDirectory.
    const Tuvrin::Directory& heldDirectory() const { return oDirectory_; }
    // Whether the directory at the order's path is still the one held; otherwise the message of
    // reportDirectoryMoved and false.
    bool checkDirectoryHeld() const;
    // The error "Das Auftragsverzeichnis wurde verschoben oder ersetzt!\n\nPfad: " and the order
    // directory; always false.
    static bool reportDirectoryMoved(const std::wstring& directory);
    // Deletes the lock file, but only when it is still the file this object wrote: a lock that
    // someone else has taken over in the meantime is left alone.
    bool unlockOrder();
    // The same without a message, for a run that can no longer show one (its display is gone):
    // false when the lock could not be deleted.
    bool removeOwnLock();

    // Asks whether to take over a lock held by someone else: the message, then the details
    // (who holds it). True for "Ignorieren", false for "Abbrechen" or a closed dialog.
    using LockQuestion = std::function<bool(const std::wstring& message, const std::wstring& details)>;
    // Replaces the question (tests answer it); an empty function restores the real dialog.
    // Returns the previous one.
    static LockQuestion setLockQuestion(LockQuestion question);

    // ---- Command scripts (when the program settings ask for them; never for read-only)

    // "<ID>.sh": calls the company's own script "<company dir>/<its name>.sh" with the order
    // directory and the ID, when that script exists.
    bool writeCompanyScript();
    // "NN.sh": starts the program in the current working directory, opening this order number.
    bool writeStartScript();

    // ---- Backups of the open number's files ("NN.bak" in the order directory)

    std::wstring backupDirectory() const;
    // Copies every file of the number into the backup folder. An existing backup is a failure,
    // unless `replace` is set and every file in it is an exact copy of the one in the order
    // directory: a backup that holds anything else may be the only good copy left, and stays.
    // True without a folder when the number has no file. A backup that fails removes the folder
    // it made.
    bool createBackup(const bool& replace);
    // Replaces the number's files by the backup's and removes the backup folder.
    bool restoreBackup();
    bool removeBackup();
    // After a failed move or delete: the number's files back from the backup, the record read
    // from them again and the panel's list refilled. When that fails the record no longer
    // matches the files: it is dropped after a message, so nothing more is written to the
    // number until the order is opened again.
    void recoverFromBackup();

    // ---- Position commands (OrderPositionCommands.cpp)
    //
    // The order panel's position buttons call the six entry commands with the selected
    // position's index. Without an open order each shows "Kein Auftrag geladen!" and returns
    // false; otherwise it returns the result of the member it forwards to. Every command that
    // changes the record writes the data file at once and refreshes the panel's position list
    // and summary; the panel's unsaved header values (the limit) stay as typed. A write that
    // fails leaves the record as the file holds it.

    // Appends a position, writes it and opens it; `index` receives its index. A position that
    // cannot be written is reported and not kept; `index` stays then.
    static bool newPosition(std::uint32_t& index);
    static bool openPosition(const std::uint32_t& index);
    // Hides a shown position or shows a hidden one.
    static bool togglePosition(const std::uint32_t& index);
    static bool movePositionUp(const std::uint32_t& index);
    static bool movePositionDown(const std::uint32_t& index);
    // Asks, then deletes the position with its protocol and renumbers the following ones.
    static bool deletePosition(const std::uint32_t& index);

    // False without store or panel, and for a full order (100 positions), silently.
    bool createPosition(std::uint32_t& index);
    // The position in the position dialog, then the panel refilled.
    bool showPosition(const std::uint32_t& index);
    // The modal position dialog for the position: filled, shown, destroyed. False, after a
    // message, while another position dialog exists or when the position cannot be filled in.
    bool showPositionDialog(const std::uint32_t& index);
    // Inverts the position's hidden flag, writes the file and refreshes its row, the running
    // balance of the rows after it and the summary. A flag that cannot be written stays as it was.
    // A read-only order changes nothing (true).
    bool setPositionHidden(const std::uint32_t& index);
    // Exchanges the position with the one at index + step (step -1 up, +1 down), protocol files
    // included. A read-only order changes nothing (true).
    bool movePosition(const std::uint32_t& index, const std::int32_t& step);
    // Asks, then deletes the position and its protocol file and renumbers the following
    // positions with their protocol files. A read-only order changes nothing (true).
    bool removePosition(const std::uint32_t& index);

    // ---- Protocol files

    // Empty for number 0; otherwise the number's and the index's two digits and ".txt".
    static std::wstring protocolFileName(const std::uint32_t& number, const std::uint32_t& index);
    // The text to put into a position's protocol: the company's position template "##PP.txt"
    // or, with `fromFile`, a text file the user chooses. Empty when nothing is imported.
    static std::wstring importProtocol(const std::uint32_t& index, const bool& fromFile);
    // Exchanges the protocol files of two positions of the open number (a single file moves to
    // the other name). False when a rename fails.
    static bool exchangeProtocols(const std::uint32_t& indexA, const std::uint32_t& indexB);
    // Removes the protocol file of the position `index` of the open number; a folder at its name
    // is no protocol and stays. False, after the message with the cause it met, when the file
    // cannot be removed.
    bool removeProtocol(const std::uint32_t& index) const;

    // Order and number lists
    // The data file name of an order number: its two digits and ".cfg"; empty for number 0.
    static std::wstring configFileName(const std::uint32_t& number);
    // The orders of a storage location: (order ID, customer text "FirmaID|Name" or the name
    // alone). With the flag (the default) only folders that hold the data file of number 1. A
    // link is no order, nor is the hidden folder of a save as under way (or of a killed one).
    static std::vector<std::pair<std::wstring, std::wstring>> listOrders(const std::wstring& location,
                                                                         const bool& onlyWithFirstNumber = true);
    // The numbers of an order: (number, date of its first position or empty).
    static std::vector<std::pair<std::uint32_t, std::wstring>> listNumbers(const std::wstring& location,
                                                                          const std::wstring& id);
    // The same for the order directory held as `order`, at the path `orderDirectory`.
    static std::vector<std::pair<std::uint32_t, std::wstring>> listNumbers(const Tuvrin::Directory& order,
                                                                          const std::wstring& orderDirectory);
    // The names of the entries but folders of a directory (files, and links and pipes, which are
    // no files to copy) that begin with the number's two digits; nothing when the directory cannot
    // be listed whole.
    static std::optional<std::vector<std::wstring>> listNumberFiles(const Tuvrin::Directory& directory,
                                                                    const std::uint32_t& number);

    // ---- Copy of a number, save as, the order-level commands and the previews of settings
    //      (OrderCopy.cpp, OrderSaveAs.cpp, OrderCommands.cpp, OrderPreviewSettings.cpp)

    // Copies the open number (data file and the protocol files of its positions) to a new
    // number, the order's highest plus one, after the user's consent, and offers to open it.
    // Refused with unsaved changes, without positions and when 99 is taken. True when the data
    // file and every protocol file but a link were copied, whether or not the new number was then
    // opened; a copy that fails leaves no file of the new number.
    static bool copyNumber();
    // Copies the whole order directory to a storage location and order ID the user chooses
    // and goes on with the copy: the lock, every path of the open order and the copied scripts
    // move to the new place. The location is held from the moment it was chosen, and the copy is
    // made in the directory held. A location inside the order's own directory (by the
    // directory's identity, whatever path leads there) and an ID that names no new directory are
    // refused. Unsaved changes stay unsaved.
    static bool saveAs();
    // Copies a file, or a directory with everything in it into a new directory `target`.
    // Links inside a copied directory are copied as links, and only regular files are copied:
    // every entry is read relative to its held directory, never through a link. The new
    // directory is filled under a hidden name and named `target` only when it is complete, so
    // that neither a killed nor a failed copy leaves one. False, after a message, at the first
    // entry that cannot be read or copied or whose name is taken (what was copied is removed),
    // and for a target that lies in the source; false without a message for a source that is
    // neither a file nor a directory.
    static bool copyDirectory(const std::wstring& source, const std::wstring& target);
    // Points the open order at another storage location and order ID: the controller, the data
    // file, the customer file and the contact list together. Moves no file.
    void relocate(const std::wstring& location, const std::wstring& id);

    // The contact persons and the customer settings of the open order in their dialogs (modal,
    // over the main window). "Kein Auftrag geladen!" and false without an open order or store.
    static bool showContacts();
    static bool showCustomer();
    // The order's notes file "0000.txt" in the text dialog: editable unless the order is
    // read-only; OK saves it (writeDiamondFile) and closes the dialog only when that succeeded,
    // "&Extern" hands it to the desktop's program. False without an open order.
    static bool editDiamondFile();
    // Opens the notes file with the desktop's program and closes the editor `dialog` without
    // saving.
    static void openDiamondFileExtern(wxDialog* dialog);
    // Saves the text (line ends made "\r\n") as the open order's notes file, keeping the
    // previous content as the one backup "0000.txt.bak" (a byte copy, in place before the new
    // text is written). False, after a message, when the text holds a character the file cannot
    // keep, the text cannot be written, the notes are no regular file (a link is not copied into
    // the backup), or the old backup cannot be replaced by the previous content; the notes file
    // then holds what it held before.
    // False without writing for a read-only order.
    static bool writeDiamondFile(const std::wstring& text);
    // Shows the order directory in the file manager; false, after a message, when that fails.
    static bool openDirectory();

    // The contact persons or the customer settings of an order that is not open, read-only, in
    // their dialogs. The location may be relative to the working directory.
    static void previewContacts(const std::wstring& location, const std::wstring& id);
    static void previewCustomer(const std::wstring& location, const std::wstring& id);

    // The documents of a number of an order that is not open (OrderPreview.cpp): the exported
    // plain text "NN.txt" in the text dialog, or the PDF "NN.pdf" handed to the desktop's
    // program. A missing (or, for the text, empty) file is reported with its expected path.
    static void previewPlaintext(const std::wstring& location, const std::wstring& id, const std::uint32_t& number);
    static void previewPdf(const std::wstring& location, const std::wstring& id, const std::uint32_t& number);

    // The OK and Cancel buttons of a ready-made dialog of the toolkit get the program's labels
    // "&OK" and "&Abbrechen" and their icons; nothing for a null dialog.
    static void decorateDialogButtons(wxDialog* dialog);

    // ---- Fields

    // Customer store on the order directory's "Kunde.cfg"; owned; null until loaded.
    ProviderEntityCustomer* oCustomer_ = nullptr;
    // Contact-person list on the order directory's "AP.cfg"; owned; null until loaded.
    ProviderPersonContact* oContact_ = nullptr;
    // Store of the open number's data file; owned; null until loaded.
    ProviderOrder* oOrder_ = nullptr;
    // The order directory was made by this open (createOrderDirectory): only then may a failed
    // open remove it again.
    bool bCreated_ = false;
    // The lock file belongs to someone else and must not be deleted.
    bool bLockedByOther_ = false;
    // A new order ID or number is being created.
    bool bNew_ = false;
    // Opened read-only: no lock file, no scripts, no saving, no template files.
    bool bReadOnly_ = false;
    // The order ID: the name of the order directory.
    std::wstring sId_;
    // The open number, 1 to 99.
    std::uint32_t uNumber_ = 0;
    // The order panel in the main window; destroyed by this object.
    GuiPanelOrder* panOrder_ = nullptr;
    // The storage location: the folder that holds the order directory.
    std::wstring sLocation_;
    // The position dialog while a position is edited; destroyed by this object when it still
    // exists.
    wxDialog* dlgPosition_ = nullptr;

private:
    // The directory of an order that is not open, for the previews: the location made absolute
    // against the working directory, "/" and the order ID (OrderPreview.cpp).
    static std::wstring previewDirectory(const std::wstring& location, const std::wstring& id);

    // ---- Open chains
    // Writes the data file of an order this open made; reports a failure.
    bool writeNewDataFile();
    // The last steps of every successful open: title, modified state off, scripts.
    void finishOpen();

    // ---- Copy of a number and save as
    // The order's highest number plus one (1 when it has none).
    std::uint32_t nextNumber() const;
    // The copy of the open number's files to `target`; reports a failure.
    bool copyNumberFiles(const std::uint32_t& target) const;
    // The protocol files of the open number's positions, copied into `directory` (the order
    // directory) to wait for their names under `target`. What is no regular file (a link) is left
    // out with a warning; nothing, after an error, when a protocol file cannot be copied.
    using ProtocolCopies = std::vector<std::pair<std::uint32_t, Tuvrin::StagedFile>>;
    std::optional<ProtocolCopies> stageProtocolCopies(const Tuvrin::Directory& directory,
                                                      const std::uint32_t& target) const;
    // Takes the lock of the order directory `location`/`id`, held as `copy`, and gives up the
    // current one; the current one stays when the new one cannot be taken (reported by lockOrder).
    bool moveLock(const std::wstring& location, const std::wstring& id, Tuvrin::Directory copy);
    // The start scripts in the order directory and the company script of `previousId` (then
    // under the current ID), rewritten for the order's current place.
    void rewriteScripts(const std::wstring& previousId);
    std::wstring companyScriptText() const;
    std::wstring startScriptText(const std::uint32_t& number) const;

    // What a lock file says about who wrote it.
    struct LockOwner {
        std::wstring computer;
        std::wstring user;
        std::wstring time;
        std::int32_t number = 0;
        bool operator==(const LockOwner&) const = default;
    };

    // The first steps of the three template files: true when the order's file exists (noted
    // unless quiet) or was copied from the company's template; false when the caller must make
    // it, after the message of a failed copy or, when given, the one of a missing template.
    bool copyTemplate(const std::wstring& name, const bool& quiet, const std::wstring& existsText,
                      const std::wstring& copyFailedText, const std::wstring& noTemplateText);
    // The folder `name` in the order directory held, made unless it is there; false when it
    // cannot be made.
    bool createFolder(const std::wstring& name) const;
    // Sets the customer's company to `company` and saves the customer file.
    bool assignCustomer(const std::wstring& company);

    // The lock this object holds: what it wrote, and the file that became the lock.
    struct HeldLock {
        LockOwner owner;
        Tuvrin::FileIdentity file;
    };

    // The lock file's path, for messages.
    std::wstring lockPath() const;
    // A name beside the lock file that no other program uses, ending in `suffix`.
    static std::wstring uniqueLockName(const std::wstring& suffix);
    // Writes the lock into a temporary file and moves it to "Sperrung.cfg" without replacing
    // anything there; false when that fails.
    bool takeLock();
    // Moves the lock file aside under a name of its own, provided it is still exactly the file
    // (`shownFile`) with the content (`shown`) the user agreed to take over; a lock that has
    // changed since goes back to its name. The name it was moved to, or nothing.
    std::optional<std::wstring> claimLock(const std::wstring& shown,
                                          const std::optional<Tuvrin::FileIdentity>& shownFile) const;
    void reportLockFailure() const;
    // Shows who holds the lock and returns whether the user takes it over.
    bool askTakeOver() const;
    LockOwner readLockOwner() const;

    // The script text written as the file `name` of the order directory held, executable.
    bool writeScript(const std::wstring& name, const std::wstring& text) const;

    // The beginning of every backup failure message.
    std::wstring backupFailure(const std::wstring& action) const;
    // Every entry of the backup folder is a file with exactly the bytes of the file of the same
    // name in the order directory, so removing the backup loses nothing.
    bool backupHoldsOnlyCopies() const;

    // The order panel's position list and summary from the record; the header values stay.
    bool refreshPositions();
    // One warning that names the positions whose protocol file is there but could not be read
    // when the panel was filled: its text is shown nowhere, and it is not written over.
    void reportUnreadableProtocols() const;
    // Whether every position's protocol file can be read (each read anew); otherwise the error
    // `failure` + "da die Protokolldatei "NNPP.txt" nicht gelesen werden kann!" for the first that
    // cannot. Moving and deleting rename and remove the protocol files after a backup of them,
    // which such a file cannot have.
    bool protocolsReadable(const std::wstring& failure) const;

    // The lock this object holds; empty while it holds none.
    std::optional<HeldLock> oLockHeld_;
    // The order directory, held from the first step that makes something in it or from the lock
    // on (holdDirectory).
    Tuvrin::Directory oDirectory_;
};

} // namespace Zorvel
