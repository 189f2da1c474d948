/*
 * Sets up the lobby each time it is entered: it restores the remembered menu, picks at most one
 * opening screen, and schedules the supply reminders. init runs the steps in order, with the
 * tutorial ahead of the offline popup and that ahead of a purchase offer. The golden key grant is
 * checked separately, whichever of these was shown.
 */
#include "content/strings/entry.h"
#include "Game/battle/DialogueManager.h"
#include "Game/data/Notifications.h"
#include "Game/data/Ratio.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/WorldInfo.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/PopupManager.h"
#include "Game/lobby/links/ScreenLink.h"
#include "engine/core/VXRandomUtility.h"
#include "engine/platform/LocalNotification.h"

namespace {

void scheduleSupplyReminders() {
    using namespace std::chrono;
    struct Reminder {
        hours time{};
        int text = 0;
    };
    constexpr Reminder reminders[] = {{hours(SupplyBox::noonHour), str::entry::noonSupply},
                                      {hours(SupplyBox::eveningHour), str::entry::eveningSupply}};
    constexpr int daysAhead = 2;

    const UserDataManager& user = userData();
    if (!user.m_options.pushNotification || !user.m_remote.supplyBoxOn)
        return;
    // Time since the start of the player's day. At 15:00 a reminder for 12:00 gets minus three
    // hours for today and is skipped, and 21 hours for tomorrow.
    const gametime::Ticks timeOfDay = gametime::since(user.getDefaultDayTime());
    int id = notification::firstDailyReminder;
    for (int day = 0; day <= daysAhead; ++day) {
        for (const Reminder& reminder : reminders) {
            const seconds delay = duration_cast<seconds>(reminder.time - timeOfDay) + days(day);
            // The id advances even when a reminder is skipped, so each day and hour keeps its own
            // id, and a later run replaces the notification instead of adding a second one.
            VX::LocalNotification::cancel(id);
            if (delay > 0s)
                VX::LocalNotification::show(uiText(reminder.text), static_cast<int>(delay.count()), id);
            ++id;
        }
    }
}

// Once, for a player whose progress dates from before there were golden keys.
void offerGoldenKeysForProgress() {
    constexpr int stagesPerGrant = 50;
    constexpr int keysPerGrant = 5;

    WorldInfo& worlds = *userData().m_worlds;
    if (worlds.m_goldenKeyRewardGiven || currentWorld() != 0)
        return;
    // Dividing first counts only full steps of 50 stages: a best stage of 149 gives 2 times 5, so
    // 10 keys.
    const int keys = userData().bestStage() / stagesPerGrant * keysPerGrant;
    if (keys <= 0) {
        // With nothing to give, the matter is settled here for good. Otherwise the flag is left
        // alone and the popup's action hands out the keys.
        worlds.m_goldenKeyRewardGiven = true;
        worlds.save();
        return;
    }
    PopupManager::Instance()->tell(uiText(str::entry::goldenKeys, std::to_string(keys)),
                                   [keys] { screenLink().giveGoldenKeyReward(keys); });
}

} // namespace

void LobbyMain::init() {
    const StateId entered = m_rememberedMenu;
    // The state is cleared so that setState treats the remembered menu as newly entered, and the
    // remembered value is written back afterwards in case setState changed it.
    m_state = LobbyMenu::None;
    setState(entered);
    m_rememberedMenu = entered;
    m_offers.laterEvent = VXRandomUtility::getRandomIntValue(0, OfferColumn::laterEventCount - 1);
    m_flyingBonus.ticker.reset();
    doButtonShowFooterMenu();

    UserDataManager& user = userData();
    // Each exchange reads its flag and clears it in one go. When the tutorial starts, the offline
    // flag is not touched and stays set.
    if (std::exchange(user.m_firstStart, false))
        startFirstTutorial();
    else if (std::exchange(user.m_offline.ready, false))
        doShowOffLine();
    else if (user.m_offerOnEntry)
        showOfferOnEntry();

    resetDeckPos();
    syncBoostTicker();
    scheduleSupplyReminders();
    setTimeOfferLabel();
    offerGoldenKeysForProgress();
    user.m_normalBattle->setSlotOpen();
    resetTicker();
}

void LobbyMain::startFirstTutorial() {
    m_footer.state = FooterState::Open;
    dialogueManager().init(firstTutorial::script, true);
    LobbyPanel::rememberLowered();
    m_graphics->initLobbyUIH();
    userData().m_options.joinLabUnits = true;
    doButtonShowFooterMenu();
    // Otherwise the footer would open again as soon as its closing animation ends.
    m_reopenFooter = false;
}

void LobbyMain::showOfferOnEntry() {
    constexpr int timeOfferPercent = 30;
    constexpr LobbyPopup laterOffers[] = {LobbyPopup::EventOffer2, LobbyPopup::EventOffer3, LobbyPopup::EventOffer4,
                                          LobbyPopup::TimeOffer};

    UserDataManager& user = userData();
    const bool hasTimeOffer = user.m_remote.timePackageOn;
    // The time offer gets the first chance, at 30 percent. If the roll fails, the choice goes on
    // to the first offer, then the later ones.
    if (hasTimeOffer && rollPercent(timeOfferPercent)) {
        openPopupWithBanner(LobbyPopup::TimeOffer);
    } else if (user.get(UserStat::FirstOfferWithdrawn) == 0) {
        m_offers.firstOfferUnseen = false;
        openPopupWithBanner(LobbyPopup::FirstOffer);
    } else if (user.get(UserStat::EventOffer) != 0) {
        // TimeOffer stands last in the array, so leaving out the extra choice is enough to exclude
        // it when it is switched off. The upper bound of the random value is inclusive, hence the
        // minus one.
        const int choices = OfferColumn::laterEventCount + (hasTimeOffer ? 1 : 0);
        openPopupWithBanner(laterOffers[VXRandomUtility::getRandomIntValue(0, choices - 1)]);
        user.m_offerOnEntry = false;
    } else {
        doShowEventPurchasePopup();
    }
}
