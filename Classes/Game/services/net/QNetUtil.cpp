/*
 * Small wrappers over the system calls for socket options, blocking mode and IPv4 lookup.
 */
#include "Game/services/net/QNetUtil.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>

namespace {

bool setBlocking(int socket, bool blocking) {
    // F_SETFL replaces the whole set of status flags, so the current ones are read first and just
    // O_NONBLOCK changes. An invalid socket gives false.
    const int flags = fcntl(socket, F_GETFL);
    return flags != -1 && fcntl(socket, F_SETFL, blocking ? flags & ~O_NONBLOCK : flags | O_NONBLOCK) != -1;
}

int bufferSize(int socket, int option) {
    // Stays 0 if getsockopt fails.
    int size = 0;
    socklen_t length = sizeof size;
    getsockopt(socket, SOL_SOCKET, option, &size, &length);
    return size;
}

} // namespace

bool QNetUtil::SetOptSocket(int socket) {
    const int on = 1;
    const linger off{};
    return setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0 &&
           setsockopt(socket, SOL_SOCKET, SO_LINGER, &off, sizeof off) == 0;
}

bool QNetUtil::SetNonBlock(int socket) {
    return setBlocking(socket, false);
}

bool QNetUtil::SetBlock(int socket) {
    return setBlocking(socket, true);
}

void QNetUtil::GetNetworkBuf(int socket) {
    g_receiveBufferSize = bufferSize(socket, SO_RCVBUF);
    g_sendBufferSize = bufferSize(socket, SO_SNDBUF);
}

std::string QNetUtil::DomainToIP(const std::string& name) {
    addrinfo wanted{};
    // The cast to sockaddr_in below relies on this restriction to IPv4.
    wanted.ai_family = AF_INET;
    addrinfo* found = nullptr;
    if (getaddrinfo(name.c_str(), nullptr, &wanted, &found) != 0)
        return {};
    char text[INET_ADDRSTRLEN] = "";
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr, text, sizeof text);
    // The list owns the address, so it is released after the text has been written.
    freeaddrinfo(found);
    return text;
}
