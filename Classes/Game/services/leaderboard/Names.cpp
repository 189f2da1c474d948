/*
 * Holds the fixed tables of boards and countries and the rules for names. Boards are looked up by
 * name, to get the server's factor for a world, or by digit, to get the name. The text functions
 * work on UTF-8 bytes: one checks a text, the other cuts a name to a size that the rest of the
 * game accepts.
 */
#include "Game/data/Options.h"
#include "Game/data/decks/Boards.h"
#include "Game/services/ToastRanking.h"
#include "engine/platform/VX.h"
#include "runtime/Utf8.h"

#include <algorithm>
#include <bit>

namespace {

struct Board {
    std::string_view digit;
    std::string_view name;
    std::array<int, worldCount> factors{};
};

// Factors are listed by world, and none occurs twice; a shared one would mix the scores of two
// boards.
constexpr Board boards[] = {
    {"1", board::kills, {27, 28, 29}},        {"2", board::stage, {24, 25, 26}},
    {"3", board::power, {21, 22, 23}},        {"4", board::worldBoss, {2, 3, 4}},
    {"5", board::heroBattle, {17, 9, 13}},    {"6", board::heroDecks[0], {18, 10, 14}},
    {"7", board::heroDecks[1], {19, 11, 15}}, {"8", board::heroDecks[2], {20, 12, 16}},
};

// Scores carry these positions, and the flags are in this order.
constexpr std::array<std::string_view, ToastRanking::countryCount> countries{
    "KR", "CN", "JP", "US", "AU", "DE", "RU", "VN", "GB", "FR", "CA", "PH", "TH", "ID", "MY", "SG", "ES",
    "BR", "PT", "MN", "NP", "NZ", "IN", "SA", "AE", "UZ", "ZA", "AR", "IT", "SE", "NO", "FI", "",   "TW"};

constexpr std::size_t keptNameBytes = 14;

// Tells the kind of a UTF-8 byte: 0 for ASCII, 1 for a continuation, and the length of the
// character for a lead byte, as 0xE2 gives 3.
int leadingOnes(char byte) {
    return std::countl_one(static_cast<unsigned char>(byte));
}

bool isContinuation(char byte) {
    return leadingOnes(byte) == 1;
}

// ED followed by A0 to BF encodes U+D800 to U+DFFF, which UTF-8 does not allow. ED 9F is still a
// valid start. The second byte is read only after ED, so the caller must have checked the length.
bool isSurrogate(std::string_view character) {
    constexpr char lead = '\xed';
    constexpr int upperHalf = 0xa0;
    return character[0] == lead && (character[1] & upperHalf) == upperHalf;
}

} // namespace

std::string getToastFactor(std::string_view name, int world) {
    const auto found = std::ranges::find(boards, name, &Board::name);
    // A world out of range falls back to the first: the power board gives 23 for world 2 and 21
    // for world -1. An unknown board gives an empty text.
    return found != std::end(boards) ? std::to_string(found->factors[world > 0 && world < worldCount ? world : 0]) : "";
}

std::string_view getLeaderBoardName(std::string_view digit) {
    const auto found = std::ranges::find(boards, digit, &Board::digit);
    return found != std::end(boards) ? found->name : "";
}

bool utf8_check_is_valid(std::string_view text) {
    constexpr std::size_t longestCharacter = 4;
    while (!text.empty()) {
        const std::size_t length = std::max(leadingOnes(text.front()), 1);
        // The length is checked before substr and isSurrogate look at the bytes that follow, so a
        // character cut off at the end is refused.
        if (isContinuation(text.front()) || length > std::min(longestCharacter, text.size()))
            return false;
        if (!std::ranges::all_of(text.substr(1, length - 1), isContinuation) || isSurrogate(text))
            return false;
        text.remove_prefix(length);
    }
    return true;
}

int ToastRanking::getLocalCodeToIndex() {
    return countryIndexOf(VX::getLocalCode());
}

int ToastRanking::countryIndexOf(std::string_view code) {
    const auto found = std::ranges::find(countries, code);
    // The match is exact: "JP" gives 2, while "jp" gives unknownCountry.
    return found != countries.end() ? static_cast<int>(found - countries.begin()) : unknownCountry;
}

std::string ToastRanking::getStringMaxSizeCut(std::string_view text) {
    if (text.size() <= keptNameBytes)
        return std::string(text);
    // Between whole characters, so that a name that is cut is never a broken one.
    const std::string sound = rt::utf8::repaired(text);
    const std::string_view oneMore = rt::utf8::cutAt(sound, keptNameBytes + 1);
    // The result has at most 16 bytes. Six characters of 3 bytes cut at 14 leave 12, but 15 holds
    // five whole ones, so those are kept with one dot. Eight of 2 bytes fill 14 exactly and get
    // two dots.
    if (rt::utf8::cutAt(sound, keptNameBytes).size() < keptNameBytes && oneMore.size() == keptNameBytes + 1)
        return std::string(oneMore) + ".";
    return std::string(rt::utf8::cutAt(sound, keptNameBytes)) + "..";
}
