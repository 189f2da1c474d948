/*
 * Drives the running lobby by taps, back keys and direct calls, and reads the outcome from the
 * texts on screen and from user data. SetUp() brings the game past loading; the tests then
 * alternate actions with waits, since popups, rewards and messages move on as game time passes. An
 * Overlay paints what the current screen does not draw itself. TearDown() adds a check to every
 * test: the list of content misses must be empty.
 */
#include "Game/battle/GameManager.h"
#include "Game/data/DataId.h"
#include "Game/data/GameTables.h"
#include "Game/data/units/PlayerInfo.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/screens/LobbyZombieLab.h"
#include "engine/graphics/VXGraphics.h"
#include "runtime/ContentMisses.h"
#include "runtime/Services.h"
#include "runtime/scene/Scene.h"
#include "tests/flows/Flow.h"

namespace {

using testing::HasSubstr;
using testing::IsEmpty;

class LobbyRoot : public test::Flow {
protected:
    static constexpr int rareUnit = 1037;

    // Paints over the current screen, for what no screen draws.
    struct Overlay : VXUICanvas {
        void paint() override {
            below->paint();
            draw();
        }
        VXUICanvas* below = nullptr;
        std::function<void()> draw;
    };

    void SetUp() override {
        start();
        ASSERT_TRUE(until([] { return gameManager().m_state != BattleState::Loading; }));
        game.wait(1);
    }
    void TearDown() override { EXPECT_THAT(rt::contentMisses().list(), IsEmpty()); }

    // Matches any part of a label, so a short number is also found inside a longer one. The two
    // amounts the tests look for, 321 and 654, do not contain each other.
    static bool shows(std::string_view part) {
        return std::ranges::any_of(rt::scene().visibleTexts(),
                                   [&](const auto& label) { return label.text.find(part) != part.npos; });
    }
    static std::int64_t jewels() { return userData().wallet(Wallet::Jewel).get().getInt64(); }
    void drawEveryFrame(std::function<void()> draw) {
        overlay.draw = std::move(draw);
        // Call this once per test: a second call would find the overlay as the current screen and
        // make it its own below, and paint() would recurse without end. To draw something else
        // later, assign overlay.draw.
        overlay.below = std::exchange(lobbyRoot().m_currentScreen, &overlay);
    }

    LobbyManager& root = lobbyRoot();
    Overlay overlay;
};

TEST_F(LobbyRoot, AReleasedTitleFreesNobodyElsesArt) {
    const auto loadedArt = [] {
        std::vector<std::string> names;
        for (const std::string_view name : {"title", "login", "loading", "popup", "menu_unit"}) {
            if (VXGraphics::Instance()->findAnimation(name))
                names.emplace_back(name);
        }
        return names;
    };
    for (const bool reloadResources : {true, false, true}) {
        root.returnToTitle(reloadResources);
        // Taken right after the return, before the title has been given time to run, so that a
        // later difference is the title's doing.
        const auto before = loadedArt();
        ASSERT_TRUE(until(isWaitingForTouch));
        EXPECT_EQ(loadedArt(), before);
        start();
        game.wait(2);
        EXPECT_EQ(lobbyMain().menu(), LobbyMenu::ZombieLab);
    }
}

TEST_F(LobbyRoot, OnlyTheMessageBoxAnswersWhileItIsUp) {
    constexpr rt::Vec2 giftButton{53, 755};
    int spent = 0;
    LobbyManager::doJewelUseYesNoPopup(1500, [&] { ++spent; });
    game.wait(0.5);
    EXPECT_THAT(popup().m_message, HasSubstr("1500"));
    game.tap(giftButton);
    EXPECT_EQ(lobbyMain().popup(), LobbyPopup::None);

    // There is no wait between the two keys, so the second comes right after the first has
    // answered the box. It must neither reach the lobby nor run the Yes action.
    game.back();
    game.back();
    game.wait(0.5);
    EXPECT_FALSE(popup().m_visible) << "the second key asked to quit";
    EXPECT_EQ(spent, 0);

    LobbyManager::doJewelUseYesNoPopup(1500, [&] { ++spent; });
    game.wait(0.5);
    ASSERT_TRUE(game.tap("Yes"));
    EXPECT_FALSE(game.tap("Yes"));
    game.wait(0.5);
    EXPECT_EQ(spent, 1);

    root.doGoJewelShopPopup();
    game.wait(0.5);
    ASSERT_TRUE(game.tap("Yes"));
    EXPECT_TRUE(until([] { return lobbyMain().menu() == LobbyMenu::Shop; }));
}

TEST_F(LobbyRoot, AnActionMayOpenTheNextBoxOfAnyKind) {
    std::string log;
    // This action opens the second box while it is itself running, and then still reads its
    // captured word. At 64 characters the string lives on the heap, so the running action has to
    // be kept alive until it returns. The first answer logs "a" and the second "b".
    popup().tell("first", [&, word = std::string(64, 'a')] {
        popup().tell("second", [&] { log += "b"; });
        log += word.back();
    });
    confirmPopup();
    EXPECT_TRUE(shows("second"));
    confirmPopup();
    EXPECT_EQ(log, "ab");

    using enum PopupType;
    // The back key counts as No, the second action, except for Notice, where it runs the first.
    const std::pair<PopupType, std::string_view> backKeyPresses[] = {
        {Message, "no"}, {GoldCount, "no"}, {JewelCount, "no"}, {Notice, "yes"}, {Menu, "no"}};
    for (const auto& [type, answer] : backKeyPresses) {
        popup().setPopup(type, PopupButtons::YesNo,
                         "A question that is too long for one line, and so is wrapped to fit its box.");
        popup().m_number = 12345;
        popup().setButtonAction0([&] { log = "yes"; });
        popup().setButtonAction1([&] { log = "no"; });
        game.wait(0.5);
        log.clear();
        game.back();
        game.wait(0.5);
        EXPECT_EQ(log, answer);
    }
}

TEST_F(LobbyRoot, RewardsArePaidAtOnceAndShownThreeToAPage) {
    for (PagedRewardPopup* rewards : {&root.m_normalRewards, &root.m_buyRewards}) {
        const std::int64_t before = jewels();
        rewards->reset();
        // Seven entries fill pages of 3, 3 and 1. The honor coins come fourth, so their 654
        // appears with page two, and the jewels come twice, which pays 2 * 321 = 642.
        for (const int id :
             {item::jewel, rareUnit, item::skillStone, item::honorCoin, item::cell, item::serum, item::jewel})
            rewards->add(id, id == item::honorCoin ? 654 : 321);
        rewards->open("Spoils");
        EXPECT_EQ(jewels(), before + 642);

        // Counted from open(), the checks fall at 2.3 s on page one, 3.5 s on page two, 6 s on the
        // last page and 7.2 s after the end.
        game.wait(2.3);
        EXPECT_TRUE(shows("Spoils") && shows("321") && !shows("654"));
        game.wait(1.2);
        EXPECT_TRUE(shows("654"));
        game.wait(2.5);
        EXPECT_EQ(rewards->shownCount(), 1);
        game.wait(1.2);
        EXPECT_FALSE(rewards->isPending() || shows("Spoils"));
        EXPECT_EQ(jewels(), before + 642);
    }
}

TEST_F(LobbyRoot, GoldenKeysWaitForTheSpecialRewardsAndThenFlyToTheFooter) {
    // The keys are given first and yet must wait: their timer still stands at 0 after 2.5 s, while
    // the special rewards go by one at a time.
    root.giveReward(RewardPopup::GoldenKey, item::goldenKey, 987, "");
    root.resetSpecialReward();
    root.addSpecialReward(item::soulStone, 321);
    root.addSpecialReward(item::skillStone, 654);
    root.setSpecialRewardCanvas("Spoils");
    game.wait(1);
    EXPECT_TRUE(shows("321") && !shows("654"));
    game.wait(1.5);
    EXPECT_TRUE(shows("654") && !shows("321"));
    EXPECT_EQ(root.m_goldenKeyRewards.m_timer, 0);

    ASSERT_TRUE(until([&] { return !root.m_specialRewards.isPending(); }));
    game.wait(1);
    EXPECT_TRUE(shows(tables().getName(item::goldenKey)));
    game.wait(1.3);
    EXPECT_TRUE(root.m_goldenKeyRewards.isPending());
    EXPECT_TRUE(game.waitUntil([&] { return !root.m_goldenKeyRewards.isPending(); }, 3));
}

TEST_F(LobbyRoot, RewardsThatWereNeverShownDoNotHoldUpGoldenKeys) {
    root.resetBuyReward();
    // Added but never opened, so it must not count as a display that the keys have to wait for.
    root.addBuyReward(item::gold, 1);
    root.giveReward(RewardPopup::GoldenKey, item::goldenKey, 1, "");
    EXPECT_TRUE(until([&] { return !root.m_goldenKeyRewards.isPending(); }));
}

TEST_F(LobbyRoot, ASummonEndsByItselfOrSoonerByTapsAndLeavesNoArtBehind) {
    constexpr rt::Vec2 anywhere{360, 900};
    PlayerInfo* unit = userData().findUnit(rareUnit);
    unit->set(UnitStat::Stars, 6);
    unit->m_firstObtained = true;
    // A failed ASSERT_TRUE in here leaves only the lambda, and the test itself goes on.
    const auto summon = [&] {
        root.setSummonCanvas(unit);
        root.m_lobbyZombieLab->setState(ZombieLabView::Summon);
        ASSERT_TRUE(until([] { return shows(LobbyManager::getGradeTitle(2)); }));
    };
    const auto isOver = [&] { return root.m_lobbyZombieLab->m_state == ZombieLabView::Board; };

    summon();
    // Left alone, a summon must last more than 2 s from the moment its title shows, and be over
    // within 4 s.
    EXPECT_FALSE(game.waitUntil(isOver, 2));
    EXPECT_TRUE(shows(tables().getName(rareUnit)));
    EXPECT_TRUE(game.waitUntil(isOver, 2));

    summon();
    game.tap(anywhere);
    game.tap(anywhere);
    EXPECT_TRUE(game.waitUntil(isOver, 1));
    EXPECT_FALSE(VXGraphics::Instance()->findAnimation(unit->m_aniName));
}

TEST_F(LobbyRoot, EveryUnitAndCurrencyHasAnIconAndATooltip) {
    drawEveryFrame([] {
        int place = 0;
        const auto next = [&] {
            // Eight icons go in a row: place 9 gives row 1, column 1 and so the point 135, 160.
            const auto [row, column] = std::div(place++, 8);
            return rt::Vec2{45 + 90.0f * column, 60 + 100.0f * row};
        };
        for (const auto& unit : userData().m_units) {
            if (unit->kind() == DataKind::Army)
                LobbyManager::drawPlayerIcon(next(), *unit, 0.9f, place % 5 == 0);
        }
        for (int id = item::gold; id <= item::goldenKey; ++id)
            LobbyManager::drawItemIcon(next(), id, 0.9f);
    });
    // One frame draws every icon. Nothing is expected here, because the check for missing content
    // is the one in TearDown().
    game.step();

    overlay.draw = [] { lobbyRoot().drawSmallItemInfo(); };
    root.m_infoPopup.doButtonShowSmallItemInfo(rareUnit);
    game.wait(0.5);
    EXPECT_TRUE(shows(tables().getName(rareUnit)));
    game.back();
    EXPECT_TRUE(until([] { return gameManager().m_state != BattleState::WonItemInfo; }));
}

TEST_F(LobbyRoot, MessagesAreShownInTurn) {
    LobbyMessages& messages = root.m_messages;
    VXGraphics::Instance()->loadAniData("common_mainmenu", 1);
    drawEveryFrame([&] {
        messages.drawMessage();
        messages.drawQuestMessage();
        messages.drawBroadCasttMessage();
    });
    messages.setMessage("first note", 0);
    messages.setMessage("second note", 0);
    messages.setQuestMessage("a quest", 0);
    messages.setBroadCastMessage("old news", 0, {}, false, 0, 0);
    game.wait(0.6);
    EXPECT_TRUE(shows("first note") && shows("a quest") && shows("old news") && !shows("second note"));
    EXPECT_TRUE(until([] { return shows("second note"); }));
    EXPECT_TRUE(until([&] { return messages.m_messages.empty() && messages.m_questMessages.empty(); }));

    messages.setBroadCastMessage("announcement", 1, {}, true, 1, 2);
    userData().m_guideBanner = {.pending = true, .quest = &userData().m_guideQuests.front()};
    game.wait(1.5);
    int showings = 0;
    bool wasShown = false;
    // Counts the changes from hidden to shown, not the frames: hidden, shown, shown, hidden, shown
    // makes 2. std::exchange() runs only while the text is visible.
    EXPECT_TRUE(until([&] {
        const bool isShown = shows("announcement");
        showings += isShown && !std::exchange(wasShown, true);
        wasShown = isShown;
        return messages.m_broadcasts.empty();
    }));
    EXPECT_EQ(showings, 3);
    EXPECT_FALSE(userData().m_guideBanner.pending);

    // FILETIME counts steps of 100 ns from 1601, so 2^62 lies some 14,600 years after that. The
    // message must not be shown before its time.
    const _FILETIME farAhead = app::ULL2FT(std::uint64_t{1} << 62);
    messages.setBroadCastMessage("later", 0, farAhead, false, 0, 0);
    EXPECT_FALSE(game.waitUntil([] { return shows("later"); }, 2));
}

} // namespace
