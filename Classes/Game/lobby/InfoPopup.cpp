#include "Game/lobby/InfoPopup.h"

#include "Game/battle/GameManager.h"
#include "Game/data/Animations.h"
#include "Game/lobby/LobbyLook.h"
#include "Game/lobby/LobbyManager.h"
#include "content/art/popup/box.h"
#include "content/art/popup/small_window.h"
#include "engine/graphics/ScopedState.h"
#include "engine/shell/GameShell.h"

#include <fmt/format.h>

namespace {

namespace tooltip = art::popup::smallWindow;

constexpr float nameFontSize = 0.6f;
constexpr float nameWidth = 320;
constexpr float descriptionFontSize = 0.4f;
constexpr float descriptionWidth = 360;
constexpr float iconAboveCentre = 25;
constexpr int white = 0xffffff;

bool isInGame() {
    return GameShell::Instance() && GameShell::Instance()->gameState() == GameState::InGame;
}

} // namespace

void InfoPopup::open() {
    m_mainAni = findOrLoadAnimation(art::popup::name);
    resetUiCanvas();
    showPopup(0, false);
}

void InfoPopup::coverScreen(bool paintScreen) {
    if (paintScreen && m_root.m_currentScreen) {
        const bool wasHeld = std::exchange(m_graphics->m_buttonHold, true);
        m_root.m_currentScreen->paint();
        m_graphics->buttonHold(wasHeld);
    }
    drawFade();
    m_graphics->resetButton();
}

void InfoPopup::doButtonShowSmallItemInfo(int id) {
    m_item = id;
    m_textScroll = 0;
    open();
    if (isInGame())
        GameManager::Instance()->m_state = BattleState::WonItemInfo;
    else
        m_savedState = std::exchange(m_root.m_state, LobbyState::ItemInfo);
    m_graphics->resetTouchInfo();
}

void InfoPopup::drawSmallItemInfo() {
    VXGraphics* g = m_graphics;
    coverScreen(!isInGame());
    {
        const ScopedAniSize size(g, m_popupScale);
        const ScopedAlpha alpha(g, m_popupScale);
        g->drawAniOneFrameCenter(m_mainAni, tooltip::row, tooltip::window);
        drawItemText(tooltip::adButtonItemName, LobbyManager::getItemName(m_item), nameFontSize,
                     LobbyManager::getGradeColor(LobbyManager::getItemGrade(m_item)), nameWidth);
        drawItemText(tooltip::adButtonItemDescription, LobbyManager::getItemDesc(m_item), descriptionFontSize, white,
                     descriptionWidth);
        LobbyManager::drawItemIcon({g->m_centerX, g->m_centerY - iconAboveCentre * g->m_scale}, m_item);
    }
    const auto hide = [this] { doHideSmallItemInfo(); };
    g->drawEmptyButton({0, 0, g->m_width, g->m_height}, hide);
    g->setBackButtonAction(hide);
    g->getToucButtonIdx();

    if (!getPopupScale())
        return;
    if (isInGame())
        GameManager::Instance()->m_state = BattleState::Won;
    else
        m_root.m_state = m_savedState;
}

void InfoPopup::drawItemText(int object, std::string_view text, float fontSize, int rgb, float width) {
    const rt::Vec2 point = m_graphics->getObjPos(m_mainAni, tooltip::row, tooltip::adButton, object);
    const ScopedFont font(m_graphics, legible(fontSize) * m_popupScale);
    const ScopedColor colour(m_graphics, rgb);
    m_graphics->drawMovingString(point.x, point.y, width * m_graphics->m_scale * m_popupScale, text, m_textScroll,
                                 Align::Center);
}

void InfoPopup::doShowRanking() {
    open();
    m_savedState = std::exchange(m_root.m_state, LobbyState::Ranking);
}

// It has no picture of its own, only the dimmed screen.
void InfoPopup::drawRanking() {
    coverScreen(true);
    m_graphics->setBackButtonAction([this] { doButtonHideInfo(); });
    if (getPopupScale())
        m_root.m_state = m_savedState;
}

void InfoPopup::doShowTip(int number, bool remember) {
    m_graphics->freeAniData(m_tipAni);
    m_tipAni = m_graphics->loadAniData(fmt::format("tip{}", number), m_graphics->m_scale);
    open();
    if (remember)
        m_tipSavedState = m_root.m_state;
    m_root.m_state = LobbyState::Tip;
}

void InfoPopup::drawShowTip() {
    namespace close = art::popup::tipClose;
    VXGraphics* g = m_graphics;
    coverScreen(true);
    const auto hide = [this] { doButtonHideInfo(); };
    g->drawButton(m_mainAni, close::row, close::closeButton, close::closeButton, {g->m_centerX, g->m_centerY}, hide);
    g->setBackButtonAction(hide);
    g->drawAniOneFrameCenter(m_mainAni, art::popup::tipWindow::row, art::popup::tipWindow::frame);
    g->drawAniOneFrameCenter(m_tipAni, 0, 0);
    if (getPopupScale()) {
        m_root.m_state = m_tipSavedState;
        g->freeAniData(std::exchange(m_tipAni, nullptr));
    }
}
