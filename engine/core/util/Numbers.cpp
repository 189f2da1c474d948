/*
 * Turns numbers into grouped digits or number words, and reads them back from table texts.
 * Integers are parsed by leadingNumber in 64 bits, and its callers then fit the result to their
 * own type. The list functions return views into the caller's text, so that text must outlive the
 * pieces.
 */
#include "engine/core/VXUtil.h"

#include "engine/core/WordSource.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>

namespace {

constexpr std::uint64_t thousand = 1'000;
constexpr std::uint64_t tenThousand = 10'000;
constexpr std::uint64_t tenMillion = 10'000'000;
constexpr std::uint64_t hundredMillion = 100'000'000;
constexpr int decimal = 10;
constexpr int hexadecimal = 16;
constexpr char pieceSeparator = '|';

std::string counted(std::uint64_t count, Word unit) {
    return std::to_string(count) + WordSource::current().word(unit);
}

// Tells the two highest units and drops the rest. 12,345 gives 1 TenThousand 2 Thousand;
// 123,456,789 gives 1 HundredMillion and then 2 Thousand TenThousand, that is 20 million. A zero
// second part is left out. Below 1,000 the count would be 0, which a threshold of at least 999
// prevents.
std::string inNumberWords(std::uint64_t value) {
    if (value < tenThousand)
        return counted(value / thousand, Word::Thousand);
    if (value < hundredMillion) {
        std::string text = counted(value / tenThousand, Word::TenThousand);
        if (const std::uint64_t thousands = value % tenThousand / thousand)
            text += counted(thousands, Word::Thousand);
        return text;
    }
    std::string text = counted(value / hundredMillion, Word::HundredMillion);
    if (const std::uint64_t tenMillions = value % hundredMillion / tenMillion)
        text += counted(tenMillions, Word::Thousand) + WordSource::current().word(Word::TenThousand);
    return text;
}

// Reads as a stream would, without a stream's allocations: blanks, a sign, then digits up to 32 bits' worth.
std::int64_t leadingNumber(std::string_view text, int base) {
    // In a text of blanks nothing is found, and the minimum keeps the cut within the text.
    text.remove_prefix(std::min(text.find_first_not_of(" \t\n\v\f\r"), text.size()));
    const bool negative = text.starts_with('-');
    if (negative || text.starts_with('+'))
        text.remove_prefix(1);
    constexpr std::size_t hexPrefixLength = std::string_view("0x").size();
    if (base == hexadecimal && (text.starts_with("0x") || text.starts_with("0X")))
        text.remove_prefix(hexPrefixLength);

    // from_chars leaves this untouched both without digits, where 0 is the answer, and on
    // overflow, where the maximum is put in.
    std::uint32_t magnitude = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), magnitude, base).ec == std::errc::result_out_of_range)
        magnitude = std::numeric_limits<std::uint32_t>::max();
    return negative ? -std::int64_t{magnitude} : std::int64_t{magnitude};
}

} // namespace

std::string VXUtil::IntToString(std::uint64_t value) {
    return std::to_string(value);
}

std::string VXUtil::addComma(std::uint64_t value, bool useUnits, std::uint64_t threshold) {
    return useUnits && value > threshold ? inNumberWords(value) : groupByThree(IntToString(value));
}

std::string VXUtil::groupByThree(std::string_view text) {
    constexpr std::size_t groupSize = 3;
    std::string grouped;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // "1234567" gets its commas at i = 1 and i = 4, with 6 and 3 characters left. The test for
        // i > 0 keeps "123" from starting with one.
        if (i > 0 && (text.size() - i) % groupSize == 0)
            grouped += ',';
        grouped += text[i];
    }
    return grouped;
}

int VXUtil::StringToInt(std::string_view text) {
    using Limits = std::numeric_limits<int>;
    // "3000000000" fits the 64 bits and is clamped to 2147483647.
    return static_cast<int>(std::clamp<std::int64_t>(leadingNumber(text, decimal), Limits::min(), Limits::max()));
}

float VXUtil::StringToFloat(std::string_view text) {
    // strtod needs a closing zero, which a view may lack, hence the copy.
    return static_cast<float>(std::strtod(std::string(text).c_str(), nullptr));
}

unsigned VXUtil::convertStringToHex(std::string_view text) {
    // A negative number wraps around: "-1" gives 0xFFFFFFFF.
    return static_cast<unsigned>(leadingNumber(text, hexadecimal));
}

int VXUtil::getDataCountInString(std::string_view list) {
    return list.empty() ? 0 : 1 + static_cast<int>(std::ranges::count(list, pieceSeparator));
}

std::string_view VXUtil::getPieceInString(std::string_view list, int index) {
    // Returning here also avoids a division by zero below, where the count would be 0.
    if (list.empty())
        return list;
    // In "a|b|c" index 4 skips 4 % 3 = 1 piece and gives "b"; -1 % 3 is -1, so nothing is skipped.
    // The remainder stays below the count, so each skip finds its separator.
    for (int skip = index % getDataCountInString(list); skip > 0; --skip)
        list.remove_prefix(list.find(pieceSeparator) + 1);
    return list.substr(0, list.find(pieceSeparator));
}

int VXUtil::getDataInString(std::string_view list, int index) {
    return StringToInt(getPieceInString(list, index));
}
