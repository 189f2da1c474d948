/*
 * Takes a connection through connecting, an optional greeting and the exchange of packets, driven
 * by repeated NetProcess calls. A pass registers the socket, waits in select, and lets the state
 * flags pick ProcessConnect, ProcessConnectAuthenticate or the frame loop. Packets to send are
 * queued in the QNetObj and written by a later pass. Callbacks can drop m_connection, so code that
 * goes on using the connection after one holds its own shared_ptr or checks the member again.
 */
#include "Game/services/net/QNetClient.h"

#include "Game/services/net/QNetUtil.h"
#include "engine/core/ByteReader.h"
#include "runtime/Log.h"

namespace {

constexpr int framesPerPass = 17;
// The greeting: its length, then a number with a flag in its top bit, and the two sequence values.
constexpr int shortestGreeting = 10;
constexpr int longestGreeting = 128;
constexpr int greetingFlag = 0x8000;

bool canSelect(int socket) {
    return socket >= 0 && socket < FD_SETSIZE;
}

} // namespace

bool QNetClient::StartUp(int seconds, int microseconds) {
    CleanUp();
    m_timeout = {seconds, microseconds};
    return true;
}

// Authentication is expected again after this, so a subclass that wants none must clear the flag
// after StartUp and before OnConnect returns. The timeout and the framing are kept.
void QNetClient::CleanUp() {
    m_connection.reset();
    m_highestSocket = QNetObj::closedSocket;
    m_packet = {};
    m_connecting = false;
    m_expectsAuthentication = true;
    m_awaitingAuthentication = false;
    ClearSet();
}

bool QNetClient::Connect(const std::string& host, int port, bool resolve, bool nonBlocking) {
    if (m_connection)
        return false;
    const auto connection = m_connection = std::make_shared<QNetObj>();
    const std::string address = resolve ? QNetUtil::DomainToIP(host) : host;
    if (nonBlocking)
        return m_connecting = connection->ConnectNonBlock(address, port);
    if (!connection->ConnectBlock(address, port, true)) {
        OnConnectFail(*connection);
        return false;
    }
    announceConnection();
    return true;
}

void QNetClient::announceConnection() {
    // The temporary copy keeps the object alive if OnConnect shuts the client down; the member is
    // tested afterwards for the same reason.
    OnConnect(*std::shared_ptr(m_connection));
    m_awaitingAuthentication = m_connection && m_expectsAuthentication;
}

void QNetClient::GracefulShutDown() {
    if (m_connection)
        m_connection->GracefulShutdown();
}

void QNetClient::Disconnect() {
    if (m_connection)
        m_connection->Disconnect();
}

bool QNetClient::Send(const QOutPacket& packet) {
    return IsConnected() && m_connection->Send(packet, m_framing);
}

void QNetClient::ClearSet() {
    for (fd_set* set : {&m_readable, &m_writable, &m_broken})
        FD_ZERO(set);
}

void QNetClient::RegSelectObject() {
    ClearSet();
    // FD_SET with a negative descriptor, or one from FD_SETSIZE up, would write outside the set.
    if ((!m_connecting && !IsConnected()) || !canSelect(m_connection->m_socket)) {
        rt::log::info("QNetwork: [QNetClient::RegSelectObject] Fatal error.. IsRequestConnection:{:d} IsConnected:{:d}",
                      m_connecting, IsConnected());
        CleanUp();
        return;
    }
    for (fd_set* set : {&m_readable, &m_writable, &m_broken})
        FD_SET(m_connection->m_socket, set);
    m_highestSocket = std::max(m_highestSocket, m_connection->m_socket);
}

bool QNetClient::isIn(const fd_set& set) const {
    return m_connection && canSelect(m_connection->m_socket) && FD_ISSET(m_connection->m_socket, &set);
}

bool QNetClient::NetProcess() {
    if (m_connection)
        RegSelectObject();
    const std::shared_ptr<QNetObj> connection = m_connection;
    if (!connection)
        return false;
    // select may overwrite its timeout, so it gets a copy.
    timeval timeout = m_timeout;
    if (select(m_highestSocket + 1, &m_readable, &m_writable, &m_broken, &timeout) == -1) {
        rt::log::info("QNetwork: [QNetClient::NetProcess] select return error:{}", errno);
        return false;
    }
    if (m_connecting) {
        const bool alive = ProcessConnect();
        // With a greeting due the pass goes on, since ProcessConnect may already have read it.
        if (!alive || !m_awaitingAuthentication)
            return alive;
    }
    if (m_awaitingAuthentication)
        return ProcessConnectAuthenticate();
    if (m_framing == FrameLength::FourBytes ? ProcessIO() : ProcessIOFor2ByteLength())
        return true;
    OnDisconnect(*connection);
    // OnDisconnect may have begun a new non-blocking connection, which CleanUp would throw away.
    if (!m_connecting)
        CleanUp();
    return false;
}

bool QNetClient::ProcessConnect() {
    // With neither flag set the attempt is still pending. Writable alone does not prove success:
    // the Recv below brings out the error of a refused connection, while no data yet counts as 0
    // and passes.
    if (!isIn(m_broken) && !isIn(m_writable))
        return true;
    m_connecting = false;
    m_connection->m_connected = !isIn(m_broken) && m_connection->Recv() >= 0;
    if (m_connection->m_connected) {
        announceConnection();
        return true;
    }
    OnConnectFail(*m_connection);
    CleanUp();
    return false;
}

bool QNetClient::ProcessConnectAuthenticate() {
    // What came with the connection itself has been read already, so the buffer counts even when nothing is new.
    if (isIn(m_broken) || (isIn(m_readable) && m_connection->Recv() < 0))
        return failAuthentication();
    ByteReader greeting(m_connection->m_received);
    if (greeting.remaining() < static_cast<int>(sizeof(std::uint16_t)))
        return true;
    // The length excludes its own two bytes: 10 covers the number and both sequences, and 12 bytes
    // are then dropped.
    const int length = greeting.readUint16();
    if (length < shortestGreeting || length > longestGreeting)
        return failAuthentication();
    if (greeting.remaining() < length)
        return true;
    const int value = greeting.readUint16();
    m_connection->m_sendSequence = greeting.readUint32();
    m_connection->m_receiveSequence = greeting.readUint32();
    m_connection->dropReceived(sizeof(std::uint16_t) + length);
    m_awaitingAuthentication = false;
    // The sequences are set by now, so the callback can send at once. A value of 0x8005 arrives as
    // 5 with the flag true.
    OnAuthenticate(true, value & ~greetingFlag, (value & greetingFlag) != 0);
    return true;
}

bool QNetClient::failAuthentication() {
    OnAuthenticate(false, 0, false);
    CleanUp();
    return false;
}

bool QNetClient::processFrames(FrameLength form) {
    if (!IsConnected() || isIn(m_broken) || (isIn(m_readable) && m_connection->Recv() < 0))
        return false;
    const std::shared_ptr<QNetObj> connection = m_connection;
    // A bad frame stays at the front and is met again at once, so it soon uses up the error
    // allowance and closes the connection. Frames beyond the limit wait for the next pass.
    for (int frame = 0; frame < framesPerPass && connection->IsFinishRecv(form); ++frame) {
        if (connection->CopyRecvPakcet(m_packet, form))
            OnRecvPacket(*connection, m_packet);
        else
            connection->AddErrorCount();
        // The callback dropped or replaced the connection; true keeps NetProcess from reporting a
        // disconnect as well.
        if (m_connection != connection)
            return true;
        if (!connection->m_connected)
            return false;
    }
    // A failed write is tolerated while the connection stands, as the queue is kept for another
    // pass.
    return connection->m_pending.empty() || !isIn(m_writable) || connection->Send() || connection->m_connected;
}
