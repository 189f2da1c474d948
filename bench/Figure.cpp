/*
 * Registers the benchmark figures and times loops through Google Benchmark. A Figure adds itself
 * to a shared list when constructed; timeRatio builds on secondsPerIteration, which reads its
 * numbers from a silent reporter.
 */
#include "bench/Figure.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace bench {

namespace {

constexpr double secondsPerRound = 0.2;
constexpr int rounds = 5;

// A local static exists from its first use, so figures defined at namespace scope in other files
// can register in whatever order they are initialised.
std::vector<const Figure*>& figures() {
    static std::vector<const Figure*> registered;
    return registered;
}

struct LastRun : benchmark::BenchmarkReporter {
    bool ReportContext(const Context&) override { return true; }
    void ReportRuns(const std::vector<Run>& runs) override { run = runs.back(); }

    Run run;
};

} // namespace

Figure::Figure(std::string_view name, Goal goal, std::function<Result()> measure)
    : Figure(name, goal, {}, std::move(measure)) {}

Figure::Figure(std::string_view name, Goal goal, std::string_view reference, std::function<Result()> measure)
    : name(name), goal(goal), reference(reference), measure(std::move(measure)) {
    // The list keeps the address, so a figure must stay where it is while the list is in use.
    figures().push_back(this);
}

std::span<const Figure* const> Figure::all() {
    return figures();
}

double secondsPerIteration(const Loop& loop, Timer timer) {
    benchmark::RegisterBenchmark("loop", loop)->MeasureProcessCPUTime()->UseRealTime()->MinTime(secondsPerRound);
    LastRun last;
    benchmark::RunSpecifiedBenchmarks(&last);
    // Otherwise the next call would run this loop again beside its own.
    benchmark::ClearRegisteredBenchmarks();
    const double seconds = timer == Timer::Cpu ? last.run.cpu_accumulated_time : last.run.real_accumulated_time;
    // The times are totals: 0.2 s over 1000 iterations gives 0.0002 s.
    return seconds / static_cast<double>(last.run.iterations);
}

double timeRatio(const Loop& subject, const Loop& reference, Timer timer) {
    double bestSubject = std::numeric_limits<double>::infinity();
    double bestReference = bestSubject;
    for (int round = 0; round < rounds; ++round) {
        bestSubject = std::min(bestSubject, secondsPerIteration(subject, timer));
        bestReference = std::min(bestReference, secondsPerIteration(reference, timer));
    }
    return bestSubject / bestReference;
}

} // namespace bench
