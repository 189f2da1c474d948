/*
 * Plays random moves on the player's data and checks after each one that the wallets match a
 * second set of books kept by the test. Moves that save also take a snapshot of the books and of
 * the player's goods. The kill move restarts from storage and expects exactly that snapshot, so
 * whatever was earned since must be gone and whatever was saved must be back. The seed fixes the
 * choice of moves, which lets a failing walk be repeated.
 */
#include "runtime/ContentMisses.h"
#include "tests/Game/data/PlayerData.h"

#include <fmt/format.h>

#include <map>
#include <random>

namespace {

constexpr int walletCount = static_cast<int>(Wallet::Count);
using Wallets = std::array<VXInteger, walletCount>;
using Lines = std::vector<std::string>;

// Plays at random as the screens would, and keeps books of its own on what was paid and received.
class RandomWalk : public test::PlayerData, public testing::WithParamInterface<unsigned> {
protected:
    // The state at the last save. Goods and timed values are kept apart because a return to
    // another world compares only the goods.
    struct Saved {
        Wallets wallets;
        Lines goods;
        Lines timed;
    };

    // Gives 0 to count - 1, so the count must not be zero. The plain remainder keeps the choices
    // the same on each standard library, which the standard distributions do not promise.
    int pick(std::size_t count) { return static_cast<int>(m_random() % count); }
    auto& anyOf(auto& list) { return list[pick(list.size())]; }
    PlayerInfo& anySpecialUnit() { return unit(1013 + pick(12)); }
    VXInteger& booked(Wallet which) { return m_books[static_cast<int>(which)]; }

    // The lobby link leads here too, so rewards granted by the game and those given by the walk
    // are booked in the same place. Ids without a wallet, such as units, go to the user but not
    // into the books.
    void addReward(RewardPopup, int id, const VXInteger& amount) override {
        if (const std::optional<Wallet> which = user.walletOf(id))
            booked(*which) += amount;
        user.addItem(id, amount);
    }

    Wallets wallets() const {
        Wallets all;
        for (int which = 0; which < walletCount; ++which)
            all[which] = balance(static_cast<Wallet>(which));
        return all;
    }

    // What a world keeps however long the player stays away.
    Lines goods() const {
        // The state is written as text so that a failed comparison names the item that differs. A
        // value that changes with time alone does not belong here, as it would break the
        // comparison in changeWorld.
        Lines lines;
        for (const auto& owned : user.m_units) {
            std::string line =
                fmt::format("unit {} level {} +{}", owned->id(), owned->level(), owned->getInt(UnitStat::Enchant));
            for (int grade = 0; grade < gradeCount; ++grade)
                line += fmt::format(" x{}", owned->getInt(UnitStat::Copies + grade));
            lines.push_back(line + fmt::format(" skill {}", owned->m_skill[0].level()));
        }
        for (const auto* list : {&user.m_labResearch, &user.m_battleResearch, &user.m_snorterResearch}) {
            for (const LabInfo& bought : *list)
                lines.push_back(fmt::format("research {} {}", bought.m_name, bought.level()));
        }
        // Open and still building count as the same, because a building squad may be finished by
        // the time the player returns to its world.
        for (const auto& squad : user.m_squads)
            lines.push_back(
                fmt::format("squad {} {}", squad->isOpen() || squad->m_building, squad->m_openTime.ticks()));
        for (const auto& zombie : lab.m_floor)
            lines.push_back(fmt::format("zombie {}", zombie->level()));
        for (const QuestInfo& quest : user.m_mainQuests)
            lines.push_back(fmt::format("quest {} step {}", quest.m_number, quest.m_step));
        lines.push_back(fmt::format("stored {} best {} merges {} deck {}", lab.stored(), user.bestStage(),
                                    user.m_mainQuests[1].m_progress.str(), fmt::join(deck.m_slotIndex, " ")));
        for (int slot = 0; slot < recruit.slotCount(); ++slot)
            lines.push_back(fmt::format("recruit {} {}", slot, recruit.getInt(slot)));
        return lines;
    }

    Lines timed() {
        // These values may change when a day passes or the clock moves. They are compared only
        // after a kill, which leaves the clock alone.
        Lines lines;
        for (int stamp = 0; stamp < static_cast<int>(Stamp::Count); ++stamp)
            lines.push_back(fmt::format("stamp {} {}", stamp, user.stamp(static_cast<Stamp>(stamp)).ticks()));
        for (const QuestInfo& quest : user.m_dailyQuests)
            lines.push_back(fmt::format("daily {} {}", quest.m_progress.str(), quest.m_claimed));
        lines.push_back(
            fmt::format("jumps {} refill {}", user.getInt(UserStat::StageJumps), recruit.m_refillStamp.ticks()));
        return lines;
    }

    // Call it only when the game has just written its data. The snapshot covers everything, so
    // even a save of one part must leave nothing else behind that exists only in memory.
    void noteSaved() { m_saved = {m_books, goods(), timed()}; }
    void save() {
        user.save();
        noteSaved();
    }

    // Either the price is taken and the level rises by one, or neither.
    bool buy(Wallet which, VXInteger price, auto level, auto purchase, bool isOnSale = true) {
        // The price is passed by value and so is fixed before the purchase, which may change the
        // next price. Success is predicted from the test's own books, not from the wallet: with 90
        // booked and a price of 100 the purchase must fail and the level must stay the same.
        const int before = level();
        const bool bought = purchase();
        EXPECT_EQ(bought, isOnSale && booked(which) >= price);
        EXPECT_EQ(level(), before + bought);
        booked(which) -= bought ? price : 0;
        m_purchases += bought;
        return bought;
    }

    // The amount may be zero and stays below the limit: under 5'000'000 for gold, 600 for other
    // currencies and 6 for other items. No snapshot is taken, so a kill that comes before the next
    // save must take these rewards away again.
    void earnWithoutSaving() {
        const int id = item::gold + pick(item::goldenKey - item::gold + 1);
        const int most = id == item::gold ? 5'000'000 : user.walletOf(id) ? 600 : 6;
        addReward(RewardPopup::Normal, id, pick(most));
    }

    void winStage() {
        user.add(UserStat::BestStage, pick(20));
        user.stamp(Stamp::LastProgress) = app::FTGetNow();
        user.updateMainQuest(eAchieveType::BestStage, 0);
        for (int reward = 0; reward < 4; ++reward)
            earnWithoutSaving();
        // Saving comes last so that it covers the stage, the quest and the four rewards together.
        save();
    }

    void improveUnit() {
        PlayerInfo& chosen = anySpecialUnit();
        const bool bought = pick(2) ? buy(
                                          Wallet::Gold, chosen.getLevelupCost(), [&] { return chosen.level(); },
                                          [&] { return chosen.doLevelUp(user, 1, true); })
                                    : buy(
                                          chosen.stoneWallet(), chosen.getEnchantCost(),
                                          [&] { return chosen.getInt(UnitStat::Enchant); },
                                          [&] { return chosen.doEnchant(user, true); });
        // A failed purchase saves nothing, so the snapshot must stay at the older state.
        if (bought && user.saveUnitData())
            noteSaved();
    }

    void buyResearch() {
        LabInfo& chosen = anyOf(pick(2) ? user.m_labResearch : user.m_battleResearch);
        // At the highest level the purchase has to be refused however much money there is, which
        // is what the last argument tells buy.
        if (buy(
                *user.walletOf(chosen.nextCurrency()), chosen.nextPrice(), [&] { return chosen.level(); },
                [&] { return chosen.doLevelup(); }, !chosen.isMaxLevel()) &&
            user.saveLabData())
            noteSaved();
    }

    void buySquad() {
        DefenceForce& squad = *anyOf(user.m_squads);
        // The order matters: the jewels are taken by the last condition, so an open or building
        // squad returns before anything is paid. The books follow only when the payment has
        // succeeded.
        if (squad.isOpen() || squad.m_building || !user.addJewel(-squad.get(SquadStat::JewelPrice)))
            return;
        booked(Wallet::Jewel) -= squad.get(SquadStat::JewelPrice);
        squad.doOpen();
        user.saveDefenceForce();
        noteSaved();
    }

    void placeZombie() {
        // Placing saves by itself, so only the snapshot is taken. A null result means that the
        // store was empty or the floor full, and nothing has changed.
        if (lab.doAddZombie({100.0f + pick(500), 900.0f + pick(200)}))
            noteSaved();
    }

    void mergeZombies() {
        const int level = pick(ZombieLabInfo::specialLevel + 1);
        // Both zombies are put on the floor directly, past the store and the capacity. The second
        // takes the level that the first really has, so they always match. Any currency that a
        // merge pays must come through addReward, or the books no longer agree.
        ZombieLabInfo::Zombie* first = lab.addZombie({300, 900}, level);
        lab.doMergeZombie(first, lab.addZombie({320, 900}, first->level()));
        noteSaved();
    }

    void claimQuest() {
        user.updateMainQuest(eAchieveType::Kills, 200);
        user.updateDailyQuest(static_cast<eDailyQuestType>(pick(6)), 100);
        QuestInfo& lifetime = anyOf(user.m_mainQuests);
        if (lifetime.isComplete()) {
            // The reward is paid before the step moves on, as the quest then stands at its next
            // goal.
            addReward(RewardPopup::Buy, lifetime.reward().id, lifetime.reward().amount);
            ++lifetime.m_step;
            user.setMainQuestData(lifetime);
        }
        QuestInfo& daily = anyOf(user.m_dailyQuests);
        // The exchange sets the claimed flag and returns its old value, so a finished daily quest
        // pays once and later calls skip it.
        if (daily.isComplete() && !std::exchange(daily.m_claimed, true))
            addReward(RewardPopup::Buy, daily.reward().id, daily.reward().amount);
        save();
    }

    void recruitUnit() {
        recruit.doShuffle();
        PlayerInfo& recruited = unit(recruit.getInt(RecruitStat::Unit));
        // The unit is added before it goes into the deck, so the player owns a copy when the deck
        // is saved.
        addReward(RewardPopup::Buy, recruited.id(), 1);
        deck.addSlot(&recruited);
        deck.setSlot();
        deck.save();
        noteSaved();
    }

    void jumpClock() {
        // The jump lies between 1000 minutes back and 1999 minutes ahead, so the clock can also
        // run backwards, as it does when a player changes the device time.
        clock.advance(std::chrono::minutes(pick(3000) - 1000));
        user.checkOffLine(true);
        if (user.m_offline.ready) {
            // The offline gold is paid through addReward to reach the books, and the stamp is
            // renewed so that the same absence does not pay twice.
            addReward(RewardPopup::Normal, item::gold, user.m_offline.gold);
            user.stamp(Stamp::LastProgress) = app::FTGetNow();
        }
        run(3);
        user.checkUpgrade();
        save();
    }

    void changeWorld() {
        // Notes the goods before leaving, including those not saved yet. A world seen before must
        // come back just as it was left. The books are not swapped, so the wallets are shared by
        // all worlds.
        m_left[currentWorld()] = goods();
        const int world = pick(worldCount);
        user.changeWorld(world);
        if (m_left.contains(world)) {
            EXPECT_EQ(goods(), m_left[world]);
        }
        noteSaved();
    }

    void kill() {
        restart();
        // Going back to the saved books drops what was booked since the last save. The walk then
        // compares them with the wallets that were read from storage.
        m_books = m_saved.wallets;
        EXPECT_EQ(goods(), m_saved.goods);
        EXPECT_EQ(timed(), m_saved.timed);
    }

    std::mt19937 m_random{GetParam()};
    Wallets m_books;
    Saved m_saved;
    // The goods of each world at the moment it was last left.
    std::map<int, Lines> m_left;
    int m_purchases = 0;

public:
    void walk(int steps) {
        using Walk = RandomWalk;
        constexpr std::array moves{&Walk::earnWithoutSaving, &Walk::winStage,    &Walk::improveUnit,
                                   &Walk::buyResearch,       &Walk::buySquad,    &Walk::placeZombie,
                                   &Walk::mergeZombies,      &Walk::claimQuest,  &Walk::recruitUnit,
                                   &Walk::jumpClock,         &Walk::changeWorld, &Walk::kill};
        // The first save gives a kill something to compare with, even if it is the very first
        // move.
        save();
        for (int step = 0; step < steps; ++step) {
            const int move = pick(moves.size());
            (this->*moves[move])();
            EXPECT_EQ(wallets(), m_books);
            EXPECT_GE(std::ranges::min(wallets()), 0);
            // Stops at the first bad step, since later ones would only repeat the error. Together
            // with the seed, the step and move numbers show where to look.
            ASSERT_FALSE(HasFailure()) << "step " << step << ", move " << move;
        }
    }
};

TEST_P(RandomWalk, EveryRestartFindsWhatTheLastSaveHeld) {
    walk(800);
    // A walk that could hardly ever afford anything would pass without testing much, so at least
    // 41 purchases are required.
    EXPECT_GT(m_purchases, 40);
    EXPECT_THAT(rt::contentMisses().list(), testing::IsEmpty());
    EXPECT_THAT(storage.paths(), testing::Not(testing::Contains(testing::HasSubstr("damaged"))));
}

// Three seeds give three separate walks of 800 moves, each with a new player.
INSTANTIATE_TEST_SUITE_P(Seeds, RandomWalk, testing::Values(1, 2, 3));

} // namespace
