/*
 * Shows the package tab and sells its packages. A package id serves as an index twice, into
 * m_packages for the contents and into cardLooks for the artwork, while m_packageOrder decides
 * which ids appear and in which sequence. Each press runs from the popup through checkPurchase to
 * doPurchasePackageShopOk, which gives the items and closes the sale. Buying the removal of ads
 * changes what is on show, so the order is then built again.
 */
#include "Game/screens/LobbyShop.h"

#include "Game/data/DataId.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/links/Neighbours.h"
#include "Game/data/units/Roster.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/PlacedRow.h"
#include "content/art/tarn_shop/packages.h"
#include "content/strings/offers.h"
#include "content/strings/shop.h"
#include "content/tables/package_shop.h"
#include "content/tables/unit.h"
#include "engine/core/Containers.h"
#include "engine/core/VXUtil.h"

#include <algorithm>

namespace {

namespace ui = art::tarnShop;
namespace supplies = ui::supplies;
namespace ids = table::packageShop::rows;

// Marks a text that a card does not have; such texts are skipped when the card is written.
constexpr int none = -1;
// Every card has these two at the same numbers.
constexpr int priceObject = supplies::starterPrice;
constexpr int currencyObject = supplies::starterCurrency;

// A card's frame, and the objects that show the package's texts.
struct CardLook {
    // Row and frame are also what drawBuyButton gets, so the whole card acts as the button.
    int row = 0;
    int frame = 0;
    int title = none;
    int caption = none; // the title once more
    int textA = none;
    int textB = none;
};

// By package id.
constexpr std::array<CardLook, table::packageShop::rowCount> cardLooks{{
    {supplies::row, supplies::starter, none, none, supplies::starterFirst, supplies::starterSecond},
    {supplies::row, supplies::noAds, supplies::noAdsTitle, supplies::noAdsCaption, supplies::noAdsPitch},
    {supplies::row, supplies::noAdsBundle, supplies::noAdsBundleTitle, supplies::noAdsBundleCaption,
     supplies::noAdsBundlePitch, supplies::noAdsBundleContents},
    {supplies::row, supplies::stones, supplies::stonesTitle, none, supplies::stonesFirst, supplies::stonesSecond},
    {supplies::row, supplies::skills, supplies::skillsTitle, none, supplies::skillsFirst},
    {ui::pairs::row, ui::pairs::elites},
    {ui::pairs::row, ui::pairs::legends},
    {ui::favourites::row, ui::favourites::frame},
    {ui::spooky::row, ui::spooky::frame, ui::spooky::title},
    {ui::limited::row, ui::limited::frame, none, none, none, ui::limited::contents},
}};

// Position on the screen comes from this list alone. A package missing here is not shown, even if
// the table has it.
constexpr std::array displayOrder{ids::limited, ids::favourites, ids::spookyPair,  ids::rarePair, ids::legendaryPair,
                                  ids::starter, ids::noAds,      ids::noAdsBundle, ids::stones,   ids::skills};

bool areAdsRemoved() {
    return userData().getInt(UserStat::AdsRemoved) == 1;
}

// The limited package follows its remote switch. The two ad packages need theirs as well, and
// disappear once ads are removed; the rest are shown regardless.
bool isOnShow(int id) {
    const RemoteValues& remote = userData().m_remote;
    switch (id) {
    case ids::limited: return remote.timePackageOn;
    case ids::noAds:
    case ids::noAdsBundle: return remote.removeAdGoodsOn && !areAdsRemoved();
    default: return true;
    }
}

bool isSoldOut(const PackageShopInfo& package) {
    // The starter depends only on its own stat. Any other package can sell out only by removing
    // ads, so packages that do not remove them can be bought repeatedly.
    return package.id == ids::starter ? userData().getInt(UserStat::EventOffer) != 0
                                      : package.removesAds && areAdsRemoved();
}

bool isReportedUnit(int id) {
    // The lower bound is excluded and the upper one included.
    return id > army::topLabZombie && id <= table::unit::ids::scarecrow;
}

} // namespace

// Ids beyond the loaded table are left out, which lets drawPackagesShop use the remaining ones as
// indexes without a check. This relies on the table rows standing in the order of their ids.
void LobbyShop::orderPackages() {
    m_packageOrder.clear();
    std::ranges::copy_if(displayOrder, std::back_inserter(m_packageOrder),
                         [this](int id) { return id < std::ssize(m_packages) && isOnShow(id); });
}

void LobbyShop::setTimePackageLabel() {
    const RemoteValues& remote = userData().m_remote;
    // The position is left empty because nothing is drawn here; only the text and visibility of
    // the label change.
    const PlacedRow card(m_shopAni, ui::limited::row, {});
    card.setVisible(ui::limited::frame, ui::limited::dates, remote.timePackageOn);
    card.replaceText(ui::limited::frame, ui::limited::dates, uiText(str::offers::onSale) + remote.timePackageText);
}

// Call this after init, which clears the highlights and builds the order. The list scrolls to
// whichever of the two packages is displayed first, not to the first argument: noAds with
// favourites scrolls to favourites when both are on show. If neither is on show, the list stays
// where it is.
void LobbyShop::setShowProduct(int packageId, int secondPackageId) {
    m_highlighted = {packageId, secondPackageId};
    if (const auto first = std::ranges::find_first_of(m_packageOrder, m_highlighted); first != m_packageOrder.end())
        m_graphics->setScrollMenuPos(&m_list, static_cast<int>(first - m_packageOrder.begin()));
}

// An id outside the loaded packages gives an empty result.
std::optional<std::array<std::string, 2>> LobbyShop::packageTexts(int packageId) const {
    if (const PackageShopInfo* package = elementAt(m_packages, packageId))
        return std::array{package->textA, package->textB};
    return std::nullopt;
}

void LobbyShop::drawPackagesShop(bool active) {
    m_list.draw(active, [&](int row, float y) {
        drawButtonPackageShop({m_graphics->m_centerX, y}, m_packages[m_packageOrder[row]], active);
    });
}

void LobbyShop::drawButtonPackageShop(rt::Vec2 point, const PackageShopInfo& package, bool active) {
    // A package that has no entry among the looks is not drawn at all.
    const CardLook* look = elementAt(cardLooks, package.id);
    if (!look)
        return;
    const PlacedRow card(m_shopAni, look->row, point);
    const auto write = [&](int object, std::string_view text) {
        if (object != none)
            card.setText(look->frame, object, text);
    };
    write(look->title, package.title);
    write(look->caption, package.title);
    write(look->textA, package.textA);
    write(look->textB, package.textB);

    if (isSoldOut(package)) {
        // The sold-out text takes the place of the price, and the grey card has no action to
        // press.
        write(priceObject, uiText(str::shop::soldOut));
        card.drawGrey(look->frame);
    } else {
        write(priceObject, VXUtil::addComma(package.price.amount));
        drawBuyButton(
            look->row, look->frame, currencyObject, point, package.price.currency,
            [this, &package] { doButtonBuyRequestPackageShopPopup(package); }, active);
    }
    // The faces are drawn after the card so that they lie on top of it.
    if (package.id == ids::favourites)
        drawFavouriteFaces(point, package);
    // Each highlight has its own ticker at the same index, so two marked cards animate
    // independently.
    if (const auto found = std::ranges::find(m_highlighted, package.id); found != m_highlighted.end())
        m_graphics->drawAni(m_shopAni, point, ui::highlight::row, &m_highlightTickers[found - m_highlighted.begin()]);
}

void LobbyShop::drawFavouriteFaces(rt::Vec2 point, const PackageShopInfo& package) {
    constexpr rt::Vec2 firstFace{-295, 10};
    constexpr float spacing = 85;
    constexpr float faceScale = 0.85f;
    // Offsets are in unscaled units from the centre of the card. The third face, for example,
    // stands at -295 + 2 * 85 = -125 before scaling.
    point = point + firstFace * m_graphics->m_scale;
    for (const int place : PackageShopInfo::unitPlaces) {
        LobbyManager::drawPlayerOnlyIcon(point, userData().findUnit(package.items[place].id), faceScale);
        point.x += spacing * m_graphics->m_scale;
    }
}

void LobbyShop::drawGoodsShop(bool active) {
    constexpr float columnOffset = 170;
    constexpr int columns = 2;
    VXGraphics* g = m_graphics;
    m_list.draw(active, [&](int row, float y) {
        // Row 1 shows frames 2 and 3, the even one on the left and the odd one on the right. The
        // second condition ends the last row early when the frames run out.
        for (int frame = row * columns; frame < (row + 1) * columns && frame <= supplies::skills; ++frame) {
            const float offset = frame % columns == 0 ? -columnOffset : columnOffset;
            g->drawAniOneFrame(m_shopAni, g->m_centerX + offset * g->m_scale, y, supplies::row, frame);
        }
    });
}

void LobbyShop::doButtonBuyRequestPackageShopPopup(const PackageShopInfo& package) {
    const ShopPrice& price = package.price;
    // Only jewel prices are confirmed first, and a player short of jewels is pointed to the jewel
    // shop instead. Other currencies go directly to the purchase check.
    if (price.currency != item::jewel)
        doButtonBuyRequestPackageShop(package);
    else if (checkAvailabilityGoods(price.currency, price.amount, false))
        LobbyManager::doJewelUseYesNoPopup(price.amount, [this, &package] { doButtonBuyRequestPackageShop(package); });
    else
        lobbyRoot().doGoJewelShopPopup();
}

void LobbyShop::doButtonBuyRequestPackageShop(const PackageShopInfo& package) {
    if (checkPurchase(package.price))
        doPurchasePackageShopOk(package, true);
}

void LobbyShop::doPurchasePackageShopOk(const PackageShopInfo& package, bool pay) {
    lobbyRoot().resetBuyReward();
    for (const auto& [id, amount] : package.items) {
        // An id of zero or less marks an unused place in the package.
        if (id > 0)
            lobbyRoot().addBuyReward(id, amount);
        if (isReportedUnit(id))
            roster::logObtained("SHOP_PACKAGE", id);
    }
    neighbour::online().logEvent("SHOP_PACKAGE", {{"PRODUCT", package.title}});
    if (package.removesAds) {
        // The flag is set before the order is rebuilt, because isOnShow reads it to drop the ad
        // packages. Only m_packageOrder changes, so the package reference stays valid.
        userData().set(UserStat::AdsRemoved, 1);
        setScroll(m_state);
    }
    // Closing comes last so that its save includes the rewards and the ads flag.
    closeSale(package.price, pay);
}
