/*
 * Rewrites the slots of a Stat that one buff's type selects. A switch picks the slots and the
 * rule: scale, add a share of the base, combine as percentage points, add up to a cap, or
 * overwrite. Results go back into the same Stat, so a later buff starts from what an earlier one
 * left, while the base slots are read and stay unchanged.
 */
#include "Game/data/units/PassiveStats.h"

#include "Game/data/Ratio.h"
#include "Game/data/units/BuffInfo.h"
#include "Game/data/units/UnitStat.h"

#include <algorithm>
#include <cmath>

namespace {

// All of this is single precision, cut toward zero: the balance is tuned to its rounding.
class Passive {
public:
    Passive(int amount, Stat& stats) : m_amount(amount), m_factor(ratioToFloat(amount)), m_stats(stats) {}

    void scale(UnitStat slot, UnitStat base) {
        // Without a positive base the slot stays as it is, which also keeps the division below
        // from dividing by zero.
        if (m_stats.get(base) <= 0)
            return;
        // A factor of 1.5, a slot of 150 and a base of 100 give 1.5 * 1.5 * 100 = 225. The base
        // cancels out in exact arithmetic but not in the rounding, so it must not be simplified
        // away.
        const float scaled = m_factor * (value(slot) / value(base)) * value(base);
        // Values beyond float range arrive as infinity, and infinity over infinity is NaN; the
        // integer ratio then takes over.
        m_stats.set(slot, std::isfinite(scaled) ? VXInteger(scaled) : applyRatio(m_stats.get(slot), m_amount));
    }

    void scaleHp() {
        // Repeats the test in scale() because Hp must not be refilled when the maximum was not
        // scaled.
        if (m_stats.get(UnitStat::MaxHpBase) <= 0)
            return;
        scale(UnitStat::MaxHp, UnitStat::MaxHpBase);
        m_stats.set(UnitStat::Hp, m_stats.get(UnitStat::MaxHp));
    }

    // Each part keeps to its own base; the spread follows both.
    void scaleAttack() {
        scale(UnitStat::Attack, UnitStat::AttackBase);
        scale(UnitStat::LowAttack, UnitStat::LowAttackBase);
        m_stats.set(UnitStat::AttackSpread, m_stats.get(UnitStat::Attack) - m_stats.get(UnitStat::LowAttack));
    }

    void scaleAttackOf(AttackAttribute attribute) {
        if (m_stats.getInt(UnitStat::Attribute) == static_cast<int>(attribute))
            scaleAttack();
    }

    // Adds the factor times the base, however far the slot has grown: 0.5 with a slot of 150 and a
    // base of 100 gives 200.
    void addShareOfBase(UnitStat slot, UnitStat base) {
        if (m_stats.get(base) > 0)
            m_stats.set(slot, VXInteger((m_factor + value(slot) / value(base)) * value(base)));
    }

    // The change of the factor is added to the base as percentage points.
    void combinePercent(UnitStat slot, UnitStat base) {
        if (m_stats.get(base) <= 0)
            return;
        // A base and slot of 2500 with a factor of 1.5 give a change of 0.5, so the slot becomes
        // (0.25 + 0.5) * 10000 = 7500, not 3750.
        const float change = m_factor * (value(slot) / value(base)) - 1;
        m_stats.set(slot, VXInteger((value(base) / ratioOne + change) * ratioOne));
    }

    void addUpToWhole(UnitStat slot) { m_stats.set(slot, std::min<VXInteger>(m_stats.get(slot) + m_amount, ratioOne)); }

private:
    float value(UnitStat slot) const {
        // Converting a double outside float's range is undefined in C++, so such a value becomes
        // infinity, which scale() detects.
        const double exact = m_stats.get(slot).getDouble();
        return std::abs(exact) <= std::numeric_limits<float>::max() ? static_cast<float>(exact) : INFINITY;
    }

    int m_amount;
    float m_factor;
    Stat& m_stats;
};

} // namespace

void calPassiveSkillStat(const BuffInfo& buff, Stat& stats) {
    using Slot = UnitStat;
    Passive passive(buff.amount(), stats);
    switch (buff.type()) {
    case BuffType::MaxHp: passive.scaleHp(); break;
    case BuffType::Attack: passive.scaleAttack(); break;
    case BuffType::MeleeAttack: passive.scaleAttackOf(AttackAttribute::Melee); break;
    case BuffType::RangedAttack: passive.scaleAttackOf(AttackAttribute::Ranged); break;
    case BuffType::MagicAttack: passive.scaleAttackOf(AttackAttribute::Magic); break;
    case BuffType::Defence: passive.scale(Slot::Defence, Slot::DefenceBase); break;
    case BuffType::CritChance: passive.scale(Slot::CritChance, Slot::CritChanceBase); break;
    case BuffType::CritDamage: passive.addShareOfBase(Slot::CritDamage, Slot::CritDamageBase); break;
    case BuffType::Dodge: passive.scale(Slot::Evasion, Slot::EvasionBase); break;
    case BuffType::Speed: passive.scale(Slot::AttackSpeed, Slot::AttackSpeedBase); break;
    case BuffType::MoveSpeed: passive.scale(Slot::MoveSpeed, Slot::MoveSpeedBase); break;
    case BuffType::ResistAll: passive.combinePercent(Slot::AllResist, Slot::AllResistBase); break;
    case BuffType::ResistMelee: passive.combinePercent(Slot::MeleeResist, Slot::MeleeResistBase); break;
    case BuffType::ResistRanged: passive.combinePercent(Slot::RangedResist, Slot::RangedResistBase); break;
    case BuffType::ResistMagic: passive.combinePercent(Slot::MagicResist, Slot::MagicResistBase); break;
    case BuffType::ResistStun: passive.combinePercent(Slot::StunResist, Slot::StunResistBase); break;
    case BuffType::ResistConfuse: passive.combinePercent(Slot::ConfuseResist, Slot::ConfuseResistBase); break;
    case BuffType::ResistFreeze: passive.combinePercent(Slot::FreezeResist, Slot::FreezeResistBase); break;
    // Replaces the slot, so the last such buff wins instead of adding up.
    case BuffType::Reflect: stats.set(Slot::Reflect, buff.amount()); break;
    case BuffType::HpAbsorb: passive.addUpToWhole(Slot::LifeSteal); break;
    case BuffType::Accuracy: passive.addUpToWhole(Slot::Accuracy); break;
    default: break;
    }
}
