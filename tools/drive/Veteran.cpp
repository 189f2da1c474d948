/*
 * Builds an advanced player on top of an ordinary start: the script's own start command runs
 * first, then the user data is overwritten, and only then is the stage started. Features,
 * progress, squad and lab must all be in place before startCurrentStage(), as the battle is to
 * begin with them.
 */
#include "tools/drive/Veteran.h"

#include "Game/battle/GameManager.h"
#include "Game/data/Stages.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "tools/drive/Commands.h"
#include "tools/drive/Script.h"
#include "tools/drive/Session.h"

#include <sstream>

namespace drive {

namespace {

constexpr double patience = 60;
constexpr std::array featuresWithTutorials{UserStat::BattleBoostOpen, UserStat::MergeBoostOpen,
                                           UserStat::SubwayOpen,      UserStat::WorldBossOpen,
                                           UserStat::RecruitOpen,     UserStat::HeroBattleOpen};
// Blades, bullets, blasts, buffs and heals.
constexpr std::array squad{1016, 1018, 1020, 1032, 1034, 1036, 1037};
constexpr int labLevels = 10;
constexpr rt::Vec2 labCorner{120, 850};
constexpr rt::Vec2 labSpacing{100, 90};
constexpr int labColumns = 5;

void fillSquad(UserDataManager& user) {
    NormalBattleInfo& deck = *user.m_normalBattle;
    deck.setSlotOpen();
    // Each unit is added to the user before findUnit() looks it up for the deck.
    for (const int id : squad) {
        user.addItem(id, 1);
        deck.addSlot(user.findUnit(id));
    }
    deck.setSlot();
}

void fillLab(ZombieLabInfo& lab) {
    // Only the free places are filled; on a floor already at or over its capacity the count is
    // zero or negative and the loop does not run.
    const int room = lab.getInt(LabStat::FloorCapacity) - static_cast<int>(lab.m_floor.size());
    for (int place = 0; place < room; ++place) {
        // Places run along rows of five. Place 7 is column 2, row 1, so it stands at (320, 940)
        // with level 8; place 10 starts again at level 1.
        const rt::Vec2 offset{labSpacing.x * static_cast<float>(place % labColumns),
                              labSpacing.y * static_cast<float>(place / labColumns)};
        lab.addZombie(labCorner + offset, 1 + place % labLevels);
    }
}

} // namespace

void openEveryFeature() {
    for (const UserStat feature : featuresWithTutorials)
        userData().set(feature, 1);
    userData().save();
}

void startAsVeteran(Session& session, int stage) {
    Words start("start");
    std::ostringstream unused;
    // The command's output goes to a stream that nobody reads.
    parseCommand(start)(session, unused);

    openEveryFeature();
    UserDataManager& user = userData();
    user.set(UserStat::BestStage, lastStageIndex);
    user.set(UserStat::Chapter, chapterOf(stage));
    user.set(UserStat::Stage, stageOf(stage));
    // The chapter record holds the stage too and gets the same number as the user's stat; the
    // chapter is set before getNowChapter() is called.
    user.getNowChapter()->currentStage = static_cast<std::int16_t>(stageOf(stage));
    fillSquad(user);
    fillLab(*user.m_zombieLab);

    gameManager().startCurrentStage();
    if (!session.waitUntil([] { return gameManager().isPlaying(); }, patience))
        throw CheckFailed("the stage does not start");
}

} // namespace drive
