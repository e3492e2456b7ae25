// Read and write of an article list of 5,000 rows, as the article store does it: separator ";",
// five fixed columns, a title row and a column-title row with quoted line breaks.
// CsvWriteFile includes the atomic write (temporary file, fsync, rename); CsvWritePlainFile
// writes the same bytes straight into the file, so the difference is the cost of that safety.
#include "bench/BenchSupport.h"

#include "base/CSV.h"
#include "base/Cp1252Codec.h"
#include "base/Files.h"
#include "base/NativeText.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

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

void CsvReadFile(benchmark::State& state)
{
    ArticleFile file;
    Tuvrin::CSVw table(articleOptions());
    for (auto _ : state) {
        table.oRows_.clear();
        if (!table.readFile(file.path()))
            state.SkipWithError("readFile failed");
        benchmark::DoNotOptimize(table.oRows_.data());
    }
    setCounters(state, file);
}
BENCHMARK(CsvReadFile)->Unit(benchmark::kMillisecond);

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
    for (auto _ : state) {
        if (!articles.table.writeFile(articles.file.path()))
            state.SkipWithError("writeFile failed");
    }
    setCounters(state, articles.file);
}
BENCHMARK(CsvWriteFile)->Unit(benchmark::kMillisecond);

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

// Reference without the atomic write: the same text, encoded and written in place, no fsync.
void CsvWritePlainFile(benchmark::State& state)
{
    LoadedArticles articles;
    std::wstring text;
    for (auto _ : state) {
        articles.table.writeString(text);
        if (!ZorvelBench::writePlainFile(articles.file.nativePath(), Tuvrin::encodeCp1252(text)))
            state.SkipWithError("plain write failed");
    }
    setCounters(state, articles.file);
}
BENCHMARK(CsvWritePlainFile)->Unit(benchmark::kMillisecond);

} // namespace
