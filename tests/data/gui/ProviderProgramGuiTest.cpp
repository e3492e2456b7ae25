// Applying the program settings needs the toolkit (tooltips) and the article list store.
#include "data/ProviderProgram.h"

#include "app/Main.h"
#include "data/ProviderArticle.h"
#include "tests/data/AppFixture.h"

#include <filesystem>

namespace {

// Calls applySettings twice on the application's program settings, with write protection first off
// and then on, and checks that the article list store follows.
class ProviderProgramGuiTest : public Zorvel::Testing::GuiAppFixture {};

TEST_F(ProviderProgramGuiTest, ApplySettingsCreatesTheArticleStoreAndSetsItsWriteProtection)
{
    writeFile(L"Zorvel.cfg", "[Artikelliste]\r\nSchreibschutz=false\r\n"
                             "[Tooltips]\r\nAktiv=false\r\n");
    // Creates just the directory, so an Artikel.csv found later comes from applySettings.
    std::filesystem::create_directories(std::filesystem::path(path(L"Firma/Demo")));
    Zorvel::ProviderProgram* program = Zorvel::Main::getProgramProvider();
    ASSERT_NE(program, nullptr);
    EXPECT_FALSE(exists(L"Firma/Demo/Artikel.csv"));

    program->applySettings();
    EXPECT_TRUE(exists(L"Firma/Demo/Artikel.csv")); // created and loaded on the way
    Zorvel::ProviderArticle* articles = Zorvel::Main::getArticleProvider();
    ASSERT_NE(articles, nullptr);
    EXPECT_FALSE(articles->isReadOnly());

    // Changed in the record without a file. The pointer fetched after the first apply is used
    // again, so the store has to survive the second.
    program->oData_->oArticle_.Schreibschutz = true;
    program->oData_->oTooltip_.Aktiv = true;
    program->applySettings();
    EXPECT_TRUE(articles->isReadOnly());
}

} // namespace
