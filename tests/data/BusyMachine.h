#pragma once
// A busy machine while the object lives: one thread per processor counts without pause, so the
// program under test waits for its turn as on a loaded desktop.
#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace Zorvel::Testing {

class BusyMachine {
public:
    BusyMachine()
    {
        const unsigned processors = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 0; i < processors; ++i)
            oThreads_.emplace_back([this] {
                while (!bDone_.load(std::memory_order_relaxed))
                    ++iCount_;
            });
    }

    ~BusyMachine()
    {
        bDone_ = true;
        for (std::thread& thread : oThreads_)
            thread.join();
    }

    BusyMachine(const BusyMachine&) = delete;
    BusyMachine& operator=(const BusyMachine&) = delete;

private:
    std::atomic<bool> bDone_{false};
    // What the threads count; atomic, so the counting is not optimised away.
    std::atomic<unsigned long> iCount_{0};
    std::vector<std::thread> oThreads_;
};

} // namespace Zorvel::Testing
