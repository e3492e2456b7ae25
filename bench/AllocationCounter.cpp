#include "bench/AllocationCounter.h"

#include <algorithm>
#include <cstdlib>
#include <new>

#include <malloc.h>

namespace {

bool counting = false;
std::int64_t heldBytes = 0;
std::int64_t peakBytes = 0;
std::int64_t allocations = 0;

// The block's real size, which is what it costs and what its release gives back.
std::int64_t blockSize(void* block)
{
    return static_cast<std::int64_t>(malloc_usable_size(block));
}

void noteAllocation(void* block)
{
    if (!counting)
        return;
    ++allocations;
    heldBytes += blockSize(block);
    peakBytes = std::max(peakBytes, heldBytes);
}

void noteRelease(void* block)
{
    if (counting && block != nullptr)
        heldBytes -= blockSize(block);
}

} // namespace

// The array, nothrow and sized forms of libstdc++ all end in these.
void* operator new(std::size_t size)
{
    void* block = std::malloc(size == 0 ? 1 : size);
    if (block == nullptr)
        throw std::bad_alloc();
    noteAllocation(block);
    return block;
}

void operator delete(void* block) noexcept
{
    noteRelease(block);
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    operator delete(block);
}

namespace ZorvelBench {

AllocationProfile profileAllocations(const std::function<void()>& code)
{
    heldBytes = 0;
    peakBytes = 0;
    allocations = 0;
    counting = true;
    code();
    counting = false;
    return {peakBytes, heldBytes, allocations};
}

} // namespace ZorvelBench
