/*
 * Offers running time for the lab's full automation and shows how much is left. The button on the
 * board opens a window where an ad or jewels add time, and both ways end in extendFullAuto, which
 * caps the clock, switches the automation on and saves the lab. The clock, m_fullAutoRemaining,
 * counts milliseconds, whereas the remote values are in seconds and pass through milliseconds()
 * first. Closing takes several steps: hiding the popup begins it, and the view returns to the
 * board when the popup's frame reports that it has closed.
 */
#include "Game/battle/DialogueManager.h"
#include "Game/data/GameTables.h"
#include "Game/data/GameTime.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/links/Neighbours.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/screens/LobbyZombieLab.h"
#include "content/art/common_ui/notice.h"
#include "content/art/menu_unit/lab_controls.h"
#include "content/strings/measure.h"
#include "content/strings/zombie_lab.h"
#include "content/tables/base_data.h"
#include "engine/core/VXUtil.h"

namespace {

namespace ui = art::menuUnit;
namespace offer = art::menuUnit::labOffer;
namespace constant = table::baseData;

constexpr std::string_view placement = "AUTO_MERGE";
constexpr float buttonFromRight = 60;
constexpr float buttonDepth = 230;
constexpr float buttonSize = 0.8f;
constexpr rt::Vec2 noticeOffset{40, -35};

// Negative input becomes 0, for it would wrap to a huge number when made unsigned. The cast comes
// before the multiplication, so that the product is formed in 64 bits and long times do not
// overflow an int.
std::uint64_t milliseconds(int seconds) {
    return static_cast<std::uint64_t>(std::max(seconds, 0)) * gametime::millisecondsPerSecond;
}

float secondsLeft(const ZombieLabInfo& lab) {
    return static_cast<float>(lab.m_fullAutoRemaining) / gametime::millisecondsPerSecond;
}

int jewelPrice() {
    return tables().baseData(constant::fullAutoJewels);
}

bool isLocked() {
    return userData().bestStage() < tables().baseData(constant::fullAutoStage);
}

// The text has to contain the mark [sec], which gives way to the time.
std::string withTime(int text, const std::string& time) {
    return VXUtil::replaceString(uiText(text), "[sec]", time);
}

std::string addedTime(int seconds) {
    return withTime(str::zombieLab::adds, VXUtil::TimeToString(seconds, false, true, false));
}

} // namespace

void LobbyZombieLab::drawAdMergePrison(bool active) {
    VXGraphics* g = m_graphics;
    if (lab().m_fever.on)
        return;
    const rt::Vec2 point{g->m_width - px(buttonFromRight), floorLine(buttonDepth)};
    // Stays in force until the method returns, so it also covers the lock mark and the button
    // drawn last.
    const ScopedAniSize size(g, buttonSize);
    if (lab().m_fullAuto) {
        namespace time = ui::labAutoTime;
        g->drawAni(m_menuAni, point, ui::labAutoRunning::row, &m_offerTicker);
        g->drawAniOneObjStr(m_menuAni, point, time::row, time::left, time::leftText,
                            VXUtil::MinToString(secondsLeft(lab()), false) + "m");
    } else {
        namespace notice = art::commonUi::notice;
        g->drawAni(m_menuAni, point, ui::labAutoOffer::row, &m_offerTicker);
        g->drawAniOneFrame(g->m_commonUiAni, point + noticeOffset * g->m_scale, notice::row, notice::frame);
    }
    if (isLocked())
        lobbyMain().drawLockMark(point);
    // Kept touchable while the feature is locked, so that a tap can tell the player when it opens.
    g->drawEmptyButton(m_menuAni, ui::labPlaceDial::row, ui::labPlaceDial::back, point,
                       [this] { doShowAdMergePrison(); }, {.touchable = active});
}

void LobbyZombieLab::doShowAdMergePrison() {
    if (isLocked()) {
        // The message names the table's value plus 1, while isLocked compares the value itself.
        // With 9 in the table, a best stage of 9 unlocks the feature and the message speaks of
        // stage 10.
        LobbyMain::tellOpensAtStage(tables().baseData(constant::fullAutoStage) + 1);
        return;
    }
    setState(ZombieLabView::FullAutoOffer);
    showPopup(0, false);
    lobbyRoot().showBottomAD2();
    neighbour::online().setScreenName("AD_MERGE_SPEED");
}

void LobbyZombieLab::drawAdMergePrisonAdPopup() {
    const rt::Vec2 point = lobbyMain().m_popupCenter;
    const bool closed = drawPopupFrame(*this, [&] {
        drawOfferWindow(point);
        drawOfferButtons(point);
        drawOfferTime(point);
    });
    // Reached when the window has finished closing. The gauge is set up again because an ad
    // watched in the window may have added to the fever count.
    if (closed) {
        setState(ZombieLabView::Board);
        initFeverGauge();
        neighbour::online().setScreenName("LOBBY_ZOMBIE_MERGE");
    }
}

void LobbyZombieLab::drawOfferWindow(rt::Vec2 point) {
    // The three texts are consecutive objects in the art, so the columns must keep their order:
    // place, merge, capture.
    int object = offer::windowPace;
    for (const int column :
         {constant::fullAutoPlaceSeconds, constant::fullAutoMergeSeconds, constant::fullAutoCaptureSeconds}) {
        const std::string pace = VXUtil::TimeToString(tables().baseData(column), false, false, true);
        m_graphics->setObjStr(m_menuAni, offer::row, offer::window, object++, withTime(str::zombieLab::every, pace));
    }
    m_graphics->drawAniOneFrame(m_menuAni, point, offer::row, offer::window);

    const Action close = [this] { doButtonHideAdMergePrisonAdPopup(); };
    m_graphics->drawButton(m_menuAni, offer::row, offer::closeButton, offer::closeButton, point, close);
    m_graphics->setBackButtonAction(close);
}

void LobbyZombieLab::drawOfferButtons(rt::Vec2 point) {
    VXGraphics* g = m_graphics;
    const RemoteValues& remote = userData().m_remote;
    g->setObjStr(m_menuAni, offer::row, offer::adButton, offer::adButtonTime, addedTime(remote.mergeAdSeconds));
    g->setObjStr(m_menuAni, offer::row, offer::jewelButton, offer::jewelButtonTime,
                 addedTime(remote.mergeJewelSeconds));
    g->setObjStr(m_menuAni, offer::row, offer::jewelButton, offer::jewelButtonPrice, std::to_string(jewelPrice()));

    // A table value of 1 lets time be added to a clock that is already running. With another value
    // both buttons turn gray and dead until full auto has ended.
    const bool available = tables().baseData(constant::fullAutoAddsUp) == 1 || !lab().m_fullAuto;
    const ScopedShader shader(g, available ? Shader::Normal : Shader::Gray);
    g->drawButton(m_menuAni, offer::row, offer::adButton, offer::adButton, point,
                  [this] { doButtonAdAutoMergePrison(); }, {.touchable = available});
    if (available)
        lobbyRoot().drawADLoading(g->getObjPos(m_menuAni, offer::row, offer::adButton, offer::adButtonWait, point));
    g->drawButton(m_menuAni, offer::row, offer::jewelButton, offer::jewelButton, point,
                  [this] { doButtonJewelAutoMergePrisonPopup(); }, {.touchable = available});
}

void LobbyZombieLab::drawOfferTime(rt::Vec2 point) {
    VXGraphics* g = m_graphics;
    const int most = userData().m_remote.maxMergeAdSeconds;
    int object = offer::barMark;
    // The marks stand at nothing, half and full. A maximum of 7200 seconds gives 0, 60 and 120
    // minutes; the integer divisions drop fractions of a minute.
    for (const int seconds : {0, most / 2, most}) {
        g->setObjStr(m_menuAni, offer::row, offer::bar, object++,
                     std::to_string(seconds / app::secondsPerMinute) + uiText(str::measure::minutes));
    }
    g->drawAniOneFrame(m_menuAni, point, offer::row, offer::bar);
    if (!lab().m_fullAuto)
        return;
    {
        const HITRECT& bar = g->requireHitRect(m_menuAni, offer::row, offer::bar);
        // The divisor is at least 1, so a maximum of 0 does not divide by zero. With 1800 of 7200
        // seconds left the share is 0.25, and a quarter of the filled bar shows.
        const float share = secondsLeft(lab()) / static_cast<float>(std::max(most, 1));
        // The fill is drawn whole and cut to the share. The enclosing block ends the clip before
        // the time left is written, or the text would be cut as well.
        const ScopedClip clip(g, point.x + bar.x, point.y + bar.y, bar.width * share, bar.height);
        g->drawAniOneFrame(m_menuAni, point, offer::row, offer::barFill);
    }
    g->drawAniOneObjStr(m_menuAni, point, offer::row, offer::left, offer::leftTime,
                        VXUtil::MinToString(secondsLeft(lab()), true));
}

// Begins the closing but leaves m_state alone; drawAdMergePrisonAdPopup changes it later. A summon
// that cuts in sets its own view straight away.
void LobbyZombieLab::doButtonHideAdMergePrisonAdPopup() {
    hidePopup(-1, true, false);
    lobbyRoot().hideBottomAD2();
}

void LobbyZombieLab::doButtonAdAutoMergePrison() {
    // The reward comes when the ad is over, and this screen may be gone by then.
    const auto reward = [] {
        if (LobbyZombieLab* screen = lobbyRoot().m_lobbyZombieLab.get())
            screen->doAdAutoMergePrison();
    };
    // In a tutorial the reward is given at once, without an ad.
    if (dialogueManager().m_tutorialOn)
        reward();
    else
        lobbyRoot().showAD(reward, placement);
}

void LobbyZombieLab::doAdAutoMergePrison() {
    const UserDataManagerBase& user = userData();
    // Without ads to sit through, tapping away at a full clock must not earn fever.
    const bool nearlyFull =
        lab().m_fullAutoRemaining >= milliseconds(user.m_remote.maxMergeAdSeconds - user.m_adOfferMarginSeconds);
    // A player who still sees ads gets the fever count each time. With ads removed it depends on
    // the clock as it was before the extension below: for a maximum of 7200 seconds and a margin
    // of 600, nothing is earned with 6600 seconds or more left.
    if (user.getInt(UserStat::AdsRemoved) == 0 || !nearlyFull)
        lab().addFeverCount();
    extendFullAuto(user.m_remote.mergeAdSeconds);
    // The count just added may have set off a fever, and the window then makes way for it.
    if (lab().m_fever.on)
        doButtonHideAdMergePrisonAdPopup();
}

void LobbyZombieLab::doButtonJewelAutoMergePrisonPopup() {
    if (userData().canAfford(Wallet::Jewel, jewelPrice()))
        LobbyManager::doJewelUseYesNoPopup(jewelPrice(), [this] { doButtonJewelAutoMergePrison(); });
    else
        lobbyRoot().doGoJewelShopPopup();
}

void LobbyZombieLab::doButtonJewelAutoMergePrison() {
    // Affordability was tested before the question was asked, but the balance may have changed by
    // the time of the answer, so the payment decides.
    if (!userData().pay(Wallet::Jewel, jewelPrice()))
        return;
    extendFullAuto(userData().m_remote.mergeJewelSeconds);
    // extendFullAuto has saved the lab; this call is for the user data that the payment changed.
    userData().save();
    neighbour::online().logEvent("SHOW_AD_JEWEL",
                                 {{"TYPE", placement}, {"LEVEL", std::to_string(userData().accountLevel())}});
}

void LobbyZombieLab::extendFullAuto(int seconds) {
    // Time above the maximum is lost: 7000 seconds left plus 1800 bought, with a maximum of 7200,
    // leaves 7200.
    lab().m_fullAutoRemaining = std::min(lab().m_fullAutoRemaining + milliseconds(seconds),
                                         milliseconds(userData().m_remote.maxMergeAdSeconds));
    lab().setAllAuto(true);
    lab().save();
}
