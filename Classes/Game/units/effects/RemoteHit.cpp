/*
 * Works out what a hit from an effect does to a unit. Callers ask canStrike first, pass the result
 * of roll to deal, and use pushAndBuff for a target that deal leaves alive.
 */
#include "Game/units/effects/RemoteHit.h"

#include "Game/units/Battlefield.h"
#include "Game/units/Player.h"
#include "engine/core/VXRandomUtility.h"

namespace remoteHit {

namespace {

constexpr float strongPushFactor = 2;
constexpr float deathPushFactor = 3;

void push(Player& target, float distance) {
    target.setKnockBack(target.getKnockBackLen(distance), Player::rowTime);
}

float randomWithin(float length) {
    return static_cast<float>(VXRandomUtility::getRandomIntValue(0, static_cast<int>(length) - 1));
}

} // namespace

bool canStrike(const Player& target) {
    // Outside a hero battle a hero can be struck only below Die (10), so not during its skills (11
    // to 13); otherwise a unit can be struck up to Skill3.
    if (target.isHero() && battlefield::battle().mode() != BattleMode::HeroBattle)
        return target.m_motion < Motion::Die;
    return !target.isDying() && target.m_motion <= Motion::Skill3;
}

DamageResult roll(const Player& target, const DAMAGEINFO& damage) {
    DamageResult result = target.getTotalDamage(damage);
    result.raiseZeroToScratch();
    return result;
}

bool deal(Player& target, const DamageResult& result, const DAMAGEINFO& damage, Player* attacker) {
    // Shown before the check, so an invulnerable unit displays the figure but loses no HP.
    target.showHpChange(-result.damage, attacker, result.critical, result.pierce);
    if (target.m_bInvulnerable || !target.addDamage(-result.damage))
        return false;
    target.setMotion(Motion::Die);
    push(target, damage.m_pushDistance * deathPushFactor);
    target.m_bHpBar = false;
    return true;
}

void pushAndBuff(Player& target, const DAMAGEINFO& damage, const SkillInfo& skill, Player* source) {
    // No push also means no buff.
    if (damage.m_noPush)
        return;
    push(target, damage.m_pushDistance * (damage.m_strongPush ? strongPushFactor : 1));
    if (skill.exists())
        target.applyBuff(&skill, &damage, source);
}

void stealLife(Player* attacker, const VXInteger& damage) {
    if (!attacker)
        return;
    // The two rates heal one after the other: 200 damage at 0.1 and 0.05 gives 20, then 10.
    for (const float rate : {attacker->m_lifeStealRate, attacker->m_buffFactor[BuffType::HpAbsorb]}) {
        const VXInteger healed = rate > 0 ? damage * rate : 0;
        // A change of 0 would count as a hit on the attacker.
        if (healed <= 0)
            continue;
        attacker->showHpChange(healed, attacker);
        attacker->addDamage(healed);
    }
}

rt::Vec2 randomPointOn(const Player& unit) {
    const HITRECT& body = unit.body();
    return unit.m_pos + rt::Vec2{body.x + randomWithin(body.width), body.y + randomWithin(body.height)};
}

} // namespace remoteHit
