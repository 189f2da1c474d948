/*
 * Puts heroes, army units, mines, items and guard-mode units on the battlefield. The versions that
 * take an id fill the shared m_tmpInfo through describe and pass it on; the versions that take a
 * PlayerInfo find a vacancy, occupy it, initialise the unit and then set it up for its side. When
 * there is no slot, or a needed animation or table row is lacking, they return null and occupy
 * nothing. Starting heights come from m_genCount, so the order of spawns decides which half of the
 * lane a unit gets.
 */
#include "Game/data/GameTables.h"
#include "Game/data/UserDataManager.h"
#include "Game/units/Battlefield.h"
#include "Game/units/PlayerHero.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/UnitIds.h"
#include "Game/units/kinds/PlayerItem.h"
#include "Game/units/kinds/PlayerMine.h"
#include "Game/units/kinds/UnitFactory.h"
#include "Game/units/manager/Lane.h"
#include "Game/units/manager/Loadout.h"
#include "content/tables/unit.h"
#include "engine/core/VXRandomUtility.h"
#include "engine/graphics/VXGraphics.h"

namespace {

// The lane is cut into twice this many steps.
constexpr int heightSteps = 3; // on each side of the lane's centre

constexpr float heroScale = 0.8f;
constexpr float zoomedHeroScale = 0.95f;
constexpr float zoomedArmyScale = 1.25f;

constexpr float heroBattleMargin = 50;
constexpr float busRunUp = 100;
constexpr float guardBusMargin = 200;
constexpr int guardStars = 2;

// For a lane 300 high one step is 50, so steps from -3 to 3 run from 150 above the centre to 150
// below it, which are the lane's edges.
float heightAt(int steps) {
    return camera().m_laneCenter + laneHeight() / (2 * heightSteps) * static_cast<float>(steps);
}

bool isBus(int id) {
    return isAnyOf(id, army::bus, army::secondBus);
}

ArmySubKind subKindOf(const PlayerInfo& info) {
    return static_cast<ArmySubKind>(info.getInt(UnitStat::SubKind));
}

// Null is a valid answer here: occupy then takes a plain unit from the pool.
std::unique_ptr<Player> makeArmyUnit(const PlayerInfo& info) {
    switch (subKindOf(info)) {
    case ArmySubKind::Hero: return std::make_unique<PlayerHero>();
    case ArmySubKind::Soldier: return unitFactory::makeSoldier(info.id());
    default: return nullptr;
    }
}

} // namespace

// Successive calls alternate between the two halves of the lane, with a random distance of one to
// three steps. Each call uses up a turn.
float PlayerManager::getGenPosY() {
    const int steps = VXRandomUtility::getRandomIntValue(1, heightSteps);
    return heightAt(m_genCount++ % 2 == 0 ? steps : -steps);
}

// Nothing random and no turn used: counts 0 to 5 give the steps -1, 2, -3, 1, -2 and 3, and then
// it repeats. Right after getGenPosY it picks the same half as that call did.
float PlayerManager::getGenPosY2() const {
    const int steps = m_genCount % heightSteps + 1;
    return heightAt(m_genCount % 2 == 0 ? -steps : steps);
}

// For a lane 300 high, measured from its top: Two gives 75 and 225, Three gives 0, 150 and 300,
// and the default gives 0, 100, 200 and 300. The index is not checked, so a larger one lands below
// the lane.
float PlayerManager::getGenPosYInHeroBattle(int index, HeroBattleLayout layout) const {
    const float height = laneHeight();
    const float top = camera().m_laneCenter - height / 2;
    const auto place = static_cast<float>(index);
    switch (layout) {
    case HeroBattleLayout::One: return camera().m_laneCenter;
    case HeroBattleLayout::Two: return top + height / 4 + height / 2 * place;
    case HeroBattleLayout::Three: return top + height / 2 * place;
    default: return top + height / 3 * place;
    }
}

// Returns the shared m_tmpInfo, so the result holds only until the next call. Only id, kind and
// level are written; other values stay as they were.
PlayerInfo& PlayerManager::describe(int id, DataKind kind, int level) {
    m_tmpInfo.set(UnitStat::Id, id);
    m_tmpInfo.setKind(kind);
    m_tmpInfo.set(UnitStat::Level, level);
    return m_tmpInfo;
}

Player* PlayerManager::addHero(int id, int level, Place pos, bool automatic) {
    if (!tables().row(id))
        return nullptr;
    PlayerInfo& info = describe(id, DataKind::Hero, level);
    info.calBaseStat();
    info.toString();
    info.initSkill();
    return addHero(&info, pos, automatic, false);
}

// A null info, a full field and missing art all end in an empty vacancy, before any slot is taken.
// Kinds other than Hero get a plain Player.
Player* PlayerManager::addHero(const PlayerInfo* info, Place pos, bool automatic, bool enemySide) {
    const Vacancy vacancy = info ? findVacancy(info->m_aniName) : Vacancy{};
    if (!vacancy)
        return nullptr;
    Player& hero = occupy(vacancy.slot,
                          info->kind() == DataKind::Hero ? std::make_unique<PlayerHero>() : std::make_unique<Player>());
    hero.init(*info, vacancy.ani, pos ? *pos : heroStart(automatic));
    setUpHero(hero, *info, automatic, enemySide);
    return &hero;
}

// The main hero's start does not use up a turn on the lane; an automatic hero's does. In a hero
// battle the automatic one starts near the right end of the map.
rt::Vec2 PlayerManager::heroStart(bool automatic) {
    if (!automatic)
        return mainHeroStart();
    const bool fromFarEnd = battlefield::battle().mode() == BattleMode::HeroBattle;
    return {fromFarEnd ? camera().m_mapWidth - heroBattleMargin : mainHeroStart().x, getGenPosY()};
}

void PlayerManager::setUpHero(Player& hero, const PlayerInfo& info, bool automatic, bool enemySide) {
    hero.setMotion(Motion::Gen);
    hero.m_bEnemySide = enemySide;
    hero.m_bMovable = false;
    hero.m_bAutoMove = automatic;
    hero.m_effectAni = m_commonHeroAni;
    // An automatic hero never becomes the main hero here; a caller that wants that assigns
    // m_mainHero itself.
    if (!automatic)
        m_mainHero = &hero;
    loadout::equipHero(hero, info);
    calHeroPassiveStat(&hero);
    hero.m_scale *= userData().m_options.zoomIn ? zoomedHeroScale : heroScale;
}

Player* PlayerManager::addArmy(int id, int level, Place pos, bool enemySide, int grade) {
    if (!tables().row(id))
        return nullptr;
    PlayerInfo& info = describe(id, DataKind::Army, level);
    // A grade of 0 leaves the stars in m_tmpInfo untouched.
    if (grade > 0)
        info.set(UnitStat::Stars, grade);
    info.initSkill();
    info.calBaseStat();
    return addArmy(&info, pos, enemySide);
}

Player* PlayerManager::addArmy(const PlayerInfo* info, Place pos, bool enemySide) {
    const Vacancy vacancy = info ? findVacancy(info->m_aniName) : Vacancy{};
    if (!vacancy)
        return nullptr;
    Player& unit = occupy(vacancy.slot, makeArmyUnit(*info));
    // The unit has not been initialised yet, so id and sub-kind are read from the info.
    if (isBus(info->id()) && subKindOf(*info) == ArmySubKind::Soldier)
        m_buses.push_back(&unit);
    unit.init(*info, vacancy.ani, pos ? *pos : armyStart(info->id(), enemySide));
    setUpArmy(unit, *info, enemySide);
    return &unit;
}

// At scale 1 a bus on the player's side starts at x -100 and so drives in from outside the map,
// while other units start at 0. Calling this takes a turn on the lane even if the caller moves the
// unit later.
rt::Vec2 PlayerManager::armyStart(int id, bool enemySide) {
    const float runUp = isBus(id) ? busRunUp * m_graphics->m_scale : 0;
    return {(enemySide ? camera().m_mapWidth : 0) - runUp, getGenPosY()};
}

void PlayerManager::setUpArmy(Player& unit, const PlayerInfo& info, bool enemySide) {
    const bool zombieArt = unit.subKind() == ArmySubKind::Zombie;
    unit.m_facing = enemySide ? Facing::Left : Facing::Right;
    unit.m_aim = zombieArt ? Facing::Left : Facing::Right;
    unit.setMotion(Motion::Walk);
    unit.m_bEnemySide = enemySide;
    unit.m_bAutoMove = true;
    // Zombie art is mirrored the other way round from the rest: a zombie is flipped on the
    // player's side and a soldier on the enemy's, while an enemy zombie and a player's soldier are
    // drawn as they are.
    unit.m_bFlip = enemySide != zombieArt;
    unit.m_bNoSkillName = enemySide;
    if (zombieArt)
        unit.set(UnitStat::Kind, DataKind::Zombie);
    if (unit.subKind() == ArmySubKind::Hero)
        unit.m_effectAni = m_commonHeroAni;
    if (userData().m_options.zoomIn)
        unit.m_scale *= zoomedArmyScale;

    loadout::equipArmy(unit, info);
    calHeroPassiveStat(&unit);
    if (battlefield::battle().isPlaying() && !enemySide && unit.isHero())
        info.playEffect();
    // The gauge is set up last, after equipment and passive values have been applied.
    unit.initHPGauge();
}

// Turns a unit already on the field into the new info without changing its slot or object, so
// pointers to it stay valid. The first unit with the same id is taken, whichever side it is on.
// The info must not be null.
Player* PlayerManager::updatePlayer(const PlayerInfo* info, rt::Vec2 pos, bool automatic) {
    const auto entry = std::ranges::find_if(m_players, [&](Player* unit) { return unit && unit->id() == info->id(); });
    VXAnimationInfo* ani = entry != m_players.end() ? getPlayerAni(info->m_aniName) : nullptr;
    if (!ani)
        return nullptr;

    Player& unit = **entry;
    // Read before init, so that the set-up below can restore the side whatever init does to it.
    const bool enemySide = unit.m_bEnemySide;
    unit.init(*info, ani, pos);
    if (info->kind() == DataKind::Hero)
        setUpHero(unit, *info, automatic, enemySide);
    else
        setUpArmy(unit, *info, enemySide);
    return &unit;
}

// The caller brings the animation; a null one makes the vacancy fail just as a full field does.
// The cast holds because occupy returns the very object passed to it.
PlayerMine* PlayerManager::addMine(const VXInteger& attack, const SkillInfo* skill, VXAnimationInfo* ani, int row,
                                   rt::Vec2 pos) {
    const Vacancy vacancy{findFreeSlot(), ani};
    if (!vacancy)
        return nullptr;
    auto& mine = static_cast<PlayerMine&>(occupy(vacancy.slot, std::make_unique<PlayerMine>()));
    mine.init(skill, ani, row, pos);
    mine.set(UnitStat::Attack, attack);
    mine.setMotion(Motion::Idle);
    mine.m_bMovable = false;
    return &mine;
}

// No animation is looked up here, so a free slot is all that is needed.
PlayerItem* PlayerManager::addItem(int id, rt::Vec2 pos, int value) {
    const int slot = findFreeSlot();
    if (slot == noSlot)
        return nullptr;
    auto& item = static_cast<PlayerItem&>(occupy(slot, std::make_unique<PlayerItem>()));
    item.init(id);
    item.m_value = value;
    item.m_pos = pos;
    item.m_bMovable = false;
    return &item;
}

Player* PlayerManager::addGuardModePlayer(DataKind type, int id, float x) {
    const int level = battlefield::battle().enemyLevel();
    Player* unit = nullptr;
    if (type == DataKind::Hero)
        unit = addGuardHero(id, level);
    else if (type == DataKind::Base)
        unit = addBarricade(id, level, false);
    else if (type == DataKind::Army)
        unit = isBus(id) ? addGuardBus(id, level) : addGuardArmy(id, level);
    if (!unit)
        return nullptr;

    // addGuardBus has already given the bus its own place, so x is ignored for it.
    if (unit != m_guardBus)
        unit->m_pos.x = x;
    unit->m_bGuard = true;
    return unit;
}

// It fights with the main hero's values.
Player* PlayerManager::addGuardHero(int id, int level) {
    m_tmpInfo.reset();
    describe(id, DataKind::Hero, level).calBaseStat();
    m_tmpInfo.playEffect();
    // Passed as automatic, so that m_mainHero is not replaced: its values are copied just below.
    Player* hero = addHero(&m_tmpInfo, {}, true, false);
    if (!hero)
        return nullptr;

    if (m_mainHero) {
        for (int slot = 0; slot < hero->slotCount(); ++slot)
            hero->set(slot, m_mainHero->get(slot));
        hero->m_words = m_mainHero->m_words;
        // The copy above has overwritten the id with the main hero's, so it is put back.
        hero->set(UnitStat::Id, id);
    }
    // The active skills begin with their full cool-down still to wait.
    for (int skill = 0; skill < PlayerInfo::firstPassiveSkill; ++skill)
        hero->setDelay(UnitTimer::Skill1 + skill, hero->m_skill[skill].m_coolTime);
    return hero;
}

Player* PlayerManager::addGuardBus(int id, int level) {
    Player* bus = addArmy(id, level, {}, false, 0);
    if (!bus)
        return nullptr;
    bus->m_pos = {camera().m_mapWidth - guardBusMargin * m_graphics->m_scale, camera().m_laneCenter - laneHeight() / 3};
    bus->m_facing = bus->m_aim = Facing::Left;
    bus->m_bFlip = true;
    // addGuardModePlayer compares against this to leave the position alone, so it has to be set
    // before the bus is returned.
    m_guardBus = bus;
    battlefield::battle().follow(bus, false);
    return bus;
}

Player* PlayerManager::addGuardArmy(int id, int level) {
    if (isAnyOf(id, unitId::citizen, unitId::secondCitizen)) {
        // They are never built, but take their turn on the lane.
        getGenPosY();
        return nullptr;
    }
    // Sub-kinds above Soldier are refused before addArmy can take a slot.
    if (tables().getData(id, table::unit::subKind) > static_cast<int>(ArmySubKind::Soldier))
        return nullptr;
    return addArmy(id, level, {}, false, guardStars);
}
