// Which face stands in for a monospace face the system lacks.
#include "guilib/GlobalFonts.h"

#include <gtest/gtest.h>

#include <set>

namespace {

TEST(GlobalFonts, MonospaceFaceFallsBackInOrder)
{
    struct Case {
        std::set<wxString> installed;
        const char* chosen;
    };
    const Case cases[] = {
        {{"Consolas", "Liberation Mono", "DejaVu Sans Mono"}, "Consolas"},
        {{"Liberation Mono", "DejaVu Sans Mono"}, "Liberation Mono"},
        {{"DejaVu Sans Mono"}, "DejaVu Sans Mono"},
        {{}, "Consolas"}, // nothing installed: the teletype family decides
    };
    for (const Case& c : cases) {
        auto isInstalled = [&](const wxString& face) { return c.installed.count(face) > 0; };
        EXPECT_EQ(Zorvel::monospaceFaceName("Consolas", isInstalled), c.chosen);
    }
    auto onlyDejaVu = [](const wxString& face) { return face == "DejaVu Sans Mono"; };
    EXPECT_EQ(Zorvel::monospaceFaceName("Courier New", onlyDejaVu), "DejaVu Sans Mono");
}

} // namespace
