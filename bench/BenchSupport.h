#pragma once
// Shared helpers of the benchmarks.
#include <string>

namespace ZorvelBench {

// A fresh directory for the files of one benchmark: below $ZORVEL_BENCH_DIR (scripts/bench.sh
// points it at a tmpfs), else below /dev/shm. Removed with everything in it by cleanDirectory.
std::string makeDirectory(const std::string& name);
void cleanDirectory(const std::string& path);

} // namespace ZorvelBench
