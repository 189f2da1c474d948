/*
 * Sends an automatic main hero toward a bus to guard or a citizen to rescue. drawHeroMotion calls
 * busGuardProc and, failing that, rescueModeProc; what they return becomes m_approachTarget, and
 * on the way startApproach may switch the motion. The two draw functions then walk the hero
 * through drawApproach until it is close enough. Arrival sets m_approachTimer, which paint counts
 * down and which holds off the next approach.
 */
#include "Game/units/PlayerHero.h"

#include "Game/units/Battlefield.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/UnitIds.h"
#include "Game/units/UnitRows.h"
#include "engine/graphics/VXGraphics.h"

namespace {

constexpr float rescueDistance = 70;
constexpr float boothDistance = 3;
constexpr float approachPause = 3;

// Rolled anew on each call, so the distance that starts an approach and those that may end it
// differ from frame to frame.
float rollGuardDistance() {
    constexpr int nearest = 300;
    constexpr int furthest = 349;
    return static_cast<float>(battlefield::roll(nearest, furthest));
}

Player* findRightmostCitizen() {
    const PlayerManager& owner = battlefield::units();
    Player* rightmost = nullptr;
    const auto consider = [&rightmost](Player* unit) {
        // On equal x the first one found stays, and buses are looked at before booths.
        if (!rightmost || unit->m_pos.x > rightmost->m_pos.x)
            rightmost = unit;
    };
    std::ranges::for_each(owner.m_buses, consider);
    for (Player* unit : owner.m_players) {
        if (unit && unit->id() == unitId::phoneBooth)
            consider(unit);
    }
    return rightmost;
}

} // namespace

Player* PlayerHero::busGuardProc() {
    Player* bus = approaches() ? battlefield::units().m_guardBus.get() : nullptr;
    if (bus)
        startApproach(Motion::ComeCloseBus, *bus, rollGuardDistance());
    // The bus is returned even if no approach began, which keeps rescueModeProc from being asked.
    return bus;
}

Player* PlayerHero::rescueModeProc() {
    const BattlefieldLink& battle = battlefield::battle();
    if (battle.mode() != BattleMode::NormalStage || battle.stageKind() != StageKind::Guard || !approaches())
        return nullptr;
    Player* citizen = findRightmostCitizen();
    if (citizen)
        startApproach(Motion::CitizenRescue, *citizen, rescueDistance);
    return citizen;
}

void PlayerHero::drawMotionComeCloseBus() {
    drawApproach(rollGuardDistance());
}

void PlayerHero::drawMotionCitizenRescue() {
    const bool toBooth = m_approachTarget && m_approachTarget->id() == unitId::phoneBooth;
    drawApproach(toBooth ? boothDistance : rescueDistance);
}

bool PlayerHero::approaches() const {
    return m_bAutoMove && isMainHero() && battlefield::battle().isPlaying();
}

bool PlayerHero::isWithin(float distance, const Player& target) const {
    return std::abs(target.m_pos.x - m_pos.x) <= distance * m_graphics->m_scale;
}

void PlayerHero::startApproach(Motion motion, const Player& target, float distance) {
    // A hero already on this approach is not restarted, and a stunned one is left alone.
    if (!isWithin(distance, target) && m_approachTimer <= 0 && !isAnyOf(m_motion, motion, Motion::Stun))
        setMotion(motion);
}

void PlayerHero::drawApproach(float arrivalDistance) {
    m_aniRow = m_bBackMove ? heroRow::backOff : heroRow::walk;
    setMove();
    if (m_approachTarget && !isWithin(arrivalDistance, *m_approachTarget)) {
        m_bBackMove = m_approachTarget->m_pos.x < m_pos.x;
    } else {
        // A target that is gone counts as reached, so the hero can't get stuck in the approach.
        m_bBackMove = false;
        m_approachTimer = approachPause;
        setMotion(Motion::Walk);
    }
    playRow(m_aniRow);
}
