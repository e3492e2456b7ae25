#include "bench/BenchSupport.h"

#include "app/Main.h"
#include "base/Files.h"
#include "base/GermanLocale.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <fcntl.h>
#include <unistd.h>

#include <wx/app.h>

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

bool posixRead(const std::string& path, std::string& bytes)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    bytes.clear();
    char buffer[65536];
    ssize_t got = 0;
    while ((got = ::read(fd, buffer, sizeof buffer)) > 0)
        bytes.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return got == 0;
}

bool posixWrite(const std::string& path, const std::string& bytes)
{
    const std::size_t slash = path.rfind('/');
    const std::string temporary = path.substr(0, slash + 1) + "." + path.substr(slash + 1) + ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    const bool synced = written && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    return synced && closed && ::rename(temporary.c_str(), path.c_str()) == 0;
}

void setComparisonCounters(benchmark::State& state, double ours, double reference, const std::string& referenceName)
{
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = ours * 1000.0 / iterations;
    state.counters[referenceName + "_ms"] = reference * 1000.0 / iterations;
    state.counters["ratio_to_" + referenceName] = reference > 0 ? ours / reference : 0;
}

ProgramDirectory::ProgramDirectory(const std::string& name)
    : directory_(makeDirectory(name))
    , previousDirectory_(std::filesystem::current_path())
{
    previousSink_ = Tuvrin::setTraceSink([](std::string_view) {});
    std::filesystem::current_path(directory_);
    app_ = new Zorvel::Main();
    wxApp::SetInstance(app_);
}

ProgramDirectory::~ProgramDirectory()
{
    wxApp::SetInstance(nullptr);
    delete app_;
    std::filesystem::current_path(previousDirectory_);
    Tuvrin::setTraceSink(previousSink_);
    cleanDirectory(directory_);
}

void ProgramDirectory::writeText(const std::filesystem::path& file, const std::wstring& text) const
{
    const std::filesystem::path full = std::filesystem::path(directory_) / file;
    std::filesystem::create_directories(full.parent_path());
    Tuvrin::writeTextFile(full.wstring(), text);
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
