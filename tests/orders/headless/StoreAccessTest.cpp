// The order store and the data library ask for the settings stores through StoreAccess; here it
// is answered by a recording access instead of the application object.
#include "base/Trace.h"
#include "data/StoreAccess.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Zorvel {
namespace {

using ::testing::ElementsAre;

// Records which store was asked for and has none.
class RecordingAccess : public StoreAccess {
public:
    std::vector<std::string> asked;

protected:
    ProviderArticle* articleProvider() override { return record("article"); }
    ProviderEntityCompany* companyProvider() override { return record("company"); }
    ProviderInvoice* invoiceProvider() override { return record("invoice"); }
    ProviderPersonTechnician* technicianProvider() override { return record("technician"); }
    ProviderPrint* printProvider() override { return record("print"); }
    ProviderProgram* programProvider() override { return record("program"); }
    void showOrderContact() override { record("contact"); }

private:
    // Returning std::nullptr_t lets one helper serve every override, since it converts to each
    // provider's pointer type.
    std::nullptr_t record(const char* store)
    {
        asked.emplace_back(store);
        return nullptr;
    }
};

// Each test starts with no access installed and with trace output collected in traces_, so a
// debugger break can be counted as a line of text.
class StoreAccessTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink captures this fixture, so it must be replaced again before the fixture is
        // destroyed; TearDown does that, also after a failed assertion.
        previousSink_ = Tuvrin::setTraceSink([this](std::string_view text) { traces_.emplace_back(text); });
        previousAccess_ = StoreAccess::install(nullptr);
    }
    void TearDown() override
    {
        StoreAccess::install(previousAccess_);
        Tuvrin::setTraceSink(previousSink_);
    }

    // Counts the trace texts that contain the marker, not its occurrences: a text holding it twice
    // adds one.
    std::size_t breakpoints() const
    {
        std::size_t count = 0;
        for (const std::string& line : traces_)
            count += line.find("Breakpoint hit!") != std::string::npos;
        return count;
    }

    // Every accessor a library calls, with the store it asks for.
    struct Accessor {
        const char* store;
        // Comparing with nullptr inside the lambda hides the differing provider types, so
        // captureless lambdas fit one function pointer type and one table.
        bool (*asks)();
    };
    static constexpr Accessor accessors[] = {
        {"article", [] { return StoreAccess::getArticleProvider() == nullptr; }},
        {"company", [] { return StoreAccess::getCompanyProvider() == nullptr; }},
        {"invoice", [] { return StoreAccess::getInvoiceProvider() == nullptr; }},
        {"technician", [] { return StoreAccess::getTechnicianProvider() == nullptr; }},
        {"print", [] { return StoreAccess::getPrintProvider() == nullptr; }},
        {"program", [] { return StoreAccess::getProgramProvider() == nullptr; }},
    };

    std::vector<std::string> traces_;

private:
    Tuvrin::TraceSink previousSink_;
    StoreAccess* previousAccess_ = nullptr;
};

TEST_F(StoreAccessTest, EachAccessorAsksTheInstalledAccessForItsOwnStore)
{
    RecordingAccess access;
    StoreAccess::install(&access);
    for (const Accessor& accessor : accessors) {
        // Cleared per accessor, so ElementsAre proves exactly one request, and that for the right
        // store. The null result alone would not show this, as every store here is null.
        access.asked.clear();
        EXPECT_TRUE(accessor.asks()) << accessor.store;
        EXPECT_THAT(access.asked, ElementsAre(accessor.store));
    }
    access.asked.clear();
    StoreAccess::refreshOrderContact();
    EXPECT_THAT(access.asked, ElementsAre("contact"));
    EXPECT_EQ(breakpoints(), 0u);
}

// Unlike the store accessors, refreshing the contact without an access is a silent no-op: no break
// is traced.
TEST_F(StoreAccessTest, WithoutAccessTheOrderContactIsLeftAlone)
{
    StoreAccess::refreshOrderContact();
    EXPECT_EQ(breakpoints(), 0u);
}

TEST_F(StoreAccessTest, WithoutAccessEveryStoreIsNullAfterADebuggerBreak)
{
    for (const Accessor& accessor : accessors) {
        traces_.clear();
        EXPECT_TRUE(accessor.asks()) << accessor.store;
        EXPECT_EQ(breakpoints(), 1u) << accessor.store;
    }
    // The records break once more: their store is missing.
    traces_.clear();
    // Three calls give six breaks: one each for the missing access and one each for the store that
    // is null as a result.
    EXPECT_EQ(StoreAccess::getInvoiceData(), nullptr);
    EXPECT_EQ(StoreAccess::getCompanyData(), nullptr);
    EXPECT_EQ(StoreAccess::getCompanyName(), L"");
    EXPECT_EQ(breakpoints(), 6u);
}

// install returns the access it replaces, so nested installs are undone by handing that pointer
// back. One request goes to second while it is installed and one to first afterwards, hence a
// single "program" in each list.
TEST_F(StoreAccessTest, TheAccessInstalledBeforeComesBack)
{
    RecordingAccess first;
    RecordingAccess second;
    EXPECT_EQ(StoreAccess::install(&first), nullptr);
    StoreAccess* const beforeSecond = StoreAccess::install(&second);
    EXPECT_EQ(beforeSecond, &first);
    StoreAccess::getProgramProvider();
    EXPECT_EQ(StoreAccess::install(beforeSecond), &second);
    StoreAccess::getProgramProvider();
    EXPECT_THAT(first.asked, ElementsAre("program"));
    EXPECT_THAT(second.asked, ElementsAre("program"));
    EXPECT_EQ(StoreAccess::current(), &first);
}

} // namespace
} // namespace Zorvel
