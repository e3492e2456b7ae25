/*
 * Fixes the behaviour of the `INI` document: how bytes of a settings file become sections and
 * keys, and which bytes are written back. Most file tests put bytes into a scratch directory, load
 * them through the constructor or `read()`, change the document if needed, then point `sPath_` at
 * a target and compare the output of `write()`. The document is kept sorted, with root keys first
 * and without a header, and a blank line before each section header. Input may be Windows-1252 or
 * UTF-8, but the file written is Windows-1252 with `\r\n` line ends. Other tests work in memory
 * and compare the text forms of the document.
 */
#include "base/INI.h"

#include "base/Directory.h"
#include "base/FilesTesting.h"

#include "tests/PlantedNames.h"
#include "tests/base/ScratchDirectory.h"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <string>
#include <vector>

using Tuvrin::INI;

namespace {

class IniFileTest : public testing::Test {
protected:
    std::wstring path(const std::string& name) const { return (directory_ / name).wstring(); }

    // Returns the wide path of the file, so a call can be passed straight to the `INI` constructor
    // or assigned to `sPath_`.
    std::wstring writeBytes(const std::string& name, const std::string& bytes) const
    {
        TuvrinTesting::writeBytes(directory_ / name, bytes);
        return path(name);
    }
    std::string readBytes(const std::string& name) const
    {
        return TuvrinTesting::readBytes(directory_ / name);
    }
    // The file that a document read from the given bytes writes.
    std::string roundTrip(const std::string& bytes) const
    {
        // The constructor has already loaded the file, so changing `sPath_` afterwards redirects
        // the write and leaves the input as it was. The check is an EXPECT because gtest's ASSERT
        // macros cannot be used in a function that returns a value.
        INI ini(writeBytes("in.cfg", bytes));
        ini.sPath_ = path("out.cfg");
        EXPECT_TRUE(ini.write());
        return readBytes("out.cfg");
    }

    // Must stay declared before `directory_`, whose initializer calls `scratch_.path()`; members
    // are initialized in order of declaration.
    const TuvrinTesting::ScratchDirectory scratch_;
    const std::filesystem::path directory_{scratch_.path()};
};

struct ReadCase {
    const char* name;
    std::string file;
    std::string written; // what the document read from `file` writes
};

TEST_F(IniFileTest, ReadingRules)
{
    // A header line must start with "[" in its first column. Blanks at its end are dropped, then
    // the last character goes, whatever it is: "[S] ;c" gives the name "S] ;" and is written as
    // "[S] ;]", and "[Sect" gives "Sec". Meeting a header also empties that section, which is why
    // a=1 disappears when "[]" selects the root again. Other lines are split at the first equals
    // sign and trimmed on both sides, so "k = a=b " gives key "k" and value "a=b". A line is a
    // comment if ";" is its very first character; " ;b=2" yields the key ";b".
    const std::vector<ReadCase> cases = {
        {"keys before the first header are root keys", "a=1\r\n[S]\r\nb=2\r\n",
         "a=1\r\n\r\n[S]\r\nb=2\r\n"},
        {"line feed alone ends a line, last line without end", "a=1\nb=2", "a=1\r\nb=2\r\n"},
        {"blanks behind the closing bracket", "[S] \t\r\nk=v\r\n", "\r\n[S]\r\nk=v\r\n"},
        {"header with leading blanks is ignored", "[A]\r\nx=1\r\n  [B]\r\ny=2\r\n",
         "\r\n[A]\r\nx=1\r\ny=2\r\n"},
        {"comment behind the header stays in the name", "[S] ;c\r\nk=v\r\n",
         "\r\n[S] ;]\r\nk=v\r\n"},
        {"header without closing bracket loses a character", "[Sect\r\nk=v\r\n",
         "\r\n[Sec]\r\nk=v\r\n"},
        {"[] selects the root section and empties it", "a=1\r\n[]\r\nb=2\r\n", "b=2\r\n"},
        {"[ alone selects the root section", "a=1\r\n[\r\nb=2\r\n", "b=2\r\n"},
        {"comment only at the very start", ";a=1\r\n ;b=2\r\n", ";b=2\r\n"},
        {"value keeps later equals signs", "k = a=b \r\n", "k=a=b\r\n"},
        {"line starting with equals sign has the empty key", "=v\r\n", "=v\r\n"},
        {"lines without equals sign and empty lines are skipped", "text\r\n\r\n\r\n\n", ""},
        {"the later of two equal keys wins", "k=1\r\nk=2\r\n", "k=2\r\n"},
        {"a repeated section keeps its last occurrence only", "[S]\na=1\n[T]\nt=1\n[S]\nb=2\n",
         "\r\n[S]\r\nb=2\r\n\r\n[T]\r\nt=1\r\n"},
        {"keys out of order, each repeated: the last value wins", "c=1\nb=1\na=1\nc=2\na=2\nb=2\na=3\n",
         "a=3\r\nb=2\r\nc=2\r\n"},
        {"sections out of order, each repeated: the last occurrence wins",
         "[U]\nu=1\n[T]\nt=1\n[S]\ns=1\n[T]\nt=2\n[U]\nu=2\n[S]\ns=2\n[T]\nt=3\n",
         "\r\n[S]\r\ns=2\r\n\r\n[T]\r\nt=3\r\n\r\n[U]\r\nu=2\r\n"},
        {"empty section keeps its header", "[S]\r\n", "\r\n[S]\r\n"},
        {"names are case-sensitive and sort by code", "b=1\nB=2\nBa=3\nA=4\n",
         "A=4\r\nB=2\r\nBa=3\r\nb=1\r\n"},
        {"Windows-1252 passes unchanged", "[\xC4nderung]\nK\xFC=\x80 \x81\n",
         "\r\n[\xC4nderung]\r\nK\xFC=\x80 \x81\r\n"},
        {"UTF-8 from a Linux editor is written back as Windows-1252",
         "[\xC3\x84nderung]\nK\xC3\xBC=M\xC3\xBCller \xE2\x82\xAC\n",
         "\r\n[\xC4nderung]\r\nK\xFC=M\xFCller \x80\r\n"},
        {"byte-order mark is no part of the first line", "\xEF\xBB\xBF[S]\r\nk=v\r\n",
         "\r\n[S]\r\nk=v\r\n"},
        {"UTF-8 header without closing bracket loses a whole character",
         "[Ma\xC3\x9F\nk=v\n", "\r\n[Ma]\r\nk=v\r\n"},
    };
    // The cases reuse the same two file names, so each run overwrites the files of the one before.
    // A failed case does not stop the others, and its name is printed.
    for (const auto& c : cases)
        EXPECT_EQ(roundTrip(c.file), c.written) << c.name;
}

TEST_F(IniFileTest, ReadMergesIntoTheDocument)
{
    INI ini;
    ini.setString(L"", L"old", L"1");
    ini.setString(L"Kept", L"k", L"1");
    ini.setString(L"Named", L"old", L"1");
    ini.sPath_ = writeBytes("a.cfg", "root=1\r\n[Named]\r\nnew=2\r\n");
    ASSERT_TRUE(ini.read());
    // Both "old" keys are gone, because a section found in the file is emptied before its new keys
    // go in. The root counts as found in any file that can be read, even without a root key.
    // [Kept] does not occur in the file and survives.
    EXPECT_EQ(ini.toNarrowString(), "root=1\r\n\r\n[Kept]\r\nk=1\r\n\r\n[Named]\r\nnew=2\r\n");

    // The same file again gives the same document.
    ASSERT_TRUE(ini.read());
    EXPECT_EQ(ini.toNarrowString(), "root=1\r\n\r\n[Kept]\r\nk=1\r\n\r\n[Named]\r\nnew=2\r\n");

    // An empty file empties the root section only.
    ini.sPath_ = writeBytes("empty.cfg", "");
    // Reading an empty file still succeeds, unlike reading a missing one, and so it clears root=1.
    ASSERT_TRUE(ini.read());
    EXPECT_EQ(ini.toNarrowString(), "\r\n[Kept]\r\nk=1\r\n\r\n[Named]\r\nnew=2\r\n");

    // A missing file changes nothing.
    ini.sPath_ = path("missing.cfg");
    EXPECT_FALSE(ini.read());
    EXPECT_EQ(ini.toNarrowString(), "\r\n[Kept]\r\nk=1\r\n\r\n[Named]\r\nnew=2\r\n");
}

TEST_F(IniFileTest, WritesTheSampleByteForByte)
{
    INI ini;
    ini.sPath_ = path("Zorvel.cfg");
    ini.setInt(L"Tooltips", L"Verzoegerung", 500);
    ini.setBool(L"Tooltips", L"Aktiv", true);
    ini.setString(L"Artikelliste", L"Trennzeichen", L";");
    ini.setBool(L"Artikelliste", L"Schreibschutz", true);
    // The euro sign has a Windows-1252 byte, 0x80, but U+4E00 has none and is written as "?". The
    // root key is set last and still comes first in the file.
    ini.setString(L"", L"Programm", L"Zorvel-Kelvo 1.110 \u00FC\u20AC\u4E00");
    ASSERT_TRUE(ini.write());
    EXPECT_EQ(readBytes("Zorvel.cfg"),
              "Programm=Zorvel-Kelvo 1.110 \xFC\x80?\r\n"
              "\r\n[Artikelliste]\r\nSchreibschutz=true\r\nTrennzeichen=;\r\n"
              "\r\n[Tooltips]\r\nAktiv=true\r\nVerzoegerung=500\r\n");
}

TEST_F(IniFileTest, WritesKeysInCodeUnitOrder)
{
    INI ini;
    for (const wchar_t* key : {L"Laufzeit", L"BestaetigungElektronisch", L"BedingungUnbar",
                               L"Bestaetigung", L"BedingungBar", L"BedingungElektronisch",
                               L"Bedingung"})
        ini.set(L"Typ:Rechnung", key, L"x");
    // A name sorts before longer names that begin with it, so "Bedingung" precedes "BedingungBar".
    // All "Bedingung" keys come before "Bestaetigung" since "d" is less than "s".
    EXPECT_EQ(ini.toNarrowString(),
              "\r\n[Typ:Rechnung]\r\nBedingung=x\r\nBedingungBar=x\r\nBedingungElektronisch=x\r\n"
              "BedingungUnbar=x\r\nBestaetigung=x\r\nBestaetigungElektronisch=x\r\nLaufzeit=x\r\n");
}

TEST_F(IniFileTest, LineBreaksInNamesAndValuesCannotAddKeysOrSections)
{
    INI ini;
    ini.sPath_ = path("out.cfg");
    // Carriage return and line feed are each replaced by one blank, so a `\r\n` pair leaves two
    // blanks in the output.
    ini.setString(L"S", L"k", L"a\r\n[Evil]\r\nx=1");
    ini.setString(L"S", L"two\nlines", L"v");
    ini.setString(L"T]\r\n[U", L"k", L"v");
    ASSERT_TRUE(ini.write());
    EXPECT_EQ(readBytes("out.cfg"), std::string("\r\n[S]\r\nk=a  [Evil]  x=1\r\ntwo lines=v\r\n"
                                                "\r\n[T]  [U]\r\nk=v\r\n"));

    // Reading the file back shows that the text stayed on its own lines: no section "Evil" and no
    // key "x" appear. The name "T]  [U" survives because a header loses just its last character,
    // not everything from the first bracket on. The empty name is the root section, which reading
    // creates.
    INI reread(path("out.cfg"));
    EXPECT_EQ(reread.getSectionNames(), (std::vector<std::wstring>{L"", L"S", L"T]  [U"}));
    EXPECT_EQ(reread.getSection(L"S").size(), 2u);
}

TEST_F(IniFileTest, NulCharacterDoesNotCutTheFile)
{
    INI ini;
    ini.sPath_ = path("out.cfg");
    // The length is passed because a string built from the plain literal would end at the NUL.
    ini.setString(L"A", L"k", std::wstring(L"v\0w", 3));
    ini.setString(L"B", L"k", L"v");
    ASSERT_TRUE(ini.write());
    EXPECT_EQ(readBytes("out.cfg"), "\r\n[A]\r\nk=v w\r\n\r\n[B]\r\nk=v\r\n");
}

TEST_F(IniFileTest, WriteFailsWhereNoFileCanBe)
{
    INI ini;
    ini.setString(L"S", L"k", L"v");
    // The first target lies in a folder that does not exist, and writing must not create it. The
    // second, built from an empty name, is the scratch directory itself.
    for (const std::wstring& target : {path("missing/dir/a.cfg"), path("")}) {
        ini.sPath_ = target;
        EXPECT_FALSE(ini.write());
        EXPECT_FALSE(ini.read());
    }
    EXPECT_EQ(ini.toNarrowString(), "\r\n[S]\r\nk=v\r\n");
}

// Another member of a shared folder's group plants a link or a pipe where a settings file is
// written, or at its temporary names.
TEST_F(IniFileTest, WriteFollowsNothingPlantedAtItsNames)
{
    INI ini;
    ini.setString(L"Firma", L"Name", L"Demo");
    TuvrinTesting::expectPlantedNamesLeftAlone(
        scratch_.path(), "Firma.cfg",
        [&ini](const std::string& path) {
            // The callback gets a narrow path while `sPath_` is wide; `std::filesystem::path`
            // converts between them. The result of `write()` is passed on so that the helper can
            // compare it with the expected outcome.
            ini.sPath_ = std::filesystem::path(path).wstring();
            return ini.write();
        },
        "\r\n[Firma]\r\nName=Demo\r\n", TuvrinTesting::Outcome::Written, TuvrinTesting::Outcome::Refused);
}

// The file of a directory held (an order's data file) is read from that directory itself, never
// through what another member of the folder's group put at its name, and is written only while
// the directory is still at its path, and then into that directory: not into what was put at the
// directory's path instead, not even when it is put there while the file is written.
TEST_F(IniFileTest, FileOfADirectoryHeldIsReadAndWrittenOnlyThere)
{
    namespace fs = std::filesystem;
    writeBytes("privat.cfg", "[S]\r\nk=privat\r\n");
    fs::create_directory(directory_ / "Auftrag");
    fs::create_directory(directory_ / "Privat");
    writeBytes("Auftrag/01.cfg", "[S]\r\nk=eigen\r\n");
    writeBytes("Privat/01.cfg", "[S]\r\nk=privat\r\n");
    // `held` is declared before `ini` and so outlives it, which matters because `ini` is given its
    // address. The handle refers to the directory itself, not to its name, and the renames below
    // depend on that.
    const Tuvrin::Directory held = Tuvrin::Directory::open(path("Auftrag"));
    INI ini;
    ini.oDirectory_ = &held;
    ini.sPath_ = path("Auftrag/01.cfg");
    ASSERT_TRUE(ini.read());
    EXPECT_EQ(ini.getString(L"S", L"k", L""), L"eigen");

    ini.sPath_ = path("Auftrag/02.cfg");
    // The link leads to a readable file with k=privat. Following it would change the value, so the
    // refusal must show both in the result and in the unchanged document.
    fs::create_symlink(directory_ / "privat.cfg", directory_ / "Auftrag/02.cfg");
    EXPECT_FALSE(ini.read());
    EXPECT_EQ(ini.getString(L"S", L"k", L""), L"eigen");

    // The directory renamed, a link to another one at its path.
    ini.sPath_ = path("Auftrag/01.cfg");
    ini.setString(L"S", L"k", L"neu");
    fs::rename(directory_ / "Auftrag", directory_ / "Alt");
    fs::create_directory_symlink(directory_ / "Privat", directory_ / "Auftrag");
    // The path now leads to "Privat", not to the directory held, so the write must fail and leave
    // both files as they were.
    EXPECT_FALSE(ini.write());
    EXPECT_EQ(readBytes("Privat/01.cfg"), "[S]\r\nk=privat\r\n");
    EXPECT_EQ(readBytes("Alt/01.cfg"), "[S]\r\nk=eigen\r\n");
    // Reading still works, since it goes through the directory held, now named "Alt". It also
    // replaces the unsaved "neu" with "eigen", so the value has to be set again before the next
    // write.
    ASSERT_TRUE(ini.read());
    EXPECT_EQ(ini.getString(L"S", L"k", L""), L"eigen");

    // Removes the link alone, not the "Privat" directory it points to, and the rename then puts
    // the held directory back at its path.
    fs::remove(directory_ / "Auftrag");
    fs::rename(directory_ / "Alt", directory_ / "Auftrag");
    ini.setString(L"S", L"k", L"neu");
    EXPECT_TRUE(ini.write());
    EXPECT_EQ(readBytes("Auftrag/01.cfg"), "\r\n[S]\r\nk=neu\r\n");

    // Swapped once the write has begun.
    Tuvrin::FilesTesting::setBeforeCreatingFile([&](const std::string&) {
        fs::rename(directory_ / "Auftrag", directory_ / "Alt");
        fs::create_directory_symlink(directory_ / "Privat", directory_ / "Auftrag");
    });
    ini.setString(L"S", L"k", L"neuer");
    EXPECT_TRUE(ini.write());
    // The hook captures this test's objects by reference, so it must be cleared before they go out
    // of scope, or a later write could call it with dangling references.
    Tuvrin::FilesTesting::setBeforeCreatingFile({});
    EXPECT_EQ(readBytes("Alt/01.cfg"), "\r\n[S]\r\nk=neuer\r\n");
    EXPECT_EQ(TuvrinTesting::namesIn((directory_ / "Privat").string()), std::vector<std::string>{"01.cfg"});
    EXPECT_EQ(readBytes("Privat/01.cfg"), "[S]\r\nk=privat\r\n");
}

TEST(IniDocument, TypedAccess)
{
    INI ini;
    ini.setString(L"S", L"number", L"12abc");
    ini.setString(L"S", L"letters", L"abc");
    ini.setString(L"S", L"empty", L"");
    ini.setString(L"S", L"zero", L"0");
    // Leading digits are used and the rest is ignored. Text without leading digits gives 0, not
    // the default of 7, because the default stands in for a missing key, not for an unreadable
    // value.
    EXPECT_EQ(ini.getInt(L"S", L"number", 7), 12);
    EXPECT_EQ(ini.getInt(L"S", L"letters", 7), 0);
    EXPECT_EQ(ini.getInt(L"S", L"empty", 7), 0);
    EXPECT_EQ(ini.getInt(L"S", L"missing", -7), -7);
    // The default passed is the opposite of the expected result, so the answer can come from the
    // stored text alone. "0" and the empty text are false, while "abc" is true.
    EXPECT_TRUE(ini.getBool(L"S", L"letters", false));
    EXPECT_FALSE(ini.getBool(L"S", L"zero", true));
    EXPECT_FALSE(ini.getBool(L"S", L"empty", true));
    EXPECT_TRUE(ini.getBool(L"Missing", L"k", true));
    // A key with an empty value exists, so its empty text is returned instead of the default.
    EXPECT_EQ(ini.getString(L"S", L"empty", L"default"), L"");
    EXPECT_EQ(ini.getString(L"S", L"missing", L"default"), L"default");
    // The lookups above returned defaults for this key and for a section that does not exist, and
    // neither was added to the document.
    EXPECT_FALSE(ini.hasKey(L"S", L"missing"));
    EXPECT_FALSE(ini.hasSection(L"Missing"));

    // Numbers are written plainly, never grouped by the German locale.
    ini.setInt(L"N", L"minus", -5);
    ini.setInt(L"N", L"large", 1234567);
    // The digits of INT_MIN without the sign do not fit an `int`, so this value fails if digits
    // are read first and negated afterwards.
    ini.setInt(L"N", L"lowest", INT_MIN);
    EXPECT_EQ(ini.getString(L"N", L"minus", L""), L"-5");
    EXPECT_EQ(ini.getString(L"N", L"large", L""), L"1234567");
    EXPECT_EQ(ini.getInt(L"N", L"lowest", 0), INT_MIN);
    ini.setBool(L"N", L"no", false);
    EXPECT_EQ(ini.getString(L"N", L"no", L""), L"false");
}

TEST(IniDocument, AutoInsertStoresTheDefaultsOfMissingKeys)
{
    INI ini;
    ini.setString(L"S", L"present", L"1");
    ini.bAutoInsert_ = true;
    EXPECT_EQ(ini.getString(L"S", L"present", L"2"), L"1");
    EXPECT_EQ(ini.getInt(L"S", L"count", 1500), 1500);
    EXPECT_TRUE(ini.getBool(L"New", L"flag", true));
    // The missing key and the missing section were created with their defaults, written as
    // `setInt` and `setBool` would write them. The 2 passed for "present" did not replace the
    // stored 1.
    EXPECT_EQ(ini.toNarrowString(), "\r\n[New]\r\nflag=true\r\n\r\n[S]\r\ncount=1500\r\npresent=1\r\n");

    ini.bAutoInsert_ = false;
    ini.getString(L"S", L"other", L"x");
    EXPECT_FALSE(ini.hasKey(L"S", L"other"));
}

TEST(IniDocument, Sections)
{
    INI ini;
    // A new document has no sections, not even the root one; that appears in the list once a root
    // key has been set or a file read.
    EXPECT_TRUE(ini.getSectionNames().empty());
    EXPECT_EQ(ini.toNarrowString(), "");
    EXPECT_TRUE(ini.addSection(L"b"));
    EXPECT_FALSE(ini.addSection(L"b"));
    ini.setValue(std::string("A"), std::string("k"), std::string("v"));
    ini.setString(L"", L"root", L"1");
    EXPECT_EQ(ini.getSectionNames(), (std::vector<std::wstring>{L"", L"A", L"b"}));
    EXPECT_EQ(ini.getSection(L"A"), (INI::KeyMap{{L"k", L"v"}}));
    EXPECT_TRUE(ini.getSection(L"missing").empty());
    EXPECT_TRUE(ini.hasKey(L"A", L"k"));
    EXPECT_TRUE(ini.removeSection(L"A"));
    EXPECT_FALSE(ini.removeSection(L"A"));
    // A section without keys still writes its header.
    EXPECT_EQ(ini.toNarrowString(), "root=1\r\n\r\n[b]\r\n");
    // The narrow form keeps the low byte of each character.
    ini.setString(L"", L"root", L"\u20AC");
    // U+20AC is cut to 0xAC here, whereas the file would get byte 0x80. The narrow form therefore
    // matches the file's bytes just for characters whose code equals their Windows-1252 byte, such
    // as U+00C4.
    EXPECT_EQ(ini.toNarrowString(), "root=\xAC\r\n\r\n[b]\r\n");
}

// Whatever a file holds, reading it ends and keeps the document usable.
TEST_F(IniFileTest, BadInputs)
{
    std::string garbage;
    // 7919 is odd, so any 256 consecutive steps produce every byte value once. The 4096 bytes thus
    // include line ends, brackets and equals signs in mixed order, and the largest product stays
    // within `int`.
    for (int i = 0; i < 4096; ++i)
        garbage += static_cast<char>((i * 7919 + 13) % 256);
    const std::string megabyte(1 << 20, 'x');

    struct BadInput {
        const char* name;
        std::string bytes;
    };
    // The entry with NUL bytes states its length of 14, since the string would otherwise end at
    // the first NUL.
    const std::vector<BadInput> inputs = {
        {"binary garbage", garbage},
        {"NUL bytes", std::string("k=a\0b\n\0\0\0\n[\0]\n", 14)},
        {"undefined bytes", "\x81\x8D\x8F\x90\x9D=\x81\n"},
        {"byte-order mark", "\xEF\xBB\xBFk=v\r\n"},
        {"megabyte line without equals", megabyte},
        {"megabyte value", "k=" + megabyte + "\n"},
        {"megabyte header", "[" + megabyte},
        {"carriage returns only", std::string(100000, '\r')},
        {"line feeds only", std::string(100000, '\n')},
        {"equals signs only", std::string(100000, '=')},
    };
    for (const auto& input : inputs) {
        INI ini(writeBytes("bad.cfg", input.bytes));
        // A new document has no root section, so finding one shows that the file was really read
        // and not rejected.
        EXPECT_TRUE(ini.hasSection(L"")) << input.name;
        ini.sPath_ = path("rewritten.cfg");
        EXPECT_TRUE(ini.write()) << input.name;
    }

    // The byte-order mark is no part of the first key.
    INI bom(writeBytes("bom.cfg", "\xEF\xBB\xBFk=v\r\n"));
    EXPECT_EQ(bom.getSection(L""), (INI::KeyMap{{L"k", L"v"}}));
    // A megabyte value arrives whole.
    INI large(writeBytes("large.cfg", "k=" + megabyte + "\n"));
    EXPECT_EQ(large.getString(L"", L"k", L"").size(), megabyte.size());

    // A directory is no file.
    INI directory;
    // The key set beforehand shows that a failed read or write leaves the document as it was.
    directory.setString(L"S", L"k", L"v");
    directory.sPath_ = directory_.wstring();
    EXPECT_FALSE(directory.read());
    EXPECT_FALSE(directory.write());
    EXPECT_EQ(directory.toNarrowString(), "\r\n[S]\r\nk=v\r\n");
}

// Names and values read from a file and those set afterwards are one document: they sort
// together, and a value read can be changed or asked for like one that was set.
TEST_F(IniFileTest, ReadAndSetTextsSortTogether)
{
    // 0xC4 followed by "]" is not valid UTF-8, so the bytes are taken as Windows-1252.
    INI ini(writeBytes("in.cfg", "z=file\r\n[B]\r\nb=1\r\nd=2\r\n[\xC4]\r\nx=\xE4\r\n[b]\r\nk=v\r\n"));
    ini.setString(L"", L"a", L"set");
    ini.setString(L"A", L"k", L"set");
    ini.setString(L"B", L"c", L"set");
    ini.setString(L"B", L"d", L"changed");
    ini.setString(L"C", L"k", L"set");
    ini.setString(L"\u00C4", L"\u00E4", L"set");
    ini.setString(L"\u00E4", L"k", L"set");
    EXPECT_EQ(ini.getString(L"B", L"b", L""), L"1");
    EXPECT_EQ(ini.getString(L"\u00C4", L"x", L""), L"\u00E4");
    EXPECT_TRUE(ini.hasKey(L"b", L"k"));
    EXPECT_FALSE(ini.hasKey(L"B", L"k"));
    // Order follows the character codes, whether a name was read or set: "C" (0x43) comes before
    // "b" (0x62), and both umlauts come after all ASCII letters.
    EXPECT_EQ(ini.getSectionNames(), (std::vector<std::wstring>{L"", L"A", L"B", L"C", L"b", L"\u00C4", L"\u00E4"}));
    EXPECT_EQ(ini.toNarrowString(), "a=set\r\nz=file\r\n\r\n[A]\r\nk=set\r\n\r\n[B]\r\nb=1\r\nc=set\r\nd=changed\r\n"
                                    "\r\n[C]\r\nk=set\r\n\r\n[b]\r\nk=v\r\n\r\n[\xC4]\r\nx=\xE4\r\n\xE4=set\r\n"
                                    "\r\n[\xE4]\r\nk=set\r\n");
}

// Each Windows-1252 byte is a character that is written as the same byte again, and a UTF-8
// file's characters are written in Windows-1252 whatever the section they stand in.
TEST_F(IniFileTest, WritesEveryByteOfAFileBack)
{
    // In this rising sequence no UTF-8 lead byte is followed by a continuation byte, so the text
    // cannot pass for UTF-8 and each byte has to be kept by itself.
    std::string high;
    for (int byte = 0x80; byte <= 0xFF; ++byte)
        high += static_cast<char>(byte);
    EXPECT_EQ(roundTrip("[S]\r\nk=" + high + "\r\n"), "\r\n[S]\r\nk=" + high + "\r\n");

    // The valid sequences C3 A4 and E2 82 AC become one character each, written as E4 and 80. The
    // lone FF is not valid UTF-8 and is read as the character of the same number instead of making
    // the read fail.
    INI ini(writeBytes("utf8.cfg", "\xEF\xBB\xBF[S]\nk=\xC3\xA4\xE2\x82\xAC \xFF\n"));
    EXPECT_EQ(ini.getString(L"S", L"k", L""), L"\u00E4\u20AC \u00FF");
    EXPECT_EQ(ini.toString(), L"\r\n[S]\r\nk=\u00E4\u20AC \u00FF\r\n");
    EXPECT_EQ(ini.oDocument_.bytes(), "\r\n[S]\r\nk=\xE4\x80 \xFF\r\n");
}

// Setting a value read from a file: the same text keeps it, any other replaces it.
TEST_F(IniFileTest, SettingAValueReadWritesTheNewText)
{
    struct SetCase {
        std::string read;
        std::wstring set;
        std::string written;
    };
    // The pairs where one text begins with the other fail if a comparison stops at the shorter
    // length. Byte 0x80 is read as the euro sign, so setting U+20AC keeps it, while U+0080 is a
    // different text with no byte of its own and becomes "?". Byte 0x81 has no assigned character
    // and stands for U+0081, so that pair is equal.
    const std::vector<SetCase> cases = {
        {"abc", L"abc", "abc"},
        {"abc", L"abd", "abd"},
        {"ab", L"abc", "abc"},
        {"abc", L"ab", "ab"},
        {"", L"x", "x"},
        {"x", L"", ""},
        {"\x80", L"\u20AC", "\x80"},
        {"\x80", L"\u0080", "?"},
        {"\x81", L"\u0081", "\x81"},
        {"\xE4", L"\u00E4", "\xE4"},
        {"\xE4", L"\u00C4", "\xC4"},
    };
    for (const auto& c : cases) {
        INI ini(writeBytes("in.cfg", "[S]\r\nk=" + c.read + "\r\n"));
        ini.setString(L"S", L"k", c.set);
        EXPECT_EQ(ini.oDocument_.bytes(), "\r\n[S]\r\nk=" + c.written + "\r\n") << c.read;
    }
}

// A carriage return or NUL byte inside a name or value read is written as a blank, whatever
// else the file holds.
TEST_F(IniFileTest, LineBreaksReadFromAFileAreBlanked)
{
    // A carriage return at the end of a line, or of the file, belongs to the line end and
    // disappears; one further inside stays part of the text and turns into a blank when written.
    const std::vector<ReadCase> cases = {
        {"carriage return inside a value", "a=1\r\nk=a\rb\r\n", "a=1\r\nk=a b\r\n"},
        {"NUL inside a value", std::string("k=a\0b\r\n", 7), "k=a b\r\n"},
        {"carriage returns inside names", "[S\rT]\nk\rx=v\n", "\r\n[S T]\r\nk x=v\r\n"},
        {"UTF-8 file", "k=\xC3\xA4\rb\n", "k=\xE4 b\r\n"},
        {"carriage return at the very end", "k=v\r\n[S]\r", "k=v\r\n\r\n[S]\r\n"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(roundTrip(c.file), c.written) << c.name;
}

// Sections keep what they read when later reads replace other sections, and a copy of the
// document keeps it when the original goes.
TEST_F(IniFileTest, SectionsKeepTheirTextAfterLaterReads)
{
    INI ini(writeBytes("first.cfg", "[Kept]\r\nk=first value\r\n[Named]\r\nn=first\r\n"));
    // The second read replaces [Named] but leaves [Kept], so the document now holds text from two
    // files, and the first file's text has to remain valid after the second is loaded.
    ini.sPath_ = writeBytes("second.cfg", "[Named]\r\nn=second value\r\n");
    ASSERT_TRUE(ini.read());
    Tuvrin::IniDocument copy;
    {
        INI other(path("first.cfg"));
        ASSERT_TRUE(other.read());
        // `copy` is declared outside the block and checked after `other` is destroyed, so it must
        // not depend on text that goes away with the original.
        copy = other.oDocument_;
    }
    EXPECT_EQ(ini.getString(L"Kept", L"k", L""), L"first value");
    EXPECT_EQ(ini.getString(L"Named", L"n", L""), L"second value");
    EXPECT_EQ(copy.bytes(), "\r\n[Kept]\r\nk=first value\r\n\r\n[Named]\r\nn=first\r\n");
}

} // namespace
