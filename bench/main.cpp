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

void print(const Figure& figure, const bench::Result& result) {
    const auto [limit, isUpperLimit] = figure.goal;
    const bool met = isUpperLimit ? result.value <= limit : result.value >= limit;
    const int decimals = result.value == std::floor(result.value) ? 0 : 2;
    const std::string goal = fmt::format("{} {}", isUpperLimit ? "≤" : "≥", limit);
    const std::string reference = figure.reference.empty() ? "" : fmt::format("  [{}]", figure.reference);
    fmt::print("{:<12}{:>8.{}f}  {:<7}{}{}{}\n", figure.name, result.value, decimals, goal, met ? "" : "missed  ",
               result.detail, reference);
}

[[noreturn]] void measureAndExit(const Figure& figure) {
    try {
        print(figure, figure.measure());
    } catch (const std::exception& error) {
        fmt::print(stderr, "{}\n", error.what());
        std::_Exit(EXIT_FAILURE);
    }
    std::fflush(stdout);
    std::_Exit(EXIT_SUCCESS);
}

bool measureInOwnProcess(const Figure& figure) {
    const pid_t child = fork();
    if (child == 0)
        measureAndExit(figure);
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && status == 0)
        return true;
    fmt::print(stderr, "{} could not be measured\n", figure.name);
    return false;
}

} // namespace

int main(int argc, char** argv) {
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
    benchmark::Initialize(&programNameOnly, argv);

    bool allMeasured = true;
    for (const auto& [name, figure] : figures) {
        if (names.empty() || std::ranges::count(names, name) > 0)
            allMeasured &= measureInOwnProcess(*figure);
    }
    return allMeasured ? EXIT_SUCCESS : EXIT_FAILURE;
}
