/*
 * Turns the device clock into game-clock ticks, calendar fields and text, and does arithmetic on
 * the ticks. FTGetNow() puts the device's seconds on clockEpoch and adds the shared correction
 * RelTime, which SetRelTime() stores. Game-clock values already contain their zone, so wallTime()
 * splits them as if they were UTC, whereas localCalendar() adds the device's offset first. Sums
 * work in unsigned 64-bit ticks, where wrapping stands in for negative amounts.
 */
#include "engine/core/GameClock.h"

#include "runtime/Services.h"
#include "runtime/device/Clock.h"

#include <fmt/format.h>

#include <ctime>

namespace app {
namespace {

constexpr std::uint64_t unixEpoch = 116'444'736'000'000'000;
// Saved stamps and the day boundary rely on the clock reading UTC+9 while it has no correction.
constexpr int uncorrectedZoneHours = 9;
// Unix second 0 therefore reads 1970-01-01 09:00 on the uncorrected game clock.
constexpr std::uint64_t clockEpoch = unixEpoch + uncorrectedZoneHours * ticksPerHour;
constexpr std::int64_t ticksPerMicrosecond = 10;
constexpr std::int64_t microsecondsPerSecond = 1'000'000;
constexpr std::int64_t microsecondsPerMillisecond = 1'000;
constexpr int firstCalendarYear = 1900;
// The C library counts months from 0.
constexpr int firstMonth = 1;

timeval toTimeVal(std::int64_t microseconds) {
    return {microseconds / microsecondsPerSecond, microseconds % microsecondsPerSecond};
}

timeval deviceTime() {
    return toTimeVal(rt::clock().now().count());
}

// Negative counts wrap, which subtracts them.
_FILETIME afterSeconds(std::uint64_t start, std::int64_t seconds) {
    return ULL2FT(start + static_cast<std::uint64_t>(seconds) * ticksPerSecond);
}

std::time_t unixSeconds(_FILETIME time) {
    // Both sides are whole seconds, so a part of a second is dropped. For a time before 1970 the
    // unsigned difference wraps, and the cast turns it into a negative count.
    return static_cast<std::time_t>(FT2SEC(time) - unixEpoch / ticksPerSecond);
}

TimeInfo utcCalendar(std::time_t seconds) {
    std::tm fields{};
    gmtime_r(&seconds, &fields);
    return {.year = fields.tm_year + firstCalendarYear,
            .month = fields.tm_mon + firstMonth,
            .day = fields.tm_mday,
            .hour = fields.tm_hour,
            .minute = fields.tm_min,
            .second = fields.tm_sec,
            .dayOfWeek = fields.tm_wday};
}

TimeInfo localCalendar(std::time_t seconds) {
    return utcCalendar(seconds + rt::clock().utcOffset().count());
}

} // namespace

std::optional<_FILETIME> RelTime;

_FILETIME FTGetNow() {
    // A server 5 seconds behind the device has a correction of 2^64 - 50,000,000 ticks; the sum
    // wraps and lands 5 seconds earlier.
    return FileTimeAdd(afterSeconds(clockEpoch, deviceTime().tv_sec), RelTime.value_or(_FILETIME{}));
}

void SetRelTime(_FILETIME server, _FILETIME device) {
    RelTime = FileTimeSubtract(server, device);
}

_FILETIME FTAdd(_FILETIME time, int days, int hours, int minutes, int seconds) {
    // The counts are widened before multiplying: 25,000 days are 2,160,000,000 seconds, more than
    // a 32-bit int holds.
    return afterSeconds(time.ticks(), std::int64_t{days} * secondsPerDay + std::int64_t{hours} * secondsPerHour +
                                          std::int64_t{minutes} * secondsPerMinute + seconds);
}

_FILETIME FTAddDay(_FILETIME time, int days) {
    return FTAdd(time, days, 0, 0, 0);
}

_FILETIME FTAddHour(_FILETIME time, int hours) {
    return FTAdd(time, 0, hours, 0, 0);
}

_FILETIME FTAddMin(_FILETIME time, int minutes) {
    return FTAdd(time, 0, 0, minutes, 0);
}

_FILETIME FTAddSec(_FILETIME time, int seconds) {
    return FTAdd(time, 0, 0, 0, seconds);
}

void FTSubtract(_FILETIME a, _FILETIME b, int& days, int& hours, int& minutes, int& seconds, bool clamp) {
    // Without `clamp`, a must not be earlier than b, as the wrapped span would come out as
    // millions of days. A span of 90,061 seconds splits into 1 day, 1 hour, 1 minute and 1 second.
    const _FILETIME span = clamp && a <= b ? _FILETIME{} : FileTimeSubtract(a, b);
    days = static_cast<int>(FT2DAY(span));
    hours = static_cast<int>(FT2HOUR(span) % hoursPerDay);
    minutes = static_cast<int>(FT2MIN(span) % minutesPerHour);
    seconds = static_cast<int>(FT2SEC(span) % secondsPerMinute);
}

TimeInfo wallTime(_FILETIME time) {
    return utcCalendar(unixSeconds(time));
}

_FILETIME FTDefaultDayTime(_FILETIME time) {
    // Ticks count from a midnight, so the remainder by a day is the time since the last one:
    // 13:00:05 goes back 46,805 seconds. Ticks below a second stay in the result.
    return FTAddSec(time, -static_cast<int>(FT2SEC(time) % secondsPerDay));
}

void FTSeperate(_FILETIME time, int& year, int& month, int& day, int& hour, int& minute, int& second) {
    const TimeInfo wall = wallTime(time);
    year = wall.year;
    month = wall.month;
    day = wall.day;
    hour = wall.hour;
    minute = wall.minute;
    second = wall.second;
}

void FTSeperateHour(_FILETIME time, int& hour) {
    hour = wallTime(time).hour;
}

void FTSeperateDay(_FILETIME time, int& day) {
    day = wallTime(time).day;
}

void FTSeperate2(_FILETIME time, int& dayOfWeek, int& hour) {
    const TimeInfo wall = wallTime(time);
    dayOfWeek = wall.dayOfWeek;
    hour = wall.hour;
}

std::string FTDateTimeToStr(_FILETIME time, bool showYear) {
    const TimeInfo wall = wallTime(time);
    const std::string year = showYear ? fmt::format("/{:04}", wall.year) : "";
    return fmt::format("{:02}/{:02}{} {:02}:{:02}:{:02}", wall.day, wall.month, year, wall.hour, wall.minute,
                       wall.second);
}

std::string FTDateTimeToStr2(_FILETIME time) {
    const TimeInfo wall = wallTime(time);
    return fmt::format("{:02}/{:02} {:02}:{:02}", wall.day, wall.month, wall.hour, wall.minute);
}

std::string FTDateTimeToStr3(_FILETIME time) {
    const TimeInfo wall = wallTime(time);
    return fmt::format("{:02}:{:02}", wall.hour, wall.minute);
}

void FileTimeToTimeVal(const _FILETIME& time, timeval& result) {
    // The epoch is taken off in unsigned microseconds, and the cast to signed makes times before
    // 1970 negative. Ticks below a microsecond are lost.
    result = toTimeVal(static_cast<std::int64_t>(time.ticks() / ticksPerMicrosecond - unixEpoch / ticksPerMicrosecond));
}

void TimeValToFileTime(_FILETIME& result, const timeval& time) {
    result = afterSeconds(unixEpoch, time.tv_sec);
}

void FTDateTimeToLongDetail(_FILETIME time, int& year, int& month, int& day) {
    const TimeInfo local = localCalendar(unixSeconds(time));
    year = local.year;
    month = local.month;
    day = local.day;
}

std::int64_t SystemTimeToFileTime(const _SYSTEMTIME* time, _FILETIME* result) {
    std::tm fields{.tm_sec = time->second,
                   .tm_min = time->minute,
                   .tm_hour = time->hour,
                   .tm_mday = time->day,
                   .tm_mon = time->month - firstMonth,
                   .tm_year = time->year - firstCalendarYear};
    // timegm() reads the fields as UTC, so the device's offset comes off to give Unix seconds. At
    // UTC+2, 02:00 on 1970-01-01 gives 7200 - 7200 = 0, and the result is then clockEpoch itself.
    const std::int64_t seconds = timegm(&fields) - rt::clock().utcOffset().count();
    *result = afterSeconds(clockEpoch, seconds);
    return seconds;
}

_SYSTEMTIME STGetNow() {
    return STGet(RelTime ? &*RelTime : nullptr);
}

_SYSTEMTIME STGet(const _FILETIME* correction) {
    timeval now = deviceTime();
    // Just the whole seconds go into the corrected time, so with a correction the device's own
    // microseconds do not reach the milliseconds field.
    if (correction)
        FileTimeToTimeVal(FileTimeAdd(afterSeconds(unixEpoch, now.tv_sec), *correction), now);
    const TimeInfo local = localCalendar(now.tv_sec);
    const auto field = [](std::int64_t value) { return static_cast<std::uint16_t>(value); };
    return {.year = field(local.year),
            .month = field(local.month),
            .dayOfWeek = field(local.dayOfWeek),
            .day = field(local.day),
            .hour = field(local.hour),
            .minute = field(local.minute),
            .second = field(local.second),
            .milliseconds = field(now.tv_usec / microsecondsPerMillisecond)};
}

void GetTimeLocal(TimeInfo& result) {
    result = localCalendar(deviceTime().tv_sec);
}

int gettimeofday(timeval* time, struct timezone* zone) {
    if (time)
        *time = deviceTime();
    // tz_minuteswest counts west of UTC as positive, hence the minus: UTC+9 gives -540.
    if (zone)
        *zone = {.tz_minuteswest = static_cast<int>(-rt::clock().utcOffset().count() / secondsPerMinute)};
    return 0;
}

} // namespace app
