#include "tools/leaderboard/Server.h"

#include "Game/services/leaderboard/Http.h"
#include "runtime/Log.h"
#include "tools/leaderboard/Protocol.h"
#include "tools/leaderboard/Store.h"

#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <fmt/format.h>
#include <list>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unordered_map>

namespace leaderboard {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace web = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;
using boost::system::error_code;
namespace status = protocol::status;

constexpr std::size_t largestHead = 8192;
constexpr std::ptrdiff_t mostHeaders = 64;
// Kept for the files that are not connections: the database, its journal, the certificate.
constexpr rlim_t filesKept = 64;
// How long a closing connection waits for the rest of what its peer sends, so that the reply is not lost to a reset.
constexpr auto lingering = std::chrono::seconds(1);
constexpr auto acceptPause = std::chrono::milliseconds(50);
// How long the newcomers of an address are turned away at once, after one that would only have taken the place of
// another like it.
constexpr auto turnedAwayFor = std::chrono::seconds(1);
constexpr int httpVersion = 11;

// How often the addresses whose allowance is whole again are forgotten.
constexpr auto allowancesSweptEvery = std::chrono::seconds(1);

// What each address has left of the TLS handshakes that it may start: a burst of them, then so many a second. Each
// costs the loop about a millisecond, so that without a limit one peer's hellos could take all of it. It is kept also
// while the address has no connection open, since a flood of hellos closes each as soon as it is sent.
class HandshakeAllowance {
public:
    explicit HandshakeAllowance(int perSecond) : m_perSecond(perSecond), m_burst(2.0 * perSecond) {}

    bool take(const std::string& peer, Clock::time_point now) {
        forgetTheWhole(now);
        Allowance& allowance = m_left.try_emplace(peer, Allowance{m_burst, now}).first->second;
        allowance.left = leftAt(allowance, now);
        allowance.since = now;
        if (allowance.left < 1)
            return false;
        --allowance.left;
        return true;
    }

private:
    struct Allowance {
        double left = 0;
        Clock::time_point since;
    };

    double leftAt(const Allowance& allowance, Clock::time_point now) const {
        const double seconds = std::chrono::duration<double>(now - allowance.since).count();
        return std::min(m_burst, allowance.left + seconds * m_perSecond);
    }

    void forgetTheWhole(Clock::time_point now) {
        if (now - m_swept < allowancesSweptEvery)
            return;
        m_swept = now;
        std::erase_if(m_left, [&](const auto& entry) { return leftAt(entry.second, now) >= m_burst; });
    }

    const double m_perSecond;
    const double m_burst;
    std::unordered_map<std::string, Allowance> m_left;
    Clock::time_point m_swept;
};

// A connection that has not yet had its whole head, which may be closed to make room for a newer one.
class Evictable {
public:
    // Closes it at once; it is not to leave the census after that.
    virtual void evict() = 0;

protected:
    Evictable() = default;
    ~Evictable() = default;
    Evictable(const Evictable&) = default;
    Evictable& operator=(const Evictable&) = default;
};

// Of the connections, how many places there are.
struct Places {
    int perPeer = 0;
    int inAll = 0;
    // Of those, for connections within their TLS handshakes, which hold far more memory than the others.
    int handshakes = 0;
    // Handshakes that one address may start in a second.
    int handshakesASecond = 0;
};

// How many connections each address has open, and which of them wait for their heads. When every place is taken, a
// newcomer takes that of the longest waiting connection of the address with the most waiting, so that idle
// connections from a few addresses cannot keep out a request from anyone else; of addresses with as many, the one
// whose first has waited longest gives it up, so that a request that has just come is the last to lose its place.
// Handshakes have places of their own, taken likewise. The addresses are kept in order of both, so that a newcomer
// costs the same however many addresses a crowd has. Only leave() and tally() are for other threads than the loop's.
class Census {
public:
    struct Waiting {
        Evictable* connection = nullptr;
        bool handshaking = false;
        // Its place in the order of arrival.
        std::uint64_t arrival = 0;
    };
    using Ticket = std::list<Waiting>::iterator;

    explicit Census(const Places& places) : m_places(places), m_handshakeAllowance(places.handshakesASecond) {}

    // With its handshake to come when it is to be secure. False when it is to be closed at once.
    bool enter(const std::string& peer, bool handshakes, Clock::time_point now) {
        const std::lock_guard lock(m_mutex);
        const bool taken = admit(peer, handshakes, now);
        ++(taken ? m_tally.taken : m_tally.turnedAway);
        return taken;
    }

    Tally tally() {
        const std::lock_guard lock(m_mutex);
        return m_tally;
    }

    void leave(const std::string& peer) {
        const std::lock_guard lock(m_mutex);
        --m_total;
        const auto found = m_peers.find(peer);
        if (--found->second.count == 0)
            m_peers.erase(found);
    }

    Ticket startWaiting(const std::string& peer, Evictable& connection, bool handshaking) {
        const std::lock_guard lock(m_mutex);
        const auto found = m_peers.find(peer);
        Ticket ticket;
        changing(found, [&] {
            Peer& waiter = found->second;
            if (handshaking) {
                ++waiter.handshakes;
                ++m_handshakes;
            }
            ticket = waiter.waiting.insert(waiter.waiting.end(), {&connection, handshaking, m_arrivals++});
        });
        return ticket;
    }

    void endHandshake(const std::string& peer, Ticket ticket) {
        const std::lock_guard lock(m_mutex);
        const auto found = m_peers.find(peer);
        changing(found, [&] { endHandshake(found->second, *ticket); });
    }

    void stopWaiting(const std::string& peer, Ticket ticket) {
        const std::lock_guard lock(m_mutex);
        const auto found = m_peers.find(peer);
        changing(found, [&] {
            endHandshake(found->second, *ticket);
            found->second.waiting.erase(ticket);
        });
    }

private:
    struct Peer {
        int count = 0;
        // The oldest first.
        std::list<Waiting> waiting;
        int handshakes = 0;
        // Until then its newcomers are turned away at once.
        Clock::time_point heldUntil;
    };
    using Peers = std::map<std::string, Peer, std::less<>>;

    // Where an address stands among those with connections waiting, or within their handshakes: the more it holds,
    // and then the longer the first of them has waited, the sooner it gives one up.
    struct Standing {
        std::size_t held = 0;
        std::uint64_t firstArrival = 0;
        Peers::iterator peer;

        friend bool operator<(const Standing& a, const Standing& b) {
            return a.held != b.held ? a.held < b.held : a.firstArrival > b.firstArrival;
        }
    };

    static std::optional<Standing> standingOf(Peers::iterator peer, bool handshaking) {
        const std::list<Waiting>& waiting = peer->second.waiting;
        if (!handshaking)
            return waiting.empty() ? std::nullopt
                                   : std::optional(Standing{waiting.size(), waiting.front().arrival, peer});
        if (peer->second.handshakes == 0)
            return std::nullopt;
        const auto first = std::ranges::find(waiting, true, &Waiting::handshaking);
        return Standing{static_cast<std::size_t>(peer->second.handshakes), first->arrival, peer};
    }

    // Makes a change to what the address holds, and moves it to where it then stands.
    template <typename Change>
    void changing(Peers::iterator peer, const Change& change) {
        for (const bool handshaking : {false, true}) {
            if (const auto standing = standingOf(peer, handshaking))
                standings(handshaking).erase(*standing);
        }
        change();
        for (const bool handshaking : {false, true}) {
            if (const auto standing = standingOf(peer, handshaking))
                standings(handshaking).insert(*standing);
        }
    }

    std::set<Standing>& standings(bool handshaking) { return handshaking ? m_byHandshakes : m_byWaiting; }

    // The rest with the lock held.
    bool admit(const std::string& peer, bool handshakes, Clock::time_point now) {
        const auto found = m_peers.find(peer);
        if (found != m_peers.end() && found->second.count >= m_places.perPeer)
            return false;
        if (handshakes && !m_handshakeAllowance.take(peer, now))
            return false;
        const bool held = found != m_peers.end() && now < found->second.heldUntil;
        if (m_total >= m_places.inAll && (held || !evictFor(peer, false, now)))
            return false;
        if (handshakes && m_handshakes >= m_places.handshakes && (held || !evictFor(peer, true, now)))
            return false;
        ++m_peers[peer].count;
        ++m_total;
        return true;
    }

    void endHandshake(Peer& peer, Waiting& waiting) {
        if (!std::exchange(waiting.handshaking, false))
            return;
        --peer.handshakes;
        --m_handshakes;
    }

    // A newcomer may take a place from an address that holds at least two more than its own, so that the two end
    // nearer even: with one more they would only swap, and a crowd would hand its places round for as long as it comes
    // back. A newcomer whose address holds none may take one from any, so that a good request gets a place also when
    // every address holds one.
    static bool mayTakeFrom(std::size_t own, std::size_t most) { return own == 0 ? most > 0 : own + 1 < most; }

    // Of those waiting, or of those within their handshakes. A newcomer that may not is turned away, and when its own
    // address has some waiting, so are the newcomers from there for a while, so that the rest of a crowd costs no more
    // than being accepted and closed.
    bool evictFor(const std::string& newcomer, bool handshaking, Clock::time_point now) {
        const std::set<Standing>& order = standings(handshaking);
        const auto own = m_peers.find(newcomer);
        const auto ownStanding = own == m_peers.end() ? std::nullopt : standingOf(own, handshaking);
        const std::size_t owned = ownStanding ? ownStanding->held : 0;
        if (order.empty() || !mayTakeFrom(owned, order.rbegin()->held)) {
            if (owned > 0)
                own->second.heldUntil = now + turnedAwayFor;
            return false;
        }
        const Peers::iterator most = order.rbegin()->peer;
        Peer& peer = most->second;
        Evictable* connection = nullptr;
        changing(most, [&] {
            const auto oldest =
                handshaking ? std::ranges::find(peer.waiting, true, &Waiting::handshaking) : peer.waiting.begin();
            connection = oldest->connection;
            endHandshake(peer, *oldest);
            peer.waiting.erase(oldest);
        });
        --m_total;
        if (--peer.count == 0)
            m_peers.erase(most);
        ++m_tally.evicted;
        connection->evict();
        return true;
    }

    const Places m_places;
    std::mutex m_mutex;
    Peers m_peers;
    std::set<Standing> m_byWaiting;
    std::set<Standing> m_byHandshakes;
    HandshakeAllowance m_handshakeAllowance;
    std::uint64_t m_arrivals = 0;
    int m_total = 0;
    int m_handshakes = 0;
    Tally m_tally;
};

// What every connection shares.
struct Setting {
    std::string appKey;
    std::function<std::string(const std::string&)> seenFrom;
    std::chrono::milliseconds deadline;
    Store* store = nullptr;
    std::shared_ptr<Census> census;
};

protocol::Reply refusalOf(const error_code& error) {
    if (error == web::error::header_limit)
        return protocol::refusal(status::headTooLarge, "the head is too large");
    if (error == web::error::body_limit)
        return protocol::refusal(status::payloadTooLarge, "the body is too long");
    return protocol::refusal(status::badRequest, "not a request");
}

bool isPeerGone(const error_code& error) {
    return error == beast::error::timeout || error == web::error::end_of_stream || error == asio::error::eof ||
           error == asio::error::connection_reset || error == asio::error::operation_aborted ||
           error == web::error::partial_message;
}

// One request and its reply, then the end.
template <typename Stream>
class Connection : public std::enable_shared_from_this<Connection<Stream>>, public Evictable {
public:
    template <typename... Layers>
    Connection(const Setting& setting, std::string peer, Layers&&... layers)
        : m_setting(setting), m_census(setting.census), m_peer(std::move(peer)),
          m_stream(std::forward<Layers>(layers)...) {}
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    ~Connection() {
        if (m_ticket)
            m_census->stopWaiting(m_peer, *m_ticket);
        if (!m_evicted)
            m_census->leave(m_peer);
    }

    void start() {
        m_ticket = m_census->startWaiting(m_peer, *this, isSecure);
        lowest().expires_after(m_setting.deadline);
        if constexpr (isSecure) {
            m_stream.async_handshake(asio::ssl::stream_base::server,
                                     [self = this->shared_from_this()](error_code error) {
                                         if (error || self->m_evicted)
                                             return;
                                         self->m_census->endHandshake(self->m_peer, *self->m_ticket);
                                         self->readHead();
                                     });
        } else {
            readHead();
        }
    }

private:
    static constexpr bool isSecure = !std::is_same_v<Stream, beast::tcp_stream>;

    beast::tcp_stream& lowest() { return beast::get_lowest_layer(m_stream); }

    void readHead() {
        m_parser.header_limit(largestHead);
        m_parser.body_limit(protocol::largestBody);
        web::async_read_header(
            m_stream, m_buffer, m_parser,
            [self = this->shared_from_this()](error_code error, std::size_t) { self->onHead(error); });
    }

    void evict() override {
        m_ticket.reset();
        m_evicted = true;
        lowest().close();
    }

    // A request that has sent its head but not yet its body still waits, and may give its place to a newcomer.
    void stopWaiting() {
        if (m_ticket)
            m_census->stopWaiting(m_peer, *std::exchange(m_ticket, std::nullopt));
    }

    void onHead(const error_code& error) {
        if (m_evicted)
            return;
        if (error) {
            stopWaiting();
            return fail(error);
        }
        if (auto refusal = refusalOfHead()) {
            stopWaiting();
            return answer(std::move(*refusal));
        }
        if (m_parser.is_done()) {
            stopWaiting();
            return take();
        }
        web::async_read(m_stream, m_buffer, m_parser,
                        [self = this->shared_from_this()](error_code failed, std::size_t) { self->onBody(failed); });
    }

    std::optional<protocol::Reply> refusalOfHead() const {
        const auto& head = m_parser.get();
        if (std::distance(head.begin(), head.end()) > mostHeaders)
            return protocol::refusal(status::headTooLarge, "too many headers");
        if (head.target().size() > protocol::longestTarget)
            return protocol::refusal(status::uriTooLong, "the path is too long");
        const bool unbounded = head.count(web::field::transfer_encoding) != 0 ||
                               head.count(web::field::content_encoding) != 0 ||
                               (head.method() == web::verb::post && !m_parser.content_length());
        if (unbounded)
            return protocol::refusal(status::lengthRequired, "a plain body with its length is required");
        if (m_parser.content_length().value_or(0) > protocol::largestBody)
            return protocol::refusal(status::payloadTooLarge, "the body is too long");
        return std::nullopt;
    }

    void onBody(const error_code& error) {
        if (m_evicted)
            return;
        stopWaiting();
        if (error)
            fail(error);
        else
            take();
    }

    void fail(const error_code& error) {
        if (!isPeerGone(error))
            answer(refusalOf(error));
    }

    void take() {
        const auto& message = m_parser.get();
        const std::string address = lowest().socket().remote_endpoint(m_ignored).address().to_string();
        protocol::Request request{
            .method = std::string(message.method_string()),
            .target = std::string(message.target()),
            .secret = std::string(message[::http::secretHeader.data()]),
            .body = message.body(),
            .peer = m_setting.seenFrom ? m_setting.seenFrom(address) : address,
        };
        auto routed = protocol::route(std::move(request), m_setting.appKey);
        if (auto* reply = std::get_if<protocol::Reply>(&routed))
            return answer(std::move(*reply));
        auto& work = std::get<protocol::Work>(routed);
        auto reply = std::make_shared<protocol::Reply>();
        Store::Job job = [run = std::move(work.run), reply](Scores& scores) { return run(scores, *reply); };
        if (work.writes)
            m_setting.store->write(std::move(job), doneWith(std::move(reply)));
        else
            m_setting.store->read(std::move(job), doneWith(std::move(reply)));
    }

    // The reply goes out from the database's thread, with no wait for the loop, as far as the socket takes it at once;
    // the loop sends the rest. Meanwhile the loop has nothing pending on the connection.
    Store::Done doneWith(std::shared_ptr<protocol::Reply> reply) {
        return [self = this->shared_from_this(), reply](bool done) {
            if (!done)
                *reply = protocol::unreachable();
            if constexpr (isSecure) {
                asio::post(self->m_stream.get_executor(), [self, reply] { self->answer(std::move(*reply)); });
            } else {
                self->sendAtOnce(std::move(*reply));
                asio::post(self->m_stream.get_executor(), [self] { self->sendRest(); });
            }
        };
    }

    // On any thread.
    void sendAtOnce(protocol::Reply reply) {
        compose(std::move(reply));
        std::ostringstream bytes;
        bytes << m_response;
        m_bytes = std::move(bytes).str();
        const int socket = lowest().socket().native_handle();
        const ssize_t sent = send(socket, m_bytes.data(), m_bytes.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
        m_sent = sent > 0 ? static_cast<std::size_t>(sent) : 0;
        if (m_sent == m_bytes.size())
            shutdown(socket, SHUT_WR);
    }

    void sendRest() {
        if (m_sent == m_bytes.size()) {
            lowest().expires_after(lingering);
            drain();
            return;
        }
        lowest().expires_after(m_setting.deadline);
        asio::async_write(m_stream, asio::buffer(m_bytes) + m_sent,
                          [self = this->shared_from_this()](error_code error, std::size_t) {
                              if (!error)
                                  self->close();
                          });
    }

    void compose(protocol::Reply reply) {
        m_response.result(static_cast<unsigned>(reply.status));
        m_response.version(httpVersion);
        m_response.set(web::field::content_type, "application/json");
        m_response.keep_alive(false);
        m_response.body() = std::move(reply.body);
        m_response.prepare_payload();
    }

    void answer(protocol::Reply reply) {
        compose(std::move(reply));
        lowest().expires_after(m_setting.deadline);
        web::async_write(m_stream, m_response, [self = this->shared_from_this()](error_code error, std::size_t) {
            if (!error)
                self->close();
        });
    }

    void close() {
        lowest().expires_after(lingering);
        if constexpr (isSecure) {
            m_stream.async_shutdown([self = this->shared_from_this()](error_code) {});
        } else {
            lowest().socket().shutdown(tcp::socket::shutdown_send, m_ignored);
            drain();
        }
    }

    // Until the peer closes too, or the time is up.
    void drain() {
        lowest().async_read_some(asio::buffer(m_scratch),
                                 [self = this->shared_from_this()](error_code error, std::size_t) {
                                     if (!error)
                                         self->drain();
                                 });
    }

    // Read only while the loop runs.
    const Setting& m_setting;
    // Also when the loop's last handlers are dropped, after the setting has gone.
    const std::shared_ptr<Census> m_census;
    const std::string m_peer;
    Stream m_stream;
    beast::flat_buffer m_buffer{largestHead + protocol::largestBody};
    web::request_parser<web::string_body> m_parser;
    web::response<web::string_body> m_response;
    // A read's reply as sent, and how much of it went.
    std::string m_bytes;
    std::size_t m_sent = 0;
    std::array<char, 512> m_scratch{};
    error_code m_ignored;
    // While it waits for its head.
    std::optional<Census::Ticket> m_ticket;
    bool m_evicted = false;
};

// What the process may have open, less what it needs besides connections.
int connectionsAllowed(int wanted) {
    rlimit files{};
    if (getrlimit(RLIMIT_NOFILE, &files) != 0 || files.rlim_cur == RLIM_INFINITY)
        return wanted;
    return static_cast<int>(std::min<rlim_t>(wanted, files.rlim_cur > filesKept ? files.rlim_cur - filesKept : 1));
}

// What the connections of a server so set up share, with the store they write to.
Setting settingOf(const ServerOptions& options, Store& store) {
    auto census = std::make_shared<Census>(Places{.perPeer = options.mostPerPeer,
                                                  .inAll = connectionsAllowed(options.mostConnections),
                                                  .handshakes = options.mostHandshakes,
                                                  .handshakesASecond = options.handshakesASecond});
    return {options.appKey, options.seenFrom, options.deadline, &store, std::move(census)};
}

constexpr const char* cheapKeyExchanges = "X25519:P-256";
// For the older protocol, which would otherwise also agree to exchange keys by the certificate's own key: then a
// recorded conversation could be read by whoever later learns that key.
constexpr const char* olderProtocolCiphers = "ECDHE+AESGCM:ECDHE+CHACHA20";

std::unique_ptr<asio::ssl::context> makeTls(const ServerOptions& options) {
    if (options.certificate.empty())
        return nullptr;
    auto tls = std::make_unique<asio::ssl::context>(asio::ssl::context::tls_server);
    try {
        tls->set_options(asio::ssl::context::default_workarounds | asio::ssl::context::no_sslv2 |
                         asio::ssl::context::no_sslv3 | asio::ssl::context::no_tlsv1 | asio::ssl::context::no_tlsv1_1);
        tls->use_certificate_chain_file(options.certificate);
        tls->use_private_key_file(options.privateKey, asio::ssl::context::pem);
        // An idle connection keeps no buffers of its own.
        SSL_CTX_set_mode(tls->native_handle(), SSL_MODE_RELEASE_BUFFERS);
        // Only the key exchanges that cost the loop little, whatever the system's configuration prefers: otherwise a
        // hello that offers a slow one buys several milliseconds of the one thread that serves every connection.
        if (SSL_CTX_set1_groups_list(tls->native_handle(), cheapKeyExchanges) != 1 ||
            SSL_CTX_set_cipher_list(tls->native_handle(), olderProtocolCiphers) != 1)
            throw std::runtime_error("cannot choose the key exchanges");
    } catch (const boost::system::system_error&) {
        throw std::runtime_error("cannot use the certificate and its key");
    }
    return tls;
}

} // namespace

class Server::Running {
public:
    explicit Running(const ServerOptions& options)
        : m_tls(makeTls(options)), m_store(options.database), m_setting(settingOf(options, m_store)) {
        listen(options);
        accept();
        m_thread = std::thread([this] { m_loop.run(); });
    }

    ~Running() {
        m_loop.stop();
        m_thread.join();
    }

    int m_port = 0;

    Tally tally() const { return m_setting.census->tally(); }

private:
    void listen(const ServerOptions& options) {
        error_code error;
        const auto found = tcp::resolver(m_loop).resolve(
            options.host, std::to_string(options.port), tcp::resolver::passive | tcp::resolver::numeric_service, error);
        const auto cannot = [&] {
            return std::runtime_error(fmt::format("cannot listen on {}:{}", options.host, options.port));
        };
        if (error || found.empty())
            throw cannot();
        const tcp::endpoint endpoint = found.begin()->endpoint();
        m_acceptor.open(endpoint.protocol(), error);
        if (!error)
            m_acceptor.set_option(tcp::acceptor::reuse_address(true), error);
        if (!error)
            m_acceptor.bind(endpoint, error);
        if (!error)
            m_acceptor.listen(asio::socket_base::max_listen_connections, error);
        if (error)
            throw cannot();
        m_port = m_acceptor.local_endpoint().port();
    }

    void accept() {
        m_acceptor.async_accept([this](error_code error, tcp::socket socket) {
            if (error) {
                // Out of files, most likely: the connections that end make room.
                m_pause.expires_after(acceptPause);
                m_pause.async_wait([this](error_code) { accept(); });
                return;
            }
            welcome(std::move(socket));
            accept();
        });
    }

    void welcome(tcp::socket socket) {
        error_code error;
        const std::string peer = protocol::addressGroupOf(socket.remote_endpoint(error).address().to_string());
        if (error || !m_setting.census->enter(peer, m_tls != nullptr, Clock::now()))
            return;
        socket.set_option(tcp::no_delay(true), error);
        if (m_tls) {
            std::make_shared<Connection<beast::ssl_stream<beast::tcp_stream>>>(m_setting, peer, std::move(socket),
                                                                               *m_tls)
                ->start();
        } else {
            std::make_shared<Connection<beast::tcp_stream>>(m_setting, peer, std::move(socket))->start();
        }
    }

    // Destroyed in this order from the bottom: the scores' threads end before the loop that they post to.
    std::unique_ptr<asio::ssl::context> m_tls;
    asio::io_context m_loop{1};
    tcp::acceptor m_acceptor{m_loop};
    asio::steady_timer m_pause{m_loop};
    Store m_store;
    Setting m_setting;
    std::thread m_thread;
};

Server::Server(const ServerOptions& options) : m_running(std::make_unique<Running>(options)) {}

Server::~Server() = default;

int Server::port() const {
    return m_running->m_port;
}

Tally Server::tally() const {
    return m_running->tally();
}

} // namespace leaderboard
