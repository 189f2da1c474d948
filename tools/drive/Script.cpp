/*
 * Reads a script line by line, splits each line into words, and turns them into actions that are
 * then run against the session. The whole script is parsed before the first action runs, so a
 * mistake on the last line stops it before anything has happened in the game. Problems are thrown
 * as exceptions and end up in one place, which prints the script's name and line and chooses the
 * exit status.
 */
#include "tools/drive/Script.h"

#include "runtime/ContentMisses.h"
#include "tools/drive/Commands.h"
#include "tools/drive/Session.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>
#include <istream>
#include <optional>
#include <ostream>

namespace drive {

namespace {

constexpr std::string_view blanks = " \t\r";
constexpr double maxSeconds = 1e9;

// Takes a quoted text off the front of `line`.
std::string takeQuoted(std::string_view& line) {
    std::string text;
    // Starts behind the opening quote. A backslash followed by n gives a line break; before any
    // other character it gives that character, so quotes and backslashes can be written too.
    for (std::size_t i = 1; i < line.size(); ++i) {
        if (line[i] == '"') {
            line.remove_prefix(i + 1);
            return text;
        }
        if (line[i] == '\\' && i + 1 < line.size())
            text += line[++i] == 'n' ? '\n' : line[i];
        else
            text += line[i];
    }
    throw BadScript("expected a closing quote");
}

template <typename Number>
Number parse(const std::string& word, std::string_view what) {
    Number value{};
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The number must fill the whole word: "12x" stops after two characters and is refused. The
    // last test turns away "inf" and "nan", which std::from_chars accepts for doubles.
    if (error != std::errc() || end != word.data() + word.size() || !std::isfinite(static_cast<double>(value)))
        throw BadScript(fmt::format("expected {}, not \"{}\"", what, word));
    return value;
}

// A trace writes to the script's output, which need not outlive the script.
class TraceEnd {
public:
    explicit TraceEnd(Session& session) : m_session(session) {}
    TraceEnd(const TraceEnd&) = delete;
    TraceEnd& operator=(const TraceEnd&) = delete;
    // Runs however the script ends, including by an exception.
    ~TraceEnd() { m_session.watch({}); }

private:
    Session& m_session;
};

struct Step {
    int line = 0;
    Action action;
};

} // namespace

Words::Words(std::string_view line) {
    while (true) {
        // If only blanks are left, the search returns npos, and the minimum then empties the line
        // instead of cutting past its end.
        line.remove_prefix(std::min(line.find_first_not_of(blanks), line.size()));
        if (line.empty() || line.front() == '#')
            return;
        if (line.front() == '"') {
            m_words.push_back({takeQuoted(line), true});
        } else {
            // A # ends a word even without a blank before it: `a#b` gives `a`, and the rest is a
            // comment. Inside quotes it is ordinary text.
            const std::string_view word = line.substr(0, line.find_first_of(" \t\r#"));
            m_words.push_back({std::string(word), false});
            line.remove_prefix(word.size());
        }
    }
}

std::string Words::text(std::string_view what) {
    if (atEnd())
        throw BadScript(fmt::format("expected {}", what));
    return m_words[m_next++].text;
}

double Words::number(std::string_view what) {
    return parse<double>(text(what), what);
}

std::int64_t Words::integer(std::string_view what) {
    return parse<std::int64_t>(text(what), what);
}

double Words::seconds() {
    const double value = number("a number of seconds");
    if (value < 0 || value > maxSeconds)
        throw BadScript(fmt::format("expected 0 to {:.0f} seconds, not {}", maxSeconds, value));
    return value;
}

void Words::expectEnd() const {
    if (!atEnd())
        throw BadScript(fmt::format("expected the end of the line, not \"{}\"", m_words[m_next].text));
}

ExitStatus runScript(Session& session, std::istream& script, std::string_view name, std::ostream& out,
                     std::ostream& errors) {
    // Set in both passes, so an error names the right line whether it arises in parsing or in
    // running.
    int line = 0;
    const TraceEnd traceEnd{session};
    try {
        std::vector<Step> steps;
        for (std::string text; std::getline(script, text);) {
            ++line;
            if (Words words(text); !words.atEnd())
                steps.push_back({line, parseCommand(words)});
        }
        for (const Step& step : steps) {
            line = step.line;
            step.action(session, out);
        }
    } catch (const BadScript& error) {
        errors << fmt::format("{}:{}: {}\n", name, line, error.what());
        return Malformed;
    } catch (const CheckFailed& error) {
        errors << fmt::format("{}:{}: {}\n", name, line, error.what());
        return Failed;
    }

    // Content that was missing fails the run even if each command succeeded.
    for (const std::string& miss : rt::contentMisses().list())
        errors << fmt::format("{}: missing content: {}\n", name, miss);
    return rt::contentMisses().count() == 0 ? Passed : Failed;
}

} // namespace drive
