/*
 * Collects named constants and prints them as a C++ header. The public functions format their
 * values and hand them to add, which checks each part of the qualified name, refuses clashes and
 * stores a finished definition. text prints the definitions in the order they were added, so
 * constants of one scope share a namespace block if they were added one after another.
 */
#include "tools/pack/core/Header.h"

#include "tools/pack/core/Text.h"

#include <algorithm>
#include <cctype>

namespace pack {

namespace {

constexpr std::string_view scopeSeparator = "::";
// The blanks at both ends are needed: checkIdentifier looks for the name with a blank on each
// side, so "int" is found but "in" is not.
constexpr std::string_view reservedWords =
    " and asm auto bool break case catch char class concept const continue default delete do double else enum errno "
    "explicit export extern false float for friend goto if inline int long mutable namespace new not operator or "
    "private protected public register requires return short signed sizeof static std struct switch template this "
    "throw true try typedef typename union unsigned using virtual void volatile while xor ";

} // namespace

void checkIdentifier(std::string_view name, const Location& where) {
    // The parameter is unsigned because isalnum is undefined for negative values, which a plain
    // char may have outside ASCII.
    const auto isWordCharacter = [](unsigned char character) { return std::isalnum(character) || character == '_'; };
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())) ||
        !std::ranges::all_of(name, isWordCharacter))
        fail(where, "'{}' cannot be a name in the code; use letters, digits and '_', starting with a letter", name);
    if (reservedWords.find(fmt::format(" {} ", name)) != std::string_view::npos)
        fail(where, "'{}' is a reserved word of C++; choose another name", name);
}

std::string camelCase(std::string_view name) {
    std::string result;
    for (std::string word : split(name, '_')) {
        // The first piece that is not empty keeps its case, and empty pieces add nothing: "_hero"
        // gives "hero" and "a__b" gives "aB".
        if (!result.empty() && !word.empty())
            word.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(word.front())));
        result += word;
    }
    return result;
}

void Header::addNumber(const std::string& name, int value, const Location& where) {
    add(name, "int", std::to_string(value), where);
}

void Header::addText(const std::string& name, std::string_view value, const Location& where) {
    // The debug format adds the quotes and escapes the text, so that a quote or line break in the
    // value does not end the literal.
    add(name, "const char*", fmt::format("{:?}", value), where);
}

void Header::addTexts(const std::string& name, const std::vector<std::string>& values, const Location& where) {
    std::vector<std::string> quoted;
    for (const std::string& value : values)
        quoted.push_back(fmt::format("{:?}", value));
    add(name, "const char* const", fmt::format("{{{}}}", fmt::join(quoted, ", ")), where, "[]");
}

void Header::addNumbers(const std::string& name, const std::vector<int>& values, const Location& where) {
    // Doubled braces print as one, so 3 and 5 give {3, 5}.
    add(name, "int", fmt::format("{{{}}}", fmt::join(values, ", ")), where, "[]");
}

void Header::add(const std::string& name, std::string_view type, std::string_view value, const Location& where,
                 std::string_view extent) {
    const auto refuseIfIn = [&](const std::map<std::string, Location>& taken, const std::string& wanted) {
        if (const auto other = taken.find(wanted); other != taken.end())
            fail(where, "the name {} is already used at {}", wanted, other->second.text());
    };

    std::string scope;
    std::size_t start = 0;
    // Walks through the enclosing scopes. "table::hero::attack" records "table" and then
    // "table::hero", and leaves start at "attack", the constant's own name.
    for (std::size_t end; (end = name.find(scopeSeparator, start)) != std::string::npos;) {
        checkIdentifier(name.substr(start, end - start), where);
        scope = name.substr(0, end);
        // A name cannot be both a constant and a namespace. This catches a constant that was added
        // before the scope; the check against m_scopeNames below catches the other order.
        refuseIfIn(m_constantNames, scope);
        // Many constants share a scope; emplace keeps the place that used it first.
        m_scopeNames.emplace(scope, where);
        start = end + scopeSeparator.size();
    }
    const std::string ownName = name.substr(start);
    checkIdentifier(ownName, where);
    refuseIfIn(m_constantNames, name);
    refuseIfIn(m_scopeNames, name);
    m_constantNames.emplace(name, where);
    m_constants.push_back({scope, fmt::format("inline constexpr {} {}{} = {};\n", type, ownName, extent, value)});
}

std::string Header::text() const {
    std::string text = "// Written by tarn-pack from assets/. Edit the sources there.\n#pragma once\n";
    for (const std::string& path : m_includes)
        text += fmt::format("\n#include \"{}\"\n", path);
    // The inner loop does the stepping. It takes at least one constant, as the first matches its
    // own scope, so the outer loop ends. A scope that returns later is opened again, which C++
    // allows.
    for (auto constant = m_constants.begin(); constant != m_constants.end();) {
        const std::string& scope = constant->scope;
        text += fmt::format("\nnamespace {} {{\n", scope);
        for (; constant != m_constants.end() && constant->scope == scope; ++constant)
            text += constant->definition;
        text += "}\n";
    }
    return text;
}

} // namespace pack
