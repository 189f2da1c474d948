/*
 * Fills an ordinary stage with enemies and runs its rules. initNormarlBattleEnemy places the start
 * groups and sometimes an ambush before play. Then procNormaStage looks at the gates and the boss
 * in each frame, runs the stage clock and lets the active waves spawn through procWave and
 * spawnFromWave. Level and strength come from m_stageInfo by way of addStageEnemy.
 */
#include "Game/battle/DialogueManager.h"
#include "Game/battle/GameManager.h"
#include "Game/battle/MapManager.h"
#include "Game/battle/manager/Crowd.h"
#include "Game/data/UserDataManager.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/UnitIds.h"
#include "content/sounds.h"
#include "engine/core/VXSound.h"
#include "engine/graphics/VXGraphics.h"

#include <optional>

namespace {

constexpr int percent = 100;

// In design pixels.
constexpr int nextRankShift = 50;
constexpr float ambushAhead = 500;
constexpr float ambushAboveLane = 150;
constexpr float ambushersBehindWall = 50;

constexpr int ambushAboveDraw = 50;
constexpr std::array ambushers{unitId::walker, unitId::walker, unitId::secondWalker, unitId::thirdWalker,
                               unitId::thirdWalker};

constexpr float overtimePeriod = 10;
constexpr float overtimeStep = 0.1f;

// Waves run this much faster than the battle on an empty street, and slow down with every so many enemies.
constexpr float emptyStreetPace = 2;
constexpr int enemiesPerSlowdown = 10;

constexpr int voicePercent = 30;
constexpr std::array<std::string_view, 3> zombieVoices{sound::groan, sound::moan, sound::gurgle};

// Entries share one running place, so their kinds form a single row. At scale 1, with a start of
// 1000, a spacing of 40 and a map end of 1100, the places are 1000, 1040, 1080 and then 1120,
// which is cut to 1100. The next rank starts at 1050. The group's own m_startX is changed by this.
void placeStartGroup(GameManager& game, START_GROUP& group) {
    const float mapEnd = game.m_mapManager->m_mapWidth;
    int place = 0;
    for (const WAVE_ENEMY& entry : group.m_entries) {
        for (int i = 0; i < entry.count; ++i) {
            Player* enemy = game.addStageEnemy(entry.id);
            // An enemy that could not be made takes no place in the row.
            if (!enemy)
                continue;
            const float x = game.m_graphics->m_scale * static_cast<float>(group.m_startX + place++ * group.m_spacing);
            if (x > mapEnd) {
                place = 0;
                group.m_startX += nextRankShift;
            }
            enemy->m_pos.x = std::min(x, mapEnd);
            enemy->setMotion(Motion::Idle);
        }
    }
}

bool isObstacle(int id) {
    return std::ranges::count(unitId::walkingBlockers, id) > 0 || isAnyOf(id, unitId::subGate, unitId::eventGate);
}

// Empty when no obstacle stands, which sends the ambush to the middle of the map.
std::optional<float> firstObstacleX() {
    std::optional<float> first;
    for (const Player* enemy : crowd::enemies()) {
        if (isObstacle(enemy->id()))
            first = std::min(first.value_or(enemy->m_pos.x), enemy->m_pos.x);
    }
    return first;
}

void placeAmbush(GameManager& game) {
    const MapManager& map = *game.m_mapManager;
    const float scale = game.m_graphics->m_scale;
    const std::optional<float> obstacle = firstObstacleX();
    // At scale 1 an obstacle at 2000 puts the wall at 1500 and the ambushers at 1550. They are
    // placed even if the wall could not be built.
    const float x = obstacle ? *obstacle - ambushAhead * scale : map.m_mapWidth / 2;

    if (Player* wall = game.m_playerManager->addBarricade(unitId::zombieWall, game.m_stageInfo.enemyLevel(), false)) {
        wall->m_pos = {x, map.m_laneCenter - ambushAboveLane * scale};
        wall->setMotion(Motion::Idle);
    }
    for (const int id : ambushers) {
        if (Player* enemy = game.addStageEnemy(id))
            enemy->m_pos.x = x + ambushersBehindWall * scale;
    }
}

bool isHeldByTutorial(const VXGraphics& g) {
    const DialogueManager& dialogue = *DialogueManager::Instance();
    // Other scripts, and later rows of the first one, do not hold the stage up.
    return g.m_tutorialFocus.on && dialogue.m_script == firstTutorial::script &&
           dialogue.m_row < firstTutorial::stageRulesBegin;
}

// With m_cycles at 0 the wave never ends, because m_cyclesLeft is not touched. With 3 cycles left
// it is switched off at the third end. The pause between cycles goes into m_delay, which procWave
// counts down first.
void endCycle(WAVE_INFO& wave) {
    wave.rewind();
    wave.m_spawnTimer = 0;
    wave.m_delay = wave.m_cycleInterval;
    if (wave.m_cycles > 0 && --wave.m_cyclesLeft <= 0)
        wave.m_active = false;
}

} // namespace

void GameManager::initNormarlBattleEnemy() {
    for (START_GROUP& group : m_stageInfo.m_startGroups) {
        if (group.m_startX > 0)
            placeStartGroup(*this, group);
    }
    m_playerManager->calDrawOrder();

    // The opening chapter and special kinds of stage are spared.
    const bool mayAmbush = mode() == BattleMode::NormalStage && m_stageInfo.m_stageKind == StageKind::Normal &&
                           m_userData->getInt(UserStat::Chapter) > 0;
    if (mayAmbush && crowd::draw(percent) > ambushAboveDraw)
        placeAmbush(*this);
}

void GameManager::procNormaStage() {
    if (!isPlaying() || isHeldByTutorial(*m_graphics))
        return;
    procEnemyBase();
    // The frame goes on after a loss, but setState keeps the first result, so a boss that falls
    // later in the same frame does not turn it into a win.
    if (const Player* gate = m_playerManager->m_myGate; gate && gate->isDying())
        setState(BattleState::Lost);
    procStageClock();
    if (m_stageInfo.isEnemyBaseStage())
        winIfFallen(m_playerManager->m_boss);

    for (int i = 0; i < m_stageInfo.getInt(StageStat::WaveCount); ++i) {
        if (m_stageInfo.m_waves[i].m_active)
            procWave(m_stageInfo.m_waves[i]);
    }
}

void GameManager::winIfFallen(const Player* leader) {
    if (!leader || !leader->isDying())
        return;
    // After a loss this call is dropped and enterWon does not run, which is why the enemies are
    // put down by hand below.
    setState(BattleState::Won);
    // Also when the battle was lost in this very frame.
    for (Player* enemy : crowd::enemies()) {
        if (!enemy->isDying())
            enemy->setMotion(Motion::Die);
    }
}

// The stage time stays below 0 once it has run out. From then on each run-out of the overtime
// timer adds 0.1 to the factor, and the timer starts again at a full 10.
void GameManager::procStageClock() {
    m_stageTime -= battleTime();
    if (m_stageTime >= 0)
        return;
    m_overtimeTimer -= battleTime();
    if (m_overtimeTimer < 0) {
        m_overtimeFactor += overtimeStep;
        m_overtimeTimer = overtimePeriod;
    }
}

void GameManager::procWave(WAVE_INFO& wave) {
    // Whole-number division: up to 9 enemies give 1, 25 give 3. A battle time of 0.03 then counts
    // as 0.06 or 0.02.
    const int slowdown = m_playerManager->m_enemyCount / enemiesPerSlowdown + 1;
    const float seconds = emptyStreetPace * battleTime() / static_cast<float>(slowdown);
    // Only one branch runs in a frame, so a wave spawns at most one enemy per frame. The delay
    // goes first, and a delay of exactly 0 still costs a frame.
    if (wave.m_delay >= 0) {
        wave.m_delay -= seconds;
    } else if (wave.m_spawnTimer > 0) {
        wave.m_spawnTimer -= seconds;
    } else {
        wave.m_spawnTimer = wave.m_spawnInterval;
        spawnFromWave(wave);
        // The wave advances even if nobody was spawned, so a failed or empty entry cannot block
        // it.
        if (wave.advance())
            endCycle(wave);
    }
}

void GameManager::spawnFromWave(const WAVE_INFO& wave) {
    Player* enemy = wave.hasNextEnemy() ? addStageEnemy(wave.nextEnemyId()) : nullptr;
    if (!enemy)
        return;
    // The sounds take turns, and the index wraps to 0 after the third.
    if (crowd::draw(percent) < voicePercent) {
        VXSound::Instance()->playEffect(zombieVoices[m_zombieVoice]);
        m_zombieVoice = (m_zombieVoice + 1) % std::ssize(zombieVoices);
    }
    const Player* boss = m_playerManager->m_boss;
    // With a boss as the enemy base, newcomers appear half a screen beyond it instead of at their
    // usual place.
    if (boss && mode() == BattleMode::NormalStage && m_stageInfo.isEnemyBaseStage())
        enemy->m_pos.x = boss->m_pos.x + m_graphics->m_centerX;
}

// A null unit or one of another kind is ignored; each call for a zombie adds one kill.
void GameManager::procEnemyDie(const Player* unit) {
    if (unit && unit->kind() == DataKind::Zombie)
        m_userData->updateMainQuest(eAchieveType::Kills, 1);
}
