#pragma once

#include "engine/core/GameClock.h"
#include "engine/core/VXInteger.h"

#include <cstdint>
#include <string>
#include <string_view>

// Numbers and times as the player reads them, and the "|"-separated lists of the data tables.
class VXUtil {
public:
    VXUtil() = delete;

    static std::string IntToString(std::uint64_t value);
    // "1,234,567", and from eight digits on "12.34" with a unit word.
    static std::string addComma(const VXInteger& value) { return value.longText(); }
    // Puts a comma before every third character from the right.
    static std::string addComma(const TextLike auto& text) { return groupByThree(text); }
    // Grouped digits; with `useUnits`, a value above the threshold is told in the language's number words.
    static std::string addComma(std::uint64_t value, bool useUnits, std::uint64_t threshold);

    // These read the number at the start of the text, and give 0 when there is none.
    static int StringToInt(std::string_view text);
    static float StringToFloat(std::string_view text);
    static unsigned convertStringToHex(std::string_view text);

    // An empty list has no pieces.
    static int getDataCountInString(std::string_view list);
    // An index past the end wraps around and a negative one gives the first piece; tables rely on this.
    static std::string_view getPieceInString(std::string_view list, int index);
    static int getDataInString(std::string_view list, int index);

    static std::string replaceString(std::string_view text, std::string_view from, std::string_view to);
    // The same in the text's own memory; what `to` brings in is not searched again.
    static void replaceInPlace(std::string& text, std::string_view from, std::string_view to);
    // One element per UTF-16 code unit. Both throw std::logic_error on malformed text.
    static std::wstring utf8_to_utf16(std::string_view text);
    static int strLength(std::string_view text);

    // The time texts wrap at a day or an hour, and leave it to the caller to clamp negative seconds.

    // "01h 02m 05s" in the language's words. Hours show when there are any, whatever their flag says.
    static std::string TimeToString(std::int64_t seconds, bool showHours, bool showMinutes, bool showSeconds);
    // The largest unit only; empty under a minute.
    static std::string getRemainTime(std::int64_t seconds);
    // Hours, minutes and seconds as "hh:mm:ss" ("01:02:05"); whole days are left out.
    static std::string TimeToString2(std::int64_t seconds);
    // Minutes and seconds as "mm:ssm" ("02:05m"); whole hours are left out.
    static std::string TimeToString3(std::int64_t seconds);
    // Hours and minutes as "hh:mmh" ("01:02h"); whole days are left out.
    static std::string TimeToString4(std::int64_t seconds);
    // Minutes and seconds, or seconds and hundredths.
    static std::string SecToString(float seconds, bool showHundredths);
    // Minutes and seconds, and hundredths too if asked.
    static std::string MinToString(float seconds, bool showHundredths);
    // Whole days since the stamp, or whole hours within the first day.
    static std::string getTimeAgo(_FILETIME stamp);

    // Corrects the game clock by network time, or clears the correction when there is none to be had.
    static void ntpdate();

private:
    static std::string groupByThree(std::string_view text);
};
