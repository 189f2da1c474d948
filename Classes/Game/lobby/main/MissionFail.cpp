/*
 * Runs the banner that offers help after a lost stage: go to the return menu, or watch an ad for
 * bonus stages. Showing it starts a countdown that drawMissionFailPopup runs down, and each way
 * out goes through doButtonHideMissionFailPopup.
 */
#include "Game/battle/GameManager.h"
#include "Game/data/UserDataManager.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "content/art/menu_unit/stage_lost.h"
#include "content/tables/base_data.h"

namespace {

namespace look = art::menuUnit::stageLost;

constexpr float shownSeconds = 60;
constexpr float bannerY = 200;

} // namespace

// The single source of the banner's place, shared by the drawing and missionFailArea so that the
// two cannot drift apart.
PlacedRow LobbyMain::missionFailBanner() const {
    return {m_menuAni, look::row, {m_graphics->m_centerX, bannerY * m_graphics->m_scale}};
}

rt::Rect LobbyMain::missionFailArea() const {
    return missionFailBanner().areaOf(look::window);
}

void LobbyMain::doShowMissionFailPopup() {
    // Showing it again restarts the full minute. The message is not touched here.
    m_missionFail.shown = true;
    m_missionFail.secondsLeft = shownSeconds;
}

void LobbyMain::drawMissionFailPopup(bool active) {
    // Its buttons would move those that a tutorial points at to other places in the list.
    if (!m_missionFail.shown || gameManager().mode() != BattleMode::NormalStage || m_graphics->m_tutorialFocus)
        return;
    // Time runs only while the banner is drawn; another battle mode or a tutorial's focus pauses
    // it.
    m_missionFail.secondsLeft -= m_graphics->m_frameTime;
    // The frame on which the time runs out still draws the banner, and the next one returns early.
    m_missionFail.shown = m_missionFail.secondsLeft >= 0;

    const PlacedRow banner = missionFailBanner();
    banner.setText(look::window, look::windowMessage, m_missionFail.message);
    banner.draw(look::window);
    banner.drawButton(look::returnButton, [this] { doButtonMissionFailMoveToReturn(); }, {.touchable = active});
    // The ad is on offer only when no bonus stages are left, since doMissionFailAD sets their
    // number instead of adding to it.
    if (userData().getInt(UserStat::BonusStagesLeft) > 0)
        banner.drawGrey(look::adButton);
    else
        banner.drawButton(look::adButton, [this] { doButtonShowMissionFailAD(); }, {.touchable = active});
    const Action close = [this] { doButtonHideMissionFailPopup(); };
    banner.drawButton(look::closeButton, close, {.touchable = active});
    // The back button does the same as the banner's close button.
    m_graphics->setBackButtonAction(close, active);
}

void LobbyMain::doButtonMissionFailMoveToReturn() {
    doButtonHideMissionFailPopup();
    doButtonShowReturnMenu();
}

void LobbyMain::doButtonShowMissionFailAD() {
    lobbyRoot().showAD([this] { doMissionFailAD(); }, "MISSION_FAIL");
}

void LobbyMain::doMissionFailAD() {
    doButtonHideMissionFailPopup();
    userData().set(UserStat::BonusStagesLeft, tables().baseData(table::baseData::failBonusStages));
    userData().save();
}

void LobbyMain::doButtonHideMissionFailPopup() {
    m_missionFail.shown = false;
}
