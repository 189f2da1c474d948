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
#include "runtime/Services.h"
#include "runtime/scene/Scene.h"
#include "tests/flows/Flow.h"
#include "content/art/dialogue/pointers.h"
#include "tools/drive/Autoplay.h"
#include "tools/drive/Sprites.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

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

bool overlaps(const rt::Rect& a, const rt::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

bool contains(const rt::Rect& outer, const rt::Rect& inner) {
    return outer.x <= inner.x && outer.y <= inner.y && inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

// From the top left, as the game lays out.
rt::Rect onScreen(const rt::Rect& box) {
    return {box.x, rt::designHeight - box.y - box.height, box.width, box.height};
}

// The spotlight's hole, which closes on a little more than the target.
rt::Rect spotlit(const rt::Rect& target) {
    constexpr float margin = 0.1f;
    return {target.x - margin * target.width, target.y - margin * target.height, (1 + 2 * margin) * target.width,
            (1 + 2 * margin) * target.height};
}

// Watches a tutorial, and notes each step whose caption lies on a text of the screen, or on what the step points
// at, once the caption has come to rest: where the player reads it. The caption keeps one place, low in the middle of
// the screen, so on some screens it lies on a few texts; it must never hide the whole of what the player is to tap.
class CaptionWatch {
public:
    explicit CaptionWatch(drive::Session& game) : m_game(game) {
        game.watch([this] { look(); });
    }
    ~CaptionWatch() { m_game.watch({}); }

    // One line for each step with a caption: what it covered, or nothing.
    std::map<std::string, std::string> steps;

    std::size_t coveringSteps() const {
        return static_cast<std::size_t>(
            std::ranges::count_if(steps, [](const auto& step) { return !step.second.empty(); }));
    }

    // Steps whose pointing hand reaches past the screen's edge.
    std::set<std::string> handsCut;

    void expectNoTargetHidden() const {
        for (const auto& [step, covered] : steps)
            EXPECT_EQ(covered.find("the whole target"), std::string::npos) << step << ":" << covered;
    }

private:
    // Its slide in takes 220 ms. The watch also runs as a frame saves, before the frame is drawn whole, so a few
    // calls are looked at.
    static constexpr int framesToRest = 15;
    static constexpr int callsLookedAt = 3;

    void look() {
        const DialogueManager& tutorial = dialogueManager();
        const auto caption = tutorial.captionArea();
        if (!tutorial.m_tutorialOn || !caption) {
            m_framesUp = 0;
            return;
        }
        // A step that follows another with a caption takes the plate over at once.
        const std::string step = fmt::format("script {}: \"{}\"", tutorial.m_script, tutorial.m_text);
        if (step != m_step) {
            m_step = step;
            m_framesUp = 0;
        }
        if (++m_framesUp < framesToRest || m_framesUp >= framesToRest + callsLookedAt)
            return;
        std::string& covered = steps[step];
        const auto note = [&covered](const std::string& what) {
            if (covered.find(what) == std::string::npos)
                covered += what;
        };
        if (isHandCut(tutorial))
            handsCut.insert(step);
        if (const auto target = tutorial.focusTarget(); target && overlaps(*caption, spotlit(*target)))
            note(contains(*caption, *target) ? " the whole target" : " the target");
        for (const rt::Scene::VisibleText& text : rt::scene().visibleTexts()) {
            const rt::Rect box = onScreen(text.box);
            if (text.text != tutorial.m_text && overlaps(*caption, box))
                note(fmt::format(" \"{}\" at {:.0f},{:.0f}", text.text, box.x, box.y));
        }
    }

    // Its sprite's box, turned or not, from the anchor out.
    static bool isHandCut(const DialogueManager& tutorial) {
        constexpr int handObject = 1; // after the ring around the fingertip
        const auto hand = drive::imageLook(tutorial.m_dialogueAni, art::dialogue::tappingHand::row, 0, handObject);
        return hand && std::ranges::any_of(rt::scene().sprites(), [&](const rt::Sprite& sprite) {
                   if (!hand->shows(sprite))
                       return false;
                   const float width = sprite.source.width * std::abs(sprite.scale.x);
                   const float height = sprite.source.height * std::abs(sprite.scale.y);
                   const float left = sprite.position.x - sprite.anchor.x * width;
                   const float bottom = sprite.position.y - sprite.anchor.y * height;
                   return left < 0 || bottom < 0 || left + width > rt::designWidth ||
                          bottom + height > rt::designHeight;
               });
    }

    std::string m_step;
    int m_framesUp = 0;
    drive::Session& m_game;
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

TEST_F(Tutorial, TheFirstOnesCaptionsHideNoTargetAndFewTexts) {
    // The party's list and the lab's wall share the caption's height.
    constexpr std::size_t coveringSteps = 4;
    const CaptionWatch captions(game);
    ASSERT_TRUE(playUntil(isRunning));
    ASSERT_TRUE(playUntil([] { return !isRunning(); }));
    EXPECT_GE(captions.steps.size(), 10);
    captions.expectNoTargetHidden();
    EXPECT_LE(captions.coveringSteps(), coveringSteps) << testing::PrintToString(captions.steps);
    EXPECT_THAT(captions.handsCut, testing::IsEmpty());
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
    std::size_t coveringSteps = 0; // of its captions, those that lie on a text or on part of the target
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
    const CaptionWatch captions(game);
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
    EXPECT_FALSE(captions.steps.empty());
    captions.expectNoTargetHidden();
    EXPECT_LE(captions.coveringSteps(), lesson.coveringSteps) << testing::PrintToString(captions.steps);
}

constexpr Look closeOffer{ui::labOffer::row, ui::labOffer::closeButton};

INSTANTIATE_TEST_SUITE_P(
    , LaterTutorial,
    testing::Values(Lesson{1,
                           UserStat::BattleBoostOpen,
                           {{ui::boostRunning::row}, {ui::boosts::row, ui::boosts::adButton}, closeOffer},
                           2},
                    Lesson{2,
                           UserStat::MergeBoostOpen,
                           {{ui::labPlaceDial::row, ui::labPlaceDial::back},
                            {ui::labOffer::row, ui::labOffer::adButton},
                            closeOffer},
                           3},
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
