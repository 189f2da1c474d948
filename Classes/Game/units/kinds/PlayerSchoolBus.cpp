/*
 * Drives a bus towards low x, calls a truck each time enough road is covered, and wins the battle
 * once no bus is left on its way. paint() takes one of three branches per frame: the damage scene,
 * the wreck, or driving followed by the damage check. m_walkRow ties them together, as it selects
 * the driving row and also records that the scene has been played.
 */
#include "Game/units/kinds/PlayerSchoolBus.h"

#include "Game/units/kinds/KindPainting.h"
#include "Game/units/kinds/Street.h"
#include "content/art/game_ui/street_events.h"

#include <cmath>

using street::scaled;

namespace {

enum Row { Drive = 0, DriveDamaged = 1, TakeDamage = 2, Wreck = 3 };

constexpr float roadPerTruck = 1000;
constexpr float finishLine = 100;

} // namespace

void PlayerSchoolBus::paint() {
    skipKnockDown(*this, Motion::Walk);
    const KindFrame frame(*this);
    const ScopedPose pose(*this);
    if (m_motion == damageScene) {
        playDamageScene();
    } else if (isDying()) {
        drawMotionDie();
    } else {
        drawMotionWalk();
        checkDamage();
    }
}

void PlayerSchoolBus::checkDamage() {
    // Starts the scene once per bus, because the scene leaves m_walkRow at DriveDamaged. With 200
    // max HP it starts at 99, not at 100.
    if (m_walkRow == Drive && hp() < maxHp() * 0.5f) {
        m_bCanChangeMotion = false;
        m_motion = damageScene;
        m_ticker.reset(VXTicker::once);
    }
}

void PlayerSchoolBus::playDamageScene() {
    if (playRow(TakeDamage)) {
        m_walkRow = DriveDamaged;
        m_ticker.reset(VXTicker::endless);
        m_bCanChangeMotion = true;
        setMotion(Motion::Walk);
    }
}

void PlayerSchoolBus::setMove() {
    const float distance = walkDistance(m_walkSpeed);
    setPos(m_pos.x + distance, m_pos.y);
    // The step can be negative, so its size is added; otherwise a bus heading left would never
    // reach the next truck.
    m_driveDistance += std::abs(distance);
}

void PlayerSchoolBus::drawMotionWalk() {
    playRow(m_walkRow);
    if (m_motion != Motion::Victory)
        setMove();
    if (m_driveDistance > scaled(roadPerTruck)) {
        genZombie(m_genIndex);
        m_genIndex = 1 - m_genIndex;
        m_driveDistance = 0;
    }
    if (m_ticker.newFrame && hasLastBusArrived() && !battlefield::battle().isOver())
        battlefield::battle().win();
    drawDistance();
}

bool PlayerSchoolBus::hasLastBusArrived() const {
    const auto isOnItsWay = [](const Player* unit) {
        return isAnyOf(unit->id(), army::bus, army::secondBus) && unit->m_pos.x > scaled(finishLine);
    };
    return m_pos.x < scaled(finishLine) && std::ranges::none_of(battlefield::units().m_buses, isOnItsWay);
}

void PlayerSchoolBus::drawDistance() const {
    namespace sign = art::gameUi::busDistance;
    constexpr int unitsPerMetre = 100;
    constexpr float signHeight = 240;
    // Whole metres, rounded towards zero: x = 1234 gives 12M and x = 99 gives 0M.
    const std::string metres = std::to_string(static_cast<int>(m_pos.x) / unitsPerMetre) + "M";
    const ScopedFlip readable(m_graphics, false);
    m_graphics->drawAniOneObjStr(battlefield::hudAni(), m_screenPos.x, m_screenPos.y - scaled(signHeight), sign::row,
                                 sign::label, sign::labelMetres, metres);
}

void PlayerSchoolBus::genZombie(int index) {
    m_called[index] = true;
    street::callTruck();
    street::raiseAlarm();
}

void PlayerSchoolBus::drawMotionDie() {
    playRow(Wreck);
}
