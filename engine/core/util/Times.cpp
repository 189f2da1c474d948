/*
 * Turns durations and file times into display text. The duration formatters first break a count of
 * seconds into a Span, then print the parts they need; those that use words take them from the
 * current WordSource on each call, so the text follows whichever source is current. SecToString
 * hands over to MinToString when hundredths are not wanted.
 */
#include "engine/core/VXUtil.h"

#include "engine/core/WordSource.h"

#include <fmt/format.h>

namespace {

// Each part is what remains after the larger ones: 93784 seconds give 1 day, 2 hours, 3 minutes
// and 4 seconds. A formatter that prints no days therefore shows 2 hours here, not 26.
struct Span {
    explicit Span(std::int64_t total)
        : days(total / app::secondsPerDay), hours(total / app::secondsPerHour % app::hoursPerDay),
          minutes(total / app::secondsPerMinute % app::minutesPerHour), seconds(total % app::secondsPerMinute) {}

    std::int64_t days = 0;
    std::int64_t hours = 0;
    std::int64_t minutes = 0;
    std::int64_t seconds = 0;
};

// The cast cuts and does not round, and the remainder drops the whole seconds: 75.5 becomes 7550,
// then 50.
std::int64_t hundredthsOf(float seconds) {
    constexpr int perSecond = 100;
    return static_cast<std::int64_t>(seconds * perSecond) % perSecond;
}

// Pads to at least two digits, so 5 prints as 05 while 120 keeps all three.
std::string counted(std::int64_t count, Word unit, bool blankAfter = false) {
    return fmt::format("{:02}{}{}", count, WordSource::current().word(unit), blankAfter ? " " : "");
}

} // namespace

std::string VXUtil::TimeToString(std::int64_t seconds, bool, bool showMinutes, bool showSeconds) {
    const Span span(seconds);
    // Minutes that are not zero appear even when not asked for; the flag only adds a zero count.
    // 7200 seconds with both flags off give the hours alone.
    const bool withMinutes = showMinutes || span.minutes > 0;
    std::string text;
    if (span.hours > 0)
        text += counted(span.hours, Word::Hours, withMinutes);
    if (withMinutes)
        text += counted(span.minutes, Word::Minutes, showSeconds || span.seconds > 0);
    if (showSeconds)
        text += counted(span.seconds, Word::Seconds);
    return text;
}

// Names only the largest unit that is not zero; under a minute the text is empty.
std::string VXUtil::getRemainTime(std::int64_t seconds) {
    const Span span(seconds);
    if (span.days > 0)
        return counted(span.days, Word::DaysLeft, span.minutes != 0);
    if (span.hours > 0)
        return counted(span.hours, Word::HoursLeft, span.minutes != 0);
    return span.minutes > 0 ? counted(span.minutes, Word::MinutesLeft) : "";
}

std::string VXUtil::TimeToString2(std::int64_t seconds) {
    const Span span(seconds);
    return fmt::format("{:02}:{:02}:{:02}", span.hours, span.minutes, span.seconds);
}

std::string VXUtil::TimeToString3(std::int64_t seconds) {
    const Span span(seconds);
    return fmt::format("{:02}:{:02}m", span.minutes, span.seconds);
}

std::string VXUtil::TimeToString4(std::int64_t seconds) {
    const Span span(seconds);
    return fmt::format("{:02}:{:02}h", span.hours, span.minutes);
}

std::string VXUtil::SecToString(float seconds, bool showHundredths) {
    if (!showHundredths)
        return MinToString(seconds, false);
    // Minutes are dropped here: 75.5 gives 15:50, where MinToString gives 01:15:50.
    return fmt::format("{:02}:{:02}", Span(static_cast<std::int64_t>(seconds)).seconds, hundredthsOf(seconds));
}

std::string VXUtil::MinToString(float seconds, bool showHundredths) {
    const Span span(static_cast<std::int64_t>(seconds));
    if (showHundredths)
        return fmt::format("{:02}:{:02}:{:02}", span.minutes, span.seconds, hundredthsOf(seconds));
    return fmt::format("{:02}:{:02}", span.minutes, span.seconds);
}

std::string VXUtil::getTimeAgo(_FILETIME stamp) {
    const _FILETIME now = app::FTGetNow();
    // A stamp that is not in the past counts as an age of zero, so it falls through to the hours
    // text.
    const _FILETIME age = stamp < now ? app::FileTimeSubtract(now, stamp) : _FILETIME{};
    const WordSource& words = WordSource::current();
    if (const std::uint64_t days = app::FT2DAY(age))
        return fmt::format("{} {}", days, words.word(Word::DaysAgo));
    return fmt::format("{} {}", app::FT2HOUR(age), words.word(Word::HoursAgo));
}
