#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace leaderboard {

struct ServerOptions {
    std::string database;
    std::string appKey;
    std::string host = "127.0.0.1";
    int port = 0; // any free one
    // Both of these PEM files, for HTTPS.
    std::string certificate;
    std::string privateKey;
    // Where a request is taken to come from, given its peer's address. Tests stand in for a peer elsewhere.
    std::function<std::string(const std::string&)> seenFrom;
    // From the connection to the end of the request's body, with the TLS handshake; the reply has as long again.
    std::chrono::milliseconds deadline = std::chrono::seconds(5);
    // Connections open at a time, from one address (an IPv6 one with its /64) and from all. Those beyond the first
    // are closed at once; beyond the second, a newcomer takes the place of the longest waiting connection without its
    // whole head, from the address with the most of them, if its own holds none of them or at least two fewer, and is
    // otherwise closed at once, as are the newcomers from its address for a second after. The process's limit on open
    // files may lower the second.
    int mostPerPeer = 256;
    int mostConnections = 4096;
    // Of those, connections within their TLS handshakes, which hold some hundred kilobytes each; beyond them, a
    // newcomer likewise takes the place of the oldest of the address with the most of them.
    int mostHandshakes = 256;
    // Handshakes that one address may start in a second, after a burst of twice as many; those beyond are closed at
    // once. Each costs the loop about a millisecond.
    int handshakesASecond = 64;
};

// What became of the connections that a server took from its port.
struct Tally {
    // Given a place.
    long taken = 0;
    // Of those, closed before their requests were whole to give their places to newcomers.
    long evicted = 0;
    // Closed at once, without a place.
    long turnedAway = 0;
};

// Answers the game's leaderboard requests for as long as it lives: the connections on one thread, the scores on
// threads of their own. See docs/leaderboard.md. The games' built-in key is taken only from the loopback address.
class Server {
public:
    // Throws std::runtime_error when the database, the certificate or the port cannot be had.
    explicit Server(const ServerOptions& options);
    // Closes every connection at once.
    ~Server();

    int port() const;
    // So far; on any thread.
    Tally tally() const;

private:
    class Running;

    std::unique_ptr<Running> m_running;
};

} // namespace leaderboard
