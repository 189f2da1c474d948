/*
 * Draws the power-saving screen and handles its shortcuts. The current stage and the units' places
 * on the map appear once the battle has loaded, with up to three shortcuts, for battle speed,
 * automatic merging and costumes, each with its own unlock condition. A shortcut first leaves the
 * mode through doButtonCancelReduceEnergyMode and then goes on to its own place in the lobby. A
 * tap on the panel, or the back button, just leaves.
 */
#include "Game/battle/GameManager.h"
#include "Game/data/GameTime.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/links/ScreenLink.h"
#include "Game/units/PlayerManager.h"
#include "content/art/menu_unit/header.h"
#include "content/art/menu_unit/lab_controls.h"
#include "content/art/menu_unit/power_save.h"
#include "content/strings/options.h"
#include "content/tables/base_data.h"
#include "engine/core/VXUtil.h"

#include <fmt/format.h>

namespace {

namespace ui = art::menuUnit;

// In unscaled units; the methods below multiply it by the screen scale, so 70 at a scale of 2 is
// 140.
constexpr float shortcutInset = 70;
constexpr float cornerShortcutSize = 0.65f;
constexpr int firstFrame = 0;

} // namespace

void LobbyMain::drawReduceEnergyMode() {
    namespace look = ui::powerSave;
    VXGraphics* g = m_graphics;
    const UserDataManager& user = userData();
    // Must come before the first button below, or it would drop the ones this screen has just
    // added.
    g->resetButton();
    g->setColor(rgb::black);

    const PlacedRow panel(m_menuAni, look::row, g->m_anchorX[0]);
    const GameManager& game = gameManager();
    // isLoaded is asked before the state. Until loading is over, the screen shows neither a stage
    // nor unit positions.
    if (game.isLoaded() && game.state() != BattleState::Loading) {
        panel.setText(look::frame, look::stage, fmt::format("<c4c7fbc>Stage</c>{}", user.currentStage() + 1));
        game.m_playerManager->drawPlayerMapPos();
    }
    const Action leave = [this] { doButtonCancelReduceEnergyMode(); };
    panel.drawButton(look::frame, leave);
    g->setBackButtonAction(leave);

    if (user.getInt(UserStat::BattleBoostOpen) == 1)
        drawPowerSaveBoost();
    if (user.getInt(UserStat::MergeBoostOpen) == 1)
        drawPowerSaveFullAuto();
    // The shortcut is there from the costume level itself, not from the one above it.
    if (user.accountLevel() >= tables().baseData(table::baseData::costumeLevel))
        drawPowerSaveCostume();
}

void LobbyMain::drawPowerSaveBoost() {
    namespace header = ui::header;
    constexpr float fromTop = 80;
    VXGraphics* g = m_graphics;
    const rt::Vec2 point = rt::Vec2{shortcutInset, fromTop} * g->m_scale;
    // The smaller size holds until the method returns, early return included, and is then put
    // back.
    const ScopedAniSize size(g, cornerShortcutSize);
    // The touch area comes from the running picture in both states, so it stays the same when the
    // boost starts or ends.
    g->drawEmptyButton(m_menuAni, ui::boostRunning::row, firstFrame, point,
                       [this] { doButtonReduceEnergyModeADBattleSpeed(); });

    const BattleBoost& boost = userData().m_battleBoost;
    const PlacedRow tags(m_menuAni, header::row, point);
    g->drawAni(m_menuAni, point, boost.on ? ui::boostRunning::row : ui::boostAsleep::row, &m_boostTicker);
    if (!boost.on) {
        tags.draw(header::normalSpeed);
        g->drawAniOneObjStr(m_menuAni, point, header::row, header::boostTime, header::boostTimeText, "00:00");
        return;
    }
    // Fractions are dropped, so 125.9 seconds left read 02:05. Minutes are not folded into hours:
    // 3725 seconds read 62:05.
    const auto seconds = static_cast<int>(boost.remaining);
    tags.setText(header::boostTime, header::boostTimeText,
                 fmt::format("{:02}:{:02}", seconds / app::secondsPerMinute, seconds % app::secondsPerMinute));
    tags.draw(header::boostTime);
    tags.draw(boost.level < BattleBoost::fastLevel ? header::doubleSpeed : header::tripleSpeed);
}

void LobbyMain::drawPowerSaveFullAuto() {
    namespace clock = ui::labAutoTime;
    VXGraphics* g = m_graphics;
    // Measured from the right edge, opposite the boost shortcut: a width of 1080 at a scale of 2
    // puts it at 940.
    const rt::Vec2 point{g->m_width - shortcutInset * g->m_scale, shortcutInset * g->m_scale};
    const ScopedAniSize size(g, cornerShortcutSize);

    const ZombieLabInfo& lab = *userData().m_zombieLab;
    const PlacedRow timer(m_menuAni, clock::row, point);
    if (lab.m_fullAuto) {
        // The lab keeps the remaining time in milliseconds: 90000 become 90 seconds.
        const auto seconds = static_cast<float>(lab.m_fullAutoRemaining / gametime::millisecondsPerSecond);
        g->drawAni(m_menuAni, point, ui::labAutoRunning::row, &m_fullAutoTicker);
        timer.setText(clock::left, clock::leftText, VXUtil::MinToString(seconds, false));
    } else {
        timer.draw(ui::labAutoAsleep::robot);
        timer.setText(clock::left, clock::leftText, uiText(str::options::switchedOff));
    }
    timer.draw(clock::left);
    g->drawEmptyButton(m_menuAni, ui::labPlaceDial::row, firstFrame, point,
                       [this] { doButtonReduceEnergyModeAdMerge(); });
}

void LobbyMain::drawPowerSaveCostume() {
    namespace look = ui::costumeShortcut;
    constexpr float shortcutSize = 0.75f;
    VXGraphics* g = m_graphics;
    const rt::Vec2 point{g->m_centerX, shortcutInset * g->m_scale};
    const ScopedAniSize size(g, shortcutSize);

    UserDataManager& user = userData();
    const bool worn = user.wornCostume() != Costume::None;
    // Held at zero, so that a costume still counted as worn after its time has run out does not
    // show a negative time.
    const std::string time =
        worn ? VXUtil::TimeToString4(std::max<std::int64_t>(user.getRemainTime(Stamp::CostumeStart), 0)) : "00:00:00";
    g->drawAniOneObj(m_menuAni, point, look::row, look::shirt, worn ? look::shirtOn : look::shirtOff);
    g->drawAniOneObjStr(m_menuAni, point, look::row, look::shirt, look::shirtTime, time);
    g->drawEmptyButton(m_menuAni, look::row, look::shirt, point, [this] { doButtonReduceEnergyModeCostume(); });
}

void LobbyMain::doButtonCancelReduceEnergyMode() {
    userData().m_options.powerSave = false;
    // The lab menu gets its bottom ad back; the second bottom ad is hidden whatever the menu.
    if (menu() == LobbyMenu::ZombieLab)
        lobbyRoot().showBottomAD();
    lobbyRoot().hideBottomAD2();
}

void LobbyMain::doButtonReduceEnergyModeADBattleSpeed() {
    doButtonCancelReduceEnergyMode();
    // The reward for time away may have opened unseen, and would be lost under another popup.
    if (popup() != LobbyPopup::OfflineReward)
        doButtonBattleTimeEventShowAD();
}

void LobbyMain::doButtonReduceEnergyModeAdMerge() {
    doButtonCancelReduceEnergyMode();
    // Asked after the mode is off. From another menu the footer menu is changed first, and the
    // merge ad is requested after that.
    if (menu() != LobbyMenu::ZombieLab)
        doButtonShowFooterMenu();
    screenLink().doShowAdMergePrison();
}

void LobbyMain::doButtonReduceEnergyModeCostume() {
    // The order matters: the mode ends, the return menu opens, and then its costumes are shown.
    doButtonCancelReduceEnergyMode();
    doButtonShowReturnMenu();
    screenLink().showReturnCostumes();
}
