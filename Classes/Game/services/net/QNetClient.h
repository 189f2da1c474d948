#pragma once

#include "Game/services/net/QNetObj.h"

#include <memory>
#include <sys/select.h>

// Drives one connection to a game server. Its owner calls NetProcess from its loop, and the callbacks run inside
// that call; they may shut the client down.
class QNetClient {
public:
    virtual ~QNetClient() = default;

    // How long a pass waits for the socket.
    bool StartUp(int seconds, int microseconds);
    void ShutDown() { CleanUp(); }
    // False while there is a connection, even a failed one: shut that down first.
    bool Connect(const std::string& host, int port, bool resolve, bool nonBlocking);
    bool IsConnected() const { return m_connection && m_connection->m_connected; }
    void GracefulShutDown();
    void Disconnect();

    virtual bool Send(const QOutPacket& packet);
    // One pass; false when there is no connection any more.
    virtual bool NetProcess();
    virtual bool ProcessConnectAuthenticate();
    virtual void CleanUp();
    virtual void ClearSet();
    virtual void RegSelectObject();
    virtual bool ProcessConnect();
    virtual bool ProcessIO() { return processFrames(FrameLength::FourBytes); }
    virtual bool ProcessIOFor2ByteLength() { return processFrames(FrameLength::TwoBytes); }

    virtual void OnConnect(QNetObj& connection) = 0;
    virtual void OnAuthenticate(bool success, int number, bool flag) = 0;
    virtual void OnConnectFail(QNetObj& connection) = 0;
    virtual void OnDisconnect(QNetObj& connection) = 0;
    virtual void OnRecvPacket(QNetObj& connection, QInPacket& packet) = 0;

protected:
    FrameLength m_framing = FrameLength::TwoBytes;
    bool m_expectsAuthentication = true;

private:
    bool isIn(const fd_set& set) const;
    void announceConnection();
    bool failAuthentication();
    bool processFrames(FrameLength form);

    std::shared_ptr<QNetObj> m_connection; // shared with a running callback, which may drop it
    QInPacket m_packet;
    bool m_connecting = false;
    bool m_awaitingAuthentication = false;
    fd_set m_readable{};
    fd_set m_writable{};
    fd_set m_broken{};
    int m_highestSocket = QNetObj::closedSocket;
    timeval m_timeout{};
};
