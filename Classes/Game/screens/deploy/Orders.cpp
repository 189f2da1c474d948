/*
 * Pays out the gold that the squads earn, opens new squads and sets the soldiers and hero they
 * use. A payout runs in a fixed order: recountGold() brings the amounts up to date, the sum is
 * noted, getGoldDefenceForce() moves each squad's start time on, and payOut() gives the gold and
 * saves. The ad buttons take the same path with a multiplier.
 */
#include "Game/data/DataId.h"
#include "Game/data/Notifications.h"
#include "Game/data/RewardInfo.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/PopupManager.h"
#include "Game/screens/LobbyCommand.h"
#include "content/strings/deploy.h"
#include "engine/platform/LocalNotification.h"

namespace {

constexpr std::string_view adPlacement = "DEPLOY_GET_GOLD";

// A popup says why not.
bool checkLevel(const DefenceForce& squad) {
    const int level = squad.getInt(SquadStat::RequiredLevel);
    if (level <= userData().accountLevel())
        return true;
    PopupManager::Instance()->tell(uiText(str::deploy::needsLevel, std::to_string(level)));
    return false;
}

// Called once the squads' start times have moved, so that the new total leaves out what was just
// paid and the save holds both the gold and the new times.
void payOut(const VXInteger& gold) {
    UserDataManager& user = userData();
    lobbyRoot().giveReward(RewardPopup::Special, item::gold, gold, uiText(str::deploy::wages));
    user.getEarnGoldDefenceForce();
    user.save();
    LobbyCommand::setPushMessage();
}

} // namespace

// The total is taken last, after each open squad has counted its own gold. Closed squads are
// passed over.
void LobbyCommand::recountGold() {
    UserDataManager& user = userData();
    for (const auto& squad : user.m_squads) {
        if (squad->isOpen()) {
            squad->getCanEarnGold();
            squad->resumeGoldCountdown();
        }
    }
    user.getEarnGoldDefenceForce();
}

void LobbyCommand::doShowGetGold(DefenceForce& squad) {
    recountGold();
    showPopup(-1, false);
    m_state = DeployView::CollectOne;
    // Only the address is kept, so the squad must outlive the popup.
    m_popupSquad = &squad;
}

void LobbyCommand::doShowGetAllGold() {
    recountGold();
    if (userData().m_squadGold <= 0)
        return;
    showPopup(-1, false);
    m_state = DeployView::CollectAll;
}

void LobbyCommand::doButtonGetGoldDefenceForce(DefenceForce& squad, bool tripled) {
    // Time has passed since the popup opened, so the gold earned up to the press is what gets
    // paid.
    recountGold();
    if (squad.m_earnedGold > 0) {
        // Noted before getGoldDefenceForce(), which counts the squad's gold anew from its later
        // start time.
        const VXInteger gold = squad.m_earnedGold * (tripled ? tripledByAd : 1);
        getGoldDefenceForce(squad);
        payOut(gold);
    }
    doHideGoldPopup();
}

void LobbyCommand::doButtonGetGoldAD() {
    // The squad is bound at the press, so a change of m_popupSquad during the ad does not change
    // who is paid. doShowGetGold() must have set it before.
    lobbyRoot().showAD([this, &squad = *m_popupSquad] { doButtonGetGoldDefenceForce(squad, true); }, adPlacement);
}

void LobbyCommand::doButtonGetAllGold(bool doubled) {
    recountGold();
    const VXInteger gold = userData().m_squadGold * (doubled ? doubledByAd : 1);
    if (gold <= 0)
        return;
    for (const auto& squad : userData().m_squads) {
        if (squad->isOpen())
            getGoldDefenceForce(*squad);
    }
    payOut(gold);
    doHideGoldPopup();
}

void LobbyCommand::doButtonGetAllGoldAD() {
    lobbyRoot().showAD([this] { doButtonGetAllGold(true); }, adPlacement);
}

void LobbyCommand::getGoldDefenceForce(DefenceForce& squad) {
    // A full squad starts again from now, and the time it spent at the cap earns nothing.
    if (squad.m_earnedGold == squad.get(SquadStat::GoldCap)) {
        squad.m_openTime = app::FTGetNow();
        squad.m_goldCountdown = DefenceForce::hour;
    } else {
        // By the hours that were paid, so that one that has only just ended is not lost.
        const int hours = (squad.m_earnedGold / squad.get(SquadStat::GoldPerHour)).get();
        // At 100 gold an hour, 300 gold moves the start three hours on. A squad that started at
        // 10:00 and is collected at 13:40 then counts from 13:00 and keeps its 40 minutes.
        squad.m_openTime = app::FTAddHour(squad.m_openTime, hours);
    }
    squad.getCanEarnGold();
    // Counts once for each squad, so collecting from three open squads together adds 3.
    userData().updateGuideQuest(eGuideQuestType::CollectDeployGold, 1);
}

void LobbyCommand::setPushMessage() {
    constexpr int delaySeconds = 12 * app::secondsPerHour;
    if (!userData().m_options.pushNotification)
        return;
    // Replaces the reminder that is still waiting, so the twelve hours run from the latest call.
    VX::LocalNotification::cancel(notification::deployGold);
    VX::LocalNotification::show(uiText(str::deploy::reminder), delaySeconds, notification::deployGold);
}

void LobbyCommand::doButtonOpenDefenceForcePopup(DefenceForce& squad) {
    if (!checkLevel(squad))
        return;
    const int price = squad.getInt(SquadStat::JewelPrice);
    // The question is put only to a player who can pay. Others are sent to the jewel shop.
    if (userData().canAfford(Wallet::Jewel, price))
        LobbyManager::doJewelUseYesNoPopup(price, [&squad] { doButtonOpenDefenceForce(squad); });
    else
        lobbyRoot().doGoJewelShopPopup();
}

void LobbyCommand::doButtonOpenDefenceForce(DefenceForce& squad) {
    UserDataManager& user = userData();
    // Both conditions are tested again, since they may have changed before the answer. pay()
    // stands last because it takes the jewels, so a level that is too low costs nothing.
    if (!checkLevel(squad) || !user.pay(Wallet::Jewel, squad.get(SquadStat::JewelPrice)))
        return;
    squad.doOpen();
    user.save();
}

void LobbyCommand::finishConstruction(DefenceForce& squad) {
    // It stays "building" until its shutter has opened.
    squad.m_building = true;
    squad.m_openingTicker.reset(VXTicker::once);
    // The squad must be open and have its start time before recountGold(), which skips closed
    // squads.
    squad.set(SquadStat::Open, 1);
    squad.m_openTime = app::FTGetNow();
    recountGold();
    userData().saveDefenceForce();
    layOutListAt(m_list.shown);
}

// Pressing again during a boost sets the countdown back to the full 180 seconds and does not add
// to it.
void LobbyCommand::doButtonTimeEvent(DefenceForce& squad) {
    constexpr float seconds = 180;
    constexpr float pace = 3;
    squad.m_boostTicker.reset();
    squad.m_boostOn = true;
    squad.m_boostCountdown = seconds;
    squad.m_boostFactor = pace;
}

// The choice goes to all squads, open or not. The squad passed in only has to exist: with null
// nothing changes.
void LobbyCommand::doButtonChangeDefenceForceUnit(const DefenceForce* squad, int index,
                                                  const DefenceForceUnit* soldiers) {
    if (!squad)
        return;
    for (const auto& each : userData().m_squads) {
        each->m_unit = soldiers;
        each->m_unitId = index;
        setDefenceForceUnit(*each);
    }
    userData().save();
}

// Like the soldiers, one hero is shared: each squad points to the same object, which must outlive
// them or be replaced first.
void LobbyCommand::doButtonChangeDefenceForceHero(const DefenceForce* squad, int index, DefenceForceHero* hero) {
    if (!squad)
        return;
    for (const auto& each : userData().m_squads) {
        each->m_hero = hero;
        each->m_heroSlot = index;
        setDefenceForceHero(*each);
    }
    userData().save();
}
