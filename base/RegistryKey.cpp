/*
 * Keeps a tree of registry-style keys in one INI file below the user's configuration directory.
 * Each key is a section named by its full path, root included, and each value is a line of that
 * section. Opening or creating a key touches the file only to look the path up or add it; what
 * stays in the object is the section's name as stored, which later reads and writes look up
 * exactly. Operations that need the store load it anew into a local document, and a change writes
 * the whole document back. Refusals that need no file are decided first, and the outcome is left
 * in lStatus_.
 */
#include "base/RegistryKey.h"

#include "base/Convert.h"
#include "base/Files.h"
#include "base/INI.h"
#include "base/NativeText.h"
#include "base/Strings.h"

#include <algorithm>
#include <cstdlib>
#include <pwd.h>
#include <string_view>
#include <unistd.h>

namespace Tuvrin {

namespace {

// Indexed by the numeric value of Root, so the order here must follow that of the enumerators.
constexpr const wchar_t* kRootNames[] = {
    L"HKEY_CLASSES_ROOT",  L"HKEY_CURRENT_CONFIG",       L"HKEY_CURRENT_USER",
    L"HKEY_CURRENT_USER_LOCAL_SETTINGS", L"HKEY_LOCAL_MACHINE", L"HKEY_PERFORMANCE_DATA",
    L"HKEY_PERFORMANCE_TEXT", L"HKEY_PERFORMANCE_NLSTEXT", L"HKEY_USERS",
};

std::wstring rootName(RegistryKey::Root root)
{
    // A value past the table gives the empty name, which opening and creating report as
    // INVALID_HANDLE.
    return root < std::size(kRootNames) ? kRootNames[root] : L"";
}

std::wstring homeDirectory()
{
    const char* home = std::getenv("HOME");
    if (home && *home)
        return fromNativeText(home);
    // The entry lies in storage that a later lookup may overwrite, so the directory is copied out
    // at once.
    const passwd* entry = getpwuid(geteuid());
    return entry && entry->pw_dir ? fromNativeText(entry->pw_dir) : std::wstring();
}

// $XDG_CONFIG_HOME/Zorvel-Kelvo/registry.cfg; a relative XDG_CONFIG_HOME is ignored, as the
// convention asks. Empty when there is no home directory either.
std::wstring storePath()
{
    const char* config = std::getenv("XDG_CONFIG_HOME");
    std::wstring base;
    if (config && config[0] == '/') {
        base = fromNativeText(config);
    } else {
        const std::wstring home = homeDirectory();
        if (home.empty())
            return {};
        base = joinPath(home, L".config");
    }
    return joinPath(joinPath(base, L"Zorvel-Kelvo"), L"registry.cfg");
}

// The store's whole content; false when it exists but cannot be read (a missing store is empty).
bool loadStore(INI& store)
{
    store.sPath_ = storePath();
    if (store.sPath_.empty())
        return false;
    // read() does not tell why it failed. Only when nothing is at the path does the store count as
    // empty; otherwise a later save would replace an unreadable file with a nearly empty one.
    return store.read() || (!fileExists(store.sPath_) && !directoryExists(store.sPath_));
}

bool saveStore(INI& store)
{
    // The result is not looked at, because write() fails anyway when the directory is missing.
    createDirectory(directoryOf(store.sPath_), true);
    return store.write();
}

// Registry names ignore case: the letters of ASCII and Latin-1 fold to small letters.
wchar_t foldCase(wchar_t c)
{
    // 0xD7 is the multiplication sign amid the capitals; folding it would make it equal to the
    // division sign 0xF7. A capital such as 0xC4 becomes 0xE4, and characters above Latin-1
    // compare exactly.
    if ((c >= L'A' && c <= L'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
        return c + 0x20;
    return c;
}

bool sameName(std::wstring_view a, std::wstring_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldCase(a[i]) != foldCase(b[i]))
            return false;
    }
    return true;
}

// The first of the items (sections or values) whose name, as `nameOf` gives it, is the same name.
template <typename Items, typename NameOf>
auto findName(const Items& items, std::wstring_view name, NameOf nameOf)
{
    // Goes through the items one by one: they are sorted with case counting, so spellings of one
    // name need not be neighbours and a binary search could miss them. Of several spellings, the
    // first in that order wins.
    return std::find_if(items.begin(), items.end(),
                        [&](const auto& item) { return sameName(nameOf(item).text(), name); });
}

const IniText& sectionName(const IniSection& section)
{
    return section.name();
}

const IniText& valueName(const IniEntry& value)
{
    return value.key;
}

using namespace std::string_view_literals;

// A key path the store can hold as a section name: no empty level, no line break or NUL (either
// would break the file apart).
bool isStorableKeyPath(std::wstring_view path)
{
    // The sv suffix keeps the NUL in the set; a plain literal would end before it.
    if (path.find_first_of(L"\r\n\0"sv) != std::wstring_view::npos)
        return false;
    return path.empty() || (path.front() != L'\\' && path.back() != L'\\' &&
                            path.find(L"\\\\") == std::wstring_view::npos);
}

// A value name that reads back as itself from a "name=value" line.
bool isStorableValueName(std::wstring_view name)
{
    // The line is split at its first "=": a name "a=b" with the value "c" would read back as the
    // name "a" with the value "b=c".
    if (name.find_first_of(L"=\r\n\0"sv) != std::wstring_view::npos)
        return false;
    if (name.empty())
        return true;
    const std::wstring_view space(whiteSpaceW);
    // On reading, a leading ";" makes the line a comment, a leading "[" makes it a header, and
    // white space at either end is trimmed off.
    return name.front() != L';' && name.front() != L'[' &&
           space.find(name.front()) == std::wstring_view::npos &&
           space.find(name.back()) == std::wstring_view::npos;
}

} // namespace

RegistryKey::RegistryKey(Root root, Access access)
    : hRoot_(rootName(root))
    , eAccess_(access)
{
}

RegistryKey::~RegistryKey()
{
    close();
}

bool RegistryKey::open(std::wstring path, bool create)
{
    // The parameter hides the method of the same name, hence this->.
    return create ? this->create(std::move(path), true) : openExisting(std::move(path));
}

// Without keepOpen, the key open at the moment stays open and only lStatus_ changes. With it, that
// key is closed first, so a failure leaves no key open.
bool RegistryKey::create(std::wstring path, bool keepOpen)
{
    path = replaceAll(L"/", L"\\", std::move(path));
    if (keepOpen) {
        closeKey();
        sKeyPath_ = path;
    }
    INI store;
    if (!loadStoreAfter(keyStatus(path), store))
        return false;
    // Walk down from the root, creating each missing level under the spelling of the levels
    // that exist already.
    std::wstring key = hRoot_;
    bool added = false;
    for (const std::wstring& level : split(path, L"\\")) {
        // With "HKEY_CURRENT_USER\Software" stored, creating "software\App" finds the first level
        // and continues from its stored spelling, adding "HKEY_CURRENT_USER\Software\App".
        const std::wstring wanted = key + L"\\" + level;
        const auto found = findName(store.oDocument_, wanted, sectionName);
        if (found != store.oDocument_.end()) {
            key = found->name().text();
        } else {
            key = wanted;
            store.addSection(key);
            added = true;
        }
    }
    // A path that exists in full causes no write.
    if (added && !saveStore(store))
        return record(REGISTRY_IO_FAILED);
    if (keepOpen)
        hKey_ = key;
    return record(SUCCESS);
}

bool RegistryKey::openExisting(std::wstring path)
{
    path = replaceAll(L"/", L"\\", std::move(path));
    closeKey();
    sKeyPath_ = path;
    const std::int32_t rootStatus = hRoot_.empty() ? INVALID_HANDLE : SUCCESS;
    // The root needs no section of its own, so opening it does not read the store.
    if (rootStatus == SUCCESS && path.empty()) {
        hKey_ = hRoot_;
        return record(SUCCESS);
    }
    INI store;
    if (!loadStoreAfter(rootStatus, store))
        return false;
    const auto found = findName(store.oDocument_, hRoot_ + L"\\" + path, sectionName);
    if (found == store.oDocument_.end())
        return record(FILE_NOT_FOUND);
    // The stored spelling is kept, as later look-ups by hKey_ are case-sensitive.
    hKey_ = found->name().text();
    return record(SUCCESS);
}

// Every failure gives the default; lStatus_ tells a missing value from a deleted key or an
// unreadable store.
std::wstring RegistryKey::readString(std::wstring name, std::wstring defaultValue)
{
    INI store;
    if (!loadStoreAfter(valueStatus(KEY_QUERY_VALUE), store))
        return defaultValue;
    const IniSection* section = store.oDocument_.find(hKey_);
    if (!section) {
        // A root key always exists, even before it holds a value.
        record(hKey_ == hRoot_ ? FILE_NOT_FOUND : KEY_DELETED);
        return defaultValue;
    }
    const auto value = findName(section->entries(), name, valueName);
    if (value == section->entries().end()) {
        record(FILE_NOT_FOUND);
        return defaultValue;
    }
    record(SUCCESS);
    return value->value.text();
}

bool RegistryKey::readBool(std::wstring name, bool defaultValue)
{
    // The default passes through as text, so it is converted like a stored value. A stored "abc"
    // reads as true with SUCCESS, not as the default.
    return toBool(readString(std::move(name), toWString(defaultValue)));
}

std::int32_t RegistryKey::readInt(std::wstring name, std::int32_t defaultValue)
{
    return toInt(readString(std::move(name), decimalText(defaultValue)));
}

bool RegistryKey::writeBool(std::wstring name, bool value)
{
    return writeString(name, toWString(value));
}

bool RegistryKey::writeInt(std::wstring name, std::int32_t value)
{
    return writeString(name, decimalText(value));
}

bool RegistryKey::writeString(const std::wstring& name, const std::wstring& text)
{
    INI store;
    if (!loadStoreAfter(valueStatus(KEY_SET_VALUE, isStorableValueName(name)), store))
        return false;
    IniSection* section = store.oDocument_.find(hKey_);
    if (!section) {
        if (hKey_ != hRoot_)
            return record(KEY_DELETED);
        section = &store.oDocument_.section(hKey_);
    }
    // An existing value keeps the spelling of its name.
    const auto existing = findName(section->entries(), name, valueName);
    // set() matches case exactly: writing "width" over a stored "Width" under the new spelling
    // would add a second value.
    section->set(existing != section->entries().end() ? existing->key.text() : name, text);
    if (!saveStore(store))
        return record(REGISTRY_IO_FAILED);
    return record(SUCCESS);
}

std::int32_t RegistryKey::keyStatus(const std::wstring& path) const
{
    if (hRoot_.empty())
        return INVALID_HANDLE;
    return isStorableKeyPath(path) ? SUCCESS : INVALID_PARAMETER;
}

// The first failing check decides the status: no open key, then a missing right, then an unusable
// name.
std::int32_t RegistryKey::valueStatus(Access right, bool storableName) const
{
    if (hKey_.empty())
        return INVALID_HANDLE_STATE;
    if ((eAccess_ & right) == 0)
        return ACCESS_DENIED;
    return storableName ? SUCCESS : INVALID_PARAMETER;
}

bool RegistryKey::loadStoreAfter(std::int32_t checked, INI& store)
{
    // The store is loaded only after a passed check, and a failed check keeps its own status.
    return record(checked == SUCCESS && !loadStore(store) ? REGISTRY_IO_FAILED : checked);
}

bool RegistryKey::record(std::int32_t status)
{
    lStatus_ = status;
    return status == SUCCESS;
}

// Closing the key handle of the file store cannot fail.
void RegistryKey::closeKey()
{
    // With no key open, lStatus_ and sKeyPath_ stay as a failed open left them.
    if (hKey_.empty())
        return;
    hKey_.clear();
    sKeyPath_.clear();
    lStatus_ = SUCCESS;
}

void RegistryKey::close()
{
    closeKey();
    // Without a root name, any later open or create ends in INVALID_HANDLE, so closing is final
    // for the object.
    hRoot_.clear();
    // Needed after a failed open, where closeKey() returns before clearing the path.
    sKeyPath_.clear();
}

} // namespace Tuvrin
