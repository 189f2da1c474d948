/*
 * Builds the things that stand on the field: gates, barricades, guards, guns, zones, walls and
 * booths. The structures table gives each id its motion, place and blocking; addBarricade checks
 * that it can be built, occupies a slot, places the unit and gives it a side. setUpStructure then
 * adds what is special to the id and may override the side or flip, so it has to run after
 * takeSide. Gates are also remembered in m_myGate and m_enemyGate, and blockers are listed for the
 * side they belong to.
 */
#include "Game/data/GameTables.h"
#include "Game/units/Player.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/UnitIds.h"
#include "Game/units/UnitRows.h"
#include "Game/units/kinds/UnitFactory.h"
#include "Game/units/manager/Lane.h"
#include "Game/units/manager/Loadout.h"
#include "content/art/hero10_fx/wall.h"
#include "content/tables/base_unit.h"
#include "engine/core/Containers.h"
#include "engine/core/VXRandomUtility.h"
#include "engine/graphics/VXGraphics.h"

namespace {

constexpr std::array<std::string_view, 3> boothLooks{"phone_box", "BOX_2", "box_3"};
constexpr float guardScale = 0.8f;
constexpr float enemyGateScale = 1.1f;
constexpr float enemyGateRise = 100;
constexpr float boothSpread = 20;
constexpr int zoneStrikeRow = 2;
constexpr int zoneSkillCount = 2;

struct Structure {
    int id = noId;
    Motion motion = Motion::Idle;
    // From the centre of the lane at its own side's end, before the animation's scale. Without one it starts at the
    // origin, and most often its caller places it.
    std::optional<rt::Vec2> offset = {};
    // Only x is mirrored; the height is the same for both sides.
    bool mirroredForEnemy = false;
    // Lists the unit as a blocker of its own side. Some ids without this flag are listed by
    // setUpStructure instead.
    bool blocks = false;
};

constexpr std::array structures{
    Structure{unitId::myGate, Motion::Gen, rt::Vec2{20, -120}, true, true},
    Structure{unitId::frontBarricade, Motion::Walk, rt::Vec2{950, 60}, true, true},
    Structure{unitId::backBarricade, Motion::Walk, rt::Vec2{850, -60}, true, true},
    Structure{unitId::gateGuard, Motion::Walk, {}, true},
    Structure{unitId::secondGateGuard, Motion::Walk, {}, true},
    Structure{unitId::cannon, Motion::Walk, rt::Vec2{150, 160}, true},
    Structure{unitId::turret, Motion::Idle, {}, true, true},
    Structure{unitId::electricZone},
    Structure{unitId::gasZone},
    Structure{unitId::zombieWall},
    Structure{unitId::enemyGate, Motion::Walk},
    Structure{unitId::phoneBooth},
    Structure{unitId::secondPhoneBooth},
    Structure{unitId::summonedWall, Motion::Gen},
};

// With an animation scale of 2, the offset {20, -120} of myGate gives x 40 and a height 240 above
// the lane's centre. For the enemy x becomes the map's width less 40.
rt::Vec2 placeOf(const Structure& structure, const VXAnimationInfo& ani, bool enemySide) {
    const float scale = VXGraphics::Instance()->m_scale;
    if (structure.id == unitId::enemyGate)
        return {camera().m_mapWidth, camera().m_laneCenter - enemyGateRise * scale};
    if (isAnyOf(structure.id, unitId::phoneBooth, unitId::secondPhoneBooth)) {
        // The booth stands 0, 20 or 40 below the top of the lane at scale 1, in the middle of the
        // map.
        const auto steps = static_cast<float>(VXRandomUtility::getRandomIntValue(0, 2));
        return {camera().m_mapWidth / 2, camera().m_laneTop + boothSpread * scale * steps};
    }

    rt::Vec2 place = structure.offset ? rt::Vec2{0, camera().m_laneCenter} + *structure.offset * ani.scale : rt::Vec2{};
    if (enemySide && structure.mirroredForEnemy)
        place.x = camera().m_mapWidth - place.x;
    return place;
}

void takeSide(Player& unit, bool enemySide) {
    unit.m_bEnemySide = enemySide;
    unit.m_bFlip = enemySide;
    unit.m_facing = enemySide ? Facing::Left : Facing::Right;
}

void turnAround(Player& unit) {
    unit.m_facing = unit.m_facing == Facing::Left ? Facing::Right : Facing::Left;
}

void startAttackPeriod(Player& unit) {
    unit.setDelay(UnitTimer::Attack1, toSeconds(tables().getData(unit.id(), table::baseUnit::cooldown)));
}

// Runs after takeSide, so turning around makes the zone face its own side's end. The gas zone's
// flip is reversed as well, which leaves it flipped for the player and not for the enemy.
void setUpZone(Player& zone, const PlayerInfo& info) {
    turnAround(zone);
    zone.setAttackInfo(AttackIndex::Attack1, zoneStrikeRow);
    startAttackPeriod(zone);
    zone.m_bUntargetable = true;
    if (zone.id() == unitId::gasZone)
        zone.m_bFlip = !zone.m_bFlip;
    std::copy_n(info.m_skill.begin(), zoneSkillCount, zone.m_skill.begin());
}

} // namespace

// Every reason to refuse is checked before occupy, so a null result leaves no half-built unit
// behind. An id that is not in the structures table is refused too.
Player* PlayerManager::addBarricade(int id, int level, bool enemySide) {
    const auto structure = std::ranges::find(structures, id, &Structure::id);
    const int slot = findFreeSlot();
    if (structure == structures.end() || slot == noSlot || !tables().row(id))
        return nullptr;
    if (id == unitId::cannon && battlefield::battle().mode() == BattleMode::NoCannon)
        return nullptr;

    // A local info is used, so the shared m_tmpInfo keeps what a caller has put there.
    PlayerInfo info;
    info.set(UnitStat::Id, id);
    info.setKind(dataKindOf(id));
    info.set(UnitStat::Level, level);
    info.calBaseStat();
    VXAnimationInfo* ani = structureAni(info);
    if (!ani)
        return nullptr;

    Player& unit = occupy(slot, unitFactory::makeStructure(id));
    unit.init(info, ani, placeOf(*structure, *ani, enemySide));
    takeSide(unit, enemySide);
    unit.m_bMovable = false;
    unit.setMotion(structure->motion);
    if (structure->blocks)
        (enemySide ? m_enemyBlockers : m_myBlockers).push_back(&unit);
    setUpStructure(unit, info, enemySide);
    calHeroPassiveStat(&unit);
    return &unit;
}

VXAnimationInfo* PlayerManager::structureAni(const PlayerInfo& info) {
    // The hero that summons the wall has brought its art along.
    if (info.id() == unitId::summonedWall)
        return m_graphics->findAnimation(art::hero10Fx::name);
    if (info.id() != unitId::phoneBooth)
        return getPlayerAni(info.m_aniName);
    // A variant outside boothLooks gives no look, and then the booth is not built. The second
    // booth does not come this way and uses the name from its info.
    const std::string_view* look = elementAt(boothLooks, m_boxVariant);
    return look ? getPlayerAni(*look) : nullptr;
}

// The id comes from the unit itself, so init must have run. For ids without a case, what
// addBarricade has done is enough.
void PlayerManager::setUpStructure(Player& unit, const PlayerInfo& info, bool enemySide) {
    switch (unit.id()) {
    case unitId::myGate:
        (enemySide ? m_enemyGate : m_myGate) = &unit;
        unit.initHPGauge();
        // The gauge is set up for either side, but the bar is shown only on the player's gate.
        unit.m_bHpBar = !enemySide;
        break;
    case unitId::gateGuard:
    case unitId::secondGateGuard:
        loadout::bindFirstAttack(unit);
        startAttackPeriod(unit);
        // This replaces the scale, where the enemy gate multiplies it.
        unit.m_scale = guardScale;
        // The table does not mark guards as blocking, so this is where an enemy guard gets listed;
        // one on the player's side is not.
        if (enemySide)
            m_enemyBlockers.push_back(&unit);
        break;
    case unitId::turret:
        turnAround(unit);
        unit.setAttackInfo(AttackIndex::Attack1, zombieRow::attack1);
        startAttackPeriod(unit);
        break;
    case unitId::electricZone:
    case unitId::gasZone: setUpZone(unit, info); break;
    case unitId::zombieWall:
        turnAround(unit);
        unit.m_bUntargetable = true;
        // It stands in the way of both sides, whichever one it was built for.
        m_enemyBlockers.push_back(&unit);
        m_myBlockers.push_back(&unit);
        break;
    case unitId::enemyGate: setUpEnemyGate(unit, enemySide); break;
    case unitId::phoneBooth:
    case unitId::secondPhoneBooth: takeSide(unit, false); break;
    case unitId::summonedWall:
        takeSide(unit, false);
        // The wall belongs to the player's side either way; the requested side only decides how it
        // is drawn. This must follow takeSide, which sets the flip as well.
        unit.m_bFlip = enemySide;
        unit.m_ticker.reset(VXTicker::once);
        break;
    default: break;
    }
}

// As m_enemyGate it stops the army whether or not it is also listed as a blocker.
void PlayerManager::setUpEnemyGate(Player& gate, bool listAsBlocker) {
    // The gate is the enemy's whatever side was asked for; the requested side arrives here as
    // listAsBlocker. The flip set by takeSide is undone on the next line.
    takeSide(gate, true);
    gate.m_bFlip = false;
    gate.m_aim = Facing::Left;
    gate.m_bNoSkillName = true;
    m_enemyGate = &gate;
    gate.initHPGauge();
    gate.m_scale *= enemyGateScale;
    if (listAsBlocker)
        m_enemyBlockers.push_back(&gate);
}
