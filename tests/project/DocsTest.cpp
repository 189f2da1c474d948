#include "tests/support/Paths.h"
#include "tests/support/Process.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <csignal>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>

namespace {

namespace fs = std::filesystem;

// The commands in one document: the lines of its shell blocks, with the lines that a backslash continues, and code in
// its text that begins like a command.
void addCommands(std::istream& document, std::set<std::string>& commands) {
    const std::regex command(R"(^(\./scripts/|scripts/|build/bin/|cmake |sudo |sqlite3 |openssl |ctest |git ))");
    std::string text, shell;
    enum class In { Text, Shell, OtherBlock } in = In::Text;
    for (std::string line; std::getline(document, line);) {
        if (line.starts_with("```")) {
            in = in != In::Text ? In::Text : line == "```sh" ? In::Shell : In::OtherBlock;
        } else if (in == In::Shell) {
            shell += line + "\n";
        } else if (in == In::Text) {
            text += line + " ";
        }
    }
    std::istringstream lines(std::regex_replace(shell, std::regex("\\\\\n\\s*"), ""));
    for (std::string line; std::getline(lines, line);)
        commands.insert(std::regex_replace(line, std::regex("\\s*(#.*)?$"), ""));
    // A bare path such as `scripts/test` names a program; one to type has arguments, or starts with ./
    const std::regex span("`([^`]+)`");
    for (auto found = std::sregex_iterator(text.begin(), text.end(), span); found != std::sregex_iterator(); ++found) {
        const std::string code = (*found)[1].str();
        if (std::regex_search(code, command) && (code.find(' ') != std::string::npos || code.starts_with("./")))
            commands.insert(code);
    }
}

std::set<std::string> documentedCommands() {
    std::vector<fs::path> documents{test::sourceDir() / "README.md", test::sourceDir() / "CONTRIBUTING.md"};
    for (const auto& entry : fs::directory_iterator(test::sourceDir() / "docs"))
        if (entry.path().extension() == ".md")
            documents.push_back(entry.path());
    std::set<std::string> commands;
    for (const fs::path& document : documents) {
        std::ifstream file(document);
        addCommands(file, commands);
    }
    commands.erase("");
    return commands;
}

// What is not run here, and why; a command is matched by how it begins.
const std::map<std::string, std::string, std::less<>> notRunHere{
    {"./scripts/play", "it opens the game's window and plays until closed"},
    {"./scripts/test", "it runs these tests"},
    {"./scripts/format", "it rewrites files; FormatTest checks that it would change nothing"},
    {"scripts/test", "it runs these tests"},
    {"scripts/soak", "each run takes minutes to hours"},
    {"scripts/bench", "it measures, for minutes"},
    {"build/bin/tarn-bench", "only scripts/bench builds it"},
    {"sudo ", "it changes the system"},
    {"cmake --build build --target installable", "it is the build itself"},
    {"export ", "it only sets a variable for the next line"},
};

bool isNotRunHere(const std::string& command) {
    return std::ranges::any_of(notRunHere, [&](const auto& rule) { return command.starts_with(rule.first); });
}

// The build's own folder stands for the documents' `build/`, so that each preset runs its own programs.
std::string inThisBuild(std::string command) {
    return std::regex_replace(command, std::regex("^build/"), test::buildDir().string() + "/");
}

std::pair<int, std::string> runIn(const fs::path& folder, const std::string& command) {
    return test::Process(fmt::format("sh -c 'cd \"{}\" && {}'", folder.string(),
                                     std::regex_replace(inThisBuild(command), std::regex("'"), "'\\''")))
        .finish();
}

// Each command that is run: what it must print, or leave behind.
const std::vector<std::string> runHere{
    "build/bin/tarn-pack preview menu_unit --rows 57,60-62",
    "build/bin/tarn-pack preview hero_firefighter --rows 0,1,5 --samples 8 --no-numbers",
    "openssl req -x509 -newkey rsa:2048 -nodes -days 365 -subj /CN=scores.example.org -addext "
    "subjectAltName=DNS:scores.example.org -keyout key.pem -out cert.pem",
    "build/bin/tarn-leaderboard --db scores.db --port 8443 --host 0.0.0.0 --cert cert.pem --key key.pem",
    "sqlite3 scores.db \"DELETE FROM owners WHERE user = '…'\"",
};

TEST(DocsTest, EveryCommandInTheDocumentsIsRunHereOrSaysWhyNot) {
    const std::set<std::string> commands = documentedCommands();
    for (const std::string& command : commands)
        EXPECT_TRUE(isNotRunHere(command) || std::ranges::count(runHere, command) == 1)
            << "a new command in the documents; run it in DocsTest, or say why not: " << command;
    for (const std::string& command : runHere)
        EXPECT_TRUE(commands.contains(command)) << "no longer in the documents: " << command;
}

TEST(DocsTest, ThePreviewsOfTheContentGuideDrawTheirSheets) {
    const test::TempDir folder;
    for (const std::string& command : {runHere[0], runHere[1]}) {
        const auto [status, output] = runIn(folder.path(), command);
        EXPECT_EQ(status, 0) << command << "\n" << output;
        EXPECT_THAT(output, testing::HasSubstr(".png")) << command;
    }
}

// A certificate as the leaderboard's page makes it, a server that uses it, and the way to free a user id.
TEST(DocsTest, TheLeaderboardsServerStartsWithACertificateMadeAsItsPageSays) {
    const test::TempDir folder;
    const auto [made, log] = runIn(folder.path(), runHere[2]);
    ASSERT_EQ(made, 0) << log;
    // Any free port, in case another server has the one the page names.
    const std::string server = std::regex_replace(runHere[3], std::regex("--port 8443"), "--port 0");
    test::Process running(fmt::format("sh -c 'cd \"{}\" && TARN_LEADERBOARD_APP_KEY=friendsOfTarn207 exec {}'",
                                      folder.path().string(), inThisBuild(server)));
    ASSERT_TRUE(running.readUntil("https://")) << "the server did not start";
    running.signal(SIGINT);
    EXPECT_EQ(running.finish().first, 0);
    EXPECT_EQ(runIn(folder.path(), runHere[4]), std::pair(0, std::string()));
}

} // namespace
