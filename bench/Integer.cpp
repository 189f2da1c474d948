#include "bench/Figure.h"
#include "engine/core/VXInteger.h"

#include <gmpxx.h>

#include <vector>

namespace {

int read(const VXInteger& value) {
    return value.get();
}

int read(const mpz_class& value) {
    return static_cast<int>(value.get_si());
}

// What a frame does with a unit's stats: adds two, compares the sum and reads it.
template <typename Integer>
void addCompareAndRead(benchmark::State& state) {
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

const bench::Figure figure("integer", bench::atMost(1.0),
                           [] { return bench::timeRatio(addCompareAndRead<VXInteger>, addCompareAndRead<mpz_class>); });

} // namespace
