/*
 * Buys whatever the lab, the shop and the recruiting office offer, and checks that the exact price
 * is taken, the exact goods are given and both survive a reload. Most purchases go through
 * expectSale(), which compares snapshots of wallets and unit copies from before and after the
 * press, first one short of the price and then with the price in hand. reload() wipes those
 * amounts in memory and loads them again, so that only saved changes count. The remaining tests
 * cover restocking, sales, free tries and recruit points. Where exact differences matter, the
 * popup is painted directly, because stepping the game would let the battle earn gold.
 */
#include "Game/data/GameTables.h"
#include "Game/data/Texts.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/data/units/Roster.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/screens/LobbyLab.h"
#include "Game/screens/LobbyRecruit.h"
#include "Game/screens/LobbyShop.h"
#include "content/strings/player.h"
#include "content/strings/shop.h"
#include "content/tables/package_shop.h"
#include "content/tables/unit.h"
#include "engine/core/VXUtil.h"
#include "tests/flows/Flow.h"

#include <map>
#include <set>

namespace {

using namespace std::chrono_literals;
namespace units = table::unit::ids;
namespace packages = table::packageShop::rows;

// Amounts by data id: currencies, and copies of the first grade.
using Goods = std::map<int, std::int64_t>;

class Shops : public test::Flow {
protected:
    void SetUp() override { start(); }

    static LobbyShop& shop() { return *lobbyRoot().m_lobbyShop; }
    static LobbyRecruit& office() { return *lobbyRoot().m_lobbyRecruit; }
    static RecruitInfo& recruit() { return *userData().m_recruit; }

    // A snapshot of the wallets and of each unit's first grade copies. It leaves out stored
    // zombies, zombies on the lab floor and higher grades, so tests about those check them
    // separately.
    static Goods holdings() {
        Goods goods;
        // Walks the ids from gold to goldenKey as a consecutive range and skips those without a
        // wallet.
        for (int id = item::gold; id <= item::goldenKey; ++id) {
            if (const auto wallet = UserDataManager::walletOf(id))
                goods[id] = userData().wallet(*wallet).get().getInt64();
        }
        for (const auto& unit : userData().m_units)
            goods[unit->id()] = roster::copies(*unit, 0);
        return goods;
    }

    // Gives only what differs: buying 10,000,000 gold for 400 jewels yields gold +10,000,000 and
    // jewel -400, and an untouched account yields an empty map. The earlier snapshot must know
    // every id held now, because at() throws for a missing one.
    static Goods changeSince(const Goods& before) {
        Goods change = holdings();
        for (auto& [id, amount] : change)
            amount -= before.at(id);
        std::erase_if(change, [](const auto& entry) { return entry.second == 0; });
        return change;
    }

    // The currency must be one that has a wallet. The amount is saved as well, so that a later
    // reload() brings back this amount and not an older one.
    static void hold(int currency, std::int64_t amount) {
        userData().wallet(*UserDataManager::walletOf(currency)).set(amount);
        userData().save();
    }

    // As after a crash: whatever has not been saved is gone.
    static void reload() {
        UserDataManager& user = userData();
        // Zeroed before loading, so that an amount the load does not restore shows up as lost
        // instead of keeping its old value.
        for (int wallet = 0; wallet < static_cast<int>(Wallet::Count); ++wallet)
            user.wallet(static_cast<Wallet>(wallet)).set(0);
        for (const auto& unit : user.m_units)
            unit->set(UnitStat::Copies, 0);
        ASSERT_TRUE(user.load() && user.loadUnitData() && user.loadLabData() && recruit().load());
    }

    // Says yes to the open question, if there is one. No frame passes, so the battle earns nothing meanwhile.
    static void agree() {
        if (!popup().m_visible)
            return;
        popup().doButton0();
        // Bounded, so that a popup that stays open cannot hang the test.
        for (int frame = 0; frame < 600 && popup().m_visible; ++frame)
            popup().paint();
    }

    // With one less than the price nothing changes, and only the refusal is shown, if there is one.
    // With the price, the goods are given and both are saved.
    static void expectSale(const ShopPrice& price, Goods goods, std::string_view refusal,
                           const std::function<void()>& press) {
        // One short of the price: for an offer of 400 jewels the account holds 399.
        hold(price.currency, price.amount - 1);
        Goods before = holdings();
        press();
        // An empty refusal means that no popup may appear at all.
        EXPECT_EQ(popup().m_visible ? popup().m_message : "", refusal);
        // Hidden without pressing a button, so that agree() below answers only the question of the
        // second press.
        popup().m_visible = false;
        EXPECT_EQ(changeSince(before), Goods{});

        hold(price.currency, price.amount);
        before = holdings();
        press();
        agree();
        // The price joins the expected goods as a negative amount; a currency not yet in the map
        // starts from 0.
        goods[price.currency] -= price.amount;
        EXPECT_EQ(changeSince(before), goods);
        reload();
        // The same difference after a reload shows that both the payment and the goods were saved.
        EXPECT_EQ(changeSince(before), goods);
    }

    void enterShop() {
        LobbyManager::loginStart();
        ASSERT_TRUE(until([] { return neighbour::online().isSignedIn(); }));
        lobbyMain().enterShop();
        game.wait(0.5);
    }

    // Chooses the unit in the first slot and marks recruiting as open before the menu is entered.
    void enterOffice(int firstOffer) {
        recruit().set(RecruitStat::Unit, firstOffer);
        userData().set(UserStat::RecruitOpen, 1);
        lobbyMain().doButtonFooterSubMenu(FooterSubMenu::Recruit);
        game.step();
    }

    static std::vector<int> unitsIn(int package) {
        std::vector<int> ids;
        for (const auto& [id, amount] : shop().m_packages[package].items) {
            // Currencies and other goods in the package are passed over.
            if (dataKindOf(id) == DataKind::Army)
                ids.push_back(id);
        }
        return ids;
    }

    static std::int64_t untilRestock() { return userData().getRemainTime(Stamp::CharacterShop); }
    // The stamp marks the start of a period, so the time left is the stamp plus the interval minus
    // now. To leave one second, the stamp goes back by the interval less one second; a negative
    // value makes the restock overdue.
    static void setUntilRestock(std::chrono::seconds left) {
        userData().stamp(Stamp::CharacterShop) =
            gametime::plus(app::FTGetNow(), left - std::chrono::seconds(tables().m_characterShopInterval));
    }
};

TEST_F(Shops, EveryResearchTakesItsPriceAndKeepsItsLevel) {
    lobbyMain().doButtonFooterMenu(LobbyMenu::Research);
    LobbyLab& lab = *lobbyRoot().m_lobbyLab;
    // Covers the lab research and the battle research, without the first entry of the latter.
    for (const std::span<LabInfo> list :
         {std::span(userData().m_labResearch), std::span(userData().m_battleResearch).subspan(1)}) {
        for (LabInfo& research : list) {
            SCOPED_TRACE(research.m_name);
            const int level = research.level();
            expectSale({research.nextCurrency(), research.nextPrice().get()}, {}, "", [&] {
                lab.doButtonLevelupPopup(research);
                lab.doButtonLevelupRelease();
            });
            // Up by exactly one although expectSale() presses twice: the press that was one short
            // must not raise it. The level is read after the reload, which loads the lab data too.
            EXPECT_EQ(research.level(), level + 1);
        }
    }
}

TEST_F(Shops, ATappedResearchIsSavedAndReachesTheUnitsWithoutAnotherTouch) {
    const PlayerInfo& sarge = *userData().findUnit(units::sarge);
    // A copy of the value, while sarge refers to the live unit that the research changes.
    const VXInteger attack = sarge.get(UnitStat::Attack);
    lobbyMain().doButtonFooterMenu(LobbyMenu::Research);
    hold(item::sapphire, 20);
    game.step();
    ASSERT_TRUE(game.tap("Battle"));
    // A fixed place on the screen, so a change to the layout of this tab needs new numbers here.
    game.tap(rt::Vec2{622, 694});
    // Checked before the reload, so the stronger attack has to come from the tap itself and not
    // from loading.
    EXPECT_GT(sarge.get(UnitStat::Attack), attack);
    reload();
    EXPECT_EQ(userData().research(BattleResearch::UnitAttack)->level(), 1);
    EXPECT_EQ(holdings()[item::sapphire], 0);
}

TEST_F(Shops, EveryPackageTakesItsPriceAndGivesItsGoods) {
    enterShop();
    for (const PackageShopInfo& package : shop().m_packages) {
        SCOPED_TRACE(package.title);
        Goods goods;
        // Stored zombies are not part of holdings(), so their expected number is added up
        // separately.
        int zombies = userData().m_zombieLab->getInt(LabStat::Stored);
        for (const auto& [id, amount] : package.items) {
            if (id == item::storedZombie)
                zombies += amount;
            else if (id > 0)
                goods[id] += amount;
        }
        // Cleared for each package, so that a purchase earlier in the loop cannot pass for the
        // effect of this one.
        userData().set(UserStat::AdsRemoved, 0);
        // Only a package priced in jewels answers a lack of money with a message; for the others
        // no popup is expected.
        const std::string refusal = package.price.currency == item::jewel ? uiText(str::player::notEnoughJewels) : "";
        expectSale(package.price, goods, refusal, [&] { shop().doButtonBuyRequestPackageShopPopup(package); });
        EXPECT_EQ(userData().m_zombieLab->getInt(LabStat::Stored), zombies);
        EXPECT_EQ(userData().getInt(UserStat::AdsRemoved) == 1, package.removesAds);
        if (package.removesAds) {
            // The packages with ids 1 and 2 are absent from the order after this purchase.
            EXPECT_THAT(shop().m_packageOrder, testing::ElementsAre(7, 8, 5, 6, 0, 3, 4));
        }
        // The rewards of one purchase have to be finished before the next package is bought.
        ASSERT_TRUE(until([] { return !lobbyRoot().m_buyRewards.isPending(); }));
    }
}

TEST_F(Shops, EveryExchangeTakesItsPriceAndGivesItsAmountWithTheBonus) {
    enterShop();
    const std::pair<ShopPrice, Goods> expected[] = {
        {{item::jewel, 400}, {{item::gold, 10'000'000}}},   {{item::jewel, 1600}, {{item::gold, 50'000'000}}},
        {{item::jewel, 6000}, {{item::gold, 250'000'000}}}, {{item::cell, 20}, {{item::jewel, 240}}},
        {{item::cell, 100}, {{item::jewel, 1300}}},         {{item::cell, 300}, {{item::jewel, 4200}}},
        {{item::jewel, 600}, {{item::serum, 10}}},          {{item::jewel, 2700}, {{item::serum, 50}}},
        {{item::jewel, 5100}, {{item::serum, 100}}}};
    std::vector<ChargeShopInfo> offers = shop().m_charges;
    // Entries without an item are no offers. Dropping them lets the rest be matched by position
    // with the table above.
    std::erase_if(offers, [](const ChargeShopInfo& offer) { return offer.item == 0; });
    ASSERT_EQ(offers.size(), std::size(expected));
    for (std::size_t index = 0; const auto& [price, goods] : expected) {
        const ChargeShopInfo& offer = offers[index++];
        SCOPED_TRACE(offer.totalText);
        // Price and goods come from the table above and not from the offer, so a changed price or
        // bonus fails here.
        expectSale(price, goods, "", [&] { LobbyShop::doButtonBuyRequestChargeShopPopup(offer); });
    }
}

TEST_F(Shops, EveryCardsButtonAsksForItsOwnPrice) {
    userData().m_remote.timePackageOn = true;
    enterShop();
    hold(item::jewel, 1'000'000);
    hold(item::cell, 1000);
    // Finds the button by its price as written on it, with commas, so a card that shows another
    // price fails at the tap. Only the paid currency is compared, because frames pass here and the
    // battle may earn gold.
    const auto expectToPay = [&](const ShopPrice& price) {
        SCOPED_TRACE(price.amount);
        const std::int64_t before = holdings()[price.currency];
        game.wait(1);
        ASSERT_TRUE(game.tap(VXUtil::addComma(price.amount)));
        agree();
        EXPECT_EQ(before - holdings()[price.currency], price.amount);
        ASSERT_TRUE(until([] { return !lobbyRoot().m_buyRewards.isPending(); }));
    };
    // Every package has to have a card; the loop below would otherwise look for one that is not
    // shown.
    ASSERT_EQ(shop().m_packageOrder.size(), shop().m_packages.size());
    for (const PackageShopInfo& package : shop().m_packages) {
        userData().set(UserStat::AdsRemoved, 0);
        shop().init();
        // Brings the card of this package up, so that the price tapped is its own.
        shop().setShowProduct(package.id, LobbyShop::noPackage);
        expectToPay(package.price);
    }

    // An ordinary jewel offer is bought in shop.play.
    userData().m_remote.jewelSale = 150;
    shop().loadChargeShopInfo();
    shop().init();
    shop().doButtonTap(ShopView::Charge);
    for (const ChargeShopInfo& offer : shop().m_charges) {
        // Scrolls the list before each jewel offer by dragging 800 upwards.
        if (offer.item == item::jewel)
            game.drag({300, 1100}, {300, 300});
        if (offer.item != 0)
            expectToPay(offer.price);
    }
}

TEST_F(Shops, ASaleReplacesTheBonusOfJewelsOnly) {
    userData().m_remote.jewelSale = 150;
    shop().loadChargeShopInfo();
    std::vector<std::int64_t> totals;
    for (const ChargeShopInfo& offer : shop().m_charges) {
        EXPECT_EQ(offer.onSale, offer.item == item::jewel);
        if (offer.onSale)
            totals.push_back(offer.total.getInt64());
    }
    // 20, 100 and 300 cells at 12 jewels each make 240, 1200 and 3600, and 150 percent of that is
    // 360, 1800 and 5400. The usual extras, which make the larger two 1300 and 4200, are not added
    // on top.
    EXPECT_THAT(totals, testing::ElementsAre(360, 1800, 5400));
}

TEST_F(Shops, PackagesOfUnitsNeverRepeatOneAndFavouritesFollowTheCopiesInvested) {
    userData().findUnit(units::mummy)->set(UnitStat::Copies, 3);
    // One copy two grades up has to outrank the mummy's three copies of the first grade, so the
    // diver is expected first.
    userData().findUnit(units::diver)->set(UnitStat::Copies + 2, 1);
    // The draw differs between visits, so it is repeated to give a repeated unit many chances to
    // appear. The third favourite is left open.
    for (int visit = 0; visit < 50; ++visit) {
        shop().init();
        for (const int package : {packages::rarePair, packages::legendaryPair, packages::favourites}) {
            const std::vector<int> ids = unitsIn(package);
            // A set drops duplicates, so its size falls short if a unit comes twice.
            EXPECT_EQ(std::set(ids.begin(), ids.end()).size(), package == packages::favourites ? 3u : 2u);
        }
        EXPECT_THAT(unitsIn(packages::favourites), testing::ElementsAre(units::diver, units::mummy, testing::_));
    }
}

TEST_F(Shops, EveryUnitForHireTakesItsPriceAndIsPresented) {
    enterShop();
    shop().doButtonTap(ShopView::Characters);
    int sold = 0;
    // Iterates over a copy, so that a change to the shop's own list during a sale cannot disturb
    // the loop.
    for (const CharacterShopInfo& offer : std::vector(shop().m_characters)) {
        if (offer.unitId == 0)
            continue;
        SCOPED_TRACE(offer.name);
        EXPECT_NE(offer.powerText, "");
        expectSale({offer.rarity == rarity::epic ? item::serum : item::cell, 100}, {{offer.unitId, 1}},
                   uiText(str::shop::tooDear), [&] { shop().doButtonBuyCharacterPopup(offer); });
        EXPECT_EQ(shop().m_state, ShopView::Summon);
        // A sale switches to the presentation, which has to return to the list before the next
        // unit is bought.
        ASSERT_TRUE(until([] { return shop().m_state == ShopView::Characters; }));
        ++sold;
    }
    EXPECT_EQ(sold, 6);
}

TEST_F(Shops, ARestockUnderAnOpenQuestionStillSellsTheUnitThatWasAskedAbout) {
    enterShop();
    shop().doButtonTap(ShopView::Characters);
    hold(item::serum, 100);
    const int asked = shop().m_characters[1].unitId;
    shop().doButtonBuyCharacterPopup(shop().m_characters[1]);
    setUntilRestock(1s);
    game.wait(2);
    // Makes sure that the slot really changed under the open question; with the same unit in it,
    // the check below would prove nothing.
    ASSERT_NE(shop().m_characters[1].unitId, asked);
    const Goods before = holdings();
    agree();
    EXPECT_EQ(changeSince(before), (Goods{{asked, 1}, {item::serum, -100}}));
}

TEST_F(Shops, MissedRestocksKeepTheirRhythmAndAnAdStartsANewOne) {
    enterShop();
    const int period = tables().m_characterShopInterval;
    // One and a half periods overdue: restocks fell due 1.5 and 0.5 periods ago, so the next comes
    // in half a period. A rhythm restarted at the visit would show a whole period instead.
    setUntilRestock(std::chrono::seconds(-period * 3 / 2));
    shop().doButtonTap(ShopView::Characters);
    EXPECT_EQ(untilRestock(), period / 2);

    const auto offered = userData().m_shopOffer.special;
    setUntilRestock(5h);
    shop().doReduceCharacterResetTime();
    // An ad takes three hours off: 5 become 2, and the offers stay. The second ad exceeds the 2
    // hours left, so new offers come and a whole period begins.
    EXPECT_EQ(untilRestock(), 2 * 3600);
    EXPECT_EQ(userData().m_shopOffer.special, offered);
    shop().doReduceCharacterResetTime();
    reload();
    EXPECT_EQ(untilRestock(), period);
    EXPECT_NE(userData().m_shopOffer.special, offered);
}

TEST_F(Shops, ABoughtRecruitAlwaysJoinsAndIsSaved) {
    enterOffice(units::knight);
    for (int slot = 0; slot < RecruitInfo::offerCount; ++slot) {
        expectSale({item::jewel, recruit().getInt(RecruitStat::JewelPrice + slot)},
                   {{recruit().getInt(RecruitStat::Unit + slot), 1}}, uiText(str::player::notEnoughJewels),
                   [&] { office().doButtonJewelTryRecruitPopup(slot); });
        EXPECT_EQ(recruit().getInt(RecruitStat::Recruited + slot), 1);
    }
    EXPECT_FALSE(userData().findUnit(units::knight)->m_firstObtained);
    // Only successful recruits count towards the quest; the presses that were one jewel short add
    // nothing.
    EXPECT_EQ(userData().m_dailyQuests[static_cast<int>(eDailyQuestType::Recruit)].m_progress, 2);
}

TEST_F(Shops, FreeTriesAreSpentForGoodAndSucceedByTheTablesChance) {
    enterOffice(units::knight);
    const Goods before = holdings();
    constexpr int tries = 400;
    recruit().set(RecruitStat::FreeTries, tries);
    // The 50 presses beyond the free tries must neither win a unit nor push the count below zero.
    for (int attempt = 0; attempt < tries + 50; ++attempt)
        office().doButtonNormalTryRecruit(0);
    const Goods won = changeSince(before);
    // 400 tries at 15 percent give 60 on average. The margin accepts 35 to 85, about three and a
    // half standard deviations, so chance alone rarely fails the test.
    EXPECT_NEAR(won.at(units::knight), tries * 0.15, 25);
    reload();
    EXPECT_EQ(recruit().getInt(RecruitStat::FreeTries), 0);
    EXPECT_EQ(changeSince(before), won);
}

TEST_F(Shops, AFailedTryCanBeRepeatedFromItsResultUntilNoneIsLeft) {
    enterOffice(units::general);
    office().doButtonNormalTryRecruit(0);
    // The label shows the tries left after the one before it. The last tap, at 0 of 3, must leave
    // the count at zero and the result on the screen.
    for (const auto* label : {"Recruit (2/3)", "Recruit (1/3)", "Recruit (0/3)"}) {
        game.wait(1.5);
        ASSERT_TRUE(game.tap(label));
    }
    EXPECT_EQ(recruit().getInt(RecruitStat::FreeTries), 0);
    EXPECT_EQ(office().m_state, RecruitView::Result);
}

TEST_F(Shops, ARecruitedLabZombieWalksIntoTheLab) {
    enterOffice(units::cook);
    const Goods before = holdings();
    const std::size_t zombies = userData().m_zombieLab->m_floor.size();
    office().doRecurit(0);
    // This recruit is added to the lab floor and not to the unit copies, so holdings() must show
    // no change.
    EXPECT_EQ(userData().m_zombieLab->m_floor.size(), zombies + 1);
    EXPECT_EQ(changeSince(before), Goods{});
}

TEST_F(Shops, AnAdPointMayExceedTheLimitAndANewPairCostsOne) {
    enterOffice(units::knight);
    LobbyRecruit::doRecruitAD();
    reload();
    EXPECT_EQ(recruit().points(), 4);
    EXPECT_GT(userData().getRemainTime(Stamp::RecruitAd), 0);

    office().doButtonReRecruit();
    // The question alone costs nothing; the point is taken on agreement, from 4 to 3.
    EXPECT_EQ(recruit().points(), 4);
    agree();
    reload();
    EXPECT_EQ(recruit().points(), 3);

    // With both offers already recruited there is nothing to lose, so a new pair comes without a
    // question and still costs a point.
    recruit().set(RecruitStat::Recruited, 1);
    recruit().set(RecruitStat::Recruited + 1, 1);
    office().doButtonReRecruit();
    EXPECT_FALSE(popup().m_visible);
    EXPECT_EQ(recruit().points(), 2);
}

} // namespace
