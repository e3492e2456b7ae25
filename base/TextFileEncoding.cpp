/*
 * Settles once for a file whether its bytes are UTF-8 or Windows-1252, then decodes the text,
 * whole or in pieces, by that one decision.
 */
#include "base/TextFileEncoding.h"

#include "base/Cp1252Codec.h"
#include "base/Utf8.h"

namespace Tuvrin {

namespace {

constexpr std::string_view utf8ByteOrderMark = "\xEF\xBB\xBF";

} // namespace

TextFileEncoding::TextFileEncoding(std::string_view file)
    : text_(file)
    , utf8_(file.starts_with(utf8ByteOrderMark))
{
    // The mark alone decides; the scan for multi-byte sequences runs only on a file without one.
    if (utf8_)
        text_.remove_prefix(utf8ByteOrderMark.size());
    else
        utf8_ = isMultiByteUtf8(file);
}

std::wstring TextFileEncoding::decode(std::string_view piece, bool utf8)
{
    return utf8 ? decodeUtf8(piece, decodeCp1252) : decodeCp1252(piece);
}

std::wstring decodeTextFile(std::string_view file)
{
    const TextFileEncoding encoding(file);
    return encoding.decode(encoding.text());
}

} // namespace Tuvrin
