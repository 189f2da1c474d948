/*
 * Plays the result screens of the subway, world boss and hero battles. Each draw function is
 * called once per frame and advances m_step, while m_timer holds the wait of the current step.
 * Rewards are handed to the lobby in steps that move m_step on, so they are paid once. A hero
 * battle may need several bouts, so its screens either begin the next bout or pass the final
 * result to the lobby.
 */
#include "Game/battle/InGameUI.h"

#include "Game/battle/GameManager.h"
#include "Game/battle/hud/FinalPose.h"
#include "Game/battle/hud/LossSequence.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/data/decks/InfinityBattleInfo.h"
#include "Game/data/decks/WorldBossBattleInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/units/GameMessageManager.h"
#include "Game/units/PlayerManager.h"
#include "content/strings/results.h"
#include "content/tables/base_data.h"
#include "engine/graphics/VXGraphics.h"

namespace {

// m_step is one shared value read through whichever of these enums the running screen uses. A
// number therefore has a meaning only within its own screen, and each sequence starts from 0.
enum class SubwayWinStep { Begin = 0, SlowMotion = 1, SpeedUp = 3, Fanfare = 4, Linger = 5, Leave = 6 };
enum class LossStep { Begin = 0, LoadBanner = 4, Opening = 5, Closing = 6 };
enum class BoutStep { Begin = 0, AwaitRemoval = 1, Decided = 2, Celebrating = 3, HandedOver = 99999 };

constexpr float subwaySlowSeconds = 1.5f;
constexpr float subwayLeaveSeconds = 0.5f;
constexpr float worldBossRewardSeconds = 2;
constexpr float boutEndSeconds = 1;
constexpr float heroBattleWinSeconds = 1;
constexpr float heroBattleLossSeconds = 2;
constexpr int boutsToWin = 2;

PlayerManager& units() {
    return *gameManager().m_playerManager;
}

bool isInDeck(const NormalBattleInfo& deck, int id) {
    // Deck slots can be empty, so each is tested before its id is read.
    return std::ranges::any_of(deck.m_slotUnit,
                               [id](const auto& unit) { return unit && unit->getInt(UnitStat::Id) == id; });
}

// Whoever was only summoned takes no part in the celebration.
void dismissAllBut(const NormalBattleInfo& deck) {
    for (Player* unit : units().myUnits()) {
        if (!isInDeck(deck, unit->id()) && !unit->isDying()) {
            // These units may already be locked in the victory pose, and a locked unit would not
            // take the new motion. holdPose locks them again, which stops the victory pose from
            // being put back on them in later frames.
            unit->m_bCanChangeMotion = true;
            holdPose(*unit, Motion::Die);
        }
    }
}

void returnToNormalStage() {
    gameManager().startCurrentStage();
    gameManager().m_showAdOnLoad = true;
}

void leaveSubway() {
    userData().save();
    returnToNormalStage();
}

void settleSubwayWin() {
    UserDataManager& user = userData();
    LobbyLink& lobby = neighbour::lobby();
    const InfinityBattleInfo& subway = *user.m_subway;

    lobby.resetRewards(RewardPopup::Normal);
    if (const int levelCount = static_cast<int>(subway.m_levels.size()); levelCount > 0) {
        // A level past the end pays like the last one: with 10 levels, a current level of 12 uses
        // index 9.
        const auto& level = subway.m_levels[std::clamp(subway.m_currentLevel, 0, levelCount - 1)];
        // Only the first m_rewardCount entries are in use.
        for (const REWARD_INFO& reward : std::span(level.m_rewards).first(level.m_rewardCount))
            lobby.addReward(RewardPopup::Normal, reward.id, reward.amount);
    }
    user.add(UserStat::SubwayLevel, 1);
    lobby.onSubwayLevelWon();
    user.save();
    lobby.showRewards(RewardPopup::Normal, uiText(str::results::subwayCleared));
}

// The first reward grows with the damage times its rate, the others with the damage divided by theirs.
void settleWorldBoss() {
    WorldBossBattleInfo& record = *userData().m_worldBoss;
    LobbyLink& lobby = neighbour::lobby();
    // The first half of the tiers holds the rewards and the second half their rates. With 6
    // entries, reward 1 finds its rate at index 4.
    const std::size_t rewardCount = record.m_tiers.size() / 2;

    lobby.resetRewards(RewardPopup::Normal);
    for (std::size_t tier = 0; tier < rewardCount; ++tier) {
        const VXInteger& rate = record.m_tiers[rewardCount + tier].amount;
        VXInteger amount = record.m_tiers[tier].amount;
        // With 1000 damage, a first reward of 100 at rate 2 gives 2100, and a later reward of 5 at
        // rate 200 gives 10. A later rate of 0 would divide by zero, so that reward stays at its
        // base amount.
        if (tier == 0)
            amount += record.m_damage * rate;
        else if (rate > 0)
            amount += record.m_damage / rate;
        lobby.addReward(RewardPopup::Normal, record.m_tiers[tier].id, amount);
    }
    userData().save();
    lobby.showRewards(RewardPopup::Normal, uiText(str::results::worldBossRewards));
    record.doNetSendScore();
}

bool isSideRemoved(bool enemySide) {
    // One array holds both sides, own fighters first. With 10 slots, indexes 0 to 4 are ours and 5
    // to 9 the enemy's; a side is gone when all its slots are empty.
    const std::span fighters(userData().m_heroBattle->m_battlePlayers);
    const std::size_t half = fighters.size() / 2;
    return std::ranges::none_of(fighters.subspan(enemySide ? half : 0, half),
                                [](const auto& unit) { return static_cast<bool>(unit); });
}

void startNextBout() {
    GameManager& game = gameManager();
    // The fighters of the last bout are released before new ones are added, so the two sets never
    // stand together.
    units().releasePlayer();
    units().addPlayerForHeroBattle();
    game.setState(BattleState::Playing);
    const VXGraphics& g = *game.m_graphics;
    game.m_gameMessageManager->addGameMessage(MessageKind::Ready, 0, nullptr, 0, 0,
                                              rt::Vec2{g.m_centerX, g.m_bottomPanelHalfHeight});
}

// True when that bout decides the fight; otherwise the next one has begun.
bool finishBout(bool won) {
    auto* opponent = userData().m_heroBattle->m_currentEnemy;
    if (!opponent)
        return true;
    ++opponent->m_waves;
    // Two wins decide the fight, so it lasts at most three bouts. At one win each, the next bout
    // brings either side to 2 and returns true. A missing opponent also counts as decided, which
    // keeps the screen from waiting forever.
    if (++(won ? opponent->m_myWaveWins : opponent->m_enemyWaveWins) >= boutsToWin)
        return true;
    startNextBout();
    return false;
}

void payHeroBattleReward() {
    LobbyLink& lobby = neighbour::lobby();
    lobby.resetRewards(RewardPopup::Special);
    lobby.addReward(RewardPopup::Special, tables().baseData(table::baseData::heroBattleItem),
                    tables().baseData(table::baseData::heroBattleAmount));
    lobby.showRewards(RewardPopup::Special, uiText(str::results::heroBattleWon));
}

// Leaves out units that are dying or marked for removal, so that a fallen one is not stood up
// again.
void holdPoseOfLiving(std::span<Player* const> side, Motion motion) {
    for (Player* unit : side) {
        if (!unit->m_bRemove && !unit->isDying())
            holdPose(*unit, motion);
    }
}

} // namespace

void InGameUI::drawGameInfinityBattleWon() {
    // Repeated in each frame, which also catches units that could not take the pose earlier. Units
    // sent away by dismissAllBut are locked and keep their dying motion.
    holdPose(units().myUnits(), Motion::Victory);
    holdPose(units().enemies(), Motion::Die);

    switch (m_step.as<SubwayWinStep>()) {
    case SubwayWinStep::Begin:
        // Moves on before the rewards are settled, so the next frame cannot settle them again.
        m_step = SubwayWinStep::SlowMotion;
        m_timer = subwaySlowSeconds;
        drawFade();
        gameManager().setAnimationSpeed(GameManager::slowMotion);
        dismissAllBut(*userData().m_normalBattle);
        settleSubwayWin();
        break;
    case SubwayWinStep::SlowMotion:
        if (countDown(m_graphics->m_deltaTime))
            m_step = SubwayWinStep::SpeedUp;
        break;
    case SubwayWinStep::SpeedUp:
        m_step = SubwayWinStep::Fanfare;
        gameManager().setAnimationSpeed(1);
        break;
    case SubwayWinStep::Fanfare:
        m_step = SubwayWinStep::Linger;
        m_timer = subwayLeaveSeconds;
        beginFanfare();
        break;
    case SubwayWinStep::Linger: m_step = SubwayWinStep::Leave; break;
    case SubwayWinStep::Leave:
        if (countDown(m_graphics->m_deltaTime))
            leaveSubway();
        break;
    }
}

void InGameUI::drawGameInfinityBattleLose() {
    // Leaves only when the closing animation reports its end, so the timer plays no part here.
    const auto leaveOnceClosed = [](bool closed) {
        if (closed)
            leaveSubway();
    };
    stepLoss<LossStep>([] {}, [] {}, leaveOnceClosed);
}

// The world boss cannot be beaten, so it is the lose screen that pays.
void InGameUI::drawGameGuildBossBattleLose() {
    // Runs once, when the banner has opened, and starts the two seconds that returnInTime counts.
    // The return depends on that time alone, which is why the closing result is ignored.
    const auto pay = [this] {
        m_timer = worldBossRewardSeconds;
        settleWorldBoss();
    };
    const auto returnInTime = [this](bool) {
        if (countDown(gameManager().battleTime()))
            returnToNormalStage();
    };
    stepLoss<LossStep>([] {}, pay, returnInTime);
}

void InGameUI::drawGameHeroBattleWon() {
    switch (m_step.as<BoutStep>()) {
    case BoutStep::Begin:
        m_step = BoutStep::AwaitRemoval;
        m_timer = boutEndSeconds;
        holdPose(units().enemies(), Motion::Die);
        holdPose(units().myUnits(), Motion::Victory);
        break;
    case BoutStep::AwaitRemoval:
        // The order of these tests matters. finishBout adds to the score and may start the next
        // bout, so it must be reached only after the pause is over and the beaten side has gone.
        if (countDown(m_graphics->m_deltaTime) && isSideRemoved(true) && finishBout(true)) {
            m_step = BoutStep::Decided;
            holdPoseOfLiving(units().myUnits(), Motion::Victory);
        }
        break;
    case BoutStep::Decided:
        m_step = BoutStep::Celebrating;
        m_timer = heroBattleWinSeconds;
        gameManager().setAnimationSpeed(GameManager::slowMotion);
        dismissAllBut(*userData().m_heroBattle);
        beginFanfare();
        payHeroBattleReward();
        break;
    case BoutStep::Celebrating:
        if (countDown(m_graphics->m_deltaTime)) {
            // HandedOver does nothing, so the lobby is asked to show the result only once.
            m_step = BoutStep::HandedOver;
            neighbour::lobby().showHeroBattleResult(true);
        }
        break;
    case BoutStep::HandedOver: break;
    }
}

void InGameUI::drawGameHeroBattleLose() {
    switch (m_step.as<BoutStep>()) {
    case BoutStep::Begin:
        m_step = BoutStep::AwaitRemoval;
        m_timer = boutEndSeconds;
        holdPose(units().enemies(), Motion::Victory);
        holdPose(units().myUnits(), Motion::Die);
        break;
    case BoutStep::AwaitRemoval:
        // Mirrors the winning screen: here our own side must be gone, and the bout is counted for
        // the enemy.
        if (countDown(m_graphics->m_deltaTime) && isSideRemoved(false) && finishBout(false)) {
            m_step = BoutStep::Decided;
            // The loss has no celebration step, so Decided itself waits these two seconds before
            // handing over.
            m_timer = heroBattleLossSeconds;
            gameManager().setAnimationSpeed(1);
            holdPoseOfLiving(units().enemies(), Motion::Idle);
        }
        break;
    case BoutStep::Decided:
        if (countDown(m_graphics->m_deltaTime)) {
            m_step = BoutStep::HandedOver;
            neighbour::lobby().showHeroBattleResult(false);
        }
        break;
    default: break;
    }
}
