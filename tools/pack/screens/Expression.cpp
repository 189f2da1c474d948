/*
 * Evaluates the arithmetic in option values and fills variables into text. Parser is a recursive
 * descent over a shrinking view of the text, with one method for each level of precedence.
 * tryEvaluate reports bad input as an empty result and evaluate turns that into a Problem.
 * substitute and simplify build on these two and write their results with numberText.
 */
#include "tools/pack/screens/Expression.h"

#include "tools/pack/anim/Problem.h"
#include "tools/pack/core/Text.h"

#include <cmath>
#include <numbers>
#include <random>

namespace pack {
namespace {

constexpr double radiansPerDegree = std::numbers::pi / 180;

// The cast matters because isalnum is undefined for negative values, which a plain char may hold.
bool isNameCharacter(char character) {
    return std::isalnum(static_cast<unsigned char>(character)) || character == '_';
}

std::string_view leadingName(std::string_view text) {
    return text.substr(0, std::ranges::find_if_not(text, isNameCharacter) - text.begin());
}

// From 0 to 1, and the same for the same seed on every machine.
double scatter(double seed) {
    // Seeds a thousandth apart scatter apart.
    constexpr double seedsPerUnit = 1000;
    // Only the raw generator is used, because the standard fixes its output but not that of its
    // distributions. Seeds that round to the same thousandth, such as 0.0001 and 0.0004, give the
    // same number.
    std::mt19937 generator(static_cast<std::uint32_t>(std::llround(seed * seedsPerUnit)));
    return static_cast<double>(generator()) / static_cast<double>(std::mt19937::max());
}

// Angles are in degrees. A result that is not a number, such as sqrt(-1), is refused at the end by
// parse.
const std::map<std::string_view, double (*)(double)> unaryFunctions = {
    {"sin", [](double x) { return std::sin(x * radiansPerDegree); }},
    {"cos", [](double x) { return std::cos(x * radiansPerDegree); }},
    {"abs", [](double x) { return std::abs(x); }},
    {"floor", [](double x) { return std::floor(x); }},
    {"sqrt", [](double x) { return std::sqrt(x); }},
    {"random", scatter},
};

// Good for one parse, which uses up the text. After an error the methods carry on with 0, and only
// parse looks at m_valid.
class Parser {
public:
    Parser(std::string_view text, const Variables& variables) : m_rest(text), m_variables(variables) {}

    std::optional<double> parse() {
        const double value = comparison();
        // Text left over makes the whole invalid, as in "2 3", and so does an infinite result such
        // as 1/0.
        return m_valid && trim(m_rest).empty() && std::isfinite(value) ? std::optional(value) : std::nullopt;
    }

private:
    bool accept(char symbol) {
        m_rest = trim(m_rest);
        if (!m_rest.starts_with(symbol))
            return false;
        m_rest.remove_prefix(1);
        return true;
    }

    double invalid() {
        m_valid = false;
        return 0;
    }

    double closed(double value) { return accept(')') ? value : invalid(); }

    double comparison() {
        const double left = sum();
        // Gives 1 or 0. Comparisons don't chain: "1<2<3" leaves "<3" over and fails.
        return accept('<') ? left < sum() : left;
    }

    double sum() {
        for (double value = product();;) {
            if (accept('+'))
                value += product();
            else if (accept('-'))
                value -= product();
            else
                return value;
        }
    }

    double product() {
        for (double value = factor();;) {
            if (accept('*'))
                value *= factor();
            else if (accept('/'))
                value /= factor();
            else if (accept('%'))
                value = std::fmod(value, factor());
            else
                return value;
        }
    }

    double factor() {
        if (accept('-'))
            return -factor();
        if (accept('('))
            return closed(comparison());
        // The failed accept calls above have already trimmed the text, so front() is the start of
        // a token.
        if (m_rest.empty())
            return invalid();
        return std::isalpha(static_cast<unsigned char>(m_rest.front())) ? named() : literal();
    }

    double literal() {
        double value = 0;
        // Exponents are not read: "1e3" stops after the 1, and the rest makes the expression fail.
        const auto [end, error] = std::from_chars(m_rest.begin(), m_rest.end(), value, std::chars_format::fixed);
        m_rest.remove_prefix(end - m_rest.begin());
        return error == std::errc{} ? value : invalid();
    }

    double named() {
        const std::string_view name = leadingName(m_rest);
        m_rest.remove_prefix(name.size());
        if (accept('('))
            return closed(call(name));
        const auto variable = m_variables.find(name);
        // The variable's text is evaluated on its own, without the other variables. If x is "2+3",
        // then x*2 is 10, not 8.
        const auto value = variable == m_variables.end() ? std::nullopt : tryEvaluate(variable->second);
        return value ? *value : invalid();
    }

    double call(std::string_view name) {
        const double first = comparison();
        if (const auto function = unaryFunctions.find(name); function != unaryFunctions.end())
            return function->second(first);
        // The comma is accepted only for min and max. After another function it stays, and the
        // missing bracket makes the call invalid.
        if ((name != "min" && name != "max") || !accept(','))
            return invalid();
        const double second = comparison();
        return name == "min" ? std::min(first, second) : std::max(first, second);
    }

    std::string_view m_rest;
    const Variables& m_variables;
    bool m_valid = true;
};

const std::string& valueOf(std::string_view name, const Variables& variables) {
    const auto variable = variables.find(name);
    if (variable == variables.end())
        throw Problem("unknown variable '${}'", name);
    return variable->second;
}

} // namespace

std::optional<double> tryEvaluate(std::string_view text, const Variables& variables) {
    return Parser(text, variables).parse();
}

double evaluate(std::string_view text, const Variables& variables) {
    const std::optional<double> value = tryEvaluate(text, variables);
    if (!value)
        throw Problem("expected a number, found '{}'", text);
    return *value;
}

// At most four decimals: 2.5 stays "2.5" and 3 becomes "3." and then "3". The point stops the
// trimming, so 100 keeps its zeros. A tiny negative number ends as "-0", which is written as "0".
std::string numberText(double number) {
    std::string text = fmt::format("{:.4f}", number);
    text.erase(text.find_last_not_of('0') + 1);
    if (text.ends_with('.'))
        text.pop_back();
    return text == "-0" ? "0" : text;
}

// "$$" gives one dollar sign. "$name" takes the longest name it can, so a letter right after a
// variable needs "${i}x". Inserted values are not searched for variables again.
std::string substitute(std::string_view text, const Variables& variables) {
    std::string result;
    for (std::size_t dollar; (dollar = text.find('$')) != std::string_view::npos;) {
        result += text.substr(0, dollar);
        text.remove_prefix(dollar + 1);
        if (text.starts_with('$')) {
            result += '$';
            text.remove_prefix(1);
        } else if (text.starts_with('{')) {
            const std::size_t end = text.find('}');
            if (end == std::string_view::npos)
                throw Problem("'${{' is not closed");
            const std::string_view inside = text.substr(1, end - 1);
            // A plain variable is inserted as its text, which need not be a number. Anything else
            // is calculated: with i = 4, "${i*2}" gives "8".
            result += variables.contains(inside) ? valueOf(inside, variables) : numberText(evaluate(inside, variables));
            text.remove_prefix(end + 1);
        } else {
            const std::string_view name = leadingName(text);
            result += valueOf(name, variables);
            text.remove_prefix(name.size());
        }
    }
    return result += text;
}

// "10+5,20*2" becomes "15,40". If one part is not a number the whole value stays as it was, so
// "icons/gold" survives its slash. Values without these signs return at once and are not rounded.
std::string simplify(const std::string& value) {
    if (value.find_first_of("+-*/%(") == std::string::npos)
        return value;
    std::vector<std::string> parts = split(value, ',');
    for (std::string& part : parts) {
        const std::optional<double> number = tryEvaluate(part);
        if (!number)
            return value;
        part = numberText(*number);
    }
    return fmt::format("{}", fmt::join(parts, ","));
}

} // namespace pack
