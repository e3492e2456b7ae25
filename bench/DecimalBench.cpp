// Speed of the fixed-point decimal against a plain 128-bit multiply-divide, the reference the
// arithmetic aims to stay within twice of. Each operation works through the same 1024 operand
// pairs: prices and quantities of the sizes the program meets. The column "vs_int128" is the
// time per operation divided by that of the reference that matches it (multiplication or
// division by the scale; addition, reading and formatting against the multiplication).
#include "data/Decimal.h"

#include "base/Convert.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

constexpr std::int64_t kScale = 1'000'000;

struct Operands {
    std::vector<Decimal<6>> left;
    std::vector<Decimal<6>> right; // never 0
    std::vector<std::wstring> texts;
};

const Operands& operands()
{
    static const Operands data = [] {
        Operands made;
        std::mt19937_64 random(1016);
        std::uniform_int_distribution<std::int64_t> amount(-1'000'000'000'000, 1'000'000'000'000);
        std::uniform_int_distribution<std::int64_t> quantity(1, 1'000'000'000);
        for (int i = 0; i < 1024; ++i) {
            made.left.push_back(Decimal<6>::fromUnbiased(amount(random)));
            made.right.push_back(Decimal<6>::fromUnbiased(quantity(random) * (i % 2 ? 1 : -1)));
            // The default text: grouped whole part, six fraction digits ("-123.456,789012").
            made.texts.push_back(Tuvrin::toWString(Zorvel::toString(made.left.back())));
        }
        return made;
    }();
    return data;
}

// a x b / d rounded half to even, in 128 bits: what the decimal computes without them.
std::int64_t int128MultiplyDivide(std::int64_t a, std::int64_t b, std::int64_t d)
{
    const __int128 product = static_cast<__int128>(a) * b;
    __int128 quotient = product / d;
    const __int128 rest = product % d;
    const __int128 twice = (rest < 0 ? -rest : rest) * 2;
    const __int128 divisor = d < 0 ? -static_cast<__int128>(d) : d;
    if (twice > divisor || (twice == divisor && quotient % 2 != 0))
        quotient += (product < 0) == (d < 0) ? 1 : -1;
    return static_cast<std::int64_t>(quotient);
}

enum class Reference { Multiply, Divide };

double referenceNanoseconds[2] = {0.0, 0.0};

// Runs `operation` over every operand pair and reports items per second. A reference run stores
// its time per operation; every other run reports its time relative to that reference.
template <class Operation>
void measure(benchmark::State& state, Operation operation, Reference reference, bool isReference)
{
    const Operands& data = operands();
    const std::size_t count = data.left.size();
    std::int64_t sink = 0;
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        for (std::size_t i = 0; i < count; ++i)
            sink += operation(data, i);
        benchmark::DoNotOptimize(sink);
    }
    const std::chrono::duration<double, std::nano> elapsed = std::chrono::steady_clock::now() - start;
    const double items = static_cast<double>(state.iterations()) * static_cast<double>(count);
    state.SetItemsProcessed(static_cast<std::int64_t>(items));
    const double nanoseconds = elapsed.count() / items;
    state.counters["ns_per_op"] = nanoseconds;
    double& stored = referenceNanoseconds[static_cast<int>(reference)];
    if (isReference)
        stored = nanoseconds;
    else if (stored > 0.0)
        state.counters["vs_int128"] = nanoseconds / stored;
}

// The references run first (registration order), so that the ratios have their base.
void DecimalReference_Int128Multiply(benchmark::State& state)
{
    measure(state, [](const Operands& d, std::size_t i) {
        return int128MultiplyDivide(d.left[i].getUnbiased(), d.right[i].getUnbiased(), kScale);
    }, Reference::Multiply, true);
}
BENCHMARK(DecimalReference_Int128Multiply);

void DecimalReference_Int128Divide(benchmark::State& state)
{
    measure(state, [](const Operands& d, std::size_t i) {
        return int128MultiplyDivide(d.left[i].getUnbiased(), kScale, d.right[i].getUnbiased());
    }, Reference::Divide, true);
}
BENCHMARK(DecimalReference_Int128Divide);

void Decimal_Multiply(benchmark::State& state)
{
    measure(state, [](const Operands& d, std::size_t i) {
        return (d.left[i] * d.right[i]).getUnbiased();
    }, Reference::Multiply, false);
}
BENCHMARK(Decimal_Multiply);

void Decimal_Divide(benchmark::State& state)
{
    measure(state, [](const Operands& d, std::size_t i) {
        return (d.left[i] / d.right[i]).getUnbiased();
    }, Reference::Divide, false);
}
BENCHMARK(Decimal_Divide);

void Decimal_Add(benchmark::State& state)
{
    measure(state, [](const Operands& d, std::size_t i) {
        return (d.left[i] + d.right[i]).getUnbiased();
    }, Reference::Multiply, false);
}
BENCHMARK(Decimal_Add);

void Decimal_Parse(benchmark::State& state)
{
    measure(state, [](const Operands& d, std::size_t i) {
        return Decimal<6>(d.texts[i]).getUnbiased();
    }, Reference::Multiply, false);
}
BENCHMARK(Decimal_Parse);

void Decimal_Format(benchmark::State& state)
{
    measure(state, [](const Operands& d, std::size_t i) {
        return static_cast<std::int64_t>(d.left[i].formatFixedPoint(L"%0.2f").size());
    }, Reference::Multiply, false);
}
BENCHMARK(Decimal_Format);

} // namespace
