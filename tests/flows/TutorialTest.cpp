#include "Game/battle/DialogueManager.h"
#include "Game/data/GameTables.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/data/units/PlayerInfo.h"
#include "Game/lobby/LobbyMain.h"
#include "content/art/menu_unit/boosts.h"
#include "content/art/menu_unit/footer.h"
#include "content/art/menu_unit/header.h"
#include "content/art/menu_unit/lab_controls.h"
#include "content/tables/base_data.h"
#include "engine/graphics/VXGraphics.h"
#include "runtime/ContentMisses.h"
#include "tests/flows/Flow.h"
#include "tools/drive/Autoplay.h"

#include <fmt/format.h>

namespace {

namespace ui = art::menuUnit;
using drive::Look;

class Tutorial : public test::Flow {
protected:
    static bool isRunning() { return dialogueManager().m_tutorialOn; }

    [[nodiscard]] bool playUntil(const std::function<bool()>& isDone) {
        for (const double end = game.secondsPlayed() + 3 * patience; !isDone(); player.takeTurn()) {
            if (game.secondsPlayed() > end)
                return false;
        }
        return true;
    }

    drive::Autoplay player{game};
};

TEST_F(Tutorial, TheFirstOneLeavesATrainedUnitInTheSquadAndHoldsTimeAwayBack) {
    ASSERT_TRUE(playUntil([] { return dialogueManager().m_row > firstTutorial::firstMerge; }));
    EXPECT_LT(game.secondsPlayed(), 60);

    game.away(3600);
    EXPECT_EQ(lobbyMain().popup(), LobbyPopup::None);
    ASSERT_TRUE(playUntil([] { return !isRunning(); }));
    EXPECT_TRUE(until([] { return lobbyMain().popup() == LobbyPopup::OfflineReward; }));

    const PlayerInfo* starter = userData().m_normalBattle->getSlot(0);
    ASSERT_TRUE(starter);
    EXPECT_GE(starter->level(), 31);
}

TEST_F(Tutorial, ALanguageChangeInTheMiddleLeavesATitleThatStartsTheGame) {
    ASSERT_TRUE(playUntil([] { return dialogueManager().m_row > firstTutorial::firstMerge; }));
    lobbyMain().doChangeLanguage(Language::German);
    ASSERT_TRUE(until(isWaitingForTouch));
    EXPECT_FALSE(VXGraphics::Instance()->m_tutorialFocus);

    touchTitle();
    EXPECT_TRUE(until(isInLobby));
    EXPECT_EQ(rt::contentMisses().count(), 0);
}

// A popup opened while the cannon is pointed at would hide what the next step points at, where no touch could close it.
TEST_F(Tutorial, TheHeaderOpensNoPopupWhileItRuns) {
    ASSERT_TRUE(playUntil([] { return dialogueManager().m_row > firstTutorial::cannonReady; }));
    const rt::Vec2 optionsButton{684, 36};
    game.tap(optionsButton);
    game.wait(1);
    EXPECT_NE(lobbyMain().popup(), LobbyPopup::Options);
}

struct Lesson {
    int script;
    UserStat opened;
    std::vector<Look> pointsAt;
};

class LaterTutorial : public Tutorial, public testing::WithParamInterface<Lesson> {};

// The banner of a lost stage and a footer on its way in both move the buttons' places.
TEST_P(LaterTutorial, PointsAtItsButtonsAndEnds) {
    const Lesson& lesson = GetParam();
    start();
    for (const UserStat flag : {UserStat::BattleBoostOpen, UserStat::MergeBoostOpen, UserStat::SubwayOpen,
                                UserStat::WorldBossOpen, UserStat::RecruitOpen, UserStat::HeroBattleOpen})
        userData().set(flag, flag == lesson.opened ? 0 : 1);
    userData().set(UserStat::BestStage, tables().baseData(table::baseData::heroBattleStage));
    lobbyMain().doShowMissionFailPopup();
    lobbyMain().doButtonShowFooterMenu();
    ASSERT_TRUE(until(isRunning));
    EXPECT_EQ(dialogueManager().m_script, lesson.script);

    const DialogueManager& tutorial = dialogueManager();
    for (const Look& look : lesson.pointsAt) {
        ASSERT_TRUE(playUntil([&] { return tutorial.m_state == DialogueState::Focus; }));
        game.wait(1);
        const VXBUTTON* button = VXGraphics::Instance()->m_buttons.find(tutorial.m_focusIndex);
        EXPECT_TRUE(button && look.fits(*button)) << "row " << tutorial.m_row;
        player.takeTurn();
    }
    ASSERT_TRUE(playUntil([] { return !isRunning(); }));
    EXPECT_EQ(userData().m_battleBoost.on, lesson.opened == UserStat::BattleBoostOpen);
    EXPECT_EQ(userData().m_zombieLab->m_fullAuto, lesson.opened == UserStat::MergeBoostOpen);
    EXPECT_EQ(rt::contentMisses().count(), 0);
}

constexpr Look closeOffer{ui::labOffer::row, ui::labOffer::closeButton};

INSTANTIATE_TEST_SUITE_P(
    , LaterTutorial,
    testing::Values(Lesson{1,
                           UserStat::BattleBoostOpen,
                           {{ui::boostRunning::row}, {ui::boosts::row, ui::boosts::adButton}, closeOffer}},
                    Lesson{2,
                           UserStat::MergeBoostOpen,
                           {{ui::labPlaceDial::row, ui::labPlaceDial::back},
                            {ui::labOffer::row, ui::labOffer::adButton},
                            closeOffer}},
                    Lesson{3, UserStat::SubwayOpen, {{ui::footer::row, ui::footer::subwayButton}}},
                    Lesson{4, UserStat::WorldBossOpen, {{ui::footer::row, ui::footer::worldBossButton}}},
                    Lesson{5, UserStat::RecruitOpen, {{ui::footer::row, ui::footer::recruitButton}}},
                    Lesson{6, UserStat::HeroBattleOpen, {{ui::footer::row, ui::footer::heroBattleButton}}}),
    [](const auto& info) { return fmt::format("Script{}", info.param.script); });

TEST_F(Tutorial, NoneStartsBehindThePowerSaveScreen) {
    start();
    userData().m_options.powerSave = true;
    userData().set(UserStat::BestStage, tables().baseData(table::baseData::speedBoostStage));
    game.wait(2);
    EXPECT_FALSE(isRunning());
    game.back();
}

} // namespace
