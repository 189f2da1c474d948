/*
 * Holds a TCP socket with a receive and a send buffer, and converts between their bytes and
 * packets. Incoming data passes through Recv, IsFinishRecv and CopyRecvPakcet; outgoing packets
 * are encoded into m_pending, which the Send without arguments writes out. The client sets both
 * sequence numbers from the greeting. They then advance by one hash step per accepted packet, so a
 * skipped or repeated step breaks the header check for what follows.
 */
#include "Game/services/net/QNetObj.h"

#include "Game/services/net/QNetUtil.h"
#include "engine/core/CCipher.h"
#include "runtime/Log.h"
#include "runtime/Services.h"
#include "runtime/storage/Settings.h"

#include <algorithm>
#include <arpa/inet.h>
#include <netdb.h>
#include <unistd.h>

namespace {

constexpr int maxErrors = 4;
constexpr int defaultSendConstant = 0x5443;
constexpr int defaultReceiveConstant = 0x5453;
constexpr std::size_t largestRead = 0x10000;

std::uint32_t nextSequence(std::uint32_t sequence) {
    ByteWriter word;
    word.writeUint32(sequence);
    return static_cast<std::uint32_t>(CCipher::Hash(word.bytes().data(), sizeof sequence));
}

} // namespace

QNetObj::QNetObj()
    : m_sendConstant(static_cast<std::uint16_t>(rt::settings().getInt(sendConstantKey, defaultSendConstant))),
      m_receiveConstant(static_cast<std::uint16_t>(rt::settings().getInt(receiveConstantKey, defaultReceiveConstant))) {
}

// The sequences and the error count survive this; QNetClient gets fresh ones by making a new
// object for each connection.
void QNetObj::Reset() {
    m_received.clear();
    m_pending.clear();
    m_capacity = defaultCapacity;
}

// The capacity is a limit, not allocated memory. An unforced call can just raise it, and a forced
// one stops at what the buffers already hold.
void QNetObj::ResizeBuffer(std::size_t size, bool force) {
    if (force || size > m_capacity)
        m_capacity = std::max({size, m_pending.size(), m_received.size()});
}

bool QNetObj::ConnectNonBlock(const std::string& host, int port) {
    Reset();
    Disconnect();
    addrinfo wanted{};
    wanted.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), std::to_string(port).c_str(), &wanted, &found) != 0)
        return false;
    const std::unique_ptr<addrinfo, decltype(&freeaddrinfo)> addresses(found, freeaddrinfo);
    for (const addrinfo* address = found; address; address = address->ai_next) {
        m_socket = socket(address->ai_family, address->ai_socktype | SOCK_CLOEXEC, address->ai_protocol);
        // SetNonBlock fails on an invalid socket too, so a failed socket() moves on to the next
        // address. EINPROGRESS means the connect is still going on, and m_connected stays false
        // meanwhile.
        if (SetNonBlock() &&
            (connect(m_socket, address->ai_addr, address->ai_addrlen) == 0 || errno == EAGAIN || errno == EINPROGRESS))
            return true;
        Disconnect();
    }
    return false;
}

bool QNetObj::ConnectBlock(const std::string& dottedAddress, int port, bool nonBlockingAfterwards) {
    Reset();
    Disconnect();
    m_socket = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_socket == closedSocket) {
        rt::log::info("QNetwork: [QNetObj::ConnectBlock] Failed to create socket");
        return false;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(static_cast<std::uint16_t>(port));
    // inet_pton takes dotted IPv4 text, so a host name or an empty string ends in failure here.
    m_connected = inet_pton(AF_INET, dottedAddress.c_str(), &address.sin_addr) == 1 &&
                  (connect(m_socket, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 || errno == EAGAIN);
    if (!m_connected)
        Disconnect();
    else if (nonBlockingAfterwards)
        SetNonBlock();
    return m_connected;
}

bool QNetObj::SetNonBlock() {
    return QNetUtil::SetNonBlock(m_socket);
}

void QNetObj::Disconnect() {
    // The member is cleared before the close, so a second call can't close a number the system has
    // since reused.
    if (m_socket != closedSocket)
        close(std::exchange(m_socket, closedSocket));
    m_connected = false;
}

void QNetObj::GracefulShutdown() {
    // Closes the sending half; Recv can still read until the peer closes its side.
    if (shutdown(m_socket, SHUT_WR) == 0)
        return;
    rt::log::info("QNetwork: Failed in graceful-shutdown (Err:{})", errno);
    Disconnect();
}

void QNetObj::AddErrorCount() {
    // The old count is compared: errors one to four see 0 to 3 and return, the fifth sees 4.
    if (m_errorCount++ < maxErrors)
        return;
    rt::log::info("QNetwork: [QNetObj::AddErrorCount] Error Count is over MAX_ERROR_COUNT({}).. disconnecting...",
                  maxErrors);
    Disconnect();
}

int QNetObj::Recv() {
    const std::size_t held = m_received.size();
    // With no room left, recv would be asked for 0 bytes, and its 0 would look like a closed
    // connection.
    if (held >= m_capacity) {
        rt::log::info("QNetwork: [QNetObj::Recv] => Recv Buffer is full.. : {} / {}", held, m_capacity);
        return -1;
    }
    m_received.resize(std::min(m_capacity, held + largestRead));
    const ssize_t count = recv(m_socket, m_received.data() + held, m_received.size() - held, 0);
    // Saved before resize or logging can change errno.
    const int error = errno;
    m_received.resize(held + std::max<ssize_t>(count, 0));
    // No data yet gives 0, which callers must not take for a failure.
    if (count > 0 || (count < 0 && error == EAGAIN))
        return static_cast<int>(m_received.size() - held);
    if (count == 0)
        rt::log::info("QNetwork: [QNetObj::Recv] recv return zero.. disconnected...");
    else
        rt::log::info("QNetwork: [QNetObj::Recv] recv return {}.. errorcode:{}...", count, error);
    m_connected = false;
    return -1;
}

bool QNetObj::IsFinishRecv(FrameLength form) const {
    const std::optional<std::uint64_t> size = QInPacket::frameSize(m_received, form);
    return size && *size <= m_received.size();
}

bool QNetObj::CopyRecvPakcet(QInPacket& packet, FrameLength form) {
    if (!packet.SetPacket(m_received, form))
        return false;
    // The shift binds tighter than the XOR. With constant 0x5453 and sequence 0x12345678 the
    // header must be 0x5453 ^ 0x1234 = 0x4667.
    const bool inSequence = (packet.m_header ^ m_receiveSequence >> 16) == m_receiveConstant;
    if (!inSequence || packet.m_payload.size() > defaultCapacity) {
        rt::log::info("QNetwork: {}",
                      inSequence ? "Received packet length overflow" : "Incorrect packet header sequencing!!!");
        packet = {};
        return false;
    }
    // Decryption uses the sequence from before the step. A rejected packet has returned above,
    // leaving sequence and buffer unchanged.
    CCipher::State key = std::exchange(m_receiveSequence, nextSequence(m_receiveSequence));
    CCipher::Decrypt(packet.m_payload, &key);
    dropReceived(frameHeaderSize(form) + packet.m_payload.size());
    return true;
}

void QNetObj::dropReceived(std::size_t count) {
    m_received.erase(m_received.begin(), m_received.begin() + static_cast<std::ptrdiff_t>(count));
}

bool QNetObj::Send(const QOutPacket& packet, FrameLength form) {
    const std::optional<rt::Bytes> frame = packet.Encode(m_sendConstant, m_sendSequence, form);
    if (!frame || !makeRoom(frame->size()))
        return false;
    m_pending.insert(m_pending.end(), frame->begin(), frame->end());
    // Advanced once the frame is queued, so a refused packet uses up no step.
    m_sendSequence = nextSequence(m_sendSequence);
    return true;
}

bool QNetObj::makeRoom(std::size_t size) {
    const auto fits = [&] { return m_pending.size() + size <= m_capacity; };
    if (fits())
        return true;
    // Sending an empty queue succeeds, so without the first test this loop would not end.
    while (!m_pending.empty() && Send()) {
    }
    if (fits())
        return true;
    if (m_errorCount > maxErrors) {
        rt::log::info("QNetwork: [QNetObj::Send(QOutPacket] Error Count fail.. so disconnect...");
        Disconnect();
        return false;
    }
    // The queue is within the old capacity, so adding size makes the frame fit. This raises the
    // receive limit too, and it costs an error.
    ResizeBuffer(m_capacity + size, false);
    AddErrorCount();
    return true;
}

bool QNetObj::Send() {
    if (!m_connected) {
        rt::log::info("QNetwork: [QNetObj::Send] Session is not established... Socket:{:x}",
                      static_cast<unsigned>(m_socket));
        return false;
    }
    if (m_pending.empty())
        return true;
    // MSG_NOSIGNAL makes a closed connection an error return instead of a SIGPIPE. A partial write
    // leaves the rest at the front of the queue.
    const ssize_t sent = send(m_socket, m_pending.data(), m_pending.size(), MSG_NOSIGNAL);
    if (sent <= 0) {
        rt::log::info("QNetwork: [QNetObj::Send] Failed to send().. return {}", sent);
        return false;
    }
    m_pending.erase(m_pending.begin(), m_pending.begin() + sent);
    return true;
}
