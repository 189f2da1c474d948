/*
 * Brings new units onto the field from a hit frame: a copy of a hero, a wall or units named by id.
 * In each case the unit manager creates the unit and may return none, in which case nothing more
 * happens. The code then sets side, position and direction on the new unit, since the manager
 * isn't told the place. A life time taken from the skill limits how long a summoned unit stays.
 */
#include "Game/units/Player.h"

#include "Game/data/Ratio.h"
#include "Game/units/Battlefield.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/UnitIds.h"

using battlefield::roll;

namespace {

constexpr std::string_view copyingHero = "hero7";
constexpr std::string_view wallBuildingHero = "hero10";
constexpr float wallSize = 0.7f;
// Of the lane's height.
constexpr float copyOffset = 0.2f;

float lifeTimeOf(const SkillInfo& skill) {
    return toSeconds(skill.getInt(SkillStat::Duration));
}

// The first roll chooses between the middle line and a shift, the second its direction. With a
// lane 100 high, the copy stands in the middle half of the time and otherwise 20 to either side.
float rollCopyY() {
    const MapView& map = battlefield::map();
    const float offset = (map.m_laneBottom - map.m_laneTop) * copyOffset * static_cast<float>(roll(0, 1));
    return map.m_mapHalfHeight + (roll(0, 1) == 0 ? offset : -offset);
}

// The wall gets the hero's level, side and direction, and 0.7 of its scale.
void buildWall(const Player& hero, const SkillInfo* skill, const HITRECT& area) {
    Player* wall = battlefield::units().addBarricade(unitId::summonedWall, hero.level(), false);
    if (!wall)
        return;
    wall->m_pos = {hero.m_pos.x + area.centerX, hero.m_pos.y};
    wall->m_bEnemySide = hero.m_bEnemySide;
    wall->m_bFlip = hero.m_bFlip;
    wall->m_scale = wallSize * hero.m_scale;
    if (!skill)
        return;
    for (const BuffInfo& buff : skill->m_buffInfo) {
        // Replaces the rate that the wall got from its own stats. If there are several such buffs,
        // the last one counts.
        if (buff.type() == BuffType::Reflect)
            wall->m_reflectRate = ratioToFloat(buff.amount());
    }
}

} // namespace

void Player::doTYPE_ATT_ADD_PLAYER(const SkillInfo* skill, const HITRECT& area) {
    // Other heroes and other skills do nothing here.
    if (!isHero() || aniName() != copyingHero || !skill || skill->id() != skillId::heroCopy)
        return;
    PlayerManager& owner = battlefield::units();
    // m_tmpInfo is a scratch object shared through the manager, so each copy overwrites it. It
    // takes the hero's stats, and calBaseStat has to run on them before addHero reads the result.
    static_cast<Stat&>(owner.m_tmpInfo) = *this;
    owner.m_tmpInfo.calBaseStat();
    Player* copy = owner.addHero(&owner.m_tmpInfo, {}, true, false);
    if (!copy)
        return;
    copy->m_pos = {m_pos.x + area.centerX, rollCopyY()};
    copy->m_facing = m_facing;
    copy->m_aim = m_aim;
    copy->m_bEnemySide = m_bEnemySide;
    copy->m_bFlip = m_bFlip;
    copy->m_lifeTime = lifeTimeOf(*skill);
    for (const UnitTimer cooldown : {UnitTimer::Skill1, UnitTimer::Skill2, UnitTimer::Skill3})
        copy->stopDelay(cooldown);
}

void Player::doTYPE_ATT_GEN(const SkillInfo* skill, const HITRECT& area, int id, int count) {
    // For this hero the id and the count aren't used: each call builds one wall.
    if (isHero() && aniName() == wallBuildingHero)
        return buildWall(*this, skill, area);
    // For a reinforcement this isn't a point: x is where the stretch begins and y is its width,
    // which doScheduleGen unpacks again.
    const rt::Vec2 offset = id == unitId::reinforcement ? rt::Vec2{area.x, area.width} : area.center();
    for (int i = 0; i < count; ++i)
        doScheduleGen(*this, id, offset, level(), skill, m_bEnemySide);
}

void Player::doScheduleGen(const Player& source, int id, rt::Vec2 offset, int level, const SkillInfo* skill,
                           bool enemySide) {
    PlayerManager& owner = battlefield::units();
    // The id alone decides who creates the unit. addEnemy isn't told a side, so m_bEnemySide is
    // set again below for both.
    Player* unit = dataKindOf(id) == DataKind::Zombie ? owner.addEnemy(id, level, battlefield::battle().enemyFactor())
                                                      : owner.addArmy(id, level, {}, enemySide, 0);
    if (!unit)
        return;
    unit->m_bEnemySide = enemySide;
    // The place is counted from this unit, while the direction is taken from source, which may be
    // another one.
    unit->m_pos = {m_pos.x + offset.x, m_pos.y};
    // A reinforcement's offset is the stretch that it may appear in: its start and its width.
    if (id == unitId::reinforcement)
        unit->m_pos = {unit->m_pos.x + static_cast<float>(roll(0, static_cast<int>(offset.y) - 1)),
                       owner.getGenPosY2()};

    if (id == unitId::summonedDigger)
        unit->setMotion(Motion::GenUnderGround);
    else if (isAnyOf(id, unitId::reinforcement, unitId::companion))
        unit->setMotion(Motion::Gen);
    unit->m_bFlip = source.m_bFlip;
    // Without a skill the unit keeps the life time it was created with.
    if (skill && skill->exists())
        unit->m_lifeTime = lifeTimeOf(*skill);
}
