#include "tests/support/Paths.h"
#include "tests/support/Process.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

namespace {

// The files of the repository whose names end so, one a line.
std::string trackedFiles(std::string_view patterns) {
    const auto [status, names] =
        test::Process(fmt::format("git -C '{}' ls-files {}", test::sourceDir().string(), patterns)).finish();
    EXPECT_EQ(status, 0) << names;
    return names;
}

TEST(FormatTest, TheFormatterWouldChangeNothing) {
    const auto [status, output] = test::Process(fmt::format("sh -c \"cd '{}' && git ls-files -z '*.h' '*.cpp' | "
                                                            "xargs -0 -n 50 -P 4 clang-format --dry-run --Werror\"",
                                                            test::sourceDir().string()))
                                      .finish();
    EXPECT_EQ(status, 0) << "scripts/format would change these:\n" << output.substr(0, 4000);
}

// Code, build files and scripts; in the documents only tables and commands may be wider.
TEST(FormatTest, NoLineOfCodeIsWiderThan120Columns) {
    std::istringstream names(trackedFiles("'*.h' '*.cpp' '*.in' '*.cmake' '*CMakeLists.txt' 'scripts/*'"));
    for (std::string name; std::getline(names, name);) {
        std::ifstream file(test::sourceDir() / name);
        int number = 0;
        for (std::string line; std::getline(file, line);) {
            ++number;
            // Columns, not bytes: the continuation bytes of UTF-8 take none.
            const auto columns = std::ranges::count_if(line, [](char c) { return (c & 0xc0) != 0x80; });
            EXPECT_LE(columns, 120) << name << ":" << number;
        }
    }
}

} // namespace
