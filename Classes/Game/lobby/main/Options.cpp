/*
 * Runs the options popup: one scrolling column with the on/off switches, the language choice, and
 * a block with version, time zone and a mail button. The switches come from a table that gives
 * each its picture, a way to read its state and the method that flips it, so the drawing keeps no
 * copy of a setting. Most switches act at once. Low graphics and language ask first, because
 * applying them ends in reloadEverything, which leaves the lobby for the title.
 */
#include "Game/data/Options.h"

#include "Game/battle/GameManager.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/PopupManager.h"
#include "Game/lobby/links/ScreenLink.h"
#include "Game/services/PGLogin.h"
#include "content/art/menu_unit/options.h"
#include "content/strings/options.h"
#include "engine/core/VXSound.h"
#include "engine/platform/LocalNotification.h"
#include "engine/platform/VX.h"
#include "runtime/Services.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/storage/Settings.h"

#include <fmt/format.h>

namespace {

namespace look = art::menuUnit::options;

constexpr std::string_view supportAddressKey = "SUPPORT_MAIL";
// Seconds per frame: 60 frames a second normally, 30 with low graphics.
constexpr float smoothFrameInterval = 1.0f / 60;
constexpr float thriftyFrameInterval = 1.0f / 30;

PlayerOptions& switches() {
    return userData().m_options;
}

struct Switch {
    int frame = 0;
    bool (*isOn)() = nullptr;
    void (LobbyMain::*flip)() = nullptr;
};

// From the top down. All their frames number their marks alike.
constexpr std::array<Switch, 8> switchRows{{
    {look::effects, [] { return VXSound::Instance()->m_effectOn; }, &LobbyMain::doButtonSoundEffectOnOff},
    {look::music, [] { return VXSound::Instance()->m_musicOn; }, &LobbyMain::doButtonSoundMusicOnOff},
    {look::notifications, [] { return switches().pushNotification; }, &LobbyMain::doButtonPushNotificationOnOff},
    {look::lowGraphics, [] { return switches().lowGraphics; }, &LobbyMain::doButtonLowDeviceMode},
    {look::zoom, [] { return switches().zoomIn; }, &LobbyMain::doButtonZoomIn},
    {look::labUnits, [] { return switches().joinLabUnits; }, &LobbyMain::doButtonJoinNormalUnitInBattle},
    {look::lineUp, [] { return switches().autoLineUp; }, &LobbyMain::doButtonNormalUnitAutoLineup},
    {look::battleInfo, [] { return switches().showBattleInfo; }, &LobbyMain::doButtonShowBattleInfoOnFaceIcon},
}};

// Returns the new value.
bool flipAndStore(bool& flag, std::string_view key) {
    // The flag in memory and the stored option change together, so they cannot drift apart. Some
    // callers use the result to react to one direction only.
    flag = !flag;
    option::setOn(key, flag);
    return flag;
}

// Drops every screen, so the caller touches none of its members afterwards.
void reloadEverything() {
    lobbyRoot().hideBottomAD2();
    lobbyRoot().returnToTitle(true);
}

} // namespace

void LobbyMain::doShowOption() {
    // Read once on opening; drawAbout shows this value at each draw.
    m_gmtOffset = static_cast<int>(VX::getGMTOffset());
    openPopup(LobbyPopup::Options);

    // The whole content scrolls as one item.
    const PlacedRow window = popupRow(look::row);
    const rt::Rect view = window.areaOf(look::window);
    // Every switch row is taken to be as tall as the effects row. Eight rows of 100 with blocks of
    // 300 and 200 make one item of 1300.
    const float height = static_cast<float>(switchRows.size()) * window.areaOf(look::effects).height +
                         window.areaOf(look::languages).height + window.areaOf(look::about).height;
    m_popupList.layOut(1, height, view.y, view.height);
}

void LobbyMain::drawOption(bool active) {
    // The close button goes dead along with the options while a sign-in is pending.
    active = active && !PGLogin::Instance()->m_signInPending;
    drawPopup([&] {
        popupRow(look::row).draw(look::window);
        drawListCloseButton(active, [this] { doButtonHidePopup(); });
        m_popupList.draw(active, [&](int, float y) {
            // The list gives the middle of the item, but the blocks are stacked from its top: with
            // y at 900 and a size of 1300, the first block starts at 250.
            drawOptionBlocks({m_popupCenter.x, y - static_cast<float>(m_popupList.itemSize) / 2}, active);
        });
    });
}

void LobbyMain::drawOptionBlocks(rt::Vec2 top, bool active) {
    const auto nextBlock = [&](int frame) {
        // The block is placed at the current top, and only then does top move down by the scaled
        // height. The calls must therefore follow the order on screen.
        const PlacedRow block(m_menuAni, look::row, top);
        top.y += block.areaOf(frame).height * m_popupScale;
        return block;
    };
    for (const Switch& row : switchRows) {
        const PlacedRow block = nextBlock(row.frame);
        block.setVisible(row.frame, look::effectsOn, row.isOn());
        block.setVisible(row.frame, look::effectsOff, !row.isOn());
        // The action may keep a reference to row, since switchRows lasts as long as the program.
        block.drawButton(row.frame, [this, &row] { (this->*row.flip)(); },
                         {.touchable = active, .scroll = &m_popupList});
    }
    drawLanguageChoice(nextBlock(look::languages), active);
    drawAbout(nextBlock(look::about), active);
}

void LobbyMain::drawLanguageChoice(const PlacedRow& block, bool active) {
    block.draw(look::languages);
    for (int index = 0; index < languageCount; ++index) {
        const auto language = static_cast<Language>(index);
        // The languages and their place marks run in the same order: index 2 is the third language
        // and the mark languagesPlace + 2.
        const rt::Vec2 point = block.pointOf(look::languages, look::languagesPlace + index);
        // The button itself shows no picture; the mark is drawn separately, on the current
        // language alone.
        m_graphics->drawEmptyButton(m_menuAni, look::row, look::languageMark, point,
                                    [this, language] { doButtonChangeLanguage(language); },
                                    {.touchable = active, .scroll = &m_popupList});
        if (language == m_graphics->m_language)
            m_graphics->drawAniOneFrame(m_menuAni, point, look::row, look::languageMark);
    }
}

void LobbyMain::drawAbout(const PlacedRow& block, bool active) {
    block.setText(look::about, look::aboutVersion, uiText(str::options::version) + m_version);
    block.setText(look::about, look::aboutZone, uiText(str::options::timeZone) + std::to_string(m_gmtOffset));
    block.draw(look::about);
    block.drawButton(look::mailButton, [this] { doHelpMail(); }, {.touchable = active, .scroll = &m_popupList});
}

void LobbyMain::doButtonSoundEffectOnOff() {
    VXSound::Instance()->setEffect(!VXSound::Instance()->m_effectOn);
}

void LobbyMain::doButtonSoundMusicOnOff() {
    VXSound::Instance()->setMusic(!VXSound::Instance()->m_musicOn);
}

void LobbyMain::doButtonPushNotificationOnOff() {
    const bool on = flipAndStore(switches().pushNotification, option::pushNotification);
    // Flipping the switch either way drops the local notifications already scheduled. The world
    // reminder comes back with the next payout for time away, if the option is on by then.
    for (int id = 0; id < VX::LocalNotification::idCount; ++id)
        VX::LocalNotification::cancel(id);
    VX::LocalNotification::setGcmOn(on);
}

void LobbyMain::doButtonZoomIn() {
    flipAndStore(switches().zoomIn, option::zoomIn);
}

void LobbyMain::doButtonJoinNormalUnitInBattle() {
    flipAndStore(switches().joinLabUnits, option::joinLabUnits);
}

void LobbyMain::doButtonNormalUnitAutoLineup() {
    // Turning the option on lines the units up at once; turning it off does nothing beyond storing
    // it.
    if (flipAndStore(switches().autoLineUp, option::autoLineUp))
        screenLink().doArrageZombies();
}

void LobbyMain::doButtonShowBattleInfoOnFaceIcon() {
    if (!flipAndStore(switches().showBattleInfo, option::showBattleInfo))
        resetDeckPos();
}

void LobbyMain::doButtonLowDeviceMode() {
    // The answer comes later, so the callback looks the lobby up again instead of keeping a
    // pointer to this one.
    PopupManager::Instance()->ask(uiText(str::options::restartQuestion), [] { lobbyMain().doLowDeviceMode(); });
}

void LobbyMain::doLowDeviceMode() {
    const bool low = !switches().lowGraphics;
    gameManager().SetLowGraphic(low);
    rt::frameLoop().setFrameInterval(low ? thriftyFrameInterval : smoothFrameInterval);
    // Low graphics turns these two switches off if they are on. It goes through their own flip
    // methods, so the change is stored and its side effects run. Leaving low graphics does not
    // turn them back on.
    if (low && switches().joinLabUnits)
        doButtonJoinNormalUnitInBattle();
    if (low && switches().showBattleInfo)
        doButtonShowBattleInfoOnFaceIcon();
    reloadEverything();
}

void LobbyMain::doButtonChangeLanguage(Language language) {
    if (language == m_graphics->m_language)
        return;
    PopupManager::Instance()->ask(uiText(str::options::restartQuestion),
                                  [language] { lobbyMain().doChangeLanguage(language); });
}

void LobbyMain::doChangeLanguage(Language language) {
    // Tested again, because the language was last compared before the question was asked.
    if (language == m_graphics->m_language)
        return;
    // The language is set before the texts are loaded, so that both loads pick up the new one, and
    // the reload comes last because no screen outlives it.
    m_graphics->setLanguage(language);
    m_graphics->loadStrData();
    gameManager().loadStrData();
    reloadEverything();
}

void LobbyMain::doHelpMail() {
    // The blank lines leave the player room to write above the details about the device and the
    // account.
    const std::string body = fmt::format(
        "Comment\r\n\r\n\r\n\r\n\r\nver={}\r\nmodel={}\r\nos={}\r\nsdk={}\r\ndevice_ver={}\r\nlan={}\r\nID={}",
        m_version, VX::getDeviceModelIdentifier(), VX::getOS(), VX::getDeviceSDK(), VX::getDeviceVersion(),
        VX::getLocalLanguage(), PGLogin::Instance()->m_playerId);
    VX::sendMail(rt::settings().getString(supportAddressKey), "[ASHCOMB VALE] HELP!!!", body);
}

void LobbyMain::doButtonSaveDataExport() {
    PGLogin::Instance()->doSaveData();
}

void LobbyMain::doButtonSaveDataImport() {
    PGLogin::Instance()->doLoadData();
}

void LobbyMain::doButtonSaveDataImportComplete() {
    lobbyRoot().returnToTitle(false);
}
