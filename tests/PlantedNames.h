#pragma once
// What another member of a shared folder's group can plant at a name the program reads or
// writes, and the checks that the operation left it alone: a link to a private file of another
// owner, a dangling link (writing through it would create its target) and a named pipe (opening
// it may wait for the other end). The temporary names of the file layer's whole-file writes and
// temporary folders are predictable (".<name>.<process id>-<counter>.tmp"), so they are planted
// at as well.
//
//     TuvrinTesting::PlantedNames planted(directory);
//     for (const auto& planting : TuvrinTesting::plantings) {
//         planted.plant(planting.what, directory + "/Kunde.cfg");
//         ... the operation ...
//         planted.expectLeftAlone();
//         planted.expectNeverOpened();
//     }
#include "base/Directory.h"
#include "base/Files.h"
#include "tests/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TuvrinTesting {

enum class Planted { LinkToPrivateFile, DanglingLink, NamedPipe };

struct Planting {
    const char* label;
    Planted what;
};

// Every kind, in the order of the enumeration.
inline constexpr Planting plantings[] = {
    {"a link to a private file of another owner", Planted::LinkToPrivateFile},
    {"a dangling link", Planted::DanglingLink},
    {"a named pipe", Planted::NamedPipe},
};

// The counter of a temporary name ".<name>.<process id>-<counter>.tmp".
inline unsigned counterOf(const std::string& temporary)
{
    const auto dash = temporary.rfind('-');
    unsigned counter = 0;
    EXPECT_TRUE(dash != std::string::npos &&
                std::from_chars(temporary.data() + dash + 1, temporary.data() + temporary.size(), counter).ec ==
                    std::errc())
        << "no temporary name: \"" << temporary << '"';
    return counter;
}

// The temporary names of the target `name` with the `count` counters from `first` on.
inline std::vector<std::string> temporaryNames(const std::string& name, unsigned first, unsigned count)
{
    std::vector<std::string> names;
    for (unsigned counter = first; counter < first + count; ++counter)
        names.push_back("." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(counter) + ".tmp");
    return names;
}

// The name of the temporary file that writing the file `name` in `directory` creates, seen
// through the directory's change notifications; empty when none was seen.
inline std::string temporaryNameOfWrite(const std::string& directory, const std::string& name)
{
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0 || ::inotify_add_watch(watch, directory.c_str(), IN_CREATE) < 0)
        return {};
    std::string created;
    const std::string path = directory + "/" + name;
    if (Tuvrin::writeFile(std::wstring(path.begin(), path.end()), "Daten")) {
        alignas(inotify_event) char events[4096];
        const ssize_t got = ::read(watch, events, sizeof events);
        if (got > static_cast<ssize_t>(sizeof(inotify_event)))
            created = reinterpret_cast<const inotify_event*>(events)->name;
    }
    ::close(watch);
    return created;
}

// The temporary names that the next `count` tries of this process's next whole-file write of the
// file `name` use (one after the other while a name is taken). One write of a probe file in
// `directory` tells where the process's count of temporary files stands; the probe is removed.
inline std::vector<std::string> nextTemporaryNames(const std::string& directory, const std::string& name,
                                                   unsigned count)
{
    const std::string probe = temporaryNameOfWrite(directory, ".probe");
    std::filesystem::remove(directory + "/.probe");
    return temporaryNames(name, counterOf(probe) + 1, count);
}

// The same for the temporary folders that copies of folders are filled in, which are counted
// apart from the files.
inline std::vector<std::string> nextTemporaryFolderNames(const std::string& directory, const std::string& name,
                                                         unsigned count)
{
    std::wstring probe;
    Tuvrin::Directory::open(std::wstring(directory.begin(), directory.end())).createTemporaryDirectory(L"probe", probe);
    const std::string probeName(probe.begin(), probe.end());
    if (!probeName.empty())
        std::filesystem::remove(directory + "/" + probeName);
    return temporaryNames(name, counterOf(probeName) + 1, count);
}

// Plants in any folder; the private file the links point to and the dangling links' target go
// into the folder given to the constructor (which must exist), outside what the operation
// touches. The private file belongs to another user (nobody, where the tests run as root), is
// readable and writable by its owner alone and is watched for every open. Each pipe is held open
// for reading, so that whatever an operation put into it would show.
class PlantedNames {
public:
    explicit PlantedNames(const std::string& directory)
        : privateFile_(directory + "/privat.txt")
        , danglingTarget_(directory + "/fehlt.txt")
    {
        const int fd = ::open(privateFile_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        EXPECT_TRUE(fd >= 0 && ::write(fd, privateText.data(), privateText.size()) ==
                                   static_cast<ssize_t>(privateText.size()) && ::close(fd) == 0)
            << privateFile_;
        UnprivilegedUser().give(privateFile_);
        ::lstat(privateFile_.c_str(), &privateBefore_);
        watch_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        EXPECT_GE(::inotify_add_watch(watch_, privateFile_.c_str(), IN_ALL_EVENTS), 0);
    }
    ~PlantedNames()
    {
        ::close(watch_);
        for (const int reader : pipeReaders_)
            ::close(reader);
    }
    PlantedNames(const PlantedNames&) = delete;
    PlantedNames& operator=(const PlantedNames&) = delete;

    // Plants at `path`, in place of what a round before planted there.
    void plant(Planted what, const std::string& path)
    {
        std::filesystem::remove(path);
        switch (what) {
        case Planted::LinkToPrivateFile:
            ASSERT_EQ(::symlink(privateFile_.c_str(), path.c_str()), 0) << path;
            break;
        case Planted::DanglingLink:
            ASSERT_EQ(::symlink(danglingTarget_.c_str(), path.c_str()), 0) << path;
            break;
        case Planted::NamedPipe:
            ASSERT_EQ(::mkfifo(path.c_str(), 0666), 0) << path;
            pipeReaders_.push_back(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
            ASSERT_GE(pipeReaders_.back(), 0) << path;
            break;
        }
    }

    // Plants at the next `count` temporary names of the target `name` in `directory`, as the
    // whole-file writes and staged copies of this process make them.
    void plantAtTemporaries(Planted what, const std::string& directory, const std::string& name, unsigned count = 20)
    {
        for (const std::string& temporary : nextTemporaryNames(directory, name, count))
            plant(what, directory + "/" + temporary);
    }

    // The same for the hidden folder that a copy of the folder `name` is filled in.
    void plantAtTemporaryFolders(Planted what, const std::string& directory, const std::string& name,
                                 unsigned count = 20)
    {
        for (const std::string& temporary : nextTemporaryFolderNames(directory, name, count))
            plant(what, directory + "/" + temporary);
    }

    // The private file unchanged, no target of a dangling link made, nothing written into a pipe.
    void expectLeftAlone() const
    {
        struct stat now {};
        EXPECT_EQ(::lstat(privateFile_.c_str(), &now), 0);
        EXPECT_EQ(now.st_size, privateBefore_.st_size);
        EXPECT_EQ(now.st_mode, privateBefore_.st_mode);
        EXPECT_EQ(now.st_uid, privateBefore_.st_uid);
        EXPECT_TRUE(now.st_mtim.tv_sec == privateBefore_.st_mtim.tv_sec &&
                    now.st_mtim.tv_nsec == privateBefore_.st_mtim.tv_nsec)
            << "the private file was written";
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(danglingTarget_)))
            << "the dangling link's target was created";
        for (const int reader : pipeReaders_) {
            char byte = 0;
            EXPECT_LE(::read(reader, &byte, 1), 0) << "something was written into a pipe";
        }
    }

    // The private file not even opened (for reading either) since the last look.
    void expectNeverOpened() const
    {
        alignas(inotify_event) char events[4096];
        EXPECT_LT(::read(watch_, events, sizeof events), 0) << "the private file was opened or changed";
    }

    // No file below `tree` but the private file itself (links not followed) holds the private
    // file's text: it was not copied.
    void expectNotCopiedInto(const std::string& tree) const
    {
        namespace fs = std::filesystem;
        for (const auto& entry : fs::recursive_directory_iterator(tree)) {
            if (entry.is_symlink() || !entry.is_regular_file() || fs::equivalent(entry.path(), privateFile_))
                continue;
            std::ifstream in(entry.path(), std::ios::binary);
            const std::string bytes(std::istreambuf_iterator<char>(in), {});
            EXPECT_EQ(bytes.find(privateText), std::string::npos) << entry.path() << " holds the private file's text";
        }
    }

private:
    static constexpr std::string_view privateText = "Daten des Benutzers";

    std::string privateFile_;
    std::string danglingTarget_;
    struct stat privateBefore_ {};
    int watch_ = -1;
    std::vector<int> pipeReaders_;
};

// What a write does with a name planted at its path.
enum class Outcome {
    Written, // true; a regular file with the content is at the path
    Refused, // false; the planted name is still there
};

// Runs `write` (given the path) for the file `name` with each kind planted in turn at that name
// and at its next temporary names, every time in a fresh folder below `directory` (which others
// may write, as a shared folder's group may), and checks each outcome and that the planted things
// were left alone. `atName` tells the outcome of a link and of a pipe at the name; a write that
// makes temporary files is never stopped by names planted at them, and one that makes none is
// never affected by them.
inline void expectPlantedNamesLeftAlone(const std::string& directory, const std::string& name,
                                        const std::function<bool(const std::string& path)>& write,
                                        const std::string& content, Outcome linkAtName, Outcome pipeAtName)
{
    int folderNumber = 0;
    for (const bool atName : {true, false}) {
        for (const Planting& planting : plantings) {
            SCOPED_TRACE(std::string(planting.label) + (atName ? " at the name" : " at its temporary names"));
            const std::string folder = directory + "/" + std::to_string(folderNumber++);
            std::filesystem::create_directory(folder);
            std::filesystem::permissions(folder, std::filesystem::perms::all);
            PlantedNames names(folder);
            const std::string path = folder + "/" + name;
            if (atName)
                names.plant(planting.what, path);
            else
                names.plantAtTemporaries(planting.what, folder, name, 3);
            const Outcome expected =
                !atName ? Outcome::Written : (planting.what == Planted::NamedPipe ? pipeAtName : linkAtName);
            const std::filesystem::file_type before = std::filesystem::symlink_status(path).type();

            EXPECT_EQ(write(path), expected == Outcome::Written);

            names.expectLeftAlone();
            names.expectNeverOpened();
            if (expected == Outcome::Written) {
                struct stat info {};
                EXPECT_TRUE(::lstat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode));
                std::string bytes;
                EXPECT_TRUE(Tuvrin::readFileBytes(std::wstring(path.begin(), path.end()), bytes));
                EXPECT_EQ(bytes, content);
            } else {
                EXPECT_EQ(std::filesystem::symlink_status(path).type(), before);
            }
        }
    }
}

} // namespace TuvrinTesting
