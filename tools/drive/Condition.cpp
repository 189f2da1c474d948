/*
 * Reads a condition of three words and tests it against the game's state. The constructor refuses
 * unknown keys and operators, and values that could never match, so a mistake shows while the
 * script is read and not as a wait that runs out. Each test then reads the state anew and either
 * searches its text or turns it into an ordering that the operator accepts or not.
 */
#include "tools/drive/Condition.h"

#include "tools/drive/Names.h"
#include "tools/drive/Script.h"
#include "tools/drive/State.h"

#include <fmt/format.h>
#include <gmpxx.h>

#include <algorithm>
#include <compare>
#include <optional>

namespace drive {

namespace {

constexpr std::string_view hasOperator = "has";
constexpr std::string_view lacksOperator = "lacks";
constexpr int decimal = 10;

struct Comparison {
    std::string_view name;
    bool needsNumber = false;
    bool (*accepts)(std::partial_ordering order) = nullptr;
};

// Two texts that differ and aren't both numbers compare as unordered. Of these operators only !=
// accepts that; the four that need a number turn it down.
constexpr Comparison comparisons[] = {
    {"==", false, [](std::partial_ordering order) { return order == 0; }},
    {"!=", false, [](std::partial_ordering order) { return order != 0; }},
    {"<", true, [](std::partial_ordering order) { return order < 0; }},
    {"<=", true, [](std::partial_ordering order) { return order <= 0; }},
    {">", true, [](std::partial_ordering order) { return order > 0; }},
    {">=", true, [](std::partial_ordering order) { return order >= 0; }},
};

// Null for `has` and `lacks` too, as they search and don't compare.
const Comparison* findComparison(std::string_view name) {
    const auto found = std::ranges::find(comparisons, name, &Comparison::name);
    return found == std::end(comparisons) ? nullptr : found;
}

std::optional<mpz_class> asNumber(const std::string& text) {
    mpz_class number;
    // GMP skips white space inside a number, so without the test for a space "1 2" would be read
    // as 12.
    if (text.find(' ') != std::string::npos || number.set_str(text, decimal) != 0)
        return std::nullopt;
    return number;
}

std::string asText(const Json::Value& value) {
    // A string is taken bare, since its JSON form has quotes around it and would never equal the
    // script's word.
    return value.isString() ? value.asString() : toJson(value);
}

bool has(const Json::Value& value, const std::string& part) {
    const auto contains = [&](const Json::Value& item) { return asText(item).find(part) != std::string::npos; };
    // An empty list contains nothing, so `has` fails on it and `lacks` holds.
    return value.isArray() ? std::any_of(value.begin(), value.end(), contains) : contains(value);
}

std::partial_ordering compare(const std::string& actual, const std::string& wanted) {
    const auto left = asNumber(actual);
    const auto right = asNumber(wanted);
    // Both sides must be numbers to compare by value: 12 is then greater than 9, and "007" equals
    // "7".
    if (left && right)
        return cmp(*left, *right) <=> 0;
    return actual == wanted ? std::partial_ordering::equivalent : std::partial_ordering::unordered;
}

// An enum's value is equal to a word or not; a word that no enumerator has would never be equal.
void checkWord(const EnumWords& words, const Comparison& comparison, const std::string& value) {
    if (comparison.needsNumber)
        throw BadScript(
            fmt::format("expected ==, !=, has or lacks for a {}, not \"{}\"", words.type(), comparison.name));
    // Called only for its refusal of an unknown word; the result isn't needed.
    words.valueOf(value);
}

} // namespace

// Members are initialised in the order the class declares them, so that order must stay key,
// operator, value to match the script.
Condition::Condition(Words& words)
    : m_key(words.text("a key of the state")), m_operator(words.text("an operator")), m_value(words.text("a value")) {
    if (!isStateKey(m_key))
        throw BadScript(fmt::format("expected a key of the state, not \"{}\"", m_key));
    const Comparison* comparison = findComparison(m_operator);
    if (!comparison && m_operator != hasOperator && m_operator != lacksOperator)
        throw BadScript(fmt::format("expected ==, !=, <, <=, >, >=, has or lacks, not \"{}\"", m_operator));
    // `has` and `lacks` skip this check because they may look for just a part of an enumerator's
    // word.
    if (const EnumWords* enumWords = wordsOfStateKey(m_key); enumWords && comparison)
        checkWord(*enumWords, *comparison, m_value);
    if (comparison && comparison->needsNumber && !asNumber(m_value))
        throw BadScript(fmt::format("expected a whole number, not \"{}\"", m_value));
}

bool Condition::holds(Session& session) const {
    return holdsFor(readState(session, m_key));
}

bool Condition::holdsFor(const Json::Value& actual) const {
    if (m_operator == hasOperator)
        return has(actual, m_value);
    if (m_operator == lacksOperator)
        return !has(actual, m_value);
    // A list of three items becomes "3", so `>= 3` holds for it.
    const std::string text = actual.isArray() ? std::to_string(actual.size()) : asText(actual);
    // The pointer can't be null: the constructor let through only the operators in the table and
    // the two handled above.
    return findComparison(m_operator)->accepts(compare(text, m_value));
}

// Reads the state again, so the message shows the value at this moment.
std::string Condition::describeFailure(Session& session) const {
    return fmt::format("expected {} {} {}, but it is {}", m_key, m_operator, m_value,
                       toJson(readState(session, m_key)));
}

} // namespace drive
