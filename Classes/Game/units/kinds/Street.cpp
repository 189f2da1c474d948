/*
 * Gives the special kinds shared ways to add enemies at the battle's level and to announce them.
 * Callers need no checks of their own for a missing hero or a lack of free message slots.
 */
#include "Game/units/kinds/Street.h"

#include "Game/units/GameMessageManager.h"
#include "Game/units/UnitArt.h"
#include "content/art/game_ui/street_events.h"

namespace street {

bool inTutorial() {
    return VXGraphics::Instance()->m_tutorialFocus.on;
}

bool rollPercent(int chance) {
    // The roll runs from 0 to 99, so a chance of 0 never succeeds and 100 always does.
    return battlefield::roll(0, 99) < chance;
}

Player* addStageEnemy(int id, PlayerManager::Place pos) {
    const BattlefieldLink& battle = battlefield::battle();
    return battlefield::units().addEnemy(id, battle.enemyLevel(), battle.enemyFactor(), pos);
}

void callTruck() {
    if (Player* truck = addStageEnemy(unitId::truck))
        truck->m_bInvulnerable = true;
}

void raiseAlarm() {
    constexpr float bannerRise = 150;
    const VXGraphics* g = VXGraphics::Instance();
    GameMessageManager* messages = battlefield::battle().messages();
    if (GameMessage* banner = messages ? messages->findEmtpy() : nullptr) {
        banner->init(MessageKind::Banner, 0, battlefield::hudAni(), art::gameUi::alarmBanner::row, 0,
                     rt::Vec2{g->m_centerX, g->m_centerY - scaled(bannerRise)});
        banner->m_bUpperLayer = true;
    }
    // Stands outside the banner check, so the hero reacts even when no message slot is free.
    showHeroEmoticon(emoticon::alarmed);
}

void showHeroEmoticon(int row) {
    if (Player* hero = battlefield::units().m_mainHero)
        hero->showEmoticon(row);
}

} // namespace street
