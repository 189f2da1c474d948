/*
 * Runs a truck through its visit: it drives until near the hero or out of time, opens its doors,
 * unloads, shuts them and leaves to the right. setMotion() restarts the steps that
 * drawMotionAttack_1() goes through, from Opening over Strike to Closing. During those steps the
 * truck slides towards a point ahead of the hero, and m_genZombieId holds the passenger that
 * unload() and dropStraggler() put on the field.
 */
#include "Game/units/kinds/PlayerTruck.h"

#include "Game/units/kinds/KindPainting.h"
#include "Game/units/kinds/Street.h"
#include "content/art/zombie_truck/truck.h"

using street::scaled;

namespace {

enum Row { Drive = 1, OpenDoors = 4, CloseDoors = 6 };

constexpr int zombieObject = art::zombieTruck::unload::passenger;
constexpr int fewestUnloads = 5;
constexpr int mostUnloads = 7;
constexpr int levelsPerUnload = 5;
constexpr float stopOffset = -200;
constexpr float stragglerInterval = 1;

} // namespace

PlayerTruck::PlayerTruck(int level) : m_stopOffset(scaled(stopOffset)) {
    // Level 7 gives 5 + 7 / 5 = 6, which lets out 7 zombies; from level 10 on the count stays at
    // 7.
    m_unloadCount = std::min(fewestUnloads + level / levelsPerUnload, mostUnloads);
}

void PlayerTruck::paint() {
    procPlayer();
    setScreenPos();
    const ScopedPose pose(*this, 1, false);
    if (isDying())
        drawMotionRemove();
    else if (isAnyOf(m_motion, Motion::Idle, Motion::Walk, Motion::Attack1, Motion::Gen, Motion::Remove))
        drawMotion();
}

void PlayerTruck::setMotion(Motion motion) {
    // A dying truck takes no new motion, and stun and knock-down are dropped so that they can't
    // break off the unloading.
    if (isDying() || isAnyOf(motion, Motion::Stun, Motion::Down))
        return;
    m_motion = motion;
    m_motionStep = AttackStep::Opening;
    m_ticker.reset(motion == Motion::Attack1 ? VXTicker::once : VXTicker::endless);
}

void PlayerTruck::drawMotionWalk() {
    m_walkTime -= frameTime();
    m_aniRow = Drive;
    setMove();
    playRow(Drive);
    // The offset is scaled a second time; where trucks stop is tuned to that.
    const Player* hero = battlefield::units().m_mainHero;
    // At scale 1.5 the offset of -200 becomes -300 and then -450, so the truck stops within
    // m_centerX plus 450 of the hero.
    const bool nearHero = hero && m_pos.x < hero->m_pos.x + m_graphics->m_centerX - scaled(m_stopOffset);
    if (nearHero || m_walkTime <= 0)
        setMotion(Motion::Attack1);
}

void PlayerTruck::drawMotionIdle() {
    m_fadeTimer -= frameTime();
}

void PlayerTruck::drawMotionGen() {
    setMove();
    if (playRow(m_aniRow))
        setMotion(Motion::Idle);
}

void PlayerTruck::drawMotionAttack_1() {
    keepAheadOfHero();
    switch (m_motionStep.as<AttackStep>()) {
    case AttackStep::Opening:
        if (playRow(OpenDoors)) {
            startStep(AttackStep::Strike);
            m_fadeTimer = stragglerInterval;
            // The first passenger must be chosen before the unloading row plays, as unload()
            // spawns what was chosen earlier.
            addGenAni();
        }
        break;
    case AttackStep::Strike:
        if (playRow(unloadingRow))
            unload();
        m_fadeTimer -= frameTime();
        if (m_fadeTimer < 0)
            dropStraggler();
        break;
    case AttackStep::Closing:
        if (playRow(CloseDoors))
            setMotion(Motion::Remove);
        break;
    }
}

void PlayerTruck::keepAheadOfHero() {
    constexpr float mapEndMargin = 300;
    constexpr float screensAhead = 1.8f;
    m_pos.x = std::min(m_pos.x, battlefield::map().m_mapWidth - scaled(mapEndMargin));
    if (const Player* hero = battlefield::units().m_mainHero)
        m_savedPos.x = hero->m_pos.x + screensAhead * m_graphics->m_width;
    // Closes a share of the gap equal to the frame time: at 0.02 s a gap of 100 shrinks by 2.
    m_pos.x += (m_savedPos.x - m_pos.x) * frameTime();
    setScreenPos();
}

void PlayerTruck::unload() {
    constexpr int levelBonus = 5;
    constexpr float doorX = -60;
    // The spawn comes before addGenAni(), which overwrites the id and offset of the zombie just
    // shown.
    battlefield::units().addEnemy(m_genZombieId, level() + levelBonus, 1,
                                  m_pos + rt::Vec2{scaled(doorX), m_genOffsetY});
    addGenAni();
    startStep(countUnloaded() ? AttackStep::Closing : AttackStep::Strike);
}

void PlayerTruck::dropStraggler() {
    constexpr int getOffRow = 11;
    constexpr int laneCount = 6;
    constexpr float laneSpacing = 10;
    constexpr float firstLaneY = -25;
    const rt::Vec2 place{battlefield::map().m_mapPos.x + m_graphics->m_centerX,
                         m_pos.y + scaled(firstLaneY + laneSpacing * battlefield::roll(0, laneCount - 1))};
    if (Player* zombie = battlefield::units().addEnemy(m_genZombieId, level(), 1, place)) {
        zombie->setMotion(Motion::GetOff);
        zombie->m_aniRow = getOffRow;
    }
    m_fadeTimer = stragglerInterval;
}

void PlayerTruck::drawMotionRemove() {
    constexpr float pixelsPerFrame = 5;
    constexpr float outOfSight = 300;
    playRow(Drive);
    // A fixed step per call, not scaled by frame time.
    m_pos.x += scaled(pixelsPerFrame);
    if (m_screenPos.x > m_graphics->m_width + scaled(outOfSight))
        m_bRemove = true;
}

void PlayerTruck::addGenAni() {
    chooseZombie(m_ani, zombieObject, 1);
}
