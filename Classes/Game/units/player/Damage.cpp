/*
 * Works out hits and changes HP. getDamage turns the attacker's stats into a DAMAGEINFO,
 * getTotalDamage rolls it against the target, and addDamage applies a signed change: negative
 * hurts, positive heals. setHit joins these for one blow and then runs what follows from it: kill
 * or rebirth, low HP hooks, buffs, reflection and life steal. It reads m_damageInfo without
 * filling it, so that must be ready beforehand. Life steal relies on the m_lastDamage that
 * addDamage leaves on the target.
 */
#include "Game/units/Player.h"

#include "Game/data/Ratio.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/WorldBossBattleInfo.h"
#include "Game/units/Battlefield.h"
#include "Game/units/GameMessageManager.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/UnitIds.h"
#include "engine/core/Containers.h"

#include <cmath>

namespace {

constexpr int percent = 100;
constexpr int lowHpPercent = 30;
constexpr float accuracyPerCritChance = 5;
constexpr float resistSlack = 1.2f;
constexpr float selfStunSeconds = 5;
constexpr float hpBarSeconds = 1;
// With this many units on the user's side, the main hero's HP stands still.
constexpr std::size_t bodyguardCount = 3;
constexpr std::size_t gateStopCount = 2;

void scale(VXInteger& value, float factor) {
    // A factor of exactly 1 skips the multiplication, so it cannot round the value.
    if (factor != 1)
        value *= factor;
}

float statAsFloat(const Player& unit, UnitStat stat) {
    return static_cast<float>(unit.getInt(stat));
}

int evasionOf(const Player& unit) {
    return unit.getInt(UnitStat::Evasion) + static_cast<int>(unit.m_buffFactor[BuffType::Dodge]);
}

VXInteger defenceOf(const Player& unit) {
    using enum BuffType;
    const BuffFactors& f = unit.m_buffFactor;
    const auto buffed = [&f](float base) {
        return f[Defence] * base * f[LowHpDefence] * f[HitDefence] * f[KillDefence];
    };
    const VXInteger& defence = unit.get(UnitStat::Defence);
    // Tests whether get() returns the whole value. If so, float arithmetic will do; a larger
    // defence takes the VXInteger path below.
    if (defence == defence.get()) {
        // Adding 0.5 before cutting rounds halves up. The flat bonus comes after the factors and
        // is not multiplied: 100 with a factor of 1.5 and 20 flat gives 170.
        const double rounded = std::trunc(double{buffed(statAsFloat(unit, UnitStat::Defence))} + 0.5);
        return VXInteger(f[FlatDefence] + static_cast<float>(rounded));
    }
    // The factors become whole parts of ratioOne, and multiplying before dividing keeps the
    // precision.
    return defence * std::llround(buffed(ratioOne)) / ratioOne + VXInteger(f[FlatDefence]);
}

// Each factor keeps two decimals, so their order counts.
void applyResistances(const Player& unit, std::size_t attribute, VXInteger& damage) {
    using enum BuffType;
    const float* resistance = elementAt(unit.m_resistFactor, attribute);
    // Resistance is weakened by a fifth and cannot raise damage: 0.5 becomes 0.6, while 0.9 would
    // become 1.08 and is held at 1. An attribute without an entry counts as 1.
    scale(damage, std::min(1.0f, (resistance ? *resistance : 1) * resistSlack));
    for (const BuffType type : {ResistAll, AllShield, MeleeShield, RangedShield, MagicShield})
        scale(damage, unit.m_buffFactor[type]);
}

// Skills protect a hero, except in a duel.
bool isOutOfReach(const Player& target) {
    if (target.isHero() && !battlefield::isDuel())
        return target.m_motion >= Motion::Die;
    return target.isDying() || target.m_motion > Motion::Skill3;
}

void fall(Player& unit) {
    unit.setMotion(Motion::Die);
    unit.m_bMovable = true;
}

// Empty hook places are null and are skipped. A hook aimed at the user reaches the attacker,
// because the attacker is passed as the source.
void applyHooks(std::span<const BuffInfo* const> hooks, Player& receiver, Player& attacker) {
    for (const BuffInfo* hook : hooks) {
        if (hook)
            receiver.applyBuff(*hook, &attacker.m_damageInfo, &attacker);
    }
}

void settleKill(Player& attacker, Player& target) {
    // The hook is taken out before it is tried, so one rebirth cannot serve twice.
    const BuffInfo* rebirth = std::exchange(target.m_buffHooks.rebirth, nullptr);
    if (!rebirth) {
        fall(target);
        applyHooks(attacker.m_buffHooks.onKill, attacker, attacker);
    } else if (rollChance(rebirth->chance())) {
        // An amount of 5000 becomes 50 and restores half of the maximum HP. The first division is
        // in whole numbers, so an amount below 100 restores nothing.
        target.addDamage(target.maxHp() * (rebirth->amount() / percent) / percent);
    }
}

void fireLowHpHooks(Player& attacker, Player& target) {
    auto& hooks = target.m_buffHooks.lowHp;
    if (std::ranges::none_of(hooks, &BuffHooks::LowHp::buff) || target.maxHp() <= 0)
        return;
    // Whole-number percent: 299 of 1000 HP gives 29 and is low, 300 gives 30 and is not. The check
    // above keeps the divisor over zero.
    const bool low = target.hp() * percent / target.maxHp() < lowHpPercent;
    for (BuffHooks::LowHp& hook : hooks) {
        if (low && hook.buff && !hook.fired)
            target.applyBuff(*hook.buff, &attacker.m_damageInfo, &attacker);
        // Remembers that the hook has fired while HP stays low, and arms it again once a later hit
        // finds the HP at 30 percent or more.
        hook.fired = low && hook.buff;
    }
}

void reflect(Player& attacker, Player& target, const VXInteger& damage, float rate) {
    // The rate is cut to whole percent, so 0.25 of 200 damage returns 50 and a rate under 0.01
    // returns nothing.
    const VXInteger reflected = -(damage * static_cast<int>(rate * percent)) / percent;
    if (reflected >= 0)
        return;
    attacker.showHpChange(reflected, &target);
    // An attacker felled by reflection goes down directly, without rebirth or kill hooks.
    if (attacker.addDamage(reflected))
        fall(attacker);
}

void stealLife(Player& attacker, const Player& target, float rate) {
    // Life steal works in the two plain attack motions, not during skills.
    if (rate <= 0 || !isAnyOf(attacker.m_motion, Motion::Attack1, Motion::Attack2))
        return;
    // Uses the loss after the target's own factors and the battle rules, so a hit on an
    // invulnerable unit gives nothing. Damage beyond the last HP still counts.
    if (const VXInteger stolen = target.m_lastDamage * rate; stolen > 0) {
        attacker.showHpChange(stolen, &attacker);
        attacker.addDamage(stolen);
    }
}

void rollSelfStun(Player& attacker) {
    if (attacker.m_selfStunRate <= 0 || static_cast<float>(rollRatio()) >= attacker.m_selfStunRate * ratioOne)
        return;
    attacker.setMotion(Motion::Stun);
    attacker.setDelay(UnitTimer::Stun, selfStunSeconds);
}

// What a hit that landed does to its attacker.
void recoil(Player& attacker, Player& target, const VXInteger& damage) {
    if (target.m_reflectRate > 0)
        reflect(attacker, target, damage, target.m_reflectRate);
    // The two rates rest at different values: m_reflectRate means none at 0, the buff factor means
    // none at 1. A factor of 0.3 reflects 30 percent.
    if (const float buffRate = target.m_buffFactor[BuffType::Reflect]; buffRate < 1)
        reflect(attacker, target, damage, buffRate);
    stealLife(attacker, target, attacker.m_lifeStealRate);
    stealLife(attacker, target, attacker.m_buffFactor[BuffType::HpAbsorb]);
    rollSelfStun(attacker);
}

void scoreOnWorldBoss(const VXInteger& damage) {
    UserDataManager& user = userData();
    if (!user.m_worldBoss)
        return;
    WorldBossBattleInfo& record = *user.m_worldBoss;
    // Keeps the total from before this hit, then raises the running total and, if it is beaten,
    // the user's best.
    record.m_prevDamage = record.m_damage;
    record.m_damage += damage;
    if (record.m_damage > user.get(UserStat::BestWorldBossDamage))
        user.set(UserStat::BestWorldBossDamage, record.m_damage);
}

// Changes the HP by the rules of the battle's mode, and leaves in `amount` what they made of it.
void changeHp(Player& unit, VXInteger& amount) {
    const BattlefieldLink& battle = battlefield::battle();
    if (battle.mode() == BattleMode::WorldBoss) {
        // The boss loses no HP in this mode; the loss, turned positive, goes to the score instead.
        if (unit.isBoss())
            return scoreOnWorldBoss(-amount);
    } else if (unit.isMainHero() && battlefield::units().myUnits().size() >= bodyguardCount) {
        // Writing 0 back tells addDamage that nothing was lost, so there is no hit flash and
        // nothing to steal. Healing is cancelled in the same way.
        amount = 0;
    } else if (!unit.m_bEnemySide) {
        // Overtime scales healing as well as losses, and confusion changes which units it applies
        // to, since it flips m_bEnemySide.
        scale(amount, battle.overtimeFactor());
    }
    unit.add(UnitStat::Hp, amount);
}

// The enemy gate cannot fall below the stop of a wave that it has yet to release. True while there is such a wave.
bool holdAtGateStop(Player& unit) {
    BattlefieldLink& battle = battlefield::battle();
    if (!battle.units() || battle.units()->m_enemyGate != &unit)
        return false;
    for (WAVE_INFO& wave : battle.baseWaves().first(gateStopCount)) {
        if (!wave.m_active || wave.m_triggered)
            continue;
        // m_delay is read as a percentage of maximum HP. With 1000 HP and a value of 50, a hit
        // that takes the gate from 600 to 100 leaves it at 500 and invulnerable.
        if (const VXInteger stop = unit.maxHp() * wave.m_delay / percent; unit.hp() < stop) {
            wave.m_triggered = true;
            unit.set(UnitStat::Hp, stop);
            unit.m_bInvulnerable = true;
        }
        // The first active wave still waiting decides alone, so one hit cannot pass two stops.
        return true;
    }
    return false;
}

} // namespace

void Player::getDamage(DAMAGEINFO& damage, const SkillInfo* skill) const {
    const BuffFactors& f = m_buffFactor;
    const float attackFactor = f[BuffType::Attack] * f[BuffType::HitAttack] * f[BuffType::KillAttack];
    // Both the attack and its spread take the stat, then the attack buffs, then the skill's share.
    // An attack of 100 with a factor of 1.5 and a skill worth twice ratioOne gives 300.
    const auto describe = [&](VXInteger& value, UnitStat stat) {
        value = get(stat);
        scale(value, attackFactor);
        if (skill && skill->id() > noId)
            value = applyRatio(value, skill->getInt(SkillStat::Damage));
    };
    describe(damage.m_attack, UnitStat::Attack);
    describe(damage.m_attackRange, UnitStat::AttackSpread);

    damage.m_attribute = getInt(UnitStat::Attribute);
    // An attribute without a resistance entry falls back to index 0, which keeps later lookups on
    // a known index.
    damage.m_resistIndex = elementAt(m_resistFactor, damage.m_attribute) ? damage.m_attribute : 0;
    const float accuracy = f[BuffType::Accuracy] + statAsFloat(*this, UnitStat::Accuracy);
    const float critChance = std::trunc(f[BuffType::CritChance] * statAsFloat(*this, UnitStat::CritChance) *
                                        f[BuffType::KillCrit] * f[BuffType::LowHpCrit]);
    damage.m_accuracy = static_cast<int>(accuracy);
    // A fifth of the accuracy is added to the critical chance: 52 accuracy and a chance of 30 give
    // 10.4 + 30, cut to 40.
    damage.m_critChance = static_cast<int>(accuracy / accuracyPerCritChance + critChance);
    damage.m_critDamage = static_cast<int>(f[BuffType::CritDamage] * statAsFloat(*this, UnitStat::CritDamage));
    damage.m_pierceChance = static_cast<int>(f[BuffType::Pierce] * statAsFloat(*this, UnitStat::Pierce));
    damage.m_hitFactor = ratioToFloat(hitValue(FrameValue::AttackValue));
}

DamageResult Player::getTotalDamage(const DAMAGEINFO& damage) const {
    DamageResult result;
    // Evasion counts only as far as it exceeds accuracy: 300 against 100 leaves a chance of 200
    // ratio points.
    result.miss = rollChance(evasionOf(*this) - damage.m_accuracy);
    if (result.miss || damage.m_attack <= 0)
        return result;

    const VXInteger attack = damage.rollAttack();
    result.pierce = rollChance(damage.m_pierceChance);
    // Attack squared over attack plus defence gives falling returns: 100 attack does 50 against
    // 100 defence and 25 against 300. A piercing hit divides by the attack alone and so does the
    // full 100.
    const VXInteger divisor = result.pierce ? attack : attack + defenceOf(*this);
    if (attack > 0 && divisor > 0)
        result.damage = attack * attack / divisor;
    // Piercing also passes resistances and shields, not just defence.
    if (!result.pierce)
        applyResistances(*this, damage.m_resistIndex, result.damage);
    scale(result.damage, damage.m_hitFactor);
    result.critical = rollChance(damage.m_critChance);
    if (result.critical)
        scale(result.damage, ratioToFloat(damage.m_critDamage));

    // A hit reduced to nothing is reported as a miss, with its damage set to exactly 0.
    if (result.damage <= 0) {
        result.damage = 0;
        result.miss = true;
    }
    return result;
}

float Player::getDef() const {
    return static_cast<float>(defenceOf(*this).getDouble());
}

void Player::setHit(Player& target, const SkillInfo* skill) {
    if (isOutOfReach(target))
        return;
    // Melee hits roll evasion here and again in getTotalDamage; the balance is tuned to both.
    const int accuracy = getInt(UnitStat::Accuracy) + static_cast<int>(m_buffFactor[BuffType::Accuracy]);
    // A miss at this point shows a zero and ends the blow, so no hooks or buffs run.
    if (rollChance(evasionOf(target) - accuracy))
        return target.showHpChange(0, this);

    DamageResult hit = m_damageInfo.m_attack > 0 ? target.getTotalDamage(m_damageInfo) : DamageResult{};
    hit.raiseZeroToScratch();
    const VXInteger loss = -hit.damage;
    // A true result means that the target has no HP left. The kill is settled before the low HP
    // hooks, so they see the HP that a rebirth gave back.
    if (!hit.miss && target.addDamage(loss))
        settleKill(*this, target);
    fireLowHpHooks(*this, target);
    if (hit.miss)
        return;

    // A skill brings its own buffs in place of the on-hit hooks, so a blow uses one or the other.
    if (skill && skill->exists())
        target.applyBuff(skill, &m_damageInfo, this);
    else
        applyHooks(m_buffHooks.onHit, target, *this);
    target.showHpChange(loss, this, hit.critical, hit.pierce);
    if (hit.pierce)
        showBuffBanner(buffName(BuffType::Pierce), true);
    // Reflection works from the damage rolled here, life steal from what addDamage recorded on the
    // target.
    recoil(*this, target, hit.damage);
}

bool Player::addDamage(VXInteger amount) {
    // Cleared first, so that an early return cannot leave an older hit's loss for life steal to
    // read.
    m_lastDamage = 0;
    if (amount <= 0) {
        // Set even for zero damage or an invulnerable unit, so the shield still shows that it was
        // struck.
        m_bDamaged = true;
        if (m_bInvulnerable)
            return false;
        // The Damage factor changes losses, not healing.
        scale(amount, m_buffFactor[BuffType::Damage]);
    }
    // May rewrite the amount, which is why the tests below look at it afterwards.
    changeHp(*this, amount);
    m_bHpBar = true;
    m_hpBarTimer = hpBarSeconds;
    if (hp() > maxHp())
        set(UnitStat::Hp, maxHp());

    if (amount < 0) {
        m_lastDamage = -amount;
        m_hitFlash = 0;
        // Comes before the zero clamp and the death test, because it can lift the gate's HP back
        // to its stop. While a stop is waiting, the gate is not reported dead.
        if (holdAtGateStop(*this))
            return false;
    }
    if (hp() < 0)
        set(UnitStat::Hp, 0);
    // Stays true for a unit that already has no HP, so callers must keep blows away from the dead,
    // as setHit does with isOutOfReach.
    return hp() <= 0;
}

void Player::showHpChange(const VXInteger& amount, Player* source, bool critical, bool pierce) {
    if (auto* messages = battlefield::battle().messages())
        messages->addDamageMessage(amount, critical, pierce, this, getMsgPos(), source);
}

float Player::getPercentStatInc(int a, int b) {
    // Bonuses add up instead of multiplying: 1.2 and 1.3 times ratioOne give 1.5, not 1.56.
    return ratioToFloat(a + b - ratioOne);
}

float Player::getPercentStatIncInt(std::span<const int> values) {
    // Starts at ratioOne, so an empty list gives a neutral 1.
    int total = ratioOne;
    for (const int value : values)
        total += value - ratioOne;
    return ratioToFloat(total);
}

float Player::getPercentStatIncfloat(std::span<const float> values) {
    // Needed because front() on an empty span is undefined; the result is the same neutral 1.
    if (values.empty())
        return 1;
    float total = values.front();
    for (const float value : values.subspan(1))
        total += value - 1;
    return total;
}
