// Read and write of an article list of 5,000 rows, as the article store does it: separator ";",
// five fixed columns, a title row and a column-title row with quoted line breaks, on a tmpfs.
// The file benchmarks run a raw reference in the same loop as our code and show both times and
// the ratio ours / reference:
// - CsvReadFile against reading the file with plain POSIX calls, decoding it from Windows-1252
//   and splitting it at every line end and separator (no quotes, types or checks).
// - CsvWriteFile against joining the same cells with separators and line ends, encoding them and
//   writing them atomically by hand (temporary file, fsync, rename).
// CsvParseString and CsvWriteString time the parser and the writer alone, without the file.
#include "bench/BenchSupport.h"

#include "base/CSV.h"
#include "base/Cp1252Codec.h"
#include "base/Files.h"
#include "base/NativeText.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr int articleCount = 5000;

Tuvrin::CSVw::Options articleOptions()
{
    Tuvrin::CSVw::Options options;
    options.cSeparator_ = L';';
    options.stFixedColumns_ = 5;
    return options;
}

std::wstring articleNumber(int number)
{
    std::wstring digits = std::to_wstring(number);
    return std::wstring(6 - std::min<std::size_t>(6, digits.size()), L'0') + digits;
}

std::wstring articleListText()
{
    std::wstring text = L"Artikelliste der Firma;;;;\r\n"
                        L"Nummer;Beschreibung;Einheit;\"Einzelpreis\r\n in Euro\";\"MWSt.\r\n in %\"\r\n";
    for (int i = 0; i < articleCount; ++i)
        text += articleNumber(i) + L";Beschreibung mit \u00DCmlaut;Meter;12,34;19\r\n";
    return text;
}

class ArticleFile {
public:
    ArticleFile()
        : directory_(ZorvelBench::makeDirectory("csv"))
        , path_(Tuvrin::fromNativeText(nativePath()))
        , text_(articleListText())
    {
        Tuvrin::writeTextFile(path_, text_);
    }
    ~ArticleFile() { ZorvelBench::cleanDirectory(directory_); }

    const std::wstring& path() const { return path_; }
    const std::wstring& text() const { return text_; }
    std::string nativePath() const { return directory_ + "/Artikel.csv"; }

private:
    std::string directory_;
    std::wstring path_;
    std::wstring text_;
};

// The article file and the table read from it: what the writing benchmarks write.
struct LoadedArticles {
    LoadedArticles() { table.readString(file.text()); }

    ArticleFile file;
    Tuvrin::CSVw table{articleOptions()};
};

void setCounters(benchmark::State& state, const ArticleFile& file)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * file.text().size()));
    state.counters["rows"] = articleCount + 2;
}

using RawRows = std::vector<std::vector<std::wstring>>;

// Read, decode, split: the least a reader of this file has to do.
bool readRaw(const std::string& path, RawRows& rows)
{
    std::string bytes;
    if (!ZorvelBench::posixRead(path, bytes))
        return false;
    const std::wstring text = Tuvrin::decodeCp1252(bytes);
    rows.clear();
    const std::wstring_view all = text;
    for (std::size_t start = 0; start < all.size();) {
        std::size_t end = all.find(L"\r\n", start);
        if (end == std::wstring_view::npos)
            end = all.size();
        const std::wstring_view line = all.substr(start, end - start);
        auto& cells = rows.emplace_back();
        for (std::size_t cell = 0; cell <= line.size();) {
            std::size_t separator = line.find(L';', cell);
            if (separator == std::wstring_view::npos)
                separator = line.size();
            cells.emplace_back(line.substr(cell, separator - cell));
            cell = separator + 1;
        }
        start = end + 2;
    }
    return true;
}

// Join, encode, write atomically: the least a writer of these rows has to do.
bool writeRaw(const std::string& path, const Tuvrin::CSVw& table)
{
    std::wstring text;
    for (const auto& row : table.oRows_) {
        for (std::size_t i = 0; i < row.oCells_.size(); ++i) {
            if (i > 0)
                text += L';';
            text += row.oCells_[i];
        }
        text += L"\r\n";
    }
    return ZorvelBench::posixWrite(path, Tuvrin::encodeCp1252(text));
}

void CsvReadFile(benchmark::State& state)
{
    ArticleFile file;
    Tuvrin::CSVw table(articleOptions());
    RawRows rawRows;
    ZorvelBench::compareSideBySide(
        state,
        [&] {
            table.oRows_.clear();
            return table.readFile(file.path()) && table.oRows_.size() == articleCount + 2;
        },
        [&] { return readRaw(file.nativePath(), rawRows); }, "raw");
    setCounters(state, file);
}
BENCHMARK(CsvReadFile)->UseManualTime()->Unit(benchmark::kMillisecond);

void CsvParseString(benchmark::State& state)
{
    ArticleFile file;
    Tuvrin::CSVw table(articleOptions());
    for (auto _ : state) {
        table.oRows_.clear();
        table.readString(file.text());
        benchmark::DoNotOptimize(table.oRows_.data());
    }
    setCounters(state, file);
}
BENCHMARK(CsvParseString)->Unit(benchmark::kMillisecond);

void CsvWriteFile(benchmark::State& state)
{
    LoadedArticles articles;
    ZorvelBench::compareSideBySide(
        state, [&] { return articles.table.writeFile(articles.file.path()); },
        [&] { return writeRaw(articles.file.nativePath(), articles.table); }, "raw");
    setCounters(state, articles.file);
}
BENCHMARK(CsvWriteFile)->UseManualTime()->Unit(benchmark::kMillisecond);

void CsvWriteString(benchmark::State& state)
{
    LoadedArticles articles;
    std::wstring text;
    for (auto _ : state) {
        articles.table.writeString(text);
        benchmark::DoNotOptimize(text.data());
    }
    setCounters(state, articles.file);
}
BENCHMARK(CsvWriteString)->Unit(benchmark::kMillisecond);

} // namespace
