#include "runtime/device/DesktopDevice.h"
#include "tests/support/TestRuntime.h"

#include <gmock/gmock.h>

#include <chrono>

namespace {

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

// The device as the game has it, writing to the log, on the test's clock.
class DeviceLogTest : public testing::Test {
protected:
    // What the work wrote to the standard error.
    template <typename Work>
    static std::string logOf(const Work& work) {
        testing::internal::CaptureStderr();
        work();
        return testing::internal::GetCapturedStderr();
    }

    void reschedule(int id, std::string_view text, std::chrono::seconds delay) {
        device.cancelNotification(id);
        device.scheduleNotification(id, text, delay);
    }

    test::TestRuntime runtime;
    rt::DesktopDevice device{rt::DesktopDevice::Options{}};
};

// A stage won every twenty seconds schedules the same reminders again, for the same moment or as long ahead.
TEST_F(DeviceLogTest, ARescheduledNotificationIsLoggedOnlyWhenItChanges) {
    const std::string first = logOf([&] {
        reschedule(7, "Lunch is served!", 3h);
        reschedule(4, "Day 2 without you.", 24h);
    });
    EXPECT_THAT(first, testing::AllOf(HasSubstr("notification 7 in 10800 s"), HasSubstr("notification 4 in 86400 s")));

    runtime.clock.advance(20s);
    EXPECT_EQ(logOf([&] {
                  reschedule(7, "Lunch is served!", 3h - 20s);
                  reschedule(4, "Day 2 without you.", 24h);
              }),
              "");

    // One reminder scheduled three times over, the last one standing, and again so after the next stage.
    const auto recruits = [&] {
        for (const auto delay : {3h, 6h, 9h})
            reschedule(1, "New recruits are lining up.", delay);
    };
    EXPECT_THAT(logOf(recruits), HasSubstr("notification 1 in 32400 s"));
    runtime.clock.advance(20s);
    EXPECT_EQ(logOf(recruits), "");

    runtime.clock.advance(20s);
    const std::string changed = logOf([&] {
        reschedule(7, "Supper is served!", 3h - 40s);
        reschedule(4, "Day 2 without you.", 48h);
    });
    EXPECT_THAT(changed, testing::AllOf(HasSubstr("notification 7 in 10760 s: Supper"),
                                        HasSubstr("notification 4 in 172800 s")));
}

TEST_F(DeviceLogTest, AnalyticsAndAttributionEventsAreLeftToTheDebugLevel) {
    const std::string log = logOf([&] {
        device.logAnalyticsEvent("GAME_OVER", {{"STAGE", "12"}});
        device.setAnalyticsProperty("screen", "LOBBY_PARTY");
        device.logAttributionEvent("af_ad_view", {});
        device.setPushEnabled(true);
    });
    EXPECT_THAT(log, Not(HasSubstr("analytics")));
    EXPECT_THAT(log, Not(HasSubstr("attribution")));
    EXPECT_THAT(log, HasSubstr("push notifications on"));
}

} // namespace
