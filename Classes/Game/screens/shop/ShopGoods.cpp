/*
 * Turns table rows into the goods the shop tabs display, with prices, amounts and finished texts.
 * Charge offers work out their bonus, packages collect their items and may be given drawn units,
 * and character offers compute the power of a newly made unit. The constructors do this work once,
 * but drawUnits can be called again to replace the units of a package. The random draws never
 * repeat a unit within one package.
 */
#include "Game/screens/shop/ShopGoods.h"

#include "Game/data/GameTables.h"
#include "Game/data/Ratio.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/units/Roster.h"
#include "Game/lobby/LobbyManager.h"
#include "content/strings/offers.h"
#include "content/strings/shop.h"
#include "content/tables/character_shop.h"
#include "content/tables/chargeshop.h"
#include "content/tables/package_shop.h"
#include "content/tables/unit.h"
#include "engine/core/VXRandomUtility.h"
#include "engine/core/VXUtil.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

namespace package = table::packageShop::rows;
using namespace table::unit::ids;
using Units = std::vector<int>;

// Gold amounts in the table are counted in this unit, so a 3 there means 30,000,000 gold.
constexpr int goldPerTableUnit = 10'000'000;

constexpr std::array elitePool{rocketeer, surgeon, electrician, mummy, pirate, scarecrow, diver};
constexpr std::array legendPool{swordmaster, mechPilot, forecaster, colossus, boneBaron};
// Holds the elites and legends together. Its order matters, as it settles ties when favourites are
// ranked.
constexpr std::array favouritePool{rocketeer,   surgeon,   electrician, mummy,    pirate,    scarecrow,
                                   swordmaster, mechPilot, forecaster,  colossus, boneBaron, diver};

// The amount is filled in first, then the name takes the place of its marker in the resulting
// text.
std::string describeAmount(int text, int item, const VXInteger& amount) {
    return VXUtil::replaceString(uiText(text, VXUtil::addComma(amount)), "[name]", LobbyManager::getItemName(item));
}

// Fills up the chosen units with others of the pool.
Units drawFrom(std::span<const int> pool, std::size_t count, Units chosen = {}) {
    Units left(pool.begin(), pool.end());
    while (chosen.size() < count) {
        // Removing the chosen units before each pick rules out duplicates, including those passed
        // in by the caller.
        std::erase_if(left, [&](int id) { return std::ranges::count(chosen, id) > 0; });
        chosen.push_back(left[VXRandomUtility::getRandomIntValue(0, static_cast<int>(left.size()) - 1)]);
    }
    return chosen;
}

// Each grade is made of two copies of the one below.
int copiesInvested(int id) {
    const PlayerInfo* unit = userData().findUnit(id);
    int copies = 0;
    // A copy at grade g counts as two to the power g: 3 copies at grade 0 and 1 at grade 2 give 3
    // + 4 = 7. An unknown unit counts as zero.
    for (int grade = 0; unit && grade < gradeCount; ++grade)
        copies += roster::copies(*unit, grade) << grade;
    return copies;
}

// Ranks the units by how much the player has put into them and fills any remaining places at
// random. A player with copies of only two units gets those two first, then drawn ones.
Units drawFavourites(std::size_t count) {
    Units ranked(favouritePool.begin(), favouritePool.end());
    std::erase_if(ranked, [](int id) { return copiesInvested(id) < 1; });
    // The stable sort keeps the pool's order among units with equal counts.
    std::ranges::stable_sort(ranked, std::greater(), copiesInvested);
    ranked.resize(std::min(ranked.size(), count));
    return drawFrom(favouritePool, count, ranked);
}

Units unitsOf(int packageId) {
    constexpr std::size_t pair = 2;
    switch (packageId) {
    case package::rarePair: return drawFrom(elitePool, pair);
    case package::legendaryPair: return drawFrom(legendPool, pair);
    case package::favourites: return drawFavourites(PackageShopInfo::unitPlaces.size());
    case package::spookyPair: return {scarecrow, boneBaron};
    // Other packages have no drawn units, so drawUnits leaves their items as the table gave them.
    default: return {};
    }
}

} // namespace

ChargeShopInfo::ChargeShopInfo(const DataRow& row, int salePercent) {
    namespace column = table::chargeshop;
    id = row[column::id];
    kind = row[column::kind];
    price = {row[column::currency], row[column::price]};
    item = row[column::item];
    icon = row[column::icon];
    // Headers need no amounts or texts, so the remaining fields keep their defaults.
    if (kind != column::kindIs::goldOffer && kind != column::kindIs::offer)
        return;

    const int unit = item == item::gold ? goldPerTableUnit : 1;
    // The amount becomes a VXInteger before it is multiplied, because 300 units of gold are
    // already 3,000,000,000, too much for a 32-bit int.
    const VXInteger amount = VXInteger(row[column::amount]) * unit;
    onSale =
        item == item::jewel && row[column::saleGroup] == column::saleGroupIs::jewelSale && salePercent > percentOne;
    // During a sale the percentage replaces the table's own bonus. For 500 jewels at 150, with
    // percentOne at 100, it is 500 * 150 / 100 - 500 = 250. Multiplying before dividing keeps the
    // precision of a whole-number division.
    const VXInteger bonus = onSale ? amount * salePercent / percentOne - amount : VXInteger(row[column::bonus]) * unit;
    total = amount + bonus;
    nameText = fmt::format("{} x {}", LobbyManager::getItemName(item), VXUtil::addComma(amount));
    bonusText = describeAmount(str::shop::bonus, item, bonus);
    totalText = describeAmount(str::offers::namedAmount, item, total);
}

PackageShopInfo::PackageShopInfo(const DataRow& row) {
    namespace column = table::packageShop;
    id = row[column::id];
    removesAds = row[column::kind] == column::kindIs::removesAds;
    price = {row[column::currency], row[column::price]};
    // Each item's id and amount lie a fixed number of columns after those of the previous item.
    for (int place = 0; place < tableItems; ++place)
        items[place] = {row[column::item + place * column::itemStep], row[column::amount + place * column::amountStep]};
    // The texts quote the item amounts, so the items have to be read first.
    writeTexts();
}

// Texts a package does not use stay empty. Units drawn later do not appear in these texts, as
// drawUnits does not write them again.
void PackageShopInfo::writeTexts() {
    const auto counted = [](int text, const Item& item) {
        return fillConversion(uiText(text), std::to_string(item.amount));
    };
    switch (id) {
    case package::starter:
        title = uiText(str::shop::starter);
        textA = uiText(str::shop::starterJewels, VXUtil::addComma(items[0].amount));
        textB = uiText(str::shop::starterGold, VXUtil::addComma(items[1].amount));
        break;
    case package::noAds:
        title = uiText(str::offers::noAds);
        textA = uiText(str::offers::noAdsPitch);
        break;
    case package::noAdsBundle:
        title = uiText(str::offers::noAds) + " " + uiText(str::offers::bundle);
        textA = uiText(str::offers::noAdsPitch);
        textB = listItems();
        break;
    case package::stones:
        title = uiText(str::shop::stones);
        // The order on the card is the reverse of the order in the table, so the second item is
        // shown first.
        textA = counted(str::shop::soulStones, items[1]);
        textB = counted(str::shop::skillStones, items[0]);
        break;
    case package::skills:
        title = uiText(str::shop::skills);
        textA = counted(str::shop::skillStones, items[0]);
        break;
    case package::rarePair: title = uiText(str::shop::elitePair); break;
    case package::legendaryPair: title = uiText(str::shop::legendPair); break;
    case package::favourites: title = uiText(str::shop::favourites); break;
    case package::spookyPair: title = uiText(str::shop::spooky); break;
    case package::limited:
        title = uiText(str::offers::limitedTitle);
        textB = listItems();
        break;
    default: break;
    }
}

// Looks at the first three places only and skips the unused ones. Joining puts breaks between the
// lines and none after the last.
std::string PackageShopInfo::listItems() const {
    constexpr std::size_t listed = 3;
    std::vector<std::string> lines;
    for (const Item& item : std::span(items).first(listed)) {
        if (item.id > 0)
            lines.push_back(fmt::format("{} x{}", LobbyManager::getItemName(item.id), item.amount));
    }
    return fmt::format("{}", fmt::join(lines, "\n"));
}

// Each call draws again and overwrites the same places with one copy of each unit. There must be
// at least as many unit places as units drawn.
void PackageShopInfo::drawUnits() {
    for (std::size_t index = 0; const int unit : unitsOf(id))
        items[unitPlaces[index++]] = {unit, 1};
}

// Kind and price come from the shelf's row and are shared by its units, while name and rarity
// belong to the unit.
CharacterShopInfo::CharacterShopInfo(const DataRow& shelf, int unit)
    : kind(shelf[table::characterShop::shelf] == table::characterShop::shelfIs::rare ? Kind::Elite : Kind::Legend),
      price{shelf[table::characterShop::currency], shelf[table::characterShop::price]}, unitId(unit),
      name(tables().getName(unit)), rarity(tables().getData(unit, table::unit::rarity)) {
    // Power is worked out for a new unit at level 1, so the card does not depend on the copy the
    // player may own.
    PlayerInfo fresh;
    fresh.set(UnitStat::Id, unit);
    fresh.setKind(DataKind::Army);
    fresh.set(UnitStat::Level, 1);
    fresh.set(UnitStat::Rarity, rarity);
    fresh.set(UnitStat::Stars, tables().getData(unit, table::unit::stars));
    // Id, kind, level, rarity and stars are set before the skills and base stats are prepared, and
    // the power is read after that.
    fresh.initSkill();
    fresh.calBaseStat();
    power = fresh.getPower();
    powerText = power.longText();
    usesUnitStones = roster::usesUnitStones(fresh);
}
