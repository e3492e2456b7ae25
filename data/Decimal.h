#pragma once
// Fixed-point numbers: every amount, quantity, unit price and total has six fraction digits,
// every VAT rate and the invoice tolerance one. The number is held exactly as a signed 64-bit
// integer, the "unbiased" raw value: the number times 10 to the power of the fraction digits
// (12,34 at six digits is 12340000, 19 percent at one digit is 190).
//
// Multiplication and division round half to even and stay in 64-bit integer arithmetic (where
// the processor divides 128 by 64 bits, one such division gives most results faster). A sum,
// difference, product or quotient beyond the range is held at the limit of its sign, as a text
// or a double beyond it is: an amount too large never wraps around to one of the other sign.
// Texts are read and written with the program's German locale (decimal comma, "." as
// thousands separator), never with the one LANG names.
#include <algorithm>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Zorvel {

// ---- Integer arithmetic behind the type. All divisions and remainders truncate toward zero.

namespace DecimalDetail {

constexpr std::uint64_t magnitude(std::int64_t value)
{
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// The limit of the range on the side of the sign: the largest value for a positive result, the
// smallest for a negative one.
constexpr std::int64_t limitOfSign(bool negative)
{
    return negative ? INT64_MIN : INT64_MAX;
}

// 64-bit sum and difference held at the limits of the range: a result beyond it is the limit of
// its sign, so an amount too large never turns into one of the other sign.
constexpr std::int64_t saturatedAdd(std::int64_t a, std::int64_t b)
{
    std::int64_t sum = 0;
    return __builtin_add_overflow(a, b, &sum) ? limitOfSign(b < 0) : sum;
}

constexpr std::int64_t saturatedSubtract(std::int64_t a, std::int64_t b)
{
    std::int64_t difference = 0;
    return __builtin_sub_overflow(a, b, &difference) ? limitOfSign(b > 0) : difference;
}

constexpr std::int64_t powerOfTen(int exponent)
{
    std::int64_t result = 1;
    for (int i = 0; i < exponent; ++i)
        result *= 10;
    return result;
}

// multDiv's last steps, taken only when the product of the two remainders overflows.
std::int64_t reducedRemainderQuotient(std::int64_t ra, std::int64_t rb, std::int64_t d);

} // namespace DecimalDetail

// A double rounded to a whole number, an exact half to the even neighbour (2.5 gives 2, 3.5
// gives 4, -2.5 gives -2). A value beyond the 64-bit range is held at its limit, NaN gives 0.
std::int64_t roundHalfEven(double value);

// The raw value of a double at the given scale (10 or 1000000): the fraction is scaled and
// rounded on its own, so a large whole part loses no precision in the product. A value beyond
// the range is held at the limit of its sign.
std::int64_t fromDouble(double value, std::int64_t scale);

// a / b rounded to the nearest whole number, an exact half to the even quotient. b is not 0.
constexpr std::int64_t divRounded(std::int64_t a, std::int64_t b)
{
    const std::int64_t quotient = a / b;
    const std::int64_t rest = a % b;
    if (rest == 0)
        return quotient;
    // The quotient one step away from zero is the exact quotient of the next multiple of b.
    const std::int64_t away = (a < 0) == (b < 0) ? 1 : -1;
    const std::uint64_t r = DecimalDetail::magnitude(rest);
    const std::uint64_t toNextMultiple = DecimalDetail::magnitude(b) - r;
    if (r > toNextMultiple)
        return quotient + away;
    if (r < toNextMultiple)
        return quotient;
    return quotient % 2 == 0 ? quotient : quotient + away;
}

// Whether x times y leaves the signed 64-bit range, decided without the product itself.
constexpr bool isMultOverflow(std::int64_t x, std::int64_t y)
{
    constexpr std::int64_t smallest = INT64_MIN;
    // For two positive numbers this is exactly "x > INT64_MAX / y", without the division.
    const auto positiveOverflow = [](std::int64_t a, std::int64_t b) {
        std::int64_t product = 0;
        return __builtin_mul_overflow(a, b, &product);
    };
    if (x == 0 || y == 0)
        return false;
    if ((x < 0) != (y < 0)) {
        if (x == smallest)
            return y > 1;
        if (y == smallest)
            return x > 1;
        return x < 0 ? positiveOverflow(-x, y) : positiveOverflow(x, -y);
    }
    if (x < 0) {
        if (x == smallest)
            return y < -1;
        if (y == smallest)
            return x < -1;
        return positiveOverflow(-x, -y);
    }
    return positiveOverflow(x, y);
}

// Euclid's algorithm with truncating remainders; the result may be negative.
constexpr std::int64_t gcd(std::int64_t a, std::int64_t b)
{
    while (a != 0) {
        const std::int64_t rest = b % a;
        b = a;
        a = rest;
    }
    return b;
}

// a x b / d rounded half to even, without 128-bit arithmetic; bOverflow_ when it leaves the
// 64-bit range, and iValue_ is then the limit of its sign. The rounding of the remainder product
// is decided on that partial quotient alone, as the stored values were always computed. d is not
// 0.
struct MultDivResult {
    std::int64_t iValue_ = 0;
    bool bOverflow_ = false;
};

namespace DecimalDetail {

// checkedMultDiv by one hardware division of the exact 128-bit product, where that gives the
// very same result: the quotient lies inside the range, the remainder is no exact half (there
// the rounding looks at the partial quotient of the remainders alone) and the product of the
// remainders, each below d and below its operand, cannot overflow (so the double estimate for
// such products is never taken). Nothing otherwise, and on other processors. The general way
// waits for one division after another; this one for a single one.
inline std::optional<std::int64_t> multDivByProduct(std::int64_t a, std::int64_t b, std::int64_t d)
{
#if defined(__x86_64__) && defined(__GNUC__)
    const std::uint64_t am = magnitude(a);
    const std::uint64_t bm = magnitude(b);
    const std::uint64_t dm = magnitude(d);
    std::uint64_t remainders = 0;
    if (dm == 0 || __builtin_mul_overflow(std::min(am, dm - 1), std::min(bm, dm - 1), &remainders) ||
        remainders > static_cast<std::uint64_t>(INT64_MAX))
        return std::nullopt;
    const unsigned __int128 product = static_cast<unsigned __int128>(am) * bm;
    const auto high = static_cast<std::uint64_t>(product >> 64);
    const auto low = static_cast<std::uint64_t>(product);
    if (high >= dm) // the quotient needs more than 64 bits: the division would trap
        return std::nullopt;
    std::uint64_t quotient = 0;
    std::uint64_t rest = 0;
    asm("divq %4" : "=a"(quotient), "=d"(rest) : "a"(low), "d"(high), "rm"(dm) : "cc");
    const std::uint64_t toNextMultiple = dm - rest;
    if (rest == toNextMultiple)
        return std::nullopt;
    const std::uint64_t up = rest > toNextMultiple ? 1 : 0;
    const bool negative = ((a < 0) != (b < 0)) != (d < 0);
    if (quotient > magnitude(limitOfSign(negative)) - up)
        return std::nullopt;
    quotient += up;
    return static_cast<std::int64_t>(negative ? 0 - quotient : quotient);
#else
    (void)a, (void)b, (void)d;
    return std::nullopt;
#endif
}

} // namespace DecimalDetail

constexpr MultDivResult checkedMultDiv(std::int64_t a, std::int64_t b, std::int64_t d)
{
    using namespace DecimalDetail;
    // Every partial term below has the sign of the whole result, so a partial sum beyond the
    // range means a result beyond it.
    const bool negative = a != 0 && b != 0 && ((a < 0) != (b < 0)) != (d < 0);
    const MultDivResult beyond{limitOfSign(negative), true};
    if (d == -1) { // a / -1 and a % -1 themselves overflow for the smallest a
        std::int64_t product = 0;
        if (__builtin_mul_overflow(a, b, &product) || product == INT64_MIN)
            return beyond;
        return {-product, false};
    }
    if (!std::is_constant_evaluated()) {
        if (const std::optional<std::int64_t> quotient = multDivByProduct(a, b, d))
            return {*quotient, false};
    }
    const std::int64_t qa = a / d;
    const std::int64_t ra = a % d;
    const std::int64_t qb = b / d;
    const std::int64_t rb = b % d;
    std::int64_t whole = 0;
    std::int64_t cross = 0;
    if (__builtin_mul_overflow(a, qb, &whole) || __builtin_mul_overflow(qa, rb, &cross) ||
        __builtin_add_overflow(whole, cross, &whole))
        return beyond;
    if (ra == 0 || rb == 0)
        return {whole, false};
    const std::int64_t rest =
        isMultOverflow(ra, rb) ? reducedRemainderQuotient(ra, rb, d) : divRounded(ra * rb, d);
    if (__builtin_add_overflow(whole, rest, &whole))
        return beyond;
    return {whole, false};
}

// a x b / d as checkedMultDiv has it, a result beyond the range held at the limit of its sign.
constexpr std::int64_t multDiv(std::int64_t a, std::int64_t b, std::int64_t d)
{
    return checkedMultDiv(a, b, d).iValue_;
}

// ---- The core value: the raw integer and nothing else.

template <int Prec>
class decimal {
public:
    static_assert(Prec >= 1 && Prec <= 18, "a decimal has 1 to 18 fraction digits");
    static constexpr std::int64_t scale = DecimalDetail::powerOfTen(Prec);

    constexpr decimal() = default;

    constexpr std::int64_t getUnbiased() const { return iValue_; }
    constexpr void setUnbiased(std::int64_t raw) { iValue_ = raw; }

    friend constexpr bool operator==(const decimal&, const decimal&) = default;
    friend constexpr std::strong_ordering operator<=>(const decimal&, const decimal&) = default;

private:
    std::int64_t iValue_ = 0;
};

// ---- The type the program uses.

template <int Prec>
class Decimal : public decimal<Prec> {
public:
    using decimal<Prec>::scale;

    constexpr Decimal() = default;
    constexpr Decimal(const signed int& value) { this->setUnbiased(std::int64_t{value} * scale); }
    explicit Decimal(const double& value) { this->setUnbiased(fromDouble(value, scale)); }
    constexpr Decimal(const decimal<Prec>& value) : decimal<Prec>(value) {}

    // From a raw value of the given scale ("precision"): the value itself at this type's scale,
    // otherwise value x (scale / precision) rounded half to even.
    Decimal(const signed long long& value, const signed long long& precision)
        requires(Prec == 6);

    // The text read as a number (see fromString); 0 when it is none. Each wide unit is narrowed
    // to its low 8 bits first.
    explicit Decimal(const std::wstring& text);

    // From a raw value that already has six fraction digits.
    static Decimal fromUnbiased(const signed long long& raw)
        requires(Prec == 6)
    {
        return Decimal(raw, scale);
    }

    // A VAT rate at six fraction digits, for money calculations; exact for every rate.
    static Decimal fromUnbiased(const decimal<1>& rate)
        requires(Prec == 6)
    {
        return Decimal(rate.getUnbiased(), decimal<1>::scale);
    }

    // The value through a printf-style format: "%0.2f" gives "12,34". A format with a letter of
    // the floating family (a A e E f F g G) anywhere gets the value as a double, one with an
    // integer conversion (d i o u x X) the value rounded to a whole number; an empty or other
    // format gives the default text (toString).
    std::wstring formatFixedPoint(std::wstring_view format) const;

    friend constexpr Decimal operator+(const Decimal& a, const Decimal& b)
    {
        return fromRaw(DecimalDetail::saturatedAdd(a.getUnbiased(), b.getUnbiased()));
    }
    friend constexpr Decimal operator-(const Decimal& a, const Decimal& b)
    {
        return fromRaw(DecimalDetail::saturatedSubtract(a.getUnbiased(), b.getUnbiased()));
    }
    friend constexpr Decimal operator*(const Decimal& a, const Decimal& b)
    {
        return fromRaw(multDiv(a.getUnbiased(), b.getUnbiased(), scale));
    }
    // b is not 0.
    friend constexpr Decimal operator/(const Decimal& a, const Decimal& b)
    {
        return fromRaw(multDiv(a.getUnbiased(), scale, b.getUnbiased()));
    }

    friend constexpr bool operator==(const Decimal& a, const Decimal& b)
    {
        return a.getUnbiased() == b.getUnbiased();
    }
    friend constexpr std::strong_ordering operator<=>(const Decimal& a, const Decimal& b)
    {
        return a.getUnbiased() <=> b.getUnbiased();
    }

private:
    static constexpr Decimal fromRaw(std::int64_t raw)
    {
        Decimal value;
        value.setUnbiased(raw);
        return value;
    }
};

// ---- Text of a value.

// What the text reader found: sign, whole part, fraction digits as an integer and their count.
struct UnpackedNumber {
    bool bOk_ = false;
    int iSign_ = 1;
    std::int64_t iWhole_ = 0;
    std::int64_t iFraction_ = 0;
    int iFractionDigits_ = 0;
};

// Reads one number from the stream with the punctuation of its locale: blanks and tabs before
// it, a sign, digits with thousands separators anywhere in the whole part (only when the locale
// groups digits), the decimal point and at most 18 fraction digits. The character that ends
// the number is consumed. A failed stream gives success with the value 0. A whole part beyond
// the 64-bit range is held at the limit.
UnpackedNumber parseUnpacked(std::istream& stream);

// Whether a number read by parseUnpacked lies inside the range of a decimal with that many
// fraction digits. A number beyond it reads as the limit of its sign.
bool fitsPrecision(const UnpackedNumber& number, int precision);

// The default text into a narrow stream: sign, the whole part through the stream's own integer
// output (so its locale groups the digits), its decimal point and all fraction digits
// (-0,5 gives "-0,500000").
template <int Prec>
std::ostream& toStream(std::ostream& stream, const decimal<Prec>& value);

// The default text under the program's locale: 1234,5 gives "1.234,500000".
template <int Prec>
std::string toString(const decimal<Prec>& value);

// One number from the stream (parseUnpacked); more fraction digits than the type holds are
// rounded half to even on their exact value, and a number beyond the range is held at the limit
// of its sign. When nothing is read the value becomes 0 and the result is false.
template <int Prec>
bool fromStream(std::istream& stream, decimal<Prec>& value);

// The same for a text under the program's locale: "1.234,5" is 1234,5, "12.34" is 1234.
template <int Prec>
bool fromString(const std::string& text, decimal<Prec>& value);

// Whether the text, read as the wide-text constructor reads it, lies inside the range of a
// decimal with Prec fraction digits; a number beyond it would be held at the limit. A text that
// is no number reads as 0 and so lies inside.
template <int Prec>
bool readsInRange(const std::wstring& text);

// Whether a x b lies inside the range, so that the product is not held at a limit.
template <int Prec>
constexpr bool productInRange(const Decimal<Prec>& a, const Decimal<Prec>& b)
{
    return !checkedMultDiv(a.getUnbiased(), b.getUnbiased(), Decimal<Prec>::scale).bOverflow_;
}

// Zero at either precision: sums start from them and totals are compared with them.
inline constexpr Decimal<6> zeroDecimal6{};
inline constexpr Decimal<1> zeroDecimal1{};

} // namespace Zorvel

// The type is spelt without its namespace throughout the program.
using Zorvel::Decimal;
