/*
 * Keeps the test faults and name hooks in process-wide state that the file layer asks on its way
 * to the system. Tests arm a fault per kind of call or set a hook, and faultInjected and the two
 * before functions consume them. With nothing armed or set, each returns without effect.
 */
#include "base/FilesTesting.h"

#include "base/FilesInternal.h"

#include <array>
#include <atomic>
#include <cerrno>
#include <utility>

namespace Tuvrin {

namespace {

struct InjectedFault {
    std::atomic<unsigned> skipped{0};
    std::atomic<unsigned> failed{0};
    std::atomic<int> error{0};
};

// Indexed by the value of Call, so a new enumerator needs a larger array.
std::array<InjectedFault, 5> injectedFaults;

InjectedFault& faultOf(FilesTesting::Call call)
{
    return injectedFaults[static_cast<std::size_t>(call)];
}

using NameHook = std::function<void(const std::string&)>;

NameHook& beforeOpeningFileHook()
{
    static NameHook hook;
    return hook;
}

NameHook& beforeCreatingFileHook()
{
    static NameHook hook;
    return hook;
}

} // namespace

void FilesTesting::injectFault(Call call, int error, unsigned failed, unsigned skipped)
{
    // The count goes to zero first and is set last, so the fault is armed only once its error and
    // skip count are in place.
    InjectedFault& fault = faultOf(call);
    fault.failed = 0;
    fault.error = error;
    fault.skipped = skipped;
    fault.failed = failed;
}

void FilesTesting::clearFaults()
{
    for (InjectedFault& fault : injectedFaults)
        fault.failed = 0;
}

void FilesTesting::setBeforeOpeningFile(std::function<void(const std::string& name)> hook)
{
    beforeOpeningFileHook() = std::move(hook);
}

void FilesTesting::setBeforeCreatingFile(std::function<void(const std::string& name)> hook)
{
    beforeCreatingFileHook() = std::move(hook);
}

bool FilesInternal::faultInjected(FilesTesting::Call call)
{
    InjectedFault& fault = faultOf(call);
    // The program's own calls pass here with one load.
    if (fault.failed.load(std::memory_order_relaxed) == 0)
        return false;
    // Skips are used up before failures: with skipped 2 and failed 1, two calls run, the third
    // fails and the fourth runs again.
    if (fault.skipped > 0) {
        --fault.skipped;
        return false;
    }
    --fault.failed;
    errno = fault.error;
    return true;
}

void FilesInternal::beforeOpeningFile(const std::string& name)
{
    // An empty std::function tests false, which is how an unset hook is passed over.
    if (const auto& hook = beforeOpeningFileHook())
        hook(name);
}

void FilesInternal::beforeCreatingFile(const std::string& name)
{
    if (const auto& hook = beforeCreatingFileHook())
        hook(name);
}

} // namespace Tuvrin
