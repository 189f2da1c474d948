/*
 * Draws the login, nickname and account steps of the title screen and stores what the player
 * enters there. The draw methods attach the do methods to their buttons; those move m_step, which
 * decides the next step, or write into userData().m_account. Text typed into the edit boxes
 * reaches the same account through editBoxReturn. The chosen account's market and the login type
 * are also copied into the settings. The last methods delete or rewrite save files.
 */
#include "content/art/login/accounts.h"
#include "Game/data/Options.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/lobby/LobbyTitle.h"
#include "Game/lobby/PopupManager.h"
#include "Game/services/PGLogin.h"
#include "content/art/popup/box.h"
#include "content/art/title/title.h"
#include "content/strings/accounts.h"
#include "content/strings/common.h"
#include "engine/core/VXFile.h"
#include "engine/core/VXUtil.h"
#include "engine/graphics/VXGraphics.h"
#include "runtime/Services.h"
#include "runtime/storage/Settings.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

constexpr rt::Size textBoxSize{300, 50};
constexpr int longestId = 25;
constexpr int longestPassword = 16;
constexpr std::size_t shortestNickName = 2;
constexpr std::size_t longestNickName = 8;
constexpr int marketCount = 4;

// std::ispunct is defined only for values that fit an unsigned char, so the range test has to come
// first. It also means that letters beyond ASCII, such as Hangul, are never taken for punctuation
// here.
bool isSpecial(wchar_t unit) {
    constexpr std::wstring_view blanks = L"\t\n\v ";
    return blanks.find(unit) != blanks.npos || (unit < 0x80 && std::ispunct(unit));
}

// Empty for a good one.
std::string_view complaintAbout(std::string_view nickname) {
    try {
        // The limits apply to the converted text and not to its UTF-8 bytes: three Hangul letters
        // take nine bytes but count as three, so they pass. Text that the converter refuses with a
        // logic_error gets the complaint about symbols.
        const std::wstring units = VXUtil::utf8_to_utf16(nickname);
        if (units.size() < shortestNickName || units.size() > longestNickName)
            return uiText(str::accounts::nickNameLength);
        return std::ranges::any_of(units, isSpecial) ? std::string_view(uiText(str::accounts::nickNameSymbols)) : "";
    } catch (const std::logic_error&) {
        return uiText(str::accounts::nickNameSymbols);
    }
}

} // namespace

void LobbyTitle::beginLogin() {
    // drawCheckData uses this counter as the index of its next table, so a new login has to start
    // it from zero.
    m_checkedFiles = 0;
    m_step = TitleStep::Login;
    m_ticker[0].reset();
    drawFade();
}

void LobbyTitle::drawLogin() {
    namespace picture = art::title::picture;
    constexpr float belowCentre = 100;
    VXGraphics* g = m_graphics;
    g->drawButton(m_titleAni, picture::row, picture::loginButton, picture::loginButton,
                  {g->m_centerX, g->m_centerY + belowCentre * g->m_scale}, [this] { doButtonNext(); });
}

void LobbyTitle::doButtonNext() {
    userData().m_offerOnEntry = true;
    m_step = TitleStep::StartGame;
}

void LobbyTitle::drawNickName() {
    namespace box = art::popup::box;
    VXGraphics* g = m_graphics;
    VXAnimationInfo* frames = PopupManager::Instance()->m_mainAni;
    // The box is made on the first pass and kept in the optional. None is made while the popup is
    // animating, so the one that doNetRegisterOk drops does not come back as long as that motion
    // runs.
    if (!m_nickNameBox && !m_popup.m_popupMotion.animating)
        m_nickNameBox.emplace(EditBox::Layout{.center = {g->m_centerX, g->m_centerY},
                                              .size = textBoxSize,
                                              .maxCharacters = longestNickName},
                              *this);
    const bool closed = drawPopup(m_popup, [&] {
        // These frames belong to PopupManager, so the title and the button's label are set on
        // every pass, ahead of drawing the frame that shows them.
        g->setObjStr(frames, box::row, box::window, box::windowTitle, " ");
        g->drawAniOneFrameCenter(frames, box::row, box::window);
        g->drawAniOneFrameCenter(m_titleAni, art::title::nickName::row, art::title::nickName::frame);
        if (m_nickNameBox)
            m_nickNameBox->paint(g);
        g->setObjStr(frames, box::row, box::registerButton, box::registerButtonLabel, uiText(str::common::ok));
        g->drawButton(frames, box::row, box::registerButton, box::registerButton, {g->m_centerX, g->m_centerY},
                      [this] { doNetRegister(); });
    });
    if (closed)
        m_step = TitleStep::Stopped;
}

void LobbyTitle::doNetRegister() {
    // Looks at the nickname in the account, which editBoxReturn fills, and not at the text now in
    // the box.
    if (const std::string_view complaint = complaintAbout(userData().m_account.nickname); !complaint.empty())
        tell("Message !!", complaint);
}

// Starts the closing only. The step changes later, when drawNickName learns from drawPopup that
// the popup has closed.
void LobbyTitle::doNetRegisterOk() {
    m_nickNameBox.reset();
    m_popup.hidePopup(0, true, true);
    userData().m_firstStart = true;
}

void LobbyTitle::drawSelectAccount() {
    namespace list = art::login::accounts;
    drawPopup(m_popup, [this] {
        m_graphics->drawAniOneFrameCenter(m_loginAni, list::row, list::window);
        for (int index = 0; index < std::ssize(userData().m_accounts); ++index)
            drawAccount(index);
        drawLoginButton(list::row, list::cancelButton, [this] { doNetCheckAccountError(); });
    });
}

void LobbyTitle::drawAccount(int index) {
    namespace list = art::login::accounts;
    constexpr float rowHeight = 70;
    constexpr float firstRow = -35;
    VXGraphics* g = m_graphics;
    const UserDataManagerBase::AccountInfo& account = userData().m_accounts[index];
    // Rows are 70 units apart and start 35 above the centre: index 0 lies at -35, index 1 at 35
    // and index 2 at 105, each multiplied by the scale.
    const rt::Vec2 point{g->m_centerX, g->m_centerY + (firstRow + rowHeight * index) * g->m_scale};
    // All rows share one art frame, so a row's texts must be set right before it is drawn;
    // otherwise it would show those of another row.
    g->setObjStr(m_loginAni, list::row, list::entry, list::entryPlayer, account.name);
    g->setObjStr(m_loginAni, list::row, list::entry, list::entryLevel, fmt::format("Lv.<cffffff>{}", account.level));
    g->setObjStr(m_loginAni, list::row, list::entry, list::entryPlayed, app::FTDateTimeToStr2(account.lastPlayed));
    g->drawAniOneFrame(m_loginAni, point, list::row, list::entry);
    // The handler keeps a copy of the market number, so it does not depend on the account entry
    // staying where it is.
    g->drawButton(m_loginAni, list::row, list::chooseButton, list::chooseButton, point,
                  [this, market = account.market] { doButtonSelectAccount(market); });
}

// Keeps the choice in memory for this login and in the settings for later ones.
void LobbyTitle::doButtonSelectAccount(int market) {
    userData().m_account.loginMarket = market;
    rt::settings().setInt(option::loginMarket, market);
    rt::settings().setInt("LOGINMARKET_DONE", 1);
}

void LobbyTitle::addTextBox() {
    constexpr float rightOfCentre = 50;
    constexpr float idAboveCentre = 195;
    constexpr float passwordAboveCentre = 245;
    // Calling this again while the boxes are up changes nothing, which keeps half-typed text. One
    // test does for both boxes, since addTextBox makes them together and removeTextBox drops them
    // together.
    if (m_idBox)
        return;
    const VXGraphics* g = m_graphics;
    // Offsets and sizes are both scaled here, so the boxes keep their place relative to the scaled
    // art.
    const auto layout = [g](float above, std::string_view placeholder, int length, bool secret) {
        return EditBox::Layout{{g->m_centerX + rightOfCentre * g->m_scale, g->m_centerY - above * g->m_scale},
                               {textBoxSize.width * g->m_scale, textBoxSize.height * g->m_scale},
                               placeholder,
                               length,
                               secret};
    };
    const Account& account = userData().m_account;
    m_idBox.emplace(layout(idAboveCentre, "ID", longestId, false), *this);
    m_passwordBox.emplace(layout(passwordAboveCentre, "PASSWORD", longestPassword, true), *this);
    // These words stand for an account that has not been filled in. Copying them would put them
    // into the box as if the player had typed them.
    if (account.id != "ID")
        m_idBox->m_text = account.id;
    if (account.password != "Password" && account.password != "Pass")
        m_passwordBox->m_text = account.password;
}

void LobbyTitle::removeTextBox() {
    m_idBox.reset();
    m_passwordBox.reset();
}

void LobbyTitle::editBoxReturn(EditBox& box) {
    Account& account = userData().m_account;
    // Boxes are told apart by address. The optional is tested first, because an empty one must not
    // be dereferenced. A box that is neither of the two counts as the nickname box, so a further
    // kind of box needs its own case here.
    const auto is = [&](const std::optional<EditBox>& mine) { return mine && &*mine == &box; };
    (is(m_idBox) ? account.id : is(m_passwordBox) ? account.password : account.nickname) = box.m_text;
    userData().saveID();
}

// Types other than GamesAccount leave the account's login type as it was.
void LobbyTitle::doButtonDeviceLogin(LoginType type) {
    if (type != LoginType::GamesAccount)
        return;
    PGLogin::Instance()->resumeSignIn();
    userData().m_account.loginType = type;
}

void LobbyTitle::doButtonPGLogin() {
    if (!PGLogin::Instance()->isSignedIn())
        PGLogin::Instance()->connect();
}

// Accepts 0 to 3 and ignores the rest, so the earlier market stays. Unlike doButtonSelectAccount,
// it writes nothing to the settings.
void LobbyTitle::doButtonSelectMarket(int market) {
    if (market >= 0 && market < marketCount)
        userData().m_account.loginMarket = market;
}

// doButtonDeviceLogin sets the type in memory only; this is where it reaches the settings.
void LobbyTitle::doNetLoginOK() {
    rt::settings().setInt(option::loginType, static_cast<int>(userData().m_account.loginType));
}

void LobbyTitle::doButtonError() {
    m_step = TitleStep::Accepted;
    // With the boxes gone, the next addTextBox builds them afresh from the account.
    removeTextBox();
}

// Removes the main save file alone; the other files in PGLogin::m_cloudFiles stay, and so does the
// data in memory.
void LobbyTitle::doButtonDeleteSaveFile() {
    userData().m_firstStart = true;
    VXFile::Instance()->removeApplicationData(UserDataManagerBase::SAVE_FILE_NAME);
}

void LobbyTitle::doButtoneResetContents() {
    userData().load();
    userData().save();
}

// The check in checkCRC_SaveFile takes a missing file for a new one, so it still passes after
// this.
void LobbyTitle::saveFileRemoveAll() {
    for (const std::string_view name : PGLogin::m_cloudFiles)
        VXFile::Instance()->removeApplicationData(name);
}
