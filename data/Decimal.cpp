#include "data/Decimal.h"

#include "base/Convert.h"
#include "base/GermanLocale.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstring>
#include <istream>
#include <locale>
#include <ostream>
#include <sstream>
#include <string_view>
#include <type_traits>

namespace Zorvel {

using DecimalDetail::powerOfTen;

namespace {

// A double as a 64-bit integer (truncated), held at the limits of the range; NaN gives 0.
std::int64_t toInt64(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= 9223372036854775808.0)
        return INT64_MAX;
    if (value <= -9223372036854775808.0)
        return INT64_MIN;
    return static_cast<std::int64_t>(value);
}

// The number punctuation the text reader and writer need of a locale.
struct Punctuation {
    char cPoint_ = '.';
    char cSeparator_ = 0;
    bool bGrouping_ = false; // thousands separators are accepted only when the locale groups
};

Punctuation punctuationOf(const std::locale& locale)
{
    Punctuation punctuation;
    if (!std::has_facet<std::numpunct<char>>(locale))
        return punctuation;
    const auto& facet = std::use_facet<std::numpunct<char>>(locale);
    const std::string grouping = facet.grouping();
    punctuation.cPoint_ = facet.decimal_point();
    punctuation.cSeparator_ = facet.thousands_sep();
    punctuation.bGrouping_ = !grouping.empty() && grouping[0] > 0 && grouping[0] != CHAR_MAX;
    return punctuation;
}

const Punctuation& programPunctuation()
{
    static const Punctuation punctuation = punctuationOf(Tuvrin::germanLocale());
    return punctuation;
}

constexpr int endOfText = -1;

// The characters of a stream, one at a time, as unsigned bytes.
class StreamSource {
public:
    explicit StreamSource(std::istream& stream) : oStream_(stream) {}
    int next()
    {
        const auto c = oStream_.get();
        return c == std::istream::traits_type::eof() ? endOfText : static_cast<unsigned char>(c);
    }

private:
    std::istream& oStream_;
};

// The characters of a narrow or wide text; a wide unit counts with its low 8 bits, as if the
// text had been narrowed first.
template <typename CharT>
class TextSource {
public:
    explicit TextSource(const std::basic_string<CharT>& text)
        : pNext_(text.data()), pEnd_(text.data() + text.size())
    {
    }
    int next()
    {
        if (pNext_ == pEnd_)
            return endOfText;
        using Unsigned = std::make_unsigned_t<CharT>;
        return static_cast<unsigned char>(static_cast<Unsigned>(*pNext_++) & 0xFFu);
    }

private:
    const CharT* pNext_;
    const CharT* pEnd_;
};

constexpr bool isDigit(int c)
{
    return c >= '0' && c <= '9';
}

// The number read so far, signed; nothing when it failed.
UnpackedNumber finished(UnpackedNumber number, std::int64_t whole, bool ok)
{
    if (!ok)
        return UnpackedNumber{};
    number.bOk_ = true;
    number.iWhole_ = number.iSign_ < 0 ? -whole : whole;
    number.iFraction_ = number.iSign_ < 0 ? -number.iFraction_ : number.iFraction_;
    return number;
}

// The whole part of a number, digit by digit. Beyond the 64-bit range it is held at the limit,
// which no precision can hold either.
class WholePart {
public:
    void append(int digit)
    {
        constexpr std::uint64_t lastSafe = (UINT64_MAX - 9) / 10; // up to here no digit overflows
        bBeyond_ |= uValue_ > lastSafe;
        uValue_ = uValue_ * 10 + static_cast<std::uint64_t>(digit);
    }
    std::int64_t value() const
    {
        return bBeyond_ || uValue_ > INT64_MAX ? INT64_MAX : static_cast<std::int64_t>(uValue_);
    }

private:
    std::uint64_t uValue_ = 0;
    bool bBeyond_ = false;
};

// 10 to the power 0 to 18, every scale and every count of dropped fraction digits.
constexpr auto powersOfTen = [] {
    std::array<std::uint64_t, 19> powers{};
    for (std::size_t i = 0; i < powers.size(); ++i)
        powers[i] = static_cast<std::uint64_t>(powerOfTen(static_cast<int>(i)));
    return powers;
}();

// parseUnpacked over any source of characters. It reads one character at a time and never
// looks behind the character that ends the number.
template <class Source>
UnpackedNumber parseCharacters(Source& source, const Punctuation& punctuation)
{
    constexpr int maxFractionDigits = 18;
    const int point = static_cast<unsigned char>(punctuation.cPoint_);
    const int separator = punctuation.bGrouping_ ? static_cast<unsigned char>(punctuation.cSeparator_)
                                                 : endOfText;
    UnpackedNumber number;
    int c = source.next();
    while (c == ' ' || c == '\t')
        c = source.next();
    if (c == '-' || c == '+') {
        number.iSign_ = c == '-' ? -1 : 1;
        c = source.next(); // a blank after the sign is no number
    }

    // The whole part; thousands separators may stand anywhere in it.
    WholePart whole;
    const bool hasWholeDigits = isDigit(c);
    if (hasWholeDigits) {
        for (;; c = source.next()) {
            if (isDigit(c))
                whole.append(c - '0');
            else if (c == point || c != separator || c == endOfText)
                break;
        }
        if (c != point)
            return finished(number, whole.value(), true);
    } else if (c != point) {
        return finished(number, 0, false);
    }

    // The fraction, up to the last digit the integer holds. A number needs a digit before its
    // decimal point.
    for (c = source.next(); isDigit(c); c = source.next()) {
        number.iFraction_ = number.iFraction_ * 10 + (c - '0');
        if (++number.iFractionDigits_ == maxFractionDigits)
            break;
    }
    return finished(number, whole.value(), hasWholeDigits);
}

// The fraction digits rounded to `dropped` digits fewer, half to even on their exact value. The
// parity of the raw value is that of the rounded fraction, since every scale is a multiple of 10.
std::uint64_t roundAwayDigits(std::uint64_t fraction, int dropped)
{
    const std::uint64_t divisor = powersOfTen[dropped];
    const std::uint64_t quotient = fraction / divisor;
    const std::uint64_t twiceRest = fraction % divisor * 2;
    const bool up = twiceRest > divisor || (twiceRest == divisor && quotient % 2 != 0);
    return up ? quotient + 1 : quotient;
}

struct RawValue {
    std::int64_t iRaw_ = 0;
    // False when the number lies beyond the range; iRaw_ then holds the limit of its sign.
    bool bInRange_ = true;
};

// The raw value of a parsed number at the precision: the whole part times the scale plus the
// fraction, whose surplus digits are rounded half to even. Computed on the magnitude, so no step
// wraps around.
RawValue rawFromUnpacked(const UnpackedNumber& number, int precision)
{
    using DecimalDetail::magnitude;
    const int digits = number.iFractionDigits_;
    std::uint64_t fraction = magnitude(number.iFraction_);
    if (digits <= precision)
        fraction *= powersOfTen[precision - digits];
    else
        fraction = roundAwayDigits(fraction, digits - precision);

    const bool negative = number.iWhole_ < 0 || number.iFraction_ < 0;
    const std::uint64_t limit = negative ? magnitude(INT64_MIN) : magnitude(INT64_MAX);
    const std::uint64_t scale = powersOfTen[precision];
    std::uint64_t value = 0;
    const bool overflow = __builtin_mul_overflow(magnitude(number.iWhole_), scale, &value) ||
                          __builtin_add_overflow(value, fraction, &value);
    if (overflow || value > limit)
        return {DecimalDetail::limitOfSign(negative), false};
    return {static_cast<std::int64_t>(negative ? 0 - value : value), true};
}

// Makes the integer conversion of a format take a 64-bit argument: "%5d" becomes "%5lld", and so
// do "%ld" and "%I64d", so that no format reads a narrower argument than the one it is given.
std::string withLongLongModifier(std::string format)
{
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        if (i + 1 < format.size() && format[i + 1] == '%') {
            ++i;
            continue;
        }
        const std::size_t conversion = format.find_first_of("diouxX", i + 1);
        if (conversion == std::string::npos)
            return format;
        std::size_t modifiers = conversion;
        if (modifiers >= i + 4 && (format.compare(modifiers - 3, 3, "I64") == 0 ||
                                   format.compare(modifiers - 3, 3, "I32") == 0))
            modifiers -= 3;
        while (modifiers > i + 1 && std::strchr("hlLjztq", format[modifiers - 1]) != nullptr)
            --modifiers;
        format.replace(modifiers, conversion - modifiers, "ll");
        return format;
    }
    return format;
}

// The precision N of a format "%0.Nf" or "%.Nf" with one digit N; -1 for every other.
int plainFixedPrecision(std::wstring_view format)
{
    if (format.starts_with(L"%0."))
        format.remove_prefix(3);
    else if (format.starts_with(L"%."))
        format.remove_prefix(2);
    else
        return -1;
    if (format.size() != 2 || format[1] != L'f' || format[0] < L'0' || format[0] > L'9')
        return -1;
    return format[0] - L'0';
}

// Below 2^32 a double is within 2^-22 of the decimal it stands for, nearer than half a unit of
// the sixth fraction digit; so up to six digits its exact text is the decimal's own.
constexpr int maxExactPrecision = 6;
constexpr std::uint64_t exactMagnitude = std::uint64_t{1} << 32;

// printf's "%.Nf" of the double raw / scale (the binary value rounded exactly, an exact tie to
// even), with a decimal comma: written from the raw value where that gives the same digits, else
// by std::to_chars, which rounds as printf does.
template <int Prec>
std::wstring fixedText(std::int64_t raw, int precision)
{
    constexpr std::uint64_t scale = powersOfTen[Prec];
    const std::uint64_t value = DecimalDetail::magnitude(raw);
    std::uint64_t digits = value;
    int fractionDigits = Prec;
    bool exact = precision <= maxExactPrecision && value < exactMagnitude * scale;
    if (exact && precision < Prec) {
        // Rounded to fewer digits: a half of the last kept digit lies exactly between two
        // results, and only the binary value says on which side the double is.
        const std::uint64_t divisor = powersOfTen[Prec - precision];
        const std::uint64_t twiceRest = value % divisor * 2;
        digits = value / divisor + (twiceRest > divisor ? 1 : 0);
        fractionDigits = precision;
        exact = twiceRest != divisor;
    }
    std::array<char, 64> buffer;
    char* end = buffer.data();
    if (exact) {
        if (raw < 0)
            *end++ = '-';
        const std::uint64_t unit = powersOfTen[fractionDigits];
        end = std::to_chars(end, buffer.data() + buffer.size(), digits / unit).ptr;
        if (precision > 0) {
            *end++ = ',';
            const std::uint64_t fraction = digits % unit;
            for (int i = fractionDigits - 1; i >= 0; --i)
                *end++ = static_cast<char>('0' + fraction / powersOfTen[i] % 10);
            end = std::fill_n(end, precision - fractionDigits, '0');
        }
    } else {
        const double number = static_cast<double>(raw) / static_cast<double>(scale);
        end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), number, std::chars_format::fixed,
                            precision).ptr;
        std::replace(buffer.data(), end, '.', ',');
    }
    return std::wstring(buffer.data(), end);
}

template <int Prec>
bool readInto(UnpackedNumber number, decimal<Prec>& value)
{
    value.setUnbiased(number.bOk_ ? rawFromUnpacked(number, Prec).iRaw_ : 0);
    return number.bOk_;
}

} // namespace

std::int64_t roundHalfEven(double value)
{
    if (value >= 0) {
        const double fraction = value - std::floor(value);
        if (fraction > 0.5)
            return toInt64(std::ceil(value));
        if (fraction < 0.5)
            return toInt64(std::floor(value));
        return toInt64(std::fmod(value - fraction, 2.0) == 0.0 ? std::floor(value) : std::ceil(value));
    }
    const double fraction = std::fabs(value + std::floor(std::fabs(value)));
    if (fraction > 0.5)
        return toInt64(std::floor(value));
    if (fraction < 0.5)
        return toInt64(std::ceil(value));
    return toInt64(std::fmod(value + fraction, 2.0) == 0.0 ? std::ceil(value) : std::floor(value));
}

std::int64_t fromDouble(double value, std::int64_t scale)
{
    const std::int64_t whole = toInt64(std::trunc(value));
    const double fraction = value - static_cast<double>(whole);
    std::int64_t raw = 0;
    if (__builtin_mul_overflow(whole, scale, &raw) ||
        __builtin_add_overflow(raw, roundHalfEven(static_cast<double>(scale) * fraction), &raw))
        return DecimalDetail::limitOfSign(value < 0);
    return raw;
}

std::int64_t DecimalDetail::reducedRemainderQuotient(std::int64_t ra, std::int64_t rb, std::int64_t d)
{
    // A common factor of -1 cancels nothing, and dividing the smallest d by it would overflow.
    std::int64_t common = gcd(ra, d);
    if (common != 1 && common != -1) {
        ra /= common;
        d /= common;
    }
    common = gcd(rb, d);
    if (common != 1 && common != -1) {
        rb /= common;
        d /= common;
    }
    if (!isMultOverflow(ra, rb))
        return divRounded(ra * rb, d);
    return roundHalfEven(static_cast<double>(ra) * static_cast<double>(rb) / static_cast<double>(d));
}

bool fitsPrecision(const UnpackedNumber& number, int precision)
{
    return rawFromUnpacked(number, precision).bInRange_;
}

UnpackedNumber parseUnpacked(std::istream& stream)
{
    if (stream.fail()) {
        UnpackedNumber zero;
        zero.bOk_ = true;
        return zero;
    }
    StreamSource source(stream);
    const UnpackedNumber number = parseCharacters(source, punctuationOf(stream.getloc()));
    // A number that ends with the text is read all the same: only end-of-file stays set.
    if (number.bOk_ && stream.eof())
        stream.clear(std::ios::eofbit);
    return number;
}

template <int Prec>
bool readsInRange(const std::wstring& text)
{
    TextSource<wchar_t> source(text);
    const UnpackedNumber number = parseCharacters(source, programPunctuation());
    return !number.bOk_ || fitsPrecision(number, Prec);
}

template <int Prec>
std::ostream& toStream(std::ostream& stream, const decimal<Prec>& value)
{
    constexpr std::int64_t scale = decimal<Prec>::scale;
    const std::int64_t raw = value.getUnbiased();
    std::int64_t fraction = raw % scale;
    std::int64_t whole = (raw - fraction) / scale;
    if (whole < 0 || fraction < 0)
        stream << '-';
    whole = whole < 0 ? -whole : whole;
    fraction = fraction < 0 ? -fraction : fraction;
    stream << whole << punctuationOf(stream.getloc()).cPoint_;
    // The fraction digits by hand: the stream's locale would group them.
    char digits[Prec];
    for (int i = Prec - 1; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    return stream.write(digits, Prec);
}

template <int Prec>
std::string toString(const decimal<Prec>& value)
{
    std::ostringstream text;
    text.imbue(Tuvrin::germanLocale());
    toStream(text, value);
    return text.str();
}

template <int Prec>
bool fromStream(std::istream& stream, decimal<Prec>& value)
{
    return readInto(parseUnpacked(stream), value);
}

template <int Prec>
bool fromString(const std::string& text, decimal<Prec>& value)
{
    TextSource<char> source(text);
    return readInto(parseCharacters(source, programPunctuation()), value);
}

template <int Prec>
Decimal<Prec>::Decimal(const signed long long& value, const signed long long& precision)
    requires(Prec == 6)
{
    if (precision == scale)
        this->setUnbiased(value);
    else
        this->setUnbiased(roundHalfEven(static_cast<double>(value) * (static_cast<double>(scale) / static_cast<double>(precision))));
}

template <int Prec>
Decimal<Prec>::Decimal(const std::wstring& text)
{
    TextSource<wchar_t> source(text);
    readInto(parseCharacters(source, programPunctuation()), *this);
}

template <int Prec>
std::wstring Decimal<Prec>::formatFixedPoint(std::wstring_view format) const
{
    const std::int64_t raw = this->getUnbiased();
    if (const int precision = plainFixedPrecision(format); precision >= 0)
        return fixedText<Prec>(raw, precision);
    const std::string narrowFormat = Tuvrin::toString(std::wstring(format));
    std::string text;
    if (narrowFormat.find_first_of("aAeEfFgG") != std::string::npos)
        text = Tuvrin::format(narrowFormat.c_str(), static_cast<double>(raw) / static_cast<double>(scale));
    else if (narrowFormat.find_first_of("diouxX") != std::string::npos)
        text = Tuvrin::format(withLongLongModifier(narrowFormat).c_str(),
                              static_cast<long long>(divRounded(raw, scale)));
    else
        text = toString(*this);
    return Tuvrin::toWString(text);
}

// The program has two precisions; the members kept out of the header are made for both.
template Decimal<1>::Decimal(const std::wstring&);
template Decimal<6>::Decimal(const std::wstring&);
template Decimal<6>::Decimal(const signed long long&, const signed long long&);
template std::wstring Decimal<1>::formatFixedPoint(std::wstring_view) const;
template std::wstring Decimal<6>::formatFixedPoint(std::wstring_view) const;

template bool readsInRange<1>(const std::wstring&);
template bool readsInRange<6>(const std::wstring&);
template std::ostream& toStream(std::ostream&, const decimal<1>&);
template std::ostream& toStream(std::ostream&, const decimal<6>&);
template std::string toString(const decimal<1>&);
template std::string toString(const decimal<6>&);
template bool fromStream(std::istream&, decimal<1>&);
template bool fromStream(std::istream&, decimal<6>&);
template bool fromString(const std::string&, decimal<1>&);
template bool fromString(const std::string&, decimal<6>&);

} // namespace Zorvel
