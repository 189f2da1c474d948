#include "Game/battle/GameManager.h"
#include "Game/battle/MapManager.h"
#include "Game/units/Player.h"
#include "Game/units/PlayerManager.h"
#include "engine/graphics/VXGraphics.h"

#include <algorithm>
#include <cmath>

namespace {

struct ZoomRange {
    float widest = 0;
    float closest = 0;

    // The zoom at which the spread fills that much of the screen. No spread at all is as close as it gets.
    float fitting(float spread, float screenSpan) const {
        return spread == 0 ? closest : std::clamp(screenSpan / spread, widest, closest);
    }
};

constexpr ZoomRange heroBattleZoom{1.0f, 1.5f};
constexpr float heroBattleFill = 0.9f;
constexpr ZoomRange armyZoom{0.7f, 0.75f};
constexpr float armyFocus = 0.4f; // of the way from its last unit to its first
constexpr float noArmyZoom = 0.9f;
constexpr ZoomRange escapeZoom{0.6f, 1.0f};
constexpr float escapeFill = 0.5f;

constexpr float panSpeed = 3;
constexpr float panSeconds = 5;

constexpr float farRight = 9'999'999; // beyond the end of any map

// The stretch of the lane on which some units stand. With none it is inside out, and its middle far to the right.
struct Spread {
    void add(const Player* unit) {
        if (!unit || unit->isDying() || unit->m_bUntargetable)
            return;
        left = std::min(left, unit->m_pos.x);
        right = std::max(right, unit->m_pos.x);
    }
    float width() const { return right - left; }
    float at(float share) const { return left + width() * share; }

    float left = farRight;
    float right = 0;
};

} // namespace

void MapManager::setMapPos(const Player* mainHero) {
    const GameManager& game = gameManager();
    switch (game.mode()) {
    case BattleMode::HeroBattle: setMapPos(getHeroModePos()); break;
    case BattleMode::WorldBoss:
        m_target = game.m_playerManager->m_boss;
        if (m_target)
            setMapPos(m_target->m_pos);
        break;
    case BattleMode::NormalStage: setMapPos(m_target ? m_target->m_pos : getOnlyUnitModePos()); break;
    default: setMapPos(m_target ? m_target->m_pos : mainHero ? mainHero->m_pos : m_mapPos); break;
    }
}

rt::Vec2 MapManager::getHeroModePos() {
    const PlayerManager& units = *gameManager().m_playerManager;
    if (units.m_drawCount == 0)
        return m_mapPos;
    Spread spread;
    for (int i = 0; i < units.m_drawCount; ++i)
        spread.add(units.getPlayer(i));
    m_zoomTarget = heroBattleZoom.fitting(spread.width(), heroBattleFill * m_graphics->m_width);
    return {spread.at(0.5f), m_mapHalfHeight};
}

rt::Vec2 MapManager::getOnlyUnitModePos() {
    if (m_panActive) {
        m_panHold -= gameManager().battleTime();
        m_panActive = m_panHold >= 0;
        return m_panPos;
    }

    const auto army = gameManager().m_playerManager->myUnits();
    if (army.empty())
        return m_mapPos;
    Spread spread;
    for (const Player* unit : army) {
        if (unit && unit->kind() < DataKind::EnemyHero)
            spread.add(unit);
    }
    // The camera step adds the lead once more, which keeps the army in the left of the view.
    if (spread.right == 0) {
        m_zoomTarget = noArmyZoom;
        return {m_leadOffset.x, m_mapHalfHeight};
    }
    m_zoomTarget = armyZoom.fitting(spread.width(), m_graphics->m_width);
    return {spread.at(armyFocus) + m_leadOffset.x, m_mapHalfHeight};
}

rt::Vec2 MapManager::getEscapeModePos() {
    const PlayerManager& units = *gameManager().m_playerManager;
    if (!units.m_mainHero)
        return m_mapPos;
    if (units.m_boss) {
        const float distance = std::abs(units.m_boss->m_pos.x - units.m_mainHero->m_pos.x);
        m_zoomTarget = escapeZoom.fitting(distance, escapeFill * m_graphics->m_width);
    }
    return units.m_mainHero->m_pos;
}

void MapManager::beginPan(float touchX) {
    m_panPos = {m_mapPos.x - m_leadOffset.x, m_mapPos.y};
    m_panLastX = touchX;
    m_panDragging = true;
}

void MapManager::movePan(float touchX) {
    if (!m_panDragging)
        return;
    m_panPos.x += (std::exchange(m_panLastX, touchX) - touchX) * panSpeed;
    holdPan();
}

void MapManager::endPan() {
    if (std::exchange(m_panDragging, false))
        holdPan();
}

void MapManager::holdPan() {
    m_panActive = true;
    m_panHold = panSeconds;
}
