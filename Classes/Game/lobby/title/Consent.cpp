/*
 * Runs the title's opening screens: the intro video, the Android permission request, the GDPR
 * question and the user agreement with its web pages. Each state method draws its screen and acts
 * once drawPopup reports that the popup has closed. Buttons that dismiss a popup only start its
 * closing, so the next state begins after the motion and not on the press. m_openPage marks a page
 * lying over the agreement, and m_pagePopup is separate from m_popup so that both can be up
 * together.
 */
#include "content/art/login/consent.h"
#include "Game/data/UserDataManager.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/LobbyTitle.h"
#include "content/art/login/logo.h"
#include "engine/graphics/ScopedState.h"
#include "runtime/Log.h"
#include "runtime/Services.h"
#include "runtime/storage/Settings.h"

namespace {

namespace permission = art::login::permission;
namespace terms = art::login::terms;
namespace page = art::login::page;

enum class VideoStep { Create, Wait, Playing };

constexpr float videoDelaySeconds = 0.5f;
// The art holds two frames for each check box, the empty one first and the ticked one after it.
constexpr int framesPerCheckBox = 2;

void open(VXUICanvas& popup) {
    popup.resetUiCanvas();
    popup.showPopup(0, true);
}

void close(VXUICanvas& popup) {
    popup.hidePopup(0, true, true);
}

} // namespace

void LobbyTitle::drawStateGoogleCi() {
    switch (m_step.as<VideoStep>()) {
    case VideoStep::Create:
        m_video.emplace([this](rt::VideoPlayer::Event event) { videoEventCallback(event); });
        m_logoTimer = videoDelaySeconds;
        m_step = VideoStep::Wait;
        break;
    case VideoStep::Wait:
        // Counts down by frame time, so the delay stays half a second whatever the frame rate. At
        // 0.1 seconds a frame the video starts after about five frames.
        m_logoTimer -= m_graphics->m_frameTime;
        if (m_logoTimer < 0) {
            m_video->play("res/googleCI.mp4");
            m_step = VideoStep::Playing;
        }
        break;
    case VideoStep::Playing: fillScreen(rgb::white); break;
    }
}

void LobbyTitle::videoEventCallback(rt::VideoPlayer::Event event) {
    // A pause is answered by resuming, so the player cannot get stuck on a halted video; only its
    // completion leads on to the logo.
    if (event == rt::VideoPlayer::Event::Paused) {
        m_video->resume();
    } else if (event == rt::VideoPlayer::Event::Completed) {
        m_video.reset();
        showLogo();
    }
}

bool LobbyTitle::drawPopup(VXUICanvas& popup, const std::function<void()>& drawContents) {
    // Opens the popup if it is neither opening nor animating, so callers just draw it and need not
    // open it first. The result is what they take as the sign that it has closed, and they should
    // then move on, or a later call may open it again.
    if (!popup.m_popupMotion.opening && !popup.m_popupMotion.animating)
        open(popup);
    popup.drawFade();
    const ScopedAniSize size(m_graphics, popup.m_popupScale);
    drawContents();
    return popup.getPopupScale();
}

bool LobbyTitle::drawPermissionPopup(int button) {
    return drawPopup(m_popup, [&] {
        m_graphics->drawAniOneFrameCenter(m_loginAni, permission::row, permission::explanation);
        drawLoginButton(permission::row, button, [this] { doButtonNextAndroid(); });
    });
}

void LobbyTitle::doButtonNextAndroid() {
    close(m_popup);
}

void LobbyTitle::drawStateAndroidPermissionDesc() {
    // The system's request is shown only after the explanation has closed, so the player reads the
    // reason first.
    if (!drawPermissionPopup(permission::askButton))
        return;
    setState(TitleState::Permission);
    VX::LocalNotification::showRequestPermission();
}

void LobbyTitle::drawStateAndroidPermission() {
    // The popup is drawn only in the Explain step. After it closes, the app's settings open once
    // and the step changes, so they do not open again by themselves.
    if (m_permissionStep == PermissionStep::Explain && drawPermissionPopup(permission::settingsButton)) {
        doButtonStartAppSetting();
        m_permissionStep = PermissionStep::AwaitSettings;
    } else if (m_permissionStep == PermissionStep::AwaitSettings) {
        m_graphics->drawAniOneFrameCenter(m_loginAni, permission::row, permission::refused);
        drawLoginButton(permission::row, permission::settingsButton, [this] { doButtonStartAppSetting(); });
        // Asked on every pass, since the permission is granted outside the game and no button here
        // reports it.
        if (VX::LocalNotification::getPermissionComplete())
            onPermissionAllPass();
    }
}

void LobbyTitle::gdprUeropeanLocationCallback(bool inEurope) {
    rt::log::info("====> gdprUeropeanLocationCallback: {}", inEurope ? "yes" : "no");
    // Once set, the flag stays: a later answer of no does not withdraw an earlier yes.
    m_consentNeeded |= inEurope;
}

void LobbyTitle::drawGDPR() {
    namespace consent = art::login::consent;
    if (!m_consentNeeded)
        return;
    m_graphics->drawAniOneFrameCenter(m_loginAni, consent::row, consent::window);
    drawLoginButton(consent::row, consent::denyButton, [this] { doButtonGDPRDeny(); });
    drawLoginButton(consent::row, consent::allowButton, [this] { doButtonGDPRArrow(); });
}

void LobbyTitle::drawStateUserAgree() {
    const bool closed = drawPopup(m_popup, [this] {
        // Holds the agreement's buttons while a page lies over them. The hold ends with this
        // lambda, so the page's own close button, drawn afterwards, is not affected.
        const ScopedValue held(m_graphics->m_buttonHold, m_openPage.has_value());
        m_graphics->drawAniOneFrameCenter(m_loginAni, terms::row, terms::window);
        for (int box = 0; box < std::ssize(m_consents); ++box)
            drawLoginButton(terms::row, terms::firstBoxButton + framesPerCheckBox * box + m_consents[box],
                            [this, box] { doButtoneAgreeCheck(static_cast<Consent>(box)); });
        drawLoginButton(terms::row, terms::termsButton, [this] { doShowAgreeContents(Consent::Terms); });
        drawLoginButton(terms::row, terms::privacyButton, [this] { doShowAgreeContents(Consent::Privacy); });
        // Without both required consents there is no confirm button at all; the optional one does
        // not matter here.
        if (consent(Consent::Terms) && consent(Consent::Privacy))
            drawLoginButton(terms::row, terms::confirmButton, [this] { doButtonAgreeConfirm(); });
    });
    if (m_openPage)
        drawAgreeContents();
    if (closed)
        showTitle();
}

// Ticking All sets every box and clearing it clears them all. Clearing a single box also clears
// All, but ticking the others one by one does not tick it.
void LobbyTitle::doButtoneAgreeCheck(Consent box) {
    const bool given = consent(box) = !consent(box);
    if (box == Consent::All)
        m_consents.fill(given);
    else if (!given)
        consent(Consent::All) = false;
}

void LobbyTitle::doButtonAgreeConfirm() {
    userData().m_account.optionalConsent = consent(Consent::Optional);
    rt::settings().setBool("USER_AGREEMENT", true);
    close(m_popup);
}

void LobbyTitle::doShowAgreeContents(Consent which) {
    m_openPage = which;
    // The web view takes its size from the window in the page art, so that the two fit together.
    const HITRECT& view = m_graphics->requireHitRect(m_loginAni, page::row, page::window);
    const std::string url = rt::settings().getString(which == Consent::Terms ? "TERMS_URL" : "PRIVACY_URL");
    lobbyRoot().WebViewOpen(url, view.width, view.height);
    open(m_pagePopup);
}

bool LobbyTitle::drawPage() {
    return drawPopup(m_pagePopup, [this] {
        m_graphics->drawAniOneFrameCenter(m_loginAni, page::row, page::window);
        drawLoginButton(page::row, page::closeButton, [this] { doButtonAgreeContentsHide(); });
    });
}

void LobbyTitle::drawAgreeContents() {
    if (drawPage())
        m_openPage.reset();
}

void LobbyTitle::doButtonAgreeContentsHide() {
    // The web view goes before the popup starts to close. m_openPage stays set until the popup is
    // gone, which keeps the agreement's buttons held until then.
    lobbyRoot().WebViewClose();
    close(m_pagePopup);
}

// Uses the same page popup as the agreement, but leads to the title when it closes.
void LobbyTitle::drawTempNotice() {
    if (drawPage())
        showTitle();
}
