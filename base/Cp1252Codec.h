#pragma once
// Windows-1252, the code page of every text file the program writes and of every file it reads
// that is not UTF-8 (TextFileEncoding.h): one byte per character, no byte-order mark. The
// conversion is table-based and never depends on the locales the system has generated. A
// character that Windows-1252 cannot hold is written as "?"; the undefined bytes 0x81, 0x8D,
// 0x8F, 0x90 and 0x9D read as the code point of the same value.
#include <cwchar>
#include <locale>
#include <string>
#include <string_view>

namespace Tuvrin {

wchar_t decodeCp1252(unsigned char byte);
// The byte for a character, or '?' when Windows-1252 has none for it.
char encodeCp1252(wchar_t character);

std::wstring decodeCp1252(std::string_view bytes);
std::string encodeCp1252(std::wstring_view text);
// The same into `bytes`, which has room for one byte per character of the text.
void encodeCp1252(std::wstring_view text, char* bytes);

// Whether Windows-1252 holds the character, so that a file keeps it (the five undefined bytes
// count: they read back as themselves).
bool isCp1252(wchar_t character);
// The index of the first character of the text that Windows-1252 cannot hold; npos when it holds
// them all.
std::size_t findNonCp1252(std::wstring_view text);

// The same conversion as a facet, so wide streams imbued with the program's locale read and
// write Windows-1252.
class Cp1252Codec : public std::codecvt<wchar_t, char, std::mbstate_t> {
public:
    explicit Cp1252Codec(std::size_t refs = 0)
        : std::codecvt<wchar_t, char, std::mbstate_t>(refs)
    {
    }

protected:
    result do_out(state_type& state, const intern_type* from, const intern_type* fromEnd,
                  const intern_type*& fromNext, extern_type* to, extern_type* toEnd,
                  extern_type*& toNext) const override;
    result do_in(state_type& state, const extern_type* from, const extern_type* fromEnd,
                 const extern_type*& fromNext, intern_type* to, intern_type* toEnd,
                 intern_type*& toNext) const override;
    result do_unshift(state_type& state, extern_type* to, extern_type* toEnd,
                      extern_type*& toNext) const override;
    int do_encoding() const noexcept override { return 1; }
    bool do_always_noconv() const noexcept override { return false; }
    int do_length(state_type& state, const extern_type* from, const extern_type* fromEnd,
                  std::size_t max) const override;
    int do_max_length() const noexcept override { return 1; }
};

} // namespace Tuvrin
