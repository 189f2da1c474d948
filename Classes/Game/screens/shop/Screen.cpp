/*
 * Holds the frame around the shop's tabs: it loads the tables, switches views, lays out the shared
 * list and draws the parts common to the tabs. The tables are read on construction, while init
 * refreshes labels, drawn units and the opening view each time. Views change through setState,
 * which prepares the data before setScroll counts the rows. The tabs share one list, one buy
 * button and the same steps for checking and closing a sale.
 */
#include "Game/screens/LobbyShop.h"

#include "Game/data/Animations.h"
#include "Game/data/GameTables.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/links/Neighbours.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "content/art/tarn_shop/packages.h"
#include "content/art/tarn_shop/shelves.h"
#include "content/strings/shop.h"
#include "content/tables/chargeshop.h"
#include "content/tables/package_shop.h"
#include "engine/core/VXUtil.h"

namespace {

namespace ui = art::tarnShop;
namespace shelf = ui::shelf;

// The chosen frame replaces the plain one while its tab is open.
struct TabLook {
    ShopView tab;
    int frame;
    int chosenFrame;
};

constexpr TabLook tabLooks[] = {{ShopView::Packages, shelf::packagesTab, shelf::packagesChosen},
                                {ShopView::Charge, shelf::chargeTab, shelf::chargeChosen},
                                {ShopView::Characters, shelf::charactersTab, shelf::charactersChosen}};

// Every currency listed here must have a wallet, because checkAvailabilityGoods dereferences the
// result of walletOf without a check.
constexpr std::array acceptedCurrencies{item::gold, item::jewel, item::sapphire, item::cell, item::serum};

std::string labelOf(const ShopPrice& price) {
    return VXUtil::addComma(price.amount) + uiText(str::shop::priceSuffix);
}

VXAnimationInfo* lockShopAnimation() {
    VXAnimationInfo* ani = findOrLoadAnimation(ui::name);
    VXGraphics::Instance()->lockAni(ani);
    return ani;
}

} // namespace

LobbyShop::LobbyShop() : m_shopAni(lockShopAnimation()) {
    loadChargeShopInfo();
}

// Refilling the lists invalidates references to their entries, which the buy buttons and popups of
// the charge and package tabs hold.
void LobbyShop::loadChargeShopInfo() {
    m_charges.clear();
    const VXExcel charges(table::chargeshop::name);
    for (int row = 0; row < charges.m_rows; ++row)
        m_charges.emplace_back(DataRow(charges, row), userData().m_remote.jewelSale);

    m_packages.clear();
    const VXExcel packages(table::packageShop::name);
    // Rows are kept in table order, and the package tab finds a package by using its id as the
    // index, so the two must agree.
    for (int row = 0; row < packages.m_rows; ++row)
        m_packages.emplace_back(DataRow(packages, row));
}

void LobbyShop::init() {
    m_shopAni = lockShopAnimation();
    setTimePackageLabel();
    // The labels are filled here and not in the constructors, so an offer has no price label
    // before the first init.
    for (ChargeShopInfo& offer : m_charges)
        offer.priceLabel = labelOf(offer.price);
    for (PackageShopInfo& package : m_packages) {
        package.priceLabel = labelOf(package.price);
        package.drawUnits();
    }
    // No tab has this value, so the setState below cannot return early and the list is laid out.
    m_state = ShopView::None;
    m_charactersStale = true;
    // The request for the jewel tab is read and cleared in one step, so it affects a single
    // opening.
    setState(std::exchange(m_openOnJewelTab, false) ? ShopView::Charge : ShopView::Packages);
    if (m_graphics->m_lobbyPanel.isRaised())
        m_graphics->releaseAllParticleEmitter();
    m_highlighted.fill(noPackage);
}

// Choosing the current view again does nothing. Code that needs a full refresh sets m_state to
// None first.
void LobbyShop::setState(StateId view) {
    if (view == m_state)
        return;
    m_state = view;
    if (view == ShopView::Characters) {
        // The restock can replace the offered units, so it must precede the loading of the rows.
        restockIfDue();
        loadCharacterShopInfo();
    } else if (view == ShopView::Summon) {
        lobbyRoot().hideBottomAD();
    }
    // This follows the loading because it takes the number of rows from the list just built.
    setScroll(view);
}

void LobbyShop::setScroll(StateId view) {
    constexpr float pullMargin = 70;
    const VXGraphics* g = m_graphics;
    const HITRECT& tab = g->requireHitRect(m_shopAni, shelf::row, shelf::packagesTab);
    // The list begins at the lower edge of the tabs and ends above the footer.
    const float top = tab.y + tab.height;
    const float footer = lobbyMain().footerHeight();
    // One frame stands for the height of all rows in a view, so headers take as much room as
    // offers.
    const auto layOut = [&](std::size_t count, int row, int frame) {
        m_list.layOut(static_cast<int>(count), g->requireHitRect(m_shopAni, row, frame).height, top,
                      g->m_height - top - footer, footer);
    };
    if (view == ShopView::Packages) {
        orderPackages();
        layOut(m_packageOrder.size(), ui::supplies::row, ui::supplies::starter);
    } else if (view == ShopView::Charge) {
        layOut(m_charges.size(), shelf::row, shelf::gold);
    } else {
        layOut(m_characters.size(), shelf::row, shelf::elite);
    }
    m_list.margin = static_cast<int>(pullMargin * g->m_scale);
    // Setting the shown position to the target makes the list appear there at once.
    m_list.shown = m_list.target;
}

void LobbyShop::drawMain(bool active) {
    VXGraphics* g = m_graphics;
    LobbyMain& lobby = lobbyMain();
    const rt::Vec2 topCentre{g->m_centerX, 0};
    lobby.drawBackdrop(topCentre);
    // The summon fills the screen alone, without tabs or footer. When it has finished, the
    // characters view is entered anew, which loads its rows again.
    if (m_state == ShopView::Summon) {
        if (lobbyRoot().drawSummon())
            setState(ShopView::Characters);
        return;
    }
    g->drawAniOneFrame(m_shopAni, topCentre, ui::shopfront::row, ui::shopfront::frame);
    lobby.drawAssetInfoBaseForShop(topCentre);
    switch (m_state.as<ShopView>()) {
    case ShopView::Packages: drawPackagesShop(active); break;
    case ShopView::Charge: drawChargeShop(active); break;
    default: drawCharacterShop(active); break;
    }
    // Tabs and footer are drawn after the list, so they lie over rows that scroll beneath them.
    drawTabs(active);
    lobby.drawFooterMenu(active);
    if (active)
        g->setBackButtonAction([] { lobbyMain().doButtonShowFooterMenu(); });
}

void LobbyShop::drawTabs(bool active) {
    const PlacedRow bar(m_shopAni, shelf::row, {m_graphics->m_centerX, 0});
    for (const TabLook& look : tabLooks) {
        bar.drawButton(m_state == look.tab ? look.chosenFrame : look.frame, [this, &look] { doButtonTap(look.tab); },
                       {.touchable = active, .sink = false});
    }
}

void LobbyShop::drawBuyButton(int row, int frame, int currencyObject, rt::Vec2 point, int currency, const Action& buy,
                              bool active) {
    constexpr float iconScale = 0.55f;
    VXGraphics* g = m_graphics;
    const VXBUTTON* button =
        g->drawButton(m_shopAni, row, frame, frame, point, buy, {.touchable = active, .scroll = &m_list});
    // The icon is drawn apart from the button and has to follow it down while it is pressed.
    if (button && button->state != ButtonState::Idle)
        point.y += g->m_pressOffset;
    LobbyManager::drawItemIcon(g->getObjPos(m_shopAni, row, frame, currencyObject, point), currency, iconScale, false);
}

// With pay false this only tests the balance; with pay true it takes the amount. A currency
// outside the accepted list is refused whatever the amount.
bool LobbyShop::checkAvailabilityGoods(int currency, const VXInteger& amount, bool pay) {
    if (std::ranges::count(acceptedCurrencies, currency) == 0)
        return false;
    const Wallet wallet = *UserDataManager::walletOf(currency);
    return pay ? userData().pay(wallet, amount) : userData().canAfford(wallet, amount);
}

// Sign-in comes first, so a player who is not signed in is asked for that before funds are looked
// at. Nothing is paid here.
bool LobbyShop::checkPurchase(const ShopPrice& price) {
    if (!neighbour::online().isSignedIn()) {
        LobbyMain::askToSignIn();
        return false;
    }
    return checkAvailabilityGoods(price.currency, price.amount, false);
}

// The rewards must be added before this call. The price is taken before the save, so the stored
// data reflects both sides of the sale.
void LobbyShop::closeSale(const ShopPrice& price, bool pay) {
    if (pay)
        checkAvailabilityGoods(price.currency, price.amount, true);
    userData().save();
    neighbour::online().saveToCloudIfSignedIn();
    lobbyRoot().setBuyRewardCanvas(uiText(str::shop::thanks));
}
