/*
 * Carries out what the offer buttons ask for: free tries, jewel recruits and shuffles of the
 * offers. Both ways of recruiting meet in doRecurit, which grants the unit, marks the slot and
 * opens the result. m_triedSlot tells the result view which offer it is about. Conditions checked
 * before a question to the player are checked again afterwards, because the answer arrives later.
 */
#include "Game/screens/LobbyRecruit.h"

#include "Game/data/GameTables.h"
#include "Game/data/Ratio.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/links/Neighbours.h"
#include "Game/data/units/Roster.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/PopupManager.h"
#include "content/strings/recruit.h"
#include "content/tables/recruit.h"
#include "content/tables/zombielab.h"
#include "engine/platform/VX.h"

namespace {

// Ids up to topLabZombie are left out of both the event and the log.
void reportRecruit(std::string_view source, int id) {
    if (id <= army::topLabZombie)
        return;
    VX::sendFabricCustomEvent("GET HEROS", source, id);
    roster::logObtained(source, id);
}

// Unlike other gifts of a unit, a recruit is not marked as new: this screen has shown it already.
void grantRecruit(int id) {
    UserDataManager& user = userData();
    // Units listed in the zombie lab table are handed over as items. Others gain a copy and are
    // marked as obtained, which is also what the book reward checks. An id found in neither place
    // grants nothing.
    if (tables().m_zombieLab.findRow(table::zombielab::unit, id) >= 0) {
        user.addItem(id, 1);
    } else if (PlayerInfo* unit = user.findUnit(id)) {
        unit->add(UnitStat::Copies, 1);
        unit->set(UnitStat::EverObtained, 1);
        user.saveUnitData();
    }
}

} // namespace

void LobbyRecruit::doButtonNormalTryRecruit(int slot) {
    // Set before any check, because the result view and its retry button work from this slot.
    m_triedSlot = slot;
    if (triesLeft(slot) <= 0)
        return;
    userData().updateDailyQuest(eDailyQuestType::Recruit, 1);
    const int id = record().getInt(RecruitStat::Unit + slot);
    const VXExcel& candidates = tables().m_recruit;
    const DataRow row(candidates, candidates.findRow(table::recruit::unit, id));
    if (!row)
        return;

    // The try is spent before the roll, so a refusal costs it as well. The save at the end covers
    // both outcomes.
    record().add(RecruitStat::FreeTries + slot, -1);
    if (rollChance(row[table::recruit::freeChance])) {
        doRecurit(slot);
        reportRecruit("RECRUIT_NORMAL", id);
    } else {
        openResult(false);
    }
    record().save();
}

// The price is checked here to choose between the question and the jewel shop; no jewels are taken
// until the player agrees.
void LobbyRecruit::doButtonJewelTryRecruitPopup(int slot) {
    const int price = record().getInt(RecruitStat::JewelPrice + slot);
    if (userData().canAfford(Wallet::Jewel, price))
        LobbyManager::doJewelUseYesNoPopup(price, [this, slot] { doButtonJewelTryRecruit(slot); });
    else
        lobbyRoot().doGoJewelShopPopup();
}

void LobbyRecruit::doButtonJewelTryRecruit(int slot) {
    UserDataManager& user = userData();
    m_triedSlot = slot;
    // Paying can still fail although the popup was offered, and then nothing is granted. The price
    // is read again from the record.
    if (!user.pay(Wallet::Jewel, record().get(RecruitStat::JewelPrice + slot)))
        return;
    user.updateDailyQuest(eDailyQuestType::Recruit, 1);
    // The payment is saved before the unit is granted, and the record with the recruited mark
    // follows after.
    user.save();
    doRecurit(slot);
    record().save();
    reportRecruit("RECRUIT_JEWEL", record().getInt(RecruitStat::Unit + slot));
}

void LobbyRecruit::doRecurit(int slot) {
    grantRecruit(record().getInt(RecruitStat::Unit + slot));
    record().set(RecruitStat::Recruited + slot, 1);
    openResult(true);
}

// Asks first if an offer that has not been recruited yet has more than three stars, since a
// shuffle would lose it. Four stars are enough to ask, three are not. The first such offer ends
// the search, so there is a single question.
void LobbyRecruit::doButtonReRecruit() {
    constexpr int mostStarsWithoutWarning = 3;
    if (!record().canRecruit())
        return;
    for (int slot = 0; slot < RecruitInfo::offerCount; ++slot) {
        const PlayerInfo* unit = m_volunteers[slot].unit;
        const bool waiting = record().getInt(RecruitStat::Recruited + slot) == 0;
        if (waiting && unit && unit->getInt(UnitStat::Stars) > mostStarsWithoutWarning) {
            PopupManager& popup = *PopupManager::Instance();
            popup.ask(uiText(str::recruit::shuffleWarning), [this] { doReRecruit(); });
            popup.m_title = uiText(str::recruit::recruit);
            return;
        }
    }
    doReRecruit();
}

void LobbyRecruit::doReRecruit() {
    // Repeated because this may run from the popup's answer, some time after the button's own
    // check.
    if (!record().canRecruit())
        return;
    record().doShuffle();
    // The screen is set up again after the shuffle so that it works from the new offers.
    initRecruitInfo();
    record().save();
    neighbour::online().saveToCloudIfSignedIn();
    record().rescheduleNotification();
}

void LobbyRecruit::doButtonReRecruitAD() {
    lobbyRoot().showAD(doRecruitAD, "RECRUIT_TICKET");
}

// Needs no screen object, so the advert can end after the screen has closed. The new stamp starts
// the wait that the heading shows.
void LobbyRecruit::doRecruitAD() {
    record().add(RecruitStat::Points, 1);
    userData().stamp(Stamp::RecruitAd) = app::FTGetNow();
    // The point and the stamp are kept in different places, so both are saved.
    record().save();
    userData().save();
    neighbour::online().saveToCloudIfSignedIn();
}
