/*
 * Shows the researches of the chosen tab as a scrolling list of cards and sells their levels. A
 * tab change goes through setState, which lays the list out anew, and drawMain then draws the
 * room, the tabs and the cards once a frame. The cards edit the entries in the user data directly,
 * through the span that listed returns. A purchase raises m_savePending, and the release of the
 * button turns it into one save, however many levels were bought during the hold.
 */
#include "Game/screens/LobbyLab.h"

#include "Game/data/Animations.h"
#include "Game/data/DataId.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/units/PlayerInfo.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/ResearchCard.h"
#include "content/art/armybase/research.h"
#include "content/art/menu_unit/cards.h"
#include "content/art/menu_unit/research.h"

namespace {

namespace base = art::armybase;
namespace tabs = art::menuUnit::researchTabs;

// The first battle research only holds the deck slots that are free from the start.
constexpr std::size_t unlistedBattleResearch = 1;

} // namespace

// Both animations must be loaded before setState, because setScroll measures their frames. The
// state is first set to None, since setState ignores the tab that is already chosen and a second
// visit would otherwise skip the layout.
void LobbyLab::init() {
    m_menuAni = findOrLoadAnimation(art::menuUnit::name);
    m_armyBaseAni = findOrLoadAnimation(base::name);
    m_roomTicker.reset();
    m_pop.stop();
    m_state = ResearchTab::None;
    setState(ResearchTab::Production);
    m_savePending = false;
    m_graphics->releaseAllParticleEmitter();
}

void LobbyLab::setState(StateId tab) {
    if (tab == m_state)
        return;
    // Must come before setScroll, whose row count is taken from listed, and that reads m_state
    // rather than the argument.
    m_state = tab;
    setScroll(tab);
}

std::span<LabInfo> LobbyLab::listed() const {
    if (m_state != ResearchTab::Battle)
        return userData().m_labResearch;
    const std::span<LabInfo> battle = userData().m_battleResearch;
    // The minimum keeps the offset within the span: six entries give the last five, and an empty
    // list gives an empty span instead of an invalid offset.
    return battle.subspan(std::min(unlistedBattleResearch, battle.size()));
}

void LobbyLab::setScroll(StateId tab) {
    namespace card = art::menuUnit::researchCard;
    constexpr int rowsOfUnknownTab = 10;
    const VXGraphics* g = m_graphics;
    const bool known = tab == ResearchTab::Production || tab == ResearchTab::Battle;
    // The rows begin below the tab bar and the picture of the room, so both heights are added to
    // the panel's own y.
    const float top = g->m_lobbyPanelY.y + g->requireHitRect(m_menuAni, tabs::row, tabs::extent).height +
                      g->requireHitRect(m_armyBaseAni, base::laboratory::row, base::laboratory::frame).height;
    const float footer = lobbyMain().footerHeight();
    m_list.layOut(known ? static_cast<int>(listed().size()) : rowsOfUnknownTab,
                  g->requireHitRect(m_menuAni, card::row, card::back).height, top, g->m_height - top - footer, footer);
    // Puts the list at its target at once, without a glide from the old tab's position.
    m_list.shown = m_list.target;
}

// Lays the list out again for the panel's new place while keeping the player's scroll position.
// The position has to be read first, as setScroll overwrites both shown and target.
void LobbyLab::followPanel() {
    const float position = m_list.shown + m_graphics->procLobbyUIH();
    setScroll(m_state);
    m_list.shown = m_list.target = position;
}

void LobbyLab::drawMain(bool active) {
    VXGraphics* g = m_graphics;
    if (g->m_lobbyPanel.isSliding()) {
        followPanel();
        // Nothing drawn below reacts to touches while the panel is sliding.
        active = false;
    }
    lobbyMain().drawAssetInfo(active, true);
    const int room = m_state == ResearchTab::Battle ? base::firingRange::row : base::laboratory::row;
    g->drawAni(m_armyBaseAni, g->m_lobbyPanelY, room, &m_roomTicker);
    drawTabs(active);
    const std::span<LabInfo> researches = listed();
    m_list.draw(active, [&](int row, float y) {
        // The list can have more rows than there are researches, as with the fixed count for an
        // unknown tab, so surplus rows stay blank.
        if (row < std::ssize(researches))
            drawLabProduceInfo(researches[row], {g->m_lobbyPanelY.x, y}, active);
    });
    lobbyMain().drawFooterMenu(active);
    if (active)
        g->setBackButtonAction([] { lobbyMain().doButtonShowFooterMenu(); });
}

void LobbyLab::drawTabs(bool active) {
    const Notices& notices = userData().m_notices;
    const PlacedRow bar(m_menuAni, tabs::row, m_graphics->m_lobbyPanelY);
    const auto drawTab = [&](ResearchTab tab, int frame, int chosenFrame, bool notice) {
        bar.drawButton(m_state == tab ? chosenFrame : frame, [this, tab] { doButtonTap(tab); },
                       {.touchable = active, .notice = notice, .sink = false});
    };
    drawTab(ResearchTab::Production, tabs::production, tabs::productionChosen, notices.labResearch);
    drawTab(ResearchTab::Battle, tabs::battle, tabs::battleChosen, notices.battleResearch);
}

void LobbyLab::drawLabProduceInfo(LabInfo& research, rt::Vec2 point, bool active) {
    // Stays in force until the end of the method, so the card, its icon and its button are scaled
    // together.
    const ScopedAniSize popped(m_graphics, m_pop.rowSize(research));
    const rt::Vec2 icon = researchCard::draw(research, point);
    const int icons = m_state == ResearchTab::Battle ? base::battleIcons::row : base::productionIcons::row;
    m_graphics->drawAniOneFrame(m_armyBaseAni, icon, icons, research.m_icon);
    researchCard::drawButton(
        research, point, [this, &research] { doButtonLevelupPopup(research); },
        {.touchable = active, .scroll = &m_list, .repeat = true, .onRelease = [this] { doButtonLevelupRelease(); }});
    m_pop.drawBurst(research, icon);
}

void LobbyLab::doButtonLevelupPopup(LabInfo& research) {
    // A research that cannot be raised skips the question too, so the player isn't asked to
    // confirm jewels for nothing; doLevelup then decides.
    if (research.nextCurrency() != item::jewel || !research.canDoLevelup()) {
        doButtonLevelup(research);
        return;
    }
    LobbyManager::doJewelUseYesNoPopup(research.nextPrice().get(), [this, &research] {
        doButtonLevelup(research);
        // The answer comes after the button has been let go, so this purchase has to trigger its
        // own save.
        doButtonLevelupRelease();
    });
}

void LobbyLab::doButtonLevelup(LabInfo& research) {
    if (!research.doLevelup())
        return;
    m_pop.start(research);
    m_savePending = true;
}

void LobbyLab::doButtonLevelupRelease() {
    // Clearing the flag while testing it lets the button's onRelease and the screen's
    // touchReleaseEvent both call this, with the second call doing nothing.
    if (!std::exchange(m_savePending, false))
        return;
    UserDataManager& user = userData();
    user.save();
    user.saveLabData();
    // Base stats are recalculated here, once per release, and not for each level bought.
    for (const auto& unit : user.m_units)
        unit->calBaseStat();
}
