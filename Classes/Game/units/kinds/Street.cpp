#include "Game/units/kinds/Street.h"

#include "Game/units/GameMessageManager.h"
#include "Game/units/UnitArt.h"
#include "content/art/game_ui/street_events.h"

namespace street {

bool inTutorial() {
    return VXGraphics::Instance()->m_tutorialFocus.on;
}

bool rollPercent(int chance) {
    return battlefield::roll(0, 99) < chance;
}

Player* addStageEnemy(int id, PlayerManager::Place pos) {
    const StageInfo& stage = gameManager().m_stageInfo;
    return battlefield::units().addEnemy(id, stage.enemyLevel(), stage.m_enemyFactor, pos);
}

void callTruck() {
    if (Player* truck = addStageEnemy(unitId::truck))
        truck->m_bInvulnerable = true;
}

void raiseAlarm() {
    constexpr float bannerRise = 150;
    const VXGraphics* g = VXGraphics::Instance();
    GameMessageManager* messages = gameManager().m_gameMessageManager.get();
    if (GameMessage* banner = messages ? messages->findEmtpy() : nullptr) {
        banner->init(MessageKind::Banner, 0, battlefield::hudAni(), art::gameUi::alarmBanner::row, 0,
                     rt::Vec2{g->m_centerX, g->m_centerY - scaled(bannerRise)});
        banner->m_bUpperLayer = true;
    }
    showHeroEmoticon(emoticon::alarmed);
}

void showHeroEmoticon(int row) {
    if (Player* hero = battlefield::units().m_mainHero)
        hero->showEmoticon(row);
}

} // namespace street
