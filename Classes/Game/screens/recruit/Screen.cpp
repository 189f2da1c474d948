/*
 * Runs the recruit screen from opening to closing. init loads the art, lays out the scrolled page
 * and gives each volunteer its unit and animation; drawMain then shows either the offers or the
 * result, depending on m_state. A volunteer's animation lives in a shared cache that can drop it,
 * so draw checks it and loads it again when needed. Closing from the offers frees the animations
 * and hands control back to the lobby.
 */
#include "Game/screens/LobbyRecruit.h"

#include "Game/battle/DialogueManager.h"
#include "Game/data/Animations.h"
#include "Game/data/Ratio.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/units/PlayerInfo.h"
#include "Game/lobby/LobbyMain.h"
#include "content/art/common_ui/icons.h"
#include "content/art/menu_unit/recruit.h"
#include "content/strings/recruit.h"
#include "engine/graphics/VXAnimationInfo.h"

#include <fmt/format.h>

// A battle that ends may empty the cache, whose slot then holds nothing or another animation.
bool LobbyRecruit::Volunteer::isLoaded() const {
    return unit && ani && ani->loaded && ani->name == unit->m_aniName;
}

// With no unit the pointer becomes null, which isLoaded reports as not loaded.
void LobbyRecruit::Volunteer::load() {
    VXGraphics* g = VXGraphics::Instance();
    ani = unit ? g->loadAniData(unit->m_aniName, g->m_scale) : nullptr;
    figureTicker.reset();
}

void LobbyRecruit::Volunteer::free() {
    // If the slot no longer holds this unit's animation, it is not ours to release and only the
    // pointer is dropped.
    if (isLoaded())
        VXGraphics::Instance()->freeAniData(ani);
    ani = nullptr;
}

// A unit must be set, because its stats are read without a check.
void LobbyRecruit::Volunteer::draw(rt::Vec2 feet, float zoom) {
    constexpr int idleRow = 0;
    if (!isLoaded())
        load();
    VXGraphics* g = VXGraphics::Instance();
    const ScopedAniSize size(g, ratioToFloat(unit->getInt(UnitStat::Size)) * zoom);
    const ScopedCostume costume(g, unit->getInt(UnitStat::Look));
    const ScopedFlip flip(g, unit->getInt(UnitStat::SubKind) == static_cast<int>(ArmySubKind::Zombie));
    g->drawAni(ani, feet, idleRow, &figureTicker);
}

RecruitInfo& LobbyRecruit::record() {
    return *userData().m_recruit;
}

std::string LobbyRecruit::tryText(int slot) {
    return fmt::format("{} ({}/{})", uiText(str::recruit::recruit), triesLeft(slot), RecruitInfo::freeTries);
}

void LobbyRecruit::drawStars(const PlayerInfo& unit, rt::Vec2 point) {
    constexpr int mostStars = 5;
    constexpr float starSize = 0.8f;
    VXGraphics* g = VXGraphics::Instance();
    const ScopedAniSize size(g, starSize);
    // Frames count from zero: 3 stars give frame 2, while 0 stars give frame 0 and 9 give frame 4.
    g->drawAniOneFrame(g->m_commonUiAni, point, art::commonUi::heroStars::row,
                       std::clamp(unit.getInt(UnitStat::Stars), 1, mostStars) - 1);
}

void LobbyRecruit::init() {
    m_menuAni = findOrLoadAnimation(art::menuUnit::name);
    // Clearing the view first keeps setState from returning early, so the page is laid out on each
    // opening.
    m_state = RecruitView::None;
    setState(RecruitView::Offers);
    initRecruitInfo();
    m_recruited = false;
    m_hintShown = false;
    m_hintShineTicker.reset();
    m_hintHandTicker.reset();
    m_graphics->releaseAllParticleEmitter();
    dialogueManager().loadAnimation();
}

void LobbyRecruit::initRecruitInfo() {
    for (int slot = 0; Volunteer & volunteer : m_volunteers) {
        // This must come before the unit changes, since isLoaded compares the animation with the
        // name of the current unit.
        volunteer.free();
        volunteer.unit = userData().findUnit(record().getInt(RecruitStat::Unit + slot++));
        volunteer.load();
    }
}

void LobbyRecruit::setState(StateId view) {
    if (view == m_state)
        return;
    m_state = view;
    setScroll();
}

void LobbyRecruit::setScroll() {
    namespace look = art::menuUnit::recruit;
    const PlacedRow page(m_menuAni, look::row, {});
    m_page.layOut(1, page.areaOf(look::points).height + RecruitInfo::offerCount * page.areaOf(look::card).height, 0,
                  m_graphics->m_height);
}

void LobbyRecruit::drawMain(bool active) {
    if (m_state == RecruitView::Result)
        drawResult(active);
    else
        drawOffers(active);
    if (active)
        m_graphics->setBackButtonAction([this] { doButtonClose(); });
}

void LobbyRecruit::doButtonClose() {
    if (m_state == RecruitView::Result) {
        // The view is assigned directly, so the page is not laid out again on the way back from
        // the result.
        m_state = RecruitView::Offers;
        return;
    }
    for (Volunteer& volunteer : m_volunteers)
        volunteer.free();
    LobbyMain& lobby = lobbyMain();
    lobby.setState(lobby.m_rememberedMenu);
    lobby.doButtonShowFooterMenu();
    // A footer that is opening has nothing to reopen, and would spring back when the player closes it.
    if (lobby.m_footer.isOut())
        lobby.m_reopenFooter = false;
}
