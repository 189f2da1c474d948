/*
 * Runs tutorial scripts written in the tests through the real dialogue overlay. start() turns
 * steps into the two tables that a script is read from and begins it, frame() draws a small lobby
 * with the overlay over it, and wait() and tap() are built on frame(). A test then looks at the
 * texts drawn, the dialogue's state and the presses that got through to the lobby. The recording
 * lobby and online links keep what was paid and called.
 */
#include "Game/battle/DialogueManager.h"

#include "Game/battle/InGameUI.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "tests/support/BattleStage.h"
#include "tests/support/RecordingLinks.h"

#include <gmock/gmock.h>

#include <set>

using testing::Contains;
using testing::ElementsAre;
using testing::Pair;

namespace {

using enum DialogueState;

struct Step {
    // The default makes a row that was only allocated one that waits, which the long first
    // tutorial below relies on.
    DialogueState kind = WaitForAction;
    std::string text{};
    int speaker = 0;
    int focus = 0;
    int milliseconds = 0;
    int side = 0;
};

class DialogueManagerTest : public testing::Test, public test::BattleStage {
protected:
    static constexpr rt::Vec2 firstButton{100, 1000};
    static constexpr rt::Vec2 secondButton{400, 1000};

    DialogueManagerTest() : BattleStage(test::Content::RealPack) {
        userData().init();
        g->loadAniData("menu_unit", 1);
        g->loadAniData("armybase", 1);
    }

    void start(int script, const std::vector<Step>& steps) {
        test::IntRows ints;
        test::TextRows lines;
        for (const Step& step : steps) {
            ints.push_back(
                {0, static_cast<int>(step.kind), 0, step.focus, 0, 0, step.milliseconds, step.speaker, step.side, 0});
            lines.push_back({step.text});
        }
        addTable("tutorial" + std::to_string(script) + "_en", ints, lines);
        dialogue.init(script, true);
    }

    // A lobby of two buttons, and the overlay on top.
    void frame() {
        nextFrame();
        // Buttons are registered anew each frame, and their drawing order gives the index that a
        // step's focus refers to: 0 for the first, 1 for the second.
        g->resetButton();
        for (const rt::Vec2 center : {firstButton, secondButton})
            g->drawEmptyButton({center.x - 50, center.y - 50, 100, 100}, [this] { ++presses; });
        if (g->m_tutorialFocus)
            dialogue.paint();
        g->getToucButtonIdx();
    }

    void wait(float seconds) {
        for (; seconds > 0; seconds -= frameTime)
            frame();
    }

    void tap(rt::Vec2 point = firstButton) {
        for (const TouchKind kind : {TouchKind::Press, TouchKind::Release}) {
            g->m_hitPoint = point;
            g->setTouchInfo(kind, static_cast<int>(point.x), static_cast<int>(point.y));
            frame();
        }
        // Touches are looked up at the end of frame(), after the overlay was painted, so what the
        // release sets off can be drawn only in one more frame.
        frame();
    }

    test::RecordingLobby lobby;
    test::RecordingOnline online;
    DialogueManager& dialogue = dialogueManager();
    int presses = 0;
};

TEST_F(DialogueManagerTest, TapsCompleteALineKeepTheBoxForOneSpeakerAndReopenItForAnother) {
    const std::string speech(400, 'a');
    start(1,
          {{Dialogue, speech, 1}, {Dialogue, "Again", 1}, {.kind = Dialogue, .text = "Me", .speaker = 2, .side = 1}});
    wait(1);
    EXPECT_THAT(texts(), Contains("Sergeant Tack"));
    // The first tap fills in the 400 letters still being typed, the second goes on to the next
    // line. All taps land on the first lobby button, so presses would show one that slipped
    // through the overlay.
    tap();
    EXPECT_THAT(texts(), Contains(speech));
    tap();
    EXPECT_EQ(dialogue.m_step, DialogueManager::BoxPhase::Typing);
    wait(0.2f);
    EXPECT_THAT(texts(), Contains("Again"));
    tap();
    EXPECT_EQ(dialogue.m_step, DialogueManager::BoxPhase::ChangingSpeaker);
    wait(1.5f);
    EXPECT_THAT(texts(), ElementsAre("Doctor Quill", "Me"));

    tap();
    wait(0.5f);
    EXPECT_FALSE(dialogue.m_tutorialOn);
    EXPECT_FALSE(g->m_tutorialFocus);
    EXPECT_FALSE(g->findAnimation("face1"));
    EXPECT_EQ(presses, 0);
}

TEST_F(DialogueManagerTest, TypingNeverCutsACharacter) {
    start(1, {{Dialogue, "aß한😀я", 1}});
    std::set<int> lengths;
    for (int frames = 0; frames < 60; ++frames) {
        frame();
        lengths.insert(dialogue.m_typed);
    }
    // m_typed counts UTF-8 bytes. The characters take 1, 2, 3, 4 and 2 of them, so typing may stop
    // only at these sums; 2 or 8 would be inside a character.
    EXPECT_THAT(lengths, ElementsAre(0, 1, 3, 6, 10, 12));
}

TEST_F(DialogueManagerTest, OnlyTheFocusedButtonReactsAndNoneDuringAWait) {
    start(1, {{.kind = Focus, .text = "This one", .focus = 1},
              {.kind = TimedWait, .milliseconds = 1500},
              {Contents, "A subway"}});
    wait(0.5f);
    EXPECT_THAT(texts(), Contains("This one"));
    tap(firstButton);
    EXPECT_EQ(presses, 0);
    tap(secondButton);
    EXPECT_EQ(presses, 1);

    // The tap comes before the 1.5 seconds are over, so it must neither press the button nor cut
    // the wait short; the final count of 1 proves the former.
    wait(1.3f);
    tap(secondButton);
    EXPECT_EQ(dialogue.m_state, TimedWait);
    wait(1.2f);
    EXPECT_THAT(texts(), Contains("A subway"));
    tap();
    wait(0.5f);
    EXPECT_FALSE(dialogue.m_tutorialOn);
    EXPECT_EQ(presses, 1);
}

TEST_F(DialogueManagerTest, AnEmptyFirstTutorialEndsAtOnceAndStillPays) {
    start(firstTutorial::script, {});
    frame();
    EXPECT_FALSE(dialogue.m_tutorialOn);
    EXPECT_FALSE(g->m_tutorialFocus);
    EXPECT_THAT(lobby.paid, ElementsAre(Pair(army::topLabZombie, 2)));
    EXPECT_THAT(lobby.calls, Contains(testing::StartsWith("ask Sign in to your game account?")));
    EXPECT_THAT(online.calls, ElementsAre("TUTORIAL_START", "TUTORIAL_END"));
}

TEST_F(DialogueManagerTest, TheFirstTutorialWaitsOnlyAtItsOwnRowsAndNeedsNoBattleButtonOrZombie) {
    std::vector<Step> steps(firstTutorial::restart + 1);
    // No button has index 99, so this row checks that a focus without its button does not block
    // the script.
    steps[firstTutorial::levelUp] = {.kind = Focus, .focus = 99};
    battle.releaseGameRes();
    battle.m_state = BattleState::Loading;
    userData().m_playerList.clear();
    start(firstTutorial::script, steps);

    std::vector<int> stops;
    // Each pass records the row where the script has come to rest and pushes it on by hand. Rows
    // it leaves by itself within the second do not appear in the list.
    for (wait(1); dialogue.m_tutorialOn; wait(1)) {
        stops.push_back(dialogue.m_row);
        dialogue.setNextStep();
    }
    EXPECT_THAT(stops, ElementsAre(0, 19, 25, 28, 29, 39));
    EXPECT_THAT(lobby.paid, Contains(Pair(item::gold, 10'000'000)));
    EXPECT_EQ(userData().m_zombieLab->stored(), 1);
}

} // namespace
