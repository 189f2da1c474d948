/*
 * Checks what the party screen does to units, wallets and the deck when they are levelled,
 * evolved, disassembled or lent as troops. A test gives itself units with own(), sets the exact
 * balance it needs and mostly calls the button handlers of LobbyParty directly, without looking
 * for the buttons on screen. reload() then replaces the state in memory with the saved one, so an
 * expectation after it also proves that the change was saved.
 */
#include "Game/screens/LobbyParty.h"

#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/data/units/Roster.h"
#include "Game/lobby/LobbyMain.h"
#include "content/tables/unit.h"
#include "tests/flows/Flow.h"

namespace {

using testing::ElementsAre;
using Copies = std::array<int, gradeCount>;
namespace ids = table::unit::ids;

constexpr rt::Vec2 firstLevelUpButton{622, 764};

class Party : public test::Flow {
protected:
    void SetUp() override {
        start();
        lobbyMain().doButtonFooterMenu(LobbyMenu::Party);
    }

    static LobbyParty& party() { return *lobbyRoot().m_lobbyParty; }
    static NormalBattleInfo& deck() { return *userData().m_normalBattle; }
    static VXInteger balance(Wallet wallet) { return userData().wallet(wallet).get(); }

    // The stated copies overwrite whatever addItem() gave, so the default {1} means one copy of
    // grade 0 and none of the others. The party is set up again afterwards, so that its list takes
    // in the unit. Calling this again for the same id resets its copies.
    PlayerInfo& own(int id, Copies copies = {1}) {
        userData().addItem(id, 1);
        PlayerInfo& unit = *userData().findUnit(id);
        for (int grade = 0; grade < gradeCount; ++grade)
            unit.set(UnitStat::Copies + grade, copies[grade]);
        party().init();
        game.step();
        return unit;
    }

    static Copies copiesOf(const PlayerInfo& unit) {
        Copies copies{};
        for (int grade = 0; grade < gradeCount; ++grade)
            copies[grade] = roster::copies(unit, grade);
        return copies;
    }

    static std::vector<int> listed() {
        std::vector<int> units;
        for (int entry = 0; entry < userData().m_playerList.count; ++entry)
            units.push_back(userData().getPlayerInList(entry)->id());
        return units;
    }

    // Forgets whatever has not been saved.
    static void reload() {
        // The tests go on using PlayerInfo references taken before this call, so loading has to
        // refill the existing records and not replace them.
        ASSERT_TRUE(userData().loadUnitData());
        ASSERT_TRUE(deck().load());
    }

    void answerYes() {
        // The box gets half a second before the tap. Waiting for it to vanish afterwards keeps it
        // from catching whatever the test does next.
        game.wait(0.5);
        ASSERT_TRUE(game.tap("Yes"));
        ASSERT_TRUE(until([] { return !popup().m_visible; }));
    }
};

TEST_F(Party, ATapOnLevelUpIsPaidAndSavedAtOnce) {
    PlayerInfo& unit = own(ids::sarge);
    // The first tap pays the cost and leaves 1 gold. The second cannot be paid from that, so the
    // saved level is 2 and not 3.
    userData().wallet(Wallet::Gold).set(unit.getLevelupCost() + 1);
    game.step();
    game.tap(firstLevelUpButton);
    EXPECT_EQ(balance(Wallet::Gold), 1);
    game.tap(firstLevelUpButton);
    reload();
    EXPECT_EQ(unit.level(), 2);
}

TEST_F(Party, ALongHoldStridesFromMultiplesOfFiveUntilTheGoldRunsOut) {
    PlayerInfo& unit = own(ids::sarge);
    userData().wallet(Wallet::Gold).set("1000000000000");
    VXGraphics* g = VXGraphics::Instance();
    // The handler is called directly and no frame is stepped in between, so this frame time holds
    // for all the runs below.
    g->m_deltaTime = 0.07f;
    const auto runs = [&](int count) {
        std::vector<int> levels;
        for (int run = 0; run < count; ++run) {
            party().doButtonLevelup(unit, 1);
            levels.push_back(unit.level());
        }
        return levels;
    };
    // Single levels lead up to 5, a multiple of five, and only from there does the hold stride by
    // five, to 10 and 15.
    EXPECT_THAT(runs(6), ElementsAre(2, 3, 4, 5, 10, 15));

    g->m_tutorialFocus.on = true;
    // With the tutorial focus on, the same hold goes up by single levels, although 15 is a
    // multiple of five.
    EXPECT_THAT(runs(5), ElementsAre(16, 17, 18, 19, 20));
    g->m_tutorialFocus.on = false;

    userData().wallet(Wallet::Gold).set(0);
    EXPECT_THAT(runs(1), ElementsAre(20));
    userData().wallet(Wallet::Gold).set("1000000000000");
    // 20 is a multiple of five too, so 21 instead of 25 shows that the run without gold ended the
    // long hold.
    EXPECT_THAT(runs(2), ElementsAre(21, 22));
}

TEST_F(Party, AResearchForJewelsAsksFirstAndIsSavedWithItsZombie) {
    PlayerInfo& zombie = *userData().findUnit(army::firstLabZombie);
    LabInfo& research = userData().m_snorterResearch.front();
    research.set(ResearchStat::OpenCurrency, item::jewel);
    // Exactly the price, so the balance must end at 0. The level has to stay 0 until the question
    // is answered.
    userData().wallet(Wallet::Jewel).set(research.nextPrice());

    party().doButtonSnorterLevelupPopup(zombie, research);
    EXPECT_EQ(research.level(), 0);
    answerYes();
    reload();
    EXPECT_EQ(research.level(), 1);
    EXPECT_EQ(zombie.level(), 2);
    EXPECT_EQ(balance(Wallet::Jewel), 0);
}

TEST_F(Party, EvolvingTakesItsPriceAndPromotesTheUnitWhereItServes) {
    // Two copies of grade 2 become one of grade 3, so {1, 0, 2, 0} ends as {1, 0, 0, 1}. The deck
    // slot and the leader's link must both move up to grade 3.
    PlayerInfo& inDeck = own(ids::sarge, {1, 0, 2, 0});
    PlayerInfo& troop = own(ids::rifleman, {1, 0, 2, 0});
    PlayerInfo& leader = own(ids::sniper, {0, 1});
    LobbyParty::doButtonAddSlot(inDeck, 0);
    roster::toggleTroop(leader, troop, 0);

    for (PlayerInfo* unit : {&inDeck, &troop}) {
        // One stone short, the evolution must be refused and the popup stay open; the stone added
        // below makes the price exact.
        userData().wallet(Wallet::SoulStone).set(unit->getEvolutionCost(2) - 1);
        party().doButtonShowUnitInfo(*unit, 2, false);
        party().doButtonShowEvolutionPopup();
        party().doButtonEvolution(*unit);
        EXPECT_EQ(party().view(), PartyView::EvolutionPopup);

        userData().addSoulStone(1);
        party().doButtonEvolution(*unit);
        ASSERT_EQ(party().view(), PartyView::EvolutionEffect);
        ASSERT_TRUE(until([] { return party().view() == PartyView::EvolutionPopup; }));
        EXPECT_EQ(balance(Wallet::SoulStone), 0);
    }
    reload();
    EXPECT_THAT(copiesOf(inDeck), ElementsAre(1, 0, 0, 1));
    EXPECT_EQ(deck().isInSlot(&inDeck), 3);
    EXPECT_EQ(leader.get(UnitStat::LinkedGrade), 3);
}

TEST_F(Party, DisassemblySparesTheLastCopyOfTheBestGrade) {
    const std::pair<Copies, Copies> cases[] = {
        {{1, 0, 0, 0}, {1, 0, 0, 0}},
        {{3, 0, 0, 0}, {1, 0, 0, 0}},
        {{1, 0, 1, 0}, {0, 0, 1, 0}},
        {{2, 1, 0, 2}, {0, 0, 0, 1}},
    };
    for (const auto& [before, after] : cases) {
        PlayerInfo& unit = own(ids::sarge, before);
        // Slot 0 is emptied and filled again, so that every case starts with its own unit state in
        // the deck.
        LobbyParty::doButtonRemoveSlot(0);
        LobbyParty::doButtonAddSlot(unit, 0);
        VXInteger stones = balance(Wallet::SoulStone);
        party().doButtonShowUnitInfo(unit, 0, false);
        party().doButtonShowDisassemblyPopup();
        for (int grade = 0; grade < gradeCount; ++grade) {
            party().doButtonRemoveDisassemble(grade);
            // Taps once more than there are copies, so the surplus tap must be refused, as must
            // the one that would take the last copy of the best grade.
            for (int tap = 0; tap <= before[grade]; ++tap)
                party().doButtonAddDisassemble(grade);
            stones += (before[grade] - after[grade]) * unit.getDisassemblyMeterialCount(grade);
        }
        party().doButtonDisassemble(unit);
        // The second call must find nothing left to take, or the copies and stones below would be
        // off.
        party().doButtonDisassemble(unit);
        reload();
        EXPECT_EQ(copiesOf(unit), after);
        EXPECT_EQ(balance(Wallet::SoulStone), stones);
        EXPECT_EQ(deck().isInSlot(&unit), roster::bestGrade(unit));
    }
}

TEST_F(Party, ATroopLeavesTheDeckForGoodAndServesOneLeaderAtATime) {
    PlayerInfo& weaker = own(ids::rifleman, {1, 1});
    PlayerInfo& troop = own(ids::sarge, {1, 0, 0, 1});
    own(ids::bouncer);
    PlayerInfo& first = own(ids::sniper, {0, 1});
    PlayerInfo& second = own(ids::fencer, {0, 1});
    LobbyParty::doButtonAddSlot(troop, 0);

    party().doButtonShowTroopInfo(first, LobbyParty::bestGrade, false);
    // The bouncer and both leaders are left out, and the troop with grade 3 comes before the
    // weaker one, though that was owned first.
    EXPECT_THAT(listed(), ElementsAre(troop.id(), weaker.id()));
    // For a unit in the deck this first asks. Yes only takes it out of the deck; lending it needs
    // another tap.
    party().doButtonAddTroop(troop, 0);
    answerYes();
    reload();
    EXPECT_EQ(deck().getSlotIdx(&troop), -1);
    EXPECT_EQ(roster::troopOf(first), nullptr);

    party().doButtonAddTroop(troop, 0);
    // Another grade of the same troop changes the link from 0 to 3. Tapping the linked grade
    // again, as at the end of this test, releases the troop.
    party().doButtonAddTroop(troop, 3);
    reload();
    EXPECT_EQ(roster::troopOf(first), &troop);
    EXPECT_EQ(first.get(UnitStat::LinkedGrade), 3);

    party().doButtonCloseTroop();
    EXPECT_EQ(listed().size(), 5u);
    party().doButtonShowTroopInfo(second, LobbyParty::bestGrade, false);
    party().doButtonAddTroop(troop, 3);
    EXPECT_EQ(roster::borrowerOf(troop), &second);
    party().doButtonAddTroop(troop, 3);
    reload();
    EXPECT_EQ(roster::borrowerOf(troop), nullptr);
}

TEST_F(Party, EveryWayBackToTheListFreesTheUnitsAnimation) {
    PlayerInfo& unit = own(ids::sniper, {0, 1});
    const auto isLoaded = [&] { return VXGraphics::Instance()->findAnimation(unit.m_aniName) != nullptr; };

    party().doButtonShowTroopInfo(unit, LobbyParty::bestGrade, false);
    EXPECT_TRUE(isLoaded());
    party().doButtonCloseTroop();
    EXPECT_FALSE(isLoaded());

    party().doButtonShowUnitInfo(unit, LobbyParty::bestGrade, false);
    party().doButtonSetTroop(unit);
    // Opened from the unit info, the troop view returns there, and the animation is freed only
    // when that is hidden too.
    party().doButtonCloseTroop();
    EXPECT_EQ(party().view(), PartyView::UnitInfo);
    party().doButtonHideUnitInfo();
    EXPECT_FALSE(isLoaded());
}

TEST_F(Party, ASkillIsSoldOnlyFromTheGradeThatUsesIt) {
    // It has no second active skill, so its second passive is the third on the panel but comes with the fourth grade.
    PlayerInfo& unit = own(ids::sarge, {0, 0, 1, 0});
    userData().addEnchantStoneSkill(10);
    party().doButtonShowUnitInfo(unit, LobbyParty::bestGrade, false);
    // The buttons are registered as the panel is drawn, so a frame has to pass before they can be
    // counted.
    game.step();
    const auto buttons = VXGraphics::Instance()->m_buttons.registered();
    const auto enchantAndSkills = std::ranges::count_if(buttons, &VXBUTTON::repeat);
    EXPECT_EQ(enchantAndSkills, 1 + 2);
}

} // namespace
