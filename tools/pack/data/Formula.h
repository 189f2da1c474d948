#pragma once

#include "tools/pack/core/Error.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace pack {

// Reaches beyond 10^4000, which is more than any amount in the game.
using Real = long double;

// What the names in a formula stand for.
class Scope {
public:
    virtual ~Scope() = default;

    virtual Real variable(const std::string& name, const Location& where) = 0;
    virtual std::optional<int> rowNamed(const std::string& table, const std::string& key, const Location& where) = 0;
    virtual Real cell(const std::string& table, const std::string& column, int row, const Location& where) = 0;
};

// Arithmetic such as "100 * 1.07 ^ stage", or a text with arithmetic in braces such as "{row + 1}|{gold * 2}".
class Formula {
public:
    using Term = std::function<Real(Scope&)>;

    Formula(std::string_view source, const Location& where);

    const Location& where() const { return m_where; }
    Real number(Scope& scope) const;
    // Results are rounded to whole numbers and written in plain decimal.
    std::string text(Scope& scope) const;

private:
    Real evaluate(const Term& term, Scope& scope) const;

    Location m_where;
    std::vector<Term> m_terms;
    // What stands before, between and after the terms.
    std::vector<std::string> m_texts;
};

} // namespace pack
