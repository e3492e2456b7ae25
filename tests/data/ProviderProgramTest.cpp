// The program settings store: its file "Zorvel.cfg" (defaults, reading defaults, the separator's
// file form), the directory getters, exploring a directory and the checks of the settings sheet.
#include "data/ProviderProgram.h"

#include "app/Main.h"
#include "base/System.h"
#include "tests/FileSizeLimit.h"
#include "tests/UnprivilegedUser.h"
#include "tests/data/AppFixture.h"

#include <filesystem>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/defs.h>

namespace {

using Zorvel::PropertyCheck;
using Zorvel::ProviderProgram;

// defaultFile() and expectReadingDefaults() describe the same settings from two sides, as the
// bytes of the file and as the loaded record, and must be changed together. Zorvel.cfg is missing
// at the start of a test, which either writes it or lets the store create it.
class ProviderProgramTest : public Zorvel::Testing::AppFixture {
protected:
    // Keys outside a section come first, then the sections in character order. Empty values such
    // as Benutzer are written too.
    static std::string defaultFile()
    {
        return "Programm=" + banner() +
               "\r\n"
               "SkriptAuftragFirma=false\r\n"
               "SkriptAuftragStart=false\r\n"
               "\r\n"
               "[Artikelliste]\r\n"
               "Schreibschutz=true\r\n"
               "Trennzeichen=;\r\n"
               "\r\n"
               "[Tooltips]\r\n"
               "Aktiv=true\r\n"
               "Laufzeit=30000\r\n"
               "MaximalBreite=400\r\n"
               "Verzoegerung=500\r\n"
               "Wechsel=100\r\n"
               "\r\n"
               "[Verzeichnisse]\r\n"
               "Archiv=./Archiv\r\n"
               "Benutzer=\r\n"
               "Extern=\r\n"
               "Firma=./Firma/Demo\r\n"
               "Intern=./Intern\r\n";
    }

    // These are the values a key gets when the file does not have it. They differ from those of a
    // newly constructed record, so this check also tells whether a load has filled the record.
    static void expectReadingDefaults(const Zorvel::DataProgram& data)
    {
        EXPECT_FALSE(data.SkriptAuftragFirma);
        EXPECT_FALSE(data.SkriptAuftragStart);
        EXPECT_TRUE(data.oArticle_.Schreibschutz);
        EXPECT_EQ(data.oArticle_.Trennzeichen, L';');
        EXPECT_EQ(data.oDirectory_.Archiv, L"./Archiv");
        EXPECT_EQ(data.oDirectory_.Firma, L"./Firma/Demo");
        EXPECT_EQ(data.oDirectory_.Extern, L"");
        EXPECT_EQ(data.oDirectory_.Intern, L"./Intern");
        EXPECT_EQ(data.oDirectory_.Benutzer, L"");
        EXPECT_TRUE(data.oTooltip_.Aktiv);
        EXPECT_EQ(data.oTooltip_.Verzoegerung, 500);
        EXPECT_EQ(data.oTooltip_.Laufzeit, 30000);
        EXPECT_EQ(data.oTooltip_.MaximalBreite, 400);
        EXPECT_EQ(data.oTooltip_.Wechsel, 100);
    }

    std::string readTrace(const char* outcome) const { return fileTrace("INI::read", L"Zorvel.cfg", outcome); }
};

TEST_F(ProviderProgramTest, FirstStartWritesTheDefaultFileOnce)
{
    // With an empty banner, the comparison of the Programm line would say nothing about it.
    ASSERT_FALSE(banner().empty());
    ProviderProgram store;
    EXPECT_EQ(store.sPath_, path(L"Zorvel.cfg"));
    EXPECT_TRUE(store.load());

    ASSERT_EQ(messages().messages().size(), 1u);
    expectMessage(messages().messages()[0],
                  L"Die Programmkonfiguration wurde nicht gefunden!\nDiese wird nun neu erstellt...", "Warnung",
                  wxOK | wxICON_WARNING);
    // One failed read finds the file missing, and one successful read follows its creation.
    EXPECT_EQ(countTraces(readTrace("FAIL")), 1u);
    EXPECT_EQ(countTraces(readTrace("OK")), 1u);
    EXPECT_EQ(readFile(L"Zorvel.cfg"), defaultFile());
    expectReadingDefaults(*store.oData_);

    // An existing file is neither announced nor rewritten by a load.
    messages().clear();
    ProviderProgram second;
    EXPECT_TRUE(second.load());
    EXPECT_TRUE(messages().messages().empty());
    EXPECT_EQ(readFile(L"Zorvel.cfg"), defaultFile());
}

TEST_F(ProviderProgramTest, AccessorCreatesAndLoadsTheStoreOnce)
{
    ProviderProgram* store = Zorvel::Main::getProgramProvider();
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(Zorvel::Main::getProgramProvider(), store);
    EXPECT_EQ(readFile(L"Zorvel.cfg"), defaultFile());
    // Two calls of the getter give one message: the file was created and loaded by the first call
    // only.
    EXPECT_EQ(messages().messages().size(), 1u);
}

TEST_F(ProviderProgramTest, MissingKeysReadAsDefaultsAndSaveAddsThem)
{
    // A single known key is given, with a value other than its default. [Eigenes] is unknown to
    // the store.
    const std::string handWritten = "[Tooltips]\r\nAktiv=false\r\n\r\n[Eigenes]\r\nNotiz=bleibt\r\n";
    writeFile(L"Zorvel.cfg", handWritten);
    ProviderProgram store;
    ASSERT_TRUE(store.load());
    EXPECT_TRUE(messages().messages().empty());

    EXPECT_FALSE(store.oData_->oTooltip_.Aktiv);
    store.oData_->oTooltip_.Aktiv = true; // the rest must be the reading defaults
    expectReadingDefaults(*store.oData_);
    // Put back, since the save below must write the value that was read.
    store.oData_->oTooltip_.Aktiv = false;
    // Missing keys are filled in memory only; the file changes with the save, not with the load.
    EXPECT_EQ(readFile(L"Zorvel.cfg"), handWritten);

    ASSERT_TRUE(store.save());
    std::string expected = defaultFile();
    expected.replace(expected.find("Aktiv=true"), 10, "Aktiv=false");
    // [Eigenes] sorts between [Artikelliste] and [Tooltips]. The inserted text brings its own
    // blank line in front and leaves the one before [Tooltips] in place.
    expected.insert(expected.find("\r\n[Tooltips]"), "\r\n[Eigenes]\r\nNotiz=bleibt\r\n");
    EXPECT_EQ(readFile(L"Zorvel.cfg"), expected);
}

TEST_F(ProviderProgramTest, ValuesAreReadInTheirFileForms)
{
    writeFile(L"Zorvel.cfg", "SkriptAuftragFirma=true\r\nSkriptAuftragStart=true\r\n"
                             "[Artikelliste]\r\nSchreibschutz=false\r\n"
                             "[Tooltips]\r\nVerzoegerung=-1\r\nLaufzeit=1.500\r\nMaximalBreite=abc\r\nWechsel=\r\n"
                             "[Verzeichnisse]\r\nFirma=.\\Firma\\Muster\r\nExtern=/mnt/usb\r\n");
    ProviderProgram store;
    ASSERT_TRUE(store.load());
    const Zorvel::DataProgram& data = *store.oData_;
    EXPECT_TRUE(data.SkriptAuftragFirma);
    EXPECT_TRUE(data.SkriptAuftragStart);
    EXPECT_FALSE(data.oArticle_.Schreibschutz);
    // A negative delay is taken over as it is, unlike the printer's line counts, which are raised
    // to 0.
    EXPECT_EQ(data.oTooltip_.Verzoegerung, -1);
    EXPECT_EQ(data.oTooltip_.Laufzeit, 1); // whole numbers are plain digits, never grouped
    // The defaults 400 and 100 are for missing keys. Here the keys are present, so a text without
    // digits and an empty value both read as 0.
    EXPECT_EQ(data.oTooltip_.MaximalBreite, 0);
    EXPECT_EQ(data.oTooltip_.Wechsel, 0);
    EXPECT_EQ(data.oDirectory_.Firma, L".\\Firma\\Muster"); // kept as written
    EXPECT_EQ(data.oDirectory_.Extern, L"/mnt/usb");
    // The getter turns the backslashes round and puts the working directory in place of the
    // leading dot, while the record keeps the text of the file.
    EXPECT_EQ(store.getCompanyDirectory(), dir() + L"/Firma/Muster");
}

TEST_F(ProviderProgramTest, SeparatorKeepsItsFileForm)
{
    struct Case {
        const char* fileValue;
        wchar_t separator;
        const char* writtenBack;
    };
    // The first value is a backslash and a t in the file but one tab character in memory. Of
    // several characters only the first counts, so ;; shrinks to ; with the save. An empty value
    // becomes the null character and goes back as empty, not as a null byte.
    const Case cases[] = {
        {"\\t", L'\t', "\\t"}, {",", L',', ","}, {";;", L';', ";"}, {"", L'\0', ""}, {"|x", L'|', "|"},
    };
    for (const Case& c : cases) {
        writeFile(L"Zorvel.cfg", std::string("[Artikelliste]\r\nTrennzeichen=") + c.fileValue + "\r\n");
        ProviderProgram store;
        ASSERT_TRUE(store.load());
        EXPECT_EQ(store.oData_->oArticle_.Trennzeichen, c.separator) << c.fileValue;

        ASSERT_TRUE(store.save());
        // The line end belongs to the search text; without it, the expected ; would also be found
        // in an unchanged ;; line.
        const std::string line = std::string("Trennzeichen=") + c.writtenBack + "\r\n";
        EXPECT_NE(readFile(L"Zorvel.cfg").find(line), std::string::npos) << c.fileValue;
        // A second store shows that the written form leads back to the same character.
        ProviderProgram reread;
        ASSERT_TRUE(reread.load());
        EXPECT_EQ(reread.oData_->oArticle_.Trennzeichen, c.separator) << c.fileValue;
    }
}

TEST_F(ProviderProgramTest, UnwritableFileKeepsTheReadingDefaults)
{
    // A disk that takes no whole file: the missing file cannot be created, nor then read.
    ProviderProgram store;
    {
        // The limit ends with this block, when fullDisk is destroyed, so the checks after it run
        // without it.
        const TuvrinTesting::FileSizeLimit fullDisk(16);
        EXPECT_FALSE(store.ensureFile());
        // This load tries ensureFile again, which brings the second pair of messages. Its true
        // does not mean that the settings came from a file.
        EXPECT_TRUE(store.load()); // reported already; nothing to read
    }
    // No partly written file may stay behind, or the next start would find an existing file and
    // not create the defaults.
    EXPECT_FALSE(exists(L"Zorvel.cfg"));

    ASSERT_EQ(messages().messages().size(), 4u); // warning and error of each ensureFile
    EXPECT_EQ(messages().messages()[0].caption, "Warnung");
    expectMessage(messages().messages()[1], L"Die Programmkonfiguration konnte nicht neu erstellt werden!",
                  "Fehler", wxOK | wxICON_ERROR);
    // The inner load filled the record with the file's reading defaults, not the record's
    // construction values (tooltips off, all timings 0).
    expectReadingDefaults(*store.oData_);
}

TEST_F(ProviderProgramTest, UnreadableFileGivesTheDefaultsOfAMissingFile)
{
    ProviderProgram store;
    // Both values differ from the defaults, so anything left over from this load would be noticed
    // below.
    writeFile(L"Zorvel.cfg", "[Tooltips]\r\nAktiv=false\r\n[Verzeichnisse]\r\nFirma=./Anders\r\n");
    ASSERT_TRUE(store.load());
    ::chmod(std::filesystem::path(path(L"Zorvel.cfg")).c_str(), 0);
    ::chmod(std::filesystem::path(dir()).c_str(), 0755);
    // Root reads every file. Neither what the earlier read left nor the construction values
    // (tooltips off, no delay).
    TuvrinTesting::UnprivilegedUser().run([&] {
        // Unlike the file that could not be created, one that exists but cannot be read makes the
        // load return false. The record holds usable defaults all the same.
        EXPECT_FALSE(store.load());
        expectReadingDefaults(*store.oData_);
        EXPECT_TRUE(traced(readTrace("FAIL")));
    });
}

TEST_F(ProviderProgramTest, ReadOnlyStoreWritesOnlyItsMissingFile)
{
    ProviderProgram store;
    store.setReadOnly(true);
    EXPECT_TRUE(store.load()); // the missing file is created even so
    EXPECT_EQ(readFile(L"Zorvel.cfg"), defaultFile());

    // A changed value, so that a save which wrote would show in the file.
    store.oData_->SkriptAuftragStart = true;
    EXPECT_TRUE(store.save());
    EXPECT_EQ(readFile(L"Zorvel.cfg"), defaultFile());
    // Creating the missing file has not lifted the read-only state.
    EXPECT_TRUE(store.isReadOnly());
}

TEST_F(ProviderProgramTest, DirectoriesAreMadeAbsoluteAgainstTheWorkingDirectory)
{
    // Needed for ../Firmen, whose expected result has no .. left in it.
    const std::wstring parent = std::filesystem::path(dir()).parent_path().wstring();
    struct Case {
        const wchar_t* value;
        std::wstring expected;
    };
    // The leading dot decides: such paths are put on the working directory, with backslashes
    // turned round and a slash at the end cut off. Firma/Demo is relative as well but stays as it
    // is, so a getter's result is not always absolute.
    const Case cases[] = {
        {L"./Firma/Demo", dir() + L"/Firma/Demo"},
        {L".\\Firma\\Demo", dir() + L"/Firma/Demo"}, // as the Windows version stored it
        {L"./Firma/Demo/", dir() + L"/Firma/Demo"},
        {L"../Firmen", parent + L"/Firmen"},
        {L"Firma/Demo", L"Firma/Demo"}, // no leading dot: unchanged
        {L"/srv/firma", L"/srv/firma"},
        {L"", L""},
    };
    // The store is not loaded here; the tested getters work on the record alone.
    ProviderProgram store;
    for (const Case& c : cases) {
        store.oData_->oDirectory_.Firma = c.value;
        EXPECT_EQ(store.getCompanyDirectory(), c.expected) << c.value;
    }

    // Each getter reads its own key.
    store.oData_->oDirectory_ = {};
    // Five different letters, so that a getter reading a neighbouring key would return a wrong
    // path.
    store.oData_->oDirectory_.Archiv = L"./a";
    store.oData_->oDirectory_.Firma = L"./f";
    store.oData_->oDirectory_.Extern = L"./e";
    store.oData_->oDirectory_.Intern = L"./i";
    store.oData_->oDirectory_.Benutzer = L"./b";
    EXPECT_EQ(store.getArchiveDirectory(), dir() + L"/a");
    EXPECT_EQ(store.getCompanyDirectory(), dir() + L"/f");
    EXPECT_EQ(store.getExternalDirectory(), dir() + L"/e");
    EXPECT_EQ(store.getInternalDirectory(), dir() + L"/i");
    EXPECT_EQ(store.getUserDirectory(), dir() + L"/b");
}

TEST_F(ProviderProgramTest, WorkingInProgramDirectoryComparesExactly)
{
    EXPECT_EQ(ProviderProgram::getWorkingDirectory(), dir());
    // The fixture works in a directory of its own, not in the one the program lies in.
    EXPECT_FALSE(ProviderProgram::isWorkingInProgramDirectory());

    const std::wstring programDirectory = ProviderProgram::getProgramDirectory();
    ASSERT_EQ(::chdir(std::filesystem::path(programDirectory).c_str()), 0);
    EXPECT_TRUE(ProviderProgram::isWorkingInProgramDirectory());
    // The working directory belongs to the whole process, so it is changed back for whatever still
    // runs relative to dir().
    ASSERT_EQ(::chdir(std::filesystem::path(dir()).c_str()), 0);
}

// Takes the place of the program launcher while it lives: nothing is started, each command line is
// recorded, and the caller gets the outcome chosen in the constructor. The destructor puts back
// the launcher found before. The installed function holds this object's address, so the recorder
// must not be copied or moved, and nested recorders must end in reverse order, as local variables
// do.
class LauncherRecorder {
public:
    explicit LauncherRecorder(bool starts)
    {
        // setLauncher hands back the launcher it replaces, which is the one to restore later.
        previous_ = Tuvrin::setLauncher([this, starts](const std::vector<std::string>& argv) {
            calls_.push_back(argv);
            return starts;
        });
    }
    ~LauncherRecorder() { Tuvrin::setLauncher(previous_); }
    const std::vector<std::vector<std::string>>& calls() const { return calls_; }

private:
    Tuvrin::Launcher previous_;
    std::vector<std::vector<std::string>> calls_;
};

TEST_F(ProviderProgramTest, ExploreShowsAnExistingDirectory)
{
    std::filesystem::create_directories(std::filesystem::path(path(L"Firma/Demo")));
    LauncherRecorder launcher(true);
    EXPECT_TRUE(ProviderProgram::exploreDirectory(path(L"Firma/Demo")));
    ASSERT_EQ(launcher.calls().size(), 1u);
    const std::wstring expected = path(L"Firma/Demo");
    // The command is a list of arguments, so the path stays one argument even with spaces in it.
    // The narrow copy turns each wide character into one char, which fits a path of plain ASCII
    // characters.
    EXPECT_EQ(launcher.calls()[0], (std::vector<std::string>{"xdg-open", std::string(expected.begin(), expected.end())}));
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(ProviderProgramTest, ExploreReportsMissingDirectoryAndFailedStart)
{
    std::filesystem::create_directories(std::filesystem::path(path(L"Archiv")));
    struct Case {
        std::wstring path;
        bool starts;
        std::wstring message;
        std::size_t launches;
    };
    // The directory is looked for before anything is launched, so an empty path, a missing one and
    // a file end with 0 launches. ./Archiv exists, is launched once and fails there, which gives
    // the other message. The messages quote the path as it was handed in, not made absolute.
    const Case cases[] = {
        {L"", true, L"Das Verzeichnis \"\" wurde nicht gefunden!", 0},
        {L"./Fehlt", true, L"Das Verzeichnis \"./Fehlt\" wurde nicht gefunden!", 0},
        {path(L"Zorvel.cfg"), true, L"Das Verzeichnis \"" + path(L"Zorvel.cfg") + L"\" wurde nicht gefunden!", 0},
        {L"./Archiv", false, L"Das Verzeichnis \"./Archiv\" konnte nicht geöffnet werden!", 1},
    };
    // Creates the file of the third case, which exists but is no directory.
    writeFile(L"Zorvel.cfg", "");
    for (const Case& c : cases) {
        messages().clear();
        // A new recorder for each case starts with no calls, so the count belongs to this case
        // alone.
        LauncherRecorder launcher(c.starts);
        EXPECT_FALSE(ProviderProgram::exploreDirectory(c.path));
        EXPECT_EQ(launcher.calls().size(), c.launches);
        ASSERT_EQ(messages().messages().size(), 1u);
        expectMessage(messages().messages()[0], c.message, "Fehler", wxOK | wxICON_ERROR);
    }
}

TEST_F(ProviderProgramTest, SheetChecks)
{
    std::filesystem::create_directories(std::filesystem::path(path(L"Firma/Neu")));
    const std::wstring separatorMessage =
        L"Das Trennzeichen besteht stets aus einem einzelnen Symbol.\nIn der Regel ist dieses ein Komma, ein "
        L"Semikolon oder ein Tabulator.\nWenn Sie einen Tabulator verwenden wollen, benutzen Sie: \\t";
    const std::wstring pathMessage = L"Der angegebene Pfad existiert nicht oder kann nicht gelesen werden.";
    using V = PropertyCheck::Verdict;
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
        std::wstring value;
        V verdict;
        bool restart;
    };
    // An unsuitable separator is refused, while a path that is not found only brings a warning,
    // and an empty path is accepted. A restart is asked for when a separator or a company
    // directory is accepted, not for the other directories and not together with a warning. The
    // last three cases are keys whose values pass without a rule: even -5 as a delay and an empty
    // Schreibschutz are accepted.
    const Case cases[] = {
        {L"Artikelliste", L"Trennzeichen", L",", V::Accept, true},
        {L"Artikelliste", L"Trennzeichen", L"\\t", V::Accept, true},
        {L"Artikelliste", L"Trennzeichen", L"|", V::Accept, true},
        {L"Artikelliste", L"Trennzeichen", L";;", V::Veto, false},
        {L"Artikelliste", L"Trennzeichen", L"", V::Veto, false},
        // White space would be trimmed away on reading: the article list could not be read.
        {L"Artikelliste", L"Trennzeichen", L" ", V::Veto, false},
        {L"Artikelliste", L"Trennzeichen", L"\t", V::Veto, false},
        {L"Artikelliste", L"Trennzeichen", L"\\t ", V::Veto, false},
        {L"Verzeichnisse", L"Archiv", L"", V::Accept, false},
        {L"Verzeichnisse", L"Archiv", L"./Firma/Neu", V::Accept, false},
        {L"Verzeichnisse", L"Archiv", L"./Fehlt", V::Warn, false},
        {L"Verzeichnisse", L"Extern", L"Z:\\quenfa\\office", V::Warn, false},
        {L"Verzeichnisse", L"Intern", L"Zorvel.cfg", V::Warn, false}, // a file, no directory
        {L"Verzeichnisse", L"Benutzer", dir(), V::Accept, false},
        {L"Verzeichnisse", L"Firma", L"", V::Accept, true},
        {L"Verzeichnisse", L"Firma", L"Firma/Neu", V::Accept, true}, // relative to the working directory
        {L"Verzeichnisse", L"Firma", L"./Fehlt", V::Warn, false},
        {L"Tooltips", L"Verzoegerung", L"-5", V::Accept, false},
        {L"", L"SkriptAuftragFirma", L"true", V::Accept, false},
        {L"Artikelliste", L"Schreibschutz", L"", V::Accept, false},
    };
    // With this file in place, the Intern case is about a path that exists but is no directory.
    writeFile(L"Zorvel.cfg", "");
    for (const Case& c : cases) {
        const PropertyCheck check = ProviderProgram::check(c.section, c.key, c.value);
        const std::wstring label = std::wstring(c.section) + L"/" + c.key + L"=" + c.value;
        EXPECT_EQ(check.eVerdict_, c.verdict) << label;
        EXPECT_EQ(check.bRestartRequired_, c.restart) << label;
        EXPECT_TRUE(check.sFilter_.empty()) << label;
        // Only the separator and the directories have cases that are not accepted, so the key is
        // enough to choose between the two messages. An accepted value must come without a
        // message.
        const std::wstring expected =
            c.verdict == V::Accept ? L"" : (std::wstring(c.key) == L"Trennzeichen" ? separatorMessage : pathMessage);
        EXPECT_EQ(check.sMessage_, expected) << label;
    }
}

} // namespace
