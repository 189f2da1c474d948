#include "engine/shell/AppDelegate.h"

#include "Game/lobby/LobbyStates.h"
#include "Game/services/PGLogin.h"
#include "engine/graphics/VXUICanvas.h"
#include "engine/platform/VX.h"
#include "engine/shell/GameCanvas.h"
#include "runtime/Log.h"
#include "runtime/Services.h"
#include "runtime/audio/Audio.h"
#include "runtime/device/Device.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/storage/Settings.h"

namespace {

constexpr int stencilBits = 8;
constexpr float smoothFrameInterval = 1.0f / 60;
constexpr float thriftyFrameInterval = 1.0f / 30;
constexpr std::string_view graphicsLevelKey = "LOWGRAPHIC";
constexpr std::string_view highGraphics = "HIGH";

void applyGraphicsLevel() {
    const bool high = rt::settings().getString(graphicsLevelKey, highGraphics) == highGraphics;
    rt::frameLoop().setFrameInterval(high ? smoothFrameInterval : thriftyFrameInterval);
}

void reportLaunch() {
    rt::device().setAnalyticsProperty("MARKET", "PLAYSTORE");
    VX::afInAppTracking("af_app_opend");
    rt::device().setAnalyticsProperty("NATION", VX::getLocalCode());
}

void forgetLostSignIn() {
    if (rt::settings().getBool(PGLogin::signedInBeforeKey, false) && !VX::isGPSSignedIn())
        rt::settings().setBool(PGLogin::signedInBeforeKey, false);
}

} // namespace

AppDelegate::~AppDelegate() {
    rt::audio().shutDown();
}

rt::ContextAttributes AppDelegate::contextAttributes() const {
    return {.stencil = stencilBits};
}

bool AppDelegate::launch() {
    applyGraphicsLevel();
    rt::frameLoop().setLayer(GameCanvas::createScene(m_game));
    m_game.startServices();
    reportLaunch();
    return true;
}

void AppDelegate::enterBackground() {
    m_game.saveChanges();
    rt::frameLoop().pause();
    rt::audio().pause();
}

void AppDelegate::enterForeground() {
    rt::frameLoop().resume();
    rt::audio().resume();
    if (!isPlaying())
        return;
    rt::log::info("Back in the foreground");
    if (m_game.mainLobby()->m_step != LobbyPopup::OfflineReward)
        m_game.offerOfflineReward();
    forgetLostSignIn();
}

void AppDelegate::savingFailed(std::string_view reason) {
    rt::log::error("Saving failed: {}", reason);
    m_game.showNotice("Save Error !!");
}

bool AppDelegate::isPlaying() const {
    if (GameCanvas::Instance()->gameState() != GameState::InGame)
        return false;
    const StateId lobby = m_game.lobby().m_state;
    return lobby != LobbyState::Loading && lobby != LobbyState::Title && m_game.mainLobby();
}
