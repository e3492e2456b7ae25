#pragma once
// Measures the memory a piece of code holds through operator new (every std::string, container
// and node comes from there). The benchmark program replaces the global operator new and delete
// for this; outside a measurement they only pass the call on to malloc and free.
#include <cstdint>
#include <functional>

namespace ZorvelBench {

struct AllocationProfile {
    std::int64_t peakBytes = 0; // the most held at once while the code ran
    std::int64_t keptBytes = 0; // still held when it returned (what it built)
    std::int64_t allocations = 0; // how many blocks it asked for

    // What the code needed only while it ran.
    std::int64_t temporaryBytes() const { return peakBytes - keptBytes; }
};

// Runs the code once and counts what it allocates and frees. Memory allocated before and freed
// during the run counts as negative. Single-threaded.
AllocationProfile profileAllocations(const std::function<void()>& code);

} // namespace ZorvelBench
