/*
 * Decides when to ask for a rating, from a call count, a last day and an answered flag kept in the
 * settings. The prompt reports back to this object, and both rating and declining end the asking.
 */
#include "Game/services/PluginForReview.h"

#include "engine/core/GameClock.h"
#include "runtime/Immortal.h"
#include "runtime/Services.h"
#include "runtime/storage/Settings.h"

#include <cstdlib>

namespace {

constexpr std::string_view callCountKey = "REVIEW_CALL_COUNT";
constexpr std::string_view lastDayKey = "REVIEW_CALL_DAY";
constexpr std::string_view answeredKey = "REVIEW_DONE";
constexpr int maxCalls = 3;
constexpr int minDaysBetween = 2;

} // namespace

PluginForReview* PluginForReview::Instance() {
    static rt::Immortal<PluginForReview> plugin;
    return plugin.get();
}

void PluginForReview::show() {
    rt::Settings& settings = rt::settings();
    const int calls = settings.getInt(callCountKey);
    settings.setInt(callCountKey, calls + 1);
    int day = 0;
    app::FTSeperateDay(app::FTGetNow(), day);
    // The count is the one before this call, so 0, 1 and 2 pass and 3 does not. With last day 10,
    // day 11 is turned away and day 12 passes.
    if (calls >= maxCalls || std::abs(day - settings.getInt(lastDayKey)) < minDaysBetween)
        return;
    settings.setInt(lastDayKey, day);
    if (!settings.getBool(answeredKey))
        rt::showReviewPrompt(*this);
}

void PluginForReview::onDeclineToRate() {
    rt::settings().setBool(answeredKey, true);
}

void PluginForReview::onRate() {
    rt::settings().setBool(answeredKey, true);
}
