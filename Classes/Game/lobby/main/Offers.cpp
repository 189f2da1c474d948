#include "content/art/menu_unit/offers.h"
#include "Game/battle/DialogueManager.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/screens/LobbyShop.h"
#include "content/strings/offers.h"
#include "content/tables/package_shop.h"

#include <fmt/format.h>

namespace {

namespace ui = art::menuUnit;
namespace look = ui::offers;
namespace packages = table::packageShop;

constexpr int noPackage = -1;

struct Offer {
    int picture = 0;
    int closeButton = 0;
    int shopButton = 0;
    int package = noPackage; // the shop points these out
    int secondPackage = noPackage;
};

// In the order of LobbyPopup.
constexpr std::array<Offer, 7> offers{{
    {look::welcome, look::welcomeCloseButton, look::welcomeShopButton},
    {look::starter, look::starterCloseButton, look::starterShopButton, packages::rows::starter},
    {look::noAds, look::starterCloseButton, look::starterShopButton},
    {look::pairs, look::pairsCloseButton, look::pairsShopButton, packages::rows::rarePair,
     packages::rows::legendaryPair},
    {look::favourites, look::favouritesCloseButton, look::favouritesShopButton, packages::rows::favourites},
    {look::spooky, look::spookyCloseButton, look::spookyShopButton, packages::rows::spookyPair},
    {look::limited, look::limitedCloseButton, look::limitedShopButton, packages::rows::limited},
}};

const Offer& offerOf(LobbyPopup popup) {
    return offers[static_cast<int>(popup) - static_cast<int>(LobbyPopup::FirstOffer)];
}

struct Badge {
    int row = 0;
    LobbyPopup popup = LobbyPopup::None;
};

constexpr std::array<Badge, OfferColumn::laterEventCount> laterEventBadges{{
    {ui::pairsBadge::row, LobbyPopup::EventOffer2},
    {ui::favouritesBadge::row, LobbyPopup::EventOffer3},
    {ui::spookyBadge::row, LobbyPopup::EventOffer4},
}};

// From the top down; one without a popup is left out.
std::array<Badge, 3> currentBadges(int laterEvent) {
    const UserDataManager& user = userData();
    std::array<Badge, 3> badges{};
    auto& [first, event, limited] = badges;
    if (user.getInt(UserStat::FirstOfferWithdrawn) == 0)
        first = {ui::welcomeBadge::row, LobbyPopup::FirstOffer};
    if (user.getInt(UserStat::EventOffer) == 0)
        event = {ui::starterBadge::row, LobbyPopup::EventOffer};
    else if (laterEvent >= 0 && laterEvent < OfferColumn::laterEventCount)
        event = laterEventBadges[laterEvent];
    if (user.m_remote.timePackageOn)
        limited = {ui::limitedBadge::row, LobbyPopup::TimeOffer};
    return badges;
}

void writeBundleContents(const PlacedRow& window) {
    constexpr std::array objects{look::noAdsFirstItem, look::noAdsSecondItem, look::noAdsThirdItem};
    constexpr int lastColumn = packages::amount + (static_cast<int>(objects.size()) - 1) * packages::amountStep;
    constexpr int bundle = packages::rows::noAdsBundle;
    const VXExcel rows(packages::name);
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
    m_offers.x += (m_offers.targetX - m_offers.x) * std::min(g->m_frameTime * pace, 1.0f);
    rt::Vec2 point{m_offers.x, m_anchor.y + belowAnchor * g->m_scale};

    const ScopedAniSize size(g, badgeSize);
    const auto badges = currentBadges(m_offers.laterEvent);
    for (std::size_t place = 0; place < badges.size(); ++place) {
        const Badge& badge = badges[place];
        if (badge.popup == LobbyPopup::None)
            continue;
        const Action open = [this, offer = badge.popup] {
            if (offer == LobbyPopup::EventOffer)
                doShowEventPurchasePopup();
            else
                openPopupWithBanner(offer);
        };
        g->drawAni(m_menuAni, point, badge.row, &m_offers.tickers[place]);
        g->drawEmptyButton(m_menuAni, badge.row, firstFrame, point, open, {.touchable = active});
        point.y += spacing * g->m_scale;
    }
}

void LobbyMain::doShowFirstPurchasePopup() {
    openPopupWithBanner(LobbyPopup::FirstOffer);
}

void LobbyMain::doShowEventPurchasePopup() {
    openPopupWithBanner(LobbyPopup::EventOffer);
    if (const auto texts = lobbyRoot().m_lobbyShop->packageTexts(packages::rows::starter)) {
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
    window.setVisible(look::limited, look::limitedLabel, remote.timePackageOn);
    window.replaceText(look::limited, look::limitedLabel, uiText(str::offers::onSale) + remote.timePackageText);
}

void LobbyMain::drawOfferPopup(bool active) {
    const LobbyPopup shown = popup();
    const bool closed = drawPopup([&] {
        const Offer& offer = offerOf(shown);
        const PlacedRow window = popupRow(look::row);
        window.draw(offer.picture);
        window.drawButton(offer.closeButton, [this] { doButtonHidePopup(); }, {.touchable = active});
        window.drawButton(offer.shopButton, [this, shown] { doOfferGoShop(shown); }, {.touchable = active});
    });
    UserDataManager& user = userData();
    if (closed && shown == LobbyPopup::FirstOffer && user.m_offerOnEntry && menu() != LobbyMenu::Shop) {
        user.m_offerOnEntry = false;
        if (user.getInt(UserStat::EventOffer) == 0)
            doShowEventPurchasePopup();
    }
}

void LobbyMain::doOfferGoShop(LobbyPopup shown) {
    doButtonHidePopup();
    if (m_selectedEntry == LobbyMenu::Shop)
        return;
    LobbyShop& shop = *lobbyRoot().m_lobbyShop;
    shop.m_openOnJewelTab = false;
    enterShop();
    if (const Offer& offer = offerOf(shown); offer.package != noPackage)
        shop.setShowProduct(offer.package, offer.secondPackage);
}
