/*
 * Carries out the orders that set pieces give to units: holding, releasing, pushing and startling
 * them. Whoever holds a unit must later let it walk or clear the lock, since hold leaves it
 * locked.
 */
#include "Game/battle/manager/Crowd.h"

#include "Game/battle/GameManager.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/UnitIds.h"
#include "content/art/game_ui/emoticons.h"
#include "engine/core/VXRandomUtility.h"
#include "engine/graphics/VXGraphics.h"

namespace crowd {
namespace {

constexpr int scatter = 100;

} // namespace

UnitSnapshot army() {
    return UnitSnapshot(gameManager().m_playerManager->myUnits());
}

UnitSnapshot enemies() {
    return UnitSnapshot(gameManager().m_playerManager->enemies());
}

bool isRooted(const Player& unit) {
    return unit.kind() == DataKind::Base || isAnyOf(unit.id(), unitId::citizen, unitId::secondCitizen);
}

void hold(Player& unit) {
    unit.m_bCanChangeMotion = true;
    // The lock is opened around this call so that a unit held before can still be put into the
    // idle motion.
    unit.setMotion(Motion::Idle);
    unit.m_bCanChangeMotion = false;
}

void letWalk(Player& unit) {
    if (unit.isDying())
        return;
    unit.m_bCanChangeMotion = true;
    unit.setMotion(Motion::Walk);
}

void order(const UnitSnapshot& units, Motion motion) {
    for (Player* unit : units)
        unit->setMotion(motion);
}

void shove(Player& unit, Shove distance) {
    // With 300 for the others, each flies between 300 and 399 before scaling, so a crowd does not
    // land in one line. The main hero's distance is exact.
    const float length = unit.isMainHero() ? distance.hero : distance.others + static_cast<float>(draw(scatter));
    unit.setKnockBackForced(length * unit.m_graphics->m_scale, 1);
}

void startle(Player& unit) {
    unit.showEmoticon(art::gameUi::alarmed::row);
}

int draw(int count) {
    return VXRandomUtility::getRandomIntValue(0, count - 1);
}

} // namespace crowd
