// Damages the data folder from outside between runs of tarn-drive, as a disk, a sync tool or a player might, and
// checks what the next start makes of it: the popup that tells of the damage, a state that the game really was in
// at most one batch window before the damage, and no time away paid for more than the time that really passed.
// Each play ends by itself, so what the last batch held is all that the folder can give back.
//   soak-damage table              ten minutes of play, then each damage of the table done to a copy of that folder,
//                                  and every two of its save files swapped
//   soak-damage [RESTARTS] [SEED]  plays a while, damages a file, restarts; each file in turn, the damage at random
//
// A play traces the keys of progress (see Kills.cpp for why a traced line comes before its save can land). The
// restart's keys must equal a traced line from the last batch window of the play before, or, where that play saved
// nothing, what the restart before found.

#include "runtime/device/Clock.h"
#include "tests/soak/Restarts.h"
#include "tests/support/Paths.h"
#include "tests/support/Process.h"

#include <fmt/format.h>
#include <json/reader.h>
#include <json/value.h>
#include <json/writer.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <future>
#include <iostream>
#include <iterator>
#include <optional>
#include <random>
#include <regex>
#include <sstream>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

constexpr int defaultRestarts = 1000;
constexpr const char* tracedKeys = "gameState clock bestStage stage gold jewel squad labZombies";
constexpr const char* clockKey = "clock";
constexpr const char* textsKey = "texts";
constexpr const char* inGame = "InGame";
// Batches are merged for a few seconds of steady play at most; a save of the game may come a few seconds later.
constexpr seconds batchWindow{10};
constexpr seconds tablePlay{600};
constexpr seconds tableAway{3600};
constexpr seconds mostAway{3 * 3600};
constexpr int leastPlaySeconds = 20;
constexpr int mostPlaySeconds = 120;
constexpr const char* crcError = "Save File CRC Error";
constexpr const char* putBack = "was put back";
constexpr const char* awayTitle = "While you were away";

// Every file that the game reads back in the first world.
constexpr const char* damageable[] = {
    "asset_tarn/marrowgate2.dat",
    "asset_tarn/marrowgate2_unit.dat",
    "asset_tarn/ZombieLabInfo.dat",
    "asset_tarn/zoneinfo.dat",
    "settings.json",
    "asset_tarn/marrowgate2_defenceforce.dat",
    "asset_tarn/marrowgate2_lab.dat",
    "asset_tarn/marrowgate2_rec.dat",
    "asset_tarn/mrgtSlotNormal.dat",
    "asset_tarn/mrgtSlotHero.dat",
};

// A swap trades the file's place with another's: each passes the CRC, but holds the form of the other.
enum class Damage { FlipByte, Halve, Cut, Empty, Delete, Swap };
constexpr Damage randomDamages[] = {Damage::FlipByte, Damage::Cut, Damage::Empty, Damage::Delete, Damage::Swap};

std::string nameOf(Damage damage) {
    switch (damage) {
    case Damage::FlipByte: return "a byte flipped";
    case Damage::Halve: return "cut in half";
    case Damage::Cut: return "cut short";
    case Damage::Empty: return "emptied";
    case Damage::Delete: return "deleted";
    case Damage::Swap: return "swapped with ";
    }
    return "";
}

void swapFiles(const fs::path& file, const fs::path& other) {
    const fs::path aside = file.string() + ".swapping";
    fs::rename(file, aside);
    fs::rename(other, file);
    fs::rename(aside, other);
}

void damageFile(const fs::path& file, Damage damage, std::mt19937& random, const fs::path& other) {
    const auto size = fs::is_regular_file(file) ? fs::file_size(file) : 0;
    switch (damage) {
    case Damage::FlipByte: {
        std::fstream bytes(file, std::ios::in | std::ios::out | std::ios::binary);
        bytes.seekg(static_cast<std::streamoff>(random() % size));
        const char was = static_cast<char>(bytes.peek());
        bytes.seekp(bytes.tellg());
        bytes.put(static_cast<char>(was ^ static_cast<char>(1 + random() % 255)));
        break;
    }
    case Damage::Halve: fs::resize_file(file, size / 2); break;
    case Damage::Cut: fs::resize_file(file, random() % size); break;
    case Damage::Empty: fs::resize_file(file, 0); break;
    case Damage::Delete: fs::remove_all(file); break;
    case Damage::Swap: swapFiles(file, other); break;
    }
}

using soak::argument;
using soak::formatClock;
using soak::oneLine;
using soak::parseClock;

struct Line {
    Json::Value keys; // the traced keys but the clock
    seconds clock{};
    bool inGame = false;
};

// What one run of tarn-drive printed.
struct Run {
    int status = 0;
    std::vector<Line> lines;        // with the clock
    std::vector<std::string> texts; // every text that was on the screen
    std::string output;

    bool showed(std::string_view part) const {
        return std::ranges::any_of(texts, [&](const std::string& text) { return text.find(part) != text.npos; });
    }
};

Run drive(const fs::path& data, int seed, seconds clock, const std::string& script) {
    const fs::path scriptFile = data.parent_path() / fmt::format("{}.play", data.filename().string());
    std::ofstream(scriptFile) << script;
    test::Process game(fmt::format("{} --data {} --seed {} --clock {} {}",
                                   (test::buildDir() / "bin/tarn-drive").string(), data.string(), seed,
                                   formatClock(clock), scriptFile.string()));
    Run run;
    std::string text;
    for (std::string part; !(part = game.readLine()).empty();) {
        // Long lines come in parts.
        text += part;
        if (!text.ends_with('\n'))
            continue;
        run.output += text;
        Json::Value value;
        std::istringstream input(text);
        Json::CharReaderBuilder reader;
        std::string errors;
        if (text.starts_with('{') && Json::parseFromStream(reader, input, &value, &errors)) {
            for (const Json::Value& shown : value.get(textsKey, Json::Value()))
                run.texts.push_back(shown.asString());
            if (value.isMember(clockKey)) {
                Line line{.clock = parseClock(value[clockKey].asString()), .inGame = value["gameState"] == inGame};
                value.removeMember(clockKey);
                line.keys = std::move(value);
                run.lines.push_back(std::move(line));
            }
        }
        text.clear();
    }
    run.status = game.finish().first;
    return run;
}

class Soak {
public:
    explicit Soak(unsigned seed) : m_random(seed) {}

    // Plays into a new folder; true when it reached the lobby.
    bool play(const fs::path& data, seconds length) {
        const Run run =
            drive(data, m_round + 1, m_clock,
                  fmt::format("trace {}\nautoplay {}\nexpect gameState == InGame\n", tracedKeys, length.count()));
        if (run.status != 0 || run.lines.empty())
            return fail(fmt::format("the play ended with status {}:\n{}", run.status, tail(run.output)));
        m_played = run.lines;
        m_clock = run.lines.back().clock + seconds(1);
        return true;
    }

    // Damages a file of the folder, starts the game on it after the time away and checks what it finds.
    bool damageAndRestart(const fs::path& data, const char* file, Damage damage, seconds away, bool mustTell,
                          const char* other = "") {
        m_what = fmt::format("{} {}{}, {} s away", file, nameOf(damage), other, away.count());
        if (!fs::exists(data / file))
            return true;
        damageFile(data / file, damage, m_random, data / other);
        m_clock += away;
        const Run run =
            drive(data, m_round + 1, m_clock,
                  fmt::format("trace {}\nautoplay 60 gameState == InGame\nexpect gameState == InGame\nstate {}\n"
                              "wait 3\n",
                              textsKey, tracedKeys));
        if (run.status != 0 || run.lines.empty())
            return fail(
                fmt::format("the restart did not reach the lobby (status {}):\n{}", run.status, tail(run.output)));
        const Line& found = run.lines.back();
        bool passed = checkFoundState(found);
        passed = checkAway(run) && passed;
        if (mustTell && !(run.showed(crcError) && run.showed(putBack)))
            passed = fail(fmt::format("the restart did not say what it did; on screen were: {}",
                                      tail(fmt::format("{}", fmt::join(run.texts, " | ")))));
        m_found = found.keys;
        m_report = fmt::format("found {}", oneLine(found.keys));
        if (const auto told =
                std::ranges::find_if(run.texts, [](const std::string& text) { return text.starts_with(crcError); });
            told != run.texts.end())
            m_report += fmt::format("\n  told: {}", std::regex_replace(*told, std::regex("\n+"), " / "));
        m_clock = found.clock + seconds(4);
        ++m_round;
        return passed;
    }

    // A random file in turn, a random damage and a random time away, after a random while of play.
    bool playAndDamage(const fs::path& data) {
        const seconds length(leastPlaySeconds + m_random() % (mostPlaySeconds - leastPlaySeconds));
        const Run run =
            drive(data, m_round + 1, m_clock, fmt::format("trace {}\nautoplay {}\n", tracedKeys, length.count()));
        if (run.status != 0)
            return fail(fmt::format("the play ended with status {}:\n{}", run.status, tail(run.output)));
        m_played = run.lines;
        if (!run.lines.empty())
            m_clock = run.lines.back().clock + seconds(1);
        const char* file = nextFile(data);
        if (file == nullptr)
            return fail("the play left none of the files to damage");
        Damage damage = randomDamages[m_random() % std::size(randomDamages)];
        // The settings are text that a player may edit, so a byte that leaves them readable is an edit, not damage.
        if (std::string_view(file) == "settings.json" && damage == Damage::FlipByte)
            damage = Damage::Cut;
        // The settings are no save file, and a save file of the folder trades places with the next in turn.
        const char* other = damage == Damage::Swap ? nextFile(data) : "";
        if (damage == Damage::Swap && (!other || other == file || std::string_view(file) == "settings.json" ||
                                       std::string_view(other) == "settings.json"))
            damage = Damage::Delete;
        const seconds away = m_random() % 2 == 0 ? seconds(0) : seconds(m_random() % mostAway.count());
        return damageAndRestart(data, file, damage, away, false, damage == Damage::Swap ? other : "");
    }

    int failures() const { return m_failures; }
    // What the last restart found and told.
    const std::string& report() const { return m_report; }
    int round() const { return m_round; }
    std::string lastPlayed() const { return m_played.empty() ? "" : oneLine(m_played.back().keys); }
    seconds mostLost() const { return m_mostLost; }

private:
    // The next file in turn that the folder holds, as a play need not make them all.
    const char* nextFile(const fs::path& data) {
        for (std::size_t tried = 0; tried < std::size(damageable); ++tried) {
            const char* file = damageable[m_turn++ % std::size(damageable)];
            if (fs::exists(data / file))
                return file;
        }
        return nullptr;
    }

    bool checkFoundState(const Line& found) {
        const auto latest = std::find_if(m_played.rbegin(), m_played.rend(),
                                         [&](const Line& line) { return line.inGame && line.keys == found.keys; });
        if (latest == m_played.rend()) {
            if (found.keys == m_found)
                return true;
            return fail(fmt::format("the restart found\n  {}\nwhich the game never was in; it last was in\n  {}",
                                    oneLine(found.keys), m_played.empty() ? "nothing" : oneLine(m_played.back().keys)));
        }
        const seconds lost = m_played.back().clock - latest->clock;
        m_mostLost = std::max(m_mostLost, lost);
        if (lost > batchWindow)
            return fail(fmt::format("the restart found the state of {} s before the damage:\n  {}\nthe game last was "
                                    "in\n  {}",
                                    lost.count(), oneLine(found.keys), oneLine(m_played.back().keys)));
        return true;
    }

    // The game counts from its last stage won, which may lie in an earlier run, so the bound is all the time on the
    // clock since the folder was new: enough to catch a stamp that damage made up.
    bool checkAway(const Run& run) {
        const seconds away = m_clock - rt::ManualClock::defaultStart;
        static const std::regex shownTime(R"(^(\d+):(\d\d)h$)");
        if (!run.showed(awayTitle))
            return true;
        for (const std::string& text : run.texts) {
            std::smatch parts;
            if (!std::regex_match(text, parts, shownTime))
                continue;
            const seconds shown = std::chrono::hours(std::stoll(parts[1])) + std::chrono::minutes(std::stoi(parts[2]));
            if (shown > away)
                return fail(
                    fmt::format("the game paid for {} away, {} s after the folder was new", text, away.count()));
        }
        return true;
    }

    static std::string tail(const std::string& text) {
        constexpr std::size_t shown = 1000;
        return text.size() > shown ? text.substr(text.size() - shown) : text;
    }

    bool fail(const std::string& what) {
        std::cout << fmt::format("restart {} ({}): {}\n", m_round + 1, m_what, what);
        ++m_failures;
        return false;
    }

    std::mt19937 m_random;
    seconds m_clock = rt::ManualClock::defaultStart;
    int m_round = 0;
    std::size_t m_turn = 0; // of the files to damage
    std::string m_what = "first play";
    std::vector<Line> m_played; // by the last play
    Json::Value m_found;        // by the last restart
    seconds m_mostLost{};
    int m_failures = 0;
    std::string m_report;
};

struct TableRow {
    const char* file;
    Damage damage;
    const char* other = ""; // what a swap trades places with
};

// The damage that a player found, each to its own copy of the same folder.
constexpr TableRow table[] = {
    {"asset_tarn/marrowgate2.dat", Damage::FlipByte},
    {"asset_tarn/marrowgate2.dat", Damage::Halve},
    {"asset_tarn/marrowgate2.dat", Damage::Empty},
    {"asset_tarn/marrowgate2_unit.dat", Damage::FlipByte},
    {"asset_tarn/ZombieLabInfo.dat", Damage::FlipByte},
    {"asset_tarn/zoneinfo.dat", Damage::FlipByte},
    {"settings.json", Damage::Halve},
    {"asset_tarn/marrowgate2_unit.dat", Damage::Delete},
    {"asset_tarn/marrowgate2.dat", Damage::Delete},
    {"asset_tarn", Damage::Delete},
};

// Every two save files of the played folder, swapped.
std::vector<TableRow> swapRows(const fs::path& played) {
    std::vector<const char*> present;
    for (const char* file : damageable) {
        if (std::string_view(file).starts_with("asset_tarn/") && fs::exists(played / file))
            present.push_back(file);
    }
    std::vector<TableRow> rows;
    for (std::size_t first = 0; first < present.size(); ++first) {
        for (std::size_t second = first + 1; second < present.size(); ++second)
            rows.push_back({present[first], Damage::Swap, present[second]});
    }
    return rows;
}

int runTable() {
    const test::TempDir folder;
    const fs::path played = folder.path() / "played";
    Soak soak(1);
    if (!soak.play(played, tablePlay))
        return 1;
    std::cout << fmt::format("played {} s: {}\n", tablePlay.count(), soak.lastPlayed());
    std::atomic<int> failures = 0;
    std::vector<TableRow> rows(std::begin(table), std::end(table));
    std::ranges::copy(swapRows(played), std::back_inserter(rows));
    std::cout << fmt::format("{} rows\n", rows.size());
    // Each row restarts its own copy, a few at a time.
    constexpr std::size_t atOnce = 4;
    for (std::size_t first = 0; first < rows.size(); first += atOnce) {
        std::vector<std::future<std::string>> restarts;
        for (std::size_t index = first; index < std::min(rows.size(), first + atOnce); ++index) {
            const fs::path copy = folder.path() / fmt::format("copy{}", index);
            fs::copy(played, copy, fs::copy_options::recursive);
            restarts.push_back(std::async(std::launch::async, [&, copy, row = rows[index]] {
                Soak rowSoak = soak;
                const bool passed = rowSoak.damageAndRestart(copy, row.file, row.damage, tableAway, true, row.other);
                failures += !passed;
                return fmt::format("{} {}{}: {}\n  {}\n", row.file, nameOf(row.damage), row.other,
                                   passed ? "passed" : "FAILED", rowSoak.report());
            }));
        }
        for (auto& restart : restarts)
            std::cout << restart.get();
    }
    return failures == 0 ? 0 : 1;
}

int runRandom(int restarts, unsigned seed) {
    const test::TempDir folder;
    const fs::path data = folder.path() / "data";
    Soak soak(seed);
    if (!soak.play(data, seconds(mostPlaySeconds)))
        return 1;
    constexpr int reportEvery = 50;
    while (soak.round() < restarts && soak.failures() == 0) {
        soak.playAndDamage(data);
        if (soak.round() % reportEvery == 0)
            std::cout << fmt::format("{} damaged restarts\n", soak.round()) << std::flush;
    }
    if (soak.failures() > 0) {
        const fs::path kept = fs::temp_directory_path() / fmt::format("tarn-damage-{}", getpid());
        fs::copy(data, kept, fs::copy_options::recursive);
        std::cout << fmt::format("its data folder is kept in {}\n", kept.string());
    }
    std::cout << fmt::format("{} damaged restarts; the most that one lost was {} s of play; {} failures\n",
                             soak.round(), soak.mostLost().count(), soak.failures());
    return soak.failures() == 0 ? 0 : 1;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "table")
        return runTable();
    return runRandom(argument(argc, argv, 1, defaultRestarts), static_cast<unsigned>(argument(argc, argv, 2, 1)));
}
