/*
 * Moves a citizen through walking, waiting and dying, and ends the escort at the safe side of the
 * street. paint draws the current motion first and then lets calFollow change it, so a change
 * shows from the next frame. While m_following is set, the citizen glows, carries a mark and can
 * be left behind; startWaiting then stops it, and checkHero sets it walking again.
 */
#include "Game/units/kinds/PlayerHuman.h"

#include "Game/data/Animations.h"
#include "Game/units/UnitArt.h"
#include "Game/units/kinds/KindPainting.h"
#include "Game/units/kinds/Rescue.h"
#include "Game/units/kinds/Street.h"
#include "content/art/common_hero/escort.h"
#include "content/art/game_ui/street_events.h"

#include <cmath>

using street::scaled;

namespace {

enum Row { Run = 1, Collapse = 2, Cower = 7 };

constexpr float outOfSightX = -200;
constexpr float safeX = 300;
constexpr float lostDistance = 500;
constexpr float fetchDistance = 200;
// The hero counts as standing this far towards where it looks.
constexpr float heroGaze = 100;
constexpr int shortestWait = 5;
constexpr int extraWait = 4;

} // namespace

PlayerHuman::PlayerHuman() : HelpBubble({.height = 130, .shortestHold = 3}) {
    set(UnitStat::Look, battlefield::roll(0, 1));
}

void PlayerHuman::paint() {
    skipKnockDown(*this, Motion::Walk);
    const KindFrame frame(*this);
    const ScopedPose pose(*this);
    if (isAnyOf(m_motion, Motion::Idle, Motion::Victory)) {
        drawMotionIdle();
    } else if (isAnyOf(m_motion, Motion::Stun, Motion::Die)) {
        // drawMotion leads to drawMotionStun or drawMotionDie. Neither draws the cry for help,
        // which belongs to walking.
        drawMotion();
    } else {
        drawMotionWalk();
        drawHelp(m_screenPos);
    }
    calFollow();
    if (m_pos.x < outOfSightX)
        m_bRemove = true;
}

void PlayerHuman::prePaint() {
    drawGlow(art::commonHero::escortGlowBack::row, m_backGlowTicker);
}

void PlayerHuman::postPaint() {
    drawGlow(art::commonHero::escortGlowFront::row, m_frontGlowTicker);
}

void PlayerHuman::drawGlow(int row, VXTicker& clock) {
    constexpr int green = 0x00ff00;
    if (!m_following)
        return;
    // Looked up at the first glow, so a citizen who is not being escorted does not need the
    // animation.
    if (!m_effectAni)
        m_effectAni = findOrLoadAnimation(art::commonHero::name);
    const ScopedPose pose(*this, m_scale, false);
    const ScopedTint tint(m_graphics, green);
    m_graphics->drawAni(m_effectAni, m_screenPos, row, &clock);
}

void PlayerHuman::drawMotionWalk() {
    m_aniRow = Run;
    setMove();
    playRow(Run);
}

void PlayerHuman::drawMotionStun() {
    playRow(Cower);
    checkHero();
}

void PlayerHuman::drawMotionDie() {
    if (!playRow(Collapse))
        return;
    m_bRemove = true;
    // Only an escorted citizen costs the battle, and only while its outcome is still open.
    if (m_following && !battlefield::battle().isOver())
        battlefield::battle().lose();
}

void PlayerHuman::calFollow() {
    if (!m_following)
        return;
    const rt::Vec2 overHead = m_screenPos + m_hpGaugeOffset * battlefield::map().m_mapScale;
    m_graphics->drawAni(battlefield::hudAni(), overHead, art::gameUi::escortMark::row, &m_followTicker);
    // Safe: the escort ends here, and the citizen runs on to the left until paint removes it
    // beyond outOfSightX.
    if (m_pos.x < scaled(safeX)) {
        m_following = false;
        setMotion(Motion::Walk);
        // A citizen already waiting is passed over, or the wait would start anew in each frame.
        m_bFlip = true;
    } else if (!isAnyOf(m_motion, Motion::Stun, Motion::Die) && isLeftBehind()) {
        startWaiting();
    }
}

bool PlayerHuman::isLeftBehind() const {
    const Player* hero = battlefield::units().m_mainHero;
    // Looking towards the citizen counts as being nearer. At a scale of 1, a hero at 1000 who
    // looks right counts as 1100, which is 510 from a citizen at 590 and too far; looking left he
    // counts as 900, only 310 away.
    return hero &&
           std::abs(hero->m_pos.x + scaled(hero->m_bFlip ? -heroGaze : heroGaze) - m_pos.x) > scaled(lostDistance);
}

void PlayerHuman::startWaiting() {
    setMotion(Motion::Stun);
    // Gives 5 to 9 seconds, as the roll includes both ends. The total is kept for the gauge.
    m_waitTime = m_waitTotal = shortestWait + battlefield::roll(0, extraWait);
    street::showHeroEmoticon(emoticon::sad);
    if (street::inTutorial())
        battlefield::battle().advanceTutorial();
}

void PlayerHuman::checkHero() {
    const Player* hero = battlefield::units().m_mainHero;
    // The wait pauses, and is not reset, when the hero steps away. It runs out with him within
    // 200, so with his gaze added he is less than 300 off, and the citizen is not left behind
    // again at once.
    if (hero && std::abs(hero->m_pos.x - m_pos.x) < scaled(fetchDistance))
        m_waitTime -= frameTime();
    if (m_waitTime > 0) {
        drawRescueGauge(*this, m_waitTime, m_waitTotal);
        return;
    }
    street::showHeroEmoticon(emoticon::happy);
    setMotion(Motion::Walk);
}

void PlayerHuman::drawMapPos() {
    drawRescueMarker(*this);
}
