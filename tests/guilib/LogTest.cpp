// The log window's entry points without a log window: no effect, no trace.
#include "guilib/Log.h"

#include "base/Trace.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(Log, EntryPointsWithoutLogWindowDoNothing)
{
    std::vector<std::string> traces;
    const Tuvrin::TraceSink previous =
        Tuvrin::setTraceSink([&traces](std::string_view text) { traces.emplace_back(text); });
    Ondari::Log::show();
    Ondari::Log::destroy();
    Ondari::Log::destroy();
    Tuvrin::setTraceSink(previous);
    EXPECT_TRUE(traces.empty());
}

} // namespace
