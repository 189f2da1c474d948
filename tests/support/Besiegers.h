#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test {

// How hostile peers use their connections to a loopback port.
struct Siege {
    int connections = 0;
    // Spread over 127.0.0.2 onward.
    int addresses = 50;
    // Sent at once on each new connection.
    std::string opening;
    // Then one byte of this each second, over and over; or as fast as the server takes it.
    std::string filler;
    bool flood = false;
    // Whether they read what the server sends, and so see it close them. Those that don't stay as they are.
    bool reads = true;
};

// Connections that besiege a server as the siege says, each connected again as soon as the server closes it.
class Besiegers {
public:
    Besiegers(int port, Siege siege);
    Besiegers(const Besiegers&) = delete;
    Besiegers& operator=(const Besiegers&) = delete;
    ~Besiegers();

    int open() const { return m_open; }
    // Connections that the server closed and that were made again.
    long reconnected() const { return m_reconnected; }
    // Whether that many have been made again within the patience.
    bool reconnectedAtLeast(long count, std::chrono::milliseconds patience) const;

private:
    struct Peer {
        int socket = -1;
        std::string from;
        std::size_t sent = 0;
    };

    void connect(Peer& peer);
    void feed(Peer& peer, std::size_t bytes);
    void run();

    const int m_port;
    const Siege m_siege;
    std::vector<Peer> m_peers;
    std::atomic<bool> m_stopping = false;
    std::atomic<int> m_open = 0;
    std::atomic<long> m_reconnected = 0;
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_reconnecting;
    std::thread m_thread;
};

} // namespace test
