#pragma once
// The UTF-8 encoding and decoding behind toUtf8/fromUtf8 (Convert.h),
// toNativeText/fromNativeText (NativeText.h) and the reading of text files (TextFileEncoding.h).
// They differ only in what they make of text that has no UTF-8 form, so that part is theirs to
// say.
#include <string>
#include <string_view>

namespace Tuvrin {

// The UTF-8 bytes of the text. A unit that is no Unicode scalar value (a surrogate or a value
// above U+10FFFF) has no UTF-8 form: `noUtf8Form` appends what stands for it.
std::string encodeUtf8(std::wstring_view text, void (*noUtf8Form)(std::string& bytes, char32_t unit));

// Appends the UTF-8 bytes of a Unicode scalar value.
void appendUtf8(std::string& bytes, char32_t c);

// The text of the UTF-8 bytes. A byte that is not part of a valid, shortest sequence (overlong
// forms, surrogates and values above U+10FFFF included) reads as `invalidByte(byte)`, so no
// byte is dropped.
std::wstring decodeUtf8(std::string_view bytes, wchar_t (*invalidByte)(unsigned char byte));

// True when every byte is part of a valid, shortest UTF-8 sequence and at least one sequence is
// longer than one byte. Pure ASCII is not counted: it reads the same in every code page.
bool isMultiByteUtf8(std::string_view bytes);

// The bytes of the first `characters` characters of a zero-terminated UTF-8 text, counted as
// decodeUtf8 counts them (a byte outside a valid sequence is one character). Reading stops at
// the terminating zero or after the last character counted, so the text need not end in a zero
// when it holds that many characters.
std::string_view utf8Prefix(const char* text, std::size_t characters);

} // namespace Tuvrin
