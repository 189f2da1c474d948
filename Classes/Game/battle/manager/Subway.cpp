/*
 * Sets up the subway fight, walks both sides to their lines and judges the result against a clock.
 * addSubwayUnits places the player's deck and the enemies of the current level;
 * drawGameInfinityModeStart then steps from the walk-in to the ready banner and releases the
 * units. From there procInfinityBattle checks for a win or a loss. The current level may be null,
 * in which case no enemies and no penalties are added.
 */
#include "Game/battle/GameManager.h"
#include "Game/battle/MapManager.h"
#include "Game/battle/manager/Crowd.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/InfinityBattleInfo.h"
#include "Game/units/GameMessageManager.h"
#include "Game/units/PlayerManager.h"
#include "engine/graphics/VXGraphics.h"

namespace {

constexpr float levelSeconds = 60;
constexpr float walkInSeconds = 5;
constexpr float subwayZoom = 0.9f;
constexpr float bossEase = 1.5f;

// A place some way from an end of the platform, in design pixels.
struct Scatter {
    float nearest = 0;
    float step = 0;
    int places = 0;

    // For enemyStart a draw of 3 gives 100 + 50 * 3 = 250, which is then scaled to the screen.
    float draw() const {
        return (nearest + step * static_cast<float>(crowd::draw(places))) * VXGraphics::Instance()->m_scale;
    }
};

constexpr Scatter enemyStart{100, 50, 5};
// Drawn anew in every frame, so the two lines form loosely.
constexpr Scatter armyLine{200, 5, 150};
constexpr Scatter enemyLine{400, 5, 150};

enum class StartStep { Begin, WalkingIn, Ready, End };

void addDeck(PlayerManager& units, NormalBattleInfo& deck, const INFINITY_LEVELDATA* level) {
    for (int slot = 0; slot < deck.m_slotSize; ++slot) {
        const PlayerInfo* info = deck.getSlot(slot);
        Player* unit = info ? units.addArmy(info, {}, false) : nullptr;
        // An empty slot or a unit that could not be made is passed over, so m_slotPlayer keeps the
        // deck's own slot numbers.
        if (!unit)
            continue;
        unit->m_pos = {0, units.getGenPosY2()};
        deck.m_slotPlayer[slot] = unit;
        if (!level)
            continue;
        // Penalties weigh on the player's units only; addEnemies applies none.
        for (const BuffInfo& penalty : level->m_penaltyBuffs) {
            if (penalty.type() != BuffType::None)
                PlayerManager::calPassiveSkillStat(&penalty, unit);
        }
    }
}

void addEnemies(PlayerManager& units, const INFINITY_LEVELDATA& level, float mapWidth) {
    for (const auto& [id, count] : level.m_enemyGroup) {
        // An id of 0 marks an empty entry and ends its loop at once, whatever its count.
        for (int i = 0; id != 0 && i < count; ++i) {
            if (Player* enemy = units.addEnemy(id, level.m_enemyLevel, 1))
                enemy->m_pos = {mapWidth - enemyStart.draw(), units.getGenPosY2()};
        }
    }
}

void setWalking(const UnitSnapshot& side) {
    for (Player* unit : side) {
        if (unit->m_motion != Motion::Walk)
            unit->setMotion(Motion::Walk);
    }
}

void stopAtLines(float mapWidth) {
    for (Player* unit : crowd::army()) {
        // A walker at 500 stops once its draw is below 60, since 200 + 5 * 60 = 500. The further
        // it goes, the likelier a stop becomes, and a stopped unit is not set walking again here.
        if (unit->m_motion == Motion::Walk && unit->m_pos.x > armyLine.draw())
            unit->setMotion(Motion::Idle);
    }
    for (Player* enemy : crowd::enemies()) {
        if (enemy->m_motion == Motion::Walk && enemy->m_pos.x < mapWidth - enemyLine.draw())
            enemy->setMotion(Motion::Idle);
    }
}

// Zombies that were talked into fighting for the player do not get to celebrate.
void killTurncoats() {
    // A Confuse buff that has run out does not count.
    const auto confuses = [](const Buff& buff) { return buff.m_bActive && buff.m_type == BuffType::Confuse; };
    for (Player* unit : crowd::army()) {
        if (!unit->isDying() && std::ranges::any_of(unit->buffSlots(), confuses))
            unit->setMotion(Motion::Die);
    }
}

} // namespace

void GameManager::preloadSubwayLevel() {
    if (const INFINITY_LEVELDATA* level = m_userData->m_subway->currentLevel()) {
        for (const auto& entry : level->m_enemyGroup)
            preload(entry.id);
    }
}

// The deck comes from the normal battle's data, not from the subway's.
void GameManager::addSubwayUnits() {
    const INFINITY_LEVELDATA* level = m_userData->m_subway->currentLevel();
    addDeck(*m_playerManager, *m_userData->m_normalBattle, level);
    if (level)
        addEnemies(*m_playerManager, *level, m_mapManager->m_mapWidth);
}

// Unlike every other start, this one runs on real time.
void GameManager::drawGameInfinityModeStart() {
    drawBannerFrame();
    // The banner is drawn even if the state has moved on, but then no step may run.
    if (m_state != BattleState::SubwayStart)
        return;
    switch (m_step.as<StartStep>()) {
    case StartStep::Begin:
        // The step changes before the work, so beginSubway runs once.
        m_step = StartStep::WalkingIn;
        beginSubway();
        break;
    case StartStep::WalkingIn:
        stopAtLines(m_mapManager->m_mapWidth);
        if (runTimer(m_graphics->m_deltaTime)) {
            showReadyBanner(m_graphics->m_bottomPanelHalfHeight);
            m_step = StartStep::Ready;
        }
        break;
    case StartStep::Ready:
        if (runTimer(m_graphics->m_deltaTime)) {
            m_step = StartStep::End;
            m_timer = 0;
        }
        break;
    case StartStep::End: releaseUnitsIntoPlay(); break;
    }
}

void GameManager::beginSubway() {
    m_mapManager->m_baseZoom = subwayZoom;
    m_timer = walkInSeconds;
    setWalking(crowd::army());
    setWalking(crowd::enemies());
    m_gameMessageManager->removeAll();
    m_stageInfo.m_enemyFactor = 1;
    // Fills every mode value, of which procInfinityBattle counts down TimeLeft.
    m_stageInfo.m_modeValues.fill(levelSeconds);

    const INFINITY_LEVELDATA* level = m_userData->m_subway->currentLevel();
    // The first enemy is taken for the boss, so the order of the level's group decides who gets
    // the entrance.
    if (Player* boss = m_playerManager->getEnemy(0); boss && level && level->hasBossEntrance()) {
        playBossEntrance(boss, bossEase);
        announceBoss(boss);
    }
}

void GameManager::procInfinityBattle() {
    if (!isPlaying())
        return;
    // A reference, so the countdown is kept in m_stageInfo. It runs on battle time: at speed 1.6
    // the 60 seconds pass in 37.5.
    float& timeLeft = m_stageInfo.m_modeValues[StageInfo::TimeLeft];
    timeLeft -= battleTime();
    // Tested before the clock, so clearing the last enemy in the frame where time runs out still
    // wins.
    if (m_playerManager->enemies().empty()) {
        killTurncoats();
        setState(BattleState::Won);
    } else if (timeLeft < 0 || std::ranges::all_of(m_playerManager->myUnits(), &Player::isDying)) {
        setState(BattleState::Lost);
    }
}
