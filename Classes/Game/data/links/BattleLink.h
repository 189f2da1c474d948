#pragma once

#include "content/tables/tutorial.h"

class Player;
class ZombieLabOneZombieInfo;

enum class BattleSpeed { Normal, Fast, Fastest };

// The script that a new player gets, and those of its rows that the battle and the lab act on. Each has a key of the
// same name in the script, and the build stops if that key is on another row.
namespace firstTutorial {

inline constexpr int script = 0;

namespace keyed = table::tutorial::tutorial0::rows;

// The row, once the script's key is on it; otherwise no constant.
consteval int fixedRow(int keyedRow, int row) {
    if (keyedRow != row)
        throw keyedRow; // the key is on another row: put back the rows added or removed before it
    return row;
}

enum Row : int {
    awaitBattle = fixedRow(keyed::awaitBattle, 0),
    horde = fixedRow(keyed::horde, 2),
    heroFalls = fixedRow(keyed::heroFalls, 4),
    cannonReady = fixedRow(keyed::cannonReady, 7),
    hordeWeakens = fixedRow(keyed::hordeWeakens, 10),
    labOpens = fixedRow(keyed::labOpens, 13),
    stageRulesBegin = fixedRow(keyed::stageRulesBegin, 15),
    firstMerge = fixedRow(keyed::firstMerge, 19),
    secondMerge = fixedRow(keyed::secondMerge, 25),
    fever = fixedRow(keyed::fever, 28),
    summonMerge = fixedRow(keyed::summonMerge, 29),
    levelUp = fixedRow(keyed::levelUp, 39),
    gifts = fixedRow(keyed::gifts, 49),
    restart = fixedRow(keyed::restart, 50),
};

} // namespace firstTutorial

struct TutorialProgress {
    bool running = false;
    bool dialogueOpen = false;
    int number = 0;
    int step = 0;
};

// The battle units that stand for two zombies of the lab; either may be missing.
struct LabUnitPair {
    Player* first = nullptr;
    Player* second = nullptr;
};

// What the player's data asks of the battle. As it stands it answers for a game with no battle loaded.
class BattleLink {
public:
    virtual ~BattleLink() = default;

    virtual bool isNormalStage() const { return true; }
    virtual bool isPlaying() const { return false; }

    // Sets the HUD's speed level.
    virtual void setSpeed(BattleSpeed) {}
    // Runs the battle at that level's own pace, without slow motion.
    virtual void resetTimeScale() {}

    // The user-side unit that stands for the zombie; none while the battle loads or outside the normal stage.
    virtual Player* findLabUnit(const ZombieLabOneZombieInfo&) { return nullptr; }
    // Sends the zombie's unit into the street beside the main hero.
    virtual void addLabUnit(ZombieLabOneZombieInfo&) {}
    // The two units walk together and leave; a unit for the merged zombie, and for its double, appears there.
    virtual void mergeLabUnits(LabUnitPair, ZombieLabOneZombieInfo& /*merged*/, ZombieLabOneZombieInfo* /*twin*/) {}
    virtual void killLabUnits(LabUnitPair) {}

    // Whether the battle's table of new zombies lists the id.
    virtual bool introducesZombie(int /*id*/) const { return false; }

    virtual TutorialProgress tutorial() const { return {}; }
    virtual void advanceTutorial() {}
};
