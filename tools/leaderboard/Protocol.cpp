/*
 * Turns an HTTP request into either a finished reply or a Work to be run on the scores. route
 * parses the path, checks the application key and finds the board, and refuses what fails there
 * without touching the scores. The rest goes into a Work, which reads or changes the scores
 * through answerQuery, takeSubmission or takeDeletion. These throw Refused for bad input, and
 * workOf turns that into an error reply. Both writers pass requireOwner before they change an
 * entry.
 */
#include "tools/leaderboard/Protocol.h"

#include "Game/data/Options.h"
#include "Game/data/Stages.h"
#include "Game/data/decks/Boards.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/services/ToastRanking.h"
#include "runtime/Json.h"
#include "runtime/Log.h"
#include "runtime/Utf8.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <charconv>
#include <fmt/format.h>
#include <json/json.h>
#include <map>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace leaderboard::protocol {
namespace {

constexpr std::string_view keysPath = "/leaderboard/v2.0/appkeys/";
constexpr std::string_view factorsPath = "/factors/";
constexpr std::string_view usersPath = "/users";
constexpr std::string_view submissionPath = "/score-with-extra";

constexpr std::size_t longestAppKey = 64;
constexpr std::size_t longestFactor = 2;
constexpr std::size_t longestUserId = 128;
constexpr std::size_t longestExtra = 64;
// The game's names are cut to 14 or 15 bytes, and end in ".." or ".".
constexpr std::size_t longestName = 16;
constexpr std::size_t longestSecret = 128;
constexpr int longestList = 100;
constexpr int highestStart = 1'000'000;
constexpr int noEntryCode = 462850;

// The board of each factor number, in any world.
std::string_view boardNameOf(int factor) {
    // Found by trying every board in every world; no match gives an empty name, which route
    // refuses as an unknown factor.
    constexpr std::string_view names[] = {board::stage,        board::kills,       board::power,
                                          board::worldBoss,    board::heroBattle,  board::heroDecks[0],
                                          board::heroDecks[1], board::heroDecks[2]};
    for (const std::string_view name : names) {
        for (int world = 0; world < worldCount; ++world) {
            if (getToastFactor(name, world) == std::to_string(factor))
                return name;
        }
    }
    return {};
}

bool isDeckBoard(std::string_view name) {
    return std::ranges::find(board::heroDecks, name) != board::heroDecks.end();
}

// A count with its country and the spare digit, as the stage, kill and damage boards have it.
bool isCountScore(std::uint64_t score, std::uint64_t mostCount) {
    // From the lowest part up, the score holds the spare digit, the country and the count; each
    // division drops one. The digit must be 0, and the country one that exists, not just one that
    // fits its place.
    const std::uint64_t withCountry = score / board::spareRange;
    return score % board::spareRange == 0 && withCountry % board::countryRange < ToastRanking::countryCount &&
           withCountry / board::countryRange <= mostCount;
}

// The power's packing and the points take every value.
bool isScoreOfBoard(std::string_view name, std::uint64_t score) {
    if (name == board::stage)
        return isCountScore(score, chapterCount * stagesPerChapter);
    if (name == board::kills || name == board::worldBoss)
        return isCountScore(score, board::maxValue);
    if (isDeckBoard(name))
        return HeroBattleInfo::isUnitCode(score);
    return true;
}

bool isExtraOfBoard(std::string_view name, std::string_view extra) {
    return isDeckBoard(name) ? HeroBattleInfo::isSkillText(extra) : extra.size() <= longestName;
}

// Thrown to answer a request with an error.
struct Refused {
    int status = 0;
    const char* reason = "";
};

// Use it only in code that runs under workOf, where Refused is caught.
void require(bool holds, const char* reason, int status = status::badRequest) {
    if (!holds)
        throw Refused{status, reason};
}

std::string decoded(std::string_view text, bool plusIsSpace) {
    std::string plain;
    for (std::size_t place = 0; place < text.size(); ++place) {
        unsigned value = 0;
        constexpr int hex = 16;
        const char* digits = text.data() + place + 1;
        // An escape needs both its digits within the text; any other % stays as it is. With
        // plusIsSpace, "%41%zz+" becomes "A%zz " with a space at the end.
        if (text[place] == '%' && place + 2 < text.size() &&
            std::from_chars(digits, digits + 2, value, hex).ptr == digits + 2) {
            plain += static_cast<char>(value);
            place += 2;
        } else {
            plain += plusIsSpace && text[place] == '+' ? ' ' : text[place];
        }
    }
    return plain;
}

// A request that the path names.
struct Call {
    std::string appKey;
    int board = 0;
    std::string boardName;
    // Of a submission.
    std::optional<std::string> userId;
    // The first of each name.
    std::map<std::string, std::string, std::less<>> query;
    std::string secret;
    std::string body;

    const std::string* parameter(std::string_view name) const {
        const auto found = query.find(name);
        return found == query.end() ? nullptr : &found->second;
    }
};

std::map<std::string, std::string, std::less<>> queryOf(std::string_view text) {
    std::map<std::string, std::string, std::less<>> query;
    while (!text.empty()) {
        const std::string_view pair = text.substr(0, text.find('&'));
        // The last pair has no & after it, so pair.size() + 1 would go one past the end.
        text.remove_prefix(std::min(text.size(), pair.size() + 1));
        const std::size_t equals = pair.find('=');
        // emplace keeps the first value of a repeated name: "a=1&b&a=2" gives a as 1 and b as
        // empty.
        query.emplace(decoded(pair.substr(0, equals), true),
                      equals == std::string_view::npos ? "" : decoded(pair.substr(equals + 1), true));
    }
    return query;
}

bool takePrefix(std::string_view& text, std::string_view prefix) {
    if (!text.starts_with(prefix))
        return false;
    text.remove_prefix(prefix.size());
    return true;
}

// Nothing when no request has that method and path.
std::optional<Call> callOf(const Request& request) {
    const std::string_view target = request.target;
    // The path is decoded before it is split, so an escaped slash separates like a plain one. A
    // plus stays a plus, as it stands for a space only in a query.
    const std::string path = decoded(target.substr(0, target.find('?')), false);
    std::string_view rest = path;
    Call call;
    if (!takePrefix(rest, keysPath))
        return std::nullopt;
    call.appKey = rest.substr(0, rest.find('/'));
    rest.remove_prefix(call.appKey.size());
    if (call.appKey.empty() || call.appKey.size() > longestAppKey || !takePrefix(rest, factorsPath))
        return std::nullopt;
    const std::string_view digits = rest.substr(0, rest.find('/'));
    if (digits.empty() || digits.size() > longestFactor ||
        !std::ranges::all_of(digits, [](char digit) { return digit >= '0' && digit <= '9'; }))
        return std::nullopt;
    // Two digits at most, so this cannot overflow; 07 and 7 name the same board.
    std::from_chars(digits.data(), digits.data() + digits.size(), call.board);
    rest.remove_prefix(digits.size());
    if (!takePrefix(rest, usersPath))
        return std::nullopt;
    if (request.method == "POST") {
        if (!takePrefix(rest, "/") || !rest.ends_with(submissionPath))
            return std::nullopt;
        // From "u1/score-with-extra" this leaves "u1". As the end is cut and not the first slash
        // sought, a user id may hold slashes.
        rest.remove_suffix(submissionPath.size());
        // A user id too long is the submission's to refuse, as a query's is.
        if (rest.empty())
            return std::nullopt;
        call.userId = std::string(rest);
    } else if ((request.method != "GET" && request.method != "DELETE") || !rest.empty()) {
        return std::nullopt;
    }
    if (const std::size_t question = target.find('?'); question != std::string_view::npos)
        call.query = queryOf(target.substr(question + 1));
    call.secret = request.secret;
    call.body = request.body;
    return call;
}

int numberOf(const Call& call, std::string_view name, int least, int most) {
    const std::string* text = call.parameter(name);
    int number = 0;
    require(text != nullptr, "bad number");
    const auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), number);
    // The whole text has to be the number: an empty one, 12x and +5 are refused, and so is a
    // number too large for an int.
    require(error == std::errc() && end == text->data() + text->size() && number >= least && number <= most,
            "bad number");
    return number;
}

bool isUserId(std::string_view text) {
    return text.size() <= longestUserId && rt::utf8::isValid(text);
}

std::string userOf(const Call& call) {
    const std::string* userId = call.parameter("userId");
    require(userId && isUserId(*userId), "bad userId");
    return *userId;
}

// A damaged database may hold any bytes, and one text that the game refuses would cost every player the list.
std::string soundPart(std::string_view text, std::size_t longest) {
    // Repairs first and cuts after, since the repair can lengthen the text and the limit has to
    // hold for the result.
    return std::string(rt::utf8::cutAt(rt::utf8::repaired(text), longest));
}

Json::Value toJson(const Entry& entry, int resultCode = 0) {
    Json::Value info;
    info["resultCode"] = resultCode;
    info["userId"] = soundPart(entry.userId, longestUserId);
    info["score"] = Json::UInt64{entry.score};
    info["rank"] = entry.rank;
    info["extra"] = soundPart(entry.extra, longestExtra);
    return info;
}

Json::Value listReply(const std::vector<Entry>& entries) {
    Json::Value reply;
    // Set to an array at once, so that an empty list is sent as [] and not as null.
    Json::Value& list = reply["userInfosByRange"]["userInfos"] = Json::arrayValue;
    for (const Entry& entry : entries)
        list.append(toJson(entry));
    return reply;
}

Json::Value answerQuery(Scores& scores, const Call& call) {
    // Three questions share the path: with start, a stretch of ranks; with prevSize, the user and
    // the neighbours; with neither, the user's entry alone.
    if (call.parameter("start"))
        return listReply(scores.fromRank(call.board, numberOf(call, "start", 1, highestStart),
                                         numberOf(call, "size", 0, longestList)));
    const std::string userId = userOf(call);
    const std::optional<Entry> user = scores.find(call.board, userId);
    if (!call.parameter("prevSize")) {
        Json::Value reply;
        reply["userInfo"] = user ? toJson(*user) : toJson({userId}, noEntryCode);
        return reply;
    }
    const int before = numberOf(call, "prevSize", 0, longestList);
    const int after = numberOf(call, "nextSize", 0, longestList);
    if (!user)
        return listReply({});
    // Near the top the window is cut, not moved: rank 5 with 10 before and 10 after starts at 1
    // and takes 15 entries, while rank 50 starts at 40 and takes 21.
    const int first = std::max(user->rank - before, 1);
    return listReply(scores.fromRank(call.board, first, user->rank + after - first + 1));
}

// As it is kept: a leaked database gives no secret away.
std::string hashOf(const std::string& secret) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(secret.data(), secret.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("cannot hash a secret");
    std::string hex;
    // SHA-256 fills 32 bytes, less than the array holds, so size bounds the loop and the text has
    // 64 characters.
    for (unsigned int i = 0; i < size; ++i)
        hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

bool sameBytes(std::string_view one, std::string_view other) {
    // CRYPTO_memcmp takes as long for unequal bytes as for equal ones. It reads the same length
    // from both, so the sizes are compared first.
    return one.size() == other.size() && CRYPTO_memcmp(one.data(), other.data(), one.size()) == 0;
}

// The first secret that writes under a user id owns it from then on; until then its entries are open to any writer.
void requireOwner(Scores& scores, const Call& call, const std::string& userId) {
    require(call.secret.size() <= longestSecret, "bad secret");
    const std::optional<std::string> owner = scores.ownerOf(userId);
    if (!owner && !call.secret.empty())
        scores.claim(userId, hashOf(call.secret));
    // owner was read before the claim, so an id claimed just now passes here as one without an
    // owner. An owned id needs the matching secret.
    require(!owner || (!call.secret.empty() && sameBytes(*owner, hashOf(call.secret))), "the entry is another player's",
            status::forbidden);
}

Json::Value takeSubmission(Scores& scores, const Call& call) {
    Json::Value body;
    require(rt::parseJsonObject(call.body, body), "the body is not a JSON object");
    // A missing field is null and fails the type test, which must precede asUInt64, as that throws
    // for other types.
    require(body["score"].isUInt64() && isScoreOfBoard(call.boardName, body["score"].asUInt64()), "bad score");
    require(body["extra"].isString() && isExtraOfBoard(call.boardName, body["extra"].asString()), "bad extra");
    const std::string& userId = *call.userId;
    require(isUserId(userId), "bad userId");
    // Comes after the checks of the input, so that a refused submission claims no user id.
    requireOwner(scores, call, userId);
    // A name cut to its bytes may end within a character, and its repair must not make it longer than a name.
    scores.submit(call.board, {userId, body["score"].asUInt64(), soundPart(body["extra"].asString(), longestName)});
    return {};
}

Json::Value takeDeletion(Scores& scores, const Call& call) {
    const std::string userId = userOf(call);
    requireOwner(scores, call, userId);
    scores.remove(call.board, userId);
    return {};
}

std::string compact(const Json::Value& value) {
    Json::StreamWriterBuilder writer;
    writer["indentation"] = "";
    return Json::writeString(writer, value);
}

Reply replyOf(int status, const char* message, Json::Value reply = {}) {
    // A null reply, as the writers give, becomes an object with the header alone.
    reply["header"]["isSuccessful"] = status == status::ok;
    reply["header"]["resultMessage"] = message;
    return {status, compact(reply)};
}

Work workOf(Call call, Json::Value (*answer)(Scores&, const Call&), bool writes) {
    // The Work owns its call, so the request may be gone when it runs. It sets the reply on
    // success and on refusal, and returns true only if the answer went through.
    return {writes, [call = std::move(call), answer](Scores& scores, Reply& reply) {
                try {
                    reply = replyOf(status::ok, "SUCCESS", answer(scores, call));
                    return true;
                } catch (const Refused& refused) {
                    reply = refusal(refused.status, refused.reason);
                } catch (const std::runtime_error& error) {
                    rt::log::error("{}", error.what());
                    reply = unreachable();
                }
                return false;
            }};
}

} // namespace

Reply refusal(int status, const char* reason) {
    return replyOf(status, reason);
}

Reply unreachable() {
    return replyOf(status::serverError, "the scores cannot be reached");
}

std::variant<Reply, Work> route(Request request, const std::string& appKey) {
    std::optional<Call> call = callOf(request);
    if (!call)
        return refusal(status::notFound, "no such request");
    if (!sameBytes(call->appKey, appKey))
        return refusal(status::forbidden, "wrong application key");
    if (appKey == ToastRanking::defaultAppKey && !isLoopback(request.peer))
        return refusal(status::forbidden, "the built-in key is for this machine only");
    call->boardName = boardNameOf(call->board);
    if (call->boardName.empty())
        return refusal(status::notFound, "unknown factor");
    if (request.method == "GET")
        return workOf(std::move(*call), answerQuery, false);
    // callOf lets only GET, POST and DELETE through, so what is not a POST here is a deletion.
    return workOf(std::move(*call), request.method == "POST" ? takeSubmission : takeDeletion, true);
}

bool isLoopback(const std::string& address) {
    in_addr four{};
    in6_addr six{};
    if (inet_pton(AF_INET, address.c_str(), &four) == 1)
        return (ntohl(four.s_addr) >> 24) == 127;
    if (inet_pton(AF_INET6, address.c_str(), &six) != 1)
        return false;
    // A mapped address carries its IPv4 address in bytes 12 to 15, so byte 12 is the first number.
    return IN6_IS_ADDR_LOOPBACK(&six) || (IN6_IS_ADDR_V4MAPPED(&six) && six.s6_addr[12] == 127);
}

std::string addressGroupOf(const std::string& address) {
    in6_addr six{};
    // Text that is no IPv6 address, a plain IPv4 one included, is its own group.
    if (inet_pton(AF_INET6, address.c_str(), &six) != 1)
        return address;
    std::array<char, INET6_ADDRSTRLEN> text{};
    // Gives the IPv4 form, so that a caller has the same group over either kind of socket.
    if (IN6_IS_ADDR_V4MAPPED(&six))
        return inet_ntop(AF_INET, &six.s6_addr[12], text.data(), text.size());
    constexpr std::size_t prefixBytes = 8;
    // Keeps the first 64 bits, the network's part, and clears the rest, so all the hosts of one
    // network share a group.
    std::fill(std::begin(six.s6_addr) + prefixBytes, std::end(six.s6_addr), 0);
    return std::string(inet_ntop(AF_INET6, &six, text.data(), text.size())) + "/64";
}

} // namespace leaderboard::protocol
