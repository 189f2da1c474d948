#include "tools/leaderboard/Server.h"

#include "Game/services/ToastRanking.h"
#include "Game/services/leaderboard/Http.h"
#include "runtime/Json.h"
#include "runtime/Log.h"
#include "tools/leaderboard/PracticeOpponents.h"
#include "tools/leaderboard/Scores.h"
#include "tools/leaderboard/Workers.h"

#include <arpa/inet.h>
#include <charconv>
#include <fmt/format.h>
#include <httplib.h>
#include <json/json.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>

namespace leaderboard {
namespace {

using httplib::Request;

constexpr const char* usersPath = R"(/leaderboard/v2\.0/appkeys/([^/]{1,64})/factors/(\d{1,2})/users)";
constexpr const char* submissionPath = R"(/([\s\S]{1,128})/score-with-extra)";
enum PathPart { appKeyPart = 1, factorPart, userPart };

constexpr std::size_t largestBody = 4096;
constexpr std::size_t longestUserId = 128;
constexpr std::size_t longestExtra = 64;
constexpr std::size_t longestSecret = 128;
constexpr int longestList = 100;
constexpr int highestStart = 1'000'000;
// Enough for every peer that may wait on its connection at a time; others queue for a thread.
constexpr std::size_t mostWorkers = 512;
// How long a connection may wait for its first byte, and then between bytes.
constexpr time_t headSeconds = 1;
constexpr time_t readSeconds = 2;
constexpr int noEntryCode = 462850;

namespace http {
constexpr int ok = 200;
constexpr int badRequest = 400;
constexpr int forbidden = 403;
constexpr int notFound = 404;
constexpr int lengthRequired = 411;
constexpr int payloadTooLarge = 413;
constexpr int uriTooLong = 414;
constexpr int serverError = 500;
} // namespace http

// The numbers of the game's boards: the world boss's three, and the others in one run.
constexpr int firstWorldBossBoard = 2;
constexpr int lastWorldBossBoard = 4;
constexpr int firstOtherBoard = 9;
constexpr int lastBoard = 29;

// Thrown to answer a request with an error.
struct Refusal {
    int status = 0;
    const char* reason = "";
};

void require(bool holds, const char* reason, int status = http::badRequest) {
    if (!holds)
        throw Refusal{status, reason};
}

int boardOf(const Request& request) {
    const int factor = std::stoi(request.matches[factorPart]);
    require((factor >= firstWorldBossBoard && factor <= lastWorldBossBoard) ||
                (factor >= firstOtherBoard && factor <= lastBoard),
            "unknown factor", http::notFound);
    return factor;
}

int numberOf(const Request& request, const char* name, int least, int most) {
    const std::string text = request.get_param_value(name);
    int number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    require(error == std::errc() && end == text.data() + text.size() && number >= least && number <= most,
            "bad number");
    return number;
}

// A text that the game reads back as it was sent: the reply turns each byte that is not UTF-8 into three.
bool isSoundText(std::string_view text, std::size_t longest) {
    return text.size() <= longest && utf8_check_is_valid(text);
}

std::string userOf(const Request& request) {
    std::string userId = request.get_param_value("userId");
    require(request.has_param("userId") && isSoundText(userId, longestUserId), "bad userId");
    return userId;
}

// A damaged database may hold any bytes, and one text that the game refuses would cost every player the list.
std::string soundPart(std::string_view text, std::size_t longest) {
    text = text.substr(0, longest);
    while (!utf8_check_is_valid(text))
        text.remove_suffix(1);
    return std::string(text);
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
    Json::Value& list = reply["userInfosByRange"]["userInfos"] = Json::arrayValue;
    for (const Entry& entry : entries)
        list.append(toJson(entry));
    return reply;
}

Json::Value answerQuery(Scores& scores, const Request& request) {
    const int board = boardOf(request);
    if (request.has_param("start"))
        return listReply(scores.fromRank(board, numberOf(request, "start", 1, highestStart),
                                         numberOf(request, "size", 0, longestList)));
    const std::string userId = userOf(request);
    const std::optional<Entry> user = scores.find(board, userId);
    if (!request.has_param("prevSize")) {
        Json::Value reply;
        reply["userInfo"] = user ? toJson(*user) : toJson({userId}, noEntryCode);
        return reply;
    }
    const int before = numberOf(request, "prevSize", 0, longestList);
    const int after = numberOf(request, "nextSize", 0, longestList);
    if (!user)
        return listReply({});
    const int first = std::max(user->rank - before, 1);
    return listReply(scores.fromRank(board, first, user->rank + after - first + 1));
}

// As it is kept: a leaked database gives no secret away.
std::string hashOf(const std::string& secret) {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int size = 0;
    if (EVP_Digest(secret.data(), secret.size(), digest.data(), &size, EVP_sha256(), nullptr) != 1)
        throw std::runtime_error("cannot hash a secret");
    std::string hex;
    for (unsigned int i = 0; i < size; ++i)
        hex += fmt::format("{:02x}", digest[i]);
    return hex;
}

bool sameBytes(const std::string& one, const std::string& other) {
    return one.size() == other.size() && CRYPTO_memcmp(one.data(), other.data(), one.size()) == 0;
}

// The first secret that writes under a user id owns it from then on; until then its entries are open to any writer.
void requireOwner(Scores& scores, const Request& request, const std::string& userId) {
    const std::string secret = request.get_header_value(::http::secretHeader.data());
    require(secret.size() <= longestSecret, "bad secret");
    const std::optional<std::string> owner = scores.ownerOf(userId);
    if (!owner && !secret.empty())
        scores.claim(userId, hashOf(secret));
    require(!owner || (!secret.empty() && sameBytes(*owner, hashOf(secret))), "the entry is another player's",
            http::forbidden);
}

Json::Value takeSubmission(Scores& scores, const Request& request) {
    Json::Value body;
    require(rt::parseJsonObject(request.body, body), "the body is not a JSON object");
    require(body["score"].isUInt64(), "bad score");
    require(body["extra"].isString() && isSoundText(body["extra"].asString(), longestExtra), "bad extra");
    const int board = boardOf(request);
    const std::string userId = request.matches[userPart];
    require(isSoundText(userId, longestUserId), "bad userId");
    requireOwner(scores, request, userId);
    scores.submit(board, {userId, body["score"].asUInt64(), body["extra"].asString()});
    return {};
}

Json::Value takeDeletion(Scores& scores, const Request& request) {
    const int board = boardOf(request);
    const std::string userId = userOf(request);
    requireOwner(scores, request, userId);
    scores.remove(board, userId);
    return {};
}

// 127.0.0.0/8 and ::1, also as IPv4 within IPv6.
bool isLoopback(const std::string& address) {
    in_addr four{};
    in6_addr six{};
    if (inet_pton(AF_INET, address.c_str(), &four) == 1)
        return (ntohl(four.s_addr) >> 24) == 127;
    if (inet_pton(AF_INET6, address.c_str(), &six) != 1)
        return false;
    return IN6_IS_ADDR_LOOPBACK(&six) || (IN6_IS_ADDR_V4MAPPED(&six) && six.s6_addr[12] == 127);
}

void respond(httplib::Response& response, int status, const char* message, Json::Value reply = {}) {
    reply["header"]["isSuccessful"] = status == http::ok;
    reply["header"]["resultMessage"] = message;
    Json::StreamWriterBuilder compact;
    compact["indentation"] = "";
    response.status = status;
    response.set_content(Json::writeString(compact, reply), "application/json");
}

// For the refusals that come from the library itself, before any handler.
const char* reasonOf(int status) {
    switch (status) {
    case http::badRequest: return "not a request";
    case http::notFound: return "no such request";
    case http::payloadTooLarge: return "the body is too long";
    case http::uriTooLong: return "the path is too long";
    default: return "refused";
    }
}

std::unique_ptr<httplib::Server> makeListener(const ServerOptions& options) {
    if (options.certificate.empty())
        return std::make_unique<httplib::Server>();
    auto secure = std::make_unique<httplib::SSLServer>(options.certificate.c_str(), options.privateKey.c_str());
    if (!secure->is_valid())
        throw std::runtime_error("cannot use the certificate and its key");
    return secure;
}

} // namespace

class Server::Running {
public:
    explicit Running(const ServerOptions& options)
        : m_appKey(options.appKey), m_seenFrom(options.seenFrom), m_scores(options.database, addPracticeOpponents),
          m_http(makeListener(options)) {
        route();
        bind(options);
        m_thread = std::thread([this] {
            m_http->listen_after_bind();
            m_ended = true;
        });
        // The library ignores a stop that comes before it is running.
        while (!m_http->is_running() && !m_ended)
            std::this_thread::yield();
    }

    ~Running() {
        m_http->stop();
        m_thread.join();
    }

    int m_port = 0;

private:
    void route() {
        m_http->new_task_queue = [] { return new Workers(mostWorkers); };
        m_http->set_payload_max_length(largestBody);
        m_http->set_keep_alive_max_count(1);
        m_http->set_keep_alive_timeout(headSeconds);
        m_http->set_read_timeout(readSeconds, 0);
        m_http->set_write_timeout(readSeconds, 0);
        m_http->set_error_handler(httplib::Server::HandlerWithResponse([](const Request&, httplib::Response& response) {
            if (!response.body.empty())
                return httplib::Server::HandlerResponse::Unhandled;
            respond(response, response.status, reasonOf(response.status));
            return httplib::Server::HandlerResponse::Handled;
        }));
        m_http->set_tcp_nodelay(true);
        // The library's own limit covers neither chunked nor compressed bodies.
        m_http->set_pre_routing_handler([](const Request& request, httplib::Response& response) {
            const bool unbounded =
                request.has_header("Transfer-Encoding") || request.has_header("Content-Encoding") ||
                (request.method != "GET" && request.method != "DELETE" && !request.has_header("Content-Length"));
            if (!unbounded)
                return httplib::Server::HandlerResponse::Unhandled;
            respond(response, http::lengthRequired, "a plain body with its length is required");
            return httplib::Server::HandlerResponse::Handled;
        });
        m_http->Get(usersPath, guarded(answerQuery));
        m_http->Delete(usersPath, guarded(takeDeletion));
        m_http->Post(std::string(usersPath) + submissionPath, guarded(takeSubmission));
    }

    void bind(const ServerOptions& options) {
        // The library's default would let a second server share the port.
        m_http->set_socket_options([this](int socket) {
            const int on = 1;
            setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
            m_listening = socket;
        });
        if (options.port == 0)
            m_port = m_http->bind_to_any_port(options.host);
        else if (m_http->bind_to_port(options.host, options.port))
            m_port = options.port;
        if (m_port <= 0)
            throw std::runtime_error(fmt::format("cannot listen on {}:{}", options.host, options.port));
        // The library's queue of five would turn away a crowd of connections faster than it accepts them.
        listen(m_listening, SOMAXCONN);
    }

    httplib::Server::Handler guarded(Json::Value (*answer)(Scores&, const Request&)) {
        return [this, answer](const Request& request, httplib::Response& response) {
            try {
                require(isAppKey(request.matches[appKeyPart]), "wrong application key", http::forbidden);
                require(m_appKey != ToastRanking::defaultAppKey || isLoopback(peerOf(request)),
                        "the built-in key is for this machine only", http::forbidden);
                const std::lock_guard oneAtATime(m_mutex);
                respond(response, http::ok, "SUCCESS", answer(m_scores, request));
            } catch (const Refusal& refusal) {
                respond(response, refusal.status, refusal.reason);
            } catch (const std::runtime_error& error) {
                rt::log::error("{}", error.what());
                respond(response, http::serverError, "the scores cannot be reached");
            }
        };
    }

    std::string peerOf(const Request& request) const {
        return m_seenFrom ? m_seenFrom(request.remote_addr) : request.remote_addr;
    }

    bool isAppKey(const std::string& key) const {
        return key.size() == m_appKey.size() && CRYPTO_memcmp(key.data(), m_appKey.data(), key.size()) == 0;
    }

    std::string m_appKey;
    std::function<std::string(const std::string&)> m_seenFrom;
    std::mutex m_mutex;
    Scores m_scores;
    std::unique_ptr<httplib::Server> m_http;
    int m_listening = -1;
    std::atomic<bool> m_ended = false;
    std::thread m_thread;
};

Server::Server(const ServerOptions& options) : m_running(std::make_unique<Running>(options)) {}

Server::~Server() = default;

int Server::port() const {
    return m_running->m_port;
}

} // namespace leaderboard
