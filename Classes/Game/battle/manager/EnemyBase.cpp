/*
 * Sends out the waves that burst from the enemy gate and checks whether that gate has fallen.
 * procEnemyBase first counts down the event gates, then procBaseWaves picks the first wave that is
 * both active and triggered. An ordinary wave runs at once through runBaseWave. The last one, on a
 * stage that isn't an enemy base stage, changes the state instead, and
 * drawGameNormalStageEnemyBaseWave then runs it under a banner. Both ways share runBaseWave and
 * differ in the Outbreak they pass.
 */
#include "Game/battle/GameManager.h"
#include "Game/battle/InGameUI.h"
#include "Game/battle/MapManager.h"
#include "Game/battle/manager/Crowd.h"
#include "Game/data/UserDataManager.h"
#include "Game/units/FXManager.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/UnitIds.h"
#include "Game/units/kinds/PlayerEventZombieGate.h"
#include "content/art/zombie_base01/den.h"
#include "engine/graphics/VXGraphics.h"

namespace {

// The enemy gate's art.
namespace den = art::zombieBase01;

constexpr float eventGateEase = 3;

constexpr float bannerSeconds = 7;
// Compared with the time left, not the time gone: with 7 seconds on the timer, normal speed
// returns once 4 have been counted off.
constexpr float bannerFullSpeedBelow = 3;
constexpr float bannerFollowSeconds = 4;
constexpr float bannerZoom = 1.4f;
constexpr float bannerZoomSeconds = 1.5f;
constexpr float bannerZoomHold = 2;
constexpr int bannerDefenceFactor = 10;
constexpr float bannerTurnSeconds = 2;

// In design pixels.
constexpr float gatheringLine = 350; // before the end of the map
constexpr float gatheringSpacing = 10;
constexpr rt::Vec2 firstEcho{-100, 60};
constexpr rt::Vec2 nextEcho{-200, 60};
constexpr int echoCount = 3;

struct Frenzy {
    BuffType type = BuffType::None;
    int amount = 0;
    int durationMs = 0;
};

constexpr Frenzy plainFrenzy[]{
    {BuffType::MoveSpeed, 15000, 20000},
    {BuffType::Speed, 15000, 20000},
    {BuffType::Defence, 13000, 20000},
};
// Durations are in milliseconds, so defence lasts 30 seconds here, twice as long as the other
// three.
constexpr Frenzy bannerFrenzy[]{
    {BuffType::Speed, 15000, 15000},
    {BuffType::MoveSpeed, 15000, 15000},
    {BuffType::Attack, 13000, 15000},
    {BuffType::Defence, 15000, 30000},
};

// How a wave bursts out of the enemy gate.
struct Outbreak {
    int firstBurstRow = 0; // the second wave plays the next
    crowd::Shove shove;
    float shakeSeconds = 0;
    std::span<const Frenzy> frenzy;
    bool stopsTheFight = false;
};

constexpr Outbreak plainOutbreak{.firstBurstRow = den::belch::row,
                                 .shove = {.hero = 300, .others = 400},
                                 .shakeSeconds = 1,
                                 .frenzy = plainFrenzy,
                                 .stopsTheFight = false};
constexpr Outbreak bannerOutbreak{.firstBurstRow = den::roar::row,
                                  .shove = {.hero = 500, .others = 600},
                                  .shakeSeconds = 4,
                                  .frenzy = bannerFrenzy,
                                  .stopsTheFight = true};

void showBurst(GameManager& game, const Player& gate, int row) {
    game.m_fxManager->playOnce(gate.m_ani, row, gate.m_pos);
    if (!game.m_playerManager->m_mainHero || game.m_userData->m_options.lowGraphics)
        return;
    for (int i = 0; i < echoCount; ++i) {
        // The offsets come to (-100, 60), (-300, 120) and (-500, 180) design pixels from the gate.
        const rt::Vec2 offset = firstEcho + nextEcho * static_cast<float>(i);
        game.m_fxManager->playOnce(gate.m_ani, row, gate.m_pos + offset * game.m_graphics->m_scale);
    }
}

// Rooted units of the army are passed over altogether. Dying units on either side are not held.
void stopTheFight() {
    for (Player* unit : crowd::army()) {
        if (crowd::isRooted(*unit))
            continue;
        crowd::startle(*unit);
        if (unit->m_motion <= Motion::Skill2 && !unit->isDying())
            crowd::hold(*unit);
        if (unit->isMainHero() && unit->m_bKnockBack)
            unit->resetKnockBack();
    }
    for (Player* enemy : crowd::enemies()) {
        if (enemy->m_motion <= Motion::Skill3 && !enemy->isDying())
            crowd::hold(*enemy);
    }
}

// The fight is stopped before the shove, so the main hero's old knock-back is reset ahead of the
// new push and not after it.
void burstGate(GameManager& game, Player& gate, int index, const Outbreak& outbreak) {
    showBurst(game, gate, outbreak.firstBurstRow + index);
    if (outbreak.stopsTheFight)
        stopTheFight();
    for (Player* unit : crowd::army()) {
        if (!crowd::isRooted(*unit))
            crowd::shove(*unit, outbreak.shove);
    }
    game.m_mapManager->setShake(GameManager::rumble * game.m_graphics->m_scale, outbreak.shakeSeconds);
}

void enrage(Player& enemy, const Outbreak& outbreak) {
    for (const Frenzy& buff : outbreak.frenzy)
        enemy.addFixedBuff(buff.type, buff.amount, buff.durationMs);
    if (outbreak.stopsTheFight) {
        enemy.m_bCanTurn = true;
        enemy.m_turnTimer = bannerTurnSeconds;
    }
}

// Spawns at most one enemy per call. The gate bursts only when its row changes to this wave's
// stage: for index 1 the row becomes 2 and the burst plays firstBurstRow + 1, while later calls
// find the row already at 2 and just spawn.
void runBaseWave(GameManager& game, Player& gate, int index, const Outbreak& outbreak) {
    WAVE_INFO& wave = game.m_stageInfo.m_baseWaves[index];
    // The cycle interval is used up before the spawn timer is touched. The reference makes the
    // subtraction count down the wave's own field, and the frame that brings it to zero or below
    // still returns, so the spawn comes on a later call.
    if (float& wait = wave.m_cycleInterval > 0 ? wave.m_cycleInterval : wave.m_spawnTimer; wait > 0) {
        wait -= game.battleTime();
        return;
    }

    // The gate's row is how far it has been broken open.
    if (const int damageStage = index + 1; std::exchange(gate.m_aniRow, damageStage) != damageStage)
        burstGate(game, gate, index, outbreak);
    wave.m_spawnTimer = wave.m_spawnInterval;
    if (Player* enemy = wave.hasNextEnemy() ? game.addStageEnemy(wave.nextEnemyId()) : nullptr)
        enrage(*enemy, outbreak);
    // The wave advances even if no enemy was added above, so a failed spawn can't hold it up. Once
    // it is over, both flags drop and procBaseWaves no longer finds it.
    if (wave.advance()) {
        wave.m_active = wave.m_triggered = false;
        gate.m_bInvulnerable = false;
    }
}

// Stops busy enemies that have crossed their line, each line a little further back than the one
// before. At scale 1 on a map 3000 wide the first enemy's line is 2650 and the second's 2660. The
// line also moves on for enemies that are not held, so it depends on the place in the list.
void gatherEnemies(float line, float spacing) {
    for (Player* enemy : crowd::enemies()) {
        const bool isBusy = enemy->m_motion > Motion::Idle && enemy->m_motion <= Motion::Skill3 && !enemy->isDying();
        if (isBusy && enemy->m_pos.x < line)
            crowd::hold(*enemy);
        line += spacing;
    }
}

} // namespace

void GameManager::procEnemyBase() {
    for (WAVE_INFO& timer : m_stageInfo.m_gateWaves) {
        if (timer.m_active)
            procEventGate(timer);
    }
    if (!m_playerManager->m_enemyGate)
        return;
    procBaseWaves();
    // The Lost check keeps a falling gate from being looked at as a win once the battle is lost.
    if (!m_stageInfo.isEnemyBaseStage() && m_state != BattleState::Lost)
        winIfFallen(m_playerManager->m_enemyGate);
}

void GameManager::procEventGate(WAVE_INFO& timer) {
    timer.m_delay -= battleTime();
    if (timer.m_delay >= 0)
        return;
    // Switched off before the spawn is tried, so a gate that couldn't be added is not tried again.
    timer.m_active = false;
    auto* gate = dynamic_cast<PlayerEventZombieGate*>(addStageEnemy(unitId::eventGate));
    if (!gate)
        return;

    // Works on a copy, so rewinding it leaves the base's own first wave as it was. There must be a
    // first base wave for this.
    WAVE_INFO wave = m_stageInfo.m_baseWaves.front();
    wave.rewind();
    gate->open(wave, {m_mapManager->m_mapPos.x + m_graphics->m_width, m_mapManager->m_laneCenter});
    m_mapManager->setTarget(gate, false);
    m_mapManager->m_followEase = eventGateEase;
}

void GameManager::procBaseWaves() {
    const auto& waves = m_stageInfo.m_baseWaves;
    const auto due = std::ranges::find_if(waves, [](const WAVE_INFO& w) { return w.m_active && w.m_triggered; });
    if (due == waves.end())
        return;

    const auto index = static_cast<int>(due - waves.begin());
    // The due wave is itself active, so a count of 1 means that no other is left. With two active
    // waves the one that is due first runs plainly, and the second gets the banner.
    const bool isLast = std::ranges::count_if(waves, &WAVE_INFO::m_active) == 1;
    if (isLast && !m_stageInfo.isEnemyBaseStage()) {
        m_baseWaveIndex = index;
        setState(BattleState::EnemyBaseWave);
    } else {
        runBaseWave(*this, *m_playerManager->m_enemyGate, index, plainOutbreak);
    }
}

void GameManager::drawGameNormalStageEnemyBaseWave() {
    drawGamePlaying();
    // drawGamePlaying runs the mode's rules, which may change the state; the banner must not carry
    // on over the new one.
    if (m_state != BattleState::EnemyBaseWave)
        return;

    WAVE_INFO& wave = m_stageInfo.m_baseWaves[m_baseWaveIndex];
    // The flag is kept on the wave. If the banner ends while the wave is still active,
    // procBaseWaves can hand the same wave back here, and the gate's defence must not be
    // multiplied a second time.
    if (!std::exchange(wave.m_bannerStarted, true))
        beginBanner();
    m_bannerTimer -= battleTime();
    if (m_bannerTimer < bannerFullSpeedBelow)
        setAnimationSpeed(1);
    if (Player* gate = m_playerManager->m_enemyGate; gate && wave.m_active)
        runBaseWave(*this, *gate, m_baseWaveIndex, bannerOutbreak);

    const float scale = m_graphics->m_scale;
    if (m_bannerTimer < 0)
        endBanner();
    else
        gatherEnemies(m_mapManager->m_mapWidth - gatheringLine * scale, gatheringSpacing * scale);
}

void GameManager::beginBanner() {
    Player* gate = m_playerManager->m_enemyGate;
    m_bannerTimer = bannerSeconds;
    m_mapManager->setTarget(gate, false);
    m_mapManager->setZoom(ZoomKind::In, bannerZoom, bannerZoomSeconds, bannerZoomHold);
    m_mapManager->m_followHold = bannerFollowSeconds;
    hideHud();
    setAnimationSpeed(suspense);
    // For the rest of the stage.
    if (gate)
        gate->set(UnitStat::Defence, gate->get(UnitStat::Defence) * bannerDefenceFactor);
}

void GameManager::endBanner() {
    setState(BattleState::Playing);
    showHud();
    // Rooted units may change motion again but are not sent walking, and neither is the main hero.
    for (Player* unit : crowd::army()) {
        unit->m_bCanChangeMotion = true;
        if (!crowd::isRooted(*unit) && !unit->isMainHero())
            crowd::letWalk(*unit);
    }
    for (Player* enemy : crowd::enemies())
        crowd::letWalk(*enemy);
}
