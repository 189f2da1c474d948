#include "runtime/scene/ShowPace.h"

#include <gmock/gmock.h>

#include <functional>
#include <string>

namespace {

constexpr float frame = 1.0f / 60;
constexpr int framesASecond = 60;

// How many of a second's frames are shown.
int shownInASecond(rt::ShowPace& pace) {
    int shown = 0;
    for (int i = 0; i < framesASecond; ++i)
        shown += pace.showThisFrame(frame);
    return shown;
}

// Leaves the window without the focus and untouched for longer than counts as lately.
rt::ShowPace unwatched() {
    rt::ShowPace pace;
    pace.setFocused(false);
    for (float waited = 0; waited <= rt::ShowPace::touchedLatelySeconds; waited += frame)
        pace.showThisFrame(frame);
    return pace;
}

// Input, an expose and the focus.
const std::function<void(rt::ShowPace&)> wakes[] = {
    [](rt::ShowPace& pace) { pace.touched(); },
    [](rt::ShowPace& pace) { pace.redrawDue(); },
    [](rt::ShowPace& pace) { pace.setFocused(true); },
};

TEST(ShowPace, EveryFrameWhileFocusedAFewASecondUnwatchedNoneCoveredOrAsleep) {
    struct Case {
        std::string sight;
        std::function<void(rt::ShowPace&)> setUp;
        int shown;
    };
    const Case cases[] = {
        {"focused", [](rt::ShowPace& pace) { pace.setFocused(true); }, framesASecond},
        {"unwatched", [](rt::ShowPace&) {}, static_cast<int>(rt::ShowPace::unwatchedShowsPerSecond)},
        {"covered", [](rt::ShowPace& pace) { pace.setCovered(true); }, 0},
        {"asleep", [](rt::ShowPace& pace) { pace.setScreenAsleep(true); }, 0},
        {"focused but covered", [](rt::ShowPace& pace) { pace.setFocused(true), pace.setCovered(true); }, 0},
        {"focused, screen locked", [](rt::ShowPace& pace) { pace.setFocused(true), pace.setScreenAsleep(true); }, 0},
    };
    for (const Case& each : cases) {
        rt::ShowPace pace = unwatched();
        each.setUp(pace);
        // A change of focus is answered by a frame that brings the window up to date.
        pace.showThisFrame(frame);
        EXPECT_EQ(shownInASecond(pace), each.shown) << each.sight;
    }
}

TEST(ShowPace, InputExposeAndFocusBringTheNextFrameBack) {
    for (const auto& wake : wakes) {
        rt::ShowPace pace = unwatched();
        pace.setCovered(true);
        EXPECT_FALSE(pace.showThisFrame(frame));
        wake(pace);
        EXPECT_TRUE(pace.showThisFrame(frame));
    }
}

// Before, the window looked at the screen once a second whatever happened, so that after a screen saver ended it
// showed the one frame that the input asked for and then nothing, for up to a second.
TEST(ShowPace, InputExposeAndFocusAskAtOnceWhetherTheScreenWokeAndTheFramesComeBack) {
    for (const auto& wake : wakes) {
        rt::ShowPace pace = unwatched();
        pace.setScreenAsleep(true);
        EXPECT_EQ(shownInASecond(pace), 0);
        pace.setScreenAsleep(true);
        pace.showThisFrame(frame);
        EXPECT_FALSE(pace.screenLookDue());
        wake(pace);
        ASSERT_TRUE(pace.screenLookDue());
        pace.setScreenAsleep(false);
        // The frames that a window shows while it is watched, every one from the wake on.
        pace.setFocused(true);
        EXPECT_EQ(shownInASecond(pace), framesASecond);
    }
}

TEST(ShowPace, LooksAtTheScreenEverySecondWhenNothingHappens) {
    rt::ShowPace pace = unwatched();
    pace.setScreenAsleep(false);
    int looks = 0;
    for (int second = 0; second < 5; ++second) {
        for (int i = 0; i < framesASecond; ++i) {
            pace.showThisFrame(frame);
            if (pace.screenLookDue()) {
                ++looks;
                pace.setScreenAsleep(false);
            }
        }
    }
    EXPECT_THAT(looks, testing::AllOf(testing::Ge(4), testing::Le(5)));
}

TEST(ShowPace, ATouchKeepsEveryFrameShownForAWhileWithoutTheFocus) {
    rt::ShowPace pace = unwatched();
    pace.touched();
    EXPECT_EQ(shownInASecond(pace), framesASecond);
    for (float waited = 1; waited < rt::ShowPace::touchedLatelySeconds - 1; waited += 1)
        EXPECT_EQ(shownInASecond(pace), framesASecond) << waited << " s after the touch";
    shownInASecond(pace);
    EXPECT_EQ(shownInASecond(pace), static_cast<int>(rt::ShowPace::unwatchedShowsPerSecond));
}

TEST(ShowPace, AStartingWindowShowsItsFirstFrame) {
    rt::ShowPace pace;
    pace.setFocused(false);
    pace.setCovered(true);
    EXPECT_TRUE(pace.showThisFrame(frame));
    EXPECT_FALSE(pace.showThisFrame(frame));
}

} // namespace
