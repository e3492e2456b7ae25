#include "bench/BenchSupport.h"

#include "base/GermanLocale.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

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

bool writePlainFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    return !out.fail();
}

void setComparisonCounters(benchmark::State& state, double ours, double reference, const std::string& referenceName)
{
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours * 1000.0 / iterations;
    state.counters[referenceName + "_ms"] = reference * 1000.0 / iterations;
    state.counters["ratio_to_" + referenceName] = reference > 0 ? ours / reference : 0;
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
