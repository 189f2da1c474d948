#pragma once

#include "tools/pack/core/Error.h"

#include <map>
#include <mutex>
#include <optional>
#include <string_view>
#include <vector>

namespace pack {

// What one part of the content may name in another.
namespace kind {
// "topic.key", with its entry number.
inline constexpr std::string_view string = "string";
// File names without extension.
inline constexpr std::string_view animation = "animation";
inline constexpr std::string_view particle = "particle";
// A sound's name, with its number if it has one.
inline constexpr std::string_view sound = "sound";
// "animation.row" or "animation.row.frame", with the row's or the frame's number.
inline constexpr std::string_view art = "row or frame";
} // namespace kind

// The names that the content defines, by kind. Jobs may use it at the same time.
class Catalog {
public:
    // Refuses a second definition.
    void define(std::string_view kind, const std::string& name, const Location& where, int number = 0);

    // These see what earlier steps have defined.
    std::optional<int> find(std::string_view kind, const std::string& name) const;
    int number(std::string_view kind, const std::string& name, const Location& where) const;

    // Asks for a name that any step may define; `checkRequired` runs after the last.
    void require(std::string_view kind, const std::string& name, const Location& where);
    void checkRequired() const;

private:
    using Key = std::pair<std::string, std::string>;
    struct Definition {
        Location where;
        int number = 0;
    };

    mutable std::mutex m_mutex;
    std::map<Key, Definition> m_definitions;
    std::map<Key, Location> m_required;
};

} // namespace pack
