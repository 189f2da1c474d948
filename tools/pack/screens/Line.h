#pragma once

#include "tools/pack/anim/Problem.h"
#include "tools/pack/screens/Expression.h"

#include <span>
#include <vector>

namespace pack {

struct Pair {
    double x = 0;
    double y = 0;
};

// Words and key=value options, as in `image icons/gold at=0,40 additive`. Reading takes them out of the line, so
// that `finish` can refuse what nobody asked for.
class Line {
public:
    using Option = std::pair<std::string, std::string>;

    Location where;
    std::vector<std::string> words;
    std::vector<Option> options;

    // Cuts at blanks, except within "quotes", ${braces} and SVG elements.
    static std::vector<std::string> tokenize(std::string_view text);
    static Line fromTokens(std::span<const std::string> tokens, const Location& where);
    static Line parse(std::string_view text, const Location& where);

    // Takes over the words and options of `changes`; its options replace those of the same key.
    void amend(const Line& changes);
    // Reduces each track, such as 0>50>>100, to its value at one key. `times` are those of all keys.
    void pickKey(std::size_t key, std::span<const int> times);

    std::optional<std::string> word();
    std::string requiredWord(std::string_view what);
    // A leading word that is a whole number.
    std::optional<int> leadingNumber();

    std::optional<std::string> take(std::string_view key);
    // `key` alone, or `key=0` and `key=1`.
    bool flag(std::string_view key, bool fallback = false);
    double number(std::string_view key, double fallback);
    int integer(std::string_view key, int fallback);
    Pair pair(std::string_view key, Pair fallback);

    void finish() const;

private:
    std::vector<std::string> m_asked;
};

std::vector<double> numbersOf(std::string_view text);
// "3,4", or "3" for both.
Pair pairOf(std::string_view text);
int rounded(double number);
// False for "" and 0. "a==b" and "a!=b" compare texts.
bool isTrue(std::string_view value);
bool isQuoted(std::string_view value);

// One round of a line that repeats.
struct Instance {
    Line line;
    Variables variables;
};

// Fills in the variables, once for each number of a leading range ("3-6 ...") or each round of a closing loop
// ("... for 4", "... for x=1..3 color=go|gold|stop"). $i counts the rounds, and $n is the number within a range.
std::vector<Instance> instancesOf(std::string_view text, const Variables& variables, const Location& where);

} // namespace pack
