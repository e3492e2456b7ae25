// Feeds arbitrary bytes to the CSV reader as a file of the program would reach it (decoded as
// Windows-1252 or UTF-8, as the file layer decides), with the default dialect, the article
// list's dialect and with comments on.
// Whatever is read must write back and read again as the same table.
#include "base/CSV.h"
#include "base/TextFileEncoding.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

namespace {

using Tuvrin::CSVw;

void checkRoundTrip(const CSVw::Options& options, const std::wstring& text)
{
    CSVw table(options);
    if (!table.readString(text))
        std::abort();
    std::wstring written;
    if (table.writeString(written) == table.oRows_.empty())
        std::abort();
    CSVw reread(options);
    if (!reread.readString(written) || reread.oRows_.size() != table.oRows_.size())
        std::abort();
    for (std::size_t i = 0; i < table.oRows_.size(); ++i) {
        const auto& before = table.row(i);
        const auto& after = reread.row(i);
        if (before.eType_ != after.eType_ || before.oCells_ != after.oCells_
            || before.sComment_ != after.sComment_)
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring text = Tuvrin::decodeTextFile(
        std::string_view(reinterpret_cast<const char*>(data), size));

    checkRoundTrip(CSVw::Options(), text);

    CSVw::Options article;
    article.cSeparator_ = L';';
    article.stFixedColumns_ = 5;
    checkRoundTrip(article, text);

    CSVw::Options comments;
    comments.sCommentStart_ = L"//";
    checkRoundTrip(comments, text);
    return 0;
}
