/*
 * Sets up the battle interface, slides its header and footer, and picks what to draw for each
 * mode. init loads the art before it takes the progress bar's rect or writes the stage label,
 * since both come from m_gameUiAni. Each bar has a current and a target offset: the show and hide
 * methods set the pair, and slide moves one towards the other during normal drawing.
 */
#include "Game/battle/InGameUI.h"

#include "Game/battle/GameManager.h"
#include "Game/data/Animations.h"
#include "Game/data/UserDataManager.h"
#include "content/art/game_ui/map.h"
#include "content/art/hero_ui/bouts.h"
#include "content/art/menu_unit/cannon.h"
#include "engine/graphics/ScopedState.h"
#include "runtime/Immortal.h"

#include <fmt/format.h>

namespace {

constexpr float loadScale = 0.9f;
constexpr float slideDistance = 500;
constexpr float slideEase = 2; // per second

} // namespace

InGameUI* InGameUI::Instance() {
    static rt::Immortal<InGameUI> instance;
    return instance.get();
}

void InGameUI::init(BattleMode mode) {
    m_menuUnitAni = findOrLoadAnimation(art::menuUnit::name);
    // Set before loadRes, which reads it to decide whether the hero battle art is needed.
    m_mode = mode;
    m_autoHero = userData().getAutoHero();
    m_autoGenArmy = userData().getAutoGenArmy();
    m_touchTaken = false;
    m_chapterCleared = false;
    resetMessage();
    resetTicker();
    loadRes();
    showHeaderUI();
    showFooterUI();

    m_cannonTicker.reset();
    if (m_cutInOn)
        endCutIn();
    m_progressBarRect = m_graphics->getHitRect(m_gameUiAni, art::gameUi::miniMap::row, art::gameUi::miniMap::lane);
    gameManager().setAnimationSpeed(1);

    if (mode == BattleMode::NormalStage) {
        m_graphics->resetButtonRect();
        writeStageLabel();
    }
}

// A restart in place keeps the one load that the battle holds.
void InGameUI::loadRes() {
    const float scale = m_graphics->m_scale * loadScale;
    if (m_mode == BattleMode::HeroBattle && !m_heroUiAni)
        m_heroUiAni = m_graphics->loadAniData(art::heroUi::name, scale);
    if (!m_gameUiAni)
        m_gameUiAni = m_graphics->loadAniData(art::gameUi::name, scale);
}

void InGameUI::releaseRes() {
    // Each pointer is cleared as its animation is freed, because loadRes loads only where it finds
    // null.
    m_graphics->freeAniData(std::exchange(m_gameUiAni, nullptr));
    m_graphics->freeAniData(std::exchange(m_heroUiAni, nullptr));
    freeGameOver();
    // Only forgotten, not freed: init got it through findOrLoadAnimation rather than loading a
    // copy of its own.
    m_menuUnitAni = nullptr;
    m_progressBarRect = nullptr;
}

void InGameUI::writeStageLabel() {
    namespace map = art::gameUi::miniMap;
    const ChapterInfo* chapter = userData().getNowChapter();
    VXAniObjInfo* label = m_gameUiAni ? m_gameUiAni->findObject(map::row, map::strip, map::stripStage) : nullptr;
    // Both numbers count from 0 in the data, so chapter 0 with stage 4 reads "1-5".
    if (chapter && label)
        label->text = fmt::format("{}-{}", userData().getInt(UserStat::Chapter) + 1, chapter->currentStage + 1);
}

void InGameUI::drawGameUI() {
    m_graphics->setAniSize(1);
    switch (gameManager().mode()) {
    case BattleMode::HeroBattle:
    case BattleMode::Subway: break;
    case BattleMode::WorldBoss: drawGuildBossBattleGameUI(); break;
    default: drawNormalGameUI(); break;
    }
}

void InGameUI::drawNormalGameUI() {
    m_graphics->resetButton();
    // Comes before drawCannon, which places the button with the footer offset of this frame.
    slide(gameManager().battleTime());
    drawCannon();
}

void InGameUI::slide(float seconds) {
    // Covers a share of the remaining distance, so the bars slow down as they arrive. From -500
    // towards 0 with steps of 0.1 seconds, the header goes to -400 and then -320.
    m_headerY += (m_headerTargetY - m_headerY) * slideEase * seconds;
    m_footerY += (m_footerTargetY - m_footerY) * slideEase * seconds;
}

// Jumps to the hidden position first, so the bar slides in even if it was already showing.
void InGameUI::showHeaderUI() {
    m_headerY = -slideDistance * m_graphics->m_scale;
    m_headerTargetY = 0;
}

void InGameUI::hideHeaderUI() {
    m_headerY = 0;
    m_headerTargetY = -slideDistance * m_graphics->m_scale;
}

void InGameUI::showFooterUI() {
    m_footerY = slideDistance * m_graphics->m_scale;
    m_footerTargetY = 0;
}

void InGameUI::hideFooterUI() {
    m_footerY = 0;
    m_footerTargetY = slideDistance * m_graphics->m_scale;
}
