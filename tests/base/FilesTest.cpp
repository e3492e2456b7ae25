#include "base/Files.h"

#include "base/CSV.h"
#include "base/Directory.h"
#include "base/FilesTesting.h"
#include "base/INI.h"

#include "ScratchDirectory.h"
#include "tests/FileSizeLimit.h"
#include "tests/PlantedNames.h"
#include "tests/UnprivilegedUser.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using TuvrinTesting::FileSizeLimit;
using TuvrinTesting::readBytes;
using TuvrinTesting::namesIn;
using TuvrinTesting::ScratchDirectory;
using TuvrinTesting::temporaryNameOfWrite;
using TuvrinTesting::UnprivilegedUser;
using TuvrinTesting::writeBytes;

namespace {

namespace fs = std::filesystem;

struct stat statusOf(const std::string& path)
{
    struct stat info {};
    EXPECT_EQ(lstat(path.c_str(), &info), 0) << path;
    return info;
}

// Sets the time stamp of a file (or of a symbolic link itself) to `minutes` ago.
void makeOlder(const std::string& path, int minutes)
{
    const timespec then{std::time(nullptr) - minutes * 60, 0};
    const timespec times[2] = {then, then};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW), 0) << path;
}

class FilesTest : public ::testing::Test {
protected:
    ScratchDirectory dir_;
};

TEST(PathText, NormalizeCutsTrailingSeparatorsAndWhiteSpace)
{
    const struct {
        std::wstring in;
        std::wstring out;
    } cases[] = {
        {L"C:/Daten/Firma/", L"C:/Daten/Firma"},
        {L".\\Firma\\Demo", L"./Firma/Demo"},
        {L"/srv/daten/ \t\r\n\v\f", L"/srv/daten"},
        {L"a\\\\/", L"a"},
        {L"/", L"/"},
        {L"\\", L"/"},
        {L"///", L"/"},
        {L" \t", L""},
        {L"", L""},
        {L" /a", L" /a"},
    };
    for (const auto& c : cases) {
        std::wstring wide = c.in;
        Tuvrin::normalizePath(wide);
        EXPECT_EQ(wide, c.out) << "wide, input length " << c.in.size();
        std::string narrow(c.in.begin(), c.in.end());
        Tuvrin::normalizePath(narrow);
        EXPECT_EQ(narrow, std::string(c.out.begin(), c.out.end()));
    }
    EXPECT_EQ(Tuvrin::Path(L"a\\b/").sPath_, L"a/b");
}

TEST(PathText, JoinAndDirectoryPart)
{
    EXPECT_EQ(Tuvrin::joinPath(L"/a", L"b"), L"/a/b");
    EXPECT_EQ(Tuvrin::joinPath(L"/a/", L"b"), L"/a/b");
    EXPECT_EQ(Tuvrin::joinPath(L"C:\\a\\", L"b"), L"C:\\a\\b");
    EXPECT_EQ(Tuvrin::joinPath(L"", L"b"), L"b");
    EXPECT_EQ(Tuvrin::joinPath(std::string("/"), std::string("b")), "/b");

    const struct {
        std::wstring in;
        std::wstring directory;
        std::wstring name;
    } cases[] = {
        {L"/opt/werk/prog", L"/opt/werk", L"prog"},
        {L"C:\\Programme\\Werk\\prog.exe", L"C:\\Programme\\Werk", L"prog.exe"},
        {L"a/b\\c", L"a/b", L"c"},
        {L"prog", L"prog", L"prog"},
        {L"/prog", L"/", L"prog"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Tuvrin::directoryOf(c.in), c.directory);
        EXPECT_EQ(Tuvrin::fileNameOf(c.in), c.name);
    }
}

TEST_F(FilesTest, ExistenceTestsTellFilesFromDirectories)
{
    writeBytes(dir_.path("f.txt"), "x");
    fs::create_directory(dir_.path("d"));
    const struct {
        std::wstring path;
        bool file;
        bool directory;
    } cases[] = {
        {dir_.wpath("f.txt"), true, false},
        {dir_.wpath("d"), false, true},
        {dir_.wpath("d") + L"/", false, true},
        {dir_.wpath("d") + L"\\", false, true},
        {dir_.wpath("missing"), false, false},
        {L"", false, false},
    };
    for (const auto& c : cases) {
        const std::string narrow(c.path.begin(), c.path.end());
        EXPECT_EQ(Tuvrin::fileExists(c.path), c.file) << narrow;
        EXPECT_EQ(Tuvrin::isFile(c.path), c.file) << narrow;
        EXPECT_EQ(Tuvrin::fileExists(narrow), c.file) << narrow;
        EXPECT_EQ(Tuvrin::directoryExists(c.path), c.directory) << narrow;
        EXPECT_EQ(Tuvrin::isDirectory(c.path), c.directory) << narrow;
    }
    EXPECT_TRUE(Tuvrin::isReadable(dir_.wpath("f.txt")));
    EXPECT_FALSE(Tuvrin::isReadable(dir_.wpath("d")));
    EXPECT_FALSE(Tuvrin::isReadable(dir_.wpath("missing")));
}

TEST_F(FilesTest, CreateFileTruncateAndAppend)
{
    writeBytes(dir_.path("f.txt"), "Inhalt");
    EXPECT_FALSE(Tuvrin::createFile(dir_.wpath("f.txt")));
    EXPECT_EQ(readBytes(dir_.path("f.txt")), "Inhalt");
    EXPECT_TRUE(Tuvrin::isAppendable(dir_.wpath("f.txt")));
    EXPECT_EQ(readBytes(dir_.path("f.txt")), "Inhalt");
    EXPECT_TRUE(Tuvrin::createEmptyFile(dir_.wpath("f.txt")));
    EXPECT_EQ(fs::file_size(dir_.path("f.txt")), 0u);

    EXPECT_TRUE(Tuvrin::createFile(dir_.wpath("new.txt")));
    EXPECT_TRUE(fs::is_regular_file(dir_.path("new.txt")));
    EXPECT_TRUE(Tuvrin::isAppendable(dir_.wpath("appended.txt")));
    EXPECT_EQ(fs::file_size(dir_.path("appended.txt")), 0u);

    fs::create_directory(dir_.path("d"));
    EXPECT_FALSE(Tuvrin::createFile(dir_.wpath("d")));
    EXPECT_FALSE(Tuvrin::createEmptyFile(dir_.wpath("d")));
    EXPECT_FALSE(Tuvrin::isAppendable(dir_.wpath("d")));
    EXPECT_FALSE(Tuvrin::createEmptyFile(dir_.wpath("missing/f.txt")));
}

TEST_F(FilesTest, TextFilesAreWindows1252)
{
    const struct {
        std::wstring text;
        std::string bytes;
    } cases[] = {
        {L"a\r\nb\n", "a\r\nb\n"},
        {L"Gr\u00FC\u00DFe \u20AC", "Gr\xFC\xDF" "e \x80"},
        // A character the code page cannot hold becomes "?" and the rest still follows.
        {L"x\u4E2Dy\U0001F600z", "x?y?z"},
        {std::wstring(L"vor\0nach", 8), "vor"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(Tuvrin::writeTextFile(dir_.wpath("t.txt"), c.text));
        EXPECT_EQ(readBytes(dir_.path("t.txt")), c.bytes);
    }
    writeBytes(dir_.path("t.txt"), std::string("a\r\n\x81\xE4\0b", 7));
    std::wstring text;
    EXPECT_TRUE(Tuvrin::readTextFile(dir_.wpath("t.txt"), text));
    EXPECT_EQ(text, std::wstring(L"a\r\n\x81\u00E4\0b", 7));
    EXPECT_EQ(Tuvrin::readTextFile(dir_.wpath("t.txt")), text);
}

// Files edited with Linux tools are UTF-8; everything else is Windows-1252.
TEST_F(FilesTest, ReadingTellsUtf8FromWindows1252)
{
    // Runs longer than the eight bytes that are tested at once.
    const std::string ascii(20, 'a');
    const std::wstring wideAscii(20, L'a');
    const struct {
        const char* name;
        std::string bytes;
        std::wstring text;
    } cases[] = {
        {"pure ASCII", "k=v\r\n", L"k=v\r\n"},
        {"Windows-1252 umlauts", "M\xFCller \x80", L"M\u00FCller \u20AC"},
        {"valid UTF-8", "M\xC3\xBCller \xE2\x82\xAC \xF0\x9F\x98\x80", L"M\u00FCller \u20AC \U0001F600"},
        {"UTF-8 behind a long ASCII run", ascii + "\xC3\xBC", wideAscii + L"\u00FC"},
        {"byte-order mark", "\xEF\xBB\xBFk=v", L"k=v"},
        {"byte-order mark alone", "\xEF\xBB\xBF", L""},
        {"byte-order mark before a Windows-1252 byte", "\xEF\xBB\xBFM\xFCller \xC3\xBC",
         L"M\u00FCller \u00FC"},
        {"UTF-8 mixed with a Windows-1252 byte", "M\xC3\xBCller M\xFCller",
         L"M\u00C3\u00BCller M\u00FCller"},
        {"invalid byte behind a long ASCII run", "\xC3\xBC" + ascii + "\xFC",
         L"\u00C3\u00BC" + wideAscii + L"\u00FC"},
        {"sequence cut short by the end", "Gr\xC3", L"Gr\u00C3"},
        {"overlong form", "\xC0\xAF", L"\u00C0\u00AF"},
        {"encoded surrogate", "\xED\xA0\x80", L"\u00ED\u00A0\u20AC"},
        {"undefined byte 0x81", "\x81", L"\u0081"},
    };
    for (const auto& c : cases) {
        writeBytes(dir_.path("t.txt"), c.bytes);
        std::wstring text;
        EXPECT_TRUE(Tuvrin::readTextFile(dir_.wpath("t.txt"), text)) << c.name;
        EXPECT_EQ(text, c.text) << c.name;
    }
}

TEST_F(FilesTest, ReadingMissingFileOrDirectoryFails)
{
    fs::create_directory(dir_.path("d"));
    for (const std::wstring& path : {dir_.wpath("missing.txt"), dir_.wpath("d")}) {
        std::wstring text = L"alt";
        std::string bytes = "alt";
        EXPECT_FALSE(Tuvrin::readTextFile(path, text));
        EXPECT_TRUE(text.empty());
        EXPECT_FALSE(Tuvrin::readFileBytes(path, bytes));
        EXPECT_TRUE(bytes.empty());
        EXPECT_TRUE(Tuvrin::readTextFile(path).empty());
    }
}

// A named pipe or a device where a file is expected (made by another user of a shared folder, or
// a link to one) must neither stall the program nor fill its memory; a link to a file reads as
// the file.
TEST_F(FilesTest, ReadingRefusesWhatIsNoRegularFile)
{
    ASSERT_EQ(mkfifo(dir_.path("Kunde.cfg").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/zero", dir_.path("AP.cfg").c_str()), 0);
    ASSERT_EQ(symlink("Kunde.cfg", dir_.path("Verweis.cfg").c_str()), 0);
    for (const char* name : {"Kunde.cfg", "AP.cfg", "Verweis.cfg"}) {
        std::wstring text = L"alt";
        std::string bytes = "alt";
        EXPECT_FALSE(Tuvrin::readTextFile(dir_.wpath(name), text)) << name;
        EXPECT_TRUE(text.empty()) << name;
        EXPECT_FALSE(Tuvrin::readFileBytes(dir_.wpath(name), bytes)) << name;
        EXPECT_TRUE(bytes.empty()) << name;
    }

    const std::string large(200'000, 'x'); // more than one read
    writeBytes(dir_.path("Artikel.csv"), large);
    ASSERT_EQ(symlink("Artikel.csv", dir_.path("Liste.csv").c_str()), 0);
    std::string bytes;
    EXPECT_TRUE(Tuvrin::readFileBytes(dir_.wpath("Liste.csv"), bytes));
    EXPECT_EQ(bytes, large);
}

// A pipe that holds data ends like a small file, and a device can answer like one: neither is
// read, and the pipe keeps its data for its real reader. Files of every size around one read
// (the reader looks closer at an empty first read and at a full one) read whole.
TEST_F(FilesTest, ReadingTellsFilesFromPipesAndDevicesAtEverySize)
{
    ASSERT_EQ(mkfifo(dir_.path("Leitung.cfg").c_str(), 0600), 0);
    const int pipe = open(dir_.path("Leitung.cfg").c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(pipe, 0);
    ASSERT_EQ(write(pipe, "Daten", 5), 5);
    ASSERT_EQ(symlink("/dev/null", dir_.path("leer.cfg").c_str()), 0);
    ASSERT_EQ(symlink("/dev/urandom", dir_.path("Zufall.cfg").c_str()), 0);
    for (const char* name : {"Leitung.cfg", "leer.cfg", "Zufall.cfg"}) {
        std::string bytes = "alt";
        EXPECT_FALSE(Tuvrin::readFileBytes(dir_.wpath(name), bytes)) << name;
        EXPECT_TRUE(bytes.empty()) << name;
    }
    char left[8] = {};
    EXPECT_EQ(read(pipe, left, sizeof left), 5);
    EXPECT_EQ(std::string(left, 5), "Daten");
    close(pipe);

    for (const std::size_t size : {0, 1, 65535, 65536, 65537, 131072, 200'000}) {
        std::string content(size, 'x');
        for (std::size_t i = 0; i < size; i += 997)
            content[i] = static_cast<char>('a' + i % 26);
        writeBytes(dir_.path("Artikel.csv"), content);
        std::string bytes = "alt";
        EXPECT_TRUE(Tuvrin::readFileBytes(dir_.wpath("Artikel.csv"), bytes)) << size;
        EXPECT_EQ(bytes, content) << size;
    }
}

// A file larger than the memory, such as a sparse one of terabytes that a colleague made with one
// command in the shared company folder, and a file whose bytes fit but whose text or document
// does not: every reader of the file layer refuses it as an unreadable file, none throws.
TEST_F(FilesTest, FileTooLargeForTheMemoryIsRefusedWithoutThrowing)
{
    const struct {
        const char* name;
        std::function<bool(const std::wstring&)> read;
    } readers[] = {
        {"readFileBytes",
         [](const std::wstring& path) {
             std::string bytes = "alt";
             return Tuvrin::readFileBytes(path, bytes) || !bytes.empty();
         }},
        {"readTextFile",
         [](const std::wstring& path) {
             std::wstring text = L"alt";
             return Tuvrin::readTextFile(path, text) || !text.empty();
         }},
        // The document and the table stay as they were.
        {"INI::read",
         [](const std::wstring& path) {
             Tuvrin::INI ini;
             ini.setString(L"Firma", L"Name", L"Demo");
             ini.sPath_ = path;
             return ini.read() || ini.getSectionNames() != std::vector<std::wstring>{L"Firma"};
         }},
        {"CSV::readFile",
         [](const std::wstring& path) {
             Tuvrin::CSVw table;
             table.readString(L"a,b\r\n");
             return table.readFile(path) || table.oRows_.size() != 1;
         }},
    };

    const int fd = open(dir_.path("Firma.cfg").c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    const bool sparse = ftruncate(fd, off_t(8) << 40) == 0; // 8 TiB
    close(fd);
    if (sparse) {
        for (const auto& reader : readers)
            EXPECT_FALSE(reader.read(dir_.wpath("Firma.cfg"))) << reader.name;
    }

    // 28 MB of keys, which fit into the room left below: their wide text takes four times as much,
    // the document eight times. Each reader that needs more than the bytes runs in a child with
    // little more address space than it has, so that its memory runs out.
    std::string keys;
    for (int i = 0; i < 2'000'000; ++i)
        keys += "Schluessel" + std::to_string(i % 10) + "=1\n";
    writeBytes(dir_.path("Artikel.cfg"), keys);
    keys = std::string();
    for (const auto& reader : std::span(readers).subspan(1)) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            long pages = 0;
            std::ifstream("/proc/self/statm") >> pages;
            const rlim_t room = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) + (60 << 20);
            const rlimit limit{room, room};
            if (setrlimit(RLIMIT_AS, &limit) != 0)
                _exit(2);
            try {
                _exit(reader.read(dir_.wpath("Artikel.cfg")) ? 1 : 0);
            } catch (...) {
                _exit(3);
            }
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << reader.name << ": " << status;
    }
    if (!sparse)
        GTEST_SKIP() << "the file system refuses a sparse file of 8 TiB";
}

TEST_F(FilesTest, WriteFileKeepsBytesUpToNul)
{
    ASSERT_TRUE(Tuvrin::writeFile(dir_.wpath("b.bin"), std::string("\xFF\x80\r\n\0rest", 9)));
    EXPECT_EQ(readBytes(dir_.path("b.bin")), "\xFF\x80\r\n");
    std::string bytes;
    EXPECT_TRUE(Tuvrin::readFileBytes(dir_.wpath("b.bin"), bytes));
    EXPECT_EQ(bytes, "\xFF\x80\r\n");
    // Backslashes are separators.
    EXPECT_TRUE(Tuvrin::writeFile(dir_.wpath() + L"\\back.txt", "b"));
    EXPECT_EQ(readBytes(dir_.path("back.txt")), "b");
}

TEST_F(FilesTest, FailedWriteLeavesOldFileAndNoTemporaryFile)
{
    writeBytes(dir_.path("Kunde.cfg"), "alt");
    {
        FileSizeLimit limit(1000);
        EXPECT_FALSE(Tuvrin::writeTextFile(dir_.wpath("Kunde.cfg"), std::wstring(5000, L'x')));
        EXPECT_FALSE(Tuvrin::writeFile(dir_.wpath("Kunde.cfg"), std::string(5000, 'x')));
    }
    EXPECT_EQ(readBytes(dir_.path("Kunde.cfg")), "alt");
    EXPECT_EQ(namesIn(dir_.path()), std::vector<std::string>{"Kunde.cfg"});

    // A directory where the file should be is never written.
    fs::create_directory(dir_.path("Ordner"));
    writeBytes(dir_.path("Ordner/inside.txt"), "bleibt");
    EXPECT_FALSE(Tuvrin::writeTextFile(dir_.wpath("Ordner"), L"neu"));
    EXPECT_FALSE(Tuvrin::writeFile(dir_.wpath("Ordner"), "neu"));
    EXPECT_EQ(readBytes(dir_.path("Ordner/inside.txt")), "bleibt");
    EXPECT_FALSE(Tuvrin::writeTextFile(dir_.wpath("missing/x.txt"), L"neu"));
    EXPECT_EQ(namesIn(dir_.path()), (std::vector<std::string>{"Kunde.cfg", "Ordner"}));
}

// A named pipe or a device at a file's name (made by another user of a shared folder, or a link
// to one): opening a pipe for writing would wait for a reader for good, and a device would take
// the bytes. Every write refuses a pipe before the first byte and leaves it as it is; reading and
// appending refuse a pipe and a device, also through a link.
TEST_F(FilesTest, WritingRefusesWhatIsNoRegularFile)
{
    ASSERT_EQ(mkfifo(dir_.path("ohne-leser").c_str(), 0600), 0);
    ASSERT_EQ(symlink("ohne-leser", dir_.path("verweis").c_str()), 0);
    ASSERT_EQ(mkfifo(dir_.path("mit-leser").c_str(), 0600), 0);
    ASSERT_EQ(symlink("/dev/null", dir_.path("geraet").c_str()), 0);
    // A reader that would receive what a faulty write puts into the pipe.
    const int reader = open(dir_.path("mit-leser").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    writeBytes(dir_.path("quelle.txt"), "Daten");

    for (const char* name : {"ohne-leser", "verweis", "mit-leser", "geraet"}) {
        SCOPED_TRACE(name);
        const std::wstring target = dir_.wpath(name);
        EXPECT_FALSE(Tuvrin::createEmptyFile(target));
        EXPECT_FALSE(Tuvrin::isAppendable(target));
        EXPECT_FALSE(Tuvrin::isReadable(target));
    }
    for (const char* name : {"ohne-leser", "mit-leser"}) {
        SCOPED_TRACE(name);
        const std::wstring target = dir_.wpath(name);
        EXPECT_FALSE(Tuvrin::writeTextFile(target, L"Text"));
        EXPECT_FALSE(Tuvrin::writeFile(target, "Text"));
        EXPECT_FALSE(Tuvrin::copyFile(dir_.wpath("quelle.txt"), target));
    }
    char byte = 0;
    EXPECT_LE(read(reader, &byte, 1), 0);
    close(reader);
    EXPECT_TRUE(S_ISFIFO(statusOf(dir_.path("ohne-leser")).st_mode));
    EXPECT_TRUE(fs::is_symlink(dir_.path("verweis")));
    EXPECT_EQ(namesIn(dir_.path()),
              (std::vector<std::string>{"geraet", "mit-leser", "ohne-leser", "quelle.txt", "verweis"}));
}

// Another member of a shared folder's group plants a link or a pipe at the name a write is about
// to make, or at one of its temporary names: no write follows a link or waits at a pipe. A link at
// the name is replaced by the new file where the write replaces files; what only opens or creates
// a file there refuses it.
TEST_F(FilesTest, NoWriteFollowsWhatIsPlantedAtItsNames)
{
    using TuvrinTesting::Outcome;
    const auto wide = [](const std::string& path) { return std::wstring(path.begin(), path.end()); };
    const auto heldFolderOf = [&](const std::string& path) {
        return Tuvrin::Directory::open(wide(fs::path(path).parent_path().string()));
    };
    writeBytes(dir_.path("quelle.txt"), "kopiert");
    const struct {
        const char* name;
        std::function<bool(const std::string&)> write;
        std::string content;
        Outcome linkAtName;
        Outcome pipeAtName;
    } writes[] = {
        {"writeTextFile", [&](const std::string& path) { return Tuvrin::writeTextFile(wide(path), L"neu"); }, "neu",
         Outcome::Written, Outcome::Refused},
        {"writeFile", [&](const std::string& path) { return Tuvrin::writeFile(wide(path), "neu"); }, "neu",
         Outcome::Written, Outcome::Refused},
        {"writeFileWithMode", [&](const std::string& path) { return Tuvrin::writeFileWithMode(wide(path), "neu", 0640); },
         "neu", Outcome::Written, Outcome::Written},
        {"copyFile", [&](const std::string& path) { return Tuvrin::copyFile(dir_.wpath("quelle.txt"), wide(path)); },
         "kopiert", Outcome::Written, Outcome::Refused},
        {"Directory::writeFile",
         [&](const std::string& path) { return heldFolderOf(path).writeFile(L"Kunde.cfg", "neu"); }, "neu",
         Outcome::Written, Outcome::Refused},
        {"Directory::writeTextFile",
         [&](const std::string& path) { return heldFolderOf(path).writeTextFile(L"Kunde.cfg", L"neu"); }, "neu",
         Outcome::Written, Outcome::Refused},
        {"createEmptyFile", [&](const std::string& path) { return Tuvrin::createEmptyFile(wide(path)); }, "",
         Outcome::Refused, Outcome::Refused},
        {"isAppendable", [&](const std::string& path) { return Tuvrin::isAppendable(wide(path)); }, "",
         Outcome::Refused, Outcome::Refused},
        {"createFile", [&](const std::string& path) { return Tuvrin::createFile(wide(path)); }, "", Outcome::Refused,
         Outcome::Refused},
    };
    for (const auto& w : writes) {
        SCOPED_TRACE(w.name);
        fs::create_directory(dir_.path(w.name));
        TuvrinTesting::expectPlantedNamesLeftAlone(dir_.path(w.name), "Kunde.cfg", w.write, w.content, w.linkAtName,
                                                   w.pipeAtName);
    }
}

TEST_F(FilesTest, SuccessfulWriteReplacesContentKeepsPermissionsAndLeavesNoTemporaryFile)
{
    writeBytes(dir_.path("a.cfg"), std::string(10000, 'o'));
    ASSERT_EQ(chmod(dir_.path("a.cfg").c_str(), 0640), 0);
    for (int round = 0; round < 3; ++round)
        ASSERT_TRUE(Tuvrin::writeTextFile(dir_.wpath("a.cfg"), L"kurz"));
    EXPECT_EQ(readBytes(dir_.path("a.cfg")), "kurz");
    EXPECT_EQ(fs::status(dir_.path("a.cfg")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(namesIn(dir_.path()), std::vector<std::string>{"a.cfg"});
    EXPECT_EQ(Tuvrin::listDirectory(dir_.wpath()).size(), 1u);
}

TEST_F(FilesTest, WriteFallsBackInPlaceInReadOnlyFolder)
{
    // No temporary file can be made beside these files, so each is written itself. Room for the
    // new bytes is taken first: a full disk (here the file size limit) fails before the old bytes
    // are touched.
    const struct {
        std::string old;
        std::string text;
        std::optional<rlim_t> sizeLimit;
        bool written;
    } cases[] = {
        {"alt", "neu und l\xE4nger", std::nullopt, true},
        {std::string(100, 'o'), "kurz", std::nullopt, true},
        {"alt", std::string(50, 'x'), 10, false},
        {std::string(30, 'o'), std::string(50, 'x'), 40, false},
    };
    const UnprivilegedUser user;
    ASSERT_EQ(chmod(dir_.path().c_str(), 0755), 0);
    fs::create_directory(dir_.path("ro"));
    std::vector<std::string> names;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        names.push_back(std::to_string(i) + ".cfg");
        writeBytes(dir_.path("ro/" + names[i]), cases[i].old);
        user.give(dir_.path("ro/" + names[i]));
    }
    // A link there is refused, not written through: its file stays as it was.
    writeBytes(dir_.path("ziel.cfg"), "alt");
    user.give(dir_.path("ziel.cfg"));
    ASSERT_EQ(symlink("../ziel.cfg", dir_.path("ro/verweis.cfg").c_str()), 0);
    names.push_back("verweis.cfg");
    ASSERT_EQ(chmod(dir_.path("ro").c_str(), 0555), 0);

    user.run([&] {
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const auto& c = cases[i];
            {
                std::optional<FileSizeLimit> limit;
                if (c.sizeLimit)
                    limit.emplace(*c.sizeLimit);
                EXPECT_EQ(Tuvrin::writeFile(dir_.wpath("ro/" + names[i]), c.text), c.written) << i;
            }
            EXPECT_EQ(readBytes(dir_.path("ro/" + names[i])), c.written ? c.text : c.old) << i;
        }
        EXPECT_FALSE(Tuvrin::writeTextFile(dir_.wpath("ro/new.cfg"), L"neu"));
        EXPECT_FALSE(Tuvrin::writeFile(dir_.wpath("ro/verweis.cfg"), "neu"));
    });
    EXPECT_EQ(readBytes(dir_.path("ziel.cfg")), "alt");
    EXPECT_TRUE(fs::is_symlink(dir_.path("ro/verweis.cfg")));
    EXPECT_EQ(namesIn(dir_.path("ro")), names);
    ASSERT_EQ(chmod(dir_.path("ro").c_str(), 0755), 0); // so that the folder can be removed
}

TEST_F(FilesTest, FileTheUserMayNotWriteIsNotReplaced)
{
    // The folder would let the user replace both files, but neither file lets him write it.
    ASSERT_EQ(chmod(dir_.path().c_str(), 0777), 0);
    const UnprivilegedUser user;
    std::vector<std::string> names = {"eigen.cfg"};
    writeBytes(dir_.path("eigen.cfg"), "alt");
    user.give(dir_.path("eigen.cfg"));
    ASSERT_EQ(chmod(dir_.path("eigen.cfg").c_str(), 0444), 0);
    if (UnprivilegedUser::canSwitch()) {
        names.push_back("fremd.cfg"); // root's file, readable by everyone
        writeBytes(dir_.path("fremd.cfg"), "alt");
    }
    user.run([&] {
        for (const std::string& name : names) {
            EXPECT_FALSE(Tuvrin::writeTextFile(dir_.wpath(name), L"neu")) << name;
            EXPECT_EQ(readBytes(dir_.path(name)), "alt") << name;
        }
    });
    EXPECT_EQ(namesIn(dir_.path()), names);
}

TEST_F(FilesTest, ReplacedFileKeepsItsGroupInASharedFolder)
{
    if (!UnprivilegedUser::canSwitch())
        GTEST_SKIP() << "acting as other users needs root";
    constexpr gid_t staff = 100; // "users": the group that shares the folder
    const std::string file = dir_.path("Firma/Kunde.cfg");
    const std::wstring wideFile = dir_.wpath("Firma/Kunde.cfg");
    ASSERT_EQ(chmod(dir_.path().c_str(), 0755), 0);
    fs::create_directory(dir_.path("Firma"));
    writeBytes(file, "alt");
    for (const auto& [path, mode] : {std::pair{dir_.path("Firma"), 0775}, std::pair{file, 0664}}) {
        ASSERT_EQ(chown(path.c_str(), 0, staff), 0);
        ASSERT_EQ(chmod(path.c_str(), static_cast<mode_t>(mode)), 0);
    }

    // Root gives the new file owner and group of the old one.
    ASSERT_TRUE(Tuvrin::writeFile(wideFile, "von root"));
    EXPECT_EQ(statusOf(file).st_uid, 0u);

    // A member cannot give the file back to root but keeps its group, so that every other member
    // can save it after him.
    for (const uid_t member : {UnprivilegedUser::nobody, UnprivilegedUser::nobody - 1}) {
        const std::string text = "von " + std::to_string(member);
        UnprivilegedUser(member, {staff}).run([&] { EXPECT_TRUE(Tuvrin::writeFile(wideFile, text)); });
        EXPECT_EQ(readBytes(file), text);
        const struct stat info = statusOf(file);
        EXPECT_EQ(info.st_uid, member);
        EXPECT_EQ(info.st_gid, staff) << member;
        EXPECT_EQ(info.st_mode & 07777, 0664u) << member;
    }
    EXPECT_EQ(namesIn(dir_.path("Firma")), std::vector<std::string>{"Kunde.cfg"});
}

TEST_F(FilesTest, WriteRemovesWhatKilledWritersOfTheSameFileLeft)
{
    writeBytes(dir_.path("wichtig.txt"), "bleibt");
    const struct {
        const char* name;
        int minutesOld;
        bool removed;
        bool link = false;
    } leftovers[] = {
        {".Kunde.cfg.4711-3.tmp", 120, true},
        {".Kunde.cfg.4711-9.tmp", 120, true, true}, // the link goes, not what it points to
        {".Kunde.cfg.4712-0.tmp", 10, false},       // a writer may still be at work
        {".AP.cfg.4711-4.tmp", 120, false},         // another file's
        {".Kunde.cfg.tmp", 120, false},              // not a name the writer gives
        {".Kunde.cfg.x-1.tmp", 120, false},
        {"Kunde.cfg.4711-5.tmp", 120, false},
    };
    for (const auto& leftover : leftovers) {
        if (leftover.link)
            ASSERT_EQ(symlink("wichtig.txt", dir_.path(leftover.name).c_str()), 0);
        else
            writeBytes(dir_.path(leftover.name), "halb");
        makeOlder(dir_.path(leftover.name), leftover.minutesOld);
    }
    const std::vector<std::string> before = namesIn(dir_.path());
    {
        // Within a batch the directory is cleaned up (and synced) when the outermost batch ends.
        Tuvrin::WriteBatch outer;
        {
            Tuvrin::WriteBatch inner;
            ASSERT_TRUE(Tuvrin::writeTextFile(dir_.wpath("Kunde.cfg"), L"neu"));
        }
        EXPECT_EQ(readBytes(dir_.path("Kunde.cfg")), "neu");
        std::vector<std::string> expected = before;
        expected.insert(std::lower_bound(expected.begin(), expected.end(), "Kunde.cfg"), "Kunde.cfg");
        EXPECT_EQ(namesIn(dir_.path()), expected);
    }
    for (const auto& leftover : leftovers)
        EXPECT_EQ(fs::exists(fs::symlink_status(dir_.path(leftover.name))), !leftover.removed) << leftover.name;
    EXPECT_EQ(readBytes(dir_.path("wichtig.txt")), "bleibt");

    // Without a batch the write itself cleans up.
    writeBytes(dir_.path(".Kunde.cfg.4711-6.tmp"), "halb");
    makeOlder(dir_.path(".Kunde.cfg.4711-6.tmp"), 61);
    ASSERT_TRUE(Tuvrin::writeTextFile(dir_.wpath("Kunde.cfg"), L"neu"));
    EXPECT_FALSE(fs::exists(dir_.path(".Kunde.cfg.4711-6.tmp")));

    // A write through a held directory cleans it up the same way: within a batch at its end, also
    // when the directory is no longer held by then.
    writeBytes(dir_.path(".Kunde.cfg.4711-7.tmp"), "halb");
    makeOlder(dir_.path(".Kunde.cfg.4711-7.tmp"), 61);
    {
        Tuvrin::WriteBatch batch;
        ASSERT_TRUE(Tuvrin::Directory::open(dir_.wpath()).writeTextFile(L"Kunde.cfg", L"neuer"));
        EXPECT_TRUE(fs::exists(dir_.path(".Kunde.cfg.4711-7.tmp")));
    }
    EXPECT_FALSE(fs::exists(dir_.path(".Kunde.cfg.4711-7.tmp")));
    EXPECT_EQ(readBytes(dir_.path("Kunde.cfg")), "neuer");
}

TEST_F(FilesTest, FileWrittenWithModeReplacesWhateverIsAtItsName)
{
    // A file of our own with a mode of its own never goes through a link: no other file gets its
    // content or mode.
    writeBytes(dir_.path("fremd.txt"), "geheim");
    ASSERT_EQ(chmod(dir_.path("fremd.txt").c_str(), 0600), 0);
    ASSERT_EQ(symlink("fremd.txt", dir_.path("link.sh").c_str()), 0);
    ASSERT_EQ(symlink("nirgends.txt", dir_.path("ins-leere.sh").c_str()), 0);
    ASSERT_EQ(mkfifo(dir_.path("fifo.sh").c_str(), 0600), 0);
    writeBytes(dir_.path("alt.sh"), "alt");
    ASSERT_EQ(chmod(dir_.path("alt.sh").c_str(), 0600), 0);
    fs::create_directory(dir_.path("ordner.sh"));

    const mode_t savedMask = umask(077); // the mode is exact, whatever the mask
    for (const std::string name : {"link.sh", "ins-leere.sh", "fifo.sh", "alt.sh", "neu.sh"}) {
        ASSERT_TRUE(Tuvrin::writeFileWithMode(dir_.wpath(name), "#!/bin/sh\n", 0755)) << name;
        const struct stat info = statusOf(dir_.path(name));
        EXPECT_TRUE(S_ISREG(info.st_mode)) << name;
        EXPECT_EQ(info.st_mode & 07777, 0755u) << name;
        EXPECT_EQ(readBytes(dir_.path(name)), "#!/bin/sh\n") << name;
    }
    EXPECT_FALSE(Tuvrin::writeFileWithMode(dir_.wpath("ordner.sh"), "x", 0755));
    umask(savedMask);

    EXPECT_EQ(readBytes(dir_.path("fremd.txt")), "geheim");
    EXPECT_EQ(statusOf(dir_.path("fremd.txt")).st_mode & 07777, 0600u);
    EXPECT_EQ(namesIn(dir_.path()), (std::vector<std::string>{"alt.sh", "fifo.sh", "fremd.txt", "ins-leere.sh",
                                                              "link.sh", "neu.sh", "ordner.sh"}));
}

TEST_F(FilesTest, CopyFile)
{
    writeBytes(dir_.path("src.bin"), std::string("a\0b\xFF", 4));
    writeBytes(dir_.path("empty"), "");
    writeBytes(dir_.path("dst.bin"), "alt");
    ASSERT_EQ(chmod(dir_.path("dst.bin").c_str(), 0600), 0);
    fs::create_directory(dir_.path("d"));

    EXPECT_TRUE(Tuvrin::copyFile(dir_.wpath("src.bin"), dir_.wpath() + L"\\dst.bin"));
    EXPECT_EQ(readBytes(dir_.path("dst.bin")), std::string("a\0b\xFF", 4));
    EXPECT_EQ(fs::status(dir_.path("dst.bin")).permissions(),
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_TRUE(Tuvrin::copyFile(dir_.wpath("src.bin"), dir_.wpath("src.bin")));
    EXPECT_EQ(readBytes(dir_.path("src.bin")), std::string("a\0b\xFF", 4));

    // An empty source is a complete copy.
    EXPECT_TRUE(Tuvrin::copyFile(dir_.wpath("empty"), dir_.wpath("copy")));
    EXPECT_EQ(fs::file_size(dir_.path("copy")), 0u);

    // Failures leave the target untouched; a named pipe is no file to copy and must not stall
    // the copy until someone writes into it.
    writeBytes(dir_.path("dst.bin"), "alt");
    ASSERT_EQ(mkfifo(dir_.path("pipe").c_str(), 0600), 0);
    const std::wstring failing[][2] = {
        {dir_.wpath("missing"), dir_.wpath("dst.bin")},
        {dir_.wpath("d"), dir_.wpath("dst.bin")},
        {dir_.wpath("pipe"), dir_.wpath("dst.bin")},
        {dir_.wpath("src.bin"), dir_.wpath("d")},
        {dir_.wpath("src.bin"), dir_.wpath("missing/x")},
    };
    for (const auto& paths : failing)
        EXPECT_FALSE(Tuvrin::copyFile(paths[0], paths[1]));
    EXPECT_EQ(readBytes(dir_.path("dst.bin")), "alt");
    EXPECT_EQ(namesIn(dir_.path()),
              (std::vector<std::string>{"copy", "d", "dst.bin", "empty", "pipe", "src.bin"}));
}

TEST_F(FilesTest, CopyThatEndsEarlyFails)
{
    writeBytes(dir_.path("dst.bin"), "alt");
    writeBytes(dir_.path("big.bin"), std::string(100000, 'b'));
    {
        FileSizeLimit limit(1000);
        EXPECT_FALSE(Tuvrin::copyFile(dir_.wpath("big.bin"), dir_.wpath("dst.bin")));
    }
    // Reading this file fails at its first byte.
    EXPECT_FALSE(Tuvrin::copyFile(L"/proc/self/mem", dir_.wpath("dst.bin")));
    // This one gives more bytes than its size (none) tells, as a file that grows while it is
    // copied: no copy writes more than the size it found.
    EXPECT_FALSE(Tuvrin::copyFile(L"/proc/self/status", dir_.wpath("dst.bin")));
    const Tuvrin::Directory process = Tuvrin::Directory::open(L"/proc/self");
    const Tuvrin::Directory here = Tuvrin::Directory::open(dir_.wpath());
    EXPECT_FALSE(here.copyFileAs(process, L"status", L"status"));
    EXPECT_FALSE(here.stageCopy(process, L"status", L"status").isReady());
    EXPECT_EQ(readBytes(dir_.path("dst.bin")), "alt");
    EXPECT_EQ(namesIn(dir_.path()), (std::vector<std::string>{"big.bin", "dst.bin"}));
}

// A file just over the size limit, such as a sparse one that a member of a shared folder's group
// made with one command: every reader and every copy refuses it at once, before a byte of it is
// read or written anywhere. One at the limit is still read whole.
TEST_F(FilesTest, FileOverTheSizeLimitIsRefusedBeforeAByteIsReadOrWritten)
{
    fs::create_directory(dir_.path("Quelle"));
    fs::create_directory(dir_.path("Ziel"));
    for (const char* name : {"Quelle/gross.txt", "Ziel/gross.txt"}) {
        writeBytes(dir_.path(name), "");
        fs::resize_file(dir_.path(name), Tuvrin::maximumFileSize + 1); // sparse: no block written
    }
    const struct stat before = statusOf(dir_.path("Ziel/gross.txt"));
    const Tuvrin::Directory source = Tuvrin::Directory::open(dir_.wpath("Quelle"));
    const Tuvrin::Directory target = Tuvrin::Directory::open(dir_.wpath("Ziel"));
    const std::wstring file = dir_.wpath("Quelle/gross.txt");
    std::string bytes = "alt";
    std::wstring text = L"alt";
    using Result = Tuvrin::Directory::ReadResult;
    const struct {
        const char* name;
        std::function<bool()> step;
    } steps[] = {
        {"readFileBytes", [&] { return Tuvrin::readFileBytes(file, bytes) || !bytes.empty(); }},
        {"readTextFile", [&] { return Tuvrin::readTextFile(file, text) || !text.empty(); }},
        {"Directory::readFileBytes", [&] { return source.readFileBytes(L"gross.txt", bytes) != Result::Unreadable; }},
        {"copyFile", [&] { return Tuvrin::copyFile(file, dir_.wpath("Ziel/gross.txt")); }},
        {"Directory::copyFileAs", [&] { return target.copyFileAs(source, L"gross.txt", L"kopie.txt"); }},
        {"Directory::stageCopy", [&] { return target.stageCopy(source, L"gross.txt", L"kopie.txt").isReady(); }},
        {"Directory::holdsCopyOf", [&] { return target.holdsCopyOf(source, L"gross.txt"); }},
    };
    for (const auto& step : steps)
        EXPECT_FALSE(step.step()) << step.name;
    EXPECT_EQ(namesIn(dir_.path("Ziel")), std::vector<std::string>{"gross.txt"});
    const struct stat after = statusOf(dir_.path("Ziel/gross.txt"));
    EXPECT_TRUE(after.st_ino == before.st_ino && after.st_size == before.st_size && after.st_blocks == 0);

    fs::resize_file(dir_.path("Quelle/gross.txt"), Tuvrin::maximumFileSize);
    EXPECT_EQ(source.readFileBytes(L"gross.txt", bytes), Result::Read);
    EXPECT_EQ(bytes.size(), Tuvrin::maximumFileSize);
}

TEST_F(FilesTest, RenameNeverReplaces)
{
    writeBytes(dir_.path("a.txt"), "a");
    writeBytes(dir_.path("b.txt"), "b");
    fs::create_directory(dir_.path("d1"));
    fs::create_directory(dir_.path("d2"));
    EXPECT_FALSE(Tuvrin::renameFile(dir_.wpath("a.txt"), dir_.wpath("b.txt")));
    EXPECT_FALSE(Tuvrin::renameFile(dir_.wpath("d1"), dir_.wpath("d2")));
    EXPECT_FALSE(Tuvrin::renameFile(dir_.wpath("a.txt"), dir_.wpath("d2")));
    EXPECT_FALSE(Tuvrin::renameFile(dir_.wpath("missing"), dir_.wpath("c.txt")));
    EXPECT_EQ(readBytes(dir_.path("a.txt")), "a");
    EXPECT_EQ(readBytes(dir_.path("b.txt")), "b");

    EXPECT_TRUE(Tuvrin::renameFile(dir_.wpath("a.txt"), dir_.wpath() + L"\\d1\\c.txt"));
    EXPECT_EQ(readBytes(dir_.path("d1/c.txt")), "a");
    EXPECT_TRUE(Tuvrin::renameFile(dir_.wpath("d1"), dir_.wpath("d3")));
    EXPECT_EQ(namesIn(dir_.path()), (std::vector<std::string>{"b.txt", "d2", "d3"}));
}

TEST_F(FilesTest, RenameMovesFileAcrossFileSystems)
{
    struct stat here, shm;
    if (stat(dir_.path().c_str(), &here) != 0 || stat("/dev/shm", &shm) != 0 ||
        here.st_dev == shm.st_dev || access("/dev/shm", W_OK) != 0)
        GTEST_SKIP() << "needs /dev/shm on a file system of its own";
    char pattern[] = "/dev/shm/zorvel-test-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const std::string other = pattern;
    const std::wstring otherWide(other.begin(), other.end());

    writeBytes(dir_.path("a.txt"), "Inhalt");
    ASSERT_EQ(chmod(dir_.path("a.txt").c_str(), 0604), 0);
    writeBytes(other + "/taken.txt", "belegt");
    fs::create_directory(dir_.path("d"));
    writeBytes(dir_.path("gross.txt"), "");
    fs::resize_file(dir_.path("gross.txt"), Tuvrin::maximumFileSize + 1); // sparse

    EXPECT_FALSE(Tuvrin::renameFile(dir_.wpath("a.txt"), otherWide + L"/taken.txt"));
    EXPECT_FALSE(Tuvrin::renameFile(dir_.wpath("d"), otherWide + L"/d"));
    EXPECT_FALSE(Tuvrin::renameFile(dir_.wpath("gross.txt"), otherWide + L"/gross.txt")); // over the size limit
    EXPECT_TRUE(Tuvrin::renameFile(dir_.wpath("a.txt"), otherWide + L"/a.txt"));

    EXPECT_EQ(readBytes(other + "/a.txt"), "Inhalt");
    EXPECT_EQ(readBytes(other + "/taken.txt"), "belegt");
    EXPECT_EQ(fs::status(other + "/a.txt").permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::others_read);
    EXPECT_EQ(namesIn(dir_.path()), (std::vector<std::string>{"d", "gross.txt"}));
    EXPECT_EQ(namesIn(other), (std::vector<std::string>{"a.txt", "taken.txt"}));
    fs::remove_all(other);
}

TEST_F(FilesTest, CreateDirectory)
{
    EXPECT_FALSE(Tuvrin::createDirectory(dir_.wpath("a/b/c"), false));
    EXPECT_FALSE(fs::exists(dir_.path("a")));
    EXPECT_TRUE(Tuvrin::createDirectory(dir_.wpath("a") + L"\\b/c\\", true));
    EXPECT_TRUE(fs::is_directory(dir_.path("a/b/c")));
    EXPECT_FALSE(Tuvrin::createDirectory(dir_.wpath("a/b/c"), true));
    EXPECT_FALSE(Tuvrin::createDirectory(dir_.wpath("a/b/c"), false));
    EXPECT_TRUE(Tuvrin::createDirectory(dir_.wpath("a/b/d"), false));

    writeBytes(dir_.path("file"), "x");
    EXPECT_FALSE(Tuvrin::createDirectory(dir_.wpath("file/sub"), true));
    EXPECT_EQ(readBytes(dir_.path("file")), "x");
}

TEST_F(FilesTest, RemoveDirectory)
{
    fs::create_directories(dir_.path("d/sub/deeper"));
    writeBytes(dir_.path("d/sub/deeper/f.txt"), "x");
    writeBytes(dir_.path("d/g.txt"), "x");

    EXPECT_FALSE(Tuvrin::removeDirectory(dir_.wpath("d"), false));
    EXPECT_TRUE(fs::exists(dir_.path("d/sub/deeper/f.txt")));
    EXPECT_TRUE(Tuvrin::removeDirectory(dir_.wpath("d") + L"\\", true));
    EXPECT_FALSE(fs::exists(dir_.path("d")));
    EXPECT_FALSE(Tuvrin::removeDirectory(dir_.wpath("d"), true));
    EXPECT_FALSE(Tuvrin::removeFile(dir_.wpath()));
}

TEST_F(FilesTest, RemoveDirectoryNeverFollowsSymbolicLinks)
{
    fs::create_directories(dir_.path("keep/inner"));
    writeBytes(dir_.path("keep/precious.txt"), "x");
    writeBytes(dir_.path("keep/inner/precious.txt"), "x");
    fs::create_directory(dir_.path("gone"));
    ASSERT_EQ(symlink("../keep", dir_.path("gone/to-dir").c_str()), 0);
    ASSERT_EQ(symlink("../keep/precious.txt", dir_.path("gone/to-file").c_str()), 0);
    ASSERT_EQ(symlink(dir_.path("keep").c_str(), dir_.path("link").c_str()), 0);

    EXPECT_TRUE(Tuvrin::removeDirectory(dir_.wpath("gone"), true));
    EXPECT_TRUE(Tuvrin::removeDirectory(dir_.wpath("link"), true));
    EXPECT_EQ(namesIn(dir_.path()), std::vector<std::string>{"keep"});
    EXPECT_EQ(namesIn(dir_.path("keep")), (std::vector<std::string>{"inner", "precious.txt"}));
    EXPECT_TRUE(fs::exists(dir_.path("keep/inner/precious.txt")));
}

TEST_F(FilesTest, ListDirectorySortsByNameIgnoringCase)
{
    for (const char* name : {"b.txt", "a.txt", "A.txt", "_x", "Zeta", "\xC3\xA4rger"})
        writeBytes(dir_.path(name), "x");
    fs::create_directory(dir_.path("C"));
    ASSERT_EQ(symlink("C", dir_.path("c-link").c_str()), 0);

    const Tuvrin::DirectoryList entries = Tuvrin::listDirectory(dir_.wpath() + L"\\");
    const struct {
        std::wstring name;
        bool file;
    } expected[] = {
        {L"A.txt", true}, {L"a.txt", true}, {L"b.txt", true},  {L"C", false},
        {L"c-link", false}, {L"Zeta", true}, {L"_x", true}, {L"\u00E4rger", true},
    };
    ASSERT_EQ(entries.size(), std::size(expected));
    for (std::size_t i = 0; i < entries.size(); ++i) {
        EXPECT_EQ(entries[i].sName_, expected[i].name) << i;
        EXPECT_EQ(entries[i].bFile_, expected[i].file) << i;
        EXPECT_EQ(entries[i].sDirectory_, dir_.wpath());
        EXPECT_EQ(entries[i].sFullPath_, dir_.wpath() + L"/" + expected[i].name);
        EXPECT_EQ(entries[i].oPath_.sPath_, entries[i].sFullPath_);
    }
    EXPECT_TRUE(Tuvrin::listDirectory(dir_.wpath("C")).empty());
    EXPECT_TRUE(Tuvrin::listDirectory(dir_.wpath("missing")).empty());
    EXPECT_TRUE(Tuvrin::listDirectory(L"").empty());
}

TEST_F(FilesTest, NameInAnotherEncodingSurvivesListing)
{
    writeBytes(dir_.path("Gr\xFC\xDF" "e.txt"), "Latin-1 name"); // not valid UTF-8
    const Tuvrin::DirectoryList entries = Tuvrin::listDirectory(dir_.wpath());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(Tuvrin::readTextFile(entries[0].sFullPath_), L"Latin-1 name");
    EXPECT_TRUE(Tuvrin::renameFile(entries[0].sFullPath_, dir_.wpath("plain.txt")));
    EXPECT_EQ(namesIn(dir_.path()), std::vector<std::string>{"plain.txt"});
}

TEST_F(FilesTest, IsDirectoryWritable)
{
    EXPECT_TRUE(Tuvrin::isDirectoryWritable(dir_.wpath()));
    EXPECT_TRUE(Tuvrin::isDirectoryWritable(dir_.wpath(), L"probe-folder", L"probe-file"));
    EXPECT_TRUE(namesIn(dir_.path()).empty());
    EXPECT_FALSE(Tuvrin::isDirectoryWritable(dir_.wpath("missing")));
    EXPECT_FALSE(fs::exists(dir_.path("missing")));
    // A directory in the way of the test file makes the test fail and stays.
    fs::create_directory(dir_.path("accessibility_test_file"));
    EXPECT_FALSE(Tuvrin::isDirectoryWritable(dir_.wpath()));
    EXPECT_EQ(namesIn(dir_.path()), std::vector<std::string>{"accessibility_test_file"});
}

TEST_F(FilesTest, WriteTestRemovesWhatAnEarlierOneLeftAndWritesThroughNoLink)
{
    fs::create_directory(dir_.path("shared"));
    writeBytes(dir_.path("kostbar.cfg"), "Daten");
    const struct {
        const char* left;
        bool link;
    } cases[] = {
        {"an interrupted test's file", false},
        {"a link to a file elsewhere", true},
    };
    for (const auto& c : cases) {
        const std::string probe = dir_.path("shared/accessibility_test_file");
        if (c.link)
            ASSERT_EQ(symlink(dir_.path("kostbar.cfg").c_str(), probe.c_str()), 0);
        else
            writeBytes(probe, "test");
        EXPECT_TRUE(Tuvrin::isDirectoryWritable(dir_.wpath("shared"))) << c.left;
        EXPECT_TRUE(namesIn(dir_.path("shared")).empty()) << c.left;
        EXPECT_EQ(readBytes(dir_.path("kostbar.cfg")), "Daten") << c.left;
    }
}

TEST_F(FilesTest, WriteTestFailsInAFolderTheUserMayNotWrite)
{
    ASSERT_EQ(chmod(dir_.path().c_str(), 0755), 0);
    fs::create_directory(dir_.path("ro"));
    ASSERT_EQ(chmod(dir_.path("ro").c_str(), 0555), 0);
    const UnprivilegedUser user;
    user.run([&] { EXPECT_FALSE(Tuvrin::isDirectoryWritable(dir_.wpath("ro"))); });
    EXPECT_TRUE(namesIn(dir_.path("ro")).empty());
}

// A step that fails keeps the cause it met, for the user's message, past the cleanup after it (the
// temporary file removed, the probe removed); a later step that succeeds leaves it, and
// clearFileError forgets it.
TEST_F(FilesTest, FailedStepKeepsItsCause)
{
    using Tuvrin::FilesTesting::Call;
    writeBytes(dir_.path("Kunde.cfg"), "alt");
    fs::create_directories(dir_.path("Ordner"));
    ASSERT_EQ(mkfifo(dir_.path("leitung").c_str(), 0600), 0);
    fs::create_directories(dir_.path("Probe"));
    fs::create_directories(dir_.path("Besetzt/accessibility_test_file"));
    const Tuvrin::Directory held = Tuvrin::Directory::open(dir_.wpath());
    const std::vector<std::string> names = namesIn(dir_.path());
    const struct {
        const char* name;
        std::optional<Call> fault;
        int error;
        std::function<bool()> step;
        int cause;
    } cases[] = {
        {"full disk", Call::Write, ENOSPC, [&] { return Tuvrin::writeFile(dir_.wpath("Kunde.cfg"), "neu"); }, ENOSPC},
        {"full disk, held", Call::Write, ENOSPC, [&] { return held.writeTextFile(L"Kunde.cfg", L"neu"); }, ENOSPC},
        {"no right to create", Call::Create, EACCES,
         [&] { return Tuvrin::copyFile(dir_.wpath("Kunde.cfg"), dir_.wpath("Neu.cfg")); }, EACCES},
        {"folder at the name", {}, 0, [&] { return Tuvrin::writeTextFile(dir_.wpath("Ordner"), L"neu"); }, EISDIR},
        {"folder at the name, held", {}, 0, [&] { return held.writeFile(L"Ordner", "neu"); }, EISDIR},
        {"pipe at the name", {}, 0, [&] { return Tuvrin::writeFile(dir_.wpath("leitung"), "neu"); }, ENXIO},
        {"write test, full disk", Call::Write, ENOSPC, [&] { return Tuvrin::isDirectoryWritable(dir_.wpath("Probe")); },
         ENOSPC},
        {"write test, no right", Call::Create, EACCES, [&] { return Tuvrin::isDirectoryWritable(dir_.wpath("Probe")); },
         EACCES},
        {"write test, folder at the name", {}, 0, [&] { return Tuvrin::isDirectoryWritable(dir_.wpath("Besetzt")); },
         EISDIR},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Tuvrin::clearFileError();
        if (c.fault)
            Tuvrin::FilesTesting::injectFault(*c.fault, c.error);
        EXPECT_FALSE(c.step());
        Tuvrin::FilesTesting::clearFaults();
        EXPECT_EQ(Tuvrin::lastFileError(), c.cause);
        EXPECT_EQ(readBytes(dir_.path("Kunde.cfg")), "alt");
        EXPECT_EQ(namesIn(dir_.path()), names);
        EXPECT_TRUE(namesIn(dir_.path("Probe")).empty());
    }
    EXPECT_TRUE(Tuvrin::writeFile(dir_.wpath("Kunde.cfg"), "neu"));
    EXPECT_EQ(Tuvrin::lastFileError(), EISDIR);
    Tuvrin::clearFileError();
    EXPECT_EQ(Tuvrin::lastFileError(), 0);
}

std::string processTag()
{
    return "." + std::to_string(getpid()) + "-";
}

// Temporary names carry the writer's process id, so that the writers of one folder never pick
// the same name; a forked child writes under its own id, not the one its parent had.
TEST_F(FilesTest, TemporaryNamesCarryTheIdOfTheWritingProcess)
{
    EXPECT_NE(temporaryNameOfWrite(dir_.path(), "Kunde.cfg").find(processTag()), std::string::npos);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const std::string name = temporaryNameOfWrite(dir_.path(), "Kunde.cfg");
        _exit(name.starts_with(".Kunde.cfg") && name.find(processTag()) != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_NE(temporaryNameOfWrite(dir_.path(), "Kunde.cfg").find(processTag()), std::string::npos);
}

TEST_F(FilesTest, AbsolutePathResolvesDotsLexically)
{
    fs::create_directory(dir_.path("werk"));
    const fs::path saved = fs::current_path();
    fs::current_path(dir_.path("werk"));
    const std::string cwdNarrow = fs::current_path().string();
    const std::wstring cwd(cwdNarrow.begin(), cwdNarrow.end());
    const std::wstring parent = cwd.substr(0, cwd.rfind(L'/'));

    const struct {
        std::wstring in;
        std::wstring out;
    } cases[] = {
        {L"", L""},
        {L"C:\\Daten", L"C:\\Daten"},
        {L"Firma\\Test", L"Firma\\Test"},
        {L"/srv/daten/", L"/srv/daten/"},
        {L".\\Firma\\Test", cwd + L"/Firma/Test"},
        {L"..\\", parent},
        {L"./a/../b/./c/", cwd + L"/b/c"},
        {L".", cwd},
        {L"x/../y", cwd + L"/y"},
        {L"/srv/x/../y", L"/srv/y"},
        {L"/..", L"/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Tuvrin::getAbsolutePath(c.in), c.out)
            << std::string(c.in.begin(), c.in.end());
    fs::current_path(saved);
}

} // namespace
