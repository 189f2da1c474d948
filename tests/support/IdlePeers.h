#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// Connections to a loopback port that send their opening, if any, and then nothing more, as a hostile peer holds them
// open. From another loopback address, such as 127.0.0.2, they stand for another peer.
class IdlePeers {
public:
    IdlePeers(int port, int count, std::string_view from = "127.0.0.1", std::string_view opening = {});
    IdlePeers(const IdlePeers&) = delete;
    IdlePeers& operator=(const IdlePeers&) = delete;
    ~IdlePeers();

    int count() const { return static_cast<int>(m_sockets.size()); }
    // Of those, the ones that the server has closed already.
    int closedCount() const;

private:
    std::vector<int> m_sockets;
};

// A connection from that loopback address, or -1.
int connectFrom(std::string_view from, int port);

// The whole reply to these bytes on a loopback port; nothing when it has not ended within the patience.
std::optional<std::string> exchangeWithin(int port, std::string_view request, std::chrono::milliseconds patience,
                                          std::string_view from = "127.0.0.1");

// The same on a connection already open, which it closes.
std::optional<std::string> exchangeOn(int connection, std::string_view request, std::chrono::milliseconds patience);

// Sends the opening, then one byte of the filler whenever the server has said nothing for that long, until it
// closes the connection or the filler is used up. What it sent of the filler.
std::size_t trickle(int port, std::string_view opening, std::string_view filler, std::chrono::milliseconds pace);

} // namespace test
