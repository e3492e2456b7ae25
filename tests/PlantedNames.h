#pragma once
// What another member of a shared folder's group can plant at a name the program is about to
// write, and the checks that the write left it alone: a link to a private file of another owner, a
// dangling link and a named pipe. The temporary names of the file layer's whole-file writes are
// predictable (".<name>.<process id>-<counter>.tmp"), so they are planted at as well.
//
//     TuvrinTesting::PlantedNames planted(directory);
//     planted.plant(TuvrinTesting::Planted::DanglingLink, directory + "/Kunde.cfg");
//     ... the write ...
//     planted.expectLeftAlone();
#include "base/Files.h"
#include "tests/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace TuvrinTesting {

enum class Planted { ForeignFileLink, DanglingLink, NamedPipe };
inline constexpr Planted everyPlanted[] = {Planted::ForeignFileLink, Planted::DanglingLink, Planted::NamedPipe};

inline const char* describe(Planted planted)
{
    switch (planted) {
    case Planted::ForeignFileLink:
        return "a link to a private file of another owner";
    case Planted::DanglingLink:
        return "a dangling link";
    case Planted::NamedPipe:
        return "a named pipe";
    }
    return "";
}

// Plants in a folder (which must exist). The file the links point to ("fremd.txt") belongs to
// another user (nobody, where the tests run as root), is readable and writable by its owner alone
// and is watched for every open; the dangling links point to "nirgends.txt" in the folder. Each
// pipe is held open for reading, so that whatever a write put into it would show.
class PlantedNames {
public:
    explicit PlantedNames(std::string directory)
        : foreignFile_(directory + "/fremd.txt")
        , danglingTarget_(directory + "/nirgends.txt")
    {
        const int fd = ::open(foreignFile_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        EXPECT_TRUE(fd >= 0 && ::write(fd, "geheim", 6) == 6 && ::close(fd) == 0) << foreignFile_;
        UnprivilegedUser().give(foreignFile_);
        ::lstat(foreignFile_.c_str(), &foreignBefore_);
        watch_ = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        EXPECT_GE(::inotify_add_watch(watch_, foreignFile_.c_str(), IN_ALL_EVENTS), 0);
    }
    ~PlantedNames()
    {
        ::close(watch_);
        for (const int reader : pipeReaders_)
            ::close(reader);
    }
    PlantedNames(const PlantedNames&) = delete;
    PlantedNames& operator=(const PlantedNames&) = delete;

    void plant(Planted planted, const std::string& path)
    {
        switch (planted) {
        case Planted::ForeignFileLink:
            ASSERT_EQ(::symlink(foreignFile_.c_str(), path.c_str()), 0) << path;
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

    // The foreign file neither opened nor changed, no target of a dangling link made, nothing
    // written into a pipe.
    void expectLeftAlone() const
    {
        alignas(inotify_event) char events[4096];
        EXPECT_LT(::read(watch_, events, sizeof events), 0) << "the foreign file was opened or changed";
        struct stat now {};
        EXPECT_EQ(::lstat(foreignFile_.c_str(), &now), 0);
        EXPECT_EQ(now.st_size, foreignBefore_.st_size);
        EXPECT_EQ(now.st_mode, foreignBefore_.st_mode);
        EXPECT_EQ(now.st_uid, foreignBefore_.st_uid);
        EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(danglingTarget_)))
            << "the dangling link's target was created";
        for (const int reader : pipeReaders_) {
            char byte = 0;
            EXPECT_LE(::read(reader, &byte, 1), 0) << "something was written into a pipe";
        }
    }

private:
    std::string foreignFile_;
    std::string danglingTarget_;
    struct stat foreignBefore_ {};
    int watch_ = -1;
    std::vector<int> pipeReaders_;
};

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
inline std::vector<std::string> nextTemporaryNames(const std::string& directory, const std::string& name, int count)
{
    const std::string probe = temporaryNameOfWrite(directory, ".probe");
    std::filesystem::remove(directory + "/.probe");
    const auto dash = probe.rfind('-');
    unsigned last = 0;
    EXPECT_TRUE(dash != std::string::npos &&
                std::from_chars(probe.data() + dash + 1, probe.data() + probe.size(), last).ec == std::errc())
        << probe;
    std::vector<std::string> names;
    for (int i = 1; i <= count; ++i)
        names.push_back("." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(last + i) + ".tmp");
    return names;
}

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
        for (const Planted planted : everyPlanted) {
            SCOPED_TRACE(std::string(describe(planted)) + (atName ? " at the name" : " at its temporary names"));
            const std::string folder = directory + "/" + std::to_string(folderNumber++);
            std::filesystem::create_directory(folder);
            std::filesystem::permissions(folder, std::filesystem::perms::all);
            PlantedNames names(folder);
            const std::string path = folder + "/" + name;
            if (atName) {
                names.plant(planted, path);
            } else {
                for (const std::string& temporary : nextTemporaryNames(folder, name, 3))
                    names.plant(planted, folder + "/" + temporary);
            }
            const Outcome expected =
                !atName ? Outcome::Written : (planted == Planted::NamedPipe ? pipeAtName : linkAtName);
            const std::filesystem::file_type before = std::filesystem::symlink_status(path).type();

            EXPECT_EQ(write(path), expected == Outcome::Written);

            names.expectLeftAlone();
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
