#pragma once
// What another member of a shared order folder's group may put at a name that an operation reads
// or writes: a link to a private file of another owner, a link to nothing (writing through it
// would create the file) or a named pipe (opening it would wait for a writer). After the
// operation the private file holds what it held, no file of the order holds its bytes (it was
// not copied), the link's target was not created, and the operation came back.
//
// Temporary names are planted where the operation will look for them: the counter the next
// temporary name of this process carries is learnt by making one first.
#include "base/Files.h"
#include "tests/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Zorvel::Testing {

enum class Planted { LinkToPrivateFile, DanglingLink, NamedPipe };

struct Planting {
    const char* label;
    Planted what;
};

inline constexpr Planting plantings[] = {
    {"a link to a private file of another owner", Planted::LinkToPrivateFile},
    {"a dangling link", Planted::DanglingLink},
    {"a named pipe", Planted::NamedPipe},
};

class PlantedNames {
public:
    // The private file and the link's missing target go into `directory`, outside the order.
    explicit PlantedNames(const std::string& directory)
        : privateFile_(directory + "/privat.txt")
        , missing_(directory + "/fehlt.txt")
    {
        std::ofstream(privateFile_, std::ios::binary) << privateText;
        ::chmod(privateFile_.c_str(), 0600);
        TuvrinTesting::UnprivilegedUser().give(privateFile_);
    }

    void plant(Planted what, const std::string& at) const
    {
        namespace fs = std::filesystem;
        fs::remove(at);
        switch (what) {
        case Planted::LinkToPrivateFile:
            fs::create_symlink(privateFile_, at);
            break;
        case Planted::DanglingLink:
            fs::create_symlink(missing_, at);
            break;
        case Planted::NamedPipe:
            ASSERT_EQ(::mkfifo(at.c_str(), 0666), 0) << at;
            break;
        }
    }

    // Plants at the next `count` temporary names of the target `name` in `directory`, as the
    // whole-file writes and staged copies of this process make them.
    void plantAtTemporaries(Planted what, const std::string& directory, const std::string& name,
                            unsigned count = 20) const
    {
        const unsigned next = nextTemporaryCounter(directory);
        for (unsigned counter = next; counter < next + count; ++counter)
            plant(what, directory + "/" + temporaryName(name, counter));
    }

    // The same for the hidden folder that a copy of the directory `name` is filled in.
    void plantAtTemporaryFolders(Planted what, const std::string& directory, const std::string& name,
                                 unsigned count = 20) const
    {
        std::wstring probe;
        Tuvrin::Directory::open(std::wstring(directory.begin(), directory.end()))
            .createTemporaryDirectory(L"probe", probe);
        std::filesystem::remove(directory + "/" + std::string(probe.begin(), probe.end()));
        const unsigned next = counterOf(std::string(probe.begin(), probe.end())) + 1;
        for (unsigned counter = next; counter < next + count; ++counter)
            plant(what, directory + "/" + temporaryName(name, counter));
    }

    // The private file holds what it held, the link's target was not made, and no other file
    // below `tree` (links not followed) holds the private file's text.
    void expectUntouched(const std::string& tree) const
    {
        namespace fs = std::filesystem;
        EXPECT_EQ(read(privateFile_), privateText);
        EXPECT_FALSE(fs::exists(fs::symlink_status(missing_))) << "a link was written through";
        for (const auto& entry : fs::recursive_directory_iterator(tree)) {
            if (entry.is_regular_file() && !entry.is_symlink() && entry.path() != privateFile_) {
                EXPECT_EQ(read(entry.path().string()).find(privateText), std::string::npos)
                    << entry.path() << " holds the private file's text";
            }
        }
    }

private:
    static constexpr const char* privateText = "Daten des Benutzers";

    static std::string read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    static std::string temporaryName(const std::string& name, unsigned counter)
    {
        return "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(counter) + ".tmp";
    }

    // The counter of a temporary name ".<name>.<pid>-<counter>.tmp".
    static unsigned counterOf(const std::string& temporary)
    {
        const std::size_t dash = temporary.rfind('-');
        unsigned counter = 0;
        if (dash != std::string::npos)
            std::from_chars(temporary.data() + dash + 1, temporary.data() + temporary.size(), counter);
        return counter;
    }

    // The counter of the next temporary file name: the name of a file written now, plus one.
    static unsigned nextTemporaryCounter(const std::string& directory)
    {
        const int watch = ::inotify_init1(IN_CLOEXEC | IN_NONBLOCK);
        ::inotify_add_watch(watch, directory.c_str(), IN_CREATE);
        const std::string probe = directory + "/probe";
        Tuvrin::writeFile(std::wstring(probe.begin(), probe.end()), "x");
        std::filesystem::remove(probe);
        alignas(inotify_event) char events[4096];
        const ssize_t got = ::read(watch, events, sizeof events);
        ::close(watch);
        for (ssize_t offset = 0; offset < got;) {
            const auto* event = reinterpret_cast<const inotify_event*>(events + offset);
            if (event->len > 0 && std::string(event->name).starts_with(".probe."))
                return counterOf(event->name) + 1;
            offset += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
        ADD_FAILURE() << "no temporary file seen in " << directory;
        return 0;
    }

    std::string privateFile_;
    std::string missing_;
};

} // namespace Zorvel::Testing
