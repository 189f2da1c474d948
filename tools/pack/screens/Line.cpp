/*
 * Reads one line of a description into words and options, and repeats it where it asks for that.
 * `instancesOf` cuts the text into tokens, takes the loop and the leading range out of them, and
 * fills in the variables for each round before `fromTokens` sorts the tokens into words and
 * options. The reading methods then remove what they return and note the keys asked for, so
 * `finish` must come last: whatever is left by then is an error.
 */
#include "tools/pack/screens/Line.h"

#include "tools/pack/core/Text.h"
#include "tools/pack/screens/Markup.h"

#include <algorithm>
#include <cmath>

namespace pack {
namespace {

constexpr std::string_view blanks = " \t\n";
constexpr int maxRounds = 1000;
constexpr auto npos = std::string_view::npos;

// Elements with only blanks between them make up a single token. The blanks after the last one
// stay outside it.
std::size_t endOfMarkup(std::string_view text, std::size_t start) {
    std::size_t end = markup::endOfElement(text, start);
    for (std::size_t next; (next = text.find_first_not_of(blanks, end)) != npos && text[next] == '<';)
        end = markup::endOfElement(text, next);
    return end;
}

std::size_t endOfToken(std::string_view text, std::size_t start) {
    if (text[start] == '<')
        return endOfMarkup(text, start);
    std::size_t place = start;
    for (; place < text.size() && blanks.find(text[place]) == npos; ++place) {
        if (text[place] != '"' && text[place] != '{')
            continue;
        // Jumps to the closing sign, so blanks on the way don't end the token, and text right
        // after it still belongs to it: a="x y"b is one token. Braces don't nest, as the first
        // closing one counts.
        place = text.find(text[place] == '"' ? '"' : '}', place + 1);
        if (place == npos)
            throw Problem("'{}' is not closed", text.substr(start));
    }
    return place;
}

std::string between(const std::string& from, const std::string& to, double share) {
    const std::vector<std::string> first = split(from, ','), last = split(to, ',');
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < std::max(first.size(), last.size()); ++i) {
        // The shorter list starts again when it runs out: halfway from "0" to "10,20" is "5,10".
        // If any part is no arithmetic, nothing is blended and the earlier stop holds as a whole.
        const auto a = tryEvaluate(first[i % first.size()]), b = tryEvaluate(last[i % last.size()]);
        if (!a || !b)
            return from;
        parts.push_back(numberText(std::lerp(*a, *b, share)));
    }
    return fmt::format("{}", fmt::join(parts, ","));
}

// A stop that is left out lies on the way between its neighbours, and the last one holds.
std::string stopOf(const std::string& track, std::size_t key, std::span<const int> times) {
    // In markup and quoted text, '>' is an ordinary character.
    if (track.find('>') == npos || track.starts_with('<') || isQuoted(track))
        return track;
    const std::vector<std::string> stops = split(track, '>');
    if (stops.size() > times.size() || stops.front().empty() || stops.back().empty())
        throw Problem("the track '{}' must begin and end with a value, and have at most {} stops", track, times.size());
    // Both searches end because the first and last stops aren't empty. For 0>50>>100 with times
    // 0,100,200,300, key 2 lies between stops 1 and 3 with a share of (200-100)/(300-100), which
    // gives 75. The times must rise, or that division could be by zero. Keys past the last stop
    // start at it.
    std::size_t before = std::min(key, stops.size() - 1), after = before;
    while (stops[before].empty())
        --before;
    while (stops[after].empty())
        ++after;
    if (before == after)
        return stops[before];
    return between(stops[before], stops[after], double(times[key] - times[before]) / (times[after] - times[before]));
}

std::vector<std::string> countUp(int first, int last) {
    std::vector<std::string> numbers;
    // Counted in double, as the difference could overflow an int. A count of 0 is allowed, so "for
    // 0" yields no instances at all.
    inRange("the number of rounds", double(last) - first + 1, 0, maxRounds);
    for (int number = first; number <= last; ++number)
        numbers.push_back(std::to_string(number));
    return numbers;
}

// The values that each variable takes, round by round.
using Loop = std::map<std::string, std::vector<std::string>>;

// "4" gives i the values 0 to 3, "x=1..3" gives x 1, 2 and 3, and "color=go|gold" gives color two
// texts. Dots within quotes are no range.
void addToLoop(Loop& loop, const std::string& token) {
    const std::size_t equals = token.find('=');
    const std::string values = token.substr(equals + 1);
    const std::size_t dots = values.find("..");
    if (equals == npos)
        loop["i"] = countUp(0, rounded(evaluate(token)) - 1);
    else if (dots != npos && !isQuoted(values))
        loop[token.substr(0, equals)] =
            countUp(rounded(evaluate(values.substr(0, dots))), rounded(evaluate(values.substr(dots + 2))));
    else
        loop[token.substr(0, equals)] = split(values, '|');
}

// Turns "3-6" into a loop over $n.
void takeRange(std::string& token, Loop& loop) {
    const std::vector<std::string> ends = split(token, '-');
    const auto first = parseNumber<int>(ends.front()), last = parseNumber<int>(ends.back());
    // Anything but two whole numbers stays a plain token: "7" has one part, and "-5" has an empty
    // first one.
    if (ends.size() != 2 || !first || !last)
        return;
    if (*last < *first)
        throw Problem("the range {} runs backwards", token);
    loop["n"] = countUp(*first, *last);
    // The number of each round comes back into the line when the variables are filled in.
    token = "$n";
}

std::vector<Variables> roundsOf(const Loop& loop, const Variables& variables) {
    // Loops run side by side, not within each other, so all need the same number of values.
    // Without a loop there is one round, with the variables unchanged.
    std::vector<Variables> rounds(loop.empty() ? 1 : loop.begin()->second.size(), variables);
    for (const auto& [name, values] : loop) {
        if (values.size() != rounds.size())
            throw Problem("'{}' has {} values, but '{}' has {}", name, values.size(), loop.begin()->first,
                          rounds.size());
        for (std::size_t round = 0; round < rounds.size(); ++round) {
            // A loop over i itself takes precedence over the count.
            if (!loop.contains("i"))
                rounds[round]["i"] = std::to_string(round);
            // Variables are put in as text. Were "10+2" left as it is, $x*2 would become 10+2*2,
            // which is 14 and not 24.
            rounds[round][name] = simplify(values[round]);
        }
    }
    return rounds;
}

} // namespace

std::vector<std::string> Line::tokenize(std::string_view text) {
    std::vector<std::string> tokens;
    for (std::size_t start, end = 0; (start = text.find_first_not_of(blanks, end)) != npos;) {
        end = endOfToken(text, start);
        tokens.emplace_back(text.substr(start, end - start));
    }
    return tokens;
}

Line Line::fromTokens(std::span<const std::string> tokens, const Location& where) {
    Line line;
    line.where = where;
    for (const std::string& token : tokens) {
        const std::size_t equals = token.find('=');
        // Markup and quoted text may contain '=' without being options. Tokens that are empty once
        // their variables are filled in are dropped.
        if (equals == npos || token.starts_with('<') || token.starts_with('"')) {
            if (!token.empty())
                line.words.push_back(token);
            continue;
        }
        const std::string key = token.substr(0, equals);
        if (std::ranges::count(line.options, key, &Option::first) > 0)
            throw Problem("'{}' is given twice", key);
        line.options.emplace_back(key, token.substr(equals + 1));
    }
    return line;
}

Line Line::parse(std::string_view text, const Location& where) {
    return at(where, [&] { return fromTokens(tokenize(text), where); });
}

void Line::amend(const Line& changes) {
    where = changes.where;
    words.insert(words.end(), changes.words.begin(), changes.words.end());
    for (const Option& option : changes.options) {
        std::erase_if(options, [&](const Option& old) { return old.first == option.first; });
        options.push_back(option);
    }
}

void Line::pickKey(std::size_t key, std::span<const int> times) {
    for (std::string& value : words)
        value = stopOf(value, key, times);
    for (Option& option : options)
        option.second = stopOf(option.second, key, times);
}

std::optional<std::string> Line::word() {
    if (words.empty())
        return std::nullopt;
    std::string first = std::move(words.front());
    words.erase(words.begin());
    return first;
}

std::string Line::requiredWord(std::string_view what) {
    if (words.empty())
        throw Problem("expected {}", what);
    return *word();
}

std::optional<int> Line::leadingNumber() {
    // Looks before it takes, so that a word that is no number stays for the next reader.
    return !words.empty() && parseNumber<int>(words.front()) ? parseNumber<int>(*word()) : std::nullopt;
}

std::optional<std::string> Line::take(std::string_view key) {
    // Noted even if the key is missing, since `finish` lists these keys as the ones expected.
    m_asked.emplace_back(key);
    const auto option = std::ranges::find(options, key, &Option::first);
    if (option == options.end())
        return std::nullopt;
    std::string value = std::move(option->second);
    options.erase(option);
    return value;
}

bool Line::flag(std::string_view key, bool fallback) {
    // Both forms are taken out, so that neither is left for `finish` to refuse. If both are there,
    // the option wins: "front front=0" is false.
    const bool standsAlone = std::erase(words, key) > 0;
    const std::optional<std::string> value = take(key);
    return value ? isTrue(*value) : standsAlone || fallback;
}

double Line::number(std::string_view key, double fallback) {
    const std::optional<std::string> value = take(key);
    return value ? evaluate(*value) : fallback;
}

int Line::integer(std::string_view key, int fallback) {
    return rounded(number(key, fallback));
}

Pair Line::pair(std::string_view key, Pair fallback) {
    const std::optional<std::string> value = take(key);
    return value ? pairOf(*value) : fallback;
}

void Line::finish() const {
    if (!options.empty())
        throw Problem("unknown key '{}'; expected one of {}", options.front().first, fmt::join(m_asked, ", "));
    if (!words.empty())
        throw Problem("unexpected word '{}'", words.front());
}

std::vector<double> numbersOf(std::string_view text) {
    std::vector<double> numbers;
    for (const std::string& part : split(text, ','))
        numbers.push_back(evaluate(part));
    return numbers;
}

Pair pairOf(std::string_view text) {
    const std::vector<double> numbers = numbersOf(text);
    if (numbers.size() > 2)
        throw Problem("expected one number or two, found '{}'", text);
    // With a single number, front and back are the same element.
    return {numbers.front(), numbers.back()};
}

int rounded(double number) {
    // Halves go away from zero: 2.5 becomes 3, and -2.5 becomes -3.
    return inRange("a number", std::round(number), INT32_MIN, INT32_MAX);
}

bool isTrue(std::string_view value) {
    // The sides are compared as they are written, so 1==1.0 is false.
    for (const std::string_view relation : {"==", "!="})
        if (const std::size_t place = value.find(relation); place != npos)
            return (value.substr(0, place) == value.substr(place + relation.size())) == (relation == "==");
    // Text that is no arithmetic counts as true, because an empty optional is unequal to 0.
    return !value.empty() && tryEvaluate(value) != 0;
}

bool isQuoted(std::string_view value) {
    // The length check keeps a lone quote from being both the opening and the closing one.
    return value.size() >= 2 && value.starts_with('"') && value.ends_with('"');
}

std::vector<Instance> instancesOf(std::string_view text, const Variables& variables, const Location& where) {
    return at(where, [&] {
        // Cutting comes before the variables are filled in, so a value with blanks in it stays
        // within its token.
        std::vector<std::string> tokens = Line::tokenize(text);
        Loop loop;
        const auto keyword = std::ranges::find(tokens, "for");
        for (auto token = keyword; token != tokens.end() && ++token != tokens.end();)
            addToLoop(loop, substitute(*token, variables));
        // Without a "for", `keyword` is the end and nothing is erased. The range is looked for
        // only afterwards, in what remains of the line.
        tokens.erase(keyword, tokens.end());
        if (!tokens.empty())
            takeRange(tokens.front(), loop);

        std::vector<Instance> instances;
        for (Variables& round : roundsOf(loop, variables)) {
            std::vector<std::string> filled;
            for (const std::string& token : tokens)
                filled.push_back(substitute(token, round));
            instances.push_back({Line::fromTokens(filled, where), std::move(round)});
        }
        return instances;
    });
}

} // namespace pack
