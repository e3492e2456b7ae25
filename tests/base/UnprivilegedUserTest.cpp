// The helper that runs parts of tests without privileges: a part that goes wrong must fail its
// test, or every test built on it would pass whatever the code under test does.
#include "tests/UnprivilegedUser.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include <unistd.h>

namespace {

using TuvrinTesting::UnprivilegedUser;

TEST(UnprivilegedUser, PartRunsWithTheUsersIds)
{
    const UnprivilegedUser user(UnprivilegedUser::nobody - 1, {100});
    bool ran = false;
    user.run([&] {
        ran = true;
        EXPECT_EQ(geteuid(), user.uid());
        EXPECT_EQ(getegid(), user.gid());
        if (UnprivilegedUser::canSwitch()) {
            EXPECT_EQ(getuid(), UnprivilegedUser::nobody - 1);
            std::vector<gid_t> groups(static_cast<std::size_t>(getgroups(0, nullptr)));
            getgroups(static_cast<int>(groups.size()), groups.data());
            EXPECT_EQ(groups, std::vector<gid_t>{100});
        }
    });
    // In a child of its own the part cannot change the test's memory.
    EXPECT_EQ(ran, !UnprivilegedUser::canSwitch());
}

TEST(UnprivilegedUser, FailuresOfThePartFailTheTest)
{
    EXPECT_NONFATAL_FAILURE(UnprivilegedUser().run([] { ADD_FAILURE() << "im Teil"; }), "im Teil");
    EXPECT_FATAL_FAILURE(UnprivilegedUser().run([] { FAIL() << "abgebrochen"; }), "abgebrochen");
    if (UnprivilegedUser::canSwitch())
        EXPECT_NONFATAL_FAILURE(UnprivilegedUser().run([] { std::abort(); }), "ended abnormally");
}

} // namespace
