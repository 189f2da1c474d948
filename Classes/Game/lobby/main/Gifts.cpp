/*
 * Handles two gifts of the lobby: a bonus that flies across the screen and a supply box that opens
 * at noon and in the evening. The bonus is driven by one countdown in the user data: from zero up
 * it is waiting, below zero it is in flight and can be claimed. Its offer is drawn at release,
 * shown in a popup and paid out once, plain or tripled after an ad. The supply box depends on the
 * hour and on a stat for each window that records whether it was taken.
 */
#include "content/art/menu_unit/gifts.h"
#include "Game/data/Animations.h"
#include "Game/data/GameTables.h"
#include "Game/data/Ratio.h"
#include "Game/data/RewardInfo.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/links/Neighbours.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "content/art/popup/flying_bonus.h"
#include "content/strings/offers.h"
#include "content/strings/player.h"
#include "content/strings/prompts.h"
#include "content/tables/base_data.h"
#include "engine/core/VXRandomUtility.h"
#include "engine/core/VXUtil.h"

#include <cmath>

namespace {

constexpr int firstFrame = 0;

rt::Vec2 randomFlightPoint(const VXGraphics& g) {
    // Keeps the point off the screen's edges. At a scale of 1 and a width of 720, x lies between
    // 100 and 620.
    constexpr float edgeMargin = 100;
    const float margin = edgeMargin * g.m_scale;
    const float x = VXRandomUtility::getRandomFloatValue(margin, g.m_width - margin);
    return {x, VXRandomUtility::getRandomFloatValue(margin, g.m_height - margin)};
}

// A draw beyond the weights' total leaves the last choice.
void chooseOffer(FlyBonuses& bonuses) {
    // Walks through the weights until the draw is used up. With weights 30, 50 and 20, a draw of
    // 45 leaves 15 after the first row and -35 after the second, so row 1 is chosen. A row of
    // weight 0 is never picked.
    int draw = VXRandomUtility::getRandomIntValue(0, percentOne - 1);
    for (int row = 0; row < std::ssize(bonuses.offers); ++row) {
        draw -= bonuses.offers[row].weight;
        if (draw < 0) {
            bonuses.current = row;
            return;
        }
    }
}

void fillOffer(FlyBonusInfo& offer) {
    // Drawn before the text, which quotes it. Popup and payout both read the stored amount, so the
    // player receives what was announced.
    offer.amount = offer.minimum + VXRandomUtility::getRandomIntValue(0, offer.maximum - offer.minimum - 1);
    // In the memory of the offer's last text: a bonus flies by every few minutes of a day's play.
    offer.message = uiText(str::offers::namedAmount);
    VXUtil::replaceInPlace(offer.message, "[name]", LobbyManager::getItemName(offer.item));
    VXUtil::replaceInPlace(offer.message, "[num]", VXUtil::addComma(VXInteger(offer.amount)));
}

// Gives the window that is open now and not yet taken, or None.
SupplyBox::Window openSupplyWindow(const UserDataManager& user) {
    constexpr int windowHours = 2;
    int hour = 0;
    app::FTSeperateHour(app::FTGetNow(), hour);
    const auto isOpen = [&](UserStat taken, int from) {
        // The window spans the starting hour and the next one: from a start at 12, hours 12 and 13
        // pass and 14 does not.
        return user.getInt(taken) == 0 && hour >= from && hour < from + windowHours;
    };
    if (isOpen(UserStat::NoonSupplyTaken, SupplyBox::noonHour))
        return SupplyBox::Window::Noon;
    if (isOpen(UserStat::EveningSupplyTaken, SupplyBox::eveningHour))
        return SupplyBox::Window::Evening;
    return SupplyBox::Window::None;
}

} // namespace

void LobbyMain::drawFlyBonus(bool active) {
    namespace look = art::menuUnit::flyingBonus;
    FlyBonuses& bonuses = userData().m_flyBonuses;
    // The countdown stands still during the tutorial. The check for an empty list also protects
    // releaseFlyBonus and the popup, which index the offers unchecked.
    if (m_graphics->m_tutorialFocus || bonuses.offers.empty())
        return;
    if (bonuses.countdown >= 0) {
        bonuses.countdown -= m_graphics->m_frameTime;
        // The frame that crosses zero only prepares the flight; drawing starts with the next one.
        if (bonuses.countdown < 0)
            releaseFlyBonus();
        return;
    }
    moveFlyBonus();
    m_graphics->drawAni(m_menuAni, m_flyingBonus.position, look::row, &m_flyingBonus.ticker);
    m_graphics->drawEmptyButton(m_menuAni, look::row, firstFrame, m_flyingBonus.position,
                                [this] { doShowFlyBonusPopup(); }, {.touchable = active});
}

void LobbyMain::releaseFlyBonus() {
    FlyBonuses& bonuses = userData().m_flyBonuses;
    chooseOffer(bonuses);
    fillOffer(bonuses.offers[bonuses.current]);
    ++m_flyingBonusesReleased;
    // Start and destination are drawn independently, so each flight begins at a new place.
    m_flyingBonus.position = randomFlightPoint(*m_graphics);
    setFlyBonusDestRandPos();
}

void LobbyMain::moveFlyBonus() {
    constexpr float pace = 0.5f;
    constexpr float nearEnough = 10;
    FlyingBonus& box = m_flyingBonus;
    // A frame that finds the box arrived only picks the next destination; the movement goes on in
    // the frame after.
    if (box.arrived) {
        setFlyBonusDestRandPos();
        return;
    }
    // The box covers a share of the way left, so it slows down as it comes closer. A frame of 0.02
    // seconds gives a share of 0.01, which moves a box 400 pixels away by 4. It would never quite
    // arrive, hence the distance that counts as near enough on both axes.
    const float share = m_graphics->m_frameTime * pace;
    box.position = box.position * (1 - share) + box.destination * share;
    const rt::Vec2 way = box.destination - box.position;
    box.arrived = std::abs(way.x) < nearEnough && std::abs(way.y) < nearEnough;
}

void LobbyMain::setFlyBonusDestRandPos() {
    m_flyingBonus.destination = randomFlightPoint(*m_graphics);
    m_flyingBonus.arrived = false;
}

void LobbyMain::doShowFlyBonusPopup() {
    m_flyingBonus.ticker.reset();
    openPopupWithBanner(LobbyPopup::FlyingBonus);
}

void LobbyMain::drawFlyBonusPopup(bool) {
    namespace look = art::popup::flyingBonus;
    constexpr float iconScale = 0.7f;
    const FlyBonuses& bonuses = userData().m_flyBonuses;
    drawPopup([&] {
        const FlyBonusInfo& offer = bonuses.offers[bonuses.current];
        const PlacedRow window(findOrLoadAnimation(art::popup::name), look::row,
                               {m_graphics->m_centerX, m_graphics->m_centerY});
        window.setText(look::window, look::windowText, offer.message);
        window.draw(look::window);
        LobbyManager::drawItemIcon(window.pointOf(look::window, look::windowIcon), offer.item, iconScale);

        // The row is copied into the action, because claiming sets the current row back to 0.
        const Action collect = [this, row = bonuses.current] { doButtonGetFlyBonus(row, false); };
        window.drawButton(look::tripleButton, [this] { doButtonGetFlyBonusAD(); });
        window.drawButton(look::collectButton, collect);
        // Going back collects the plain bonus, so closing the popup this way does not forfeit it.
        m_graphics->setBackButtonAction(collect);
    });
}

void LobbyMain::doButtonGetFlyBonusAD() {
    // The row is fixed when the ad is requested, so the reward stays the offer that the player saw
    // even if the current one changes before the callback runs.
    lobbyRoot().showAD([this, row = userData().m_flyBonuses.current] { doButtonGetFlyBonus(row, true); },
                       "FLY_BONUS_BOX");
}

void LobbyMain::doButtonGetFlyBonus(int row, bool tripled) {
    UserDataManager& user = userData();
    FlyBonuses& bonuses = user.m_flyBonuses;
    // A countdown of zero or more means that no bonus is out. This stops a second payout when both
    // the ad's callback and the collect button arrive.
    const bool takenAlready = bonuses.countdown >= 0;
    if (takenAlready)
        return;
    m_flyingBonus.ticker.reset();
    bonuses.current = 0;
    // Starts the next wait and at the same time marks this bonus as claimed for the check above.
    bonuses.countdown = FlyBonuses::firstWait;
    const FlyBonusInfo& offer = bonuses.offers[row];
    lobbyRoot().giveReward(RewardPopup::Special, offer.item, offer.amount * (tripled ? tripledByAd : 1),
                           uiText(str::prompts::chestTitle));
    user.save();
    user.checkUpgrade();
    // The popup may already have been closed by the time an ad's callback gets here, and another
    // popup must not be hidden in its place.
    if (popup() == LobbyPopup::FlyingBonus) {
        hidePopup(0, true, false);
        lobbyRoot().hideBottomAD2();
    }
}

void LobbyMain::checkTimLimitSupply() {
    if (!userData().m_remote.supplyBoxOn)
        return;
    // During the tutorial no window counts as open, whatever the hour.
    m_supplyBox.window = m_graphics->m_tutorialFocus ? SupplyBox::Window::None : openSupplyWindow(userData());
    m_supplyBox.available = m_supplyBox.window != SupplyBox::Window::None;
}

void LobbyMain::drawTimeLimitSupply(bool active) {
    namespace look = art::menuUnit::supplyBox;
    constexpr float fromRight = 60;
    constexpr float belowAnchor = 340;
    VXGraphics* g = m_graphics;
    if (!userData().m_remote.supplyBoxOn || g->m_tutorialFocus || !m_supplyBox.available)
        return;
    const rt::Vec2 point{g->m_width - fromRight * g->m_scale, m_anchor.y + belowAnchor * g->m_scale};
    // Only Noon and Evening get this far, since an available box has a window other than None.
    g->setObjStrAllFrame(m_menuAni, look::row, look::hours,
                         m_supplyBox.window == SupplyBox::Window::Noon ? "12:00~13:00" : "19:00~20:00");
    g->drawAni(m_menuAni, point, look::row, &m_supplyBox.ticker);
    g->drawEmptyButton(m_menuAni, look::row, firstFrame, point, [this] { doGetTimeLimitSupply(); },
                       {.touchable = active});
}

void LobbyMain::doGetTimeLimitSupply() {
    namespace column = table::baseData;
    UserDataManager& user = userData();
    // Drawing does not look at the hour, so a box can still be on screen when its window has
    // passed. The claim therefore checks anew.
    checkTimLimitSupply();
    if (!user.m_remote.supplyBoxOn || !m_supplyBox.available)
        return;
    const bool noon = m_supplyBox.window == SupplyBox::Window::Noon;
    // Marks the window as taken before the gifts are handed out; openSupplyWindow then passes over
    // it.
    user.set(noon ? UserStat::NoonSupplyTaken : UserStat::EveningSupplyTaken, 1);
    m_supplyBox.available = false;

    LobbyManager& root = lobbyRoot();
    root.resetBuyReward();
    for (int gift = 0; gift < column::supplyItemCount; ++gift) {
        // Item and amount of each gift lie in separate columns, each with its own step: gift 2 is
        // found two steps after the first column.
        root.addBuyReward(tables().baseData(column::supplyItem + gift * column::supplyItemStep),
                          tables().baseData(column::supplyAmount + gift * column::supplyAmountStep));
    }
    root.setBuyRewardCanvas(uiText(str::player::summonRewards));
    user.save();
    neighbour::online().logEvent("GET_SUPPLY_BOX",
                                 {{"TYPE", noon ? "12~13" : "19~20"}, {"LEVEL", std::to_string(user.accountLevel())}});
}
