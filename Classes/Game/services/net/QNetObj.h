#pragma once

#include "Game/services/net/QOutPacket.h"

// One TCP connection with its two buffers, and the framing of packets under a running sequence check.
// Payloads are only scrambled: the link is neither secret nor authenticated.
class QNetObj {
public:
    // Settings that must agree with the server's.
    static constexpr std::string_view sendConstantKey = "SOCKET_SEND_CONSTANT";
    static constexpr std::string_view receiveConstantKey = "SOCKET_RECEIVE_CONSTANT";
    static constexpr std::size_t defaultCapacity = 0x400000;
    static constexpr int closedSocket = -1;

    QNetObj();
    QNetObj(const QNetObj&) = delete;
    QNetObj& operator=(const QNetObj&) = delete;
    ~QNetObj() { Disconnect(); }

    void Reset();
    void ResizeBuffer(std::size_t size, bool force);

    // True while the connection is still being made, too.
    bool ConnectNonBlock(const std::string& host, int port);
    bool ConnectBlock(const std::string& dottedAddress, int port, bool nonBlockingAfterwards);
    bool SetNonBlock();
    void Disconnect();
    void GracefulShutdown();
    // The fifth error closes the connection.
    void AddErrorCount();

    // The number of bytes read, or -1.
    int Recv();
    bool IsFinishRecv(FrameLength form = FrameLength::FourBytes) const;
    bool IsFinishRecvFor2ByteLength() const { return IsFinishRecv(FrameLength::TwoBytes); }
    // A bad frame stays in the buffer.
    bool CopyRecvPakcet(QInPacket& packet, FrameLength form = FrameLength::FourBytes);
    bool CopyRecvPakcetFor2ByteLength(QInPacket& packet) { return CopyRecvPakcet(packet, FrameLength::TwoBytes); }
    void dropReceived(std::size_t count);

    // Queues a packet; without one, writes what is queued.
    bool Send(const QOutPacket& packet, FrameLength form = FrameLength::FourBytes);
    bool SendFor2ByteLength(const QOutPacket& packet) { return Send(packet, FrameLength::TwoBytes); }
    bool Send();

    bool m_connected = false;
    int m_socket = closedSocket;
    rt::Bytes m_received;
    rt::Bytes m_pending;
    std::uint32_t m_sendSequence = 0;
    std::uint32_t m_receiveSequence = 0;

private:
    bool makeRoom(std::size_t size);

    std::size_t m_capacity = defaultCapacity; // of each buffer
    int m_errorCount = 0;
    std::uint16_t m_sendConstant = 0;
    std::uint16_t m_receiveConstant = 0;
};
