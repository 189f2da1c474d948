#pragma once

#include "Game/lobby/LobbyScreen.h"
#include "Game/lobby/LobbyStates.h"
#include "Game/lobby/RowList.h"
#include "Game/screens/shop/ShopGoods.h"

#include <optional>
#include <string>
#include <vector>

class PlacedRow;

// The shop, in which everything is paid from the wallets. Its state is a ShopView.
// The sources are in shop/, one for each group below.
class LobbyShop : public LobbyScreen {
public:
    static constexpr int noPackage = -1;

    // The screen (Screen.cpp)

    LobbyShop();
    // The packages too.
    void loadChargeShopInfo();
    void init() override;
    void setState(StateId view) override;
    void setScroll(StateId view);
    void doButtonTap(ShopView tab) { setState(tab); }
    void drawMain(bool active) override;
    // Whether the wallet of that currency covers the amount, which `pay` then takes.
    static bool checkAvailabilityGoods(int currency, const VXInteger& amount, bool pay);

    // Packages (Packages.cpp)

    // Points out these packages until the shop is entered again.
    void setShowProduct(int packageId, int secondPackageId);
    // The two lines under a package's title; none when there is no such package.
    std::optional<std::array<std::string, 2>> packageTexts(int packageId) const;
    void drawPackagesShop(bool active);
    void drawButtonPackageShop(rt::Vec2 point, const PackageShopInfo& package, bool active);
    // The cards in two columns, without texts or buttons.
    void drawGoodsShop(bool active);
    void doButtonBuyRequestPackageShopPopup(const PackageShopInfo& package);
    void doButtonBuyRequestPackageShop(const PackageShopInfo& package);
    void doPurchasePackageShopOk(const PackageShopInfo& package, bool pay);

    // The exchange (Charge.cpp)

    void drawChargeShop(bool active);
    void drawChargeShopGold(rt::Vec2 point, const ChargeShopInfo& offer, bool active);
    void drawChargeShopJewel(rt::Vec2 point, const ChargeShopInfo& offer, bool active);
    static void doButtonBuyRequestChargeShopPopup(const ChargeShopInfo& offer);
    static void doButtonBuyRequestChargeShop(const ChargeShopInfo& offer);
    static void doPurchaseChargeShopOk(const ChargeShopInfo& offer, bool pay);

    // Units for hire (Characters.cpp). Their list is rebuilt at any time, so actions keep a copy of their offer.

    void loadCharacterShopInfo();
    void drawCharacterShop(bool active);
    void drawOneCharacterShopInfo(rt::Vec2 point, const CharacterShopInfo& offer, bool active);
    static void doButtonReduceResetTimeAD();
    void doReduceCharacterResetTime();
    void doButtonBuyCharacterPopup(const CharacterShopInfo& offer);
    void doButtonBuyCharacter(const CharacterShopInfo& offer);

    std::vector<ChargeShopInfo> m_charges;
    std::vector<PackageShopInfo> m_packages; // by id
    std::vector<CharacterShopInfo> m_characters;
    std::vector<int> m_packageOrder; // the ids on show, from the top
    bool m_openOnJewelTab = false;

private:
    void drawTabs(bool active);
    // The frame as a button of the list, with the price's currency at one of its objects.
    void drawBuyButton(int row, int frame, int currencyObject, rt::Vec2 point, int currency, const Action& buy,
                       bool active);
    // False, perhaps after an offer to sign in, when the purchase cannot be made.
    static bool checkPurchase(const ShopPrice& price);
    static void closeSale(const ShopPrice& price, bool pay);

    void orderPackages();
    void setTimePackageLabel();
    void drawFavouriteFaces(rt::Vec2 point, const PackageShopInfo& package);

    static void restockIfDue();
    void drawRestockHeader(const PlacedRow& header, std::int64_t secondsLeft, bool active);

    VXAnimationInfo* m_shopAni = nullptr;
    RowList m_list;
    std::array<int, 2> m_highlighted{noPackage, noPackage};
    std::array<VXTicker, 2> m_highlightTickers;
    bool m_charactersStale = true;
};
