/*
 * Rebuilds the unit lists once a frame and draws the units from them. calDrawOrder, called by
 * prePaint, removes the units marked for it, files the rest by role, sorts them and finds how far
 * each side has come. The later passes and the index getters read those lists, so prePaint has to
 * run first in a frame. An index is good only until the next rebuild.
 */
#include "Game/data/Animations.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/units/BulletManager.h"
#include "Game/units/FXManager.h"
#include "Game/units/Player.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/UnitIds.h"
#include "Game/units/manager/Lane.h"
#include "content/art/game_ui/map.h"
#include "content/art/menu_unit/level_up.h"
#include "engine/core/VXRandomUtility.h"
#include "engine/graphics/ScopedState.h"

#include <algorithm>
#include <functional>

namespace {

// With no enemy to count, the enemy front lies ten map widths out, beyond any place on the map.
constexpr float noEnemyFrontInMaps = 10;
constexpr float furthestTarget = 99'999;
constexpr float levelUpSize = 2;
constexpr float miniMapRise = 200;

// Stable, and unlike std::stable_sort it needs no buffer.
template <typename List, typename Compare, typename Key>
void sortFirst(List& list, int count, Compare compare, Key key) {
    // An insertion sort over the first count entries; what lies behind them is left over from
    // earlier frames. For 5, 3, 4 in rising order, 3 moves before 5, then 4 goes between them.
    // Equal keys keep their order, as upper_bound lands behind them.
    for (auto entry = list.begin(); entry != list.begin() + count; ++entry)
        std::rotate(std::ranges::upper_bound(list.begin(), entry, std::invoke(key, *entry), compare, key), entry,
                    entry + 1);
}

float xOf(const Player* unit) {
    return unit->m_pos.x;
}

Player* entryOf(std::span<Player* const> list, int index) {
    // A negative index turns into a huge unsigned number, so this one comparison rejects both
    // ends.
    return static_cast<std::size_t>(index) < list.size() ? list[index] : nullptr;
}

void drawLevelUp(Player& unit) {
    VXGraphics* g = unit.m_graphics;
    const ScopedAniSize sized(g, camera().m_mapScale * unit.m_scale * levelUpSize);
    if (g->drawAni(findOrLoadAnimation(art::menuUnit::name), unit.m_screenPos, art::menuUnit::unitLevelUp::row,
                   &unit.m_levelUpTicker)) {
        // The flag falls and the ticker rewinds when the row ends, so the next level-up plays from
        // its first frame.
        unit.m_bLevelUp = false;
        unit.m_levelUpTicker.reset(VXTicker::once);
    }
}

} // namespace

void PlayerManager::calDrawOrder() {
    m_drawCount = m_enemyCount = m_myCount = m_itemCount = 0;
    for (int slot = 0; slot < maxPlayers; ++slot) {
        if (!m_players[slot])
            continue;
        // Units leave here, before the lists are filled, so no list of this frame holds a removed
        // one.
        if (m_players[slot]->m_bRemove)
            remove(slot);
        else
            listUnit(slot);
    }
    sortLists();
    findFrontLines();
}

// vacate comes last because the steps before it still read the unit. The slot is thus still taken
// while a split piece looks for its own. A piece put in a later slot is listed in this same sweep,
// one in an earlier slot in the next frame.
void PlayerManager::remove(int slot) {
    Player& unit = *m_players[slot];
    if (battlefield::battle().mode() == BattleMode::HeroBattle)
        userData().m_heroBattle->markDown(&unit);
    checkTarget(&unit);
    unit.clearWeakPtrs();
    spawnSplitPiece(unit);
    vacate(slot);
}

void PlayerManager::listUnit(int slot) {
    Player* unit = m_players[slot];
    // The fraction of y is cut off: 120.9 and 120.2 both count as 120.
    m_drawList[m_drawCount++] = {slot, static_cast<int>(unit->m_pos.y)};
    // Tested first, so an item goes to the item list even when it is untargetable.
    if (unit->m_bItem)
        m_itemList[m_itemCount++] = unit;
    else if (unit->m_bUntargetable)
        return;
    else if (unit->m_bEnemySide)
        m_enemyList[m_enemyCount++] = unit;
    else
        m_myList[m_myCount++] = unit;
}

void PlayerManager::sortLists() {
    // With enemies on both sides, those that the main hero faces come first.
    if (battlefield::battle().mode() != BattleMode::Surrounded || (m_mainHero && !m_mainHero->m_bFlip))
        sortFirst(m_enemyList, m_enemyCount, std::less(), xOf);
    else if (m_mainHero)
        sortFirst(m_enemyList, m_enemyCount, std::greater(), xOf);

    sortFirst(m_myList, m_myCount, std::greater(), xOf);
    if (m_orderDirty)
        sortFirst(m_drawList, m_drawCount, std::less(), &DRAW_ENTRY::y);
}

void PlayerManager::findFrontLines() {
    m_enemyFront = camera().m_mapWidth * noEnemyFrontInMaps;
    for (const Player* enemy : enemies()) {
        // Dying units and drop stones hold no ground, though they may still be in the list.
        if (!enemy->isDying() && enemy->id() != unitId::dropStone)
            m_enemyFront = std::min(m_enemyFront, enemy->m_pos.x);
    }
    m_myFront = noMyFront;
    for (const Player* unit : myUnits()) {
        if (!unit->isDying())
            m_myFront = std::max(m_myFront, unit->m_pos.x);
    }
}

// Reads the count anew each time, since a visit may empty the field.
template <typename Visit>
void PlayerManager::forEachDrawn(Visit visit) {
    // The draw list holds slot numbers, not units, so a listed slot must stay filled until its
    // turn in the pass.
    for (int index = 0; index < m_drawCount; ++index)
        std::invoke(visit, *getPlayer(index));
}

void PlayerManager::prePaint() {
    calDrawOrder();
    forEachDrawn(&Player::prePaint);
}

void PlayerManager::paint() {
    // The clock moves with this call, so paint must run once a frame for it to keep battle time.
    m_clock += battlefield::battle().battleTime();
    forEachDrawn(&Player::paint);
}

void PlayerManager::postPaint() {
    forEachDrawn([](Player& unit) {
        unit.postPaint();
        if (unit.m_bLevelUp && !unit.isDying())
            drawLevelUp(unit);
    });
}

void PlayerManager::drawPlayerHP() {
    if (!isAnyOf(battlefield::battle().mode(), BattleMode::HeroBattle, BattleMode::NoGauges))
        forEachDrawn(&Player::drawHP);
}

void PlayerManager::drawPlayerMapPos() {
    namespace map = art::gameUi::miniMap;
    m_graphics->drawAniOneFrame(battlefield::hudAni(), m_graphics->m_centerX,
                                m_graphics->m_centerY - miniMapRise * m_graphics->m_scale, map::row, map::strip);
    forEachDrawn(&Player::drawMapPos);
}

Player* PlayerManager::getEnemy(int index) const {
    return entryOf(enemies(), index);
}

Player* PlayerManager::getHero(int index) const {
    return entryOf(myUnits(), index);
}

Player* PlayerManager::getItem(int index) const {
    return entryOf(std::span(m_itemList).first(m_itemCount), index);
}

Player* PlayerManager::getPlayer(int index) const {
    return index >= 0 && index < m_drawCount ? m_players[m_drawList[index].slot] : nullptr;
}

Player* PlayerManager::findNearbyPlayer(const Player* unit, bool toEnemies) const {
    Player* nearest = nullptr;
    float nearestDistance = furthestTarget;
    for (Player* other : side(toEnemies)) {
        // Enemies are looked for to the right and own units to the left. From 500, enemies at 450,
        // 620 and 900 give -50, 120 and 400, so the one at 620 wins. Zero is refused too, which
        // rules out the unit itself.
        const float distance = toEnemies ? xOf(other) - xOf(unit) : xOf(unit) - xOf(other);
        if (distance > 0 && distance < nearestDistance && other->canHit()) {
            nearest = other;
            nearestDistance = distance;
        }
    }
    return nearest;
}

Player* PlayerManager::findRndPlayer(const Player*, bool toEnemies) const {
    const auto units = side(toEnemies);
    return entryOf(units, VXRandomUtility::getRandomIntValue(0, static_cast<int>(units.size()) - 1));
}

// Clears the pointers to a unit that is about to go, so that nobody follows them once its slot is
// vacated. Effects and bullets are asked only if the battle has them.
void PlayerManager::checkTarget(const Player* unit) {
    for (Player* other : m_players) {
        if (other && other->m_attackTarget == unit)
            other->m_attackTarget = nullptr;
    }
    if (auto* effects = battlefield::battle().effects())
        effects->checkPlayer(unit);
    if (auto* bullets = battlefield::battle().bullets())
        bullets->checkOwner(unit);
    // A bus left in its list would still be picked by randomBusX as a landing place.
    for (auto* list : {&m_myBlockers, &m_enemyBlockers, &m_buses})
        std::erase(*list, unit);
}
