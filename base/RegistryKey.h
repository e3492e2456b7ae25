#pragma once
// One key of the registry, the system's store of named string values, below one of the
// predefined roots. On Linux the registry is a small file-backed key store: the INI file
// "registry.cfg" in $XDG_CONFIG_HOME/Zorvel-Kelvo/ (~/.config/Zorvel-Kelvo/ when unset), one
// section per key named by the root and the key path ("HKEY_CURRENT_USER\Software\Demo"), one
// "name=value" line per value. Key and value names are compared ignoring case, as the registry
// does.
//
// Every operation records the status of its last store access with the registry's own codes
// (see the constants below); none throws or shows a message.
#include "base/Base.h"

#include <cstdint>
#include <string>

namespace Tuvrin {

class INI;

class RegistryKey : public Base {
public:
    enum Root : std::uint32_t {
        CLASSES_ROOT = 0,
        CURRENT_CONFIG = 1,
        CURRENT_USER = 2,
        CURRENT_USER_LOCAL_SETTINGS = 3,
        LOCAL_MACHINE = 4,
        PERFORMANCE_DATA = 5,
        PERFORMANCE_TEXT = 6,
        PERFORMANCE_NLSTEXT = 7,
        USERS = 8,
    };

    // Access rights, with the registry's values. Reading a value needs KEY_QUERY_VALUE, writing
    // one KEY_SET_VALUE.
    using Access = std::uint32_t;
    static constexpr Access KEY_QUERY_VALUE = 0x0001;
    static constexpr Access KEY_SET_VALUE = 0x0002;
    static constexpr Access KEY_CREATE_SUB_KEY = 0x0004;
    static constexpr Access KEY_READ = 0x20019;
    static constexpr Access KEY_WRITE = 0x20006;
    static constexpr Access KEY_ALL_ACCESS = 0xF003F;

    // Status codes.
    static constexpr std::int32_t SUCCESS = 0;
    static constexpr std::int32_t FILE_NOT_FOUND = 2;        // no such key or value
    static constexpr std::int32_t ACCESS_DENIED = 5;         // the key lacks the access right
    static constexpr std::int32_t INVALID_HANDLE = 6;        // no root (or none any more)
    static constexpr std::int32_t INVALID_PARAMETER = 87;    // a name the store cannot hold
    static constexpr std::int32_t REGISTRY_IO_FAILED = 1016; // the store file cannot be read or written
    static constexpr std::int32_t KEY_DELETED = 1018;        // the open key vanished from the store
    static constexpr std::int32_t INVALID_HANDLE_STATE = 1609; // no key open

    // A root outside the table gives none, so every open and create fails.
    RegistryKey(Root root, Access access);
    // A key may be open only once; the copy would close it a second time.
    RegistryKey(const RegistryKey&) = delete;
    RegistryKey& operator=(const RegistryKey&) = delete;
    ~RegistryKey();

    // create (keeping the key open) when `create` is set, else openExisting.
    bool open(std::wstring path, bool create);
    // Creates the key and every missing key above it. With keepOpen the key becomes the open
    // one (the key held before is closed first); without it the open key stays as it was.
    bool create(std::wstring path, bool keepOpen);
    // Opens an existing key; a missing key is not created. Closes the key held before.
    bool openExisting(std::wstring path);

    // The value's text; the default when no key is open or the value is missing.
    std::wstring readString(std::wstring name, std::wstring defaultValue);
    // toBool and toInt of the text: a stored "abc" reads as true and 0, not as the default.
    bool readBool(std::wstring name, bool defaultValue);
    std::int32_t readInt(std::wstring name, std::int32_t defaultValue);
    bool writeBool(std::wstring name, bool value);
    bool writeInt(std::wstring name, std::int32_t value);

    // Closes the open key and gives up the root: the object can open no key afterwards.
    void close();

    // The status of the last store access.
    std::int32_t getStatus() const { return lStatus_; }
    // The path below the root of the key last opened or created ("/" turned into "\\").
    const std::wstring& getKeyPath() const { return sKeyPath_; }

private:
    bool writeString(const std::wstring& name, const std::wstring& text);
    void closeKey();

    // The checks an operation makes before it reads the store, as a status: SUCCESS when they
    // pass. For keys: a root to work below and a path the store can hold. For values: an open
    // key with the access `right` and, to write, a name the store can hold.
    std::int32_t keyStatus(const std::wstring& path) const;
    std::int32_t valueStatus(Access right, bool storableName = true) const;
    // Records `checked` unless it is SUCCESS, else the status of loading the store into `store`;
    // true when the store is loaded.
    bool loadStoreAfter(std::int32_t checked, INI& store);
    // Records the status of the operation; true for SUCCESS.
    bool record(std::int32_t status);

    std::wstring sKeyPath_;
    // The open key's section in the store; empty while no key is open.
    std::wstring hKey_;
    // The root's name ("HKEY_CURRENT_USER"); empty for none.
    std::wstring hRoot_;
    Access eAccess_;
    std::int32_t lStatus_ = INVALID_HANDLE;
};

} // namespace Tuvrin
