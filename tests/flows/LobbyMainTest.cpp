/*
 * Drives the lobby by taps and by direct calls of its handlers, then checks the menu, popup, deck,
 * list or drawing order that follows. SetUp starts the game before a test body runs, and the
 * bodies then write straight into the shared user data to reach a state that play would take long
 * to bring about. Menus, popups and requests take game time, so the tests let it pass with wait,
 * step or until before they look. Tests that go online call signIn before anything that sends a
 * request.
 */
#include "Game/lobby/LobbyMain.h"

#include "Game/battle/GameManager.h"
#include "Game/data/WorldInfo.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/data/units/Roster.h"
#include "Game/services/ToastRanking.h"
#include "content/art/menu_unit/gifts.h"
#include "runtime/Services.h"
#include "runtime/scene/Scene.h"
#include "tests/flows/Flow.h"
#include "tools/drive/Sprites.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// At home a tap here closes or opens the footer; from another menu it leads back home and opens
// the footer again.
constexpr rt::Vec2 footerMainButton{56, 1224};

class MainLobby : public test::Flow {
protected:
    void SetUp() override { start(); }

    // Hands out the live deck, so a change made through it is seen by the lobby's handlers at
    // once.
    static NormalBattleInfo& deck() { return *userData().m_normalBattle; }

    // That many special units, each with one copy.
    static std::vector<PlayerInfo*> own(std::size_t count) {
        // Takes units in the order of m_units. If fewer fit than asked for, the list is shorter,
        // so a test that indexes it relies on the tables holding enough common army units. The
        // pointers stay owned by the user data.
        std::vector<PlayerInfo*> owned;
        for (const auto& unit : userData().m_units) {
            if (owned.size() < count && unit->kind() == DataKind::Army && unit->rarity() == rarity::common) {
                userData().addItem(unit->id(), 1);
                owned.push_back(unit.get());
            }
        }
        return owned;
    }

    // The level alone is not enough: the base stats are worked out again after it, so that power
    // read next belongs to the new level.
    static void setLevel(PlayerInfo& unit, int level) {
        unit.set(UnitStat::Level, level);
        unit.calBaseStat();
    }

    static std::vector<PlayerInfo*> listed() {
        std::vector<PlayerInfo*> units;
        for (int entry = 0; entry < userData().m_playerList.count; ++entry)
            units.push_back(userData().getPlayerInList(entry));
        return units;
    }

    // A failed ASSERT leaves just this helper, not the test that called it, so the test runs on
    // without a session and fails further down as well.
    void signIn() {
        LobbyManager::loginStart();
        ASSERT_TRUE(until([] { return neighbour::online().isSignedIn(); }));
        game.wait(0.5);
    }
};

TEST_F(MainLobby, TheFooterOpensAgainAtHomeButStaysClosedWhenThePlayerClosesIt) {
    LobbyMain& main = lobbyMain();
    EXPECT_EQ(main.m_footer.state, FooterState::Open);
    // The footer starts open, so the first tap has to close it and the second to open it; the
    // order of the two states matters.
    for (const FooterState toggled : {FooterState::Closed, FooterState::Open}) {
        game.tap(footerMainButton);
        game.wait(1);
        EXPECT_EQ(main.m_footer.state, toggled);
    }

    // Going to a menu leaves the footer in Closing, a state apart from the Closed that the
    // player's own tap gives. That difference lets the way home open it again.
    main.doButtonFooterMenu(LobbyMenu::Party);
    game.wait(1);
    EXPECT_EQ(main.m_footer.state, FooterState::Closing);
    game.tap(footerMainButton);
    game.wait(1);
    EXPECT_EQ(main.menu(), LobbyMenu::ZombieLab);
    EXPECT_EQ(main.m_footer.state, FooterState::Open);

    // This time the way home is the back key instead of the footer's button, and the footer is
    // then closed by hand, which must end in Closed.
    main.doButtonDeck(0);
    game.wait(0.2);
    game.back();
    ASSERT_EQ(main.menu(), LobbyMenu::ZombieLab);
    main.doButtonShowFooterMenu();
    game.wait(1);
    EXPECT_EQ(main.m_footer.state, FooterState::Closed);
}

TEST_F(MainLobby, EachFooterButtonLeadsToItsMenu) {
    using enum LobbyMenu;
    const std::pair<const char*, LobbyMenu> buttons[] = {
        {"Party", Party},   {"Tech", Research},  {"Deploy", Deploy},   {"Shop", Shop},      {"World", WorldMap},
        {"Subway", Subway}, {"Boss", WorldBoss}, {"Recruit", Recruit}, {"Duel", HeroBattle}};
    signIn();
    // With a fresh top list the hero battle opens without a request.
    userData().m_heroBattle->m_rankingList.resize(1);
    // A fetch time of now is what makes the one-entry list above count as fresh.
    userData().m_heroBattle->m_lastFetch = app::FTGetNow();
    for (const UserStat opened : {UserStat::BattleBoostOpen, UserStat::MergeBoostOpen, UserStat::SubwayOpen,
                                  UserStat::WorldBossOpen, UserStat::RecruitOpen, UserStat::HeroBattleOpen})
        userData().set(opened, 1);
    // Stage 40 lies beyond 12, 15, 18 and 30, the stages that the locked modes name in
    // ALockedModeNamesItsStage.
    userData().set(UserStat::BestStage, 40);
    for (const auto& button : buttons) {
        SCOPED_TRACE(button.first);
        ASSERT_TRUE(game.tap(button.first));
        ASSERT_TRUE(until([&] { return lobbyMain().menu() == button.second; }));
        game.wait(0.5);
        // Goes home with the footer open, because the next button is found by its label and has to
        // be on the screen for that.
        lobbyMain().doButtonShowFooterMenu();
        game.wait(1.5);
    }
    game.tap(rt::Vec2{60, 60});
    EXPECT_EQ(lobbyMain().menu(), Return);
}

TEST_F(MainLobby, EachQuestButtonAndTheHeadersRankingsButtonOpenTheirPopup) {
    using enum LobbyPopup;
    const std::pair<rt::Vec2, LobbyPopup> buttons[] = {{{56, 814}, MainQuests},
                                                       {{56, 754}, SevenDayReward},
                                                       {{56, 694}, DailyQuests},
                                                       {{56, 580}, GuideQuest},
                                                       {{492, 36}, Rankings}};
    signIn();
    for (const auto& [point, opened] : buttons) {
        game.tap(point);
        ASSERT_EQ(lobbyMain().popup(), opened);
        // Rankings must stay the last entry: its popup is left open, and an entry after it would
        // not be tried.
        if (opened == Rankings)
            break;
        game.wait(0.5);
        game.back();
        ASSERT_TRUE(until([] { return lobbyMain().popup() == None; }));
        game.step();
    }
}

TEST_F(MainLobby, AnEmptySlotsMarkAndButtonFollowItToItsRank) {
    userData().m_options.showBattleInfo = false;
    // Slots 0 and 2 trade places in the rank order. Slot 2 is still locked, so a tap on its label
    // changes nothing, while the place tapped afterwards opens the deck change.
    std::swap(deck().m_rankOrder[0], deck().m_rankOrder[2]);
    game.step();
    ASSERT_TRUE(game.tap(deck().m_slotLabel[2]));
    EXPECT_EQ(lobbyMain().menu(), LobbyMenu::ZombieLab) << "that slot is locked";
    game.tap(rt::Vec2{260, 478});
    EXPECT_EQ(lobbyMain().menu(), LobbyMenu::DeckChange);
}

TEST_F(MainLobby, ALockedModeNamesItsStage) {
    // The blank before and the full stop after the number keep it from matching inside a longer
    // one: " 12." is not found in "112." or "120.".
    const std::pair<FooterSubMenu, const char*> modes[] = {{FooterSubMenu::Subway, " 12."},
                                                           {FooterSubMenu::WorldBoss, " 15."},
                                                           {FooterSubMenu::Recruit, " 18."},
                                                           {FooterSubMenu::HeroBattle, " 30."}};
    for (const auto& [entry, stage] : modes) {
        lobbyMain().doButtonFooterSubMenu(entry);
        EXPECT_THAT(popup().m_message, HasSubstr(stage));
        confirmPopup();
    }
    // Stage 12 is just enough for the subway: the message stays away at the named stage itself,
    // not from the one after it.
    userData().set(UserStat::BestStage, 12);
    lobbyMain().doButtonFooterSubMenu(FooterSubMenu::Subway);
    EXPECT_FALSE(popup().m_visible);
    EXPECT_EQ(lobbyMain().menu(), LobbyMenu::ZombieLab);
}

TEST_F(MainLobby, ATierIsAddedSwitchedAndTakenOutWhileThereIsRoom) {
    // Eight units are one more than the seven slots, so that the last one can be turned away even
    // from a fully opened deck.
    const auto units = own(8);
    // Copies + 2 counts the copies of tier 2, so this unit is owned in tiers 0 and 2 and can
    // switch between them.
    units[0]->set(UnitStat::Copies + 2, 1);
    for (PlayerInfo* unit : units)
        LobbyMain::doButtonAddSlot(deck(), *unit, 0);
    EXPECT_EQ(deck().getSlotCount(), 2) << "the third slot is locked";

    // Adding a unit that is already in the deck with another tier changes the tier in its place:
    // it stays in slot 0 and isInSlot, which gives the tier, now says 2. The same call once more
    // takes it out.
    LobbyMain::doButtonAddSlot(deck(), *units[0], 2);
    EXPECT_EQ(deck().getSlotIdx(units[0]), 0);
    EXPECT_EQ(deck().isInSlot(units[0]), 2);
    LobbyMain::doButtonAddSlot(deck(), *units[0], 2);
    EXPECT_EQ(deck().getSlot(0), nullptr);

    deck().m_slotOpen.fill(true);
    // Slot 0 was emptied above, so this clears the deck before all eight units are tried again.
    // Seven get in, and the eighth reports -1.
    LobbyMain::doButtonRemoveSlot(deck(), 1);
    for (PlayerInfo* unit : units)
        LobbyMain::doButtonAddSlot(deck(), *unit, 0);
    EXPECT_EQ(deck().getSlotCount(), 7);
    EXPECT_EQ(deck().isInSlot(units.back()), -1);

    // Clearing the deck in memory and loading it shows that the additions were stored without a
    // separate save.
    deck().reset();
    deck().load();
    EXPECT_EQ(deck().getSlot(6), units[6]);
}

TEST_F(MainLobby, CandidatesAreListedByPowerWithoutTroops) {
    const auto units = own(3);
    setLevel(*units[2], 500);
    // The unit that another one names as its LinkedId is left out of the candidates, so units[1]
    // is missing although it is owned.
    units[0]->set(UnitStat::LinkedId, units[1]->id());
    lobbyMain().setDeckChage(deck());
    EXPECT_THAT(listed(), ElementsAre(units[2], units[0]));
}

TEST_F(MainLobby, AnEmptyHeroDeckTakesTheStrongestThreeHoweverStrong) {
    const auto units = own(4);
    // The levels are 200, 40,000, 8,000,000 and 1,600,000,000. The last still fits an int; a fifth
    // unit would overflow it.
    for (int level = 1; PlayerInfo * unit : units)
        setLevel(*unit, level *= 200);
    // The number is 2 to the power of 32: a comparison that kept only the low 32 bits of the power
    // could rank this unit too low.
    ASSERT_GT(units[3]->getPower(), VXInteger("4294967296"));
    units[3]->set(UnitStat::Copies + 1, 1);

    HeroBattleInfo& heroes = *userData().m_heroBattle;
    LobbyMain::doEmptyHeroBattleSlotAutoSet();
    EXPECT_THAT(heroes.m_slotIndex, ElementsAre(units[3]->m_listIndex, units[2]->m_listIndex, units[1]->m_listIndex));
    EXPECT_EQ(heroes.isInSlot(units[3]), 1);

    // One slot is free now, but the deck is not empty, so the automatic choice must leave it at
    // two.
    LobbyMain::doButtonRemoveSlot(heroes, 0);
    LobbyMain::doEmptyHeroBattleSlotAutoSet();
    EXPECT_EQ(heroes.getSlotCount(), 2);
}

// The board keeps power in steps of ten thousand, which a new squad falls short of.
TEST_F(MainLobby, TheSquadPowerBoardShowsTheOwnSquadsPowerWhole) {
    signIn();
    PlayerInfo* unit = own(1).front();
    setLevel(*unit, 31);
    ASSERT_TRUE(deck().addSlot(unit));
    const std::string power = deck().getTotalPower().longText();
    // Holds the test's premise: below one step the board's own figure cannot give the exact power,
    // so the text must come from the deck itself.
    ASSERT_LT(deck().getTotalPower(), VXInteger(deckscore::powerUnit));

    lobbyMain().doButtonHeaderMenu(HeaderButton::Rankings);
    // Waits for the popup and for the end of its request, since a new request is refused while one
    // is running.
    ASSERT_TRUE(until([] { return lobbyMain().popup() == LobbyPopup::Rankings && !NormalBattleInfo::isNetBusy(); }));
    lobbyMain().doButtonChageRaking(RankingBoard::Power);
    ASSERT_TRUE(until([] { return !NormalBattleInfo::isNetBusy(); }));
    game.wait(1);
    EXPECT_EQ(deck().m_myRanking.m_power.displayText(), power);
}

TEST_F(MainLobby, NoRequestStartsWhileAnotherRuns) {
    signIn();
    // Gives the hero deck a unit it could take; without one its slots would stay empty whether or
    // not the busy mark is heeded.
    own(1);
    const ScopedValue busy(ToastRanking::Instance()->m_busy, true);
    lobbyMain().doButtonHeaderMenu(HeaderButton::Rankings);
    lobbyMain().doNetGoHeroBattle();
    lobbyMain().doButtonChangeSlotBack(*userData().m_heroBattle);
    EXPECT_EQ(lobbyMain().popup(), LobbyPopup::None);
    EXPECT_EQ(userData().m_heroBattle->getSlotCount(), 0);
    EXPECT_FALSE(userData().m_heroBattle->m_completion);
}

TEST_F(MainLobby, EarlierProgressIsOfferedGoldenKeysOnEntry) {
    // Checks that a new player counts as already rewarded and clears that mark in one go, so that
    // init has keys to offer.
    EXPECT_TRUE(std::exchange(userData().m_worlds->m_goldenKeyRewardGiven, false));
    userData().set(UserStat::BestStage, 149);
    lobbyMain().init();
    EXPECT_THAT(popup().m_message, HasSubstr("10 Golden Keys"));
}

TEST_F(MainLobby, TheOfflineRewardGoesBeforeAnyOffer) {
    // Both are pending, but one entry shows one popup: the offer keeps its mark and is left for a
    // later entry.
    userData().m_offline.ready = userData().m_offerOnEntry = true;
    lobbyMain().init();
    EXPECT_EQ(lobbyMain().popup(), LobbyPopup::OfflineReward);
    EXPECT_FALSE(userData().m_offline.ready);
    EXPECT_TRUE(userData().m_offerOnEntry);
}

TEST_F(MainLobby, TheOfferOnEntryIsTheFirstThatStillStands) {
    using enum LobbyPopup;
    UserDataManager& user = userData();
    // Keeps the time offer out of the choice.
    user.m_remote.timePackageOn = false;
    const auto enter = [&](int firstOfferWithdrawn, int eventOffer) {
        user.set(UserStat::FirstOfferWithdrawn, firstOfferWithdrawn);
        user.set(UserStat::EventOffer, eventOffer);
        // Set anew for each entry, because showing an offer uses the mark up.
        user.m_offerOnEntry = true;
        lobbyMain().init();
        return lobbyMain().popup();
    };
    // The first offer wins until it is withdrawn, whatever EventOffer says. After that 0 gives the
    // first event offer and 1 one of the three later ones, which of them being left open.
    EXPECT_EQ(enter(0, 1), FirstOffer);
    EXPECT_EQ(enter(1, 0), EventOffer);
    EXPECT_THAT(enter(1, 1), testing::AnyOf(EventOffer2, EventOffer3, EventOffer4));
    EXPECT_FALSE(user.m_offerOnEntry);
}

// The loading screen is drawn over all the lobby, the box of the flying bonus too.
TEST_F(MainLobby, TheFlyingBonusLiesUnderTheLoadingScreen) {
    constexpr int wingObject = 1;
    const VXGraphics* g = VXGraphics::Instance();
    const auto ordersOf = [](const auto& isWanted) {
        std::vector<int> orders;
        for (const rt::Scene::Item& item : rt::scene().items()) {
            // The kind is tested first because index points into the sprites for items of that
            // kind.
            if (item.kind == rt::Scene::Kind::Sprite && isWanted(rt::scene().sprites()[item.index]))
                orders.push_back(item.order);
        }
        return orders;
    };
    userData().m_flyBonuses.countdown = 0;
    game.wait(1);
    const auto wing = drive::imageLook(lobbyMain().m_menuAni, art::menuUnit::flyingBonus::row, 0, wingObject);
    ASSERT_TRUE(wing);
    const auto isWing = [&](const rt::Sprite& sprite) { return wing->shows(sprite); };
    ASSERT_FALSE(ordersOf(isWing).empty());

    gameManager().startCurrentStage();
    game.wait(0.5);
    ASSERT_EQ(gameManager().state(), BattleState::Loading);
    // The loading screen is known by its look: one opaque black sprite scaled to the whole screen.
    const std::vector<int> covers = ordersOf([&](const rt::Sprite& sprite) {
        return sprite.scale == rt::Vec2{g->m_width, g->m_height} && sprite.color == rt::Color{0, 0, 0, 255};
    });
    const std::vector<int> wings = ordersOf(isWing);
    ASSERT_EQ(covers.size(), 1);
    // The largest of an empty list is undefined, so the test must stop here if no wing is drawn
    // any more.
    ASSERT_FALSE(wings.empty());
    EXPECT_LT(std::ranges::max(wings), covers.front());
}

} // namespace
