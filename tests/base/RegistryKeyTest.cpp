/*
 * Exercises the key store behind RegistryKey, giving each test a store file of its own. The
 * fixture points XDG_CONFIG_HOME at a scratch directory before the test body and restores it
 * afterwards, so the keys built in a body share that one file. Some tests write through a key and
 * compare the bytes on disk, others put bytes there first and read them through a key. getStatus
 * tells the outcome of the latest operation, so a status check must directly follow the call it
 * judges.
 */
#include "base/RegistryKey.h"

#include "tests/base/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

using Tuvrin::RegistryKey;

namespace {

// Points the key store at a fresh temporary directory for each test.
class RegistryKeyTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The value is copied because setenv may invalidate the pointer that getenv returned.
        if (const char* old = std::getenv("XDG_CONFIG_HOME"))
            oldConfig_ = old;
        // The last argument makes setenv replace an existing value; with 0 the tests would work on
        // the user's own store.
        setenv("XDG_CONFIG_HOME", config_.path().c_str(), 1);
    }
    void TearDown() override
    {
        // A variable that was unset is removed again, since an empty value is not the same as
        // none.
        if (oldConfig_)
            setenv("XDG_CONFIG_HOME", oldConfig_->c_str(), 1);
        else
            unsetenv("XDG_CONFIG_HOME");
    }

    // Must match the place RegistryKey uses below the configuration directory. With a wrong path
    // readStore would just give an empty string, because readBytes reports no error.
    std::filesystem::path storeFile() const { return config_.path("Zorvel-Kelvo/registry.cfg"); }
    void writeStore(const std::string& bytes) const
    {
        // The scratch directory starts empty and an output stream creates no parent directories,
        // so without this the write would silently do nothing.
        std::filesystem::create_directories(storeFile().parent_path());
        TuvrinTesting::writeBytes(storeFile(), bytes);
    }
    std::string readStore() const { return TuvrinTesting::readBytes(storeFile()); }

    // Lives from before SetUp until after TearDown, so the directory exists as long as the
    // variable points to it.
    const TuvrinTesting::ScratchDirectory config_;
    std::optional<std::string> oldConfig_;
};

TEST_F(RegistryKeyTest, WritesAndReadsValuesThroughTheStoreFile)
{
    RegistryKey key(RegistryKey::CURRENT_USER, RegistryKey::KEY_ALL_ACCESS);
    EXPECT_EQ(key.getStatus(), RegistryKey::INVALID_HANDLE);
    // The second argument allows a missing key to be created. Slashes are accepted as separators
    // and come back as backslashes.
    ASSERT_TRUE(key.open(L"Software/Demo", true));
    EXPECT_EQ(key.getKeyPath(), L"Software\\Demo");
    EXPECT_TRUE(key.writeInt(L"Zahl", -5));
    EXPECT_TRUE(key.writeBool(L"Aktiv", false));
    EXPECT_EQ(key.getStatus(), RegistryKey::SUCCESS);
    // The key is still open here, so writes must reach the file at once. The parent key gets its
    // own section, and Aktiv precedes Zahl although it was written later.
    EXPECT_EQ(readStore(), "\r\n[HKEY_CURRENT_USER\\Software]\r\n"
                           "\r\n[HKEY_CURRENT_USER\\Software\\Demo]\r\nAktiv=false\r\nZahl=-5\r\n");

    RegistryKey other(RegistryKey::CURRENT_USER, RegistryKey::KEY_READ);
    ASSERT_TRUE(other.openExisting(L"SOFTWARE\\demo")); // names ignore case
    EXPECT_EQ(other.readInt(L"zahl", 0), -5);
    EXPECT_TRUE(other.readBool(L"Missing", true));
    EXPECT_EQ(other.getStatus(), RegistryKey::FILE_NOT_FOUND);
    // The default is the opposite of the stored value, so the result can only come from the store.
    EXPECT_FALSE(other.readBool(L"Aktiv", true));
    EXPECT_EQ(other.getStatus(), RegistryKey::SUCCESS);
    // Read access only.
    EXPECT_FALSE(other.writeInt(L"Zahl", 1));
    EXPECT_EQ(other.getStatus(), RegistryKey::ACCESS_DENIED);
}

TEST_F(RegistryKeyTest, ReadsValuesAsText)
{
    const std::string longValue(100, 'x');
    // Reading an int takes the leading digits: 12ab gives 12, and abc gives 0 rather than the
    // default 7 because the value exists. As a bool, abc is true and 0 is false, so the bool is
    // not simply the int compared with zero.
    writeStore("[HKEY_LOCAL_MACHINE\\Firma]\r\nNummer=12ab\r\nText=abc\r\nNull=0\r\nLang=" + longValue
               + "\r\n");
    RegistryKey key(RegistryKey::LOCAL_MACHINE, RegistryKey::KEY_READ);
    ASSERT_TRUE(key.open(L"Firma", false));
    EXPECT_EQ(key.readInt(L"Nummer", 7), 12);
    EXPECT_EQ(key.readInt(L"Text", 7), 0);
    EXPECT_TRUE(key.readBool(L"Text", false));
    EXPECT_FALSE(key.readBool(L"Null", true));
    EXPECT_EQ(key.readString(L"Lang", L""), std::wstring(longValue.begin(), longValue.end()));
    // Another root holds other keys.
    RegistryKey user(RegistryKey::CURRENT_USER, RegistryKey::KEY_READ);
    EXPECT_FALSE(user.openExisting(L"Firma"));
    EXPECT_EQ(user.getStatus(), RegistryKey::FILE_NOT_FOUND);
}

TEST_F(RegistryKeyTest, OperationsWithoutAnOpenKey)
{
    RegistryKey key(RegistryKey::CURRENT_USER, RegistryKey::KEY_ALL_ACCESS);
    EXPECT_EQ(key.readString(L"a", L"default"), L"default");
    EXPECT_EQ(key.getStatus(), RegistryKey::INVALID_HANDLE_STATE);
    EXPECT_FALSE(key.writeBool(L"a", true));
    EXPECT_EQ(key.getStatus(), RegistryKey::INVALID_HANDLE_STATE);

    EXPECT_FALSE(key.openExisting(L"Software\\Missing"));
    EXPECT_EQ(key.getStatus(), RegistryKey::FILE_NOT_FOUND);
    // A failed openExisting must not leave a store file behind.
    EXPECT_FALSE(std::filesystem::exists(storeFile()));

    // Created without keeping it open: the key exists, none is open.
    EXPECT_TRUE(key.create(L"Software\\Missing", false));
    // A missing value would return the default 3 as well; only the status shows that no key is
    // open.
    EXPECT_EQ(key.readInt(L"a", 3), 3);
    EXPECT_EQ(key.getStatus(), RegistryKey::INVALID_HANDLE_STATE);
    EXPECT_TRUE(key.openExisting(L"Software\\Missing"));

    // After close no root is left, so nothing opens any more.
    key.close();
    EXPECT_TRUE(key.getKeyPath().empty());
    EXPECT_FALSE(key.openExisting(L"Software\\Missing"));
    EXPECT_EQ(key.getStatus(), RegistryKey::INVALID_HANDLE);

    // The constructor accepts an unknown root; the failure shows at open, even when creating is
    // allowed.
    RegistryKey noRoot(static_cast<RegistryKey::Root>(9), RegistryKey::KEY_ALL_ACCESS);
    EXPECT_FALSE(noRoot.open(L"Software", true));
    EXPECT_EQ(noRoot.getStatus(), RegistryKey::INVALID_HANDLE);
}

TEST_F(RegistryKeyTest, RefusesWhatTheStoreCannotHold)
{
    RegistryKey key(RegistryKey::CURRENT_USER, RegistryKey::KEY_ALL_ACCESS);
    // Empty path parts are refused in the middle, at the start and at the end, as is a line break,
    // which would split the section heading in the file.
    for (const wchar_t* path : {L"a\\\\b", L"\\a", L"a\\", L"a\nb"}) {
        EXPECT_FALSE(key.create(path, true)) << path;
        EXPECT_EQ(key.getStatus(), RegistryKey::INVALID_PARAMETER);
    }
    // The key must be open, so that the refusals below come from the names and not from a missing
    // handle.
    ASSERT_TRUE(key.create(L"Software", true));
    // Values are stored as name=value lines: a name holding = could not be told from its value,
    // and one with a line break could add a section of its own.
    for (const wchar_t* name : {L"a=b", L"a\r\n[x]", L" a", L";a", L"[a"}) {
        EXPECT_FALSE(key.writeInt(name, 1));
        EXPECT_EQ(key.getStatus(), RegistryKey::INVALID_PARAMETER);
    }
    // The default value of a key has the empty name.
    EXPECT_TRUE(key.writeInt(L"", 4));
    EXPECT_EQ(key.readInt(L"", 0), 4);
}

TEST_F(RegistryKeyTest, StoreThatCannotBeWrittenFails)
{
    // Opening a directory for writing fails even for root, which removing write permission would
    // not achieve.
    std::filesystem::create_directories(storeFile()); // a directory where the file belongs
    RegistryKey key(RegistryKey::CURRENT_USER, RegistryKey::KEY_ALL_ACCESS);
    EXPECT_FALSE(key.create(L"Software", true));
    EXPECT_EQ(key.getStatus(), RegistryKey::REGISTRY_IO_FAILED);
    // A store that cannot be read is reported differently from a key that is not there.
    EXPECT_FALSE(key.openExisting(L"Software"));
    EXPECT_EQ(key.getStatus(), RegistryKey::REGISTRY_IO_FAILED);
}

} // namespace
