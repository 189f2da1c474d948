/*
 * Leads the player into the hero battle. doNetGoHeroBattle either refuses, enters at once, or sets
 * up a chain of network requests that ends by entering. Before that chain starts, an empty deck is
 * filled with the strongest units owned.
 */
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/Boards.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/data/decks/UnsentScores.h"
#include "Game/data/units/Roster.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/PopupManager.h"
#include "content/strings/footer.h"

#include <algorithm>

void LobbyMain::resetHeroBattleSeason() {
    UserDataManager& user = userData();
    user.set(UserStat::HeroBattlePoints, UserDataManager::startingHeroBattlePoints);
    user.set(UserStat::HeroBattleWins, 0);
    user.set(UserStat::HeroBattleLosses, 0);
    // Drops a score still waiting to be sent, so that it cannot count towards the season that
    // starts afresh here.
    unsentScore::drop(board::heroBattle);
    user.save();
    user.m_heroBattle->m_lastFetch = gametime::dayAgo();
}

void LobbyMain::doNetGoHeroBattle() {
    if (NormalBattleInfo::isNetBusy())
        return;
    HeroBattleInfo& deck = *userData().m_heroBattle;
    if (!deck.canBattle()) {
        PopupManager::Instance()->tell(uiText(str::footer::weeklyClosing));
        resetHeroBattleSeason();
        return;
    }
    if (!deck.canReciveRanking()) {
        doGoHeroBattle();
        return;
    }
    // Must come before the requests, as one of them sends the deck.
    doEmptyHeroBattleSlotAutoSet();
    deck.resetActions();
    // These run after this method has returned. They refer to the deck itself, which the user data
    // holds, and not to a local, so it must stay in place until the chain is done.
    deck.m_nextActions = {[&deck] { deck.doNetSendBattleRankingInfo(board::heroBattle); },
                          [&deck] { deck.doNetGetBattleTopRankingInfo(); }, [&deck] { deck.doNetSendDeckInfo(); }};
    deck.m_completion = [] { lobbyMain().doGoHeroBattle(); };
    // Started last, when the follow-up actions and the completion are already set.
    deck.doNetGetMyBattleRankingInfo();
}

void LobbyMain::doGoHeroBattle() {
    enterFromSubMenu(LobbyMenu::HeroBattle);
}

void LobbyMain::doEmptyHeroBattleSlotAutoSet() {
    struct Candidate {
        PlayerInfo* unit = nullptr;
        VXInteger power;
    };
    HeroBattleInfo& deck = *userData().m_heroBattle;
    // A deck with even one unit is the player's own choice and is left alone.
    if (deck.getSlotCount() > 0)
        return;
    std::vector<Candidate> candidates;
    for (const auto& unit : userData().m_units) {
        if (unit->rarity() >= rarity::common && unit->isHave())
            candidates.push_back({unit.get(), unit->getPower()});
    }
    // Strongest first; units of equal power keep the order they have in the user's list.
    std::ranges::stable_sort(candidates, std::greater{}, &Candidate::power);
    // The minimum lets this only shorten the list. With 3 candidates for 5 slots it stays at 3,
    // where a plain resize to 5 would add entries whose unit is null.
    candidates.resize(std::min<std::size_t>(candidates.size(), deck.m_slotSize));
    for (const Candidate& candidate : candidates)
        doButtonAddSlot(deck, *candidate.unit, roster::bestGrade(*candidate.unit));
}

void LobbyMain::doNetOkHeroBattleChangeSlotBack() {
    lobbyRoot().m_lobbyHeroBattle.screen()->setState(HeroBattleView::Main);
}
