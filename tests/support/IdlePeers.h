#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace test {

// Connections to a loopback port that never send a byte, as a hostile peer holds them open.
class IdlePeers {
public:
    IdlePeers(int port, int count);
    IdlePeers(const IdlePeers&) = delete;
    IdlePeers& operator=(const IdlePeers&) = delete;
    ~IdlePeers();

    int count() const { return static_cast<int>(m_sockets.size()); }

private:
    std::vector<int> m_sockets;
};

// The whole reply to these bytes on a loopback port; nothing when it has not ended within the patience.
std::optional<std::string> exchangeWithin(int port, std::string_view request, std::chrono::milliseconds patience);

} // namespace test
