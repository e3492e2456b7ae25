// Speed of the fixed-point decimal against a plain 128-bit multiply-divide, the reference the
// arithmetic aims to stay within twice of. Each operation works through the same 1024 operand
// pairs: prices and quantities of the sizes the program meets. Every benchmark runs its
// reference over the same pairs in the same loop as the decimal: multiplication and division by
// the scale for their own kind; addition, reading and formatting against the multiplication. The counters show the time per operation of both and the ratio
// "ratio_to_int128" (decimal / reference).
#include "bench/BenchSupport.h"

#include "data/Decimal.h"

#include "base/Convert.h"

#include <benchmark/benchmark.h>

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

template <Reference reference>
std::int64_t referenceOperation(const Operands& d, std::size_t i)
{
    const std::int64_t left = d.left[i].getUnbiased();
    const std::int64_t right = d.right[i].getUnbiased();
    if constexpr (reference == Reference::Multiply)
        return int128MultiplyDivide(left, right, kScale);
    else
        return int128MultiplyDivide(left, kScale, right);
}

// Runs `operation` and its reference over every operand pair in every iteration, each timed
// alone, and reports items per second of the decimal operation and the nanoseconds per operation
// of both.
template <Reference reference, class Operation>
void measure(benchmark::State& state, Operation operation)
{
    const Operands& data = operands();
    const std::size_t count = data.left.size();
    std::int64_t sink = 0;
    ZorvelBench::compareSideBySide(
        state,
        [&] {
            for (std::size_t i = 0; i < count; ++i)
                sink += operation(data, i);
            benchmark::DoNotOptimize(sink);
            return true;
        },
        [&] {
            for (std::size_t i = 0; i < count; ++i)
                sink += referenceOperation<reference>(data, i);
            benchmark::DoNotOptimize(sink);
            return true;
        },
        "int128");
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * count));
    const double msToNsPerOperation = 1e6 / static_cast<double>(count);
    state.counters["ns_per_op"] = state.counters["ours_ms"] * msToNsPerOperation;
    state.counters["int128_ns_per_op"] = state.counters["int128_ms"] * msToNsPerOperation;
}

void Decimal_Multiply(benchmark::State& state)
{
    measure<Reference::Multiply>(state, [](const Operands& d, std::size_t i) {
        return (d.left[i] * d.right[i]).getUnbiased();
    });
}
BENCHMARK(Decimal_Multiply)->UseManualTime();

void Decimal_Divide(benchmark::State& state)
{
    measure<Reference::Divide>(state, [](const Operands& d, std::size_t i) {
        return (d.left[i] / d.right[i]).getUnbiased();
    });
}
BENCHMARK(Decimal_Divide)->UseManualTime();

void Decimal_Add(benchmark::State& state)
{
    measure<Reference::Multiply>(state, [](const Operands& d, std::size_t i) {
        return (d.left[i] + d.right[i]).getUnbiased();
    });
}
BENCHMARK(Decimal_Add)->UseManualTime();

void Decimal_Parse(benchmark::State& state)
{
    measure<Reference::Multiply>(state, [](const Operands& d, std::size_t i) {
        return Decimal<6>(d.texts[i]).getUnbiased();
    });
}
BENCHMARK(Decimal_Parse)->UseManualTime();

void Decimal_Format(benchmark::State& state)
{
    measure<Reference::Multiply>(state, [](const Operands& d, std::size_t i) {
        return static_cast<std::int64_t>(d.left[i].formatFixedPoint(L"%0.2f").size());
    });
}
BENCHMARK(Decimal_Format)->UseManualTime();

} // namespace
