/*
 * Advertises the shop's packages through a column of badges and the popups behind them.
 * currentBadges picks what is on offer, drawFirstPurchaseButton draws it, and pressing a badge
 * opens its popup. The popups share drawPoster, and their shop buttons end in leaveOfferForShop,
 * which can point the shop at a package. User stats and remote values decide which offers appear.
 */
#include "content/art/menu_unit/offers.h"
#include "Game/battle/DialogueManager.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/links/ScreenLink.h"
#include "content/strings/offers.h"
#include "content/tables/package_shop.h"

#include <fmt/format.h>

namespace {

namespace ui = art::menuUnit;
namespace look = ui::offers;
namespace packages = table::packageShop;

// A null open marks a place in the column with nothing to offer.
struct Badge {
    int row = 0;
    void (LobbyMain::*open)() = nullptr;
};

// Indexed by OfferColumn::laterEvent, so the order here decides which offer each value stands for.
constexpr std::array<Badge, OfferColumn::laterEventCount> laterEventBadges{{
    {ui::pairsBadge::row, &LobbyMain::doShowEvent2PurchasePopup},
    {ui::favouritesBadge::row, &LobbyMain::doShowEvent3PurchasePopup},
    {ui::spookyBadge::row, &LobbyMain::doShowEvent4PurchasePopup},
}};

// From the top down; one that opens nothing is left out.
std::array<Badge, OfferColumn::badgeCount> currentBadges(int laterEvent) {
    const UserDataManager& user = userData();
    std::array<Badge, OfferColumn::badgeCount> badges{};
    // These are references into the array, so assigning to them fills its places.
    auto& [first, event, limited] = badges;
    if (user.getInt(UserStat::FirstOfferWithdrawn) == 0)
        first = {ui::welcomeBadge::row, &LobbyMain::doShowFirstPurchasePopup};
    // The starter offer holds the event place until its stat is set; after that a later event
    // takes over. An index out of range leaves the place empty.
    if (user.getInt(UserStat::EventOffer) == 0)
        event = {ui::starterBadge::row, &LobbyMain::doShowEventPurchasePopup};
    else if (laterEvent >= 0 && laterEvent < OfferColumn::laterEventCount)
        event = laterEventBadges[laterEvent];
    if (user.m_remote.timePackageOn)
        limited = {ui::limitedBadge::row, &LobbyMain::doShowEvent5PurchasePopup};
    return badges;
}

void writeBundleContents(const PlacedRow& window) {
    constexpr std::array objects{look::noAdsFirstItem, look::noAdsSecondItem, look::noAdsThirdItem};
    // The last column read below. If amounts began at column 5 and lay 2 apart, three items would
    // need 5 + 2 * 2 = 9.
    constexpr int lastColumn = packages::amount + (static_cast<int>(objects.size()) - 1) * packages::amountStep;
    constexpr int bundle = packages::rows::noAdsBundle;
    const VXExcel rows(packages::name);
    // A table too small for the row or the columns leaves the popup's texts as they were.
    if (rows.m_rows <= bundle || rows.m_cols <= lastColumn)
        return;
    for (int i = 0; i < std::ssize(objects); ++i) {
        const int id = rows.getInt(bundle, packages::item + i * packages::itemStep);
        const int amount = rows.getInt(bundle, packages::amount + i * packages::amountStep);
        window.replaceText(look::noAds, objects[i], fmt::format("{}\nx{}", LobbyManager::getItemName(id), amount));
    }
}

} // namespace

void LobbyMain::drawFirstPurchaseButton(bool active) {
    constexpr float pace = 5;
    constexpr float belowAnchor = 360;
    constexpr float spacing = 100;
    constexpr float badgeSize = 0.5f;
    constexpr int firstFrame = 0;
    if (dialogueManager().m_tutorialOn || userData().m_zombieLab->m_fever.on)
        return;
    VXGraphics* g = m_graphics;
    // Moves a share of the remaining way each frame: a tenth of it at 0.02 seconds. The cap of 1
    // makes a frame longer than 0.2 seconds land on the target instead of shooting past it.
    m_offers.x += (m_offers.targetX - m_offers.x) * std::min(g->m_frameTime * pace, 1.0f);
    rt::Vec2 point{m_offers.x, m_anchor.y + belowAnchor * g->m_scale};

    const ScopedAniSize size(g, badgeSize);
    const auto badges = currentBadges(m_offers.laterEvent);
    for (std::size_t place = 0; place < badges.size(); ++place) {
        const Badge& badge = badges[place];
        // A skipped badge does not move the point, so those below close the gap, yet each kind
        // keeps its own ticker because the place still counts up.
        if (!badge.open)
            continue;
        // The method pointer is copied because the list of badges is gone before the button is
        // pressed.
        const Action open = [this, show = badge.open] { (this->*show)(); };
        g->drawAni(m_menuAni, point, badge.row, &m_offers.tickers[place]);
        g->drawEmptyButton(m_menuAni, badge.row, firstFrame, point, open, {.touchable = active});
        point.y += spacing * g->m_scale;
    }
}

void LobbyMain::doShowEventPurchasePopup() {
    openPopupWithBanner(LobbyPopup::EventOffer);
    // Without texts for the package the poster keeps the lines it already has.
    if (const auto texts = screenLink().packageTexts(packages::rows::starter)) {
        popupRow(look::row).replaceText(look::starter, look::starterFirstLine, texts->front());
        popupRow(look::row).replaceText(look::starter, look::starterSecondLine, texts->back());
    }
}

void LobbyMain::doShowADRmovePackagePopup() {
    openPopupWithBanner(LobbyPopup::AdRemovalOffer);
    const PlacedRow window = popupRow(look::row);
    window.replaceText(look::noAds, look::noAdsTitle, uiText(str::offers::noAds) + " " + uiText(str::offers::bundle));
    window.replaceText(look::noAds, look::noAdsPitch, uiText(str::offers::noAdsPitch));
    writeBundleContents(window);
}

void LobbyMain::setTimeOfferLabel() {
    const RemoteValues& remote = userData().m_remote;
    const PlacedRow window = popupRow(look::row);
    // The label is hidden as soon as the timed package is switched off remotely, although its text
    // is still written.
    window.setVisible(look::limited, look::limitedLabel, remote.timePackageOn);
    window.replaceText(look::limited, look::limitedLabel, uiText(str::offers::onSale) + remote.timePackageText);
}

// Draws any offer's popup from its three frames and returns true once that popup has closed. The
// shop action is a method pointer copied into the button, so it outlives this call.
bool LobbyMain::drawPoster(const OfferPoster& poster, void (LobbyMain::*goShop)(), bool active) {
    return drawPopup([&] {
        const PlacedRow window = popupRow(look::row);
        window.draw(poster.picture);
        window.drawButton(poster.closeButton, [this] { doButtonHidePopup(); }, {.touchable = active});
        window.drawButton(poster.shopButton, [this, goShop] { (this->*goShop)(); }, {.touchable = active});
    });
}

void LobbyMain::leaveOfferForShop(int package, int secondPackage) {
    doButtonHidePopup();
    // If the shop is already the selected entry, closing the popup is enough.
    if (m_selectedEntry == LobbyMenu::Shop)
        return;
    // The tab is chosen before entering the shop, and the product is pointed out only once the
    // shop has been entered.
    screenLink().openShopOnJewelTab(false);
    enterShop();
    if (package != OfferPoster::noPackage)
        screenLink().setShowProduct(package, secondPackage);
}

void LobbyMain::drawFirstPurchasePopup(bool active) {
    const bool closed = drawPoster({look::welcome, look::welcomeCloseButton, look::welcomeShopButton},
                                   &LobbyMain::doFirstPurchaseGoShop, active);
    UserDataManager& user = userData();
    // When the lobby opened this offer by itself, the starter offer follows on closing, provided
    // it is still open to the player. A player who went to the shop is not interrupted, and the
    // flag then stays set.
    if (!closed || !user.m_offerOnEntry || menu() == LobbyMenu::Shop)
        return;
    // Cleared before the next popup opens, so the pair of offers is shown in turn only once.
    user.m_offerOnEntry = false;
    if (user.getInt(UserStat::EventOffer) == 0)
        doShowEventPurchasePopup();
}

void LobbyMain::doFirstPurchaseGoShop() {
    leaveOfferForShop();
}

void LobbyMain::drawEventPurchasePopup(bool active) {
    drawPoster({look::starter, look::starterCloseButton, look::starterShopButton}, &LobbyMain::doFEventPurchaseGoShop,
               active);
}

void LobbyMain::doFEventPurchaseGoShop() {
    leaveOfferForShop(packages::rows::starter);
}

void LobbyMain::drawADRmovePackagePopup(bool active) {
    // This poster has its own picture but borrows the starter's close and shop buttons, so moving
    // those changes both popups.
    drawPoster({look::noAds, look::starterCloseButton, look::starterShopButton}, &LobbyMain::doADRmovePackageGoShop,
               active);
}

void LobbyMain::doADRmovePackageGoShop() {
    leaveOfferForShop();
}

void LobbyMain::drawEvent2PurchasePopup(bool active) {
    drawPoster({look::pairs, look::pairsCloseButton, look::pairsShopButton}, &LobbyMain::doFEvent2PurchaseGoShop,
               active);
}

void LobbyMain::doFEvent2PurchaseGoShop() {
    // One poster advertises two packages, so both are handed to the shop.
    leaveOfferForShop(packages::rows::rarePair, packages::rows::legendaryPair);
}

void LobbyMain::drawEvent3PurchasePopup(bool active) {
    drawPoster({look::favourites, look::favouritesCloseButton, look::favouritesShopButton},
               &LobbyMain::doFEvent3PurchaseGoShop, active);
}

void LobbyMain::doFEvent3PurchaseGoShop() {
    leaveOfferForShop(packages::rows::favourites);
}

void LobbyMain::drawEvent4PurchasePopup(bool active) {
    drawPoster({look::spooky, look::spookyCloseButton, look::spookyShopButton}, &LobbyMain::doFEvent4PurchaseGoShop,
               active);
}

void LobbyMain::doFEvent4PurchaseGoShop() {
    leaveOfferForShop(packages::rows::spookyPair);
}

void LobbyMain::drawEvent5PurchasePopup(bool active) {
    drawPoster({look::limited, look::limitedCloseButton, look::limitedShopButton}, &LobbyMain::doFEvent5PurchaseGoShop,
               active);
}

void LobbyMain::doFEvent5PurchaseGoShop() {
    leaveOfferForShop(packages::rows::limited);
}
