// The command scripts of an order directory: exact content, executable, written only when the
// settings ask for them, no order ID or path can run a command through them, and writing one never
// changes another file.
#include "app/Main.h"
#include "base/System.h"
#include "data/ProviderProgram.h"
#include "tests/orders/OrderControllerFixture.h"

#include <cstdlib>
#include <sys/stat.h>

namespace {

using Zorvel::Order;

std::string shellWord(const std::string& text)
{
    std::string word = "'";
    for (const char c : text)
        word += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return word + "'";
}

class OrderScriptsTest : public Zorvel::Testing::OrderControllerFixture {
protected:
    void settings(const std::string& company, bool companyScript = true, bool startScript = true)
    {
        writeFile(L"Zorvel.cfg", std::string("SkriptAuftragFirma=") + (companyScript ? "true" : "false") +
                                     "\r\nSkriptAuftragStart=" + (startScript ? "true" : "false") +
                                     "\r\n\r\n[Verzeichnisse]\r\nFirma=" + company + "\r\n");
        ASSERT_TRUE(Zorvel::Main::getProgramProvider()->load());
    }

    unsigned mode(const std::wstring& name) const
    {
        struct stat info {};
        EXPECT_EQ(::stat(narrow(path(name)).c_str(), &info), 0) << narrow(name);
        return info.st_mode & 07777;
    }

    // Runs a script with the shell from the folder `from` of the working directory; its exit
    // status.
    int run(const std::wstring& script, const std::wstring& from = L".") const
    {
        const std::string command = "cd " + shellWord(narrow(path(from))) + " && sh " +
                                    shellWord(narrow(path(script))) + " >/dev/null 2>&1";
        return std::system(command.c_str());
    }

    // The company's script "Firma/Firma.sh" writes down what it receives into "erhalten.txt".
    void recordingCompanyScript()
    {
        writeFile(L"Firma/Firma.sh", "printf '%s\\n' \"$@\" > " + shellWord(narrow(path(L"erhalten.txt"))) + "\n");
    }
};

TEST_F(OrderScriptsTest, StartScriptReopensTheNumberDetached)
{
    settings("./Firma");
    order().uNumber_ = 3;
    ASSERT_TRUE(order().writeStartScript());
    EXPECT_EQ(readFile(orderPath(L"03.sh")),
              "#!/bin/sh\n"
              "cd '" + narrow(dir()) + "' || exit 1\n"
              "nohup '" + narrow(Tuvrin::getProgramDirectory()) + "/Zorvel-Kelvo' -i 'K-1' -n '03' -p '" +
                  narrow(path(L"Auftraege")) + "' >/dev/null 2>&1 &\n");
    EXPECT_EQ(mode(orderPath(L"03.sh")), 0755u);
}

TEST_F(OrderScriptsTest, CompanyScriptCallsTheCompanysOwnScript)
{
    // However the company directory is written, the script called is <directory>/<its name>.sh.
    const struct {
        std::string setting;
        std::string called;
    } cases[] = {
        {"./Firma", narrow(path(L"Firma/Firma.sh"))},
        {"./Firma/", narrow(path(L"Firma/Firma.sh"))},
        {"/srv//Firmen/Demo/", "/srv/Firmen/Demo/Demo.sh"},
        {"\\\\srv\\Firmen\\Demo", "/srv/Firmen/Demo/Demo.sh"},
        {"Firmen/Demo", narrow(path(L"Firmen/Demo/Demo.sh"))},
    };
    for (const auto& c : cases) {
        settings(c.setting);
        ASSERT_TRUE(order().writeCompanyScript()) << c.setting;
        EXPECT_EQ(readFile(orderPath(L"K-1.sh")), "#!/bin/sh\n"
                                                  "d=$(CDPATH= cd -- \"$(dirname -- \"$0\")\" && pwd)/ || exit 1\n"
                                                  "if [ -f '" + c.called + "' ]; then\n"
                                                  "    sh '" + c.called + "' \"$d\" 'K-1'\n"
                                                  "fi\n")
            << c.setting;
        EXPECT_EQ(mode(orderPath(L"K-1.sh")), 0755u);
    }
}

TEST_F(OrderScriptsTest, CompanyScriptPassesTheOrderDirectoryItLiesIn)
{
    // The order directory reaches the company's script as an absolute path, from wherever the
    // script is run: also for a storage location given relative to the working directory, and
    // for a copy of the order.
    settings("./Firma");
    recordingCompanyScript();
    std::filesystem::create_directories(std::filesystem::path(path(L"Archiv/K-1")));
    std::filesystem::create_directories(std::filesystem::path(path(L"anderswo")));
    order().sLocation_ = L"Archiv";
    ASSERT_TRUE(order().holdDirectory());
    ASSERT_TRUE(order().writeCompanyScript());
    std::filesystem::copy(std::filesystem::path(path(L"Archiv")), std::filesystem::path(path(L"Kopie")),
                          std::filesystem::copy_options::recursive);

    for (const std::wstring location : {L"Archiv", L"Kopie"}) {
        EXPECT_EQ(run(location + L"/K-1/K-1.sh", L"anderswo"), 0);
        EXPECT_EQ(readFile(L"erhalten.txt"), narrow(path(location + L"/K-1")) + "/\nK-1\n") << narrow(location);
    }
}

TEST_F(OrderScriptsTest, ScriptsReplaceWhatIsAtTheirNames)
{
    // A link planted at a script's name is replaced by the script; the file it points to keeps
    // its content and mode.
    settings("./Firma");
    writeFile(L"fremd.txt", "geheim");
    ::chmod(narrow(path(L"fremd.txt")).c_str(), 0600);
    for (const wchar_t* script : {L"01.sh", L"K-1.sh"})
        std::filesystem::create_symlink(std::filesystem::path(path(L"fremd.txt")),
                                        std::filesystem::path(path(orderPath(script))));
    ASSERT_TRUE(order().writeStartScript());
    ASSERT_TRUE(order().writeCompanyScript());

    for (const wchar_t* script : {L"01.sh", L"K-1.sh"}) {
        EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(path(orderPath(script)))))
            << narrow(script);
        EXPECT_EQ(readFile(orderPath(script)).rfind("#!/bin/sh\n", 0), 0u) << narrow(script);
        EXPECT_EQ(mode(orderPath(script)), 0755u) << narrow(script);
    }
    EXPECT_EQ(readFile(L"fremd.txt"), "geheim");
    EXPECT_EQ(mode(L"fremd.txt"), 0600u);
}

TEST_F(OrderScriptsTest, NoOrderIdOrPathRunsACommand)
{
    const std::wstring id = L"K'1; touch gehackt1 $(touch gehackt2) `touch gehackt3` 'x'";
    settings("./Firma");
    recordingCompanyScript();
    std::filesystem::create_directories(std::filesystem::path(path(L"Auftraege/" + id)));
    order().sId_ = id;
    ASSERT_TRUE(order().holdDirectory());
    ASSERT_TRUE(order().writeCompanyScript());
    ASSERT_TRUE(order().writeStartScript());

    EXPECT_EQ(run(L"Auftraege/" + id + L"/" + id + L".sh"), 0);
    EXPECT_EQ(readFile(L"erhalten.txt"), narrow(path(L"Auftraege/" + id)) + "/\n" + narrow(id) + "\n");
    EXPECT_EQ(run(L"Auftraege/" + id + L"/01.sh"), 0); // the program is not there: nothing starts
    for (const wchar_t* trace : {L"gehackt1", L"gehackt2", L"gehackt3"})
        EXPECT_FALSE(exists(trace)) << narrow(trace);
}

TEST_F(OrderScriptsTest, OrderIdThatIsNoFolderNameWritesNoScript)
{
    // ".." would put the scripts into the folder above the storage location.
    settings("./Firma");
    recordingCompanyScript();
    const std::vector<std::string> before = entries(L"");
    const std::vector<std::string> locationBefore = entries(L"Auftraege");
    for (const wchar_t* id : {L"", L".", L"..", L"../x"}) {
        order().sId_ = id;
        EXPECT_FALSE(order().writeCompanyScript()) << narrow(id);
        EXPECT_FALSE(order().writeStartScript()) << narrow(id);
    }
    EXPECT_EQ(entries(L""), before);
    EXPECT_EQ(entries(L"Auftraege"), locationBefore);
}

TEST_F(OrderScriptsTest, CompanyScriptDoesNothingWithoutTheCompanysScript)
{
    settings("./Firma");
    ASSERT_TRUE(order().writeCompanyScript());
    EXPECT_EQ(run(orderPath(L"K-1.sh")), 0);
}

TEST_F(OrderScriptsTest, NothingIsWrittenUnlessAskedFor)
{
    settings("./Firma", false, false);
    EXPECT_TRUE(order().writeCompanyScript());
    EXPECT_TRUE(order().writeStartScript());

    settings("./Firma");
    order().bReadOnly_ = true;
    EXPECT_TRUE(order().writeCompanyScript());
    EXPECT_TRUE(order().writeStartScript());
    EXPECT_TRUE(entries(orderPath(L"")).empty());

    Order::oCurrent_ = nullptr;
    EXPECT_FALSE(order().writeCompanyScript());
    EXPECT_FALSE(order().writeStartScript());
    EXPECT_TRUE(messages().messages().empty());
}

} // namespace
