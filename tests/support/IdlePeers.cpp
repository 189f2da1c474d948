#include "tests/support/IdlePeers.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {
namespace {

int connectTo(int port) {
    const int connection = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    if (connection >= 0 && connect(connection, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0)
        return connection;
    if (connection >= 0)
        close(connection);
    return -1;
}

} // namespace

IdlePeers::IdlePeers(int port, int count) {
    for (int i = 0; i < count; ++i) {
        if (const int connection = connectTo(port); connection >= 0)
            m_sockets.push_back(connection);
    }
}

IdlePeers::~IdlePeers() {
    for (const int connection : m_sockets)
        close(connection);
}

std::optional<std::string> exchangeWithin(int port, std::string_view request, std::chrono::milliseconds patience) {
    const int connection = connectTo(port);
    if (connection < 0)
        return std::nullopt;
    const auto deadline = std::chrono::steady_clock::now() + patience;
    std::string reply;
    bool ended = send(connection, request.data(), request.size(), MSG_NOSIGNAL) != ssize_t(request.size());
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
    return ended && !reply.empty() ? std::optional(reply) : std::nullopt;
}

} // namespace test
