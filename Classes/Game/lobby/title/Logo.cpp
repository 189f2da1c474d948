/*
 * Runs the title screen's life cycle and its opening logo. init finds or loads the art and shows
 * the logo, paint draws the current state each frame, and release gives the art back. While the
 * logo shows, a chain of steps fetches the remote configuration and may deal with permissions. The
 * title follows once the logo's time is up and the steps have reached Ready. m_step is shared by
 * all the states, each reading it as its own enum, so it only has meaning together with m_state.
 */
#include "content/art/login/logo.h"
#include "Game/data/Options.h"
#include "Game/data/UserDataManager.h"
#include "Game/lobby/LobbyTitle.h"
#include "Game/services/PluginAdFacebook.h"
#include "Game/services/PluginAdMob.h"
#include "Game/services/PluginAdUnity.h"
#include "content/art/title/title.h"
#include "content/sounds.h"
#include "engine/core/VXSound.h"
#include "engine/graphics/ScopedState.h"
#include "engine/platform/VX.h"
#include "runtime/Services.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/storage/Settings.h"

namespace {

constexpr float logoSeconds = 2;
constexpr float configWaitSeconds = 5;

// A key that was never stored counts as on. Writing the answer back means that later readers find
// a value, whatever default they pass themselves.
bool readAndStore(std::string_view key) {
    const bool on = rt::settings().getBool(key, true);
    rt::settings().setBool(key, on);
    return on;
}

void loadOptions(UserDataManager& user) {
    user.m_options.keepScreenOn = readAndStore(option::keepScreenOn);
    user.m_options.autoContinue = readAndStore(option::autoContinue);
    user.m_options.autoInventory = readAndStore(option::autoInventory);
    rt::frameLoop().setKeepScreenOn(user.m_options.keepScreenOn);
    user.m_account.loginType = static_cast<LoginType>(rt::settings().getInt(option::loginType));
}

void copyRemoteValues(UserDataManager& user) {
    // A switch is on only for exactly this text; an empty answer or "on" in small letters leaves
    // it off.
    constexpr std::string_view on = "ON";
    RemoteValues& remote = user.m_remote;
    remote.maxMergeAdSeconds = VX::getFetchMaxMergeAdSec();
    remote.maxBattleAdSeconds = VX::getFetchMaxBattleAdSec();
    remote.battleJewelSeconds = VX::getFetchBattleJewelSec();
    remote.battleAdSeconds = VX::getFetchBattleAdSec();
    remote.mergeJewelSeconds = VX::getFetchMergeJewelSec();
    remote.mergeAdSeconds = VX::getFetchMergeAdSec();
    remote.jewelSale = VX::getFetchSaleForJewel();
    remote.stageJumpShare = VX::getFetchBreakthroughStagePer();
    remote.stageJumpLimit = VX::getFetchBreakthroughCountMax();
    remote.adMaxCount = VX::getFetchAdMaxCount();
    remote.removeAdGoodsOn = VX::getFetchRemoveAdGoods() == on;
    remote.packageGoodsOn = VX::getPackageGoodsOnOffKey() == on;
    remote.supplyBoxOn = VX::getFetchSupplyBox() == on;
    remote.heroBattleOn = VX::getFetchHeroBattle() == on;
    remote.heroBattleOffText = VX::getFetchHeroBattleMsg();
    remote.titleCase = VX::getFetchTitleCase();
    // Or-ed in, unlike the other switches: once on, it is not turned off by a later copy.
    remote.timePackageOn |= VX::getFetchTimePackage() == on;
    remote.timePackageText = VX::getFetchTimePackageStr();
    user.setBlockList(VX::getFetchBlockList());
}

} // namespace

LobbyTitle::LobbyTitle() {
    userData().loadID();
    VXSound::Instance()->loadEffect(sound::logo);
    VXSound::Instance()->m_buttonSound = sound::tap;
    VX::LocalNotification::setPermissionListener(this);
}

// The art may already have been released on the way into a battle. The pointers are null then, and
// release does nothing a second time.
LobbyTitle::~LobbyTitle() {
    LobbyTitle::release();
}

void LobbyTitle::init() {
    for (const auto& [ani, name] : {std::pair{&m_titleAni, art::title::name}, {&m_loginAni, art::login::name}}) {
        *ani = m_graphics->findAnimation(name);
        // Art that is already loaded under this name is used again instead of being loaded twice.
        if (!*ani)
            *ani = m_graphics->loadAniData(name, m_graphics->m_scale);
    }
    showLogo();
    m_configCopied = false;
    loadOptions(userData());
    m_graphics->reSetClip();
}

// By name, since a battle's loading frees this art and hands its slots to other animations.
void LobbyTitle::release() {
    if (std::exchange(m_titleAni, nullptr))
        m_graphics->freeAniData(m_graphics->findAnimation(art::title::name));
    if (std::exchange(m_loginAni, nullptr))
        m_graphics->freeAniData(m_graphics->findAnimation(art::login::name));
}

// Every change of state starts at step 0. A caller that wants to enter at a later step must set
// m_step after this call, as leaveDownload does.
void LobbyTitle::setState(StateId state) {
    m_graphics->m_speedFactor = 1;
    m_graphics->releaseAllParticleEmitter();
    m_state = state;
    m_step = 0;
    if (state == TitleState::Download)
        removeTextBox();
}

void LobbyTitle::showLogo() {
    setState(TitleState::Logo);
    m_logoTimer = logoSeconds;
}

// Both tickers start over, so the logo and the prompt play from their beginning each time the
// title is shown this way.
void LobbyTitle::showTitle() {
    m_logoTicker.reset();
    m_promptTicker.reset();
    setState(TitleState::Title);
}

void LobbyTitle::fillScreen(int rgb) {
    const ScopedColor color(m_graphics, rgb);
    m_graphics->fillRect(0, 0, m_graphics->m_width, m_graphics->m_height);
}

void LobbyTitle::drawLoginButton(int row, int frame, const Action& action) {
    m_graphics->drawButton(m_loginAni, row, frame, frame, {m_graphics->m_centerX, m_graphics->m_centerY}, action);
}

void LobbyTitle::paint() {
    m_graphics->resetButton();
    switch (m_state.as<TitleState>()) {
    case TitleState::Logo: drawStateCompanyCi(); break;
    case TitleState::Title: drawStateTitle(); break;
    case TitleState::Video: drawStateGoogleCi(); break;
    case TitleState::PermissionNotice: drawStateAndroidPermissionDesc(); break;
    case TitleState::Permission: drawStateAndroidPermission(); break;
    case TitleState::Terms: drawStateUserAgree(); break;
    case TitleState::Notice: drawTempNotice(); break;
    case TitleState::Download: drawStateDownloadFiles(); break;
    case TitleState::DownloadQuestion: drawDownloadPopup(); break;
    case TitleState::ServerChoice: drawSelectServer(); break;
    }
    // Only the ID box is tested before both are painted, so the two must be created and removed
    // together.
    if (m_idBox) {
        m_idBox->paint(m_graphics);
        m_passwordBox->paint(m_graphics);
    }
}

void LobbyTitle::drawStateCompanyCi() {
    namespace permission = art::login::permission;
    fillScreen(rgb::white);
    m_graphics->setAniSize(1);
    m_graphics->drawAniOneFrameCenter(m_loginAni, art::login::maker::row, art::login::maker::frame);
    // Runs down during every step, so the two seconds overlap the wait for the configuration. If
    // that is ready after half a second, the logo still stays its two seconds; if it takes three,
    // the title follows a few frames later.
    m_logoTimer -= m_graphics->m_frameTime;

    switch (m_step.as<LogoStep>()) {
    case LogoStep::FetchConfig:
        VX::fetchWelcome();
        m_configWait = configWaitSeconds;
        m_step = LogoStep::AwaitConfig;
        break;
    case LogoStep::AwaitConfig: awaitConfig(); break;
    case LogoStep::Configured: m_step = LogoStep::Ready; break;
    case LogoStep::ExplainPermission:
        drawPermissionPage(permission::explanation, permission::askButton, [this] { doShowPermission(); });
        break;
    case LogoStep::AskForSettings:
        drawPermissionPage(permission::refused, permission::settingsButton, [this] { doGoAppSetting(); });
        break;
    case LogoStep::AwaitSettings:
        // Polled each frame while the player is in the system's settings.
        if (VX::LocalNotification::getPermissionComplete())
            m_step = LogoStep::Ready;
        break;
    case LogoStep::AskConsent: drawGDPR(); break;
    // Nothing to do here: the step changes when takePermissionAnswer is called.
    case LogoStep::AwaitPermission:
    case LogoStep::Ready: break;
    }
    if (m_logoTimer < 0 && m_step == LogoStep::Ready)
        doGoTitle();
}

void LobbyTitle::awaitConfig() {
    // Waits at most five seconds. After that the game goes on with whatever values the platform
    // layer returns, so being offline cannot hold up the start.
    if (!VX::getFetchConfigComplete() && m_configWait > 0) {
        m_configWait -= m_graphics->m_frameTime;
        return;
    }
    copyRemoteValues(userData());
    m_configCopied = true;
    m_step = LogoStep::Configured;
}

void LobbyTitle::drawPermissionPage(int page, int button, const Action& action) {
    constexpr float margins = 70;
    const int row = art::login::permission::row;
    const ScopedLineWidth wrapped(m_graphics, m_graphics->m_width - margins * m_graphics->m_scale);
    m_graphics->drawAniOneFrameCenter(m_loginAni, row, page);
    drawLoginButton(row, button, action);
}

void LobbyTitle::takePermissionAnswer(LogoStep step) {
    // An answer can arrive after the logo has gone. The step then belongs to another state, and
    // writing a LogoStep into it would make that state jump.
    if (m_state == TitleState::Logo)
        m_step = step;
}

void LobbyTitle::doShowPermission() {
    // Set before the request, so that an answer given during the call is not overwritten by the
    // waiting step.
    m_step = LogoStep::AwaitPermission;
    VX::LocalNotification::showRequestPermission();
}

void LobbyTitle::doGoAppSetting() {
    VX::LocalNotification::startAppSettings();
    m_step = LogoStep::AwaitSettings;
}

void LobbyTitle::doGoTitle() {
    // An answer about permissions may have cut the wait for the configuration short.
    if (!std::exchange(m_configCopied, true))
        copyRemoteValues(userData());
    PluginAdMob::Instance();
    PluginAdUnity::Instance();
    PluginAdFacebook::Instance();
    VXSound::Instance()->loadMusic(sound::title);
    VXSound::Instance()->playMusic(sound::title, true);
    // Leaves the logo state, so this method is not reached again from the next frame's logo check.
    showTitle();
}
