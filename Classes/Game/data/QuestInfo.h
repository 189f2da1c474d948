#pragma once

#include "Game/data/RewardInfo.h"

#include <array>
#include <string>

// Each kind of quest is the row of that number in its table.

enum class eDailyQuestType { Merge, Place, Subway, WorldBoss, Return, Recruit, AllDone };

enum class eAchieveType { Place, Merge, Summon, BestStage, Chest, UnitLevels, UnitsOwned, Enchants, Kills };

enum class eGuideQuestType {
    LevelUp,
    ReachStage,
    Chest,
    Return,
    Enchant,
    ReachFurtherStage,
    Subway,
    LevelUpAgain,
    WorldBoss,
    EnchantAgain,
    CollectDeployGold,
};

enum class eHistoryType { NormalZombieKills = 19, EliteZombieKills = 20, Count = 24 };

class QuestInfo {
public:
    bool isComplete() const { return m_progress >= m_goal; }
    REWARD_INFO& reward() { return m_rewards[0]; }

    VXInteger m_progress;
    VXInteger m_goal;
    VXInteger m_previousGoal;
    int m_step = 0;           // of a main quest: the steps already claimed
    int m_number = 0;         // the table row; counted from 1 for daily and guide quests
    float m_displayValue = 0; // the counter that the lobby animates
    bool m_claimed = false;   // of a daily quest: taken today
    std::string m_title;
    std::string m_subtitle;
    std::string m_key; // of a main quest: its achievement
    int m_rewardCount = 0;
    std::array<REWARD_INFO, 5> m_rewards;
};
