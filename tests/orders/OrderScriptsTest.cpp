// The command scripts of an order directory: exact content, executable, written only when the
// settings ask for them, and no order ID or path can run a command through them.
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

    // Runs a script with the shell in the working directory; its exit status.
    int run(const std::wstring& script) const
    {
        const std::string command = "cd " + shellWord(narrow(dir())) + " && sh " + shellWord(narrow(path(script))) +
                                    " >/dev/null 2>&1";
        return std::system(command.c_str());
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
        {"Firmen/Demo", "Firmen/Demo/Demo.sh"},
    };
    for (const auto& c : cases) {
        settings(c.setting);
        ASSERT_TRUE(order().writeCompanyScript()) << c.setting;
        EXPECT_EQ(readFile(orderPath(L"K-1.sh")), "#!/bin/sh\n"
                                                  "if [ -f '" + c.called + "' ]; then\n"
                                                  "    sh '" + c.called + "' '" + narrow(path(L"Auftraege/K-1")) +
                                                      "/' 'K-1'\n"
                                                  "fi\n")
            << c.setting;
        EXPECT_EQ(mode(orderPath(L"K-1.sh")), 0755u);
    }

    // A storage location given with a detour still passes the plain absolute order directory.
    order().sLocation_ = path(L"Firma/../Auftraege");
    ASSERT_TRUE(order().writeCompanyScript());
    EXPECT_NE(readFile(orderPath(L"K-1.sh")).find("' '" + narrow(path(L"Auftraege/K-1")) + "/' 'K-1'\n"),
              std::string::npos);
}

TEST_F(OrderScriptsTest, NoOrderIdOrPathRunsACommand)
{
    const std::wstring id = L"K'1; touch gehackt1 $(touch gehackt2) `touch gehackt3` \"x\"";
    settings("./Firma");
    // The company's script writes down what it receives.
    writeFile(L"Firma/Firma.sh", "printf '%s\\n' \"$@\" > erhalten.txt\n");
    std::filesystem::create_directories(std::filesystem::path(path(L"Auftraege/" + id)));
    order().sId_ = id;
    ASSERT_TRUE(order().writeCompanyScript());
    ASSERT_TRUE(order().writeStartScript());

    EXPECT_EQ(run(L"Auftraege/" + id + L"/" + id + L".sh"), 0);
    EXPECT_EQ(readFile(L"erhalten.txt"), narrow(path(L"Auftraege/" + id)) + "/\n" + narrow(id) + "\n");
    EXPECT_EQ(run(L"Auftraege/" + id + L"/01.sh"), 0); // the program is not there: nothing starts
    for (const wchar_t* trace : {L"gehackt1", L"gehackt2", L"gehackt3"})
        EXPECT_FALSE(exists(trace)) << narrow(trace);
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
