/*
 * Turns a command's words into an action in two stages. While reading, the command's name picks a
 * parser from a table, and that parser takes its arguments off the words in order and throws
 * BadScript for one it can't use. The action it returns carries the values already read and
 * reaches the game only when it is called, where it throws CheckFailed if the game isn't as the
 * command needs it. Commands that change the player's data want a started world, while the
 * graphics option wants one that hasn't started.
 */
#include "tools/drive/Commands.h"

#include "Game/battle/GameManager.h"
#include "Game/data/GameTables.h"
#include "Game/data/Stages.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/links/Neighbours.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/LobbyTitle.h"
#include "runtime/Services.h"
#include "tools/drive/Autoplay.h"
#include "tools/drive/Condition.h"
#include "tools/drive/Monkey.h"
#include "tools/drive/Names.h"
#include "tools/drive/Recording.h"
#include "tools/drive/Script.h"
#include "tools/drive/Session.h"
#include "tools/drive/State.h"
#include "tools/drive/Tour.h"
#include "tools/drive/Veteran.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <ostream>

namespace drive {

namespace {

// In seconds: how long `until` waits when the script names no time, and the limit for each of the
// three waits in `start`, which don't share it.
constexpr double defaultPatience = 60;
constexpr double maxCoordinate = 100'000;

// The range is checked on the double, before it is narrowed to float. The bound itself passes,
// with either sign: -100000 is taken, 100001 is refused.
float coordinate(Words& words, std::string_view what) {
    const double value = words.number(what);
    if (std::abs(value) > maxCoordinate)
        throw BadScript(fmt::format("expected {} near the screen, not {}", what, value));
    return static_cast<float>(value);
}

rt::Vec2 point(Words& words) {
    // The braces matter: they guarantee that x is read before y, which the arguments of an
    // ordinary function call would not.
    return {coordinate(words, "an x position"), coordinate(words, "a y position")};
}

Action wait(Words& words) {
    return [seconds = words.seconds()](Session& session, std::ostream&) { session.wait(seconds); };
}

// The next word decides the form while the script is read: a quoted one is a text to look for on
// screen when the action runs, anything else must be the start of a position.
Action tap(Words& words) {
    if (!words.nextIsQuoted())
        return [at = point(words)](Session& session, std::ostream&) { session.tap(at); };
    return [text = words.text("a text")](Session& session, std::ostream&) {
        if (!session.tap(text))
            throw CheckFailed(
                fmt::format("no button lies under \"{}\"; on screen: {}", text, toJson(readState(session, "texts"))));
    };
}

Action hold(Words& words) {
    const rt::Vec2 at = point(words);
    return [at, seconds = words.seconds()](Session& session, std::ostream&) { session.hold(at, seconds); };
}

// The start is read in a statement of its own, so its two numbers are off the words before the
// capture reads the end point.
Action drag(Words& words) {
    const rt::Vec2 from = point(words);
    return [from, to = point(words)](Session& session, std::ostream&) { session.drag(from, to); };
}

Action back(Words&) {
    return [](Session& session, std::ostream&) { session.back(); };
}

Action away(Words& words) {
    return [seconds = words.seconds()](Session& session, std::ostream&) { session.away(seconds); };
}

Action until(Words& words) {
    const Condition condition(words);
    // The condition has already taken its three words, so whatever is left can only be the time.
    const double seconds = words.atEnd() ? defaultPatience : words.seconds();
    return [condition, seconds](Session& session, std::ostream&) {
        if (!session.waitUntil([&] { return condition.holds(session); }, seconds))
            throw CheckFailed(fmt::format("after {} s: {}", seconds, condition.describeFailure(session)));
    };
}

// Looks once, at the moment it runs, where `until` keeps looking until its time is up.
Action expect(Words& words) {
    return [condition = Condition(words)](Session& session, std::ostream&) {
        if (!condition.holds(session))
            throw CheckFailed(condition.describeFailure(session));
    };
}

VXInteger amount(Words& words) {
    const std::string text = words.text("an amount");
    // Compares the number printed back with what was written, so a spelling that the conversion
    // changes is refused here and doesn't give another amount unnoticed.
    if (VXInteger(text).str() != text)
        throw BadScript(fmt::format("expected an amount in plain digits, not \"{}\"", text));
    return VXInteger(text);
}

void requireStartedWorld() {
    // A player without units is taken as the sign that the game hasn't started; `graphics` relies
    // on the same sign the other way round.
    if (userData().m_units.empty())
        throw CheckFailed("the game has not been started yet");
}

// Through the title into the lobby, without the first tutorial, the welcome gift or an offer.
Action start(Words&) {
    return [](Session& session, std::ostream&) {
        const auto reach = [&](const std::function<bool()>& isThere) {
            if (!session.waitUntil(isThere, defaultPatience))
                throw CheckFailed("the game does not start");
        };
        reach([] {
            // The title can be missing, so the pointer is tested before its state and step are
            // read.
            const LobbyTitle* title = lobbyRoot().m_lobbyTitle.get();
            return title && title->m_state == TitleState::Title && title->m_step == TitleStep::TouchToStart;
        });
        session.step();
        constexpr float touchToStartHeight = 0.7f;
        session.tap(rt::Vec2{rt::designWidth / 2.0f, rt::designHeight * touchToStartHeight});
        // Waits for the tap to take effect, so the settings below are made only once the lobby is
        // loading.
        reach([] { return lobbyRoot().m_state == LobbyState::Loading; });
        // Set between the two waits, while the lobby loads, so that they are in place before it
        // reaches its main state.
        userData().m_firstStart = false;
        userData().m_offerOnEntry = false;
        userData().set(UserStat::BookingRewardGiven, 1);
        // The main state alone isn't enough: the next command may count on a battle that is
        // already playing.
        reach([] { return lobbyRoot().m_state == LobbyState::Main && neighbour::battle().isPlaying(); });
    };
}

Action autoplay(Words& words) {
    const double seconds = words.seconds();
    // The goal is optional. Without one the callback below answers false each time, so only the
    // time given, or a failure, ends the play.
    const auto goal = words.atEnd() ? std::nullopt : std::optional(Condition(words));
    return [seconds, goal](Session& session, std::ostream& out) {
        const PlayReport report = Autoplay(session).play(seconds, [&] { return goal && goal->holds(session); });
        out << toJson(report.asJson()) << std::endl;
    };
}

Action monkey(Words& words) {
    const std::int64_t gestures = words.integer("a number of gestures");
    return [gestures](Session& session, std::ostream&) { Monkey(session).play(gestures); };
}

Action give(Words& words) {
    const int id = rowId(words.text("a table's row"));
    return [id, given = amount(words)](Session&, std::ostream&) {
        requireStartedWorld();
        // The row's id is worked out while reading, but whether a table has it is asked only here,
        // when the action runs.
        if (!tables().has(id))
            throw CheckFailed(fmt::format("no table has the id {}", id));
        // Adds to what the player has, whereas `stat` replaces the value in its slot.
        userData().addItem(id, given);
        userData().save();
    };
}

Action stat(Words& words) {
    const int slot = EnumWords::of<UserStat>().valueOf(words.text("a slot of the player's data"));
    return [slot, value = amount(words)](Session&, std::ostream&) {
        requireStartedWorld();
        userData().set(slot, value);
        userData().save();
    };
}

Action opened(Words&) {
    return [](Session&, std::ostream&) {
        requireStartedWorld();
        openEveryFeature();
    };
}

Action shot(Words& words) {
    return [file = words.text("a file name")](Session& session, std::ostream&) { session.shot(file); };
}

Action record(Words& words) {
    return [folder = words.text("a folder")](Session&, std::ostream&) {
        try {
            recordFrame(rt::scene(), folder);
        } catch (const std::runtime_error& error) {
            // An action reports failure as CheckFailed, so an error from the recording is passed
            // on as one with its message kept.
            throw CheckFailed(error.what());
        }
    };
}

// Before the game starts: the graphics option, stored as the options popup stores it, but without the popup's
// restart and at the frame rate that the script already plays at, so that one script plays the same stage from the same
// start either way (the fights part where light graphics leaves out the rolls of the sparks it does not draw).
Action graphics(Words& words) {
    const std::string level = words.text("light or full");
    if (level != "light" && level != "full")
        throw BadScript(fmt::format("expected light or full, not \"{}\"", level));
    return [light = level == "light"](Session&, std::ostream&) {
        if (!userData().m_units.empty())
            throw CheckFailed("the game has started already: set the graphics before start or veteran");
        gameManager().SetLowGraphic(light);
    };
}

Action veteran(Words& words) {
    const std::int64_t stage = words.integer("a stage");
    // Scripts count stages from 1 and the game from 0, so stage 1 becomes index 0 and the last one
    // allowed is lastStageIndex + 1. Checking first also keeps the cast to int below within range.
    if (stage < 1 || stage > lastStageIndex + 1)
        throw BadScript(fmt::format("there is no stage {}", stage));
    return [index = static_cast<int>(stage - 1)](Session& session, std::ostream&) { startAsVeteran(session, index); };
}

// A shot of every screen and popup, named by its place in the tour: DIR/01-lab.png and on.
Action tour(Words& words) {
    return [folder = std::filesystem::path(words.text("a folder"))](Session& session, std::ostream&) {
        std::filesystem::create_directories(folder);
        int number = 0;
        // The qualified name means the function from Tour.h, not this command of the same name.
        // The counter goes up before each shot, which makes the first number 01.
        drive::tour(session,
                    [&](std::string_view name) { session.shot(folder / fmt::format("{:02}-{}.png", ++number, name)); });
    };
}

// Takes all the words that remain, so it has to be the last argument a command reads. The list may
// come back empty: `state` then prints everything, while `trace` refuses it.
std::vector<std::string> stateKeys(Words& words) {
    std::vector<std::string> keys;
    while (!words.atEnd()) {
        keys.push_back(words.text("a key"));
        if (!isStateKey(keys.back()))
            throw BadScript(fmt::format("expected a key of the state, not \"{}\"", keys.back()));
    }
    return keys;
}

Action state(Words& words) {
    return [keys = stateKeys(words)](Session& session, std::ostream& out) {
        out << toJson(keys.empty() ? readState(session) : readState(session, keys)) << std::endl;
    };
}

// A line goes out at the end of each frame and at each save, before anything saved can reach the disk, so that
// whoever kills this process has seen every state that a restart can find.
Action trace(Words& words) {
    const std::vector<std::string> keys = stateKeys(words);
    if (keys.empty())
        throw BadScript("expected a key");
    return [keys](Session& session, std::ostream& out) {
        // The watcher outlives this call, so it keeps its own copy of the keys and the last state
        // written. The session and the stream are held by reference and must live as long as the
        // watcher can be called.
        session.watch([&session, &out, keys, last = Json::Value()]() mutable {
            Json::Value now = readState(session, keys);
            // Only a difference from the last line written goes out; a value that changes and
            // changes back between two calls leaves no trace.
            if (now == last)
                return;
            // std::endl flushes, which the promise above depends on: a line left in a buffer would
            // be lost with the process.
            out << toJson(now) << std::endl;
            last = std::move(now);
        });
    };
}

struct Command {
    std::string_view name;
    Action (*parse)(Words& words);
};

// A new command needs its parser and a row here. The names are matched exactly, case included.
constexpr Command commands[] = {
    {"wait", wait},         //
    {"tap", tap},           //
    {"hold", hold},         //
    {"drag", drag},         //
    {"back", back},         //
    {"away", away},         //
    {"until", until},       //
    {"expect", expect},     //
    {"start", start},       //
    {"veteran", veteran},   //
    {"graphics", graphics}, //
    {"autoplay", autoplay}, //
    {"monkey", monkey},     //
    {"give", give},         //
    {"stat", stat},         //
    {"opened", opened},     //
    {"shot", shot},         //
    {"record", record},     //
    {"state", state},       //
    {"tour", tour},         //
    {"trace", trace},       //
};

} // namespace

// Reads and checks one command but doesn't run it; the caller gets the action to call.
Action parseCommand(Words& words) {
    const std::string name = words.text("a command");
    const auto command = std::ranges::find(commands, name, &Command::name);
    if (command == std::end(commands))
        throw BadScript(fmt::format("expected a command, not \"{}\"", name));
    Action action = command->parse(words);
    // Parsers stop after their last argument, so surplus words are caught here for all commands at
    // once.
    words.expectEnd();
    return action;
}

} // namespace drive
