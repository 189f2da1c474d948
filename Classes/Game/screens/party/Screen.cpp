/*
 * Sets up the party screen and steers each frame of it. drawMain chooses a view from the state,
 * and the list view draws the wallet, deck, tabs, rows and footer in that order. init and
 * doButtonTap set the tab and then call setScroll, so the rows belong to the tab shown. The
 * helpers at the end read positions and heights from the menu art, which the other party code uses
 * for its layout.
 */
#include "Game/screens/LobbyParty.h"

#include "Game/data/Animations.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/data/units/PlayerInfo.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "content/art/common_ui_fx/upgrades.h"
#include "content/art/menu_unit/bars.h"
#include "content/art/menu_unit/party.h"
#include "content/art/menu_unit/unit_panel.h"
#include "engine/graphics/VXAnimationInfo.h"

namespace {

namespace bars = art::menuUnit::bars;
namespace tabs = art::menuUnit::partyTabs;

// Pairs a tab with its two frames, one for when another tab is open and one for when it is chosen
// itself.
struct TabLook {
    PartyTab tab;
    int frame;
    int chosenFrame;
};

constexpr TabLook tabLooks[] = {{PartyTab::Special, tabs::special, tabs::specialChosen},
                                {PartyTab::Normal, tabs::normal, tabs::normalChosen},
                                {PartyTab::Book, tabs::book, tabs::bookChosen}};

} // namespace

// The Stat base is sized for the disassembly counters, so get, set and add on the screen itself
// work on those and not on a unit.
LobbyParty::LobbyParty()
    : Stat(DisassemblyStat::Count), m_menuAni(findOrLoadAnimation(art::menuUnit::name)),
      m_effectAni(findOrLoadAnimation(art::commonUiFx::name)) {
    m_graphics->lockAni(m_effectAni);
}

// Drops whatever the last visit left behind, such as a deck change, a pending save, a held button
// or a running flash, and opens on the special tab.
void LobbyParty::init() {
    resetUiCanvas();
    freeUnitAnimation();
    m_changingDeck = false;
    m_savePending = false;
    m_holdTime = 0;
    m_pop.stop();
    m_enchantFlashing = false;
    m_flashingSkill = nullptr;
    m_graphics->releaseAllParticleEmitter();

    m_tab = PartyTab::Special;
    setScroll(m_tab);

    namespace squad = art::menuUnit::squad;
    NormalBattleInfo& deck = *userData().m_normalBattle;
    // Slot positions come from the squad art, placed at the lobby's anchor and not at the panel,
    // and are stored in the deck.
    for (int slot = 0; slot < deck.m_slotSize; ++slot)
        deck.m_deckPos[slot] = objectPoint(squad::row, squad::places, squad::placesFace + slot, lobbyMain().m_anchor);
    deck.setSlotOpen();
}

void LobbyParty::setState(StateId view) {
    // Asking for the current view does nothing, so the list is not rebuilt and its scroll position
    // survives.
    if (view == m_state)
        return;
    m_state = view;
    if (view == PartyView::List)
        freeUnitAnimation();
    // The troop view replaces m_playerList with its candidates, so the tab's own rows must be
    // gathered again. Code that still needs those candidates sets m_state directly.
    setScroll(m_tab);
}

void LobbyParty::drawMain(bool active) {
    switch (view()) {
    case PartyView::List: drawListScreen(active); break;
    case PartyView::TroopSetting: drawSetTroop(active); break;
    // The popup and effect states end up here too, which keeps unit info drawn beneath them.
    default: drawUnitInfo(active); break;
    }
}

void LobbyParty::drawListScreen(bool active) {
    // While the panel slides, the list moves with it and touches are off for everything drawn
    // below, including the footer.
    if (m_graphics->m_lobbyPanel.isSliding()) {
        followPanel();
        active = false;
    }
    lobbyMain().drawAssetInfo(active, true, m_tab == PartyTab::Normal ? WalletLayout::Standard : WalletLayout::Party);
    drawDeck(active);
    drawTabs(active);
    switch (m_tab) {
    case PartyTab::Special: drawSpecialPlayerList(active); break;
    case PartyTab::Normal: drawNormalPlayerList(active); break;
    case PartyTab::Book: drawBookList(active); break;
    }
    drawFooter(active);
}

void LobbyParty::drawDeck(bool active) {
    VXGraphics* g = m_graphics;
    NormalBattleInfo& deck = *userData().m_normalBattle;
    g->setObjStr(m_menuAni, bars::row, bars::deck, bars::deckPower, deck.getTotalPower().displayText());
    g->drawAniOneFrame(m_menuAni, g->m_lobbyPanelY, bars::row, bars::deck);
    for (int slot = 0; slot < deck.m_slotSize; ++slot) {
        const rt::Vec2 point = objectPoint(bars::row, bars::deck, bars::deckSlot + slot, g->m_lobbyPanelY);
        g->drawAniOneObj(m_menuAni, point, bars::row, bars::slot, bars::slotWell);
        if (const PlayerInfo* unit = deck.getSlot(slot))
            LobbyMain::drawDeckFace(point, *unit);
        else
            lobbyMain().drawEmptySlot(deck, slot, point);
        // Filled and empty slots get the same touch area; doButtonDeck receives the slot number
        // and sorts out the rest.
        g->drawEmptyButton(m_menuAni, bars::row, bars::slot, point, [slot] { lobbyMain().doButtonDeck(slot); },
                           {.touchable = active});
    }
}

void LobbyParty::drawTabs(bool active) {
    VXGraphics* g = m_graphics;
    // The action keeps a reference to the entry, which is sound because tabLooks lives as long as
    // the program. A local table would leave it dangling.
    for (const TabLook& look : tabLooks) {
        const int frame = look.tab == m_tab ? look.chosenFrame : look.frame;
        g->drawButton(m_menuAni, tabs::row, frame, frame, g->m_lobbyPanelY, [this, &look] { doButtonTap(look.tab); },
                      {.touchable = active, .sink = false});
    }
    // Adds the notice mark to the book tab, which the shared loop does not set. It is not
    // touchable, so taps are left to the real tab button.
    g->drawEmptyButton(m_menuAni, tabs::row, tabs::book, g->m_lobbyPanelY, {},
                       {.touchable = false, .notice = userData().m_notices.unitBook});
}

void LobbyParty::drawFooter(bool active) {
    // During a deck change the back button takes the place of the footer menu and ends the change
    // through doButtonChangeDeck.
    if (m_changingDeck) {
        lobbyMain().drawBackButton(active, [this] { doButtonChangeDeck(); });
        return;
    }
    lobbyMain().drawFooterMenu(active);
    m_graphics->setBackButtonAction([] { lobbyMain().doButtonShowFooterMenu(); }, active);
}

void LobbyParty::doButtonTap(PartyTab tab) {
    // A tap on the open tab keeps the list where it is instead of laying it out again.
    if (tab == m_tab)
        return;
    // Set before setScroll, because layOutList takes its row height from m_tab and not from the
    // argument.
    m_tab = tab;
    setScroll(tab);
    m_graphics->releaseAllParticleEmitter();
}

void LobbyParty::doButtonAddSlot(PlayerInfo& unit, int grade) {
    LobbyMain::doButtonAddSlot(*userData().m_normalBattle, unit, grade);
}

void LobbyParty::doButtonRemoveSlot(int slot) {
    LobbyMain::doButtonRemoveSlot(*userData().m_normalBattle, slot);
}

// Call it before a view puts down its own buttons, as it ends with resetButton.
void LobbyParty::drawWall() {
    namespace barracks = art::menuUnit::barracks;
    m_graphics->drawAniOneFrame(m_menuAni, m_graphics->m_centerX, 0, barracks::row, barracks::wall);
    m_graphics->resetButton();
}

void LobbyParty::drawWayBack(bool active, const Action& back) {
    lobbyMain().drawBackButton(active, back);
    lobbyMain().drawAssetInfoBaseForParty({m_graphics->m_centerX, 0});
}

rt::Vec2 LobbyParty::objectPoint(int row, int frame, int object, rt::Vec2 point) const {
    return m_graphics->getObjPos(m_menuAni, row, frame, object, point);
}

// The height comes from the frame's hit rectangle, so a change to that rectangle in the art also
// changes the spacing of the rows.
float LobbyParty::frameHeight(int row, int frame) const {
    return m_graphics->requireHitRect(m_menuAni, row, frame).height;
}

// Options for a button that acts again while held. The address of the list is kept, so it must
// outlive the button; letting go runs doButtonLevelupRelease.
ButtonOptions LobbyParty::repeating(bool active, RowList& list) {
    return {.touchable = active, .scroll = &list, .repeat = true, .onRelease = [this] { doButtonLevelupRelease(); }};
}
