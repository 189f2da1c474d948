/*
 * Brings changes among the player's lab zombies onto the battlefield, and tells the player's data
 * about the battle's mode and the tutorial. A unit is tied to its lab zombie by m_labZombie:
 * spawnFor sets it, findLabUnit searches by it, and merging or killing clears it, so a unit on its
 * way out is no longer found. Adding, merging and killing have no effect unless a loaded normal
 * stage is being played.
 */
#include "Game/battle/LiveBattleLink.h"

#include "Game/battle/DialogueManager.h"
#include "Game/battle/GameManager.h"
#include "Game/battle/InGameUI.h"
#include "Game/battle/MapManager.h"
#include "Game/data/lab/ZombieLabOneZombieInfo.h"
#include "Game/units/Player.h"
#include "Game/units/PlayerManager.h"
#include "engine/core/VXRandomUtility.h"
#include "engine/graphics/VXGraphics.h"

namespace {

// A lab zombie arrives up to this many steps before or behind the main hero.
constexpr int arrivalSteps = 3;
constexpr float arrivalStep = 100;
constexpr float mergeSeconds = 1;
constexpr int newZombieIdColumn = 0;

// Leaving and arriving units both pass through here, so their step timers start from the same
// mergeSeconds.
void startMergeMotion(Player& unit, Motion motion) {
    unit.m_bCanChangeMotion = true;
    unit.setMotion(motion);
    unit.m_bUntargetable = true;
    unit.m_stepTimer = mergeSeconds;
}

// With one unit, both pointers name it and the midpoint is its own place; units at x 100 and 300
// meet at 200. With none, the point comes from the map position and the spawn height.
rt::Vec2 meetingPoint(LabUnitPair pair, const GameManager& game) {
    const Player* first = pair.first ? pair.first : pair.second;
    const Player* second = pair.second ? pair.second : pair.first;
    if (!first)
        return {game.m_mapManager->m_mapPos.x, game.m_playerManager->getGenPosY()};
    return first->m_pos + (second->m_pos - first->m_pos) * 0.5f;
}

} // namespace

bool LiveBattleLink::isNormalStage() const {
    return m_game.mode() == BattleMode::NormalStage;
}

// The isLoaded test lets the lab methods use the map and player managers without a null check.
bool LiveBattleLink::isPlaying() const {
    return m_game.isPlaying() && m_game.isLoaded();
}

void LiveBattleLink::setSpeed(BattleSpeed speed) {
    InGameUI::Instance()->m_speedLevel = speed;
}

// Resets only the factor; the HUD's speed level, which also scales battle time, stays as setSpeed
// left it.
void LiveBattleLink::resetTimeScale() {
    m_game.setAnimationSpeed(1);
}

// Asks less than takesLabUnits: a normal stage that is paused or showing its result is searched
// too. Zombies are matched by address, so a copy of the info finds nothing.
Player* LiveBattleLink::findLabUnit(const ZombieLabOneZombieInfo& zombie) {
    if (m_game.m_state == BattleState::Loading || !isNormalStage() || !m_game.m_playerManager)
        return nullptr;
    const auto army = m_game.m_playerManager->myUnits();
    const auto found = std::ranges::find(army, &zombie, [](const Player* unit) { return unit->m_labZombie.get(); });
    return found != army.end() ? *found : nullptr;
}

// Null when the zombie has no player info or addArmy yields no unit; callers must test for it.
Player* LiveBattleLink::spawnFor(ZombieLabOneZombieInfo& zombie) {
    const PlayerInfo* info = zombie.findPlayerInfo();
    Player* unit = info ? m_game.m_playerManager->addArmy(info, {}, false) : nullptr;
    if (unit)
        unit->m_labZombie = &zombie;
    return unit;
}

void LiveBattleLink::addLabUnit(ZombieLabOneZombieInfo& zombie) {
    Player* unit = takesLabUnits() ? spawnFor(zombie) : nullptr;
    if (!unit)
        return;
    const Player* hero = m_game.m_playerManager->m_mainHero;
    const auto steps = static_cast<float>(VXRandomUtility::getRandomIntValue(1, arrivalSteps));
    const float side = VXRandomUtility::getRandomIntValue(0, 1) == 0 ? 1 : -1;
    // Adds to the x that addArmy gave. With the hero at 500, scale 1, two steps and side -1, that
    // is 500 - 200 = 300.
    unit->m_pos.x += (hero ? hero->m_pos.x : m_game.m_mapManager->m_mapPos.x) +
                     arrivalStep * m_game.m_graphics->m_scale * steps * side;
    unit->setMotion(Motion::GenZombieLab);
}

void LiveBattleLink::mergeLabUnits(LabUnitPair pair, ZombieLabOneZombieInfo& merged, ZombieLabOneZombieInfo* twin) {
    if (!takesLabUnits())
        return;
    // Taken before any merge motion starts, and shared by the units that leave and those that
    // arrive.
    const rt::Vec2 meeting = meetingPoint(pair, m_game);
    for (Player* leaving : {pair.first, pair.second}) {
        if (!leaving)
            continue;
        startMergeMotion(*leaving, Motion::ZombieMerge);
        leaving->m_mergeTarget = meeting;
        leaving->m_labZombie = nullptr;
    }
    // The twin may be null; then a single unit arrives.
    for (ZombieLabOneZombieInfo* zombie : {&merged, twin}) {
        Player* arriving = zombie ? spawnFor(*zombie) : nullptr;
        if (!arriving)
            continue;
        arriving->m_pos = meeting;
        startMergeMotion(*arriving, Motion::ZombieNewMerge);
        arriving->m_mergeFxTicker.reset(VXTicker::once);
    }
}

void LiveBattleLink::killLabUnits(LabUnitPair pair) {
    for (Player* unit : {pair.first, pair.second}) {
        // Asked again for each unit: should the first death end play, the second unit is left
        // alone.
        if (!unit || !takesLabUnits())
            continue;
        unit->m_bCanChangeMotion = true;
        unit->setMotion(Motion::Die);
        unit->m_labZombie = nullptr;
    }
}

bool LiveBattleLink::introducesZombie(int id) const {
    return m_game.m_newZombies.findRow(newZombieIdColumn, id) >= 0;
}

// Both flags follow m_tutorialOn, which stays set while a popup hides the focus.
TutorialProgress LiveBattleLink::tutorial() const {
    const DialogueManager& dialogue = *DialogueManager::Instance();
    return {.running = dialogue.m_tutorialOn,
            .dialogueOpen = dialogue.m_tutorialOn,
            .number = dialogue.m_script,
            .step = dialogue.m_row};
}

void LiveBattleLink::advanceTutorial() {
    DialogueManager::Instance()->setNextStep();
}
