/*
 * Translates between the words in a script and the numbers in the game, for enum values and for
 * the ids of table rows. For enums, each value in a fixed range is passed through a switch that
 * returns the enumerator's name or nothing, and the hits become a list that is searched in both
 * directions. For rows, the generated names are split at their last dot into a map of tables, each
 * with its rows. Both are built once, on first use, and an unknown word raises BadScript with a
 * list of what would have been accepted.
 */
#include "tools/drive/Names.h"

#include "Game/data/player/UserStat.h"
#include "Game/lobby/LobbyStates.h"
#include "Game/units/BattleMode.h"
#include "content/table_ids.h"
#include "engine/shell/GameShell.h"
#include "engine/shell/PartStates.h"
#include "tools/drive/Script.h"

#include <fmt/format.h>
#include <fmt/ranges.h>

#include <algorithm>
#include <iterator>
#include <map>
#include <typeindex>

namespace drive {

namespace {

// Each case gives an enumerator its own name. No switch here has a default, so the build fails where an enumerator
// has no case.
#define WORD(enumerator)                                                                                               \
    case enumerator: return #enumerator

// The empty result after the switch is needed, not just a formality: `collect` casts plain
// integers to the enum, and most of them match no enumerator. An empty word tells it to skip the
// value.
std::string_view enumeratorName(GameState state) {
    using enum GameState;
    switch (state) {
        // Becomes `case Title: return "Title"`. The words are thus the identifiers themselves, and
        // renaming an enumerator changes what scripts have to write.
        WORD(Title);
        WORD(InGame);
    }
    return {};
}

std::string_view enumeratorName(LobbyMenu menu) {
    using enum LobbyMenu;
    switch (menu) {
        WORD(None);
        WORD(Party);
        WORD(Research);
        WORD(Deploy);
        WORD(Shop);
        WORD(WorldMap);
        WORD(ZombieLab);
        WORD(Subway);
        WORD(WorldBoss);
        WORD(Return);
        WORD(Recruit);
        WORD(DeckChange);
        WORD(HeroBattle);
    }
    return {};
}

std::string_view enumeratorName(LobbyPopup popup) {
    using enum LobbyPopup;
    switch (popup) {
        WORD(None);
        WORD(SevenDayReward);
        WORD(MainQuests);
        WORD(DailyQuests);
        WORD(GuideQuest);
        WORD(Help);
        WORD(Options);
        WORD(OfflineReward);
        WORD(Rankings);
        WORD(BattleSpeed);
        WORD(StageJump);
        WORD(WorldBossRanking);
        WORD(FirstOffer);
        WORD(EventOffer);
        WORD(AdRemovalOffer);
        WORD(EventOffer2);
        WORD(EventOffer3);
        WORD(EventOffer4);
        WORD(TimeOffer);
        WORD(FlyingBonus);
    }
    return {};
}

std::string_view enumeratorName(BattleMode mode) {
    using enum BattleMode;
    switch (mode) {
        WORD(NormalStage);
        WORD(HeroBattle);
        WORD(UnitBattle);
        WORD(Intro);
        WORD(NoCannon);
        WORD(Surrounded);
        WORD(Subway);
        WORD(WorldBoss);
        WORD(NoGauges);
        WORD(Skirmish);
    }
    return {};
}

std::string_view enumeratorName(BattleState state) {
    using enum BattleState;
    switch (state) {
        WORD(Pause);
        WORD(Prologue);
        WORD(Loading);
        WORD(RunIn);
        WORD(Countdown);
        WORD(ModeStart);
        WORD(Dialogue);
        WORD(Lost);
        WORD(Won);
        WORD(NextWave);
        WORD(BossAppears);
        WORD(SubwayStart);
        WORD(WonItemInfo);
        WORD(Still);
        WORD(SecondStill);
        WORD(EnemyBaseWave);
        WORD(Playing);
        WORD(Tutorial);
    }
    return {};
}

// `Count` is no slot. The slots that no enumerator names, such as the old wallets after the first, have no word.
std::string_view enumeratorName(UserStat slot) {
    using enum UserStat;
    switch (slot) {
        WORD(OldWallets);
        WORD(SubwayLevel);
        WORD(SubwayTickets);
        WORD(WorldBossTickets);
        WORD(BestStage);
        WORD(AccountRewardsTaken);
        WORD(SevenDayRewardsTaken);
        WORD(GuideQuest);
        WORD(Chapter);
        WORD(Stage);
        WORD(ReturnProgress);
        WORD(BestWorldBossDamage);
        WORD(ReturnArea);
        WORD(Costume);
        WORD(CostumeFromAd);
        WORD(Started);
        WORD(GuideSetsDone);
        WORD(FeverCount);
        WORD(StageJumps);
        WORD(StageJumpLimit);
        WORD(OldSkillStones);
        WORD(BattleBoostOpen);
        WORD(MergeBoostOpen);
        WORD(SubwayOpen);
        WORD(WorldBossOpen);
        WORD(RecruitOpen);
        WORD(BonusStagesLeft);
        WORD(FirstOfferWithdrawn);
        WORD(EventOffer);
        WORD(BookingRewardGiven);
        WORD(FirstSevenDaySpecial);
        WORD(AdsRemoved);
        WORD(SecondSevenDaySpecial);
        WORD(NoonSupplyTaken);
        WORD(EveningSupplyTaken);
        WORD(HeroBattlePoints);
        WORD(HeroBattleWins);
        WORD(AccountLevel);
        WORD(HeroBattleLosses);
        WORD(HeroBattleOpen);
        WORD(StageJumpShare);
        WORD(LaterWorld);
    // Has a case only because the switch must name each enumerator. It breaks out to the empty
    // word, so scripts cannot use it.
    case Count: break;
    }
    return {};
}

#undef WORD

// As errors name them.
std::string_view typeName(std::type_index type) {
    // A new enum needs an entry here as well as its own `enumeratorName` and an instantiation
    // below. Without the entry, `at` throws std::out_of_range when the words are first asked for.
    static const std::map<std::type_index, std::string_view> names = {
        {typeid(GameState), "GameState"},   {typeid(LobbyMenu), "LobbyMenu"},     {typeid(LobbyPopup), "LobbyPopup"},
        {typeid(BattleMode), "BattleMode"}, {typeid(BattleState), "BattleState"}, {typeid(UserStat), "UserStat"},
    };
    return names.at(type);
}

// Every enum here keeps its enumerators within these.
constexpr int lowestValue = -128;
// BattleMode is stored in eight bits, so a wider range would wrap in the cast: 256 would become 0
// and give the same word a second entry. For the other enums, an enumerator outside the range
// would silently have no word.
constexpr int highestValue = 127;

} // namespace

// The entries come out in ascending order of value. Their words are views of string literals,
// which last as long as the program, so nothing has to be copied.
template <typename Enum>
EnumWords EnumWords::collect(std::string_view type) {
    std::vector<Entry> entries;
    for (int value = lowestValue; value <= highestValue; ++value) {
        if (const std::string_view word = enumeratorName(static_cast<Enum>(value)); !word.empty())
            entries.push_back({word, value});
    }
    return {type, std::move(entries)};
}

template <typename Enum>
const EnumWords& EnumWords::of() {
    // Made on the first call for each enum and kept from then on, so the returned reference stays
    // valid.
    static const EnumWords words = collect<Enum>(typeName(typeid(Enum)));
    return words;
}

// The template's body is visible in this source file only. Other files link against these
// instantiations, and an enum that is not listed here fails to link.
template const EnumWords& EnumWords::of<GameState>();
template const EnumWords& EnumWords::of<LobbyMenu>();
template const EnumWords& EnumWords::of<LobbyPopup>();
template const EnumWords& EnumWords::of<BattleMode>();
template const EnumWords& EnumWords::of<BattleState>();
template const EnumWords& EnumWords::of<UserStat>();

std::string_view EnumWords::wordOf(int value) const {
    const auto found = std::ranges::find(m_entries, value, &Entry::value);
    return found == m_entries.end() ? std::string_view() : found->word;
}

// The match is exact, including upper and lower case. An empty or unknown word throws, and the
// message lists the words in order of value.
int EnumWords::valueOf(std::string_view word) const {
    const auto found = std::ranges::find(m_entries, word, &Entry::word);
    if (found != m_entries.end())
        return found->value;
    std::vector<std::string_view> words;
    std::ranges::transform(m_entries, std::back_inserter(words), &Entry::word);
    throw BadScript(fmt::format("expected a {} ({}), not \"{}\"", m_type, fmt::join(words, ", "), word));
}

namespace {

// The rows of each table, by the table's name.
using RowsByTable = std::map<std::string_view, std::map<std::string_view, int>>;

const RowsByTable& rowsByTable() {
    static const RowsByTable tables = [] {
        // Names and ids are paired by position, so both arrays must have the same length.
        static_assert(std::size(keyedIds::names) == std::size(keyedIds::ids));
        RowsByTable byTable;
        for (std::size_t row = 0; row < std::size(keyedIds::names); ++row) {
            const std::string_view name = keyedIds::names[row];
            // The last dot separates the row: "family.member.row" goes to the table
            // "family.member" under "row". The map's keys are views into the array of names, which
            // therefore has to outlive the map. If a name came up twice, `emplace` would keep the
            // first id.
            const std::size_t dot = name.rfind('.');
            byTable[name.substr(0, dot)].emplace(name.substr(dot + 1), keyedIds::ids[row]);
        }
        return byTable;
    }();
    return tables;
}

// Follows the map's order, so the names in an error message are sorted.
template <typename Map>
std::vector<std::string_view> namesIn(const Map& map) {
    std::vector<std::string_view> names;
    for (const auto& [name, value] : map)
        names.push_back(name);
    return names;
}

} // namespace

int rowId(std::string_view name) {
    // "money.jewel" is split into "money" and "jewel". Without a dot, the lookup uses an empty
    // table name merely to have something to look up; the check that follows throws in that case
    // whatever was found.
    const std::size_t dot = name.rfind('.');
    const auto table = rowsByTable().find(name.substr(0, dot == std::string_view::npos ? 0 : dot));
    if (dot == std::string_view::npos || table == rowsByTable().end())
        throw BadScript(fmt::format("expected a table's row as TABLE.ROW, such as money.jewel, not \"{}\"; the tables "
                                    "are {}",
                                    name, fmt::join(namesIn(rowsByTable()), ", ")));
    const auto row = table->second.find(name.substr(dot + 1));
    if (row == table->second.end())
        throw BadScript(fmt::format("the table {} has no row \"{}\"; it has {}", table->first, name.substr(dot + 1),
                                    fmt::join(namesIn(table->second), ", ")));
    return row->second;
}

} // namespace drive
