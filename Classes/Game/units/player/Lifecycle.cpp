/*
 * Readies a unit for the field and works out the numbers that the other unit code reads later. The
 * constructor does what has to happen once per object, and init does what has to happen on every
 * spawn, since a pooled unit is used again. init wipes the state, takes in the new stats and only
 * then derives speeds, resistance factors, areas, cool-downs and the health gauge from them. Who
 * counts as main hero, boss or gate is decided by comparing addresses with the pointers held by
 * the battle's unit manager.
 */
#include "Game/units/Player.h"

#include "Game/data/Ratio.h"
#include "Game/data/units/PlayerInfo.h"
#include "Game/units/Battlefield.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/UnitArt.h"
#include "Game/units/UnitIds.h"
#include "Game/units/UnitRows.h"
#include "engine/graphics/VXGraphics.h"

namespace {

constexpr float basePlaybackSpeed = 1.5f;
constexpr float baseDrawScale = 0.9f;
// Resistances above 1.9 all end at this floor, so the factor can't reach zero or turn negative.
constexpr float leastResistFactor = 0.1f;
constexpr float factorAtZeroResistance = 2; // a resistance of 1 takes damage as it comes
// The fifth slot's cool-down comes from a hero's third skill.
constexpr int slotsWithCooldownStat = 4;
// A buff's name and its change in every language; a pooled unit keeps the memory from spawn to spawn.
constexpr std::size_t bannerBytesKept = 64;

struct RandomAttacker {
    std::string_view animation;
    UnitState::RandomAttack attack;
};

constexpr int secondVariantRow = 41;
constexpr int thirdVariantRow = 44;
constexpr std::array<int, 3> threeSkills{zombieRow::skill1, secondVariantRow, thirdVariantRow};
constexpr std::array<int, 2> twoSkills{zombieRow::skill1, secondVariantRow};
constexpr std::array<int, 2> twoAttacks{zombieRow::attack2, secondVariantRow};
constexpr std::array<RandomAttacker, 4> randomAttackers{{
    {"boss01", {Motion::Skill1, threeSkills}},
    {"boss00", {Motion::Skill1, twoSkills}},
    {"boss03", {Motion::Attack2, twoAttacks}},
    {"zombie_59", {Motion::Attack2, twoAttacks}},
}};

// The whole name has to match. A name that isn't listed gets a default RandomAttack.
UnitState::RandomAttack randomAttackOf(std::string_view animation) {
    const auto found = std::ranges::find(randomAttackers, animation, &RandomAttacker::animation);
    return found != randomAttackers.end() ? found->attack : UnitState::RandomAttack{};
}

// The index in m_areaInfo is also the AreaType value, so the array's order has to follow that
// enumeration.
void findAreas(Player& unit) {
    for (std::size_t type = 0; type < unit.m_areaInfo.size(); ++type)
        unit.m_areaInfo[type] = unit.m_graphics->getAreaByType(unit.m_ani, 0, 0, static_cast<AreaType>(type));
}

// Timers and stats are both found by adding the slot number to the first enumerator, so each group
// must stay consecutive: slot 2 uses Attack1 + 2 and Cooldown + 2. A slot without reach has its
// timer stopped, and a fifth slot that has reach is left as it is here.
void startCooldowns(Player& unit) {
    for (int slot = 0; slot < Player::attackSlotCount; ++slot) {
        const UnitTimer timer = UnitTimer::Attack1 + slot;
        if (!unit.slotReach(slot))
            unit.stopDelay(timer);
        else if (slot < slotsWithCooldownStat)
            unit.setDelay(timer, toSeconds(unit.getInt(UnitStat::Cooldown + slot)));
    }
}

// Sets just the id to noId; the slot's other stats aren't touched.
void forgetSkills(Player& unit) {
    for (SkillInfo& skill : unit.m_skill)
        skill.set(SkillStat::Id, noId);
}

struct GaugeArt {
    int row = 0;
    int frame = 0;
};

// The order of the tests decides, so a main hero gets the hero gauge whatever else it is. An empty
// result means the small gauge. While there is no unit manager, only m_bBossGauge can still give a
// large one.
std::optional<GaugeArt> largeGaugeOf(const Player& unit) {
    const PlayerManager* owner = battlefield::battle().units();
    if (unit.isMainHero())
        return GaugeArt{hudArt::largeGaugeRow, hudArt::heroGauge};
    if (unit.m_bBossGauge || (owner && owner->m_enemyGate == &unit))
        return GaugeArt{hudArt::largeGaugeRow, hudArt::bossGauge};
    if (!owner || owner->m_myGate != &unit)
        return std::nullopt;
    // The player's gate can stand on the enemy side, and then it wears the boss gauge.
    return unit.m_bEnemySide ? GaugeArt{hudArt::largeGaugeRow, hudArt::bossGauge}
                             : GaugeArt{hudArt::miniMapRow, hudArt::gateGauge};
}

} // namespace

Player::Player() : Stat(UnitStat::Count), m_graphics(VXGraphics::Instance()) {
    setDelayInfo(UnitTimer::Count);
    m_ticker.setSpeed(basePlaybackSpeed);
    m_subTicker.setSpeed(basePlaybackSpeed);
    m_skillNameTicker.reset(VXTicker::once);
    // Reserved once here, so banner texts up to this size need no new allocation.
    m_buffBanner.text.reserve(bannerBytesKept);
    forgetSkills(*this);
}

Player::~Player() = default;

// The order matters: the stats must be in place before anything reads them, and the scale before
// initHPGauge, which places the small gauge by it.
void Player::init(const PlayerInfo& info, VXAnimationInfo* ani, rt::Vec2 pos) {
    // Must come first, as it would wipe out whatever had been set in the UnitState part before it.
    static_cast<UnitState&>(*this) = {};
    // Takes over just the Stat part of info; every getInt from here on reads the new unit's
    // numbers.
    static_cast<Stat&>(*this) = info;
    m_ani = ani;
    m_pos = pos;
    // A size ratio of 1 gives a scale of 0.9.
    m_scale = ratioToFloat(getInt(UnitStat::Size)) * baseDrawScale;
    m_bInUse = true;
    m_bUntargetable = id() == unitId::subGate;
    m_randomAttack = randomAttackOf(aniName());
    m_ticker.reset();

    deriveFromStats();
    findAreas(*this);
    startCooldowns(*this);
    initBuff();
    forgetSkills(*this);
    initHPGauge();
}

void Player::deriveFromStats() {
    m_reflectRate = ratioToFloat(getInt(UnitStat::Reflect));
    m_lifeStealRate = ratioToFloat(getInt(UnitStat::LifeSteal));
    m_selfStunRate = ratioToFloat(getInt(UnitStat::SelfStun));
    m_walkSpeed = ratioToFloat(getInt(UnitStat::MoveSpeed));
    // A stat equal to ratioOne plays at 1.5, and half of it at 0.75. The cast comes first so that
    // the division isn't done in integers.
    m_attackSpeed = static_cast<float>(getInt(UnitStat::AttackSpeed)) * basePlaybackSpeed / ratioOne;
    m_ticker.setSpeed(m_attackSpeed);
    m_subTicker.setSpeed(m_attackSpeed);
    for (int attribute = 0; attribute < static_cast<int>(AttackAttribute::Count); ++attribute) {
        // The resistance stats follow MeleeResist in the order of AttackAttribute. A ratio of 0.25
        // gives a factor of 1.75, while 1.95 would give 0.05 and is raised to 0.1.
        const float resistance = ratioToFloat(getInt(UnitStat::MeleeResist + attribute));
        m_resistFactor[attribute] = std::max(factorAtZeroResistance - resistance, leastResistFactor);
    }
}

void Player::initHPGauge() {
    const std::optional<GaugeArt> large = largeGaugeOf(*this);
    const GaugeArt art = large.value_or(GaugeArt{hudArt::smallGaugeRow, hudArt::smallGauge});
    const AREAINFO* gauge = m_graphics->getArea(battlefield::hudAni(), art.row, art.frame, 0);
    // Points into the HUD animation's own area instead of copying it, so that animation has to
    // outlive the pointer. It is null when the area isn't found.
    m_hpGaugeRect = gauge ? &gauge->drawn : nullptr;
    // Health can be larger than a float holds, so it is capped while still a double; the
    // conversion then stays in range.
    m_hpGaugeMax = static_cast<float>(std::min<double>(maxHp().getDouble(), std::numeric_limits<float>::max()));
    m_hpGaugeValue = m_hpGaugeMax;
    // A large gauge fills up when it appears.
    m_hpGaugeShown = large ? 0 : m_hpGaugeMax;
    // Only the small gauge hangs at the head. A unit without a head area keeps the offset it had.
    if (const HITRECT* head = large ? nullptr : m_graphics->getHitRect(m_ani, 0, 0, AreaType::Head))
        m_hpGaugeOffset = {head->centerX, head->centerY * m_scale};
}

// False while there is no unit manager, so callers needn't check for one.
bool Player::isMainHero() const {
    auto* owner = battlefield::battle().units();
    return owner && owner->m_mainHero == this;
}

bool Player::isBoss() const {
    auto* owner = battlefield::battle().units();
    return owner && owner->m_boss == this;
}

// Carries the battle's speed factor, so fades, walking and knock-backs that count with it speed up
// and slow down together.
float Player::frameTime() const {
    return m_graphics->m_deltaTime * m_graphics->m_speedFactor;
}
