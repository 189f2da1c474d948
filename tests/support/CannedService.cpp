/*
 * Listens on a free loopback port and serves one connection at a time on its own thread: it reads
 * a request, notes it, answers through the function the test set, and closes. The test's thread
 * and the server's share that function and the noted requests under one mutex, so both can be
 * changed or taken while the server runs.
 */
#include "tests/support/CannedService.h"

#include <arpa/inet.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace test {
namespace {

// Waits for the full count. A peer that closes early can leave fewer bytes, and an error gives an
// empty string.
std::string readBytes(int connection, std::size_t count) {
    std::string bytes(count, '\0');
    const ssize_t received = count > 0 ? recv(connection, bytes.data(), count, MSG_WAITALL) : 0;
    bytes.resize(received > 0 ? received : 0);
    return bytes;
}

CannedService::Request readRequest(int connection) {
    constexpr std::string_view lengthHeader = "Content-Length: ";
    std::string head;
    // One byte at a time, so that nothing of the body is taken along with the head.
    for (std::string byte; !head.ends_with("\r\n\r\n") && !(byte = readBytes(connection, 1)).empty();)
        head += byte;
    const std::size_t length = head.find(lengthHeader);
    return {head.substr(0, head.find(" HTTP/")), head,
            readBytes(connection, length == head.npos ? 0 : std::stoul(head.substr(length + lengthHeader.size())))};
}

} // namespace

CannedService::CannedService() : m_socket(socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    // The port is left 0 for the system to choose; getsockname then tells which it chose.
    if (bind(m_socket, generic, size) == 0 && listen(m_socket, SOMAXCONN) == 0)
        getsockname(m_socket, generic, &size);
    m_endpoint = "http://127.0.0.1:" + std::to_string(ntohs(address.sin_port));
    m_thread = std::thread([this] {
        for (int connection = 0; (connection = accept(m_socket, nullptr, nullptr)) >= 0; close(connection))
            serve(connection);
    });
}

CannedService::~CannedService() {
    // Makes the waiting accept fail, which ends the thread's loop; without it the join could wait
    // forever.
    shutdown(m_socket, SHUT_RDWR);
    m_thread.join();
    close(m_socket);
}

void CannedService::serve(int connection) {
    const Request request = readRequest(connection);
    // Held while the answer runs, so an answer that calls answer or takeRequests on this object
    // would deadlock.
    const std::scoped_lock lock(m_mutex);
    m_requests.push_back(request);
    const std::string body = m_answer ? m_answer(request) : "";
    if (body.empty())
        return;
    const std::string head = "HTTP/1.1 200 OK\r\nConnection: close\r\nContent-Length: " + std::to_string(body.size());
    const std::string reply = body.starts_with("HTTP/") ? body : head + "\r\n\r\n" + body;
    send(connection, reply.data(), reply.size(), MSG_NOSIGNAL);
}

void CannedService::answer(Answer answer) {
    const std::scoped_lock lock(m_mutex);
    m_answer = std::move(answer);
}

void CannedService::answerAlways(const std::string& body) {
    answer([body](const Request&) { return body; });
}

std::vector<CannedService::Request> CannedService::takeRequests() {
    const std::scoped_lock lock(m_mutex);
    return std::exchange(m_requests, {});
}

} // namespace test
