/*
 * Runs the errands that spend free tries, jewels or tickets in the lobby's side modes. Each
 * decides from the user data whether there is anything to do before it enters a screen. Recruiting
 * handles two offers, whose stats lie side by side and are reached by adding the offer's number to
 * the first stat; subway and world boss share spendTicket().
 */
#include "tools/drive/Autoplay.h"

#include "Game/data/RecruitInfo.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/units/PlayerInfo.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/screens/LobbyRecruit.h"
#include "content/art/menu_unit/modes.h"
#include "content/art/menu_unit/recruit.h"
#include "tools/drive/Session.h"

namespace drive {

namespace {

namespace ui = art::menuUnit;

const RecruitInfo& office() {
    return *userData().m_recruit;
}

bool isOnOffer(int offer) {
    return office().get(RecruitStat::Recruited + offer) == 0 && office().getSlotRemainTime(offer) > 0;
}

bool canTry(int offer) {
    return isOnOffer(offer) && office().get(RecruitStat::FreeTries + offer) > 0;
}

// Jewels go to rare units only.
bool shouldBuy(int offer) {
    // The unit on offer may not be found; then nothing is bought.
    const PlayerInfo* unit = userData().findUnit(office().getInt(RecruitStat::Unit + offer));
    return isOnOffer(offer) && unit && unit->rarity() > rarity::common &&
           userData().canAfford(Wallet::Jewel, office().get(RecruitStat::JewelPrice + offer));
}

} // namespace

void Autoplay::recruit() {
    // A function rather than a stored result, because the shuffle below can change the answer.
    const auto hasBusiness = [] { return canTry(0) || canTry(1) || shouldBuy(0) || shouldBuy(1); };
    if (userData().get(UserStat::RecruitOpen) != 1 || (!hasBusiness() && !office().canRecruit()) ||
        !enter(FooterSubMenu::Recruit))
        return;
    // Shuffled only when neither offer is worth a try or a purchase, so that no useful offer is
    // given up.
    if (!hasBusiness() && m_hands.tap({ui::recruit::row, ui::recruit::shuffleButton}))
        confirm();
    for (int offer = 0; offer < RecruitInfo::offerCount; ++offer) {
        // Goes on until the tries run out, the offer is taken or expires, or persuade() fails;
        // that last condition keeps a dead button from looping forever.
        while (canTry(offer) && persuade(offer, ui::recruit::tryButton)) {
        }
        if (shouldBuy(offer) && persuade(offer, ui::recruit::jewelButton))
            notePurchase();
    }
}

// False if the button led to no result.
bool Autoplay::persuade(int offer, int buttonFrame) {
    constexpr double resultSeconds = 3;
    const auto buttons = Hands::find({ui::recruit::row, buttonFrame});
    // Buttons are told apart by position alone, so their number must match the offers still open.
    // With both open, offer 1 takes the last; with one open, first and last are the same button.
    if (std::ssize(buttons) != isOnOffer(0) + isOnOffer(1))
        return false;
    m_hands.tapAt(offer == 0 ? buttons.front() : buttons.back());
    confirm();
    // The view's state, not the tap, tells whether the attempt went through.
    if (lobbyRoot().m_lobbyRecruit->m_state != RecruitView::Result)
        return false;
    m_session.wait(resultSeconds);
    m_hands.back();
    return true;
}

void Autoplay::rideSubway() {
    spendTicket(UserStat::SubwayOpen, UserStat::SubwayTickets, FooterSubMenu::Subway,
                {ui::subway::row, ui::subway::startButton});
}

void Autoplay::fightWorldBoss() {
    spendTicket(UserStat::WorldBossOpen, UserStat::WorldBossTickets, FooterSubMenu::WorldBoss,
                {ui::worldBoss::row, ui::worldBoss::startButton});
}

void Autoplay::spendTicket(UserStat opened, UserStat tickets, FooterSubMenu mode, const Look& startButton) {
    if (userData().get(opened) == 1 && userData().get(tickets) > 0 && enter(mode))
        m_hands.tap(startButton);
}

} // namespace drive
