/*
 * Decides what a unit does next in a fight: which attack it starts, on whom, and whether it walks
 * or waits instead. canAttack tries the slots of one table from the last to the first, skipping
 * those without a reach area or still cooling down. The target it finds goes into m_attackTarget,
 * and canEtcAttack then turns the slot's motion into the one to play, restarting cooldowns and
 * charging a hero's combo gauge. Later steps of an attack, such as resetAttackInfo and
 * setRandomAttack, use the same table to get from a motion or strike to its slot.
 */
#include "Game/units/Player.h"

#include "Game/units/Battlefield.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/Reach.h"
#include "Game/units/UnitIds.h"
#include "engine/graphics/VXGraphics.h"
#include "runtime/MemberOf.h"

namespace {

// The five attack slots, in the order of their reach areas and their timers.
struct AttackSlot {
    Motion motion;
    AttackIndex opening;
    AttackIndex strike;
    UnitTimer cooldown;
};

// The row number is the slot number given to slotReach, and it is also the priority: Skill3 is
// tried first and Attack1 last.
constexpr std::array<AttackSlot, Player::attackSlotCount> attackSlots{{
    {Motion::Attack1, AttackIndex::Attack1Open, AttackIndex::Attack1, UnitTimer::Attack1},
    {Motion::Attack2, AttackIndex::Attack2Open, AttackIndex::Attack2, UnitTimer::Attack2},
    {Motion::Skill1, AttackIndex::Skill1Open, AttackIndex::Skill1, UnitTimer::Skill1},
    {Motion::Skill2, AttackIndex::Skill2Open, AttackIndex::Skill2, UnitTimer::Skill2},
    {Motion::Skill3, AttackIndex::Skill3Open, AttackIndex::Skill3, UnitTimer::Skill3},
}};

constexpr float healerLeash = 100;

// The field is a pointer to member that serves as the search's projection, so one lookup works for
// motions and strikes. A key without a row gives null, which callers must test for.
template <typename Key>
const AttackSlot* findSlot(rt::MemberOf<AttackSlot, Key> field, Key key) {
    const auto found = std::ranges::find(attackSlots, key, field);
    return found != attackSlots.end() ? &*found : nullptr;
}

// The order of the span decides between several matches, not the distance. Entries are
// dereferenced untested, so the span must hold no null pointers.
Player* firstOf(std::span<Player* const> units, auto passes) {
    const auto found = std::ranges::find_if(units, [&](const Player* unit) { return passes(*unit); });
    return found != units.end() ? *found : nullptr;
}

bool needsHealing(const Player& healer, const HITRECT& reach, const Player& mate) {
    return &mate != &healer && mate.hp() < mate.maxHp() && healer.reaches(reach, mate);
}

bool isInCareOf(const Player& healer, const Player& mate) {
    return &mate != &healer && mate.kind() != DataKind::Base && mate.canHit();
}

Player* findPatient(const Player& healer, const HITRECT& reach) {
    return firstOf(healer.teammates(),
                   [&](const Player& mate) { return isInCareOf(healer, mate) && needsHealing(healer, reach, mate); });
}

// With nobody to heal, a healer stays just behind its team.
void keepUpWithTeam(Player& healer) {
    const float leash = healerLeash * healer.m_graphics->m_scale;
    const bool lagging = firstOf(healer.teammates(), [&](const Player& mate) {
        // The sign is turned for the enemy side, which advances towards smaller x, so a positive
        // lead means that the mate is further ahead. An enemy healer at 700 with a mate at 550
        // sees a lead of 150, which at scale 1 exceeds the leash of 100 and makes it walk.
        const float lead = healer.m_bEnemySide ? healer.m_pos.x - mate.m_pos.x : mate.m_pos.x - healer.m_pos.x;
        return isInCareOf(healer, mate) && lead > leash;
    });
    if (const Motion motion = lagging ? Motion::Walk : Motion::Idle; motion != healer.m_motion)
        healer.setMotion(motion);
}

Player* findTarget(Player& unit, Motion attack, const HITRECT& reach) {
    // This healer never looks for opponents, whatever the slot. Without a patient it has its
    // motion set here and null goes back, so canAttack moves on to the next slot.
    if (unit.id() == unitId::zombieHealer) {
        Player* patient = findPatient(unit, reach);
        if (!patient)
            keepUpWithTeam(unit);
        return patient;
    }
    // Medics heal with their second attack only; their other slots look for opponents.
    if (attack == Motion::Attack2 && isAnyOf(unit.id(), unitId::medic, unitId::fieldMedic))
        return firstOf(unit.teammates(), [&](const Player& mate) { return needsHealing(unit, reach, mate); });
    return unit.findOpponent(reach);
}

// Heroes and bosses wait in front of an opponent while their basic attack cools down.
Motion holdPosition(Player& unit) {
    const HITRECT* reach = unit.area(AreaType::Attack1Reach);
    if (!reach || !isAnyOf(unit.m_motion, Motion::Idle, Motion::Walk))
        return Motion::None;
    if (Player* opponent = unit.findOpponent(*reach)) {
        unit.m_attackTarget = opponent;
        return Motion::Idle;
    }
    // With nobody in reach an idle unit sets off again, while a walking one needs no new motion.
    return unit.m_motion == Motion::Idle ? Motion::Walk : Motion::None;
}

void spendComboOnSkill(Player& hero) {
    hero.m_comboTimer = hero.m_comboPeriod;
    // One step's share of the full gauge is taken off, and the rest is rounded and kept from going
    // below zero. With a share of 33.3, a gauge of 50 becomes 17 and a gauge of 20 becomes 0.
    const double left = double{hero.m_comboGauge} - double{hero.m_comboMax} / Player::comboSteps;
    hero.m_comboGauge = static_cast<float>(std::max(std::trunc(left + 0.5), 0.0));
}

} // namespace

Motion Player::canAttack() {
    if (!battlefield::isFighting())
        return Motion::None;
    // Tested before the search delay, so that a unit without health need not wait for its next
    // search to die.
    if (hp() <= 0)
        return Motion::Die;
    if (m_searchDelay > 0)
        return Motion::None;
    const bool everyFrame = battlefield::searchesEveryFrame();
    // Set before the search, so a search that finds nobody also has to wait for its next turn.
    m_searchDelay = everyFrame ? 0 : searchInterval;
    if (everyFrame && m_bBackMove)
        return Motion::Walk;

    for (int slot = attackSlotCount - 1; slot >= 0; --slot) {
        const AttackSlot& attack = attackSlots[slot];
        const HITRECT* reach = slotReach(slot);
        if (!reach || !getDoneDelay(attack.cooldown))
            continue;
        if (Player* target = findTarget(*this, attack.motion, *reach)) {
            // Must be stored before the call below, which reads the target's motion for the
            // parasite.
            m_attackTarget = target;
            return canEtcAttack(attack.motion);
        }
    }
    if ((isHero() || m_bBossGauge) && !getDoneDelay(UnitTimer::Attack1))
        return holdPosition(*this);
    return Motion::None;
}

Motion Player::canEtcAttack(Motion motion) {
    const bool basic = motion == Motion::Attack1;
    // Returns before the cooldown is restarted. A target already in the Taken motion gets the
    // ordinary attack instead.
    if (basic && !isHero() && id() == unitId::parasite && m_attackTarget && m_attackTarget->m_motion != Motion::Taken)
        return Motion::ParasiteAttack;
    resetDelayMotion(motion);
    if (!isHero())
        return motion;
    if (!basic) {
        spendComboOnSkill(*this);
    } else if (m_comboGauge == m_comboMax) {
        // A full gauge turns the basic attack into Attack3. The gauge itself is left as it is
        // here; only its timer restarts.
        m_comboTimer = m_comboPeriod;
        ++m_comboAttackCount;
        return Motion::Attack3;
    }
    return motion;
}

// Cooldowns play no part here: an opponent in reach of a slot that is still cooling down also
// keeps the unit from moving.
bool Player::canMoveForAttack() const {
    if (!battlefield::isFighting())
        return false;
    for (int slot = attackSlotCount - 1; slot >= 0; --slot) {
        const HITRECT* reach = slotReach(slot);
        // The first reach area found settles it for the healer; lower slots are not looked at.
        if (reach && id() == unitId::zombieHealer)
            return !findPatient(*this, *reach);
        if (reach && findOpponent(*reach))
            return false;
    }
    return true;
}

void Player::resetDelayMotion(Motion motion) {
    if (const AttackSlot* slot = findSlot(&AttackSlot::motion, motion))
        resetDelay(slot->cooldown);
}

std::span<Player* const> Player::opponents() const {
    return battlefield::units().opponentsOf(m_bEnemySide);
}

std::span<Player* const> Player::teammates() const {
    return battlefield::units().side(m_bEnemySide);
}

const HITRECT* Player::getHitRectByIdx(const VXAnimationInfo* ani, int row, int frame, int area) const {
    return getRect(m_graphics->getArea(ani, row, frame, area));
}

const HITRECT& Player::body() const {
    // Static, because a reference to it is returned for units that have no body area.
    static constexpr HITRECT none;
    const HITRECT* found = area(AreaType::Body);
    return found ? *found : none;
}

bool Player::reaches(const HITRECT& area, const Player& other) const {
    return LaneSpan(area, m_pos.x, m_scale).overlaps(LaneSpan(other.body(), other.m_pos.x, other.m_scale));
}

Player* Player::findOpponent(const HITRECT& area) const {
    return firstOf(opponents(), [&](const Player& other) { return canStrike(area, other); });
}

void Player::resetAttackInfo(AttackIndex index) {
    attackInfo(index).rewind();
    // Only strikes are looked up, so rewinding an opening leaves the cooldown alone.
    if (const AttackSlot* slot = findSlot(&AttackSlot::strike, index))
        resetDelay(slot->cooldown);
}

bool Player::procAttackInfo(AttackIndex index) {
    const int frame = attackInfo(index).advance(frameTime() * m_ticker.speed, m_ticker.time);
    if (frame == ATTACKINFO::noHit)
        return false;
    m_currentHitFrame = frame;
    return true;
}

void Player::setRandomAttack() {
    const std::span<const int> rows = m_randomAttack.rows;
    if (m_motion != m_randomAttack.motion || rows.empty())
        return;
    // The empty case has returned above, so the upper bound is at least 0; three rows give the
    // bounds 0 and 2.
    m_randomAttack.lastChoice = battlefield::roll(0, static_cast<int>(rows.size()) - 1);
    if (const AttackSlot* slot = findSlot(&AttackSlot::motion, m_motion); slot && m_motion != Motion::Attack1) {
        // The opening's row comes just before the strike's: a choice of row 7 sets 6 for the
        // opening and 7 for the strike.
        setAttackInfo(slot->opening, rows[m_randomAttack.lastChoice] - 1);
        setAttackInfo(slot->strike, rows[m_randomAttack.lastChoice]);
    }
}
