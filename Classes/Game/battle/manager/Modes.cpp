/*
 * Holds the win and loss rules of the hero and world boss battles, and the opening of the hero
 * battle. The rule methods work only while the battle is being played, and end it by setting the
 * state. The opening runs through the HeroStartStep values kept in m_step, one small state machine
 * step per frame, until it sets Playing and sends both sides walking.
 */
#include "Game/battle/GameManager.h"
#include "Game/battle/InGameUI.h"
#include "Game/battle/MapManager.h"
#include "Game/battle/manager/Crowd.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/data/decks/WorldBossBattleInfo.h"
#include "Game/units/GameMessageManager.h"
#include "Game/units/PlayerManager.h"
#include "engine/graphics/VXGraphics.h"

namespace {

constexpr float faceOffZoom = 0.8f;
constexpr float faceOffZoomSeconds = 0.5f;
constexpr float faceOffZoomHold = 1;
constexpr float faceOffSeconds = 2;
constexpr float readySeconds = 3;

enum class HeroStartStep { Aim, Settle, FaceOff, Ready };

bool allFallen(std::span<const WeakPtr<Player>> side) {
    // A unit that no longer exists counts as fallen, and so does a side with no units at all.
    return std::ranges::all_of(side, [](const Player* unit) { return !unit || unit->isDying(); });
}

bool isOnField(const PlayerInfo* deckUnit) {
    // Matched by unit id, so one living or dying unit of that kind in the list is enough. An empty
    // slot is never on the field.
    return deckUnit && std::ranges::any_of(gameManager().m_playerManager->myUnits(), [&](const Player* unit) {
               return unit->id() == deckUnit->getInt(UnitStat::Id);
           });
}

// A quarter of the screen ahead of the foremost unit.
float xAheadOfArmy(float margin) {
    float x = 0;
    for (const Player* unit : crowd::army()) {
        if (unit->m_pos.x > x + margin)
            x = unit->m_pos.x + margin;
    }
    return x;
}

} // namespace

void GameManager::procHeroBattle() {
    if (!isPlaying())
        return;
    const std::span<const WeakPtr<Player>> fighters = m_userData->m_heroBattle->m_battlePlayers;
    const std::size_t perSide = fighters.size() / 2;
    // The list holds one side in its first half and the opponents in its last: of 10 fighters, the
    // last 5 are checked for the win. This goes first, so if both sides have fallen the battle is
    // won.
    if (allFallen(fighters.last(perSide)))
        setState(BattleState::Won);
    else if (allFallen(fighters.first(perSide)))
        setState(BattleState::Lost);
}

void GameManager::procGuildBossBattle() {
    if (!isPlaying())
        return;
    procWorldBossClock();
    if (std::ranges::none_of(m_userData->m_normalBattle->m_slotUnit, isOnField))
        setState(BattleState::Lost);
    // Checked last, even in a frame where the clock or the empty field has just set Lost.
    winIfFallen(m_playerManager->m_boss);
}

void GameManager::procWorldBossClock() {
    WorldBossBattleInfo& record = *m_userData->m_worldBoss;
    Player* boss = m_playerManager->m_boss;
    // procBattle stands before the boss test so that the clock keeps running when there is no
    // boss.
    if (record.procBattle(battleTime()) && boss) {
        boss->get(UnitStat::Attack) *= record.attackGrowth();
        boss->get(UnitStat::LowAttack) *= record.attackGrowth();
        // The spread is worked out anew from the grown values. With attack 100, low attack 80 and
        // a growth of 1.5 they become 150 and 120, and the spread goes from 20 to 30.
        boss->set(UnitStat::AttackSpread, boss->get(UnitStat::Attack) - boss->get(UnitStat::LowAttack));
    }
    // Exactly zero seconds still counts as playing.
    if (record.m_battleTime < 0)
        setState(BattleState::Lost);
}

void GameManager::drawGameHeroModeStart() {
    m_mapManager->drawDownLayer();
    m_playerManager->calDrawOrder();
    // Comes between the two map layers because it also draws the units, which belong under the
    // upper one.
    procHeroModeStart();
    m_mapManager->drawUpLayer();
    InGameUI::Instance()->drawGameUI();
    m_gameMessageManager->paint();
    m_gameMessageManager->postPaint();
}

void GameManager::procHeroModeStart() {
    MapManager& map = *m_mapManager;
    switch (m_step.as<HeroStartStep>()) {
    case HeroStartStep::Aim:
        map.m_mapPos = {xAheadOfArmy(m_graphics->m_centerX / 2), 0};
        map.setMapPos(map.m_mapPos);
        map.setZoom(ZoomKind::Out, faceOffZoom, faceOffZoomSeconds, faceOffZoomHold);
        // While no main hero is set, moveCamera passes none to setMapPos, so the view isn't tied
        // to one.
        m_playerManager->m_mainHero = nullptr;
        m_step = HeroStartStep::Settle;
        break;
    // Lasts a single frame and starts the 2 second face-off timer.
    case HeroStartStep::Settle:
        m_step = HeroStartStep::FaceOff;
        m_timer = faceOffSeconds;
        drawUnits();
        break;
    case HeroStartStep::FaceOff:
        m_playerManager->paint();
        map.setMapPos(map.getHeroModePos());
        // The 3 seconds of Ready start only when the face-off has run out, so about 5 seconds pass
        // before the fight.
        if (runTimer(battleTime())) {
            m_step = HeroStartStep::Ready;
            m_timer = readySeconds;
            showReadyBanner(m_graphics->m_bottomPanelHalfHeight);
        }
        break;
    case HeroStartStep::Ready:
        map.setMapPos(map.getHeroModePos());
        drawUnits();
        if (runTimer(battleTime())) {
            // Both armies are set walking in the same frame that the state becomes Playing, so
            // neither side gets a head start.
            setState(BattleState::Playing);
            crowd::order(crowd::army(), Motion::Walk);
            crowd::order(crowd::enemies(), Motion::Walk);
        }
        break;
    }
}

void GameManager::showReadyBanner(float y) {
    m_gameMessageManager->addGameMessage(MessageKind::Ready, 0, nullptr, 0, 0, rt::Vec2{m_graphics->m_centerX, y});
}
