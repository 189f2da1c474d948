/*
 * Turns the application's life-cycle calls into calls on the game parts, the frame loop and the
 * audio. Launch sets the frame rate, creates the scene and then starts the services. Going to the
 * background saves before the loop and the audio pause; coming back resumes both, and goes on to
 * the lobby only if play has begun. A failed save ends in a log line and a notice.
 */
#include "engine/shell/AppDelegate.h"

#include "content/strings/player.h"
#include "engine/graphics/VXGraphics.h"
#include "engine/graphics/VXUICanvas.h"
#include "engine/platform/VX.h"
#include "engine/shell/GameCanvas.h"
#include "engine/shell/PartStates.h"
#include "runtime/Log.h"
#include "runtime/Services.h"
#include "runtime/audio/Audio.h"
#include "runtime/device/Device.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/storage/Settings.h"
#include "runtime/storage/Storage.h"

#include <fmt/format.h>

namespace {

constexpr int stencilBits = 8;
constexpr float smoothFrameInterval = 1.0f / 60;
constexpr float thriftyFrameInterval = 1.0f / 30;
constexpr std::string_view graphicsLevelKey = "LOWGRAPHIC";
constexpr std::string_view highGraphics = "HIGH";

void applyGraphicsLevel() {
    // An unset level counts as high. A stored text other than exactly "HIGH" gives 30 frames a
    // second instead of 60.
    const bool high = rt::settings().getString(graphicsLevelKey, highGraphics) == highGraphics;
    rt::frameLoop().setFrameInterval(high ? smoothFrameInterval : thriftyFrameInterval);
}

int problemText(rt::SaveProblem problem) {
    switch (problem) {
    case rt::SaveProblem::DiskFull: return str::player::saveDiskFull;
    case rt::SaveProblem::NoPermission: return str::player::saveNoPermission;
    case rt::SaveProblem::InTheWay: return str::player::saveInTheWay;
    case rt::SaveProblem::NoAnswer: return str::player::saveNoAnswer;
    case rt::SaveProblem::LostAtEnd: return str::player::saveLostAtEnd;
    case rt::SaveProblem::Other: break;
    }
    return str::player::saveRefused;
}

void reportLaunch() {
    rt::device().setAnalyticsProperty("MARKET", "PLAYSTORE");
    VX::afInAppTracking("af_app_opend");
    rt::device().setAnalyticsProperty("NATION", VX::getLocalCode());
}

void forgetLostSignIn() {
    // The flag is written only when it is set and the sign-in is gone, so a return with the
    // sign-in intact changes no setting.
    if (rt::settings().getBool(VX::signedInBeforeKey, false) && !VX::isGPSSignedIn())
        rt::settings().setBool(VX::signedInBeforeKey, false);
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
    // The scene comes before the services, so GameCanvas::Instance() is already set when they
    // start.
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
    // Past this test mainLobby() is not null, which the use of its m_step below relies on.
    if (!isPlaying())
        return;
    rt::log::info("Back in the foreground");
    // A reward popup that is already open is left as it is, and no second offer is made over it.
    if (m_game.mainLobby()->m_step != LobbyPopup::OfflineReward)
        m_game.offerOfflineReward();
    forgetLostSignIn();
}

void AppDelegate::savingFailed(const rt::SaveFailure& failure) {
    rt::log::error("Saving failed: {}", failure.detail);
    // A disk that does not answer is waited for, and a batch that was lost is gone: neither is tried again.
    const bool triesAgain =
        failure.problem != rt::SaveProblem::NoAnswer && failure.problem != rt::SaveProblem::LostAtEnd;
    const VXGraphics* g = VXGraphics::Instance();
    const std::string& problem = g->getStrData(problemText(failure.problem));
    // DiskFull, for example, shows its own text, a line break and saveKeepsTrying; NoAnswer shows
    // its own text alone.
    if (!triesAgain)
        m_game.showNotice(problem);
    else
        m_game.showNotice(fmt::format("{}\n{}", problem, g->getStrData(str::player::saveKeepsTrying)));
}

// Needs the canvas, so it must not be called before launch() has created the scene.
bool AppDelegate::isPlaying() const {
    if (GameCanvas::Instance()->gameState() != GameState::InGame)
        return false;
    const StateId lobby = m_game.lobby().m_state;
    return lobby != LobbyState::Loading && lobby != LobbyState::Title && m_game.mainLobby();
}
