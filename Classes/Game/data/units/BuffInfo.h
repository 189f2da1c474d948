/*
 * Declares the record for a single buff and the vocabulary around it. The numbers live in the
 * slots of the Stat base, indexed by BuffStat, and the typed accessors cast them back to enums. An
 * owner sets source, id and level, then calls calBaseStat, which fills the remaining data through
 * the private readers and describers. The keyword constants link the text in the skill tables to
 * BuffType by way of setBuffType and getBuffTypeStr.
 */
#pragma once

#include "Game/data/units/BuffType.h"
#include "engine/core/Stat.h"

#include <string>
#include <string_view>

// Used by reference only, so including this header does not pull in the tables.
class DataRow;

// The slot numbers of the Stat base. Count is passed to its constructor, so a new slot belongs
// before it.
enum class BuffStat {
    Type,   // BuffType
    Source, // BuffSource
    // Counted from 1: growth is multiplied by the level less one.
    Level,
    // The table row that the skill sources read; the other sources do not use it.
    SourceId,
    Target,   // BuffTarget
    // 12000 is 20% more and 8000 is 20% less. Exceptions are the flat types, which hold plain
    // numbers, and Stun, which holds milliseconds.
    Amount,   // for most types a factor in 1/10000
    // -1 for a subway penalty, which has no run time.
    Duration, // milliseconds
    Icon,     // BuffIcon
    // On the same scale as the amount: active skills and subway penalties set it to ratioOne,
    // which is certainty.
    Chance,
    Count,
};

// Decides how calBaseStat fills the record. The values are stored as plain ints in the Source
// slot.
enum class BuffSource {
    ActiveSkill = 7,
    PassiveSkill = 8,
    EtcSkill = 9,
    AmountOnly = 10, // built by hand, described by its amount
    // calBaseStat leaves the slots and the description alone and adds just the name and the icon.
    Fixed = 21,      // built by hand
    // Amount, type and target come from the owner; chance, duration and description are filled in.
    SubwayPenalty = 999,
};

// One effect that a skill or a subway level grants. Its Stat text is its name.
class BuffInfo : public Stat {
public:
    // The keywords of the skill tables.
    static constexpr std::string_view BUFF_MAXHP = "MAXHP";
    static constexpr std::string_view BUFF_ATT = "ATT";
    // The P stands for melee here as well as in RES_P and P_SHIELD; the constant names say it in
    // full.
    static constexpr std::string_view BUFF_MELEE_ATT = "PATT";
    static constexpr std::string_view BUFF_RANGE_ATT = "RATT";
    static constexpr std::string_view BUFF_MAGIC_ATT = "MATT";
    static constexpr std::string_view BUFF_DEF = "DEF";
    static constexpr std::string_view BUFF_CRI = "CRI";
    static constexpr std::string_view BUFF_CRIPOW = "CRIPOW";
    static constexpr std::string_view BUFF_DODGE = "DODGE";
    static constexpr std::string_view BUFF_SPEED = "SPEED";
    static constexpr std::string_view BUFF_DAMAGE = "DAMAGE";
    static constexpr std::string_view BUFF_STUN = "STUN";
    // The resist keywords end in the same letters that begin the shield keywords: A, P, R and M.
    static constexpr std::string_view BUFF_RES_ALL_ATTACK = "RES_A";
    static constexpr std::string_view BUFF_RES_MELEE_ATTACK = "RES_P";
    static constexpr std::string_view BUFF_RES_RANGE_ATTACK = "RES_R";
    static constexpr std::string_view BUFF_RES_MAGIC_ATTACK = "RES_M";
    static constexpr std::string_view BUFF_DAMAGE_REFLECT = "DMG_REF";
    static constexpr std::string_view BUFF_HP_ABSORB = "HP_ABS";
    static constexpr std::string_view BUFF_DEATH = "DEATH";
    static constexpr std::string_view BUFF_CLON = "CLON";
    static constexpr std::string_view BUFF_HEAL = "HEAL";
    static constexpr std::string_view BUFF_GOLD = "GOLD";
    static constexpr std::string_view BUFF_COOL = "COOL";
    static constexpr std::string_view BUFF_A_SHIELD = "A_SHIELD";
    static constexpr std::string_view BUFF_P_SHIELD = "P_SHIELD";
    static constexpr std::string_view BUFF_R_SHIELD = "R_SHIELD";
    static constexpr std::string_view BUFF_M_SHIELD = "M_SHIELD";
    static constexpr std::string_view BUFF_FLAME = "FLAME";
    static constexpr std::string_view BUFF_POISON = "POISON";
    static constexpr std::string_view BUFF_ICE = "ICE";
    static constexpr std::string_view BUFF_ICE_SLOW = "ICE_SLOW";
    static constexpr std::string_view BUFF_CONFUSE = "CONFUSE";
    static constexpr std::string_view BUFF_BOMB = "BOMB";
    static constexpr std::string_view BUFF_RES_STUN = "RES_STUN";
    static constexpr std::string_view BUFF_RES_CONFUSE = "RES_CONFUSE";
    static constexpr std::string_view BUFF_RES_FREEZE = "RES_FREEZE";
    static constexpr std::string_view BUFF_DE_COOLTIME = "DE_COOLTIME";
    static constexpr std::string_view BUFF_HP_DEF = "HP_DEF";
    static constexpr std::string_view BUFF_HP_ATT = "HP_ATT";
    static constexpr std::string_view BUFF_HP_CRI = "HP_CRI";
    static constexpr std::string_view BUFF_REBIRTH = "REBIRTH";
    // The DEAD_ keywords map to the Kill types of BuffType.
    static constexpr std::string_view BUFF_DEAD_CRI = "DEAD_CRI";
    static constexpr std::string_view BUFF_DEAD_ATT = "DEAD_ATT";
    static constexpr std::string_view BUFF_DEAD_DEF = "DEAD_DEF";
    static constexpr std::string_view BUFF_DEAD_HEAL = "DEAD_HEAL";
    // Here ATT_ maps to the Hit types, so "ATT_ATT" is HitAttack, while "ATT" alone is Attack.
    static constexpr std::string_view BUFF_ATT_DEF = "ATT_DEF";
    static constexpr std::string_view BUFF_ATT_ATT = "ATT_ATT";
    static constexpr std::string_view BUFF_ATT_SPD = "ATT_SPD";
    static constexpr std::string_view BUFF_ATT_FREEZE = "ATT_FREEZE";
    static constexpr std::string_view BUFF_ATT_POISON = "ATT_POISON";
    static constexpr std::string_view BUFF_ATT_FLAME = "ATT_FLAME";
    static constexpr std::string_view BUFF_ATT_STUN = "ATT_STUN";
    static constexpr std::string_view BUFF_ATT_CONFUSE = "ATT_CONFUSE";
    static constexpr std::string_view BUFF_I_ATT = "IATT";
    static constexpr std::string_view BUFF_I_DEF = "IDEF";
    static constexpr std::string_view BUFF_I_DAMAGE = "IDAMAGE";
    static constexpr std::string_view BUFF_D_HEAL = "D_HEAL";
    // Maps to HealShare, a type apart from Heal with a text of its own.
    static constexpr std::string_view BUFF_HEAL2 = "HEAL2";
    static constexpr std::string_view BUFF_MV_SPEED = "MV_SPEED";
    static constexpr std::string_view BUFF_ACC = "ACC";
    static constexpr std::string_view BUFF_PIER = "PIER";
    // Also what getBuffTypeStr returns for a type that has no keyword.
    static constexpr std::string_view BUFF_NONE = "NONE";
    // This keyword and INVISIBLE have no row in the lookup table, so setBuffType does not map them
    // to types of their own.
    static constexpr std::string_view BUFF_COOLTIME = "COOLTIME";
    static constexpr std::string_view BUFF_INVISIBLE = "INVISIBLE";

    // Other comes first and is the answer for types without an icon of their own.
    enum class PenaltyIcon { Other, Defence, Speed, Critical };

    BuffInfo();

    // Fills the record from buff number `index` of its source. The owner has set the source, its id and its level.
    void calBaseStat(int index);
    // Needed again after type or amount is changed by hand, since setType writes its slot and
    // nothing else.
    void setIcon();
    PenaltyIcon getPanaltyIcon() const;
    void toString() const {}

    // The accessors read the slots afresh on each call, so they follow later changes; m_desc does
    // not.
    BuffType type() const { return static_cast<BuffType>(getInt(BuffStat::Type)); }
    BuffTarget target() const { return static_cast<BuffTarget>(getInt(BuffStat::Target)); }
    int amount() const { return getInt(BuffStat::Amount); }
    int duration() const { return getInt(BuffStat::Duration); }
    int chance() const { return getInt(BuffStat::Chance); }
    void setType(BuffType type) { set(BuffStat::Type, static_cast<int>(type)); }

    // Built by calBaseStat from the values at that time. It can be empty, as for passive effects
    // that change no stat.
    std::string m_desc;

private:
    // The three readers take the zero-based number of the buff within the row and stop early when
    // its keyword means None.
    void readActive(const DataRow& row, int index);
    void readPassive(const DataRow& row, int index);
    void readEtc(const DataRow& row, int index);
    // Base value plus growth for the levels above the first.
    VXInteger grown(int base, int growth) const;

    // These helpers read the slots, so type, amount, target and duration must be in place before
    // they are called.
    std::string_view typeName() const;
    std::string describeActive() const;
    std::string describeChange(std::string_view statWord) const;
    std::string describeTimed(int textNumber, double value) const;
    std::string_view directionWord() const;
    double percentChange() const;
    double seconds() const;
};

// Despite its name it changes nothing; it looks up the type for a keyword.
BuffType setBuffType(std::string_view keyword);
// The reverse lookup, giving the table keyword and not the name shown to the player.
std::string_view getBuffTypeStr(BuffType type);
// As the player reads it.
std::string_view buffName(BuffType type);
// The amount as a signed percentage and a line break, or as it stands for the flat types.
std::string getBuffTypeDesc(BuffType type, int amount);
