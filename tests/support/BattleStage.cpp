#include "tests/support/BattleStage.h"

#include "Game/battle/InGameUI.h"
#include "Game/battle/MapManager.h"
#include "Game/data/Ratio.h"
#include "Game/units/BulletManager.h"
#include "Game/units/FXManager.h"
#include "Game/units/GameMessageManager.h"
#include "Game/units/UnitRows.h"
#include "engine/core/VXMath.h"
#include "tests/support/GapBytes.h"

#include <cmath>

namespace test {
namespace {

constexpr int plainZombie = 10001;
constexpr int plainSoldier = 1020;
constexpr int sharedRowCount = 120;
constexpr int frameMs = 100;
constexpr float reach = 100;
constexpr float bodyHeight = 80;

// Each strike row lies between its opening and its closing.
constexpr std::pair<AttackIndex, int> attackRows[] = {
    {AttackIndex::Attack1Open, zombieRow::attack1Open}, {AttackIndex::Attack1, zombieRow::attack1},
    {AttackIndex::Attack2Open, zombieRow::attack2Open}, {AttackIndex::Attack2, zombieRow::attack2},
    {AttackIndex::Skill1Open, zombieRow::skill1Open},   {AttackIndex::Skill1, zombieRow::skill1},
    {AttackIndex::Skill1Close, zombieRow::skill1Close}, {AttackIndex::Skill2Open, zombieRow::skill2Open},
    {AttackIndex::Skill2, zombieRow::skill2},           {AttackIndex::Skill2Close, zombieRow::skill2Close},
};

void describe(PlayerInfo& info, const UnitPlan& plan) {
    using enum UnitStat;
    const DataKind kind = plan.kind.value_or(plan.enemy ? DataKind::Zombie : DataKind::Army);
    info.set(Id, plan.id != 0 ? plan.id : plan.enemy ? plainZombie : plainSoldier);
    info.setKind(kind);
    info.set(SubKind, kind == DataKind::Army   ? ArmySubKind::Soldier
                      : kind == DataKind::Hero ? ArmySubKind::Hero
                                               : ArmySubKind::None);
    for (const UnitStat ratio : {MoveSpeed, AttackSpeed, Size, MeleeResist, RangedResist, MagicResist, CritDamage})
        info.set(ratio, ratioOne);
    for (int slot = 1; slot < Player::attackSlotCount; ++slot)
        info.set(Cooldown + slot, -1);
    for (const auto& [stat, value] : Stats{{Level, 1}, {Hp, 1000}, {MaxHp, 1000}, {Attack, 100}})
        info.set(stat, value);
    for (const auto& [stat, value] : plan.stats)
        info.set(stat, value);
}

} // namespace

BattleStage::BattleStage(Content content) : TestGraphics(content), battle(gameManager()) {
    seedRandomEngine(1);
    if (content == Content::None) {
        addSharedAnimations();
    } else {
        g->loadStrData();
        battle.loadExcelData();
    }
    fighter = addFighterAni("fighter");
    InGameUI::Instance()->m_gameUiAni = g->loadAniData("game_ui", 1);

    battle.m_mapManager = std::make_unique<MapManager>();
    battle.m_mapManager->m_mapWidth = mapWidth;
    battle.m_mapManager->m_mapScale = 1;
    battle.m_playerManager = std::make_unique<PlayerManager>();
    battle.m_fxManager = std::make_unique<FXManager>();
    battle.m_gameMessageManager = std::make_unique<GameMessageManager>();
    battle.m_bulletManager = std::make_unique<BulletManager>();
    battle.m_fxManager->init();
    battle.m_gameMessageManager->init();
    battle.m_bulletManager->init();
    units = battle.m_playerManager.get();
    battle.m_state = BattleState::Playing;
    g->m_speedFactor = 1;
    nextFrame();
}

BattleStage::~BattleStage() {
    battle.m_playerManager.reset();
    battle.m_bulletManager.reset();
    battle.m_fxManager.reset();
    battle.m_gameMessageManager.reset();
    battle.m_mapManager.reset();
}

void BattleStage::addSharedAnimations() {
    for (const char* name : {"game_ui", "ui_ani", "hit_fx", "cannonball", "common_hero", "hero1_FX", "armybase_fx"})
        addAni(name, sharedRowCount);
}

VXAnimationInfo* BattleStage::addAni(std::string_view name, int rowCount) {
    gap::Frame frame;
    frame.length = 1;
    gap::File file;
    file.rows.assign(rowCount, {.frames = std::vector(framesPerRow, frame), .keyFrames = true, .timeUnit = frameMs});
    assets.add("res/Ani/" + std::string(name) + ".gap", gap::bytesOf(file));
    VXAnimationInfo* ani = g->loadAniData(name, 1);
    // Reading a file takes the frame's time away.
    g->m_deltaTime = frameTime;
    return ani;
}

VXAnimationInfo* BattleStage::addFighterAni(std::string_view name) {
    VXAnimationInfo* ani = addAni(name);
    addArea(ani, 0, 0, AreaType::Body, -20, 20);
    for (int slot = 1; slot <= Player::attackSlotCount; ++slot)
        addArea(ani, 0, 0, static_cast<AreaType>(slot), -reach, reach);
    for (int frame = 0; frame < framesPerRow; ++frame)
        setValue(ani, zombieRow::walk, frame, FrameValue::WalkStep, 100);
    for (const int row : {zombieRow::attack1, zombieRow::attack2, zombieRow::skill1, zombieRow::skill2})
        setHit(ani, row, framesPerRow / 2, AttackType::Normal);
    return ani;
}

void BattleStage::addArea(VXAnimationInfo* ani, int row, int frame, AreaType type, float left, float right) {
    const auto between = [type](float from, float to) {
        return HITRECT{from, -bodyHeight, to - from, bodyHeight, (from + to) / 2, -bodyHeight / 2, type};
    };
    ani->findFrame(row, frame)
        ->areas.push_back({between(left, right), between(-right, -left), left, -bodyHeight, right, 0, type});
}

void BattleStage::setValue(VXAnimationInfo* ani, int row, int frame, FrameValue which, int value) {
    ani->findFrame(row, frame)->values[static_cast<std::size_t>(which)] = value;
}

void BattleStage::setHit(VXAnimationInfo* ani, int row, int frame, AttackType type, int count, AreaType area) {
    setValue(ani, row, frame, FrameValue::AttackType, static_cast<int>(type));
    setValue(ani, row, frame, FrameValue::AttackValue, ratioOne);
    setValue(ani, row, frame, FrameValue::AttackParameter, count);
    ani->findFrame(row, frame)->areas.clear();
    addArea(ani, row, frame, area, -reach, reach);
}

Player& BattleStage::add(const UnitPlan& plan) {
    return place(*units->findEmptyPlayer(), plan);
}

Player& BattleStage::place(Player& unit, const UnitPlan& plan) {
    PlayerInfo info;
    describe(info, plan);
    unit.init(info, plan.ani ? plan.ani : fighter, {plan.x, 0});
    unit.m_scale = 1;
    unit.m_bEnemySide = plan.enemy;
    unit.m_bFlip = plan.enemy;
    unit.m_facing = plan.enemy ? Facing::Left : Facing::Right;
    for (const auto& [index, row] : attackRows)
        unit.setAttackInfo(index, row);
    unit.setMotion(Motion::Idle);
    unit.setScreenPos();
    *std::ranges::find(units->m_players, nullptr) = &unit;
    units->calDrawOrder();
    return unit;
}

void BattleStage::step() {
    nextFrame();
    battle.m_fxManager->downLayerFXPaint();
    units->prePaint();
    units->paint();
    units->postPaint();
    battle.m_bulletManager->paint();
    battle.m_fxManager->paint();
    battle.m_gameMessageManager->paint();
}

void BattleStage::run(float seconds) {
    runUntil([] { return false; }, seconds);
}

bool BattleStage::runUntil(const std::function<bool()>& done, float seconds) {
    for (long frames = std::lround(seconds / frameTime); frames > 0 && !done(); --frames)
        step();
    return done();
}

BuffInfo buffOf(BuffType type, int amount, int durationMs, BuffTarget target) {
    BuffInfo buff;
    buff.setType(type);
    buff.set(BuffStat::Target, target);
    buff.set(BuffStat::Amount, amount);
    buff.set(BuffStat::Duration, durationMs);
    buff.set(BuffStat::Chance, ratioOne);
    buff.setIcon();
    return buff;
}

} // namespace test
