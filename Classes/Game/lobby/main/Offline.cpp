/*
 * Shows what the battle earned while the player was away, and pays it out. Collecting, or watching
 * an ad to double the sum, does not pay at once: it moves m_popupId from Offered to Requested.
 * drawOffLine then pays after drawing, as soon as the battle is ready, and the step becomes Done.
 * The figures stay in userData().m_offline, which drawing and payment both read, so the player
 * gets what the popup showed, doubled if the ad counted.
 */
#include "content/art/menu_unit/offline.h"
#include "Game/battle/DialogueManager.h"
#include "Game/battle/GameManager.h"
#include "Game/data/RewardInfo.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/WorldInfo.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/main/StageSkip.h"
#include "Game/units/Player.h"
#include "Game/units/PlayerManager.h"
#include "content/strings/offline.h"
#include "content/strings/prompts.h"
#include "engine/core/VXUtil.h"
#include "engine/platform/LocalNotification.h"
#include "runtime/Log.h"

#include <fmt/format.h>

using stageSkip::Step;

namespace {

namespace look = art::menuUnit::offline;

constexpr int bonusZombie = army::topLabZombie - 1; // one for each whole day away
// Each world has its own reminder id, counted from here: world 0 uses 13, world 2 uses 15.
constexpr int firstReminderId = 13;
constexpr int reminderSeconds = offline::mostMinutes * app::secondsPerMinute;

int goldItem() {
    return userData().m_worlds->currentZone().goldItem;
}

// The hours go on past a day.
std::string awayText(gametime::Ticks away) {
    // 1505 minutes away give 25 hours and 5 minutes, shown as 25:05h.
    const std::int64_t minutes = gametime::whole<std::chrono::minutes>(away);
    return fmt::format("{:02}:{:02}h", minutes / app::minutesPerHour, minutes % app::minutesPerHour);
}

void drawEarnings(const PlacedRow& window, const OfflineResult& result) {
    const std::string gold = VXUtil::addComma(result.gold);
    // The level is also the number of bonus zombies. At zero or below, the row without a bonus is
    // used, and payOfflineReward adds no zombie either.
    if (result.level <= 0) {
        window.setText(look::gold, look::goldAmount, gold);
        window.draw(look::gold);
        LobbyManager::drawItemIcon(window.pointOf(look::gold, look::goldIcon), goldItem());
        return;
    }
    window.setText(look::goldAndBonus, look::goldAndBonusAmount, gold);
    window.setText(look::goldAndBonus, look::goldAndBonusCount, fmt::format("x{}", result.level));
    window.draw(look::goldAndBonus);
    LobbyManager::drawItemIcon(window.pointOf(look::goldAndBonus, look::goldAndBonusBonus), bonusZombie);
    LobbyManager::drawItemIcon(window.pointOf(look::goldAndBonus, look::goldAndBonusIcon), goldItem());
}

void advanceBattleTo(int stageIndex) {
    // Compared before moveTo, so that it tells whether the battle leaves the chapter it stood in.
    const bool newChapter = chapterOf(stageIndex) != userData().getInt(UserStat::Chapter);
    stageSkip::moveTo(stageIndex);
    stageSkip::restart(newChapter);
    for (Player* unit : gameManager().m_playerManager->myUnits())
        unit->set(UnitStat::Hp, unit->get(UnitStat::MaxHp));
}

void scheduleReminder() {
    const int world = currentWorld();
    // The earlier reminder under this id goes first, so the delay counts from the latest payout.
    VX::LocalNotification::cancel(firstReminderId + world);
    VX::LocalNotification::show(uiText(str::prompts::worldReminder, std::to_string(world + 1)), reminderSeconds,
                                firstReminderId + world);
}

} // namespace

void LobbyMain::showOfflineRewardIfDue() {
    // The tutorial test must come first: while the tutorial is on, the exchange does not run,
    // ready stays set and a later call can still open the popup. Once it does run, the flag is
    // cleared, so one result opens one popup.
    if (!dialogueManager().m_tutorialOn && std::exchange(userData().m_offline.ready, false))
        doShowOffLine();
}

void LobbyMain::drawOffLine(bool active) {
    const bool closed = drawPopup([&] {
        const PlacedRow window = popupRow(look::row);
        drawOfflineSummary(window);
        drawEarnings(window, userData().m_offline);

        const Action collect = [this] { doButtonGetOffLineReward(false); };
        window.drawButton(look::collectButton, collect, {.touchable = active});
        // The back button collects even while the popup is inactive; the Offered test in
        // doButtonGetOffLineReward turns away repeated presses.
        m_graphics->setBackButtonAction(collect);
        window.drawButton(look::doubleButton, [this] { doButtonShowAdOffLineReward(); }, {.touchable = active});
        lobbyRoot().drawADLoading(window.pointOf(look::doubleButton, look::doubleButtonMark));
    });
    const UserDataManager& user = userData();
    if (!closed) {
        // A request made while the battle is not ready waits here and is tried again at the next
        // draw.
        if (m_popupId == Step::Requested && stageSkip::isBattleReady())
            payOfflineReward();
    } else if (user.m_offerOnEntry) {
        // At most one offer follows the closed popup, and the first purchase goes before the
        // event.
        if (user.getInt(UserStat::FirstOfferWithdrawn) == 0)
            doShowFirstPurchasePopup();
        else if (user.getInt(UserStat::EventOffer) == 0)
            doShowEventPurchasePopup();
    }
}

void LobbyMain::drawOfflineSummary(const PlacedRow& window) {
    const OfflineResult& result = userData().m_offline;
    window.setText(look::window, look::windowTime, awayText(result.awayTime));
    // Stages count from 0 in the data and from 1 on screen: index 11 reads Stage 12.
    window.setText(look::window, look::windowFirstStage, fmt::format("Stage {}", result.stages.first + 1));
    window.setText(look::window, look::windowLastStage, std::to_string(result.stages.end + 1));
    window.setText(look::window, look::windowRepeats, fmt::format("x{}", result.stages.repeats));
    window.draw(look::window);
}

void LobbyMain::doButtonGetOffLineReward(bool doubled) {
    if (m_popupId != Step::Offered)
        return;
    rt::log::info("doButtonGetOffLineReward!!!!!!!!");
    m_popupId = Step::Requested;
    m_offlineDoubled = doubled;
}

void LobbyMain::doButtonShowAdOffLineReward() {
    if (m_popupId == Step::Offered && stageSkip::isBattleReady())
        lobbyRoot().showAD([this] { doADGetOffLineReward(); }, "OFF_LINE");
}

void LobbyMain::doADGetOffLineReward() {
    // The ad ends some time after the tap, so popup and step are tested again. An ad that comes
    // too late neither doubles the reward nor adds to the fever count.
    if (popup() != LobbyPopup::OfflineReward || m_popupId != Step::Offered)
        return;
    doButtonGetOffLineReward(true);
    userData().m_zombieLab->addFeverCount();
}

void LobbyMain::payOfflineReward() {
    UserDataManager& user = userData();
    const OfflineResult& result = user.m_offline;
    // A battle that won stages under the popup, or that fights past the best stage, already stands beyond where time
    // away got to: moving it there would take back stages it has won.
    if (user.currentStage() <= result.stages.end)
        advanceBattleTo(result.stages.end);
    user.stampProgress();
    if (user.m_options.pushNotification)
        scheduleReminder();

    LobbyManager& root = lobbyRoot();
    const int factor = m_offlineDoubled ? doubledByAd : 1;
    // Emptied first, so that nothing left from an earlier reward is shown with this one.
    root.resetSpecialReward();
    root.addSpecialReward(goldItem(), result.gold * factor);
    if (result.level > 0)
        root.addSpecialReward(bonusZombie, result.level * factor);
    root.setSpecialRewardCanvas(uiText(str::offline::reward));

    user.save();
    // Done keeps drawOffLine from paying a second time while the popup is still being drawn.
    m_popupId = Step::Done;
    doButtonHidePopup();
}
