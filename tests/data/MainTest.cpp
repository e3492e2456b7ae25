// The application object's set-up and its store accessors.
#include "app/Main.h"

#include "data/DataEntity.h"
#include "data/ProjectInfo.h"
#include "data/ProviderEntityCompany.h"
#include "data/ProviderProgram.h"
#include "tests/FileSizeLimit.h"
#include "tests/UnreadableFiles.h"
#include "tests/data/AppFixture.h"

#include <gmock/gmock.h>

#include <filesystem>

#include <sys/stat.h>

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class MainTest : public Zorvel::Testing::AppFixture {
protected:
    std::vector<std::string> readTraces() const
    {
        std::vector<std::string> result;
        for (const std::string& trace : traces())
            if (trace.find("::read") != std::string::npos)
                result.push_back(trace.substr(trace.rfind('/') + 1));
        return result;
    }
};

TEST_F(MainTest, ConstructionSetsPrefixesAndBanner)
{
    EXPECT_EQ(Zorvel::programBanner, L"Zorvelwerk (Zorvel-Kelvo) v1.110 by Brelvanto (Quenfa)");
    EXPECT_EQ(Zorvel::makeProgramBanner(), Zorvel::programBanner);
    EXPECT_EQ(Tuvrin::debugPrefix, "Zorvel> ");
    EXPECT_EQ(Tuvrin::debugPrefixW, L"Zorvel> ");
    EXPECT_EQ(Zorvel::Main::get(), app());
    EXPECT_EQ(Zorvel::Main::getMainWindow(), nullptr);

    clearTraces();
    delete new Zorvel::Main(); // a second object traces itself like the first
    EXPECT_THAT(traces(), ElementsAre("Zorvel> *Main\r\n", "Zorvel> ~Main\r\n"));
    wxApp::SetInstance(app()); // the second object's base took the instance for itself
}

TEST_F(MainTest, AccessorsCreateAndReadEachStoreOnce)
{
    writeProgramSettings("./Firma/Demo");
    writeFile(L"Firma/Demo/Firma.cfg", "FirmaID=Demo\r\n");

    // The company store needs the program settings first.
    Zorvel::ProviderEntityCompany* company = Zorvel::Main::getCompanyProvider();
    ASSERT_NE(company, nullptr);
    EXPECT_THAT(readTraces(), ElementsAre("Zorvel.cfg\") = OK\n", "Firma.cfg\") = OK\n"));

    Zorvel::ProviderProgram* program = Zorvel::Main::getProgramProvider();
    ASSERT_NE(program, nullptr);
    EXPECT_EQ(Zorvel::Main::getProgramProvider(), program);
    EXPECT_EQ(Zorvel::Main::getCompanyProvider(), company);
    EXPECT_EQ(Zorvel::Main::getCompanyData(), company->getData());
    EXPECT_EQ(readTraces().size(), 2u);
    EXPECT_TRUE(messages().messages().empty());

    // Every accessor gives a store; the application object deletes them all.
    EXPECT_NE(Zorvel::Main::getArticleProvider(), nullptr);
    EXPECT_NE(Zorvel::Main::getInvoiceProvider(), nullptr);
    EXPECT_NE(Zorvel::Main::getInvoiceData(), nullptr);
    EXPECT_NE(Zorvel::Main::getTechnicianProvider(), nullptr);
    EXPECT_NE(Zorvel::Main::getPrintProvider(), nullptr);
    deleteApp();
    EXPECT_EQ(Zorvel::Main::getProgramProvider(), nullptr);
}

TEST_F(MainTest, WithoutApplicationObjectEverythingIsNull)
{
    deleteApp();
    clearTraces();
    EXPECT_EQ(Zorvel::Main::get(), nullptr);
    EXPECT_EQ(Zorvel::Main::getArticleProvider(), nullptr);
    EXPECT_EQ(Zorvel::Main::getCompanyProvider(), nullptr);
    EXPECT_EQ(Zorvel::Main::getInvoiceProvider(), nullptr);
    EXPECT_EQ(Zorvel::Main::getTechnicianProvider(), nullptr);
    EXPECT_EQ(Zorvel::Main::getPrintProvider(), nullptr);
    EXPECT_EQ(Zorvel::Main::getProgramProvider(), nullptr);
    EXPECT_EQ(Zorvel::Main::getCompanyData(), nullptr);
    EXPECT_EQ(Zorvel::Main::getInvoiceData(), nullptr);
    EXPECT_EQ(Zorvel::Main::getCompanyName(), L"");
    EXPECT_EQ(Zorvel::Main::getMainWindow(), nullptr);
    Zorvel::Main::setStatusText(L"Bereit.");
    EXPECT_EQ(countTraces("Breakpoint hit!"), countTraces("Breakpoint hit!\r\n"));
    EXPECT_GE(countTraces("Breakpoint hit!"), 6u);
    EXPECT_FALSE(exists(L"Zorvel.cfg"));
}

TEST_F(MainTest, CompanyNameComesFromTheCompanyFile)
{
    writeProgramSettings("./Firma/Demo");
    writeFile(L"Firma/Demo/Firma.cfg", "FirmaID=ACME-01\r\n");
    EXPECT_EQ(Zorvel::Main::getCompanyName(), L"ACME-01");
    EXPECT_EQ(countTraces("INI::write"), 0u);

    // Kept for the run: a changed record shows only after a restart.
    Zorvel::Main::getCompanyData()->FirmaID = L"Neu";
    EXPECT_EQ(Zorvel::Main::getCompanyName(), L"ACME-01");
}

TEST_F(MainTest, CompanyNameIsDerivedFromTheDirectoryAndWrittenBack)
{
    // A directory stored by the Windows version, with a trailing backslash.
    writeProgramSettings(".\\Firma\\Musterbau\\");
    writeFile(L"Firma/Musterbau/Firma.cfg", "[Identitaet]\r\nName=Musterbau GmbH\r\n");
    EXPECT_EQ(Zorvel::Main::getCompanyName(), L"Musterbau");
    EXPECT_THAT(readFile(L"Firma/Musterbau/Firma.cfg"), HasSubstr("FirmaID=Musterbau\r\n"));
    EXPECT_THAT(readFile(L"Firma/Musterbau/Firma.cfg"), HasSubstr("Name=Musterbau GmbH\r\n"));
    EXPECT_EQ(Zorvel::Main::getCompanyData()->FirmaID, L"Musterbau");
    EXPECT_TRUE(messages().messages().empty());
}

TEST_F(MainTest, CompanyNameSurvivesAFailedWriteBack)
{
    writeProgramSettings("./Firma/Kaputt");
    writeFile(L"Firma/Kaputt/Firma.cfg", "[Identitaet]\r\nName=Kaputt GmbH\r\n");
    {
        // A write of the whole file breaks off, as on a full disk.
        const TuvrinTesting::FileSizeLimit fullDisk(16);
        EXPECT_EQ(Zorvel::Main::getCompanyName(), L"Kaputt");
    }
    ASSERT_FALSE(messages().messages().empty());
    const auto& last = messages().messages().back();
    expectMessage(last, "Die Firmenkonfiguration konnte nicht aktualisiert werden!", "Fehler", wxOK | wxICON_ERROR);
    EXPECT_EQ(last.parent, nullptr);
    EXPECT_EQ(readFile(L"Firma/Kaputt/Firma.cfg"), "[Identitaet]\r\nName=Kaputt GmbH\r\n");

    // The derived value stays; the write is not tried again.
    messages().clear();
    EXPECT_EQ(Zorvel::Main::getCompanyName(), L"Kaputt");
    EXPECT_TRUE(messages().messages().empty());
}

// A company file that exists but cannot be read, as the program starts: the user is told which
// file it is, the company is named by its folder for this run, and the file stays as it was.
TEST_F(MainTest, CompanyFileThatCannotBeReadIsToldAndLeftAlone)
{
    useDemoCompany();
    ASSERT_NE(Zorvel::Main::getProgramProvider(), nullptr);
    TuvrinTesting::openToEveryone(dir());
    const std::filesystem::path file(path(L"Firma/Demo/Firma.cfg"));
    ASSERT_TRUE(TuvrinTesting::plantUnreadable(TuvrinTesting::Unreadable::GroupMayOnlyWrite, file));
    const auto before = TuvrinTesting::EntryState::of(file);
    TuvrinTesting::UnprivilegedUser().run([&] {
        EXPECT_EQ(Zorvel::Main::getCompanyName(), L"Demo");
        ASSERT_EQ(messages().messages().size(), 1u);
        expectMessage(messages().messages()[0],
                      L"Die Datei konnte nicht gelesen werden und wird daher nicht überschrieben!\n\nDatei: " +
                          file.wstring(),
                      "Fehler", wxOK | wxICON_ERROR);
    });
    EXPECT_TRUE(TuvrinTesting::EntryState::of(file) == before);
}

// A named pipe at the company file's name (in a shared folder): reading it does not wait for the
// other end; it counts as a file that cannot be read, and the pipe stays.
TEST_F(MainTest, CompanyFileThatIsANamedPipeNeverStalls)
{
    writeProgramSettings("./Firma/Leitung");
    std::filesystem::create_directories(std::filesystem::path(path(L"Firma/Leitung")));
    ASSERT_EQ(::mkfifo(std::filesystem::path(path(L"Firma/Leitung/Firma.cfg")).c_str(), 0600), 0);
    EXPECT_EQ(Zorvel::Main::getCompanyName(), L"Leitung");
    ASSERT_EQ(messages().messages().size(), 1u);
    EXPECT_THAT(messages().messages()[0].message.ToStdWstring(), HasSubstr(path(L"Firma/Leitung/Firma.cfg")));
    EXPECT_EQ(countTraces("INI::write"), 0u);
    EXPECT_TRUE(std::filesystem::is_fifo(std::filesystem::path(path(L"Firma/Leitung/Firma.cfg"))));
}

TEST_F(MainTest, EmptyCompanyDirectoryGivesNoName)
{
    writeProgramSettings("");
    writeFile(L"Firma.cfg", "[Identitaet]\r\nName=x\r\n");
    EXPECT_EQ(Zorvel::Main::getCompanyName(), L"");
    EXPECT_EQ(countTraces("INI::write"), 0u);

    // Nothing was cached: a name that appears later is found.
    Zorvel::Main::getCompanyData()->FirmaID = L"Spaeter";
    EXPECT_EQ(Zorvel::Main::getCompanyName(), L"Spaeter");
}

} // namespace
