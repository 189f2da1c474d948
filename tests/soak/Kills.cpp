// Plays the game in a tarn-drive process, kills it at a random moment, and starts it again on the same data folder,
// over and over. Every restart must reach the lobby, find no damaged or unreadable file, and hold a state that the
// killed process really was in.
//   soak-kills [KILLS] [SEED]
//
// How that last is known. The killed process traces the keys of progress: `trace` writes a line at the end of each
// frame and as the game saves a file, whenever the keys changed, and before anything saved can leave for the disk.
// Whatever a restart finds was saved at some moment, and the line of that moment was in the pipe before its batch
// could land, so it has been read by the time the process is dead. The restart's keys must equal one of those lines
// (taken in the game, not on the title, where nothing is loaded yet), or else what the previous restart found, for
// a process that was killed before it saved anything. A torn batch, a mix of two saves or an older one would show
// as keys that no line has: the gold of one moment with the squad of another, or a new game on a played folder.
// How many lines before the kill the restart's state was printed tells what the kill cost: mostly gold and levels
// that the game keeps in memory until its next save.

#include "runtime/device/Clock.h"
#include "tests/soak/Restarts.h"
#include "tests/support/Paths.h"
#include "tests/support/Process.h"

#include <fmt/format.h>
#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <sstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

constexpr int defaultKills = 1000;
// A traced line comes at least once a second of play, and some hundreds of them in a second of the machine's.
constexpr int mostLinesBeforeKill = 500;
constexpr const char* clockKey = "clock";
constexpr const char* tracedKeys = "gameState clock bestStage stage gold jewel squad labZombies";
constexpr const char* startedKey = "gameState";
constexpr const char* inGame = "InGame";
constexpr const char* walletKeys[] = {"gold", "jewel"};
// Long enough that the kill always comes first. One kind of play after the other, so kills find every screen.
constexpr std::array plays{
    "autoplay 36000",
    "monkey 1000000",
    "monkey 300\nautoplay 36000",
};
// What the game and its storage say when they find a damaged file, or cannot read or write one.
constexpr const char* damageWords[] = {"damaged", "cannot be read", "incomplete commit marker", "Cannot save"};
// A kill in the middle of a batch leaves these; the next start finishes or discards it.
constexpr std::string_view markerName = ".commit";
constexpr std::string_view draftPrefix = ".tarn-new-";
constexpr std::chrono::seconds clockResolution{1};

struct Line {
    Json::Value keys;  // without the clock
    std::string clock; // to the second
    bool inGame = false;
};

std::optional<Line> parseLine(const std::string& text) {
    if (!text.starts_with('{'))
        return std::nullopt;
    Json::Value value;
    std::istringstream input(text);
    Json::CharReaderBuilder reader;
    std::string errors;
    if (!Json::parseFromStream(reader, input, &value, &errors) || !value.isMember(clockKey))
        return std::nullopt;
    Line line{.clock = value[clockKey].asString(), .inGame = value[startedKey] == inGame};
    value.removeMember(clockKey);
    line.keys = std::move(value);
    return line;
}

using soak::argument;
using soak::formatClock;
using soak::oneLine;
using soak::parseClock;

bool tellsOfDamage(const std::string& line) {
    return std::ranges::any_of(damageWords, [&](const char* words) { return line.find(words) != line.npos; });
}

// All lines of the output, with those of the game's log that tell of damage.
struct Output {
    std::vector<Line> lines;
    std::vector<std::string> damage;
    std::string text;

    void add(const std::string& line) {
        text += line;
        if (auto parsed = parseLine(line))
            lines.push_back(std::move(*parsed));
        else if (tellsOfDamage(line))
            damage.push_back(line);
    }
};

struct Totals {
    int kills = 0;
    int ranOut = 0;
    int halfWritten = 0;
    int foundLatest = 0;
    int failures = 0;
    std::size_t mostLinesLost = 0;
    std::chrono::seconds mostClockLost{};
};

class Soak {
public:
    explicit Soak(unsigned seed) : m_random(seed), m_data(m_folder.path() / "data") {}

    // The first start of a new game, which the first kill goes back to if it comes before any save.
    bool begin() { return restart(); }

    void killOnce(int round) {
        m_round = round;
        const fs::path script = m_folder.path() / "killed.play";
        std::ofstream(script) << fmt::format("trace {}\n{}\n", tracedKeys, plays[round % plays.size()]);
        const int linesBeforeKill = static_cast<int>(m_random() % mostLinesBeforeKill) + 1;
        test::Process game(driveCommand(script, round));
        Output output;
        for (std::string line; output.lines.size() < static_cast<std::size_t>(linesBeforeKill);) {
            if ((line = game.readLine()).empty())
                break;
            output.add(line);
        }
        const bool killed = output.lines.size() == static_cast<std::size_t>(linesBeforeKill);
        if (killed)
            game.signal(SIGKILL);
        const auto [status, rest] = game.finish();
        std::istringstream restLines(rest);
        for (std::string line; std::getline(restLines, line);)
            output.add(line + '\n');
        ++(killed ? m_totals.kills : m_totals.ranOut);
        if (!killed && status != 0)
            fail(fmt::format("the game ended by itself with status {}:\n{}", status, output.text));
        checkDamage(output);
        m_totals.halfWritten += hasBatchInProgress();
        m_killed = std::move(output.lines);
        restart();
    }

    const Totals& totals() const { return m_totals; }

private:
    std::string driveCommand(const fs::path& script, int round) const {
        return fmt::format("{} --data {} --seed {} --clock {} {}", (test::buildDir() / "bin/tarn-drive").string(),
                           m_data.string(), round + 1, formatClock(m_clock), script.string());
    }

    // Starts the game on the folder and takes it to the lobby, as a player after the crash would.
    bool restart() {
        const fs::path script = m_folder.path() / "restart.play";
        std::ofstream(script) << fmt::format("autoplay 60 {0} == {1}\nexpect {0} == {1}\nstate {2}\n", startedKey,
                                             inGame, tracedKeys);
        // Not before the last traced second, so that the game never sees its clock go back.
        if (!m_killed.empty())
            m_clock = parseClock(m_killed.back().clock) + clockResolution;
        test::Process game(driveCommand(script, m_round));
        Output output;
        for (std::string line; !(line = game.readLine()).empty();)
            output.add(line);
        const int status = game.finish().first;
        checkDamage(output);
        if (status != 0 || output.lines.empty())
            return fail(fmt::format("the restart did not reach the lobby (status {}):\n{}", status, output.text));
        const Line& found = output.lines.back();
        checkWallets(found);
        checkFoundState(found);
        m_found = found.keys;
        m_clock = parseClock(found.clock) + clockResolution;
        return true;
    }

    void checkFoundState(const Line& found) {
        if (m_killed.empty() && m_found.isNull())
            return;
        const auto latest = std::find_if(m_killed.rbegin(), m_killed.rend(),
                                         [&](const Line& line) { return line.inGame && line.keys == found.keys; });
        if (latest == m_killed.rend()) {
            if (found.keys != m_found)
                fail(fmt::format("the restart found\n  {}\nwhich the killed game never was in. It began from\n  {}\n"
                                 "and came nearest in these lines:\n{}",
                                 oneLine(found.keys), oneLine(m_found), nearestLines(found)));
            return;
        }
        const auto linesLost = static_cast<std::size_t>(latest - m_killed.rbegin());
        m_totals.foundLatest += linesLost == 0;
        m_totals.mostLinesLost = std::max(m_totals.mostLinesLost, linesLost);
        m_totals.mostClockLost =
            std::max(m_totals.mostClockLost, parseClock(m_killed.back().clock) - parseClock(latest->clock));
    }

    // The line with the fewest keys unlike those found, with its neighbours; the last line on a tie.
    std::string nearestLines(const Line& found) const {
        const auto differences = [&](const Line& line) {
            return std::ranges::count_if(found.keys.getMemberNames(),
                                         [&](const std::string& key) { return line.keys[key] != found.keys[key]; });
        };
        std::size_t nearest = 0;
        for (std::size_t index = 0; index < m_killed.size(); ++index) {
            if (differences(m_killed[index]) <= differences(m_killed[nearest]))
                nearest = index;
        }
        std::string text;
        for (std::size_t index = nearest > 0 ? nearest - 1 : 0; index < std::min(nearest + 2, m_killed.size()); ++index)
            text += fmt::format("  {} of {}: {} {}\n", index + 1, m_killed.size(), m_killed[index].clock,
                                oneLine(m_killed[index].keys));
        return text;
    }

    void checkWallets(const Line& found) {
        for (const char* wallet : walletKeys) {
            if (found.keys[wallet].asString().starts_with('-'))
                fail(fmt::format("the restart found a negative {}: {}", wallet, found.keys[wallet].asString()));
        }
    }

    void checkDamage(const Output& output) {
        for (const std::string& line : output.damage)
            fail(fmt::format("the game told of damage: {}", line));
        for (const auto& entry : fs::recursive_directory_iterator(m_data)) {
            const std::string name = entry.path().filename();
            if (name.find("damaged") != name.npos && m_damagedFiles.insert(name).second)
                fail(fmt::format("a damaged file was kept aside: {}", entry.path().string()));
        }
    }

    bool hasBatchInProgress() const {
        return std::ranges::any_of(fs::recursive_directory_iterator(m_data), [](const fs::directory_entry& entry) {
            const std::string name = entry.path().filename();
            return name == markerName || name.starts_with(draftPrefix);
        });
    }

    // Keeps the folder of the first failure.
    bool fail(const std::string& what) {
        std::cout << fmt::format("kill {}: {}\n", m_round + 1, what);
        if (m_totals.failures++ == 0) {
            const fs::path kept = fs::temp_directory_path() / fmt::format("tarn-kills-{}", getpid());
            fs::copy(m_data, kept, fs::copy_options::recursive);
            std::cout << fmt::format("its data folder is kept in {}\n", kept.string());
        }
        return false;
    }

    std::mt19937 m_random;
    test::TempDir m_folder;
    fs::path m_data;
    std::chrono::seconds m_clock = rt::ManualClock::defaultStart;
    int m_round = 0;
    std::vector<Line> m_killed; // by the last killed process
    Json::Value m_found;        // by the last restart
    std::set<std::string> m_damagedFiles;
    Totals m_totals;
};

} // namespace

int main(int argc, char** argv) {
    const int kills = argument(argc, argv, 1, defaultKills);
    Soak soak(static_cast<unsigned>(argument(argc, argv, 2, 1)));
    if (soak.begin()) {
        for (int round = 0; round < kills; ++round)
            soak.killOnce(round);
    }
    const Totals& totals = soak.totals();
    std::cout << fmt::format("{} kills, {} of them while a batch was on its way to the disk; {} runs ended first\n"
                             "{} restarts found the last traced state; the oldest was {} lines and {} s on the clock "
                             "before the kill\n{} failures\n",
                             totals.kills, totals.halfWritten, totals.ranOut, totals.foundLatest, totals.mostLinesLost,
                             totals.mostClockLost.count(), totals.failures);
    return totals.failures == 0 ? 0 : 1;
}
