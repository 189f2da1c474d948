/*
 * Measures the figures named on the command line, or all of them, and fails if one misses its goal
 * or cannot be measured. Each figure runs in a forked child, so neither its heap nor a crash
 * reaches the next one. The child prints its own line and hands back just an exit status, which
 * the parent turns into an Outcome and counts.
 */
#include "bench/Figure.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace {

using bench::Figure;

// A figure that is measured but misses its goal ends its process with this.
constexpr int missedGoal = 3;

// Whether the figure met its goal.
bool print(const Figure& figure, const bench::Result& result) {
    const auto [limit, isUpperLimit] = figure.goal;
    const bool met = isUpperLimit ? result.value <= limit : result.value >= limit;
    // Whole values are printed without decimals, others with two: 212 stays 212, and 0.4 becomes
    // 0.40.
    const int decimals = result.value == std::floor(result.value) ? 0 : 2;
    const std::string goal = fmt::format("{} {}", isUpperLimit ? "≤" : "≥", limit);
    const std::string reference = figure.reference.empty() ? "" : fmt::format("  [{}]", figure.reference);
    fmt::print("{:<12}{:>8.{}f}  {:<7}{}{}{}\n", figure.name, result.value, decimals, goal, met ? "" : "missed  ",
               result.detail, reference);
    return met;
}

// Runs in the child and must not return, or the child would go on through the parent's loop. An
// exception becomes EXIT_FAILURE, which the parent tells apart from missedGoal.
[[noreturn]] void measureAndExit(const Figure& figure) {
    bool met = false;
    try {
        met = print(figure, figure.measure());
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}: {}\n", figure.name, error.what());
        std::_Exit(EXIT_FAILURE);
    }
    // _Exit runs no destructors or exit handlers and need not flush the streams, so the printed
    // line could be lost without this.
    std::fflush(stdout);
    std::_Exit(met ? EXIT_SUCCESS : missedGoal);
}

enum class Outcome { Met, Missed, NotMeasured };

Outcome measureInOwnProcess(const Figure& figure) {
    const pid_t child = fork();
    if (child == 0)
        measureAndExit(figure);
    int status = 0;
    // A failed fork gives -1 and skips the wait. A child ended by a signal fails WIFEXITED, and
    // any status other than the two below also counts as not measured.
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) {
        if (WEXITSTATUS(status) == EXIT_SUCCESS)
            return Outcome::Met;
        if (WEXITSTATUS(status) == missedGoal)
            return Outcome::Missed;
    }
    fmt::print(stderr, "{} could not be measured\n", figure.name);
    return Outcome::NotMeasured;
}

} // namespace

int main(int argc, char** argv) {
    // The map sorts by name, which sets the order of measuring. Of two figures with the same name,
    // the first is kept.
    std::map<std::string, const Figure*> figures;
    for (const Figure* figure : Figure::all())
        figures.emplace(figure->name, figure);

    std::vector<std::string> names;
    CLI::App app("Prints each figure with its goal.", "tarn-bench");
    app.add_option("NAME", names, "The figures to measure; all of them if none is named")
        ->check(CLI::IsMember(&figures));
    CLI11_PARSE(app, argc, argv);

    // Google Benchmark's own options are not offered.
    int programNameOnly = 1;
    // A count of one hides the names from Google Benchmark, which would otherwise look at them as
    // its own arguments.
    benchmark::Initialize(&programNameOnly, argv);

    int missed = 0;
    int notMeasured = 0;
    for (const auto& [name, figure] : figures) {
        // The loop goes over the figures and not over the names, so a figure named twice is
        // measured once.
        if (names.empty() || std::ranges::count(names, name) > 0) {
            const Outcome outcome = measureInOwnProcess(*figure);
            missed += outcome == Outcome::Missed;
            notMeasured += outcome == Outcome::NotMeasured;
        }
    }
    if (missed > 0)
        fmt::print(stderr, "{} figure{} missed {} goal\n", missed, missed == 1 ? "" : "s",
                   missed == 1 ? "its" : "their");
    return missed + notMeasured == 0 ? EXIT_SUCCESS : EXIT_FAILURE;
}
