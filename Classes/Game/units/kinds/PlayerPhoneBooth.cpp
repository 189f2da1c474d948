/*
 * Runs the booth's damage, its collapse and the rescue of the citizen inside. paint draws the
 * booth for its motion, advances the rescue and then draws the citizen, so a rescue completed in a
 * frame shows in that same frame. HP drives the box from intact through breaking to broken, while
 * the rescue has its own timer: halfway it sends enemies, and at the end it frees the citizen.
 */
#include "Game/units/kinds/PlayerPhoneBooth.h"

#include "Game/units/kinds/KindPainting.h"
#include "Game/units/kinds/PlayerEventZombieGate.h"
#include "Game/units/kinds/Rescue.h"
#include "Game/units/kinds/Street.h"

namespace {

enum Row { Intact = 0, IntactHit = 1, Breaking = 2, Broken = 3, BrokenHit = 4, Collapse = 5 };

constexpr std::array<std::string_view, 2> citizenAnimations{"human_00", "human_01"};

} // namespace

PlayerPhoneBooth::PlayerPhoneBooth()
    : HelpBubble({.height = 130, .shortestHold = 5, .loopLimit = VXTicker::endless}),
      m_humanVariant(battlefield::roll(0, 1)),
      m_humanAni(battlefield::units().getPlayerAni(citizenAnimations[m_humanVariant])) {
    m_voiceKind = m_humanVariant == 0 ? Voice::First : Voice::Second;
    resetHelp();
}

void PlayerPhoneBooth::paint() {
    skipKnockDown(*this);
    const KindFrame frame(*this);
    const ScopedPose pose(*this, m_scale, false);
    if (isAnyOf(m_motion, Motion::Die, Motion::Remove))
        drawMotion();
    else
        drawMotionIdle();
    checkHero();
    drawHumanMotion();
    // Taken last, after the citizen has moved in this frame.
    m_humanPos = m_screenPos + citizenOffset();
}

void PlayerPhoneBooth::drawMotionIdle() {
    // A hit is used up here and shown once. During Breaking it is left alone, so that it does not
    // restart that row, and is dropped when the row ends.
    if (m_bDamaged && m_boxState != BoxState::Breaking) {
        m_bDamaged = false;
        m_boxHitShown = true;
        m_ticker.reset(VXTicker::once);
    }
    switch (m_boxState) {
    case BoxState::Intact:
        playStanding(Intact, IntactHit);
        // With 1000 HP at most, 500 still stands and 499 starts the breaking.
        if (hp() < maxHp() / 2) {
            m_boxState = BoxState::Breaking;
            m_ticker.reset(VXTicker::once);
        }
        break;
    case BoxState::Breaking:
        if (playRow(Breaking)) {
            m_boxState = BoxState::Broken;
            m_ticker.reset(VXTicker::endless);
            m_boxHitShown = m_bDamaged = false;
        }
        break;
    case BoxState::Broken: playStanding(Broken, BrokenHit); break;
    }
}

void PlayerPhoneBooth::playStanding(int row, int hitRow) {
    if (playRow(m_boxHitShown ? hitRow : row)) {
        // Reached when the hit row has played once; the standing row then loops until the next
        // hit.
        m_boxHitShown = false;
        m_ticker.reset(VXTicker::endless);
    }
}

void PlayerPhoneBooth::drawMotionDie() {
    if (!collapse())
        return;
    // The pointer is cleared in the frame in which collapse marks the booth for removal.
    // drawMotionRemove plays the same collapse without losing the battle.
    battlefield::units().m_phoneBooth = nullptr;
    if (!battlefield::battle().isOver())
        battlefield::battle().lose();
}

void PlayerPhoneBooth::drawMotionRemove() {
    collapse();
}

bool PlayerPhoneBooth::collapse() {
    // Two steps: the row plays once, then its picture fades for a second, with m_fadeTimer serving
    // as the alpha.
    if (m_motionStep == DieStep::Falling) {
        if (playRow(Collapse)) {
            m_fadeTimer = 1;
            m_motionStep = DieStep::Fading;
        }
        return false;
    }
    m_fadeTimer -= frameTime();
    const ScopedAlpha faded(m_graphics, m_fadeTimer);
    playRow(Collapse);
    if (m_fadeTimer < 0)
        m_bRemove = true;
    return m_bRemove;
}

void PlayerPhoneBooth::checkHero() {
    const Player* hero = battlefield::units().m_mainHero;
    const bool inPlay = battlefield::isFighting();
    if (isAnyOf(m_motion, Motion::Die, Motion::Remove) || m_rescued || !hero || !inPlay)
        return;

    // The time stands still, and is not refilled, while the hero is away.
    if (isHeroRescuing(*hero))
        m_rescueTime -= frameTime();
    drawRescueGauge(*this, m_rescueTime, m_rescueTotal);
    // Sent once, when less than 5 of the 10 seconds are left. The flag is needed because the
    // condition stays true from then on.
    if (!m_eventDone && m_rescueTime < m_rescueTotal / 2) {
        m_eventDone = true;
        sendHalfTimeEnemies();
    }
    if (m_rescueTime < 0)
        freeCitizen();
}

bool PlayerPhoneBooth::isHeroRescuing(const Player& hero) const {
    // In the tutorial, standing at the booth counts only while the lesson is waiting for the
    // player to act.
    const bool mayAct = !street::inTutorial() || battlefield::battle().tutorialAwaitsAction();
    return mayAct && street::covers(body(), m_pos.x, hero.m_pos.x);
}

void PlayerPhoneBooth::sendHalfTimeEnemies() {
    constexpr int tutorialZombies = 5;
    constexpr float tutorialStrength = 0.1f;
    constexpr int truckChance = 50;
    constexpr float gateDistance = 600;

    BattlefieldLink& battle = battlefield::battle();
    if (street::inTutorial()) {
        for (int i = 0; i < tutorialZombies; ++i)
            battlefield::units().addEnemy(unitId::tutorialZombie, battle.enemyLevel(), tutorialStrength);
        return;
    }
    const WAVE_INFO& wave = battle.baseWaves().front();
    // A first wave without entries sends nothing, neither truck nor gate.
    if (wave.m_entryCount < 1)
        return;
    if (street::rollPercent(truckChance)) {
        street::callTruck();
    } else if (auto* gate = dynamic_cast<PlayerEventZombieGate*>(street::addStageEnemy(unitId::eventGate))) {
        gate->open(wave, {m_pos.x + street::scaled(gateDistance), battlefield::map().m_laneCenter});
        street::raiseAlarm();
    }
}

void PlayerPhoneBooth::freeCitizen() {
    m_rescued = true;
    // An empty booth is no longer worth attacking.
    m_bUntargetable = true;
    // The escape starts from the middle of the booth, wherever the citizen was pacing.
    m_humanWalkX = 0;
    setHumanState(HumanState::Escaping, VXTicker::once);
    if (street::inTutorial())
        battlefield::battle().advanceTutorial();
}

void PlayerPhoneBooth::drawHP() {
    constexpr int friendlyBlue = 0x0090ff;
    constexpr int hostileRed = 0xff0000;
    constexpr float easeRate = 3;
    // The limit on m_hpGaugeMax also guards the division in the last line.
    if (isDying() || !m_hpGaugeRect || m_hpGaugeMax <= 0)
        return;

    m_hpBarTimer -= frameTime();
    // Capped while still a double, so that very high HP is cut to the gauge before it is narrowed
    // to float.
    m_hpGaugeValue = static_cast<float>(std::min<double>(hp().getDouble(), m_hpGaugeMax));
    // The bar glides after the real value, closing three times the frame's time of the gap.
    // Showing 100 of 200, a bar 80 wide is drawn 40 wide at a zoom of 1.
    m_hpGaugeShown += (m_hpGaugeValue - m_hpGaugeShown) * easeRate * m_graphics->m_deltaTime;
    const HITRECT& bar = *m_hpGaugeRect;
    const float zoom = battlefield::map().m_mapScale;
    const rt::Vec2 corner = m_screenPos + (m_hpGaugeOffset + rt::Vec2{bar.x, bar.y}) * zoom;
    const ScopedAlpha faded(m_graphics, m_hpBarTimer);
    const ScopedColor color(m_graphics, m_bEnemySide ? hostileRed : friendlyBlue);
    m_graphics->fillRect(corner.x, corner.y, m_hpGaugeShown * bar.width * zoom / m_hpGaugeMax, bar.height * zoom);
}

void PlayerPhoneBooth::drawMapPos() {
    drawRescueMarker(*this);
}
