#pragma once
// How the bytes of a text file read as text. The program writes every text file in Windows-1252,
// but a file edited with a Linux tool (an editor, a spreadsheet, a script) is UTF-8. A file reads
// as UTF-8 when it starts with the UTF-8 byte-order mark, or when it is valid UTF-8 and holds at
// least one character of more than one byte; every other file reads as Windows-1252, one
// character per byte. Pure ASCII reads the same either way. The byte-order mark is no part of the
// text, and a file is always written back in Windows-1252 without one.
#include <string>
#include <string_view>

namespace Tuvrin {

class TextFileEncoding {
public:
    // Decides for the whole file; the view must outlive the object.
    explicit TextFileEncoding(std::string_view file);

    bool isUtf8() const { return utf8_; }
    // The file without its byte-order mark.
    std::string_view text() const { return text_; }
    // A piece of text() decoded. Pieces cut at ASCII bytes (lines, keys, values) decode as the
    // same characters as the whole text does. After a byte-order mark, a byte that is no part of
    // valid UTF-8 reads as its Windows-1252 character.
    std::wstring decode(std::string_view piece) const { return decode(piece, utf8_); }
    // The same for a piece kept apart from its file, whose isUtf8() was `utf8`.
    static std::wstring decode(std::string_view piece, bool utf8);

private:
    std::string_view text_;
    bool utf8_;
};

// The whole file as text.
std::wstring decodeTextFile(std::string_view file);

} // namespace Tuvrin
