// Feeds arbitrary bytes to the INI reader as a file on disk, the only way the program reads one.
// Whatever the file holds, reading must end, reading it a second time must give the same
// document, and the written form must hold exactly one line per header and per key (no name or
// value may carry a line break or a NUL character into the file).
#include "base/GermanLocale.h"
#include "base/INI.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>

namespace {

// One scratch file per process, on a tmpfs when there is one; removed at exit.
struct ScratchFile {
    ScratchFile()
    {
        const std::filesystem::path shm = "/dev/shm";
        const auto directory = std::filesystem::is_directory(shm)
            ? shm : std::filesystem::temp_directory_path();
        path = directory / ("zorvel-fuzz-ini-" + std::to_string(::getpid()) + ".cfg");
    }
    ~ScratchFile()
    {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    std::filesystem::path path;
};

void checkLineStructure(const Tuvrin::INI& ini)
{
    std::size_t lines = 0;
    for (const Tuvrin::IniSection& section : ini.oDocument_)
        lines += (section.name().empty() ? 0 : 2) + section.entries().size();
    const std::wstring text = ini.toString();
    if (std::count(text.begin(), text.end(), L'\n') != static_cast<std::ptrdiff_t>(lines)
        || std::count(text.begin(), text.end(), L'\r') != static_cast<std::ptrdiff_t>(lines)
        || text.find(L'\0') != std::wstring::npos)
        std::abort();
}

// Every section with its keys and values.
std::map<std::wstring, Tuvrin::INI::KeyMap> content(const Tuvrin::INI& ini)
{
    std::map<std::wstring, Tuvrin::INI::KeyMap> sections;
    for (const std::wstring& name : ini.getSectionNames())
        sections.emplace(name, ini.getSection(name));
    return sections;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Tuvrin::installGermanLocale();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const ScratchFile scratch;
    std::ofstream(scratch.path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

    Tuvrin::INI ini(scratch.path.wstring());
    if (!ini.hasSection(L""))
        std::abort();
    checkLineStructure(ini);

    const std::map<std::wstring, Tuvrin::INI::KeyMap> once = content(ini);
    if (!ini.read() || content(ini) != once)
        std::abort();

    for (const std::wstring& name : ini.getSectionNames()) {
        for (const auto& [key, value] : ini.getSection(name)) {
            ini.getInt(name, key, 0);
            ini.getBool(name, key, false);
        }
    }
    return 0;
}
