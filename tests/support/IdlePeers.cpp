/*
 * Plays clients of a loopback server with plain blocking sockets: some hold connections open, some
 * exchange one request for a reply, some send a byte at a time. They all connect through
 * connectFrom, which also picks the address they seem to come from. Waiting is done with poll, so
 * a silent server costs no more than the patience given.
 */
#include "tests/support/IdlePeers.h"

#include <algorithm>
#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {
namespace {

// True only if a single send took all the bytes. MSG_NOSIGNAL turns a write to a closed connection
// into an error instead of a signal that would end the test process.
bool sendAll(int connection, std::string_view bytes) {
    return send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(bytes.size());
}

// Whether the server has closed it, taking what it sent before.
bool isClosed(int connection, int patience) {
    // The patience starts anew after each block received; 0 looks only at what is already there. A
    // read error counts as closed too.
    pollfd readable{.fd = connection, .events = POLLIN};
    while (poll(&readable, 1, patience) > 0) {
        char block[4096];
        if (recv(connection, block, sizeof block, 0) <= 0)
            return true;
    }
    return false;
}

} // namespace

int connectFrom(std::string_view from, int port) {
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    sockaddr_in source = address;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    // Binding before connecting fixes the source address; its port stays 0, so the system picks
    // one.
    const bool bound = inet_pton(AF_INET, std::string(from).c_str(), &source.sin_addr) == 1 &&
                       bind(connection, reinterpret_cast<sockaddr*>(&source), sizeof source) == 0;
    if (connection >= 0 && bound && connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return connection;
    if (connection >= 0)
        close(connection);
    return -1;
}

IdlePeers::IdlePeers(int port, int count, std::string_view from, std::string_view opening) {
    for (int i = 0; i < count; ++i) {
        // A connection that fails is left out, so count() can be lower than the number asked for.
        if (const int connection = connectFrom(from, port); connection >= 0) {
            m_sockets.push_back(connection);
            sendAll(connection, opening);
        }
    }
}

IdlePeers::~IdlePeers() {
    for (const int connection : m_sockets)
        close(connection);
}

int IdlePeers::closedCount() const {
    return static_cast<int>(std::ranges::count_if(m_sockets, [](int connection) { return isClosed(connection, 0); }));
}

std::optional<std::string> exchangeWithin(int port, std::string_view request, std::chrono::milliseconds patience,
                                          std::string_view from) {
    const int connection = connectFrom(from, port);
    if (connection < 0)
        return std::nullopt;
    return exchangeOn(connection, request, patience);
}

std::optional<std::string> exchangeOn(int connection, std::string_view request, std::chrono::milliseconds patience) {
    // One deadline for the whole reply: a server that sends a little now and then does not extend
    // it.
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::string reply;
    // If the request cannot be sent, the loop is skipped and the empty reply gives nothing.
    bool ended = !sendAll(connection, request);
    while (!ended) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
        pollfd readable{.fd = connection, .events = POLLIN};
        if (left.count() <= 0 || poll(&readable, 1, static_cast<int>(left.count())) <= 0)
            break;
        char block[4096];
        const ssize_t received = recv(connection, block, sizeof block, 0);
        if (received > 0)
            reply.append(block, received);
        ended = received <= 0;
    }
    close(connection);
    // A reply cut off by the deadline is dropped, even if part of it arrived.
    return ended && !reply.empty() ? std::optional(reply) : std::nullopt;
}

std::size_t trickle(int port, std::string_view opening, std::string_view filler, std::chrono::milliseconds pace) {
    const int connection = connectFrom("127.0.0.1", port);
    std::size_t sent = 0;
    if (connection >= 0 && sendAll(connection, opening)) {
        // The check for closing is also the pause between bytes. With a filler of "abc" and a
        // server that closes after the second byte, the third is not sent and the result is 2.
        while (sent < filler.size() && !isClosed(connection, static_cast<int>(pace.count())) &&
               sendAll(connection, filler.substr(sent, 1)))
            ++sent;
    }
    if (connection >= 0)
        close(connection);
    return sent;
}

} // namespace test
