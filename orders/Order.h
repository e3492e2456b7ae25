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
// The members are grouped by topic, each group in its own source file: Order.cpp (lifetime,
// menus, the open order's accessors), OrderDirectory.cpp, OrderLock.cpp, OrderScripts.cpp,
// OrderBackup.cpp, OrderProtocols.cpp and OrderLists.cpp.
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

    // ---- The open order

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
    // Cleanup of a failed open: deletes the order directory with everything in it, but only
    // when this open made it (bCreated_); a directory that existed before, possibly made by
    // another program at the same moment, stays. Always false, the result the failed open
    // returns.
    bool removeCreatedDirectory();
    // The user's folders "Tmp" and "NN"; a folder that cannot be made only warns.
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

    // ---- Lock file "Sperrung.cfg"

    // Takes the lock of the order directory. A lock held by someone else is shown, and the user
    // either cancels (false; the lock stays theirs) or takes it over. Both happen atomically:
    // of several programs locking, or taking over the same lock, at the same moment exactly one
    // succeeds. True at once for a read-only order.
    bool lockOrder();
    // Deletes the lock file, but only when it is still the file this object wrote: a lock that
    // someone else has taken over in the meantime is left alone.
    bool unlockOrder();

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
    // True without a folder when the number has no file.
    bool createBackup(const bool& replace);
    // Replaces the number's files by the backup's and removes the backup folder.
    bool restoreBackup();
    bool removeBackup();

    // ---- Protocol files

    // Empty for number 0; otherwise the number's and the index's two digits and ".txt".
    static std::wstring protocolFileName(const std::uint32_t& number, const std::uint32_t& index);
    // The text to put into a position's protocol: the company's position template "##PP.txt"
    // or, with `fromFile`, a text file the user chooses. Empty when nothing is imported.
    static std::wstring importProtocol(const std::uint32_t& index, const bool& fromFile);
    // Exchanges the protocol files of two positions of the open number (a single file moves to
    // the other name). False when a rename fails.
    static bool exchangeProtocols(const std::uint32_t& indexA, const std::uint32_t& indexB);

    // Order and number lists
    // The data file name of an order number: its two digits and ".cfg"; empty for number 0.
    static std::wstring configFileName(const std::uint32_t& number);
    // The orders of a storage location: (order ID, customer text "FirmaID|Name" or the name
    // alone). With the flag (the default) only folders that hold the data file of number 1.
    static std::vector<std::pair<std::wstring, std::wstring>> listOrders(const std::wstring& location,
                                                                         const bool& onlyWithFirstNumber = true);
    // The numbers of an order: (number, date of its first position or empty).
    static std::vector<std::pair<std::uint32_t, std::wstring>> listNumbers(const std::wstring& location,
                                                                          const std::wstring& id);
    // The names of the files of a directory that begin with the number's two digits.
    static std::vector<std::wstring> listNumberFiles(const std::wstring& directory, const std::uint32_t& number);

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
    // Sets the customer's company to `company` and saves the customer file.
    bool assignCustomer(const std::wstring& company);

    // The lock this object holds: what it wrote, and the file that became the lock.
    struct HeldLock {
        LockOwner owner;
        Tuvrin::FileIdentity file;
    };

    std::wstring lockPath() const;
    // A path beside the lock file that no other program uses, ending in `suffix`.
    std::wstring uniqueLockPath(const std::wstring& suffix) const;
    // Writes the lock into a temporary file and moves it to "Sperrung.cfg" without replacing
    // anything there; false when that fails.
    bool takeLock();
    // Moves the lock file aside under a name of its own, provided it is still exactly the file
    // (`shownFile`) with the content (`shown`) the user agreed to take over; a lock that has
    // changed since goes back to its name. The path it was moved to, or nothing.
    std::optional<std::wstring> claimLock(const std::wstring& shown,
                                          const std::optional<Tuvrin::FileIdentity>& shownFile) const;
    void reportLockFailure() const;
    // Shows who holds the lock in `lock` and returns whether the user takes it over.
    bool askTakeOver(const std::wstring& lockFile) const;
    static LockOwner readLockOwner(const std::wstring& lockFile);

    // The script text written as the file, executable.
    static bool writeScript(const std::wstring& path, const std::wstring& text);

    // The beginning of every backup failure message.
    std::wstring backupFailure(const std::wstring& action) const;
    // Every entry of the backup folder is a file with exactly the bytes of the file of the same
    // name in the order directory, so removing the backup loses nothing.
    bool backupHoldsOnlyCopies() const;

    // The lock this object holds; empty while it holds none.
    std::optional<HeldLock> oLockHeld_;
};

} // namespace Zorvel
