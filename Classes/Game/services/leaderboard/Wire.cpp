/*
 * Turns the service's JSON reply into a Reply and builds the body that submits a score. parseReply
 * reads the user's entry and the range separately, so a malformed one does not cost the caller the
 * other. parseEntry decides which gaps in an entry are acceptable and which make it count as
 * missing.
 */
#include "Game/services/leaderboard/Wire.h"

#include "runtime/Json.h"
#include "runtime/Utf8.h"

#include <json/value.h>

#include <limits>

namespace wire {
namespace {

constexpr int noEntryCode = 462850;
constexpr std::size_t maxTextBytes = 256;

// The double made from most rounds up to 2^64, so a score that reaches it is caught before a cast
// that would be undefined. Negative scores become 0.
std::uint64_t clampedScore(double score) {
    constexpr auto most = std::numeric_limits<std::uint64_t>::max();
    return score <= 0 ? 0 : score >= static_cast<double>(most) ? most : static_cast<std::uint64_t>(score);
}

// Yields null for a non-object, on which operator[] would fail, so lookups can be chained through
// absent parents.
const Json::Value& member(const Json::Value& object, const char* key) {
    return object.isObject() ? object[key] : Json::Value::nullSingleton();
}

bool isOptionalInt(const Json::Value& value) {
    return value.isNull() || value.isInt();
}

bool isOptionalText(const Json::Value& value) {
    return value.isNull() || value.isString();
}

// A text from the service, of no more bytes than any the game sends; what is shown of it is cut shorter still.
std::string keptText(const Json::Value& value) {
    return std::string(rt::utf8::cutAt(value.asString(), maxTextBytes));
}

std::optional<Entry> parseEntry(const Json::Value& info) {
    const Json::Value& code = member(info, "resultCode");
    const Json::Value& score = member(info, "score");
    const Json::Value& rank = member(info, "rank");
    const Json::Value& userId = member(info, "userId");
    const Json::Value& extra = member(info, "extra");
    if (!isOptionalInt(code) || !isOptionalInt(rank) || !isOptionalText(userId) || !isOptionalText(extra))
        return {};
    // A missing code reads as 0 and so counts as an existing entry, which must then have a numeric
    // score.
    const bool exists = code.asInt() != noEntryCode;
    if (!score.isNumeric() && (exists || !score.isNull()))
        return {};
    // Integers skip the double, which holds them exactly only up to 2^53.
    return Entry{exists, score.isUInt64() ? score.asUInt64() : clampedScore(score.asDouble()), rank.asInt(),
                 keptText(userId), keptText(extra)};
}

std::optional<std::vector<Entry>> parseRange(const Json::Value& infos) {
    if (!infos.isArray())
        return {};
    std::vector<Entry> entries;
    // One malformed entry discards the whole range, so callers don't get a silently shortened
    // list.
    for (const Json::Value& info : infos) {
        std::optional<Entry> entry = parseEntry(info);
        if (!entry)
            return {};
        entries.push_back(std::move(*entry));
    }
    return entries;
}

} // namespace

Reply parseReply(std::string_view text) {
    Json::Value root;
    if (!rt::parseJsonObject(text, root))
        return {};
    return {.succeeded = member(member(root, "header"), "isSuccessful") == Json::Value(true),
            .user = parseEntry(member(root, "userInfo")),
            .range = parseRange(member(member(root, "userInfosByRange"), "userInfos"))};
}

std::string submissionBody(std::uint64_t score, std::string_view extra) {
    Json::Value body;
    body["transactionId"] = transactionId;
    // 9007199254740993 goes out as 9007199254740992, the nearest double.
    body["score"] = Json::UInt64{clampedScore(static_cast<double>(score))};
    body["extra"] = std::string(extra);
    return body.toStyledString();
}

} // namespace wire
