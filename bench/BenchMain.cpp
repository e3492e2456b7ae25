#include "bench/BenchSupport.h"

#include "base/GermanLocale.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

namespace ZorvelBench {

std::string makeDirectory(const std::string& name)
{
    const char* root = std::getenv("ZORVEL_BENCH_DIR");
    std::filesystem::path path = std::filesystem::path(root && *root ? root : "/dev/shm") / ("zorvel-" + name);
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
    return path.string();
}

void cleanDirectory(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace ZorvelBench

int main(int argc, char** argv)
{
    Tuvrin::installGermanLocale();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
