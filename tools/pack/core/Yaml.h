#pragma once

#include "tools/pack/core/Error.h"
#include "tools/pack/core/Files.h"

#include <algorithm>
#include <initializer_list>
#include <limits>
#include <memory>
#include <utility>

namespace pack {

// A YAML value that knows where it was written. It is immutable, cheap to copy and safe to share between jobs.
// A reader that meets the wrong type, or an absent value without a fallback, fails with file and line.
class Yaml {
public:
    using Items = std::vector<Yaml>;
    // In the order of the file.
    using Entries = std::vector<std::pair<std::string, Yaml>>;

    // An absent value.
    Yaml();

    static Yaml load(const fs::path& file);
    static Yaml parse(const std::string& text, const std::string& fileName);

    // For values that the compiler makes, as when it fills in a template.
    static Yaml scalar(std::string text, Location where);
    static Yaml list(Items items, Location where);
    static Yaml map(Entries entries, Location where);

    // False for a missing key and for a key without a value.
    explicit operator bool() const;
    bool isScalar() const;
    bool isList() const;
    bool isMap() const;
    const Location& where() const;

    // Refuses any other key. Whoever reads a map with fixed keys calls this first.
    const Yaml& allowKeys(std::span<const std::string_view> keys) const;
    const Yaml& allowKeys(std::initializer_list<std::string_view> keys) const {
        return allowKeys(std::span(keys.begin(), keys.size()));
    }

    // Absent if the key is missing or this value is absent.
    Yaml operator[](std::string_view key) const;
    // Both are empty for an absent value.
    const Items& items() const;
    const Entries& entries() const;
    // The items of a list; any other value stands for a list of one.
    Items oneOrMany() const;
    // This map with the entries of `overrides` put in.
    Yaml mergedWith(const Yaml& overrides) const;

    const std::string& text() const;
    int integer() const;
    int integerIn(int least, int most) const;
    double number() const;
    bool flag() const;

    std::string textOr(std::string_view fallback) const { return *this ? text() : std::string(fallback); }
    int integerOr(int fallback) const { return *this ? integer() : fallback; }
    double numberOr(double fallback) const { return *this ? number() : fallback; }
    bool flagOr(bool fallback) const { return *this ? flag() : fallback; }

    // The value that goes with this text: node.choice<Align>({{"left", Align::Left}, {"right", Align::Right}}).
    template <typename Value>
    Value choice(std::initializer_list<std::pair<std::string_view, Value>> options) const {
        std::vector<std::string_view> names;
        for (const auto& [name, value] : options) {
            if (name == text())
                return value;
            names.push_back(name);
        }
        fail(where(), "expected one of {}, found '{}'", fmt::join(names, ", "), text());
    }

    // One line that is equal for equal values, wherever they were written: for cache keys.
    std::string canonical() const;

private:
    struct Node;

    explicit Yaml(Node node);
    [[noreturn]] void failExpecting(std::string_view what) const;

    std::shared_ptr<const Node> m_node;
};

} // namespace pack
