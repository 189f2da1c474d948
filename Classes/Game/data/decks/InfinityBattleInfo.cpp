/*
 * Turns the rows of the subway table into level records with their rewards, penalties and enemies.
 * loadLevelData opens both tables for the length of the call and passes each row through three
 * readers, which fill one fresh level. The enemies come from the second table, looked up by group
 * id, unless the row is a boss level.
 */
#include "Game/data/decks/InfinityBattleInfo.h"

#include "Game/data/GameTables.h"
#include "content/tables/enemy_group.h"
#include "content/tables/subway.h"

namespace {

namespace column = table::subway;

void readRewards(INFINITY_LEVELDATA& level, const DataRow& row) {
    for (int pair = 0; pair < column::itemCount; ++pair) {
        // Empty pairs close up: ids 7, 0, 9 fill rewards 0 and 1 and give a count of 2.
        if (const int id = row[column::item + pair * column::itemStep]; id > 0) {
            REWARD_INFO& reward = level.m_rewards[level.m_rewardCount++];
            reward.id = id;
            reward.amount = row[column::amount + pair * column::amountStep];
            reward.amount.setString();
        }
    }
}

void readPenalties(INFINITY_LEVELDATA& level, const DataRow& row) {
    for (int index = 0; index < column::penaltyAmountCount; ++index) {
        BuffInfo& penalty = level.m_penaltyBuffs[index];
        const BuffType type = setBuffType(row.text(column::text::penalty + index));
        // An unknown keyword reads as Pierce.
        if (type == BuffType::None || type == BuffType::Pierce) {
            // Unlike a reward, a skipped penalty keeps its index, so entry 2 still belongs to the
            // third penalty column.
            penalty.setType(BuffType::None);
            continue;
        }
        penalty.setType(type);
        penalty.set(BuffStat::Amount, row[column::penaltyAmount + index]);
        penalty.set(BuffStat::Source, BuffSource::SubwayPenalty);
        penalty.set(BuffStat::Target, BuffTarget::OwnSide);
        penalty.calBaseStat(0);
    }
}

void readEnemies(INFINITY_LEVELDATA& level, const DataRow& row, const VXExcel& groups) {
    namespace group = table::enemyGroup;
    // Needs m_boss to be set already. An unknown group leaves the entries at id 0.
    if (level.m_boss != 0) {
        level.m_enemyGroup.front() = {row[column::boss], 1};
        return;
    }
    const DataRow members(groups, groups.findRow(group::id, row[column::group]));
    for (int entry = 0; members && entry < group::enemyCount; ++entry) {
        level.m_enemyGroup[entry] = {members[group::enemy + entry * group::enemyStep],
                                     members[group::count + entry * group::countStep]};
    }
}

} // namespace

void InfinityBattleInfo::loadLevelData() {
    const VXExcel levels(column::name);
    const VXExcel groups(table::enemyGroup::name);
    // resize keeps existing elements, so without this a second load would add its rewards after
    // the old m_rewardCount.
    releaseLevelData();
    m_levels.resize(levels.m_rows);
    for (int index = 0; index < levels.m_rows; ++index) {
        const DataRow row(levels, index);
        INFINITY_LEVELDATA& level = m_levels[index];
        level.m_level = static_cast<std::int16_t>(row[column::number]);
        level.m_enemyLevel = static_cast<std::uint16_t>(row[column::enemyLevel]);
        level.m_boss = static_cast<std::uint8_t>(row[column::hasBoss]);
        readRewards(level, row);
        readPenalties(level, row);
        readEnemies(level, row, groups);
    }
}
