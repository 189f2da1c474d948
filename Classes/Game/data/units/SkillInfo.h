#pragma once

#include "Game/data/DataId.h"
#include "Game/data/units/BuffInfo.h"
#include "engine/core/WeakPtr.h"

#include <array>

class PlayerInfo;
class QInPacket;
class UserDataManagerBase;

enum class SkillStat {
    Id,
    Category,
    Kind, // DataKind, set by the owner
    Level,
    Unlocked,
    UnlockLevel,
    FirstParameter, // this and the next are carried from the table, and nothing reads them
    SecondParameter,
    SplitDamage,
    Damage, // a factor in 1/10000
    RemainingDamage,
    Cooldown, // milliseconds
    Duration, // milliseconds
    Count = 16,
};

// One skill of a unit: its numbers at its level, its buffs and its texts. Its Stat text is its name.
// Assigning one copies the computed record, which is what the battle wants; paste() computes it anew.
class SkillInfo : public Stat {
public:
    static constexpr int buffCount = 4;

    SkillInfo();

    // Makes this that skill at that level and computes it.
    void assign(int id, DataKind kind, int level);
    void calBaseStat();
    void paste(const SkillInfo& source);
    // Copies all that a hit reads, but not the name and the texts that show the skill to the player: a bullet or an
    // effect that carries a skill then takes no memory for it in the middle of a battle.
    void copyForHits(const SkillInfo& source);
    std::string getDesc() const;

    int id() const { return getInt(SkillStat::Id); }
    int level() const { return getInt(SkillStat::Level); }
    DataKind kind() const { return static_cast<DataKind>(getInt(SkillStat::Kind)); }
    bool exists() const { return id() != noId; }
    bool canUse() const { return getInt(SkillStat::Unlocked) == 1; }

    bool isMaxLevel() const;
    // In skill stones.
    int getLevelupCost() const { return level(); }
    bool canLevelup(const UserDataManagerBase& user) const;
    // The caller has tested the wallet and the maximum.
    void doLevelup(UserDataManagerBase& user, bool pay);
    void checkCanUpgrade(const UserDataManagerBase& user);

    void setInfoForNet(QInPacket& packet);
    void toString() const {}
    int getTotalUsedMoney() const { return 0; }

    std::array<BuffInfo, buffCount> m_buffInfo;
    std::string m_statLabel; // one label a line
    std::string m_statLines; // the line breaks of m_statLabel alone
    std::string m_desc;
    bool m_bCanUpgrade = false;
    WeakPtr<PlayerInfo> m_owner;
    float m_coolTimeBase = 0; // seconds
    float m_coolTime = 0;

private:
    VXInteger grown(int base, int growth) const;
    void calActive(const DataRow& row);
    void calPassive(const DataRow& row);
    void calEtc(const DataRow& row);
    void calBuffs(BuffSource source, int count);
    void buildStatLabel(bool dealsDamage);
};
