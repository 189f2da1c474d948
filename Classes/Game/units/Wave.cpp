/*
 * Hands out the enemies of a table row one by one, kind after kind; nextEnemyId has to be read
 * before advance moves on.
 */
#include "Game/units/Wave.h"

#include "content/tables/enemy_group.h"
#include "engine/core/VXExcel.h"

#include <algorithm>

EnemyGroup findEnemyGroup(const VXExcel& enemyGroups, int groupId) {
    namespace groups = table::enemyGroup;
    EnemyGroup group{};
    const int row = groupId > 0 ? enemyGroups.findRow(groups::id, groupId) : -1;
    for (int i = 0; row >= 0 && i < groups::enemyCount; ++i) {
        group[i].id = enemyGroups.getInt(row, groups::enemy + i * groups::enemyStep);
        group[i].count = enemyGroups.getInt(row, groups::count + i * groups::countStep);
    }
    return group;
}

void WAVE_INFO::setEntries(const EnemyGroup& group) {
    m_entries = group;
    // This count is also the end of m_entryIndex, so the filled entries must come before the empty
    // ones.
    m_entryCount = static_cast<int>(std::ranges::count_if(group, [](const WAVE_ENEMY& entry) { return entry.id > 0; }));
}

void WAVE_INFO::rewind() {
    m_entryIndex = 0;
    for (WAVE_ENEMY& entry : m_entries)
        entry.spawned = 0;
}

bool WAVE_INFO::advance() {
    if (hasNextEnemy()) {
        WAVE_ENEMY& entry = m_entries[m_entryIndex];
        // With a count of 2 the first call stays here and the second moves on; a count of 0 still
        // gives one enemy.
        if (++entry.spawned >= entry.count)
            ++m_entryIndex;
    }
    return !hasNextEnemy();
}
