#pragma once

#include "engine/core/VXInteger.h"

#include <array>
#include <string>

class DataRow;

// What the shop's three tabs sell.

struct ShopPrice {
    int currency = 0;
    int amount = 0;
};

// An offer of the exchange, or a heading between its offers.
struct ChargeShopInfo {
    // From a row of "chargeshop". A sale above 100 percent replaces the bonus of the jewel offers that take part.
    ChargeShopInfo(const DataRow& row, int salePercent);

    int id = 0;
    int kind = 0; // table::chargeshop::kindIs
    ShopPrice price;
    int item = 0;
    VXInteger total; // with the bonus
    int icon = 0;
    bool onSale = false;
    std::string nameText;
    std::string bonusText;
    std::string totalText;
    std::string priceLabel;
};

struct PackageShopInfo {
    struct Item {
        int id = 0; // none unless above 0
        int amount = 0;
    };

    // The shop puts its units into the first place and those after the table's.
    static constexpr int tableItems = 5;
    static constexpr std::array unitPlaces{0, tableItems, tableItems + 1};

    // From a row of "package_shop".
    explicit PackageShopInfo(const DataRow& row);

    // For the packages of units, at each visit.
    void drawUnits();

    int id = 0;
    bool removesAds = false;
    ShopPrice price;
    std::array<Item, tableItems + 2> items{};
    std::string title;
    std::string textA;
    std::string textB;
    std::string priceLabel;

private:
    void writeTexts();
    std::string listItems() const;
};

// A unit for hire, or the heading of its shelf.
struct CharacterShopInfo {
    enum class Kind { Elite, Legend, EliteHeader, LegendHeader };

    explicit CharacterShopInfo(Kind header) : kind(header) {}
    // The shelf is a row of "character_shop".
    CharacterShopInfo(const DataRow& shelf, int unit);

    Kind kind = Kind::Elite;
    ShopPrice price;
    int unitId = 0;
    VXInteger power; // at level 1
    std::string powerText;
    std::string name;
    bool usesUnitStones = false;
    int rarity = 0;
};
