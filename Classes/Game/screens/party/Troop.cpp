/*
 * Lets an evolved unit take a weaker one as its troop. Both ways in check the leader and note the
 * current view, then setTroop lists the candidates and switches the state. A tap on a grade links
 * or unlinks it through roster::toggleTroop, and closing returns to the noted view. The candidates
 * occupy the m_playerList that the party tabs use as well, so the list has to be filled again on
 * the way back.
 */
#include "Game/screens/LobbyParty.h"

#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/data/units/Roster.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/PopupManager.h"
#include "Game/lobby/UnitCard.h"
#include "content/art/menu_unit/cards.h"
#include "content/strings/party.h"

namespace {

namespace card = art::menuUnit::unitCard;

// A popup says why not.
bool checkMayLead(const PlayerInfo& unit) {
    const bool mayLead = roster::isEvolved(unit);
    if (!mayLead)
        PopupManager::Instance()->tell(uiText(str::party::troopNeedsEvolution));
    return mayLead;
}

} // namespace

void LobbyParty::doButtonShowTroopInfo(PlayerInfo& unit, int grade, bool fromBook) {
    if (!checkMayLead(unit))
        return;
    selectGrade(unit, grade);
    // Must be noted before setTroop overwrites the state, or closing would not know where to
    // return.
    m_viewBeforeTroop = view();
    setUnitInfo(unit, fromBook);
    setTroop(unit);
}

void LobbyParty::doButtonSetTroop(const PlayerInfo& unit) {
    if (!checkMayLead(*m_unit))
        return;
    m_viewBeforeTroop = view();
    setTroop(unit);
}

void LobbyParty::setTroop(const PlayerInfo& unit) {
    constexpr float listTop = 50;
    // Candidates share the leader's stone kind and stand exactly one rarity below: a leader of
    // rarity 3 is offered units of rarity 2.
    roster::listByPower([&](const PlayerInfo& candidate) {
        return candidate.get(UnitStat::StoneKind) == unit.get(UnitStat::StoneKind) &&
               candidate.rarity() + 1 == unit.rarity();
    });
    const float top = listTop * m_graphics->m_scale;
    const float footer = lobbyMain().footerHeight();
    // Uses a row list of its own, so m_list keeps the layout of the tab.
    m_panelList.layOut(userData().m_playerList.count, frameHeight(card::row, card::extent), top,
                       m_graphics->m_height - top - footer, footer);
    // Set directly, since setState would call setScroll and could replace the candidates just
    // listed.
    m_state = PartyView::TroopSetting;
}

void LobbyParty::drawSetTroop(bool active) {
    drawWall();
    m_panelList.draw(active, [&](int row, float y) {
        if (PlayerInfo* candidate = userData().getPlayerInList(row))
            drawOneTroopPlayerInfo(*candidate, {m_graphics->m_centerX, y}, active);
    });
    drawWayBack(active, [this] { doButtonCloseTroop(); });
}

void LobbyParty::drawOneTroopPlayerInfo(PlayerInfo& candidate, rt::Vec2 point, bool active) {
    constexpr float borrowerSize = 1.1f;
    VXGraphics* g = m_graphics;
    const auto pointOf = [&](int object) { return objectPoint(card::row, card::troopTiers, object, point); };
    unitCard::drawBack(candidate, point);
    unitCard::drawHeading(candidate, point);
    g->drawAniOneFrame(m_menuAni, point, card::row, card::troopTiers);
    // All grades are drawn, but one without copies can't be touched.
    for (int grade = 0; grade < gradeCount; ++grade) {
        const rt::Vec2 place = pointOf(card::troopTiersPlace + grade);
        const int copies = roster::copies(candidate, grade);
        unitCard::drawCopies(candidate, grade, copies, place);
        g->drawEmptyButton(m_menuAni, card::row, card::tier, place,
                           [this, &candidate, grade] { doButtonAddTroop(candidate, grade); },
                           {.touchable = active && copies > 0, .scroll = &m_panelList});
    }
    // Shows who has this candidate now, which may be a unit other than the current leader, and
    // marks the grade it was lent in.
    if (const PlayerInfo* borrower = roster::borrowerOf(candidate)) {
        LobbyManager::drawPlayerOnlyIcon(pointOf(card::troopTiersBorrower), borrower, borrowerSize);
        g->drawAniOneFrame(m_menuAni, pointOf(card::troopTiersPlace + borrower->getInt(UnitStat::LinkedGrade)),
                           card::row, card::lent);
    }
}

void LobbyParty::doButtonAddTroop(PlayerInfo& candidate, int grade) {
    // A unit in the deck can't be a troop as well. Agreeing to the question just empties the slot;
    // the link needs another tap.
    if (const int slot = userData().m_normalBattle->getSlotIdx(&candidate); slot >= 0) {
        PopupManager::Instance()->ask(uiText(str::party::troopIsInDeck), [slot] { doButtonRemoveSlot(slot); });
        return;
    }
    roster::toggleTroop(*m_unit, candidate, grade);
    // The link is a unit stat, so saving the unit data is enough and the deck is left alone.
    userData().saveUnitData();
}

void LobbyParty::doButtonCloseTroop() {
    // setState gathers the tab's rows again, which the candidates had displaced.
    if (m_viewBeforeTroop == PartyView::List) {
        setState(PartyView::List);
        return;
    }
    // Unit info is loaded again for the leader. The candidates stay in m_playerList until the list
    // is next opened through setState.
    setUnitInfo(*m_unit, false);
    m_state = PartyView::UnitInfo;
}
