/*
 * Runs part of a test under another user id and brings its assertion results back into the running
 * test. As root, the process forks: the child gives up its rights, runs the part, packs the
 * results into bytes and sends them through a pipe, and the parent unpacks them and raises them
 * again as its own. Without root there is no switch: the part runs directly in the test process,
 * and the ids reported are the process's own.
 */
#include "tests/UnprivilegedUser.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <exception>
#include <string_view>

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace TuvrinTesting {

namespace {

// The child's results travel through a pipe, each as its type, line, file and message.
void appendNumber(std::string& out, std::int32_t number)
{
    // The bytes go out in the machine's own order, which is enough because both ends of the pipe
    // are the same program.
    out.append(reinterpret_cast<const char*>(&number), sizeof number);
}

// The length goes first, so a text may hold any bytes: "ab" takes 4 + 2 bytes. A null text is sent
// as an empty one, which reportResults turns back into null for the file name.
void appendText(std::string& out, const char* text)
{
    const std::string_view view = text != nullptr ? text : "";
    appendNumber(out, static_cast<std::int32_t>(view.size()));
    out.append(view);
}

void appendResult(std::string& out, testing::TestPartResult::Type type, const char* file, int line,
                  const char* message)
{
    appendNumber(out, static_cast<std::int32_t>(type));
    appendNumber(out, line);
    appendText(out, file);
    appendText(out, message);
}

// Takes the fields off the front in the order in which appendResult put them there. It only views
// the bytes, so their string must outlive it. After a false it is of no further use, since text()
// may already have taken the length.
class Reader {
public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    bool atEnd() const { return bytes_.empty(); }
    bool number(std::int32_t& value)
    {
        if (bytes_.size() < sizeof value)
            return false;
        std::memcpy(&value, bytes_.data(), sizeof value);
        bytes_.remove_prefix(sizeof value);
        return true;
    }
    bool text(std::string& value)
    {
        std::int32_t size = 0;
        if (!number(size) || size < 0 || bytes_.size() < static_cast<std::size_t>(size))
            return false;
        value = bytes_.substr(0, static_cast<std::size_t>(size));
        bytes_.remove_prefix(static_cast<std::size_t>(size));
        return true;
    }

private:
    std::string_view bytes_;
};

// Runs the part in the child and collects what its assertions reported. The child has this one
// thread, and a reporter for it comes before any that the test had set up (a check that expects
// a failure, for instance).
std::string resultsOf(const std::function<void()>& part)
{
    testing::TestPartResultArray results;
    std::string out;
    {
        testing::ScopedFakeTestPartResultReporter reporter(
            testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
        try {
            part();
        } catch (const std::exception& error) {
            // An exception becomes a fatal failure so that the parent hears of it. It stands
            // before the results collected earlier, which are appended only below.
            appendResult(out, testing::TestPartResult::kFatalFailure, __FILE__, __LINE__,
                         (std::string("exception: ") + error.what()).c_str());
        }
    }
    for (int i = 0; i < results.size(); ++i) {
        const testing::TestPartResult& result = results.GetTestPartResult(i);
        appendResult(out, result.type(), result.file_name(), result.line_number(), result.message());
    }
    return out;
}

// A pipe may take fewer bytes than offered, so the rest is offered again. On an error other than
// an interruption it gives up silently; reportResults notices a result that was cut in the middle.
void writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
}

// Ends at the end of the file, which comes only when every write end is closed, the caller's own
// included.
std::string readAll(int fd)
{
    std::string bytes;
    char buffer[4096];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return bytes;
        bytes.append(buffer, static_cast<std::size_t>(got));
    }
}

[[noreturn]] void runInChild(int resultPipe, pid_t parent, uid_t uid, const std::vector<gid_t>& groups,
                             const std::function<void()>& part)
{
    std::string out;
    // The user id goes last, because without root's rights the groups could no longer be changed.
    // Real, effective and saved ids are all set, so the part cannot switch back. If one step
    // fails, the part is not run and the failure is sent instead.
    if (::setgroups(groups.size(), groups.data()) != 0 ||
        ::setresgid(UnprivilegedUser::nogroup, UnprivilegedUser::nogroup, UnprivilegedUser::nogroup) != 0 ||
        ::setresuid(uid, uid, uid) != 0) {
        appendResult(out, testing::TestPartResult::kFatalFailure, __FILE__, __LINE__,
                     (std::string("cannot become the user: ") + std::strerror(errno)).c_str());
    } else {
        // The child ends with the test program even when that is killed (a timeout). The setting
        // is made after the change of user, which clears it.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        // If the parent died before the setting was made, its signal would never come; a changed
        // parent id shows that.
        if (::getppid() != parent)
            ::_exit(1);
        out = resultsOf(part);
    }
    writeAll(resultPipe, out);
    // No exit handlers: they belong to the test program, which goes on.
    ::_exit(0);
}

void reportResults(const std::string& bytes, uid_t uid)
{
    Reader reader(bytes);
    while (!reader.atEnd()) {
        std::int32_t type = 0;
        std::int32_t line = 0;
        std::string file;
        std::string message;
        if (!reader.number(type) || !reader.number(line) || !reader.text(file) || !reader.text(message)) {
            ADD_FAILURE() << "the results of the part run as user " << uid << " are cut short";
            return;
        }
        if (type == testing::TestPartResult::kSuccess)
            continue;
        if (type != testing::TestPartResult::kSkip)
            message = "as user " + std::to_string(uid) + ": " + message;
        // Raised at the file and line of the original assertion. A fatal failure counts as fatal
        // here but does not return from the test that called run().
        GTEST_MESSAGE_AT_(file.empty() ? nullptr : file.c_str(), line, message.c_str(),
                          static_cast<testing::TestPartResult::Type>(type));
    }
}

} // namespace

UnprivilegedUser::UnprivilegedUser(uid_t uid, std::vector<gid_t> groups) : uid_(uid), groups_(std::move(groups))
{
}

bool UnprivilegedUser::canSwitch()
{
    return ::geteuid() == 0;
}

uid_t UnprivilegedUser::uid() const
{
    return canSwitch() ? uid_ : ::geteuid();
}

gid_t UnprivilegedUser::gid() const
{
    return canSwitch() ? nogroup : ::getegid();
}

void UnprivilegedUser::give(const std::string& path) const
{
    if (canSwitch() && ::chown(path.c_str(), uid(), gid()) != 0)
        ADD_FAILURE() << "chown " << path << ": " << std::strerror(errno);
}

// With a forked child only the assertion results come back: variables that the part changes keep
// their old values in the test. Without root the changes stay.
void UnprivilegedUser::run(const std::function<void()>& part) const
{
    if (!canSwitch()) {
        part();
        return;
    }
    int results[2];
    if (::pipe2(results, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "pipe: " << std::strerror(errno);
        return;
    }
    // What the test printed so far must not be printed by the child once more.
    std::fflush(nullptr);
    const pid_t parent = ::getpid();
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(results[0]);
        runInChild(results[1], parent, uid_, groups_, part);
    }
    ::close(results[1]);
    if (child < 0) {
        ::close(results[0]);
        ADD_FAILURE() << "fork: " << std::strerror(errno);
        return;
    }
    // Read before waiting: a child with more results than the pipe holds blocks until they are
    // read, and waiting first would then never end.
    const std::string bytes = readAll(results[0]);
    ::close(results[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // The child exits with 0 only after sending its results, so a crash or a kill in the part
    // shows here. Whatever did arrive is still reported.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        ADD_FAILURE() << "the part run as user " << uid_ << " ended abnormally (status " << status << ")";
    reportResults(bytes, uid_);
}

} // namespace TuvrinTesting
