#include "tests/support/Besiegers.h"

#include "tests/support/IdlePeers.h"

#include <fmt/format.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace test {
namespace {

constexpr int firstAddress = 2;
constexpr int pollMilliseconds = 20;
constexpr std::size_t floodBlock = 16384;

} // namespace

Besiegers::Besiegers(int port, Siege siege) : m_port(port), m_siege(std::move(siege)), m_thread([this] { run(); }) {}

Besiegers::~Besiegers() {
    m_stopping = true;
    m_thread.join();
    for (const Peer& peer : m_peers) {
        if (peer.socket >= 0)
            close(peer.socket);
    }
}

void Besiegers::connect(Peer& peer) {
    if (peer.socket >= 0)
        close(peer.socket);
    peer.socket = connectFrom(peer.from, m_port);
    peer.sent = 0;
    if (peer.socket >= 0)
        send(peer.socket, m_siege.opening.data(), m_siege.opening.size(), MSG_NOSIGNAL);
}

void Besiegers::feed(Peer& peer, std::size_t bytes) {
    std::string block;
    for (std::size_t byte = 0; byte < bytes && !m_siege.filler.empty(); ++byte)
        block += m_siege.filler[(peer.sent + byte) % m_siege.filler.size()];
    const ssize_t sent = send(peer.socket, block.data(), block.size(), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent > 0)
        peer.sent += static_cast<std::size_t>(sent);
}

bool Besiegers::reconnectedAtLeast(long count, std::chrono::milliseconds patience) const {
    std::unique_lock lock(m_mutex);
    return m_reconnecting.wait_for(lock, patience, [&] { return m_reconnected >= count; });
}

void Besiegers::run() {
    for (int number = 0; number < m_siege.connections; ++number) {
        Peer& peer =
            m_peers.emplace_back(Peer{-1, fmt::format("127.0.0.{}", firstAddress + number % m_siege.addresses)});
        connect(peer);
    }
    auto nextByte = std::chrono::steady_clock::now();
    std::vector<pollfd> sockets;
    while (!m_stopping) {
        sockets.clear();
        for (const Peer& peer : m_peers) {
            const short events = static_cast<short>((m_siege.reads ? POLLIN : 0) | (m_siege.flood ? POLLOUT : 0));
            sockets.push_back({.fd = peer.socket, .events = events, .revents = 0});
        }
        poll(sockets.data(), sockets.size(), pollMilliseconds);
        const bool byteDue = std::chrono::steady_clock::now() >= nextByte;
        int open = 0;
        for (std::size_t place = 0; place < m_peers.size(); ++place) {
            Peer& peer = m_peers[place];
            char block[4096];
            const bool readable = m_siege.reads && (sockets[place].revents & (POLLIN | POLLHUP | POLLERR)) != 0;
            if (peer.socket < 0 || (readable && recv(peer.socket, block, sizeof block, MSG_DONTWAIT) <= 0)) {
                connect(peer);
                ++m_reconnected;
                continue;
            }
            ++open;
            if (m_siege.flood && (sockets[place].revents & POLLOUT) != 0)
                feed(peer, floodBlock);
            else if (!m_siege.flood && byteDue)
                feed(peer, 1);
        }
        m_open = open;
        {
            // Not between a waiter's look at the count and its wait, so that it misses no wake.
            const std::lock_guard lock(m_mutex);
        }
        m_reconnecting.notify_all();
        if (byteDue)
            nextByte += std::chrono::seconds(1);
    }
}

} // namespace test
