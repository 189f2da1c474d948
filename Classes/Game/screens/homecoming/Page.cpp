/*
 * Lays out and draws the return page: a single scrolling item made of the hero's profile, the
 * return offer and the wardrobe, stacked from top to bottom. init loads the level reward and the
 * offer; after that drawMain runs once per frame, and the part methods read this state, set texts,
 * draw frames and attach button actions. Most of the actions lead to the deals that change user
 * data. When the view is AreaChoice, drawSelectArea runs last, on top of the page, which then
 * takes no touches.
 */
#include "Game/data/Animations.h"
#include "Game/data/Options.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/links/Neighbours.h"
#include "Game/data/units/PlayerInfo.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/screens/LobbyReturn.h"
#include "content/art/menu_unit/homecoming.h"
#include "content/art/menu_unit/unit_panel.h"
#include "content/strings/measure.h"
#include "content/strings/player.h"
#include "content/strings/skills.h"
#include "engine/core/VXUtil.h"

#include <fmt/format.h>

namespace {

namespace ui = art::menuUnit;
namespace page = ui::homecoming;
namespace wardrobe = ui::wardrobe;

// A row of the lobby's shared menu animation. The part methods build one from the point they are
// given, so positions follow the scrolling.
PlacedRow rowAt(int row, rt::Vec2 point) {
    return {lobbyRoot().m_menuAni, row, point};
}

// Returned as a vector with x at 0, so that adding it to a top point moves straight down to the
// next part.
rt::Vec2 heightOf(int row, int frame) {
    return {0, rowAt(row, {}).areaOf(frame).height};
}

std::string durationText(int hours) {
    return fmt::format("{}: {}{}", uiText(str::skills::duration), hours, uiText(str::measure::hours));
}

void drawRewards(const ReturnOffer& offer, rt::Vec2 top) {
    // The two stones stand side by side.
    constexpr std::array order{0, 2, 1, 3};

    VXGraphics* g = VXGraphics::Instance();
    VXAnimationInfo* ani = lobbyRoot().m_menuAni;
    // Three and four rewards use different runs of places, each with consecutive ids since place
    // is counted up in the loop.
    int place = offer.rewards.size() == order.size() ? page::lootOfFour : page::lootOfThree;
    // Three rewards are drawn as 0, 2, 1 and four as 0, 2, 1, 3; the second stone is the last of
    // the four. The list may hold no more than four.
    for (const int index : std::span(order).first(offer.rewards.size())) {
        const ReturnOffer::Reward& reward = offer.rewards[index];
        // Icon, name and amount all hang from this one place, so they move together.
        const rt::Vec2 point = rowAt(page::row, top).pointOf(page::loot, place++);
        LobbyManager::drawItemIcon(point, reward.item);
        g->drawAniOneObjStr(ani, point, page::row, page::loot, page::lootName, LobbyManager::getItemName(reward.item));
        g->drawAniOneObjStr(ani, point, page::row, page::loot, page::lootAmount, VXUtil::addComma(reward.amount));
    }
}

} // namespace

void LobbyReturn::init() {
    // Forces a change of view, since setState would otherwise skip the layout when the screen was
    // left on Page.
    m_state = ReturnView::None;
    setState(ReturnView::Page);
    checkAccountLevelReward();
    setReturnReward();
    resetFade(FadeMode::Clear, 1);
    lobbyMain().doButtonHideMissionFailPopup();
    m_graphics->releaseAllParticleEmitter();
}

void LobbyReturn::setState(StateId view) {
    // Setting the current view again does nothing, which keeps the scroll position.
    if (std::exchange(m_state, view) != view)
        setScroll();
}

void LobbyReturn::setScroll() {
    // The sum of the same three heights by which drawProfile and drawOffer move down, plus the
    // wardrobe window. A new part must be added here too, or the page ends too early.
    const rt::Vec2 size = heightOf(page::row, page::profile) + heightOf(page::row, page::offer) +
                          heightOf(wardrobe::row, wardrobe::window);
    const float footer = lobbyMain().footerHeight();
    // One item as tall as the whole page; the visible height stops above the footer menu.
    m_page.layOut(1, size.y, 0, m_graphics->m_height - footer, footer);
}

// Scrolls the page instead of opening a view, since the wardrobe is part of it.
void LobbyReturn::doButtonCostume() {
    m_graphics->setScrollMenuPos(&m_page, 1);
}

// Uses no state of the object, which allows drawMain to hand it over without a lambda.
void LobbyReturn::doButtonClose() {
    lobbyMain().doButtonShowFooterMenu();
    neighbour::online().askForReview();
}

void LobbyReturn::drawMain(bool active) {
    // Buttons on the page go dead while the area choice is open, even though the page is still
    // drawn.
    const bool touchable = active && m_state == ReturnView::Page;
    const rt::Vec2 screenTop{m_graphics->m_centerX, 0};
    rowAt(ui::barracks::row, screenTop).draw(ui::barracks::wall);
    m_page.draw(touchable, [&](int, float middle) {
        const ButtonOptions onPage{.touchable = touchable, .scroll = &m_page};
        // The list passes the middle of the item, while the parts are placed from the top: a page
        // 2000 high with its middle at 1000 starts at 0.
        rt::Vec2 top{screenTop.x, middle - static_cast<float>(m_page.itemSize) / 2};
        // Each part returns the point where the next begins, so the order of these calls is the
        // order on screen.
        top = drawProfile(top, onPage);
        top = drawOffer(top, onPage);
        drawWardrobe(top, onPage);
    });

    LobbyMain& lobby = lobbyMain();
    // Drawn after the page, so that scrolled content passes beneath the menu and the asset bar.
    lobby.drawFooterMenu(false);
    lobby.drawBackButton(touchable, doButtonClose);
    lobby.drawAssetInfoBase(screenTop);
    drawFade();
    // Comes after the fade, so the pop-up is not covered by it.
    if (m_state == ReturnView::AreaChoice)
        drawSelectArea(active);
}

rt::Vec2 LobbyReturn::drawProfile(rt::Vec2 top, const ButtonOptions& onPage) {
    constexpr float iconScale = 0.85f;

    UserDataManager& user = userData();
    const PlacedRow row = rowAt(page::row, top);
    const bool dressed = user.wornCostume() > Costume::None;
    row.setText(page::profile, page::profileLevel, std::to_string(user.accountLevel()));
    row.setText(page::profile, page::profileName, user.mainHero()->m_text);
    // Empty once the last reward has been taken; item, amount and goal are then left unset.
    if (m_levelReward) {
        row.setText(page::profile, page::profileItemName, LobbyManager::getItemName(m_levelReward->item));
        row.setText(page::profile, page::profileAmount, VXUtil::addComma(m_levelReward->amount));
        row.setText(page::profile, page::profileGoal,
                    fmt::format("Level {} {}", m_levelReward->level, uiText(str::player::summonRewards)));
    }
    // The remaining time is held at zero or above, so a costume that has just run out does not
    // show a negative time.
    if (dressed)
        row.setText(page::profile, page::profileCostumeTime,
                    VXUtil::TimeToString4(std::max<std::int64_t>(user.getRemainTime(Stamp::CostumeStart), 0)));
    row.draw(page::profile);
    if (m_levelReward)
        LobbyManager::drawItemIcon(row.pointOf(page::profile, page::profileItem), m_levelReward->item, iconScale);

    // A copy, so the notice mark stays on this button and does not spread to others that use
    // onPage.
    ButtonOptions costumeOptions = onPage;
    // Points the player to the wardrobe when no costume is worn and the level is high enough for
    // the first one.
    costumeOptions.notice = !dressed && user.accountLevel() >= levelForCostume(0);
    row.drawButton(
        dressed ? page::costumeWornButton : page::costumeButton, [this] { doButtonCostume(); }, costumeOptions);
    const auto claim = [this] { doButtonGetLevelReward(); };
    // Drawn in either case; isLevelRewardDue, false without a reward, decides whether it is
    // enabled.
    row.drawButton(page::claimButton, isLevelRewardDue(), claim, onPage);
    drawHero(row.pointOf(page::profile, page::profileHero));
    return top + heightOf(page::row, page::profile);
}

void LobbyReturn::drawHero(rt::Vec2 point) {
    constexpr float heroSize = 0.85f;
    constexpr int idleRow = 0;

    const PlayerInfo& hero = *userData().mainHero();
    // Size and costume hold for this one drawing and end with the method, so whatever is drawn
    // next is unaffected.
    const ScopedAniSize size(m_graphics, heroSize);
    const ScopedCostume look(m_graphics, hero.getInt(UnitStat::Look));
    m_graphics->drawAni(findOrLoadAnimation(hero.m_aniName), point, idleRow, &m_heroTicker);
}

rt::Vec2 LobbyReturn::drawOffer(rt::Vec2 top, const ButtonOptions& onPage) {
    const PlacedRow row = rowAt(page::row, top);
    row.setText(page::offer, page::offerPercent,
                fmt::format("{} {}%", uiText(str::player::summonRewards), m_offer.percent));
    row.draw(page::offer);
    // Drawn over the offer frame, from the same top, so the places match.
    drawRewards(m_offer, top);
    drawReturnButtons(top, onPage);
    return top + heightOf(page::row, page::offer);
}

void LobbyReturn::drawReturnButtons(rt::Vec2 top, const ButtonOptions& onPage) {
    constexpr std::uint64_t longestPlainPrice = 99'999;

    UserDataManager& user = userData();
    const PlacedRow row = rowAt(page::row, top);
    // One value for both the printed price and the affordability test, so the two agree within a
    // frame.
    const int price = getJewelRetunPrice();
    row.setText(page::jewelReturnButton, page::jewelReturnButtonPrice,
                VXUtil::addComma(price, true, longestPlainPrice));
    // While time remains, both buttons are grey and get no action. The early return matters:
    // without it the live buttons would be drawn over the grey ones.
    if (const std::int64_t wait = user.getRemainTime(Stamp::Return); wait > 0) {
        row.drawGrey(page::jewelReturnButton);
        row.drawGrey(page::returnButton);
        row.draw(page::waitPlate);
        row.setText(page::wait, page::waitTime, VXUtil::TimeToString3(wait));
        row.draw(page::wait);
        return;
    }
    row.drawButton(
        page::jewelReturnButton, user.canAfford(Wallet::Jewel, price), [this] { doButtonReturnJewelPopup(); }, onPage);
    const auto makeReturn = [this] { doButtonReturn(); };
    row.drawButton(page::returnButton, makeReturn, onPage);
}

void LobbyReturn::drawWardrobe(rt::Vec2 top, const ButtonOptions& onPage) {
    const PlacedRow row = rowAt(wardrobe::row, top);
    const CostumeInfo& costume = selectedCostume();
    row.setText(wardrobe::window, wardrobe::windowName, costume.name);
    row.setText(wardrobe::window, wardrobe::windowDescription, costume.description);
    row.draw(wardrobe::window);
    row.draw(wardrobe::rail);
    // Compares addresses, not contents, so costume() has to point into m_costumes. A null pointer
    // for no costume matches nothing, and the buttons are shown.
    if (userData().costume(userData().wornCostume()) == &costume)
        row.draw(wardrobe::worn);
    else
        drawCostumeButtons(top, onPage);
    // Shown even for the worn costume, so that another can still be picked.
    drawCostumeCards(top, onPage);
}

void LobbyReturn::drawCostumeButtons(rt::Vec2 top, const ButtonOptions& onPage) {
    const PlacedRow row = rowAt(wardrobe::row, top);
    const CostumeInfo& costume = selectedCostume();
    // Governs both buttons; doButtonChangeCostume tests the level again on its own.
    const bool unlocked = userData().accountLevel() >= levelForCostume(m_selection);

    // An ad and a purchase give different times, so each button prints its own hours.
    row.setText(wardrobe::adButton, wardrobe::adButtonHours, durationText(costume.adHours));
    const auto watchAd = [this] { doButtonChangeCostume(true); };
    row.drawButton(wardrobe::adButton, unlocked, watchAd, onPage);
    lobbyRoot().drawADLoading(row.pointOf(wardrobe::adButton, wardrobe::adButtonWait));

    row.setText(wardrobe::jewelButton, wardrobe::jewelButtonPrice, std::to_string(costume.jewelPrice));
    row.setText(wardrobe::jewelButton, wardrobe::jewelButtonHours, durationText(costume.boughtHours));
    const auto buy = [this] { doButtonChangeCostume(false); };
    row.drawButton(wardrobe::jewelButton, unlocked, buy, onPage);

    // Locks are drawn last, so that they lie on top of the buttons.
    if (!unlocked) {
        lobbyMain().drawLockMark(row.pointOf(wardrobe::adButton, wardrobe::adButtonLock));
        lobbyMain().drawLockMark(row.pointOf(wardrobe::jewelButton, wardrobe::jewelButtonLock));
    }
}

void LobbyReturn::drawCostumeCards(rt::Vec2 top, const ButtonOptions& onPage) {
    constexpr rt::Vec2 firstCard{-265, 170};
    constexpr rt::Vec2 nextCard{175, 0};
    constexpr int dimmed = 0x9a9a9a;
    // Derived from the frame ids, which must be consecutive because a card's frame is firstButton
    // plus its index.
    constexpr int cardCount = ui::costumes::fourthButton - ui::costumes::firstButton + 1;

    const UserDataManager& user = userData();
    // Stops at whichever is smaller, the card frames or the costumes in the user data, so neither
    // is read past its end.
    for (int index = 0; index < cardCount && index < std::ssize(user.m_costumes); ++index) {
        // Offsets are in unscaled units: card 2 sits at x -265 + 2 * 175 = 85 and y 170, and the
        // scale is applied before top is added.
        const rt::Vec2 point = top + (firstCard + nextCard * static_cast<float>(index)) * m_graphics->m_scale;
        const PlacedRow card = rowAt(ui::costumes::row, point);
        const int frame = ui::costumes::firstButton + index;
        // The first button's name place is used on every card, so the frames must share that id.
        card.setText(frame, ui::costumes::firstButtonName, user.m_costumes[index].name);
        {
            // The block ends the tint before the chosen mark and the lock are drawn, which keep
            // their own colours.
            const ScopedTint tint(m_graphics, index == m_selection ? rgb::white : dimmed);
            const auto select = [this, index] { doButtonSelectCostume(index); };
            card.drawButton(frame, select, onPage);
        }
        if (index == m_selection)
            rowAt(wardrobe::row, point).draw(wardrobe::chosen);
        // A locked card can still be selected to read its description; its ad and jewel buttons
        // are disabled instead.
        if (user.accountLevel() < levelForCostume(index))
            lobbyMain().drawLockMark(card.pointOf(frame, ui::costumes::firstButtonLock));
    }
}

void LobbyReturn::drawSelectArea(bool active) {
    namespace roads = ui::roads;
    if (currentWorld() != 0) {
        // Leaving the view first keeps the question from being asked again on the next frame.
        setState(ReturnView::Page);
        doButtonSelectArea(static_cast<ReturnArea>(m_selection));
        return;
    }
    const bool closed = drawPopupFrame(*this, [&] {
        const PlacedRow row = rowAt(roads::row, {m_graphics->m_centerX, m_graphics->m_centerY});
        const ButtonOptions options{.touchable = active};
        const auto hide = [this] { doButtonHideSelectArea(); };
        row.draw(roads::window);
        const auto graveyard = [this] { doButtonSelectArea(ReturnArea::Graveyard); };
        const auto camp = [this] { doButtonSelectArea(ReturnArea::Camp); };
        row.drawButton(roads::graveyardButton, graveyard, options);
        row.drawButton(roads::campButton, camp, options);
        row.drawButton(roads::closeButton, hide, options);
        // Set only while active, so an inactive pop-up does not take over the back button.
        if (active)
            m_graphics->setBackButtonAction(hide);
    });
    // The view changes when the frame reports that it has closed, so the pop-up is still drawn
    // until then.
    if (closed)
        setState(ReturnView::Page);
}
