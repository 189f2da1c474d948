#pragma once

#include "engine/core/Stat.h"

#include <string>

class UserDataManagerBase;
enum class Wallet;

enum class ResearchStat {
    Id,
    Kind, // ResearchKind
    Level,
    MaxLevel,
    Price,
    OpenPrice,
    OpenCurrency,
    Effect,
    EffectBase,
    EffectStep,
    Currency,
    PriceBase,
    PriceSquareFactor,
    PriceLevelFactor,
    Count,
};

enum class ResearchKind { Lab = 0, Battle = 1, Snorter = 5 };

// The rows of "lab_produce".
enum class LabResearch {
    FloorCapacity,
    CaptureLimit,
    CaptureInterval,
    AutoPlace,
    AutoMerge,
    BonusArrival,
    ExtraMergeLevel,
    ReturnShare,
    ReturnStages,
    StageGold,
    ReturnSapphires,
    LevelUpDiscount,
    EnchantDiscount,
    ChestAutoOpen,
    OfflineStages,
    OfflineGold,
    Count,
};

// The rows of "lab_battle".
enum class BattleResearch {
    DeckSlots,
    UnitAttack,
    UnitDefence,
    UnitHp,
    UnitCritChance,
    UnitCritDamage,
    ZombieAttack,
    ZombieDefence,
    ZombieHp,
    ZombieCritChance,
    ZombieCritDamage,
    CannonAttack,
    CannonCooldown,
    Count,
};

// One levelled research of the lab, the battle lab or the snorter lab.
class LabInfo : public Stat {
public:
    explicit LabInfo(UserDataManagerBase& user);

    void init() {}
    void getLevelupCost();
    // Computes price, effect and value text, and hands the effect to the zombie lab where it belongs there.
    void calBaseStat();

    int level() const { return getInt(ResearchStat::Level); }
    bool isUnlocked() const { return level() > 0; }
    bool isMaxLevel() const { return level() >= getInt(ResearchStat::MaxLevel); }
    int effect() const { return getInt(ResearchStat::Effect); }
    int effectAt(int level) const;
    // Whether the research is there and the player has opened it.
    static bool isUnlocked(const LabInfo* research) { return research && research->isUnlocked(); }

    const VXInteger& nextPrice() const;
    int nextCurrency() const;
    bool canDoLevelup() const;
    // The caller saves.
    bool doLevelup();

    std::string m_name;
    std::string m_desc;
    std::string m_valueText;
    int m_icon = 0;

private:
    ResearchKind kind() const { return static_cast<ResearchKind>(getInt(ResearchStat::Kind)); }
    void applyEffect(int value);
    Wallet nextWallet() const;

    UserDataManagerBase* m_user;
};
