/*
 * Feeds mouse, finger, wheel, pinch and key events into an Input and checks what a layer hears of
 * them frame by frame. The fixture is that layer: frame() passes it to deliver(), whose callbacks
 * write a short text such as "down0 10,20;" into a log. Events queue up between frames, so the
 * tests can tell which changes share a frame and which wait for the next.
 */
#include "runtime/scene/Input.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

// The Layer base is private, so the tests cannot pass themselves to deliver() and go through
// frame() instead.
class InputTest : public testing::Test, rt::Layer {
protected:
    // What the layer is told in the next frame.
    std::string frame() {
        m_log.clear();
        input.deliver(*this);
        return m_log;
    }

    std::vector<std::string> frames(int count) {
        std::vector<std::string> logs;
        while (count-- > 0)
            logs.push_back(frame());
        return logs;
    }

    // Has no limit on frames, so it suits gestures that end by themselves, as the wheel and the
    // pinch do. An input that is idle from the start gives an empty list.
    std::vector<std::string> framesUntilIdle() {
        std::vector<std::string> logs;
        while (!input.isIdle())
            logs.push_back(frame());
        return logs;
    }

    rt::Input input;
    // Grows over the whole test, unlike the log, and keeps the previous and start positions that
    // the log leaves out.
    std::vector<rt::Touch> moves;

private:
    void note(std::string_view what, std::span<const rt::Touch> touches) {
        for (const rt::Touch& touch : touches)
            m_log += fmt::format("{}{} {:.0f},{:.0f};", what, touch.id, touch.location.x, touch.location.y);
    }

    void update(float) override {}
    void onTouchesBegan(std::span<const rt::Touch> touches) override { note("down", touches); }
    void onTouchesEnded(std::span<const rt::Touch> touches) override { note("up", touches); }
    void onTouchesCancelled(std::span<const rt::Touch> touches) override { note("cancel", touches); }
    void onKeyPressed(rt::Key) override { m_log += "key down;"; }
    void onKeyReleased(rt::Key) override { m_log += "key up;"; }
    void onTouchesMoved(std::span<const rt::Touch> touches) override {
        note("move", touches);
        moves.insert(moves.end(), touches.begin(), touches.end());
    }

    std::string m_log;
};

TEST_F(InputTest, ADoubleClickWithinOneFrameArrivesOneChangeAtATime) {
    for (int click = 0; click < 2; ++click) {
        input.mouseMove({1, 1});
        input.mouseDown({10, 20});
        input.mouseUp({10, 20});
    }
    input.mouseMove({300, 300});
    // Each press and release gets a frame of its own although they were queued together. Motion
    // without a held button is not reported, so the fifth frame is empty.
    EXPECT_THAT(frames(5), ElementsAre("down0 10,20;", "up0 10,20;", "down0 10,20;", "up0 10,20;", ""));
}

TEST_F(InputTest, MouseMotionIsMergedAndHeldBackUntilItCanDrag) {
    input.mouseDown({100, 100});
    frame();
    // A held button reports a move in each frame, even at rest. The 5 units to 105 are held back,
    // then the two later motions arrive as one move whose previous position is still the press.
    EXPECT_EQ(frame(), "move0 100,100;");
    input.mouseMove({100, 105});
    EXPECT_EQ(frame(), "move0 100,100;");
    input.mouseMove({100, 106});
    input.mouseMove({101, 107});
    EXPECT_EQ(frame(), "move0 101,107;");
    EXPECT_EQ(moves.back().previous, (rt::Vec2{100, 100}));

    input.mouseUp({101, 150});
    EXPECT_EQ(frame(), "move0 101,150;up0 101,150;");
    EXPECT_EQ(moves.back().start, (rt::Vec2{100, 100}));
}

TEST_F(InputTest, ALostTouchIsCancelledAndItsReleaseIgnored) {
    input.mouseDown({5, 5});
    frame();
    input.cancelTouches();
    input.mouseUp({5, 5});
    input.mouseDown({9, 9});
    EXPECT_THAT(frames(2), ElementsAre("cancel0 5,5;", "down0 9,9;"));
}

// The ids 700 and 0 from outside become 0 and 1 in order of arrival. Once 700 lifts, 701 takes
// over id 0 while the other finger keeps 1. Unlike the mouse, a finger's move of 1 unit passes at
// once, and a resting finger reports nothing.
TEST_F(InputTest, FingersTakeTheLowestFreeIdAndMoveAsTheyAre) {
    input.fingerDown(700, {1, 1});
    input.fingerDown(0, {2, 2});
    input.fingerMove(0, {3, 2});
    EXPECT_THAT(frames(4), ElementsAre("down0 1,1;", "down1 2,2;", "move1 3,2;", ""));
    input.fingerUp(700, {1, 1});
    input.fingerDown(701, {4, 4});
    EXPECT_THAT(frames(2), ElementsAre("up0 1,1;", "down0 4,4;"));
}

TEST_F(InputTest, TheWheelDragsInStepsThatScrollAndEndsWithoutATapOrAFling) {
    input.wheel({300, 600}, -2);
    const auto logs = framesUntilIdle();
    EXPECT_EQ(logs.front(), "down0 300,600;");
    EXPECT_THAT(logs.back(), testing::StartsWith("cancel0"));
    // Each step must exceed the drag threshold to scroll at all, while the last one stays at 10 or
    // less so that the drag does not end fast. Closing with a cancel instead of an up avoids a
    // tap.
    for (const rt::Touch& move : moves)
        EXPECT_GT(move.location.y - move.previous.y, rt::Input::dragThreshold);
    EXPECT_LE(moves.back().location.y - moves.back().previous.y, 10);
    EXPECT_NEAR(moves.back().location.y, 600 + 2 * rt::Input::wheelDistance, 6);
}

TEST_F(InputTest, AClickEndsTheWheelAndTheWheelLeavesAHeldButtonAlone) {
    input.wheel({300, 600}, 1);
    frame();
    input.mouseDown({7, 7});
    // The click takes over id 0, so the wheel's touch is cancelled one frame before the press
    // arrives.
    EXPECT_THAT(frames(2), ElementsAre("cancel0 300,600;", "down0 7,7;"));
    input.wheel({7, 7}, 1);
    input.mouseUp({7, 7});
    EXPECT_THAT(frames(2), ElementsAre("up0 7,7;", ""));
}

TEST_F(InputTest, APinchSpreadsOrClosesTwoFingersAroundThePointer) {
    for (const float notches : {2.0f, -50.0f}) {
        input.pinch({360, 600}, notches);
        EXPECT_EQ(framesUntilIdle().front(), "down0 210,600;down1 510,600;");
        // Moves arrive in pairs, left finger first, so the last two are the final positions. They
        // start 150 to either side of 360, and their sum stays 720. Even -50 notches must not make
        // them cross.
        const float left = moves[moves.size() - 2].location.x;
        const float right = moves.back().location.x;
        EXPECT_FLOAT_EQ(left + right, 720);
        EXPECT_GT(right, left);
        EXPECT_EQ(right - left > 300, notches > 0);
    }
}

// Screens register their back action while they paint, so a second press must wait for the next paint.
TEST_F(InputTest, OneKeyReleasePerFrame) {
    for (int press = 0; press < 2; ++press) {
        input.keyDown(rt::Key::Back);
        input.keyUp(rt::Key::Back);
    }
    // A key's press and release share a frame, unlike those of a touch; the second pair is held
    // back.
    EXPECT_THAT(frames(2), ElementsAre("key down;key up;", "key down;key up;"));
}

} // namespace
