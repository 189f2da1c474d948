/*
 * Runs the end of a normal stage, won or lost, as step machines called once a frame. A win lets
 * the army cheer, pays and saves everything in settleStageWin, shows the rewards for a while and
 * then starts the next stage. A loss plays the game-over banner and puts the player back a few
 * stages. Both ways write the new position to the user data with moveToStage first, and
 * loadCurrentStageData then reads it from there, so that order must be kept.
 */
#include "Game/battle/InGameUI.h"

#include "Game/battle/GameManager.h"
#include "Game/battle/MapManager.h"
#include "Game/battle/hud/FinalPose.h"
#include "Game/battle/hud/ResultRules.h"
#include "Game/data/Notifications.h"
#include "Game/data/Options.h"
#include "Game/data/Ratio.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/Boards.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/units/PlayerManager.h"
#include "content/art/game_ui/emoticons.h"
#include "content/strings/prompts.h"
#include "content/strings/results.h"
#include "engine/graphics/VXGraphics.h"
#include "engine/platform/LocalNotification.h"
#include "engine/platform/VX.h"

#include <fmt/format.h>

namespace {

enum class WinStep { Begin, Cheering, ShowingRewards };
enum class LossStep { Begin, LoadBanner, Opening, Closing };

constexpr float cheerSeconds = 2;
constexpr float rewardSeconds = 3;

constexpr int goldenKeysPerBoss = 5;
constexpr int lastStageWithZombieGift = 19;
constexpr int zombieGift = 15;

constexpr std::string_view unnamedBoard = "";

void heal(Player& unit) {
    unit.set(UnitStat::Hp, unit.maxHp());
}

VXInteger withBonus(const VXInteger& amount, int bonus) {
    // The bonus is computed from the amount passed in, so nested calls compound: two bonuses of a
    // tenth give about 1.21 times the amount, not 1.2.
    return amount + applyRatio(amount, bonus);
}

int bonusIfWorn(Costume which) {
    // A costume that is owned but not worn gives 0, which leaves the reward unchanged.
    const CostumeInfo* costume = userData().wornCostume() == which ? userData().costume(which) : nullptr;
    return costume ? costume->bonus : 0;
}

void payStageRewards(const StageInfo& stage, RewardPopup popup) {
    const VXInteger researched =
        withBonus(stage.m_rewards[StageInfo::GoldReward].amount, userData().researchBonus(LabResearch::StageGold));
    const VXInteger& sapphires = stage.m_rewards[StageInfo::SapphireReward].amount;
    // The costume's bonus is taken from the gold already raised by research. Sapphires get the
    // costume bonus alone.
    neighbour::lobby().addReward(popup, item::gold, withBonus(researched, bonusIfWorn(Costume::StageGold)));
    neighbour::lobby().addReward(popup, item::sapphire, withBonus(sapphires, bonusIfWorn(Costume::StageSapphire)));
}

// The keys have a popup of their own, so it is reset, filled and shown here, apart from the
// stage's popup, which settleStageWin shows at the end.
void payGoldenKeys() {
    LobbyLink& lobby = neighbour::lobby();
    lobby.resetRewards(RewardPopup::GoldenKey);
    lobby.addReward(RewardPopup::GoldenKey, item::goldenKey, goldenKeysPerBoss);
    lobby.showRewards(RewardPopup::GoldenKey, {});
}

void submitStageRanking(int bestStage) {
    OnlineLink& online = neighbour::online();
    // A player blocked by either id or display name is kept off the ranking.
    if (online.isSignedIn() && !userData().isBlock(online.playerId()) && !userData().isBlock(online.displayName()))
        online.submitRanking(board::stage, result::stageRankingScore(bestStage, online.countryIndex()));
}

void submitKills() {
    const std::vector<QuestInfo>& quests = userData().m_mainQuests;
    // The quest list may be shorter than the kills index, for instance when empty; then no score
    // is sent.
    if (const auto kills = static_cast<std::size_t>(eAchieveType::Kills); kills < quests.size())
        neighbour::online().submitScore(board::kills, quests[kills].m_progress.getInt64());
}

void payFirstClear(const StageInfo& stage, RewardPopup popup, int cleared) {
    const REWARD_INFO& reward = stage.m_rewards[StageInfo::FirstClearReward];
    neighbour::lobby().addReward(popup, reward.id, reward.amount);
    if (stage.isEnemyBaseStage()) {
        payGoldenKeys();
        submitStageRanking(cleared);
    }
    // Stages are counted from 0, so this covers the first twenty.
    if (cleared <= lastStageWithZombieGift)
        neighbour::lobby().addReward(popup, item::storedZombie, zombieGift);
}

void reportLevelUp(int from, int to) {
    const VXInteger& power = userData().m_normalBattle->getTotalPower();
    VX::sendFabricLevelEnd(from, power.get());
    VX::sendFabricLevelStart(to);
    neighbour::online().logEvent(fmt::format("LEVELUP_{}", to),
                                 {{"TOTAL_POWER", power.str()}, {"LEVEL", std::to_string(from)}});
}

void recordBestStage(int stage) {
    UserDataManager& user = userData();
    user.set(UserStat::BestStage, stage);
    const int level = result::accountLevelAt(stage);
    // Compared before the new level is stored, because reportLevelUp needs the old one. Going from
    // best stage 8 to 9 raises the level from 1 to 2 and is reported; going from 9 to 10 is not.
    if (user.accountLevel() < level)
        reportLevelUp(user.accountLevel(), level);
    user.set(UserStat::AccountLevel, level);

    user.updateMainQuest(eAchieveType::BestStage, stage);
    user.checkUpgrade();
    neighbour::online().submitScore(unnamedBoard, stage);
    user.m_normalBattle->setSlotOpen();
}

// The position is kept twice, in the user's stats and in the chapter's own record. The chapter
// stat is set first so that getNowChapter is asked after the change.
void moveToStage(int stage) {
    UserDataManager& user = userData();
    user.set(UserStat::Chapter, chapterOf(stage));
    user.set(UserStat::Stage, stageOf(stage));
    user.getNowChapter()->currentStage = static_cast<std::int16_t>(stageOf(stage));
}

void remind(int id, int text, int number, int delaySeconds) {
    // Cancelling first keeps a reminder from an earlier win from staying beside the new one with
    // the same id.
    VX::LocalNotification::cancel(id);
    VX::LocalNotification::show(uiText(text, std::to_string(number)), delaySeconds, id);
}

void scheduleComeBackReminders() {
    constexpr int days = 3;
    // Day 1 uses the first id, carries the number 2 and fires after one day; day 3 uses the third
    // id, carries 4 and fires after three. Each win pushes all of them back.
    for (int day = 1; day <= days; ++day)
        remind(notification::firstComeBack + day - 1, str::results::comeBack, day + 1, day * app::secondsPerDay);
    const int world = currentWorld();
    // The id depends on the world, so a reminder set in another world is not cancelled by this
    // one.
    remind(notification::firstWorldReminder + world, str::prompts::worldReminder, world + 1, app::secondsPerDay / 2);
}

void loadCurrentStageData() {
    GameManager& game = gameManager();
    const int chapter = userData().getInt(UserStat::Chapter);
    // Chapter data is held only around the loading of the stage and is released straight after it.
    game.loadChapterData(chapter);
    game.loadStageData(chapter, userData().getInt(UserStat::Stage), true);
    game.freeChapterData();
}

// Returns the gate, at which the camera is aimed.
const Player* restartInPlace() {
    GameManager& game = gameManager();
    game.initNewStage();
    Player* gate = game.m_playerManager->m_myGate.get();
    if (gate)
        game.m_mapManager->setTarget(gate, false);
    return gate;
}

} // namespace

void InGameUI::drawGameStageBattleWon() {
    const PlayerManager& units = *gameManager().m_playerManager;
    for (Player* unit : units.myUnits()) {
        // Healing is tied to holdPose's result, unit by unit, so it does not wait for the whole
        // army.
        if (holdPose(*unit, Motion::Victory))
            heal(*unit);
    }
    holdPose(units.enemies(), Motion::Die);
    drawFade();

    switch (m_step.as<WinStep>()) {
    case WinStep::Begin:
        m_step = WinStep::Cheering;
        m_timer = cheerSeconds;
        break;
    case WinStep::Cheering:
        if (countDown(gameManager().battleTime())) {
            // The step changes in the same call, so the rewards are paid once and not on each
            // later frame.
            settleStageWin();
            m_step = WinStep::ShowingRewards;
            m_timer = rewardSeconds;
        }
        break;
    case WinStep::ShowingRewards:
        if (countDown(gameManager().battleTime()))
            startNextStage();
        break;
    }
}

bool InGameUI::isStageWinPaid() const {
    // settleStageWin runs just before this step is set, so being in it means that the win is
    // already paid and saved.
    return m_step.as<WinStep>() == WinStep::ShowingRewards;
}

void InGameUI::settleStageWin() {
    UserDataManager& user = userData();
    const StageInfo& stage = gameManager().m_stageInfo;
    const RewardPopup popup = stage.isEnemyBaseStage() ? RewardPopup::Special : RewardPopup::Normal;
    // Read before moveToStage changes the current stage; the rewards, the record and the popup
    // title below all mean the stage just won.
    const int cleared = user.currentStage();

    neighbour::lobby().resetRewards(popup);
    payStageRewards(stage, popup);
    // Strictly less, so winning a stage again pays only its ordinary rewards. That also holds for
    // the last stage, which repeats. The check has to come before recordBestStage raises the best
    // stage.
    if (user.bestStage() < cleared) {
        payFirstClear(stage, popup, cleared);
        recordBestStage(cleared);
    }
    submitKills();

    moveToStage(result::stageAfterWin(cleared));
    // Kept in a member because startNextStage needs it seconds later, when the current stage has
    // already moved on.
    m_chapterCleared = stageOf(cleared) == stagesPerChapter - 1;
    if (m_chapterCleared)
        neighbour::online().askForReview();

    user.updateGuideQuest(eGuideQuestType::ReachStage, 1);
    user.updateGuideQuest(eGuideQuestType::ReachFurtherStage, 1);
    user.stampProgress();
    // Saved after the rewards, the record and the move, so that they go into one save.
    user.save();
    if (user.m_options.pushNotification)
        scheduleComeBackReminders();

    // Stage indices start at 0 and players count from 1: index 9 is shown as 10.
    neighbour::lobby().showRewards(popup, fmt::format("{}{}{}", cleared + 1, stage.isEnemyBaseStage() ? " Boss " : " ",
                                                      uiText(str::results::stageCleared)));
}

void InGameUI::startNextStage() {
    GameManager& game = gameManager();
    // After a chapter's last stage the battle is started anew. Within a chapter the next stage is
    // set up in the running battle.
    if (m_chapterCleared) {
        game.startCurrentStage();
        neighbour::lobby().hideBottomAD();
        return;
    }

    // Must be read before the load below, which replaces the stage info. The map is loaded again
    // only when its number differs.
    const int previousMap = game.m_stageInfo.m_mapNo;
    loadCurrentStageData();
    if (game.m_stageInfo.m_mapNo != previousMap)
        game.m_mapManager->loadMap(game.m_stageInfo.mapName());
    // restartInPlace aims the camera at the gate; setting the map position as well puts the view
    // there at once.
    if (const Player* gate = restartInPlace())
        game.m_mapManager->m_mapPos.x = gate->m_pos.x;
    m_graphics->releaseAllParticleEmitter();
}

// Each step takes a call of its own: the sad faces come first, the banner art is loaded on the
// next call, and drawing starts on the one after that.
void InGameUI::drawGameStageBattleLose() {
    switch (m_step.as<LossStep>()) {
    case LossStep::Begin:
        for (Player* unit : gameManager().m_playerManager->myUnits())
            unit->showEmoticon(art::gameUi::sad::row);
        m_step = LossStep::LoadBanner;
        break;
    case LossStep::LoadBanner:
        beginGameOver();
        m_step = LossStep::Opening;
        break;
    case LossStep::Opening:
        if (drawGameOverOpening())
            m_step = LossStep::Closing;
        break;
    case LossStep::Closing:
        if (drawGameOverClosing())
            retryEarlierStage();
        break;
    }
}

void InGameUI::retryEarlierStage() {
    moveToStage(result::stageAfterLoss(userData().currentStage()));
    loadCurrentStageData();
    restartInPlace();
    // Comes after the restart, so the units healed are those in the list when the new stage
    // begins.
    for (Player* unit : gameManager().m_playerManager->myUnits())
        heal(*unit);

    userData().save();
    neighbour::lobby().doShowMissionFailPopup();
    submitKills();
    // Ends what beginGameOver started; the banner is not drawn again after this.
    freeGameOver();
    neighbour::online().logEvent("GAME_OVER", {{"STAGE", std::to_string(userData().currentStage())}});
}
