#pragma once

#include <sys/time.h>

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

// A value of the game clock: ticks of 100 ns since 1601-01-01 00:00 in the clock's zone. That zone is UTC+9 until
// VXUtil::ntpdate has fetched network time, and the device's own, in whole hours, afterwards.
struct _FILETIME {
    std::uint32_t low = 0;
    std::uint32_t high = 0;

    constexpr std::uint64_t ticks() const { return std::uint64_t{high} << 32 | low; }

    friend constexpr bool operator==(_FILETIME, _FILETIME) = default;
    friend constexpr std::strong_ordering operator<=>(_FILETIME a, _FILETIME b) { return a.ticks() <=> b.ticks(); }
};

// Months count from 1 and days of the week from 0, which is Sunday.
struct _SYSTEMTIME {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t dayOfWeek = 0;
    std::uint16_t day = 0;
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint16_t milliseconds = 0;
};

namespace app {

// Months count from 1 and days of the week from 0, which is Sunday.
struct TimeInfo {
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int dayOfWeek = 0;
};

inline constexpr int secondsPerMinute = 60;
inline constexpr int minutesPerHour = 60;
inline constexpr int hoursPerDay = 24;
inline constexpr int secondsPerHour = secondsPerMinute * minutesPerHour;
inline constexpr int secondsPerDay = secondsPerHour * hoursPerDay;

inline constexpr std::int64_t ticksPerSecond = 10'000'000;
inline constexpr std::int64_t ticksPerMinute = ticksPerSecond * secondsPerMinute;
inline constexpr std::int64_t ticksPerHour = ticksPerSecond * secondsPerHour;
inline constexpr std::int64_t ticksPerDay = ticksPerSecond * secondsPerDay;

// Server time minus device time, in two's complement; empty without network time.
extern std::optional<_FILETIME> RelTime;

// Always a whole number of seconds.
_FILETIME FTGetNow();
void SetRelTime(_FILETIME server, _FILETIME device);

constexpr std::uint64_t FT2ULL(_FILETIME time) {
    return time.ticks();
}
constexpr _FILETIME ULL2FT(std::uint64_t ticks) {
    return {static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32)};
}

// a - b; wraps when b is the later one.
constexpr std::uint64_t FileTimeSubtract2ULL(_FILETIME a, _FILETIME b) {
    return a.ticks() - b.ticks();
}
constexpr _FILETIME FileTimeSubtract(_FILETIME a, _FILETIME b) {
    return ULL2FT(FileTimeSubtract2ULL(a, b));
}
constexpr _FILETIME FileTimeAdd(_FILETIME a, _FILETIME b) {
    return ULL2FT(a.ticks() + b.ticks());
}
// 1 when a is later, -1 when it is earlier, else 0.
constexpr int CompareFileTime(const _FILETIME* a, const _FILETIME* b) {
    return (*a > *b) - (*a < *b);
}

constexpr std::uint64_t FT2DAY(_FILETIME time) {
    return time.ticks() / ticksPerDay;
}
constexpr std::uint64_t FT2HOUR(_FILETIME time) {
    return time.ticks() / ticksPerHour;
}
constexpr std::uint64_t FT2MIN(_FILETIME time) {
    return time.ticks() / ticksPerMinute;
}
constexpr std::uint64_t FT2SEC(_FILETIME time) {
    return time.ticks() / ticksPerSecond;
}

// Each count may be negative.
_FILETIME FTAdd(_FILETIME time, int days, int hours, int minutes, int seconds);
_FILETIME FTAddDay(_FILETIME time, int days);
_FILETIME FTAddHour(_FILETIME time, int hours);
_FILETIME FTAddMin(_FILETIME time, int minutes);
_FILETIME FTAddSec(_FILETIME time, int seconds);
// Splits a - b; with `clamp` a span that would be negative counts as 0.
void FTSubtract(_FILETIME a, _FILETIME b, int& days, int& hours, int& minutes, int& seconds, bool clamp);

// The calendar fields of a value in the clock's own zone.
TimeInfo wallTime(_FILETIME time);
// The start of the value's game day.
_FILETIME FTDefaultDayTime(_FILETIME time);
void FTSeperate(_FILETIME time, int& year, int& month, int& day, int& hour, int& minute, int& second);
void FTSeperateHour(_FILETIME time, int& hour);
void FTSeperateDay(_FILETIME time, int& day);
void FTSeperate2(_FILETIME time, int& dayOfWeek, int& hour);

// "31/12/2027 23:59:00", or "31/12 23:59:00" without the year.
std::string FTDateTimeToStr(_FILETIME time, bool showYear);
// "31/12 23:59"
std::string FTDateTimeToStr2(_FILETIME time);
// "23:59"
std::string FTDateTimeToStr3(_FILETIME time);

// These two count from the plain Unix epoch, without the clock's nine hours.
void FileTimeToTimeVal(const _FILETIME& time, timeval& result);
void TimeValToFileTime(_FILETIME& result, const timeval& time);

// The rest use the device's own time zone.
void FTDateTimeToLongDetail(_FILETIME time, int& year, int& month, int& day);
// Returns the Unix seconds.
std::int64_t SystemTimeToFileTime(const _SYSTEMTIME* time, _FILETIME* result);
_SYSTEMTIME STGetNow();
// Now, shifted by the correction if there is one.
_SYSTEMTIME STGet(const _FILETIME* correction);
void GetTimeLocal(TimeInfo& result);
int gettimeofday(timeval* time, struct timezone* zone);

// No running timer stands behind these two.
constexpr int GetMSec() {
    return 0;
}
constexpr double GetTime() {
    return 0.0;
}

} // namespace app

constexpr _FILETIME LocalFileTimeSubtract(_FILETIME a, _FILETIME b) {
    return app::FileTimeSubtract(a, b);
}
