#pragma once
// One name or value of an INI document (IniDocument.h): either a piece of the bytes of a file
// read, decoded only when it is asked for, or a text of its own, for what was set after reading.
// Keeping the bytes spares a document read from a file an allocation per name and value.
#include <cstddef>
#include <string>
#include <string_view>

namespace Tuvrin {

class TextFileEncoding;

class IniText {
public:
    // The empty text.
    IniText() = default;
    explicit IniText(std::wstring text);

    // A value read: the bytes of the file, as the file's encoding reads them. `oneLine` tells
    // that the bytes hold no line break or NUL character, so that writing need not look.
    static IniText fromFile(std::string_view bytes, const TextFileEncoding& encoding, bool oneLine);
    // A name read. Names are compared on every look-up, so they are kept as bytes only when
    // they are ASCII, where a byte compares as its character does; others are decoded at once.
    static IniText nameFromFile(std::string_view bytes, const TextFileEncoding& encoding, bool oneLine);

    std::wstring text() const;
    // Whether text() is `other`, without decoding a piece of a Windows-1252 file.
    bool equals(std::wstring_view other) const;
    bool empty() const { return form_ == Form::Own ? own_.empty() : bytes_.empty(); }

    // Character code order, unit by unit, as std::wstring compares. For names only (see
    // nameFromFile).
    int compare(std::wstring_view other) const;
    int compare(const IniText& other) const;

    // The most characters the text writes: a decoded file piece has no more than its bytes.
    std::size_t sizeBound() const { return form_ == Form::Own ? own_.size() : bytes_.size(); }
    // Writes the text in Windows-1252 bytes or in wide characters, each line break and NUL
    // character as a blank, and gives the end of what was written.
    char* write(char* out) const;
    wchar_t* write(wchar_t* out) const;

private:
    enum class Form : unsigned char { Own, Cp1252, Utf8 };

    IniText(std::string_view bytes, Form form, bool oneLine);

    std::wstring own_;
    std::string_view bytes_;
    Form form_ = Form::Own;
    bool oneLine_ = false;
};

} // namespace Tuvrin
