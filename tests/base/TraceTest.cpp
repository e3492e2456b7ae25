/*
 * Checks how trace text is framed, converted to UTF-8 and handed to a replaceable sink, how
 * debugBreak acts with and without a debugger, and how Base numbers its objects. The fixture
 * installs a sink that collects the outputs for comparison. Sink, prefixes and suffixes are shared
 * by the whole process, so each test must leave them as it found them.
 */
#include "base/Base.h"
#include "base/Trace.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <sys/ptrace.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

using namespace Tuvrin;

namespace {

class TraceTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The text is copied because a string_view does not own it. The sink captures this, so
        // TearDown must replace it before the fixture is destroyed.
        previous_ = setTraceSink([this](std::string_view text) { outputs_.emplace_back(text); });
    }
    void TearDown() override
    {
        setTraceSink(previous_);
        debugPrefix.clear();
        debugPrefixW.clear();
        debugSuffix.clear();
        debugSuffixW.clear();
    }

    std::vector<std::string> outputs_;

private:
    TraceSink previous_;
};

} // namespace

TEST_F(TraceTest, OutputIsFramedByPrefixAndSuffix)
{
    debugOutput(std::string("plain"));
    debugPrefix = "Zorvel> ";
    debugPrefixW = L"Zorvel> ";
    debugOutput(std::string("*Main"));
    debugOutput(std::wstring(L"wide"));
    // Different suffixes show which pair is used: narrow text takes the narrow one, wide text the
    // W one. The suffix follows the line end.
    debugSuffix = "|";
    debugSuffixW = L"]";
    debugLine(std::string("narrow"));
    debugLine(std::wstring(L"wide"));
    EXPECT_EQ(outputs_, (std::vector<std::string>{"plain", "Zorvel> *Main", "Zorvel> wide",
                                                  "Zorvel> narrow\r\n|", "Zorvel> wide\r\n]"}));
}

TEST_F(TraceTest, WideTextReachesTheSinkAsUtf8)
{
    debugOutput(std::wstring(L"Gr\u00FC\u00DFe \u20AC"));
    ASSERT_EQ(outputs_.size(), 1u);
    // The literal is split because the e would otherwise be read as a further hex digit of \x9F.
    EXPECT_EQ(outputs_[0], "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC");
}

TEST_F(TraceTest, PrintfFormsAddNoLineEnd)
{
    debugPrintf("%s=%0.2f", "Wert", 2.5);
    debugPrintf(L"INI::read(\"%s\") = %s\n", L"\u00C4.cfg", L"OK");
    // The decimal comma needs number formatting in a German-style locale, which this fixture does
    // not set.
    EXPECT_EQ(outputs_, (std::vector<std::string>{"Wert=2,50", "INI::read(\"\xC3\x84.cfg\") = OK\n"}));
}

TEST_F(TraceTest, TextBuilders)
{
    debugPrefix = "P ";
    debugSuffix = " S";
    EXPECT_EQ(debugLineText("~Order"), "~Order\r\n");
    EXPECT_EQ(debugPrefixed("x"), "P x");
    EXPECT_EQ(appendDebugSuffix("x"), "x S");
}

TEST_F(TraceTest, SetTraceSinkReturnsThePreviousSink)
{
    std::vector<std::string> other;
    TraceSink ours = setTraceSink([&other](std::string_view text) { other.emplace_back(text); });
    debugOutput(std::string("a"));
    setTraceSink(ours);
    debugOutput(std::string("b"));
    EXPECT_EQ(other, std::vector<std::string>{"a"});
    EXPECT_EQ(outputs_, std::vector<std::string>{"b"});
}

TEST_F(TraceTest, DebugBreakWithoutDebuggerOnlyTraces)
{
    if (isDebuggerAttached())
        GTEST_SKIP() << "running under a debugger";
    debugPrefix = "Zorvel> ";
    debugBreak();
    EXPECT_EQ(outputs_, std::vector<std::string>{"Zorvel> Breakpoint hit!\r\n"});
}

// A child traced by this process must see its tracer and stop with SIGTRAP at debugBreak.
TEST(DebuggerTest, TracedProcessSeesItsDebuggerAndBreaks)
{
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // Makes the parent the tracer. Exit code 2 is kept for a refusal, so the parent can skip
        // the test. _exit leaves out the exit handlers and buffers inherited from the parent.
        if (ptrace(PTRACE_TRACEME, 0, nullptr, nullptr) != 0)
            _exit(2);
        setTraceSink([](std::string_view) {});
        const bool attached = isDebuggerAttached();
        debugBreak();
        _exit(attached ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 2)
        GTEST_SKIP() << "ptrace is not permitted here";
    // The SIGTRAP halts a traced child instead of ending it, and waitpid reports the stop.
    ASSERT_TRUE(WIFSTOPPED(status)) << status;
    EXPECT_EQ(WSTOPSIG(status), SIGTRAP);
    // Continues without delivering the signal, which would otherwise kill the child before it
    // reports its result.
    ptrace(PTRACE_CONT, child, nullptr, nullptr);
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "isDebuggerAttached did not see the tracer";
}

namespace {

struct Counted : Base {
};

} // namespace

TEST(BaseTest, EveryNewObjectTakesTheNextIdAndCopiesKeepTheirs)
{
    const Counted first;
    const Counted copy = first;
    const Counted second;
    EXPECT_EQ(copy.getId(), first.getId());
    EXPECT_EQ(second.getId(), first.getId() + 1);
    Counted assigned;
    assigned = first;
    EXPECT_EQ(assigned.getId(), first.getId());
    // If first has id n, second has n + 1 and assigned took n + 2 before the assignment replaced
    // it, so this temporary gets n + 3.
    EXPECT_EQ(Counted().getId(), second.getId() + 2);
}
