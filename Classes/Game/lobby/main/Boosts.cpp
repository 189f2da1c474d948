/*
 * Runs two lobby offers: a timed battle speed boost, paid for with an ad or jewels, and a jump
 * towards the best stage, paid for with an ad and a charge. The button handlers check the stage
 * limit and open a popup, whose draw method wires up its buttons. Both ways of getting speed end
 * in doButtonOkBattleTimeEventShowAD, which extends the shared m_battleBoost and saves. The jump
 * is driven by the popup's step instead: the ad turns Offered into Requested, and the draw method
 * calls jumpStages once the battle is ready.
 */
#include "content/art/menu_unit/boosts.h"
#include "Game/battle/DialogueManager.h"
#include "Game/battle/GameManager.h"
#include "Game/data/Ratio.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/links/ScreenLink.h"
#include "Game/lobby/main/StageSkip.h"
#include "content/art/menu_unit/lab_controls.h"
#include "content/strings/boosts.h"
#include "content/strings/measure.h"
#include "content/strings/zombie_lab.h"
#include "content/tables/base_data.h"
#include "engine/core/VXUtil.h"

#include <fmt/format.h>

using stageSkip::Step;

namespace {

namespace look = art::menuUnit::boosts;

constexpr std::string_view speedPlacement = "BATTLE_SPEED";

// A popup says when they will be.
bool checkBoostsOpen() {
    const int firstStage = tables().baseData(table::baseData::speedBoostStage);
    if (userData().bestStage() >= firstStage)
        return true;
    // The table value is compared with bestStage as it is, but the player is told a number one
    // higher: a value of 9 needs a best stage of 9 and is announced as 10.
    LobbyMain::tellOpensAtStage(firstStage + 1);
    return false;
}

void afterOfferClosed() {
    screenLink().initFeverGauge();
    lobbyRoot().hideBottomAD2();
}

int speedPrice() {
    return tables().baseData(table::baseData::speedBoostJewels);
}

std::string minutesText(int seconds) {
    // Whole minutes only, the rest is dropped: 90 seconds read as 1.
    return std::to_string(seconds / app::secondsPerMinute) + uiText(str::measure::minutes);
}

std::string addedTimeText(int seconds) {
    return VXUtil::replaceString(uiText(str::zombieLab::adds), "[sec]",
                                 VXUtil::TimeToString(seconds, false, true, false));
}

std::string_view factorText(const BattleBoost& boost) {
    if (!boost.on)
        return "x1";
    // Tested with less-than because extend raises the level with each ad and has no upper limit,
    // so any level from fastLevel up reads x3.
    return boost.level < BattleBoost::fastLevel ? "x2" : "x3";
}

void drawTimeLeft(const PlacedRow& window) {
    const BattleBoost& boost = userData().m_battleBoost;
    window.draw(look::gauge);
    if (boost.on) {
        const auto longest = static_cast<float>(userData().m_remote.maxBattleAdSeconds);
        // A remote maximum of zero leaves the gauge empty instead of dividing by it. With 900 of
        // 3600 seconds left the gauge is a quarter full.
        window.drawFill(look::fill, look::gauge, longest > 0 ? boost.remaining / longest : 0);
        window.setText(look::timeLeft, look::timeLeftText, VXUtil::MinToString(boost.remaining, true));
    }
    window.draw(look::timeLeft);
}

void extend(BattleBoost& boost, bool byAd, const RemoteValues& remote) {
    const auto added = static_cast<float>(byAd ? remote.battleAdSeconds : remote.battleJewelSeconds);
    // An ad starts a boost at level 0 and lifts a running one by one level. Jewels go straight to
    // fastLevel.
    const int levelByAd = boost.on ? boost.level + 1 : 0;
    boost.level = byAd ? levelByAd : BattleBoost::fastLevel;
    // Time left in a boost that is off does not count, and the sum is cut at the remote maximum:
    // 3000 seconds and 1800 more, with a maximum of 3600, give 3600.
    boost.remaining = std::min((boost.on ? boost.remaining : 0) + added, static_cast<float>(remote.maxBattleAdSeconds));
    // Set last, because the level and the time above depend on whether the boost was already
    // running.
    boost.on = true;
}

int jumpLength() {
    const UserDataManager& user = userData();
    // The product is taken in 64 bits so that a high stage cannot overflow it. The division rounds
    // down: a best stage of 257 and a share of one tenth of ratioOne give 25.
    return static_cast<int>(std::int64_t{user.bestStage()} * user.getInt(UserStat::StageJumpShare) / ratioOne);
}

bool canJump() {
    const UserDataManager& user = userData();
    return user.getInt(UserStat::StageJumps) > 0 && user.bestStage() > user.currentStage();
}

std::string chargesText() {
    UserDataManager& user = userData();
    const int charges = user.getInt(UserStat::StageJumps);
    const int limit = user.getInt(UserStat::StageJumpLimit);
    std::string text = fmt::format("{} : {}/{}", uiText(str::boosts::jumpsLeft), charges, limit);
    // The countdown to the next charge is shown only while a charge is missing and there is time
    // left to wait.
    if (const std::int64_t wait = user.getRemainTime(Stamp::StageJumpCharge); wait > 0 && charges < limit)
        text += fmt::format(" ({})", VXUtil::TimeToString2(wait));
    return text;
}

void spendJumpCharge(UserDataManager& user) {
    // Recharging starts when the count drops from full, so the test must come before the charge is
    // taken. With a limit of 3, going from 3 to 2 sets the stamp, and going from 2 to 1 leaves the
    // running wait alone.
    if (user.getInt(UserStat::StageJumps) == user.getInt(UserStat::StageJumpLimit))
        user.stamp(Stamp::StageJumpCharge) = app::FTGetNow();
    user.add(UserStat::StageJumps, -1);
}

void moveBattle(int from, int to) {
    GameManager& game = gameManager();
    // Kept from before moveTo, so that restart can be told whether the map has changed within the
    // same chapter.
    const int mapOnScreen = game.m_stageInfo.m_mapNo;
    const bool newChapter = chapterOf(to) != chapterOf(from);
    stageSkip::moveTo(to);
    stageSkip::restart(!newChapter && game.m_stageInfo.m_mapNo != mapOnScreen);
    // A new chapter starts its stage afresh and empties the weak pointers of the slots, so that
    // none still refers to a player from before the move.
    if (newChapter) {
        game.startCurrentStage();
        lobbyRoot().hideBottomAD();
        std::ranges::fill(userData().m_normalBattle->m_slotPlayer, WeakPtr<Player>());
    }
}

} // namespace

void LobbyMain::doButtonBattleTimeEventShowAD() {
    if (checkBoostsOpen())
        doShowAdMBattleSpeed();
}

void LobbyMain::doShowAdMBattleSpeed() {
    openPopupWithBanner(LobbyPopup::BattleSpeed);
    const RemoteValues& remote = userData().m_remote;
    const PlacedRow window = popupRow(look::row);
    // These texts depend on remote values and the price, not on the running boost, so they are set
    // once on opening. The draw method sets the ones that follow the boost.
    window.replaceText(look::gauge, look::gaugeStart, minutesText(0));
    window.replaceText(look::gauge, look::gaugeMiddle, minutesText(remote.maxBattleAdSeconds / 2));
    window.replaceText(look::gauge, look::gaugeEnd, minutesText(remote.maxBattleAdSeconds));
    window.replaceText(look::adButton, look::adButtonTime, addedTimeText(remote.battleAdSeconds));
    window.replaceText(look::jewelButton, look::jewelButtonTime, addedTimeText(remote.battleJewelSeconds));
    window.replaceText(look::jewelButton, look::jewelButtonPrice, std::to_string(speedPrice()));
}

void LobbyMain::drawAdBattleSpeedPopup(bool active) {
    const bool closed = drawPopup([&] {
        const PlacedRow window = popupRow(look::row);
        window.setText(look::speed, look::speedFactor, factorText(userData().m_battleBoost));
        window.draw(look::speed);
        const Action close = [this] { doButtonHidePopup(); };
        window.drawButton(art::menuUnit::labOffer::closeButton, close, {.touchable = active});
        m_graphics->setBackButtonAction(close);
        drawSpeedOffers(window, active);
        drawTimeLeft(window);
    });
    if (closed)
        afterOfferClosed();
}

void LobbyMain::drawSpeedOffers(const PlacedRow& window, bool active) {
    // While a boost is running both offers are grey and have no action, unless the table entry is
    // exactly 1.
    if (userData().m_battleBoost.on && tables().baseData(table::baseData::speedBoostAddsUp) != 1) {
        window.drawGrey(look::adButton);
        window.drawGrey(look::jewelButton);
        return;
    }
    window.drawButton(look::adButton, [this] { doButtonAdBattleSpeed(); }, {.touchable = active});
    lobbyRoot().drawADLoading(window.pointOf(look::adButton, look::adButtonMark));
    window.drawButton(look::jewelButton, [this] { doButtonJewelBattleSpeedPopup(); }, {.touchable = active});
}

void LobbyMain::doButtonAdBattleSpeed() {
    // During the tutorial the boost is granted at once, without an ad.
    if (dialogueManager().m_tutorialOn)
        doButtonOkBattleTimeEventShowAD(true);
    else
        lobbyRoot().showAD([this] { doButtonOkBattleTimeEventShowAD(true); }, speedPlacement);
}

void LobbyMain::doButtonJewelBattleSpeedPopup() {
    // This only checks the balance and asks. The jewels are taken in doButtonJewelBattleSpeed
    // after the player has agreed.
    if (userData().canAfford(Wallet::Jewel, speedPrice()))
        LobbyManager::doJewelUseYesNoPopup(speedPrice(), [] { lobbyMain().doButtonJewelBattleSpeed(); });
    else
        lobbyRoot().doGoJewelShopPopup();
}

void LobbyMain::doButtonJewelBattleSpeed() {
    UserDataManager& user = userData();
    // The balance may have changed since the question was asked. If the payment fails, no boost is
    // given and no event is logged.
    if (!user.pay(Wallet::Jewel, speedPrice()))
        return;
    doButtonOkBattleTimeEventShowAD(false);
    neighbour::online().logEvent("SHOW_AD_JEWEL",
                                 {{"TYPE", speedPlacement}, {"LEVEL", std::to_string(user.accountLevel())}});
}

void LobbyMain::doButtonOkBattleTimeEventShowAD(bool byAd) {
    UserDataManager& user = userData();
    BattleBoost& boost = user.m_battleBoost;
    // Without ads to sit through, a full boost would be an endless source of fever.
    if (user.getInt(UserStat::AdsRemoved) == 0 || static_cast<int>(boost.remaining) < user.m_remote.maxBattleAdSeconds)
        user.m_zombieLab->addFeverCount();

    // Must follow the fever test, which looks at the time left before this extension, and precede
    // setSpeed, which needs the new level.
    extend(boost, byAd, user.m_remote);
    neighbour::battle().setSpeed(boost.level < BattleBoost::fastLevel ? BattleSpeed::Fast : BattleSpeed::Fastest);
    neighbour::battle().resetTimeScale();
    syncBoostTicker();
    user.save();
    if (user.m_zombieLab->m_fever.on && popup() == LobbyPopup::BattleSpeed)
        doButtonHidePopup();
}

void LobbyMain::doButtonBattleJumpEventShowAD() {
    // A gap of a single stage does nothing and shows no message: at stage 10 a best stage of 11 is
    // ignored, while 12 opens the popup.
    if (checkBoostsOpen() && userData().bestStage() > userData().currentStage() + 1)
        doShowAdMBattleJump();
}

void LobbyMain::doShowAdMBattleJump() {
    openPopup(LobbyPopup::StageJump);
}

void LobbyMain::drawAdBattleJumpPopup(bool active) {
    // Read once before drawing, so the back action and the jump button go by the same step for the
    // whole frame. After Offered the jump button no longer reacts.
    const bool offered = m_popupId == Step::Offered;
    const bool closed = drawPopup([&] {
        const PlacedRow window = popupRow(look::row);
        window.setText(look::jump, look::jumpReach, uiText(str::boosts::jumpReach, std::to_string(jumpLength())));
        window.setText(look::jump, look::jumpCharges, chargesText());
        window.draw(look::jump);
        const Action close = [this] { doButtonHidePopup(); };
        window.drawButton(art::menuUnit::labOffer::closeButton, close, {.touchable = active});
        m_graphics->setBackButtonAction(close, offered);
        if (!canJump()) {
            window.drawGrey(look::jumpButton);
            // Leaves only the lambda. The handling of a closed popup below still runs.
            return;
        }
        window.drawButton(look::jumpButton, [this] { doButtonAdJumpBattle(); }, {.touchable = active && offered});
        lobbyRoot().drawADLoading(window.pointOf(look::jumpButton, look::jumpButtonMark));
    });
    if (closed)
        afterOfferClosed();
    else if (m_popupId == Step::Requested && stageSkip::isBattleReady())
        jumpStages();
}

void LobbyMain::doButtonAdJumpBattle() {
    if (userData().getInt(UserStat::StageJumps) > 0)
        lobbyRoot().showAD([this] { doAdJumpBattle(); }, "JUMP_BATTLE");
}

// Only records the request. The jump itself waits in drawAdBattleJumpPopup until stageSkip reports
// the battle ready.
void LobbyMain::doAdJumpBattle() {
    // The popups share their step, and another may have opened during the ad.
    if (popup() == LobbyPopup::StageJump && m_popupId == Step::Offered)
        m_popupId = Step::Requested;
}

void LobbyMain::jumpStages() {
    UserDataManager& user = userData();
    // A jump of 25 from stage 100 with a best stage of 110 ends at 110. From 112 the outer max
    // keeps the player at 112 instead of moving back.
    const int from = user.currentStage();
    // The battle may have passed the best stage while the popup was open.
    const int to = std::max(from, std::min(from + jumpLength(), user.bestStage()));
    // The stage arrived at is not paid: a jump from 100 to 103 adds up the gold of stages 100, 101
    // and 102.
    VXInteger gold;
    for (int stage = from; stage < to; ++stage)
        gold += tables().stageGold(stage);

    moveBattle(from, to);
    spendJumpCharge(user);
    user.m_zombieLab->addFeverCount();
    lobbyRoot().giveReward(RewardPopup::Normal, item::gold, gold, uiText(str::boosts::jumpReward));
    user.save();
    doButtonHidePopup();
    // If the popup is drawn again while it closes, a step still at Requested would start a second
    // jump.
    m_popupId = Step::Done;
}
