/*
 * Turns formula text into nested closures once and runs them later against the Scope that is
 * passed in. Formula's constructor cuts the source at its braces and gives each piece of
 * arithmetic to a Parser, which returns a Term. Syntax, function names and argument counts are
 * checked then; variables, tables and rows are looked up only when a Term runs. Functions may
 * answer bad input with NaN or infinity, and Formula::evaluate turns such a result into a failure.
 */
#include "tools/pack/data/Formula.h"

#include "tools/pack/core/Text.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <span>

namespace pack {

namespace {

using Term = Formula::Term;
using Arguments = std::span<const Real>;

// Results keep this many digits, so that the last bits of a machine's arithmetic never reach a table.
constexpr int significantDigits = 12;
// So that floor(0.07 * 100) is 7.
constexpr Real slack = 1e-9L;
constexpr Real ten = 10.0L;

Real floorOf(Real value) {
    return std::floor(value + slack);
}

// Halves go up, also below zero: with step 1, 2.5 gives 3 and -2.5 gives -2. With step 50, 1234
// gives 25 * 50 = 1250. A step of zero ends in NaN.
Real roundTo(Real value, Real step) {
    return floorOf(value / step + 0.5L) * step;
}

// The quotient is rounded down, where std::fmod cuts it towards zero: -1 and 5 give -1 - (-1) * 5
// = 4.
Real remainderOf(Real value, Real divisor) {
    return value - floorOf(value / divisor) * divisor;
}

// For 1234567 and 3 digits the step is 10^(6 + 1 - 3) = 10000 and the result 1230000. Zero is kept
// apart because it has no logarithm.
Real keepDigits(Real value, Real digits) {
    return value == 0 ? 0 : roundTo(value, std::pow(ten, floorOf(std::log10(std::abs(value))) + 1 - digits));
}

// `values` is x, then pairs of x and y. Beyond the pairs, the nearest segment goes on.
template <typename Blend>
Real throughPoints(Arguments values, Blend blend) {
    // An x and whole pairs make an odd count.
    if (values.size() % 2 == 0)
        return NAN;
    const Real x = values.front();
    Arguments points = values.subspan(1);
    // The x of the points must rise. For line(15, 0, 100, 10, 200, 20, 400) the loop drops the
    // first point, the share is (15 - 10) / (20 - 10) = 0.5 and the result 300. Two points are
    // always left, so an x of 30 gives a share of 2 and 600.
    while (points.size() > 4 && x > points[2])
        points = points.subspan(2);
    return blend(points[1], points[3], (x - points[0]) / (points[2] - points[0]));
}

// Equal seeds in the same order give the same number, at least 0 and below 1. Each seed is rounded
// to a whole number and added to the state that the seeds before it left.
Real randomFor(Arguments seeds) {
    std::mt19937_64::result_type state = 0;
    for (const Real seed : seeds)
        state = std::mt19937_64(state + static_cast<std::uint64_t>(std::llround(seed)))();
    // The top half of the state, as a fraction.
    constexpr int fractionBits = 32;
    return std::ldexp(static_cast<Real>(state >> fractionBits), -fractionBits);
}

struct Function {
    std::size_t leastArguments = 0;
    std::size_t mostArguments = 0;
    Real (*apply)(Arguments) = nullptr;
};

constexpr std::size_t many = 999;

const std::map<std::string, Function> functions{
    {"abs", {1, 1, [](Arguments a) { return std::abs(a[0]); }}},
    {"ceil", {1, 1, [](Arguments a) { return -floorOf(-a[0]); }}},
    {"digits", {2, 2, [](Arguments a) { return keepDigits(a[0], a[1]); }}},
    {"floor", {1, 1, [](Arguments a) { return floorOf(a[0]); }}},
    {"growth",
     {5, many,
      [](Arguments a) {
          // Equal steps of x multiply by equal factors: halfway from 100 to 400 is 200, where line
          // gives 250.
          return throughPoints(a, [](Real from, Real to, Real share) { return from * std::pow(to / from, share); });
      }}},
    {"line",
     {5, many,
      [](Arguments a) {
          return throughPoints(a, [](Real from, Real to, Real share) { return from + (to - from) * share; });
      }}},
    {"log10", {1, 1, [](Arguments a) { return std::log10(a[0]); }}},
    {"max", {2, many, [](Arguments a) { return std::ranges::max(a); }}},
    {"min", {2, many, [](Arguments a) { return std::ranges::min(a); }}},
    {"pick",
     {2, many,
      [](Arguments a) {
          // The index wraps round the choices: pick(4, 10, 20, 30) has index 1 and gives 20, and
          // pick(-1, 10, 20, 30) has index 2 and gives 30.
          const Real index = remainderOf(floorOf(a[0]), static_cast<Real>(a.size() - 1));
          // NaN fails the comparison and so is never converted to an integer, which would be
          // undefined.
          return index >= 0 && index < a.size() - 1 ? a[1 + static_cast<std::size_t>(index)] : NAN;
      }}},
    {"random", {1, many, randomFor}},
    {"round", {1, 2, [](Arguments a) { return roundTo(a[0], a.size() > 1 ? a[1] : 1); }}},
    {"sqrt", {1, 1, [](Arguments a) { return std::sqrt(a[0]); }}},
};

struct Operator {
    std::string_view symbol;
    int rank = 0;
    Real (*apply)(Real, Real) = nullptr;
};

constexpr int powerRank = 6;

// A symbol comes before any shorter one that it starts with.
constexpr Operator operators[] = {
    {"||", 1, [](Real a, Real b) -> Real { return a != 0 || b != 0; }},
    {"&&", 2, [](Real a, Real b) -> Real { return a != 0 && b != 0; }},
    {"==", 3, [](Real a, Real b) -> Real { return a == b; }},
    {"!=", 3, [](Real a, Real b) -> Real { return a != b; }},
    {"<=", 3, [](Real a, Real b) -> Real { return a <= b; }},
    {">=", 3, [](Real a, Real b) -> Real { return a >= b; }},
    {"<", 3, [](Real a, Real b) -> Real { return a < b; }},
    {">", 3, [](Real a, Real b) -> Real { return a > b; }},
    {"+", 4, [](Real a, Real b) { return a + b; }},
    {"-", 4, [](Real a, Real b) { return a - b; }},
    {"*", 5, [](Real a, Real b) { return a * b; }},
    {"/", 5, [](Real a, Real b) { return a / b; }},
    {"%", 5, remainderOf},
    {"^", powerRank, [](Real a, Real b) { return std::pow(a, b); }},
};

// Recursive descent, with precedence climbing for the operators. Between tokens m_rest is empty or
// starts at the next token, because the constructor and skip both trim it.
class Parser {
public:
    Parser(std::string_view source, Location where) : m_rest(trim(source)), m_where(std::move(where)) {}

    Term whole() {
        Term term = expression();
        if (!m_rest.empty())
            failExpecting("an operator");
        return term;
    }

private:
    // Takes operators of at least leastRank and leaves weaker ones to the caller. The right side
    // starts one rank higher, so 10 - 4 - 3 is (10 - 4) - 3 = 3. For ^ it keeps the rank, so 2 ^ 3
    // ^ 2 is 2 ^ 9 = 512.
    Term expression(int leastRank = 0) {
        Term left = operand();
        while (const Operator* next = acceptOperator(leastRank)) {
            Term right = expression(next->rank == powerRank ? powerRank : next->rank + 1);
            left = [apply = next->apply, left = std::move(left), right = std::move(right)](Scope& scope) {
                // Both sides run, so && and || do not short-circuit.
                return apply(left(scope), right(scope));
            };
        }
        return left;
    }

    Term operand() {
        // The minus takes in a power but nothing weaker: -2 ^ 2 is -4, and -2 * 3 is (-2) * 3.
        if (accept("-"))
            return [inner = expression(powerRank)](Scope& scope) { return -inner(scope); };
        if (accept("(")) {
            Term inner = expression();
            expect(")");
            return inner;
        }
        if (!m_rest.empty() && std::isdigit(static_cast<unsigned char>(m_rest.front())))
            return literal();
        const std::string word = name();
        if (accept("("))
            return call(word);
        if (accept("."))
            return lookUp(word);
        return [word, where = m_where](Scope& scope) { return scope.variable(word, where); };
    }

    Term literal() {
        Real value = 0;
        skip(std::from_chars(m_rest.data(), m_rest.data() + m_rest.size(), value).ptr - m_rest.data());
        return [value](Scope&) { return value; };
    }

    Term call(const std::string& word) {
        std::vector<Term> terms{expression()};
        while (accept(","))
            terms.push_back(expression());
        expect(")");
        constexpr std::size_t conditionThenElse = 3;
        // Only the chosen branch runs, so if(row == 0, 100, t.gold[row - 1]) never asks for row
        // -1. With any other number of arguments, "if" fails below as an unknown function.
        if (word == "if" && terms.size() == conditionThenElse)
            return [terms](Scope& scope) { return terms[terms[0](scope) != 0 ? 1 : 2](scope); };

        const auto function = functions.find(word);
        if (function == functions.end() || terms.size() < function->second.leastArguments ||
            terms.size() > function->second.mostArguments)
            fail(m_where, "there is no function '{}' of {} arguments", word, terms.size());
        return [terms, apply = function->second.apply](Scope& scope) {
            std::vector<Real> values(terms.size());
            std::ranges::transform(terms, values.begin(), [&](const Term& term) { return term(scope); });
            return apply(values);
        };
    }

    // table.column[row], where the row is a number or a row's key.
    Term lookUp(const std::string& table) {
        const std::string column = name();
        expect("[");
        // Copied before expression moves m_rest on. In t.gold[knight], knight is also parsed as a
        // variable, but that runs only if no row has the key. A row with the key 3 therefore wins
        // over row number 3.
        const std::string key(trim(m_rest.substr(0, m_rest.find(']'))));
        const Term index = expression();
        expect("]");
        return [table, column, key, index, where = m_where](Scope& scope) {
            const std::optional<int> row = scope.rowNamed(table, key, where);
            return scope.cell(table, column, row ? *row : static_cast<int>(std::lround(floorOf(index(scope)))), where);
        };
    }

    std::string name() {
        const auto end = std::ranges::find_if(m_rest, [](unsigned char c) { return !std::isalnum(c) && c != '_'; });
        const std::string word(m_rest.begin(), end);
        if (word.empty())
            failExpecting("a number or a name");
        skip(word.size());
        return word;
    }

    const Operator* acceptOperator(int leastRank) {
        for (const Operator& candidate : operators) {
            if (candidate.rank >= leastRank && accept(candidate.symbol))
                return &candidate;
        }
        return nullptr;
    }

    bool accept(std::string_view symbol) {
        if (!m_rest.starts_with(symbol))
            return false;
        skip(symbol.size());
        return true;
    }

    void expect(std::string_view symbol) {
        if (!accept(symbol))
            failExpecting(fmt::format("'{}'", symbol));
    }

    void skip(std::size_t count) { m_rest = trim(m_rest.substr(count)); }

    [[noreturn]] void failExpecting(std::string_view what) const {
        fail(m_where, "expected {} in the formula, found '{}'", what, m_rest);
    }

    // A view of the caller's text, which may be gone when a term runs, so terms copy the names
    // they need.
    std::string_view m_rest;
    Location m_where;
};

std::string decimal(Real value) {
    const Real whole = roundTo(value, 1);
    if (std::abs(whole) < std::pow(ten, significantDigits))
        return std::to_string(static_cast<long long>(whole));
    // 1234567890123456 is formatted as 1.23456789012e+15; without the point that leaves 12 digits,
    // and 15 + 1 - 12 = 4 zeros follow. The exponent is at least 12 here, so the count of zeros
    // cannot drop below 1.
    const std::vector<std::string> parts = split(fmt::format("{:.{}e}", whole, significantDigits - 1), 'e');
    return replaceAll(parts[0], ".", "") + std::string(std::stoul(parts[1]) + 1 - significantDigits, '0');
}

} // namespace

Formula::Formula(std::string_view source, const Location& where) : m_where(where) {
    const std::vector<std::string> pieces = split(source, '{');
    if (pieces.size() == 1) {
        m_terms = {Parser(source, where).whole()};
        m_texts = {"", ""};
        return;
    }
    // m_texts keeps one entry more than m_terms, which text relies on: "Lv {row}: {gold} g" gives
    // two terms and the texts "Lv ", ": " and " g".
    m_texts = {pieces.front()};
    for (const std::string& piece : std::span(pieces).subspan(1)) {
        const std::vector<std::string> halves = split(piece, '}');
        if (halves.size() != 2)
            fail(where, "the braces in '{}' do not pair up", source);
        m_terms.push_back(Parser(halves[0], where).whole());
        m_texts.push_back(halves[1]);
    }
}

Real Formula::number(Scope& scope) const {
    if (m_terms.size() != 1 || !m_texts.front().empty() || !m_texts.back().empty())
        fail(m_where, "expected a formula that gives a number, found one that gives a text");
    return evaluate(m_terms.front(), scope);
}

std::string Formula::text(Scope& scope) const {
    std::string result = m_texts.front();
    for (std::size_t i = 0; i < m_terms.size(); ++i)
        result += decimal(evaluate(m_terms[i], scope)) + m_texts[i + 1];
    return result;
}

Real Formula::evaluate(const Term& term, Scope& scope) const {
    const Real value = term(scope);
    if (!std::isfinite(value))
        fail(m_where, "the formula gives no finite number");
    return value;
}

} // namespace pack
