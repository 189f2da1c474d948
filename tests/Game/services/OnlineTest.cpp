#include "Game/data/UserDataManager.h"
#include "Game/services/AdRouter.h"
#include "Game/services/PGLogin.h"
#include "Game/services/PluginAdFacebook.h"
#include "Game/services/PluginAdMob.h"
#include "Game/services/PluginAdUpltv.h"
#include "Game/services/PluginForReview.h"
#include "Game/services/PluginTallyfield.h"
#include "engine/core/VXSound.h"
#include "runtime/online/LocalAdNetwork.h"
#include "tests/support/TestRuntime.h"

#include <gmock/gmock.h>

namespace {

using Mode = rt::LocalAdNetwork::Mode;
using Network = rt::AdNetworkId;
using testing::ElementsAre;

class Online : public testing::Test {
protected:
    void settle() {
        // A fixed number of rounds ends even when no answer comes, which the tests of failing ads
        // need.
        for (int frame = 0; frame < 20; ++frame)
            runtime.deliverAnswers();
    }
    void requestAd() {
        adRouter::show([this] { ++rewards; }, "BATTLE_SPEED");
    }
    int logged(std::string_view part) const {
        return static_cast<int>(std::ranges::count_if(
            runtime.deviceLog, [&](const std::string& line) { return line.find(part) != line.npos; }));
    }

    test::TestRuntime runtime{test::Content::RealPack};
    int rewards = 0;
};

TEST_F(Online, EveryOrderPaysOncePerAdAndNeverInsideTheRequest) {
    for (const AdOrder order : {AdOrder::AdMobFirst, AdOrder::UnityFirst, AdOrder::FacebookFirst}) {
        userData().m_remote.adOrder = order;
        for (int ad = 0; ad < 3; ++ad) {
            rewards = 0;
            requestAd();
            // Checked before settle: the reward must come from a later callback and not from
            // within the request.
            EXPECT_EQ(rewards, 0);
            settle();
            EXPECT_EQ(rewards, 1);
        }
    }
    EXPECT_EQ(logged("SHOW_AD TYPE=BATTLE_SPEED"), 9);
    EXPECT_EQ(logged("af_ad_view"), 6);
    EXPECT_EQ(logged("m4tbxr") + logged("kq2wnd7tzb4p"), 0);
    EXPECT_TRUE(VXSound::Instance()->m_effectOn);
}

TEST_F(Online, FacebookGetsEveryThirdAd) {
    userData().m_remote.adOrder = AdOrder::FacebookFirst;
    // With a count of 3, ads 1 and 4 go to this network.
    userData().m_remote.adMaxCount = 3;
    std::vector<bool> turns;
    for (int ad = 0; ad < 5; ++ad) {
        requestAd();
        // Has to be read before settle, since the pending action is gone once the ad has finished.
        turns.push_back(static_cast<bool>(PluginAdFacebook::Instance()->m_action));
        settle();
    }
    EXPECT_THAT(turns, ElementsAre(true, false, false, true, false));
}

TEST_F(Online, AnAdThatFailsPaysNothingAndBlocksNothing) {
    // An ad that was opened but closed early pays nothing, and must not keep the next request from
    // starting.
    rt::adNetwork(Network::AdMob).setMode(Mode::ClosedEarly);
    requestAd();
    settle();
    for (const Network network : {Network::AdMob, Network::Facebook, Network::Unity})
        rt::adNetwork(network).setMode(Mode::Unavailable);
    // With ads removed the reward still needs a network that has an ad: nothing is paid while all
    // three are unavailable. Once one works, the reward is there inside the request, so no settle
    // follows below.
    userData().set(UserStat::AdsRemoved, 1);
    requestAd();
    settle();
    EXPECT_EQ(rewards, 0);

    rt::adNetwork(Network::Unity).setMode(Mode::Working);
    requestAd();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(logged("SHOW_AD_NO"), 1);
}

TEST_F(Online, OffersToRemoveAdsFourTimes) {
    std::vector<int> offers;
    for (int request = 1; request <= 200; ++request) {
        // Asked before each counted request, this placement must not advance the counter, or the
        // offers would shift. The gaps grow by ten, from 10 to 40, and after the fourth offer none
        // comes up to request 200.
        EXPECT_FALSE(adRouter::isOfferDue("OFF_LINE"));
        if (adRouter::isOfferDue("AUTO_MERGE"))
            offers.push_back(request);
    }
    EXPECT_THAT(offers, ElementsAre(10, 30, 60, 100));
}

TEST_F(Online, EffectsComeBackAfterOddAdCallbacks) {
    PluginAdMob* ads = PluginAdMob::Instance();
    // Leaving through a banner must not mute the effects, as no dismissal would follow to bring
    // them back.
    ads->adViewWillLeaveApplication(PluginAdMob::banner);
    EXPECT_TRUE(VXSound::Instance()->m_effectOn);
    ads->adViewWillPresentScreen(PluginAdMob::rewarded);
    // A second opening without a dismissal between them must still be undone by a single
    // dismissal.
    ads->adViewWillPresentScreen(PluginAdMob::rewarded);
    EXPECT_FALSE(VXSound::Instance()->m_effectOn);
    ads->adViewDidDismissScreen(PluginAdMob::rewarded);
    EXPECT_TRUE(VXSound::Instance()->m_effectOn);
}

TEST_F(Online, TheSpareServicesWork) {
    PluginAdUpltv* mediation = PluginAdUpltv::Instance();
    mediation->init();
    mediation->setAdUpltvCallbacks();
    mediation->m_action = [this] { ++rewards; };
    mediation->show("video");
    settle();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(logged("7f3e91c0b5d2"), 0);

    PluginTallyfield::Instance()->log("EMPTY", {});
    // An event without parameters is not logged, and one with a parameter is.
    PluginTallyfield::Instance()->log("FULL", {{"level", "3"}});
    EXPECT_EQ(logged("EMPTY"), 0);
    EXPECT_EQ(logged("FULL"), 1);
}

TEST_F(Online, AsksForAReviewOnFewAndDistantDays) {
    std::vector<int> prompts;
    // Each step adds to the last, so the prompts are asked for on days 0, 1, 3 and 8. The counts
    // are running totals: days 0 and 3 show one.
    for (const int daysLater : {0, 1, 2, 5}) {
        runtime.clock.advance(std::chrono::days(daysLater));
        PluginForReview::Instance()->show();
        prompts.push_back(logged("review"));
    }
    EXPECT_THAT(prompts, ElementsAre(1, 1, 2, 2));
}

TEST_F(Online, ReadsScoresAndAchievementsOfAnyShape) {
    PGLogin* account = PGLogin::Instance();
    account->m_displayName = "AB";
    // Entries that cannot be read keep their places, so the player is at index 2. The invisible
    // character in the name is ignored in the comparison, and a rank of 4.9 becomes 4. The object
    // in the second reply is no list and changes nothing.
    account->onPlayerCenteredScores({}, R"([7, {"rank": "x"}, {"holder_display_name": "A\u200bB", "rank": 4.9}])");
    account->onPlayerCenteredScores({}, R"({"rank": 1})");
    EXPECT_EQ(account->m_rankings.size(), 3u);
    EXPECT_EQ(account->m_myRankIndex, 2);
    EXPECT_EQ(account->m_myRank, 4);

    PlatformAchievement& record = userData().m_achievements[3];
    record.name = "merges";
    account->connect();
    settle();
    account->incrementAchievement("merges", 5);
    account->incrementAchievement("unknown", 9);
    // A lower value after 5 does not reduce the progress, and the unknown name before it has no
    // effect.
    account->setAchievement("merges", 2);
    account->loadAchievements();
    settle();
    EXPECT_EQ(record.reported, 5);
}

} // namespace
