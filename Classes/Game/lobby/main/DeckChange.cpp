/*
 * Draws and handles the screen on which the player fills a deck, shared by the normal decks and
 * the hero deck. setDeckChage lists the units that may be chosen, drawDeckChage draws the slots
 * above that list, and a tap on a tier or a slot changes the deck and saves it at once. The hero
 * deck differs in its filter, its slot limits and the way back, which first sends the deck over
 * the network.
 */
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/data/units/Roster.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/UnitCard.h"
#include "content/art/menu_unit/bars.h"
#include "content/art/menu_unit/cards.h"
#include "engine/graphics/VXAnimationInfo.h"

namespace {

namespace bars = art::menuUnit::bars;
namespace card = art::menuUnit::unitCard;

constexpr int noTier = -1;

bool isHeroDeck(const NormalBattleInfo& deck) {
    // Compared by address, so only the very object that userData holds counts as the hero deck,
    // never a copy of it.
    return &deck == userData().m_heroBattle.get();
}

// The slot that the unit has or is given; emptySlot when the deck has no room.
int findOrTakeSlot(NormalBattleInfo& deck, PlayerInfo& unit) {
    if (const int slot = deck.getSlotIdx(&unit); slot != NormalBattleInfo::emptySlot)
        return slot;
    const int filled = deck.getSlotCount();
    // The number of filled slots serves as the index of the next one, and the size test in front
    // keeps that index in range. With three units in a normal deck, m_slotOpen[3] decides; the
    // hero deck skips that test.
    const bool hasRoom = filled < deck.m_slotSize && (isHeroDeck(deck) || deck.m_slotOpen[filled]);
    return hasRoom && deck.addSlot(&unit) ? deck.getSlotIdx(&unit) : NormalBattleInfo::emptySlot;
}

} // namespace

void LobbyMain::setDeckChage(NormalBattleInfo& deck) {
    // Leaves out units that are not owned or are lent to a borrower, and for the hero deck also
    // those below common rarity.
    roster::listByPower([&](const PlayerInfo& unit) {
        return unit.get(UnitStat::Owned) != 0 && !roster::borrowerOf(unit) &&
               (!isHeroDeck(deck) || unit.rarity() >= rarity::common);
    });
    // Must come after the listing, because the layout uses the number of units listed.
    layOutDeckList();
}

void LobbyMain::layOutDeckList() {
    constexpr float tabsHeight = 70;

    const VXGraphics* g = m_graphics;
    const float rowHeight = g->requireHitRect(m_menuAni, card::row, card::extent).height;
    // The list starts at the lower edge of the deck bar, moved up by the scaled tabsHeight, and
    // takes the height that remains above the footer.
    const float top = g->m_lobbyPanel.position().y + g->requireHitRect(m_menuAni, bars::row, bars::deck).height -
                      tabsHeight * g->m_scale;
    m_deckList.layOut(userData().m_playerList.count, rowHeight, top, g->m_height - top - footerHeight(),
                      footerHeight());
}

void LobbyMain::drawDeckChage(NormalBattleInfo& deck, bool active) {
    VXGraphics* g = m_graphics;
    // The top of the list depends on the panel, so it is laid out again in each frame of the
    // slide. Setting shown to target makes the list follow without easing, and clearing active
    // turns off the slots, the cards and the back button meanwhile.
    if (g->m_lobbyPanel.isSliding()) {
        g->procLobbyUIH();
        layOutDeckList();
        m_deckList.shown = m_deckList.target;
        active = false;
    }
    drawAssetInfo(active, true);
    drawDeckSlots(deck, active);
    m_deckList.draw(active, [&](int entry, float y) {
        if (PlayerInfo* unit = userData().getPlayerInList(entry))
            drawOneDeckPlayerInfo(deck, *unit, {g->m_lobbyPanel.position().x, y}, active);
    });
    drawBackButton(active, [this, &deck] { doButtonChangeSlotBack(deck); });
    if (isHeroDeck(deck))
        deck.drawLoading();
}

void LobbyMain::drawDeckSlots(NormalBattleInfo& deck, bool active) {
    VXGraphics* g = m_graphics;
    const rt::Vec2 panel = g->m_lobbyPanel.position();
    g->setObjStr(m_menuAni, bars::row, bars::deck, bars::deckPower, deck.m_totalPower.displayText());
    g->drawAniOneFrame(m_menuAni, panel, bars::row, bars::deck);
    for (int slot = 0; slot < deck.m_slotSize; ++slot) {
        const rt::Vec2 point = g->getObjPos(m_menuAni, bars::row, bars::deck, bars::deckSlot + slot, panel);
        g->drawAniOneObj(m_menuAni, point, bars::row, bars::slot, bars::slotWell);
        const PlayerInfo* unit = deck.getSlot(slot);
        if (!unit) {
            drawEmptySlot(deck, slot, point);
            continue;
        }
        drawDeckFace(point, *unit);
        g->drawAniOneObj(m_menuAni, point, bars::row, bars::slot, bars::slotRemove);
        // The action holds the deck by reference and the slot by value, so the deck has to outlive
        // the button.
        g->drawEmptyButton(m_menuAni, bars::row, bars::slot, point, [&deck, slot] { doButtonRemoveSlot(deck, slot); },
                           {.touchable = active});
    }
}

void LobbyMain::drawOneDeckPlayerInfo(NormalBattleInfo& deck, PlayerInfo& unit, rt::Vec2 point, bool active) {
    unitCard::drawBack(unit, point);
    unitCard::drawHeading(unit, point);
    for (int tier = 0; tier < gradeCount; ++tier) {
        const rt::Vec2 place =
            m_graphics->getObjPos(m_menuAni, card::row, card::deckTiers, card::deckTiersPlace + tier, point);
        drawTierButton(deck, unit, tier, place, active);
    }
    unitCard::drawTroop(unit, point);
}

void LobbyMain::drawTierButton(NormalBattleInfo& deck, PlayerInfo& unit, int tier, rt::Vec2 point, bool active) {
    VXGraphics* g = m_graphics;
    const int copies = roster::copies(unit, tier);
    unitCard::drawCopies(unit, tier, copies, point);
    // The tier now in the deck carries the remove mark, since tapping it takes the unit out again.
    if (deck.isInSlot(&unit) == tier) {
        g->drawAniOneFrame(m_menuAni, point, card::row, card::inDeck);
        g->drawAniOneObj(m_menuAni, point, bars::row, bars::slot, bars::slotRemove);
    }
    // A tier without copies is still drawn but gets no button, so it cannot be chosen.
    if (copies > 0)
        g->drawEmptyButton(m_menuAni, card::row, card::tier, point,
                           [&deck, &unit, tier] { doButtonAddSlot(deck, unit, tier); },
                           {.touchable = active, .scroll = &m_deckList});
}

void LobbyMain::doButtonAddSlot(NormalBattleInfo& deck, PlayerInfo& unit, int tier) {
    // The tier buttons work as toggles: tapping the tier that is already in the deck removes the
    // unit.
    if (deck.isInSlot(&unit) == tier) {
        doButtonRemoveSlotOk(deck, unit, deck.getSlotIdx(&unit));
        return;
    }
    const int slot = findOrTakeSlot(deck, unit);
    if (slot == NormalBattleInfo::emptySlot)
        return;
    // A unit already in the deck keeps its slot and only changes tier: in slot 2 with tier 0, a
    // tap on tier 3 leaves it in slot 2 with variant 3.
    deck.m_slotVariant[slot] = tier;
    // The grade is set before the stats are worked out anew. The tier is stored with the unit as
    // well as in the deck, so both are saved below.
    unit.setGrade(tier);
    unit.calBaseStat();
    deck.setSlot();
    deck.save();
    userData().saveUnitData();
}

void LobbyMain::doButtonRemoveSlot(NormalBattleInfo& deck, int slot) {
    if (const PlayerInfo* unit = deck.getSlot(slot))
        doButtonRemoveSlotOk(deck, *unit, slot);
}

void LobbyMain::doButtonRemoveSlotOk(NormalBattleInfo& deck, const PlayerInfo& unit, int slot) {
    // Guards the index below, as getSlotIdx gives emptySlot for a unit that is not in the deck.
    if (slot == NormalBattleInfo::emptySlot)
        return;
    deck.m_slotVariant[slot] = noTier;
    deck.removeSlot(&unit);
    deck.save();
}

void LobbyMain::doButtonChangeSlotBack(NormalBattleInfo& deck) {
    if (!isHeroDeck(deck)) {
        setState(m_deckReturnMenu);
        // A footer that was left open has nothing to reopen, and would spring back when the player closes it.
        m_reopenFooter = m_reopenFooter && m_footer.state == FooterState::Closing;
        return;
    }
    // A tap during a running request is ignored, so the handlers of that request are not replaced.
    if (NormalBattleInfo::isNetBusy())
        return;
    HeroBattleInfo& heroDeck = *userData().m_heroBattle;
    heroDeck.resetActions();
    // Both handlers are in place before the request is sent. A normal deck needs neither, as its
    // screen is left directly above.
    heroDeck.m_completion = doNetOkHeroBattleChangeSlotBack;
    // Without the service there would be no way out of the deck change.
    heroDeck.m_onFailure = [&heroDeck] { heroDeck.m_allDone = true; };
    heroDeck.doNetSendDeckInfo();
}
