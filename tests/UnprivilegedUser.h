#pragma once
// Runs a part of a test as a user without privileges, so that what permission bits forbid can be
// tested also where the tests run as root (as CI does), for which the bits count for nothing.
//
// As root, the part runs in a child process that has given up root for this user's ids (by
// default "nobody", 65534) and the supplementary groups it was given; as any other user, it runs
// in the test's own process as that user. Either way the part's assertions count in the running
// test, so the part checks everything it wants to know itself: a child's changes to memory do not
// reach the test.
//
//     TuvrinTesting::UnprivilegedUser user;
//     ::chmod(directory, 0755);          // the part must reach the test's directory
//     user.give(directory + "/f.cfg");   // and may own what it is to write
//     user.run([&] { EXPECT_TRUE(...); });
//
// The part reaches only what the user may reach: a directory below /root is closed to it.
#include <functional>
#include <string>
#include <vector>

#include <sys/types.h>

namespace TuvrinTesting {

class UnprivilegedUser {
public:
    static constexpr uid_t nobody = 65534;
    static constexpr gid_t nogroup = 65534;

    // The user `uid` with the primary group "nogroup" and the supplementary `groups`.
    explicit UnprivilegedUser(uid_t uid = nobody, std::vector<gid_t> groups = {});

    // Whether the tests run as root, so that the part runs as the user asked for. Otherwise it
    // runs as the current user, without the groups asked for.
    static bool canSwitch();

    // The ids the part runs with.
    uid_t uid() const;
    gid_t gid() const;

    // Makes the file or directory this user's own (nothing to do when the part runs as the current
    // user, who made it).
    void give(const std::string& path) const;

    // Runs `part` as this user and reports its failed assertions (and a skip) in the running test.
    void run(const std::function<void()>& part) const;

private:
    uid_t uid_;
    std::vector<gid_t> groups_;
};

} // namespace TuvrinTesting
