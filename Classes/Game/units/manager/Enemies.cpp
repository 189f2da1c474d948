/*
 * Brings enemies onto the field. PlayerManager::addEnemy checks that a unit can be made, builds
 * and initialises it, then lets setUpEnemy and stageEntrance settle its side, pose and place
 * before its skills and passives are added. The steps build on each other: the passives read the
 * side, and the entrance overrides the general set-up. Pieces of a split enemy come in by the same
 * path through spawnSplitPiece.
 */
#include "Game/data/GameTables.h"
#include "Game/data/UserDataManager.h"
#include "Game/units/PlayerHero.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/UnitIds.h"
#include "Game/units/kinds/TruckCargo.h"
#include "Game/units/kinds/UnitFactory.h"
#include "Game/units/manager/Lane.h"
#include "Game/units/manager/Loadout.h"
#include "content/tables/zombie.h"
#include "engine/core/VXRandomUtility.h"
#include "engine/graphics/VXGraphics.h"

namespace {

// The values must match the kind column of the zombie table, whose number is cast straight to this
// type. Kinds without a name here simply equal neither.
enum class ZombieKind { Blocker = 3, Hero = 4 };

constexpr float zoomedEnemyScale = 1.3f;
constexpr float gateMargin = 50;
constexpr float bossTruckRunUp = 100;
constexpr int dropZonesPerScreen = 5;
// Where a unit waits while an effect carries it in.
constexpr rt::Vec2 offMap{10'000, -10'000};

// Both ends can come up; dropZoneFrom needs that to reach its fifth place.
float randomSteps(int min, int max) {
    return static_cast<float>(VXRandomUtility::getRandomIntValue(min, max));
}

// One of five places, a fifth of the screen apart.
float dropZoneFrom(float x, int firstStep = 1) {
    // With a screen 1000 wide the step is 200. From x = 300 the places are 500 to 1300 for a first
    // step of 1, and 700 to 1500 for a first step of 2.
    const float step = VXGraphics::Instance()->m_width / dropZonesPerScreen;
    return x + step * randomSteps(firstStep, firstStep + dropZonesPerScreen - 1);
}

// The saved height is taken from the present one, so init must have given the unit its y before
// this runs.
void dropFromSky(Player& enemy, Motion motion, float x) {
    enemy.setMotion(motion);
    enemy.m_pos.x = x;
    enemy.m_savedPos.y = enemy.m_pos.y - VXGraphics::Instance()->m_height;
}

} // namespace

Player* PlayerManager::addEnemy(int id, int level, float multiplier, Place pos) {
    // Each refusal returns before occupy, so a failed call puts no unit into a slot.
    if (findFreeSlot() == noSlot || dataKindOf(id) != DataKind::Zombie)
        return nullptr;
    const DataRow row = tables().row(id);
    if (!row)
        return nullptr;
    PlayerInfo& info = describe(id, DataKind::Zombie, level);
    info.calBaseStat(multiplier);
    const Vacancy vacancy = findVacancy(info.m_aniName);
    if (!vacancy)
        return nullptr;

    const auto kind = static_cast<ZombieKind>(row[table::zombie::kind]);
    const bool isHero = kind == ZombieKind::Hero;
    // Enemy heroes bypass the factory, which does not cover their ids.
    Player& enemy = occupy(vacancy.slot, isHero ? std::make_unique<PlayerHero>() : unitFactory::makeZombie(id, level));
    // A given place is only a starting point: stageEntrance still overwrites it for kinds such as
    // diggers and fallers.
    enemy.init(info, vacancy.ani, pos ? *pos : enemyStart());
    setUpEnemy(enemy, isHero);
    loadout::equipEnemy(enemy, info, row, isHero);

    // Runs after the entrance, so a blocker stands in the middle of the lane whatever y it was
    // given.
    if (kind == ZombieKind::Blocker)
        enemy.m_pos.y = camera().m_laneCenter;
    if (kind == ZombieKind::Blocker || (!isHero && std::ranges::count(unitId::bossTrucks, id) > 0))
        m_blockerEnemy = &enemy;
    if (std::ranges::count(unitId::walkingBlockers, id) > 0)
        m_enemyBlockers.push_back(&enemy);

    // Has to follow setUpEnemy, because buffs are matched against m_bEnemySide. Infected citizens
    // have it cleared there and so get the player's bonus as well.
    calHeroPassiveStat(&enemy);
    if (battlefield::battle().isPlaying())
        info.playEffect();
    return &enemy;
}

// A sub gate takes precedence over the map's end. Without one, on a map 3000 wide at scale 1,
// enemies start at 2950 if the enemy gate stands and at 3000 if not.
rt::Vec2 PlayerManager::enemyStart() {
    if (m_subGate)
        return {m_subGate->m_pos.x, getGenPosY()};
    return {camera().m_mapWidth - (m_enemyGate ? gateMargin * m_graphics->m_scale : 0), getGenPosY()};
}

void PlayerManager::setUpEnemy(Player& enemy, bool isHero) {
    enemy.m_bEnemySide = true;
    enemy.m_facing = Facing::Left;
    // A hero's art faces right.
    enemy.m_aim = isHero ? Facing::Right : Facing::Left;
    enemy.m_bFlip = isHero;
    enemy.m_bAutoMove = isHero;
    enemy.m_bNoSkillName = !isHero;
    enemy.m_bMovable = true;
    enemy.m_bInvulnerable = enemy.id() == unitId::escapeBoss && battlefield::battle().stageKind() == StageKind::Escape;
    enemy.setMotion(Motion::Walk);
    // Comes after the general side, targeting and motion are set, since the cases in it replace
    // those for some kinds.
    stageEntrance(enemy);
    if (userData().m_options.zoomIn)
        enemy.m_scale *= zoomedEnemyScale;
}

void PlayerManager::stageEntrance(Player& enemy) {
    // A quarter of the screen left of the camera. With the camera at 1000, a width of 1000 and
    // m_centerX at 500 this is 750, so dropZoneFrom gives 950 to 1750.
    const float inView = camera().m_mapPos.x - m_graphics->m_centerX / 2;
    const float ahead = m_mainHero ? m_mainHero->m_pos.x + m_graphics->m_width : inView;
    const bool atBus = !m_buses.empty();

    switch (enemy.id()) {
    case unitId::infectedCitizen:
    case unitId::secondInfectedCitizen:
        enemy.m_bEnemySide = false;
        // Leaves the unit out of both side lists in listUnit, while it is still drawn.
        enemy.m_bUntargetable = true;
        enemy.set(UnitStat::Look, VXRandomUtility::getRandomIntValue(0, 1));
        break;
    case unitId::digger:
    case unitId::secondDigger:
        enemy.setMotion(Motion::GenUnderGround);
        // Near a bus the digger comes up a third or two thirds of m_centerX to its right: 160 or
        // 320 when m_centerX is 480.
        enemy.m_pos.x = atBus ? randomBusX() + m_graphics->m_centerX / 3 * randomSteps(1, 2) : dropZoneFrom(ahead);
        break;
    case unitId::faller:
        dropFromSky(enemy, Motion::GenAirborne, atBus ? dropZoneFrom(randomBusX(), 2) : dropZoneFrom(ahead));
        break;
    case unitId::fallingSpider: dropFromSky(enemy, Motion::Gen, dropZoneFrom(atBus ? randomBusX() : inView)); break;
    case unitId::fallingEgg: dropFromSky(enemy, Motion::Gen, dropZoneFrom(atBus ? randomBusX() : ahead)); break;
    case unitId::stomper:
        enemy.setMotion(Motion::GenAirborne);
        enemy.m_pos.x = dropZoneFrom(ahead);
        enemy.m_bUntargetable = true;
        break;
    case unitId::truck: enemy.m_pos = {camera().m_mapPos.x + m_graphics->m_width, camera().m_laneCenter}; break;
    case unitId::glider:
        enemy.setMotion(Motion::GenOnScreen);
        enemy.m_pos = offMap;
        break;
    case unitId::summonedDigger:
    case unitId::dropStone: enemy.setMotion(Motion::Gen); break;
    default:
        // The subway boss truck is left at the place that init gave it; the other boss trucks
        // start beyond the map's right end.
        if (std::ranges::count(unitId::bossTrucks, enemy.id()) > 0 && enemy.id() != unitId::subwayBossTruck)
            enemy.m_pos = {camera().m_mapWidth + bossTruckRunUp * m_graphics->m_scale, camera().m_laneCenter};
    }
}

// Needs at least one bus, or the index range is empty. stageEntrance calls it only when atBus
// holds.
float PlayerManager::randomBusX() const {
    return m_buses[VXRandomUtility::getRandomIntValue(0, static_cast<int>(m_buses.size()) - 1)]->m_pos.x;
}

int PlayerManager::splitPieceOf(int id) {
    return isAnyOf(id, unitId::bloater, unitId::secondBloater) ? unitId::bloaterPiece
           : id == unitId::splitter                            ? unitId::splitterPiece
           : id == unitId::carrier                             ? unitId::carrierPiece
                                                               : noId;
}

std::vector<int> PlayerManager::kindsBroughtBy(int id) {
    std::vector<int> kinds;
    // The cargo is assigned first because assign replaces the contents; a split piece is then
    // added behind it.
    if (id == unitId::truck || std::ranges::count(unitId::bossTrucks, id) > 0)
        kinds.assign(TruckCargo::passengers.begin(), TruckCargo::passengers.end());
    if (const int piece = splitPieceOf(id); piece != noId)
        kinds.push_back(piece);
    return kinds;
}

void PlayerManager::spawnSplitPiece(const Player& unit) {
    constexpr float bloaterReach = 380;
    const bool isBloater = isAnyOf(unit.id(), unitId::bloater, unitId::secondBloater);
    const int pieceId = splitPieceOf(unit.id());
    // Only a unit on the enemy side leaves a piece, at its own level and with multiplier 1. If
    // addEnemy refuses, for example on a full field, there is none.
    Player* piece = pieceId != noId && unit.m_bEnemySide ? addEnemy(pieceId, unit.level(), 1, unit.m_pos) : nullptr;
    if (!piece)
        return;
    if (isBloater) {
        // At scale 1.3 the shift is 494. The parent's scale then replaces the piece's own, which
        // keeps the two the same size.
        piece->m_pos.x += unit.m_scale * (piece->m_bFlip ? bloaterReach : -bloaterReach);
        piece->m_scale = unit.m_scale;
    }
    piece->m_bFlip = unit.m_bFlip;
}
