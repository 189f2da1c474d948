#include "bench/Figure.h"
#include "engine/core/VXInteger.h"

#include <fmt/format.h>
#include <gmpxx.h>

#include <cstdint>

#include <vector>

namespace {

int read(const VXInteger& value) {
    return value.get();
}

int read(std::int64_t value) {
    return static_cast<int>(value);
}

int read(const mpz_class& value) {
    return static_cast<int>(value.get_si());
}

// What a frame does with a unit's stats: adds two, compares the sum and reads it. The same loop over machine words has
// run twice as long in one build as in another, only for where it lay in the program; both loops start on a 64-byte
// boundary, so that the figure no longer moves with code elsewhere.
template <typename Integer>
[[gnu::aligned(64)]] void addCompareAndRead(benchmark::State& state) {
    constexpr long statCount = 107;
    constexpr long spacing = 1'000'003;
    std::vector<Integer> stats;
    for (long i = 0; i < statCount; ++i)
        stats.emplace_back(i * i * spacing);

    for (auto _ : state) {
        for (std::size_t i = 1; i < stats.size(); ++i) {
            const Integer sum = stats[i - 1] + stats[i];
            benchmark::DoNotOptimize(sum > stats.back());
            benchmark::DoNotOptimize(read(sum));
        }
    }
}

bench::Result measureInteger() {
    const double toMachineWords = bench::timeRatio(addCompareAndRead<VXInteger>, addCompareAndRead<std::int64_t>);
    const double toBigNumbers = bench::timeRatio(addCompareAndRead<VXInteger>, addCompareAndRead<mpz_class>);
    return {toMachineWords, fmt::format("(against mpz_class temporaries: {:.2f})", toBigNumbers)};
}

const bench::Figure figure("integer", bench::atMost(3), "int64_t on the same values, which all fit", measureInteger);

} // namespace
