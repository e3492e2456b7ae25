#pragma once
// Files that exist but cannot be read, as they turn up in a shared folder: one that the group may
// write but not read (mode 0620 of another owner) and a sparse file of 8 TiB that anyone may
// write (one command makes it, and no reader takes it). A test plants one at a file's name, lets
// the program read and save as the unprivileged user, and checks that the entry is still the
// same one, unchanged:
//
//     TuvrinTesting::openToEveryone(directory);  // the user could write there, if it tried
//     for (const auto& unreadable : TuvrinTesting::unreadableFiles) {
//         if (!TuvrinTesting::plantUnreadable(unreadable.kind, file))
//             continue;                          // the file system refuses the sparse file
//         const auto before = TuvrinTesting::EntryState::of(file);
//         TuvrinTesting::UnprivilegedUser().run([&] { ... });
//         EXPECT_TRUE(TuvrinTesting::EntryState::of(file) == before) << unreadable.label;
//     }
#include "tests/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TuvrinTesting {

enum class Unreadable { GroupMayOnlyWrite, Sparse };

struct UnreadableFile {
    const char* label;
    Unreadable kind;
};

inline constexpr UnreadableFile unreadableFiles[] = {
    {"a file the group may write but not read", Unreadable::GroupMayOnlyWrite},
    {"a sparse file of 8 TiB", Unreadable::Sparse},
};

// Every directory from `directory` down may be searched and written by everyone.
inline void openToEveryone(const std::filesystem::path& directory)
{
    std::filesystem::permissions(directory, std::filesystem::perms::all);
    for (const auto& entry : std::filesystem::recursive_directory_iterator(directory)) {
        if (entry.is_directory() && !entry.is_symlink())
            std::filesystem::permissions(entry.path(), std::filesystem::perms::all);
    }
}

// Puts the unreadable kind of file at the path, in place of whatever was there. False when the
// file system refuses a sparse file of that size.
inline bool plantUnreadable(Unreadable kind, const std::filesystem::path& file)
{
    std::filesystem::remove(file);
    switch (kind) {
    case Unreadable::GroupMayOnlyWrite:
        std::ofstream(file, std::ios::binary) << "[Bankverbindung]\r\nIBAN=DE07123412341234123412\r\n";
        // The reading user is of the file's group; running as that user itself, the owner's
        // bits are the ones that count.
        if (UnprivilegedUser::canSwitch()) {
            EXPECT_EQ(::chown(file.c_str(), 0, UnprivilegedUser::nogroup), 0);
            EXPECT_EQ(::chmod(file.c_str(), 0620), 0);
        } else {
            EXPECT_EQ(::chmod(file.c_str(), 0220), 0);
        }
        return true;
    case Unreadable::Sparse: {
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        EXPECT_GE(fd, 0);
        // Anyone may write it, so nothing but its size keeps the reading user from saving.
        EXPECT_EQ(::fchmod(fd, 0666), 0);
        const bool sparse = ::ftruncate(fd, off_t(8) << 40) == 0;
        ::close(fd);
        if (!sparse)
            std::filesystem::remove(file);
        return sparse;
    }
    }
    return false;
}

// What tells a directory entry, not followed if a link: the same inode with the same type,
// permissions, size and time of its last change.
struct EntryState {
    ino_t inode = 0;
    mode_t mode = 0;
    off_t size = -1;
    long long modifiedNanoseconds = 0;

    static EntryState of(const std::filesystem::path& file)
    {
        struct stat info {};
        if (::lstat(file.c_str(), &info) != 0)
            return {};
        return {info.st_ino, info.st_mode, info.st_size,
                static_cast<long long>(info.st_mtim.tv_sec) * 1'000'000'000LL + info.st_mtim.tv_nsec};
    }
    bool operator==(const EntryState&) const = default;
};

} // namespace TuvrinTesting
