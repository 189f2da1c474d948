/*
 * Writes the script to a file, runs tarn-drive on it through the shell and returns the state it
 * printed last.
 */
#include "tests/support/DriveSessions.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <json/reader.h>

#include <cstdlib>
#include <fstream>

namespace test {

Json::Value DriveSessions::run(const std::string& options, const std::string& script) {
    const auto file = [this](std::string_view name) { return (m_folder.path() / name).string(); };
    std::ofstream(file("script")) << script << "\nstate\n";
    const std::string command = fmt::format("'{}' --data '{}' {} '{}' >'{}'", (buildDir() / "bin/tarn-drive").string(),
                                            file("data"), options, file("script"), file("output"));
    // A failed run is reported with its script, but the output is still read.
    EXPECT_EQ(std::system(command.c_str()), 0) << script;
    std::ifstream output(file("output"));
    Json::Value state;
    // Each line is parsed into the same value, so later ones replace earlier ones.
    for (std::string line; std::getline(output, line);)
        Json::Reader().parse(line, state);
    return state;
}

} // namespace test
