#include "base/IniText.h"

#include "base/Cp1252Codec.h"
#include "base/TextFileEncoding.h"

#include <algorithm>

namespace Tuvrin {

namespace {

bool isAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

// A line break inside a name or value would turn the rest of it into further keys or sections
// on the next read, and a NUL character would end the written file there: each becomes a blank.
template <typename Char>
Char* blankLineBreaks(Char* text, Char* end)
{
    std::replace_if(
        text, end, [](Char c) { return c == Char('\r') || c == Char('\n') || c == Char('\0'); }, Char(' '));
    return end;
}

// ASCII bytes against characters, unit by unit.
int compareAscii(std::string_view bytes, std::wstring_view text)
{
    const std::size_t common = std::min(bytes.size(), text.size());
    for (std::size_t i = 0; i < common; ++i) {
        const auto c = static_cast<wchar_t>(bytes[i]);
        if (c != text[i])
            return c < text[i] ? -1 : 1;
    }
    return bytes.size() == text.size() ? 0 : (bytes.size() < text.size() ? -1 : 1);
}

} // namespace

IniText::IniText(std::wstring text)
    : own_(std::move(text))
{
}

IniText::IniText(std::string_view bytes, Form form, bool oneLine)
    : bytes_(bytes)
    , form_(form)
    , oneLine_(oneLine)
{
}

IniText IniText::fromFile(std::string_view bytes, const TextFileEncoding& encoding, bool oneLine)
{
    return IniText(bytes, encoding.isUtf8() ? Form::Utf8 : Form::Cp1252, oneLine);
}

IniText IniText::nameFromFile(std::string_view bytes, const TextFileEncoding& encoding, bool oneLine)
{
    // ASCII reads the same in both encodings.
    return isAscii(bytes) ? IniText(bytes, Form::Cp1252, oneLine) : IniText(encoding.decode(bytes));
}

std::wstring IniText::text() const
{
    return form_ == Form::Own ? own_ : TextFileEncoding::decode(bytes_, form_ == Form::Utf8);
}

bool IniText::equals(std::wstring_view other) const
{
    switch (form_) {
    case Form::Own:
        return own_ == other;
    case Form::Cp1252:
        return std::equal(bytes_.begin(), bytes_.end(), other.begin(), other.end(), [](char byte, wchar_t c) {
            // Only the bytes 0x80 to 0x9F read as other than their own code.
            const auto code = static_cast<unsigned char>(byte);
            return ((code & 0xE0) == 0x80 ? decodeCp1252(code) : static_cast<wchar_t>(code)) == c;
        });
    case Form::Utf8:
        break;
    }
    return text() == other;
}

int IniText::compare(std::wstring_view other) const
{
    if (form_ == Form::Own)
        return std::wstring_view(own_).compare(other);
    return compareAscii(bytes_, other);
}

int IniText::compare(const IniText& other) const
{
    if (other.form_ == Form::Own)
        return compare(other.own_);
    if (form_ == Form::Own)
        return -compareAscii(other.bytes_, own_);
    return bytes_.compare(other.bytes_);
}

char* IniText::write(char* out) const
{
    char* end = out;
    switch (form_) {
    case Form::Own:
        encodeCp1252(own_, out);
        end += own_.size();
        break;
    case Form::Cp1252:
        // Every byte reads as a character that is written as the same byte again.
        end = std::copy(bytes_.begin(), bytes_.end(), out);
        break;
    case Form::Utf8: {
        const std::wstring decoded = text();
        encodeCp1252(decoded, out);
        end += decoded.size();
        break;
    }
    }
    return oneLine_ ? end : blankLineBreaks(out, end);
}

wchar_t* IniText::write(wchar_t* out) const
{
    wchar_t* end = nullptr;
    switch (form_) {
    case Form::Own:
        end = std::copy(own_.begin(), own_.end(), out);
        break;
    case Form::Cp1252:
        end = std::transform(bytes_.begin(), bytes_.end(), out,
                             [](char byte) { return decodeCp1252(static_cast<unsigned char>(byte)); });
        break;
    case Form::Utf8: {
        const std::wstring decoded = text();
        end = std::copy(decoded.begin(), decoded.end(), out);
        break;
    }
    }
    return oneLine_ ? end : blankLineBreaks(out, end);
}

} // namespace Tuvrin
