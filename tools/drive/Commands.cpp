#include "tools/drive/Commands.h"

#include "tools/drive/Condition.h"
#include "tools/drive/Script.h"
#include "tools/drive/Session.h"
#include "tools/drive/State.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ostream>

namespace drive {

namespace {

constexpr double defaultPatience = 60;
constexpr double maxCoordinate = 100'000;

float coordinate(Words& words, std::string_view what) {
    const double value = words.number(what);
    if (std::abs(value) > maxCoordinate)
        throw BadScript(fmt::format("expected {} near the screen, not {}", what, value));
    return static_cast<float>(value);
}

rt::Vec2 point(Words& words) {
    return {coordinate(words, "an x position"), coordinate(words, "a y position")};
}

Action wait(Words& words) {
    return [seconds = words.seconds()](Session& session, std::ostream&) { session.wait(seconds); };
}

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
    const double seconds = words.atEnd() ? defaultPatience : words.seconds();
    return [condition, seconds](Session& session, std::ostream&) {
        if (!session.waitUntil([&] { return condition.holds(session); }, seconds))
            throw CheckFailed(fmt::format("after {} s: {}", seconds, condition.describeFailure(session)));
    };
}

Action expect(Words& words) {
    return [condition = Condition(words)](Session& session, std::ostream&) {
        if (!condition.holds(session))
            throw CheckFailed(condition.describeFailure(session));
    };
}

Action shot(Words& words) {
    return [file = words.text("a file name")](Session& session, std::ostream&) { session.shot(file); };
}

Action state(Words&) {
    return [](Session& session, std::ostream& out) { out << toJson(readState(session)) << std::endl; };
}

struct Command {
    std::string_view name;
    Action (*parse)(Words& words);
};

// TODO(#4): give, stat. TODO(#6): autoplay, monkey.
constexpr Command commands[] = {
    {"wait", wait},     //
    {"tap", tap},       //
    {"hold", hold},     //
    {"drag", drag},     //
    {"back", back},     //
    {"away", away},     //
    {"until", until},   //
    {"expect", expect}, //
    {"shot", shot},     //
    {"state", state},   //
};

} // namespace

Action parseCommand(Words& words) {
    const std::string name = words.text("a command");
    const auto command = std::ranges::find(commands, name, &Command::name);
    if (command == std::end(commands))
        throw BadScript(fmt::format("expected a command, not \"{}\"", name));
    Action action = command->parse(words);
    words.expectEnd();
    return action;
}

} // namespace drive
