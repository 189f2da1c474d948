#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <span>
#include <string>
#include <string_view>

namespace bench {

struct Goal {
    double limit = 0;
    bool isUpperLimit = true;
};

constexpr Goal atMost(double limit) {
    return {limit, true};
}

constexpr Goal atLeast(double limit) {
    return {limit, false};
}

struct Result {
    Result(double value, std::string detail = {}) : value(value), detail(std::move(detail)) {}

    double value = 0;
    std::string detail; // printed at the end of the line
};

// One line of tarn-bench. A file adds its figure by defining one:
//     const bench::Figure figure("ticker", bench::atMost(256), measureTicker);
// Each is measured in a process of its own, so it meets fresh singletons.
struct Figure {
    Figure(std::string_view name, Goal goal, std::function<Result()> measure);
    // `reference` says what the figure is measured against, at the end of its line.
    Figure(std::string_view name, Goal goal, std::string_view reference, std::function<Result()> measure);

    static std::span<const Figure* const> all();

    std::string_view name;
    Goal goal;
    std::string_view reference;
    std::function<Result()> measure;
};

// CPU time counts all threads of the process and is little disturbed by other programs. Waiting needs the wall clock.
enum class Timer { Cpu, Wall };

// Runs `for (auto _ : state)` around the work to be timed.
using Loop = std::function<void(benchmark::State& state)>;

double secondsPerIteration(const Loop& loop, Timer timer = Timer::Cpu);
// The subject's time over the reference's: the best of several alternating rounds of each.
double timeRatio(const Loop& subject, const Loop& reference, Timer timer = Timer::Cpu);

} // namespace bench
