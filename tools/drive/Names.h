#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

enum class GameState;
enum class LobbyMenu;
enum class LobbyPopup;
enum class BattleMode : std::int8_t;
enum class BattleState;
enum class UserStat;

namespace drive {

// The words that a script writes for the values of an enum: the enumerators' own names, such as `OfflineReward` for
// `LobbyPopup::OfflineReward`. Each of GameState, LobbyMenu, LobbyPopup, BattleMode, BattleState and UserStat has one.
class EnumWords {
public:
    // Defined for the six enums above.
    template <typename Enum>
    static const EnumWords& of();

    std::string_view type() const { return m_type; }
    // Empty for a value that no enumerator has.
    std::string_view wordOf(int value) const;
    // Throws BadScript, naming every word that it takes.
    int valueOf(std::string_view word) const;

    struct Entry {
        std::string_view word;
        int value = 0;
    };
    const std::vector<Entry>& entries() const { return m_entries; }

private:
    EnumWords(std::string_view type, std::vector<Entry> entries) : m_type(type), m_entries(std::move(entries)) {}

    template <typename Enum>
    static EnumWords collect(std::string_view type);

    std::string_view m_type;
    std::vector<Entry> m_entries;
};

// The id of a table's row by the names that the content compiler gives it: "money.jewel" is
// `table::money::ids::jewel`, and a family's member adds its own name, "family.member.row". Throws BadScript, naming
// the tables or the rows that it knows.
int rowId(std::string_view name);

} // namespace drive
