/*
 * Runs the cannon button and the touches on the battle view. setUpCannon registers the button and
 * starts the cooldown, drawCannon counts it down and shows either the gauge or the ready
 * animation, and fireCannon starts it again. A press goes to the cannon first and otherwise begins
 * a map pan, which the move and release handlers continue only while the map reports a drag.
 */
#include "Game/battle/InGameUI.h"

#include "Game/battle/GameManager.h"
#include "Game/battle/MapManager.h"
#include "Game/data/UserDataManager.h"
#include "Game/units/FXManager.h"
#include "Game/units/Player.h"
#include "Game/units/PlayerManager.h"
#include "content/art/game_ui/cannon.h"
#include "content/art/menu_unit/cannon.h"
#include "engine/graphics/ScopedState.h"

namespace {

namespace footer = art::gameUi::footer;
namespace gauge = art::menuUnit::cannonGauge;

Player* cannon() {
    const PlayerManager* units = gameManager().m_playerManager.get();
    return units ? units->m_cannon.get() : nullptr;
}

// Also false when there is no cannon, so a true result lets fireCannon use the pointer unchecked.
bool cannonCanFire() {
    return cannon() && cannon()->m_motion != Motion::Attack1;
}

bool isInBattleView(float y) {
    return y < VXGraphics::Instance()->m_bottomPanelHeight;
}

} // namespace

// Where it stands once the footer has slid in.
rt::Vec2 InGameUI::cannonButtonPos() const {
    const ScopedAniSize natural(m_graphics, 1);
    return m_graphics->getObjPos(m_gameUiAni, footer::row, footer::places, footer::placesButton,
                                 {0, m_graphics->m_bottomPanelHeight});
}

void InGameUI::setUpCannon(float cooldownSeconds) {
    const rt::Vec2 point = cannonButtonPos();
    const HITRECT& area = m_graphics->requireHitRect(m_menuUnitAni, gauge::row, gauge::empty);
    // The touch area is registered at the resting place and does not follow m_footerY, unlike the
    // drawing.
    m_graphics->setButtonRect(cannonButton, point.x, point.y, area.width, area.height);
    m_cannonCooldown = m_cannonCooldownMax = cooldownSeconds;
}

void InGameUI::drawCannon() {
    if (!cannon())
        return;
    // The cooldown stands still unless the battle is being played.
    if (gameManager().isPlaying())
        m_cannonCooldown -= gameManager().battleTime();

    const rt::Vec2 point = cannonButtonPos() + rt::Vec2{0, m_footerY};
    if (m_cannonCooldown > 0) {
        drawCannonGauge(point);
        return;
    }
    // Pinned to exactly 0, because touchPressButton compares with 0 and would refuse a shot on a
    // slightly negative remainder.
    m_cannonCooldown = 0;
    m_graphics->drawAni(m_menuUnitAni, point, art::menuUnit::cannonReady::row, &m_cannonTicker);
    if (userData().m_battleBoost.on && cannonCanFire())
        fireCannon();
}

// It fills from the bottom up.
void InGameUI::drawCannonGauge(rt::Vec2 point) {
    m_graphics->drawAniOneFrame(m_menuUnitAni, point, gauge::row, gauge::empty);
    const HITRECT& area = m_graphics->requireHitRect(m_menuUnitAni, gauge::row, gauge::empty);
    // The share still to wait is cut off at the top. With 3 of 12 seconds left and a height of 80,
    // the upper 20 stay empty and the lower 60 show the full picture. The limit of 1 keeps the
    // clip height from going negative.
    const float unfilled = area.height * std::min(m_cannonCooldown / m_cannonCooldownMax, 1.0f);
    const ScopedClip filled(m_graphics, point.x + area.x, point.y + area.y + unfilled, area.width,
                            area.height - unfilled);
    m_graphics->drawAniOneFrame(m_menuUnitAni, point, gauge::row, gauge::full);
}

// Callers must have checked cannonCanFire. The flash is optional: without an effects manager, or
// when no effect is returned, the shot and the new cooldown go ahead.
void InGameUI::fireCannon() {
    const ScopedAniSize natural(m_graphics, 1);
    const rt::Vec2 point = m_graphics->getObjPos(m_gameUiAni, footer::row, footer::places, footer::placesFlash,
                                                 {0, m_graphics->m_height + m_footerY});
    FXManager* effects = gameManager().m_fxManager.get();
    if (FX* flash = effects ? effects->addFX(FXKind::Normal, m_gameUiAni, art::gameUi::cannonFlash::row, FX::playOnce,
                                             point, 1, true)
                            : nullptr)
        flash->m_uiLayer = true;
    m_cannonCooldown = m_cannonCooldownMax;
    cannon()->setMotion(Motion::Attack1);
}

void InGameUI::touchPressButton(float x, float y, int touch) {
    m_touchTaken = false;
    if (gameManager().mode() != BattleMode::NormalStage)
        return;

    if (m_graphics->getButtonHit(cannonButton, touch, x, y)) {
        m_touchTaken = true;
        m_graphics->getButtonRect(cannonButton, touch + 1)->pressed = true;
        // Set even while the cannon is cooling down, so a tutorial step that waits for this press
        // can end without a shot.
        m_graphics->m_tutorialFocusHit = true;
        if (m_cannonCooldown == 0 && cannonCanFire())
            fireCannon();
    } else if (MapManager* map = gameManager().m_mapManager.get(); map && isInBattleView(y)) {
        map->beginPan(x);
    }
}

void InGameUI::touchMoveEvent(float x, float y, int) {
    // Uses up the mark left by a press on the cannon, so the first event after it is ignored.
    // Later ones are held back by m_panDragging, as that press began no pan.
    if (std::exchange(m_touchTaken, false))
        return;
    if (MapManager* map = gameManager().m_mapManager.get(); map && map->m_panDragging && isInBattleView(y))
        map->movePan(x);
}

void InGameUI::touchReleaseEvent(float, float, int) {
    if (std::exchange(m_touchTaken, false))
        return;
    // The height is not checked here, so a drag that ends over the bottom panel still ends the
    // pan.
    if (MapManager* map = gameManager().m_mapManager.get(); map && map->m_panDragging)
        map->endPan();
}

void InGameUI::setAutoHero() {
    m_autoHero = !m_autoHero;
    // Saved before the units are looked up, so the choice is kept even when there are none.
    userData().setAutoHero(m_autoHero);
    PlayerManager* units = gameManager().m_playerManager.get();
    if (!units)
        return;
    units->setHeroAutoPlay(m_autoHero);
    Player* hero = units->m_mainHero.get();
    // Switching to manual control breaks off these two motions, so the hero stands ready for
    // orders.
    if (!m_autoHero && hero && (hero->m_motion == Motion::ComeCloseBus || hero->m_motion == Motion::CitizenRescue))
        hero->setMotion(Motion::Idle);
}

void InGameUI::addStorage(int amount) {
    // Held between 0 and m_maxStorage for gains and costs alike: 90 plus 30 with a maximum of 100
    // gives 100, and 10 minus 40 gives 0.
    m_storage = std::max(std::min(m_storage + amount, m_maxStorage), 0);
}
