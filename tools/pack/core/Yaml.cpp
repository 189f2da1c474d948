/*
 * Turns the nodes of yaml-cpp into a tree of values that know their place in the source, and reads
 * typed values from it. load and parse go through convert, which calls itself for nested maps and
 * lists. The readers check the type and report a mismatch at the value's place. A missing key
 * gives an absent value, not an error: items and entries treat it as empty, while text and the
 * number readers fail on it.
 */
#include "tools/pack/core/Yaml.h"

#include "tools/pack/core/Text.h"

#include <yaml-cpp/yaml.h>

#include <set>

namespace pack {

// The type decides which field counts: text for a scalar, items for a list, entries for a map.
struct Yaml::Node {
    enum class Type { Absent, Scalar, List, Map };

    Type type = Type::Absent;
    Location where;
    // Of an absent value: the key that was asked for.
    std::string text;
    Items items;
    Entries entries;
};

namespace {

Yaml convert(const YAML::Node& node, const Location& where);

Location locate(const YAML::Node& node, const Location& parent) {
    // yaml-cpp counts lines from 0 and Location from 1. A mark without a position has line -1,
    // which becomes 0, the file as a whole.
    return {parent.file, node.Mark().line + 1};
}

Yaml convertMap(const YAML::Node& node, const Location& where) {
    Yaml::Entries entries;
    std::set<std::string> keys;
    for (const auto& entry : node) {
        const Location keyPlace = locate(entry.first, where);
        if (!entry.first.IsScalar())
            fail(keyPlace, "expected a plain key");
        if (!keys.insert(entry.first.Scalar()).second)
            fail(keyPlace, "the key '{}' is given twice", entry.first.Scalar());
        // The value gets its key's place, so allowKeys points at the line of the key even if the
        // value starts further down.
        entries.emplace_back(entry.first.Scalar(), convert(entry.second, keyPlace));
    }
    return Yaml::map(std::move(entries), where);
}

Yaml convert(const YAML::Node& node, const Location& where) {
    if (node.IsScalar())
        return Yaml::scalar(node.Scalar(), where);
    if (node.IsMap())
        return convertMap(node, where);
    // A null, as from "key:" with nothing after it, counts as absent. Looking up a key in an empty
    // map gives such a value with this place.
    if (!node.IsSequence())
        return Yaml::map({}, where)[""];
    Yaml::Items items;
    for (const YAML::Node& item : node)
        items.push_back(convert(item, locate(item, where)));
    return Yaml::list(std::move(items), where);
}

} // namespace

Yaml::Yaml() : Yaml(Node{}) {}

Yaml::Yaml(Node node) : m_node(std::make_shared<const Node>(std::move(node))) {}

Yaml Yaml::load(const fs::path& file) {
    return parse(readText(file), file);
}

Yaml Yaml::parse(const std::string& text, const std::string& fileName) {
    try {
        return convert(YAML::Load(text), {fileName, 1});
    } catch (const YAML::Exception& error) {
        // An Error from convert is no YAML::Exception; it already names its place and passes
        // through.
        fail({fileName, error.mark.line + 1}, "{}", error.msg);
    }
}

Yaml Yaml::scalar(std::string text, Location where) {
    return Yaml(Node{.type = Node::Type::Scalar, .where = std::move(where), .text = std::move(text)});
}

Yaml Yaml::list(Items items, Location where) {
    return Yaml(Node{.type = Node::Type::List, .where = std::move(where), .items = std::move(items)});
}

Yaml Yaml::map(Entries entries, Location where) {
    return Yaml(Node{.type = Node::Type::Map, .where = std::move(where), .entries = std::move(entries)});
}

Yaml::operator bool() const {
    return m_node->type != Node::Type::Absent;
}

bool Yaml::isScalar() const {
    return m_node->type == Node::Type::Scalar;
}

bool Yaml::isList() const {
    return m_node->type == Node::Type::List;
}

bool Yaml::isMap() const {
    return m_node->type == Node::Type::Map;
}

const Location& Yaml::where() const {
    return m_node->where;
}

const Yaml& Yaml::allowKeys(std::span<const std::string_view> keys) const {
    // An absent value has no entries and passes.
    for (const auto& [key, value] : entries()) {
        if (std::ranges::find(keys, key) == keys.end())
            fail(value.where(), "unknown key '{}'; expected one of {}", key, fmt::join(keys, ", "));
    }
    return *this;
}

Yaml Yaml::operator[](std::string_view key) const {
    for (const auto& [name, value] : entries()) {
        if (name == key)
            return value;
    }
    // The wanted key is kept so that failExpecting can name it, and the place is the map's, since
    // a missing key has no line. A lookup in an absent value ends here too, so lookups can be
    // chained.
    return Yaml(Node{.where = where(), .text = std::string(key)});
}

const Yaml::Items& Yaml::items() const {
    // An absent value passes and gives its empty list, which makes optional lists need no test by
    // the caller.
    if (*this && !isList())
        failExpecting("a list");
    return m_node->items;
}

const Yaml::Entries& Yaml::entries() const {
    if (*this && !isMap())
        failExpecting("a map");
    return m_node->entries;
}

Yaml::Items Yaml::oneOrMany() const {
    // A lone scalar or map becomes a list of one, a list stays as it is, and an absent value gives
    // no items.
    return isScalar() || isMap() ? Items{*this} : items();
}

Yaml Yaml::mergedWith(const Yaml& overrides) const {
    if (!overrides)
        return *this;
    // Merges one level deep: an override replaces the whole value, even if both are maps. {a: 1,
    // b: 2} with {b: 3, c: 4} gives {a: 1, b: 3, c: 4}, so known keys keep their position and new
    // ones follow.
    Entries merged = entries();
    for (const auto& entry : overrides.entries()) {
        const auto same = std::ranges::find(merged, entry.first, &Entries::value_type::first);
        if (same == merged.end())
            merged.push_back(entry);
        else
            same->second = entry.second;
    }
    return map(std::move(merged), overrides.where());
}

const std::string& Yaml::text() const {
    if (!isScalar())
        failExpecting("a text");
    return m_node->text;
}

int Yaml::integer() const {
    // Testing the type first makes a list or map fail with "a whole number" rather than with the
    // "a text" of text(). The whole scalar has to parse, so "12px" and "1.5" are refused.
    const std::optional<int> value = isScalar() ? parseNumber<int>(text()) : std::nullopt;
    if (!value)
        failExpecting("a whole number");
    return *value;
}

int Yaml::integerIn(int least, int most) const {
    const int value = integer();
    // Both limits are allowed values.
    if (value < least || value > most)
        failExpecting(fmt::format("a number from {} to {}", least, most));
    return value;
}

double Yaml::number() const {
    const std::optional<double> value = isScalar() ? parseNumber<double>(text()) : std::nullopt;
    if (!value)
        failExpecting("a number");
    return *value;
}

bool Yaml::flag() const {
    return choice<bool>({{"true", true}, {"false", false}});
}

std::string Yaml::canonical() const {
    // The size in front keeps a text from passing for structure: "ab" gives 2:ab, and the list
    // [ab, c] gives [2:ab1:c).
    if (isScalar())
        return fmt::format("{}:{}", text().size(), text());
    std::string line = isMap() ? "{" : isList() ? "[" : "(";
    for (const Yaml& item : m_node->items)
        line += item.canonical();
    // Entries go in their stored order, so equal maps with their keys in another order give
    // different texts. {k: v} gives {1:k1:v).
    for (const auto& [key, value] : m_node->entries)
        line += fmt::format("{}:{}{}", key.size(), key, value.canonical());
    // One closing sign serves every kind, since the opening one already tells them apart.
    return line + ")";
}

void Yaml::failExpecting(std::string_view what) const {
    if (isScalar())
        fail(where(), "expected {}, found '{}'", what, m_node->text);
    // An absent value that carries a key came from a lookup, so the message can say which key is
    // missing.
    if (!*this && !m_node->text.empty())
        fail(where(), "'{}' is missing; expected {}", m_node->text, what);
    fail(where(), "expected {}, found {}", what, isMap() ? "a map" : isList() ? "a list" : "nothing");
}

} // namespace pack
