/*
 * Draws the charge tab, whose rows are headers and offers of gold, jewels and serum, and carries a
 * press on an offer through to the reward. The path is a question for jewel prices, then the check
 * of sign-in and funds, then the reward and the payment. Button and popup actions refer to entries
 * of m_charges rather than copying them, so that list must not be refilled while such an action is
 * pending.
 */
#include "Game/screens/LobbyShop.h"

#include "Game/data/DataId.h"
#include "Game/data/Ratio.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/links/Neighbours.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/PlacedRow.h"
#include "content/art/tarn_shop/shelves.h"
#include "content/tables/chargeshop.h"
#include "engine/core/VXUtil.h"

namespace {

namespace shelf = art::tarnShop::shelf;

// The card shows the usual amount, the extra and the sum of both, all prepared when the offer was
// built.
void drawSale(const PlacedRow& card, const ChargeShopInfo& offer) {
    card.setText(shelf::sale, shelf::saleUsual, offer.nameText);
    card.setText(shelf::sale, shelf::saleBonus, offer.bonusText);
    card.setText(shelf::sale, shelf::saleTotal, offer.totalText);
    // The sale value includes the usual amount, so only the part above percentOne is shown. If
    // percentOne is 100, a value of 150 reads as 50%.
    card.setText(shelf::sale, shelf::salePercent, std::to_string(userData().m_remote.jewelSale - percentOne) + '%');
    card.draw(shelf::sale);
}

} // namespace

void LobbyShop::drawChargeShop(bool active) {
    namespace kind = table::chargeshop::kindIs;
    m_list.draw(active, [&](int row, float y) {
        // There is no bounds check here: setScroll gives the list as many rows as m_charges has
        // entries.
        const ChargeShopInfo& offer = m_charges[row];
        const rt::Vec2 point{m_graphics->m_centerX, y};
        const PlacedRow header(m_shopAni, shelf::row, point);
        switch (offer.kind) {
        case kind::goldOffer: drawChargeShopGold(point, offer, active); break;
        case kind::offer: drawChargeShopJewel(point, offer, active); break;
        case kind::serumHeader: header.draw(shelf::serumHeader); break;
        case kind::jewelHeader: header.draw(shelf::jewelHeader); break;
        case kind::goldHeader: header.draw(shelf::goldHeader); break;
        default: break;
        }
    });
}

void LobbyShop::drawChargeShopGold(rt::Vec2 point, const ChargeShopInfo& offer, bool active) {
    const PlacedRow card(m_shopAni, shelf::row, point);
    card.setText(shelf::gold, shelf::goldTotal, offer.totalText);
    card.draw(shelf::gold);
    m_graphics->drawAniOneObj(m_shopAni, point, shelf::row, shelf::goldIcons, offer.icon);
    card.setText(shelf::goldButton, shelf::goldButtonPrice, VXUtil::addComma(offer.price.amount));
    drawBuyButton(
        shelf::row, shelf::goldButton, shelf::goldButtonCurrency, point, offer.price.currency,
        [&offer] { doButtonBuyRequestChargeShopPopup(offer); }, active);
}

void LobbyShop::drawChargeShopJewel(rt::Vec2 point, const ChargeShopInfo& offer, bool active) {
    const PlacedRow card(m_shopAni, shelf::row, point);
    // Only jewel offers are ever marked as on sale, so this branch needs no serum variant.
    if (offer.onSale) {
        drawSale(card, offer);
    } else {
        const bool isSerum = offer.item == item::serum;
        const int back = isSerum ? shelf::serum : shelf::jewel;
        card.setText(back, isSerum ? shelf::serumTotal : shelf::jewelTotal, offer.totalText);
        card.draw(back);
        m_graphics->drawAniOneObj(m_shopAni, point, shelf::row, isSerum ? shelf::serumIcons : shelf::jewelIcons,
                                  offer.icon);
    }
    // The sale's button has the same objects.
    const int button = offer.onSale ? shelf::saleButton : shelf::jewelButton;
    card.setText(button, shelf::jewelButtonPrice, offer.priceLabel);
    // The icon shows the currency that is paid, while the card above shows the item that is
    // bought.
    drawBuyButton(
        shelf::row, button, shelf::jewelButtonCurrency, point, offer.price.currency,
        [&offer] { doButtonBuyRequestChargeShopPopup(offer); }, active);
}

void LobbyShop::doButtonBuyRequestChargeShopPopup(const ChargeShopInfo& offer) {
    const ShopPrice& price = offer.price;
    // The question is asked only when the jewels suffice. Otherwise the request goes straight on,
    // and checkPurchase either asks for sign-in or refuses it for lack of funds.
    if (price.currency == item::jewel && checkAvailabilityGoods(price.currency, price.amount, false))
        LobbyManager::doJewelUseYesNoPopup(price.amount, [&offer] { doButtonBuyRequestChargeShop(offer); });
    else
        doButtonBuyRequestChargeShop(offer);
}

void LobbyShop::doButtonBuyRequestChargeShop(const ChargeShopInfo& offer) {
    // Funds are checked here even if the popup was preceded by a check, since the balance can
    // change while the question is open.
    if (checkPurchase(offer.price))
        doPurchaseChargeShopOk(offer, true);
}

// Rewards of an earlier purchase are cleared first, and the new one is added before closeSale
// saves and opens the reward canvas. With pay false the reward is given without charging the
// price.
void LobbyShop::doPurchaseChargeShopOk(const ChargeShopInfo& offer, bool pay) {
    lobbyRoot().resetBuyReward();
    lobbyRoot().addBuyReward(offer.item, offer.total);
    closeSale(offer.price, pay);
    neighbour::online().logEvent("SHOP_CHARGE", {{"PRODUCT", offer.totalText}});
}
