#pragma once

#include "content/tables/enemy_group.h"

#include <array>

class VXExcel;

// One kind of enemy in a group, and how many of it come in a cycle.
struct WAVE_ENEMY {
    int id = 0;
    int spawned = 0; // in this cycle
    int count = 0;
};

// The kinds of one row of "enemy_group"; an id below 1 is an empty entry.
using EnemyGroup = std::array<WAVE_ENEMY, table::enemyGroup::enemyCount>;

// Empty for an id that the table lacks.
EnemyGroup findEnemyGroup(const VXExcel& enemyGroups, int groupId);

// A group of enemies that comes one at a time, once or in cycles.
struct WAVE_INFO {
    void setEntries(const EnemyGroup& group);
    // Back to the first enemy of the cycle.
    void rewind();
    bool hasNextEnemy() const { return m_entryIndex < m_entryCount; }
    int nextEnemyId() const { return m_entries[m_entryIndex].id; }
    // Moves on by one enemy; true when the cycle has none left.
    bool advance();

    bool m_active = false;
    bool m_bannerStarted = false;
    bool m_triggered = false; // an enemy-base wave whose gate stop has been reached
    float m_delay = 0;        // seconds to the next cycle; of an enemy-base wave the gate stop, in percent of its HP
    EnemyGroup m_entries{};
    int m_entryCount = 0;
    int m_entryIndex = 0;
    float m_spawnTimer = 0;
    float m_spawnInterval = 0;
    float m_cycleInterval = 0; // of an enemy-base wave the wait before its first enemy
    int m_cyclesLeft = 0;
    int m_cycles = 0; // 0 or less is endless
};

// Enemies that stand in the street when the stage begins. Lengths are before scaling.
struct START_GROUP {
    int m_startX = 0;
    int m_spacing = 0;
    int m_groupId = 0;
    EnemyGroup m_entries{};
};
