/*
 * Lines up the teams for normal, guild boss and hero battles from the decks in the user's data.
 * Each deck member is spawned through addArmy or addHero and then moved, scaled or given other
 * values for its battle, since spawning itself sets a position and motion. The resulting pointers
 * go back into the deck or battle record, where null means that the unit could not be placed.
 * setHeroAutoPlay later switches the main hero between automatic and manual play.
 */
#include "Game/data/Ratio.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/data/decks/WorldBossBattleInfo.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/data/lab/ZombieLabOneZombieInfo.h"
#include "Game/units/Player.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/manager/Lane.h"
#include "Game/units/manager/Loadout.h"
#include "engine/core/Containers.h"
#include "engine/core/VXRandomUtility.h"
#include "engine/graphics/VXGraphics.h"

namespace {

constexpr float labZombieSpread = 50;

namespace worldBoss {
constexpr float scale = 1.6f;
constexpr float targetSize = 1.2f;
constexpr float seconds = 10;
constexpr int lanes = 4;
constexpr float armyDistance = 1.5f; // in half screens
constexpr float armyScale = 0.7f;
} // namespace worldBoss

namespace duel {
constexpr int firstId = 1013;
constexpr int lastId = 1057;
constexpr float margin = 250;
constexpr float scale = 0.9f;
constexpr int skillCount = 2;
constexpr int longestExtraWait = 2;
} // namespace duel

// Both ends of the id range are included, and a null info is refused.
bool canDuel(const PlayerInfo* info) {
    return info && info->id() >= duel::firstId && info->id() <= duel::lastId;
}

// Halves the cool-downs, and staggers the first casts.
void hastenSkills(Player& unit) {
    const UnitTimer first = unit.subKind() == ArmySubKind::Hero ? UnitTimer::Skill1 : UnitTimer::Attack2;
    for (int index = 0; index < duel::skillCount; ++index) {
        SkillInfo& skill = unit.m_skill[index];
        if (!skill.exists() || !skill.canUse())
            continue;
        // A cool-down of 10 becomes 5, and the first cast then waits 5, 6 or 7. Only the unit's
        // own skill is changed, not the info it was made from.
        skill.m_coolTime /= 2;
        const auto extraWait = static_cast<float>(VXRandomUtility::getRandomIntValue(0, duel::longestExtraWait));
        unit.setDelay(first + index, skill.m_coolTime + extraWait);
    }
}

// Has to follow addArmy, whose position and motion it replaces. Push resistance is only ever
// lowered to ratioOne, never raised.
void enterDuel(Player& unit, float x) {
    unit.m_bCanChangeMotion = true;
    unit.setMotion(Motion::Gen);
    unit.m_pos = {x, camera().m_laneCenter};
    unit.m_scale *= duel::scale;
    if (unit.get(UnitStat::PushResist) > ratioOne)
        unit.set(UnitStat::PushResist, ratioOne);
    hastenSkills(unit);
}

} // namespace

void PlayerManager::addMyTeamForNormalBattle() {
    addDeckToNormalBattle();
    if (PlayerInfo* hero = userData().mainHero()) {
        hero->set(UnitStat::Level, userData().accountLevel());
        hero->calBaseStat();
        // The hero is added as automatic, and setUpHero does not record such a hero as the main
        // one, so it is done here. The result is null when there was no room.
        m_mainHero = addHero(hero, mainHeroStart(), true, false);
    }
    if (userData().m_options.joinLabUnits)
        addLabZombies();
}

void PlayerManager::addDeckToNormalBattle() {
    NormalBattleInfo& deck = *userData().m_normalBattle;
    for (int slot = 0; slot < deck.m_slotSize; ++slot) {
        PlayerInfo* member = deck.getSlot(slot);
        if (!member)
            continue;
        member->calBaseStat();
        deck.m_slotPlayer[slot] = addArmy(member, {}, false);
        deck.m_slotDamage[slot] = 0;
        deck.m_slotDamage[slot].setString();

        // A member can bring a second unit along. If the linked id is not positive, or the unit
        // cannot be placed, the entry is null.
        const int linkedId = member->getInt(UnitStat::LinkedId);
        deck.m_slotLinkedPlayer[slot] = linkedId > 0 ? addArmy(userData().findUnit(linkedId), {}, false) : nullptr;
    }
}

void PlayerManager::addLabZombies() {
    for (const auto& zombie : userData().m_zombieLab->m_floor) {
        // A zombie without an info gives a null unit and is passed over.
        Player* unit = addArmy(zombie->findPlayerInfo(), {}, false);
        if (!unit)
            continue;
        const auto steps = static_cast<float>(VXRandomUtility::getRandomIntValue(1, 3));
        const float direction = VXRandomUtility::getRandomIntValue(0, 1) == 0 ? 1.0f : -1.0f;
        // Spreads the zombies by 50, 100 or 150 at scale 1, to either side of the usual start.
        unit->m_pos.x += labZombieSpread * m_graphics->m_scale * steps * direction;
        unit->m_labZombie = zombie.get();
    }
}

void PlayerManager::addPlayerForGuildBossBattle() {
    const WorldBossBattleInfo& record = *userData().m_worldBoss;
    const float middle = camera().m_mapWidth / 2;
    m_boss = addEnemy(record.m_bossId, record.m_bossIndex, 1);
    if (Player* boss = m_boss) {
        boss->m_pos = {middle, camera().m_laneBottom};
        boss->setMotion(Motion::Gen);
        boss->m_scale *= worldBoss::scale;
        boss->m_bEnemySide = true;
        boss->m_bBossGauge = true;
        // Maximum and current value both come from the record, so the gauge starts full at
        // whatever the boss has left. It is set up after them for that reason.
        boss->set(UnitStat::Hp, record.m_bossHp);
        boss->set(UnitStat::MaxHp, record.m_bossHp);
        boss->initHPGauge();
    }
    camera().m_mapPos.x = middle;
    m_bossTargetSize = worldBoss::targetSize;

    BattlefieldLink& battle = battlefield::battle();
    battle.setEnemyFactor(1);
    battle.setTimeLeft(worldBoss::seconds);
    addDeckAround(middle);
}

// On its right and on its left in turn, each a lane further down.
void PlayerManager::addDeckAround(float bossX) {
    // With m_centerX at 400 the units stand 600 to either side of the boss.
    NormalBattleInfo& deck = *userData().m_normalBattle;
    const float distance = worldBoss::armyDistance * m_graphics->m_centerX;
    int lane = 0;
    for (int slot = 0; slot < deck.m_slotSize; ++slot) {
        Player* unit = addArmy(deck.getSlot(slot), {}, false);
        // An empty deck slot or a full field stores null here, which also clears what an earlier
        // battle left.
        deck.m_slotPlayer[slot] = unit;
        if (!unit)
            continue;

        const bool onRight = lane % 2 == 0;
        unit->setMotion(Motion::Gen);
        unit->m_pos = {bossX + (onRight ? distance : -distance), getGenPosYInHeroBattle(lane, HeroBattleLayout::Four)};
        unit->m_scale *= worldBoss::armyScale;
        if (onRight) {
            unit->m_facing = Facing::Turned;
            unit->m_bFlip = !unit->m_bFlip;
        }
        // Moves on only for a unit that was placed, so empty slots leave no gaps. Four units take
        // lanes 0 to 3 on the right, left, right and left; a fifth starts again at lane 0 on the
        // right.
        lane = (lane + 1) % worldBoss::lanes;
    }
}

// The current enemy's wave count picks the deck place for both sides, and is 0 when there is no
// enemy. At a width of 1000 and scale 1 the two stand 750 to the left and right of m_mapPos.x. The
// result speaks for the enemy side alone: false means that no opponent was placed.
bool PlayerManager::addPlayerForHeroBattle() {
    HeroBattleInfo& record = *userData().m_heroBattle;
    record.m_battlePlayers.fill(nullptr);
    const int bout = record.m_currentEnemy ? record.m_currentEnemy->m_waves : 0;
    const float distance = m_graphics->m_width - duel::margin * m_graphics->m_scale;
    addMyTeamForHeroBattle(camera().m_mapPos.x - distance, bout);
    return addEnemyForHeroBattle(camera().m_mapPos.x + distance, bout);
}

// True means that the deck slot held a unit allowed to duel; whether it was placed shows in
// m_battlePlayers. The place is checked before the slot is read.
bool PlayerManager::addMyTeamForHeroBattle(float x, int place) {
    HeroBattleInfo& record = *userData().m_heroBattle;
    PlayerInfo* info = place >= 0 && place < EnemyInfo::deckSize ? record.getSlot(place) : nullptr;
    if (!canDuel(info))
        return false;

    info->calBaseStat();
    Player* unit = addArmy(info, {}, false);
    // The player's units fill the first deckSize entries and the enemy's follow, so enemy place 0
    // is stored at deckSize.
    record.m_battlePlayers[place] = unit;
    if (unit) {
        unit->set(UnitStat::Hp, unit->maxHp());
        enterDuel(*unit, x);
    }
    return true;
}

// Unlike the player's side, this returns true only if the unit really stands on the field.
bool PlayerManager::addEnemyForHeroBattle(float x, int place) {
    battlefield::battle().setEnemyFactor(1);
    HeroBattleInfo& record = *userData().m_heroBattle;
    PlayerInfo* info = record.m_currentEnemy ? elementAt(record.m_currentEnemy->m_deck, place) : nullptr;
    if (!canDuel(info))
        return false;

    info->calBaseStat();
    Player* unit = addArmy(info, {}, true);
    record.m_battlePlayers[EnemyInfo::deckSize + place] = unit;
    if (unit)
        enterDuel(*unit, x);
    return unit != nullptr;
}

void PlayerManager::setHeroAutoPlay(bool on) {
    if (!m_mainHero)
        return;
    Player& hero = *m_mainHero;
    hero.m_bAutoMove = on;
    // Only a hero resting in the other mode's motion is changed: Idle when switching on, Walk when
    // switching off. An attack or skill in progress is left to finish.
    if (hero.m_motion == (on ? Motion::Idle : Motion::Walk))
        hero.setMotion(hero.restingMotion());
    hero.m_bBackMove = false;
    loadout::restartHeroSkills(hero);
}
