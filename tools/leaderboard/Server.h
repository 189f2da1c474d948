#pragma once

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
};

// Answers the game's leaderboard requests, on threads of its own, for as long as it lives. See docs/leaderboard.md.
// The games' built-in key is taken only from the loopback address.
class Server {
public:
    // Throws std::runtime_error when the database, the certificate or the port cannot be had.
    explicit Server(const ServerOptions& options);
    ~Server();

    int port() const;

private:
    class Running;

    std::unique_ptr<Running> m_running;
};

} // namespace leaderboard
