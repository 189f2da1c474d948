/*
 * Tests three ways in which data reaches the game from outside: file downloads with unpacking, a
 * framed and encrypted socket protocol, and mail packets. Downloads run on a thread of the manager
 * against a canned HTTP service, and join must come before their results are read. The socket
 * tests play the server themselves on a loopback connection in the same thread, building each
 * frame with the cipher and sequence numbers the client is expected to use. The mail test feeds a
 * hand-made packet directly to the player data.
 */
#include "Game/data/MailInfo.h"
#include "Game/data/UserDataManager.h"
#include "Game/services/FacebookLogin.h"
#include "Game/services/net/QNetClient.h"
#include "engine/core/CCipher.h"
#include "engine/core/VXDownloadManager.h"
#include "engine/core/VXFile.h"
#include "runtime/scene/Image.h"
#include "tests/support/CannedService.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestRuntime.h"

#include <gmock/gmock.h>
#include <netinet/in.h>

namespace {

using test::FileBytes;
using testing::ElementsAre;
using testing::HasSubstr;

// Stores each name with the text "content".
std::string zipOf(const std::vector<std::string>& names) {
    FileBytes files;
    FileBytes directory;
    for (const std::string& name : names) {
        const std::string_view content = name.ends_with('/') ? "" : "content";
        const int size = static_cast<int>(content.size());
        FileBytes header;
        // These fields are the same in the local header and in the directory entry, so they are
        // built once. The size appears twice because stored data is as long as its original.
        header.u16({10, 0, 0, 0, 0x21}).s32({static_cast<int>(VXFile::crc32(rt::bytesOf(content))), size, size});
        header.u16({static_cast<int>(name.size()), 0});
        // The directory entry records files.size() as the offset of its local header, so it must
        // be written before that header is appended.
        directory.text("PK\1\2").u16({10}).append(header.bytes).u16({0, 0, 0}).s32({0, files.size()}).text(name);
        files.text("PK\3\4").append(header.bytes).text(name).text(content);
    }
    const int count = static_cast<int>(names.size());
    const int start = files.size();
    files.append(directory.bytes).text("PK\5\6").u16({0, 0, count, count}).s32({directory.size(), start}).u16({0});
    return std::string(rt::textOf(files.bytes));
}

// A missing count above zero announces more bytes than are sent, so the connection closes in the
// middle of the body.
std::string httpReply(std::string_view status, std::string_view body, std::size_t missing = 0) {
    return fmt::format("HTTP/1.1 {}\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}", status,
                       body.size() + missing, body);
}

class DownloadThreads : public testing::Test {
protected:
    bool fetch(std::string_view name, const std::string& reply) {
        service.answerAlways(reply);
        manager.download(fmt::format("{}/{}", service.endpoint(), name),
                         fmt::format("{}asset_tarn/{}", runtime.storage.writablePath(), name), "ann:secret", name);
        // The flags are read after the join, when the thread no longer changes them.
        manager.join();
        EXPECT_FALSE(manager.m_busy);
        return !manager.m_failed;
    }
    bool has(std::string_view name) const { return runtime.storage.exists(fmt::format("asset_tarn/{}", name)); }

    test::TestRuntime runtime;
    test::CannedService service;
    VXDownloadManager& manager = *VXDownloadManager::Instance();
};

TEST_F(DownloadThreads, FetchesFilesAndUnpacksArchives) {
    ASSERT_TRUE(fetch("one.dat", httpReply("200 OK", std::string(1500, 'x'))));
    EXPECT_TRUE(has("one.dat"));
    EXPECT_EQ(manager.m_bytesReceived, 1500);
    // A kilobyte counts as 1000 bytes here: 1500 bytes make 1.5.
    EXPECT_EQ(manager.m_totalKilobytes, 1.5);
    EXPECT_THAT(service.takeRequests().back().headers, HasSubstr("Authorization: Basic YW5uOnNlY3JldA=="));

    ASSERT_TRUE(fetch("pack.zip", httpReply("200 OK", zipOf({"sub/", "sub/deep/a.dat"}))));
    EXPECT_EQ(rt::textOf(*VXFile::readFromDownloadFolder("sub/deep/a.dat")), "content");
    EXPECT_FALSE(has("pack.zip"));

    // In this mode the length is learnt, 5 for this body, but no file is kept.
    manager.setGetContentsSize();
    ASSERT_TRUE(fetch("probed.dat", httpReply("200 OK", "12345")));
    EXPECT_EQ(manager.m_contentLength, 5);
    EXPECT_FALSE(has("probed.dat"));
}

TEST_F(DownloadThreads, AFailureLeavesNothingBehind) {
    EXPECT_FALSE(fetch("a.dat", httpReply("404 Not Found", "no")));
    EXPECT_FALSE(fetch("a.dat", httpReply("200 OK", "half", 4)));
    EXPECT_FALSE(fetch("p.zip", httpReply("200 OK", "no archive")));
    // The good a.dat comes first in each archive, so this also shows that nothing of a partly bad
    // archive remains. A name with "../" would land beside the asset folder, where the check for
    // settings.json looks. A name of 513 bytes is refused too.
    for (const std::string& bad : {std::string("../settings.json"), std::string("/etc/x"), std::string(513, 'n')})
        EXPECT_FALSE(fetch("p.zip", httpReply("200 OK", zipOf({"a.dat", bad})))) << bad;
    EXPECT_FALSE(has("a.dat") || has("p.zip") || runtime.storage.exists("settings.json"));
}

TEST_F(DownloadThreads, ANewRequestForgetsTheLastFailureAndAnUnknownSizeCountsNothing) {
    EXPECT_FALSE(fetch("a.dat", httpReply("404 Not Found", "no")));
    manager.setDownloadContents();
    // Without a Content-Length the end of the connection ends the body. The length is then -1 and
    // must not be added to the total.
    service.answerAlways("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\nsized by the end");
    manager.download(fmt::format("{}/b.dat", service.endpoint()), "b.dat", "", "b.dat");
    // Checked before the join: download itself clears the old failure, without waiting for the
    // thread.
    EXPECT_FALSE(manager.m_failed);
    manager.join();
    EXPECT_FALSE(manager.m_failed);
    EXPECT_EQ(manager.m_contentLength, -1);
    EXPECT_EQ(manager.m_totalKilobytes, 0);
}

TEST_F(DownloadThreads, TheSocialSignInTakesProfileAndPictureFromGoodRepliesOnly) {
    FacebookLogin& login = *FacebookLogin::Instance();
    const std::string pictureReply = fmt::format(R"({{"data": {{"url": "{}/me.png"}}}})", service.endpoint());
    // None of these has a usable id: no text, a list, an object as the id, and a number too large
    // for a double.
    for (const char* bad : {"", "[]", R"({"id": {}})", R"({"id": 1e999})"})
        login.onAPI("me", bad);
    login.onAPI("__fetch_picture_tag__", pictureReply);
    EXPECT_EQ(login.m_userId, "");
    login.onAPI("me", R"({"id": "42", "name": "Ann"})");
    EXPECT_EQ(login.m_userId + login.m_displayName, "F42Ann");

    service.answerAlways(std::string(rt::textOf(rt::Image(4, 2).encodePng())));
    // The picture is 4 by 2 and the sprite 8 by 8, so the height is scaled by 8 / 2 = 4.
    login.m_picture = std::make_unique<SpriteEx>(rt::Size{8, 8});
    login.onAPI("__fetch_picture_tag__", pictureReply);
    while (!login.m_picture->texture)
        runtime.deliverAnswers();
    EXPECT_EQ(login.m_picture->scale.y, 4);
}

// Writes each callback down as text in order of arrival, so a test can compare the whole course of
// a connection. The framing is made public because the fixture must set it before connecting.
class RecordingClient : public QNetClient {
public:
    using QNetClient::m_framing;

    void OnConnect(QNetObj&) override { events.push_back("connected"); }
    void OnAuthenticate(bool success, int number, bool flag) override {
        events.push_back(fmt::format("authenticated {} {} {}", success, number, flag));
    }
    void OnConnectFail(QNetObj&) override { events.push_back("failed"); }
    void OnDisconnect(QNetObj&) override { events.push_back("disconnected"); }
    void OnRecvPacket(QNetObj&, QInPacket& packet) override { events.emplace_back(rt::textOf(packet.m_payload)); }

    std::vector<std::string> events;
};

class SocketClient : public testing::TestWithParam<FrameLength> {
protected:
    static constexpr int clientSequence = 0x11112222;

    SocketClient() {
        // The client member is already constructed at this point, so these keys work only if they
        // are read later than its constructor.
        runtime.settings.setInt(QNetObj::sendConstantKey, 0x0A0A);
        runtime.settings.setInt(QNetObj::receiveConstantKey, 0x0B0B);
        // The port is left at zero, so the system picks a free one, and getsockname finds out
        // which.
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
        listen(listener, 1);
        getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size);
        client.m_framing = GetParam();
        // The system completes the connection from the listen queue, so Connect can come before
        // accept on the same thread.
        EXPECT_TRUE(client.Connect("127.0.0.1", ntohs(address.sin_port), true, GetParam() == FrameLength::TwoBytes));
        peer = accept(listener, nullptr, nullptr);
    }
    ~SocketClient() override {
        close(peer);
        close(listener);
    }

    FileBytes frame(int constant, std::uint32_t& sequence, std::string_view text) const {
        // For constant 0x0B0B and sequence 0x33334444 the header is 0x0B0B ^ 0x3333 = 0x3838.
        // Three bytes of text then give the length 0x383B. The receiver can undo both with the
        // sequence it expects.
        const int header = constant ^ static_cast<int>(sequence >> 16);
        const int length = header ^ static_cast<int>(text.size());
        rt::Bytes payload(text.begin(), text.end());
        // A copy, because Encrypt gets a pointer to its key, and the next sequence must be hashed
        // from the old one.
        CCipher::State key = sequence;
        CCipher::Encrypt(payload, &key);
        // Each frame moves the sequence on, so frames have to be built once each and in the order
        // they are sent.
        sequence =
            static_cast<std::uint32_t>(CCipher::Hash(FileBytes().s32({static_cast<int>(sequence)}).bytes.data(), 4));
        FileBytes bytes;
        bytes.u16({header});
        return (GetParam() == FrameLength::FourBytes ? bytes.s32({length}) : bytes.u16({length})).append(payload);
    }
    void write(rt::ByteView bytes) {
        ASSERT_EQ(send(peer, bytes.data(), bytes.size(), 0), std::ssize(bytes));
        client.NetProcess();
    }
    void greet() {
        // 12 is the number of bytes after the length: 2 + 4 + 4 + 2. The client reads 0x8007 as
        // number 7 with the flag set. The greeting has a two-byte length in both framings.
        write(FileBytes().u16({12, 0x8007}).s32({clientSequence, static_cast<int>(serverSequence)}).u16({0}).bytes);
        awaitEvents(2);
    }
    void awaitEvents(std::size_t count) {
        // Also ends when NetProcess reports that the connection is over, so a lost connection
        // fails the checks and does not hang here.
        while (client.events.size() < count && client.NetProcess()) {
        }
    }

    test::TestRuntime runtime;
    int listener = socket(AF_INET, SOCK_STREAM, 0);
    int peer = -1;
    std::uint32_t serverSequence = 0x33334444;
    RecordingClient client;
};

TEST_P(SocketClient, ExchangesFramesHoweverTheyAreSplit) {
    greet();
    rt::Bytes stream = frame(0x0B0B, serverSequence, "one").bytes;
    stream = FileBytes().append(stream).append(frame(0x0B0B, serverSequence, "two").bytes).bytes;
    // Three bytes end in the middle of the length field. The rest completes the first frame and
    // brings the second along in one piece.
    write(rt::ByteView(stream).first(3));
    write(rt::ByteView(stream).subspan(3));
    awaitEvents(4);

    // The type is written first, low byte first, so with the "!" below the payload is "hi!".
    QOutPacket packet('h' | 'i' << 8);
    EXPECT_EQ(packet.GetType(), 0);
    packet.writeUint8('!');
    ASSERT_TRUE(client.Send(packet));
    client.NetProcess();
    std::uint32_t sequence = clientSequence;
    const rt::Bytes expected = frame(0x0A0A, sequence, "hi!").bytes;
    rt::Bytes sent(expected.size());
    recv(peer, sent.data(), sent.size(), MSG_WAITALL);
    EXPECT_EQ(sent, expected);

    // The payload is now 65,539 bytes, more than a two-byte length can express, so Send must
    // refuse it in that framing.
    packet.writeBuff(rt::Bytes(0x10000));
    EXPECT_EQ(client.Send(packet), GetParam() == FrameLength::FourBytes);
    // Replaced by -1 so that the destructor does not close a descriptor number that may be in use
    // again.
    close(std::exchange(peer, -1));
    awaitEvents(5);
    EXPECT_THAT(client.events, ElementsAre("connected", "authenticated true 7 true", "one", "two", "disconnected"));
}

TEST_P(SocketClient, AFrameOutOfSequenceEndsTheConnection) {
    greet();
    // The constant is off by one, so the header does not match. The text must not reach
    // OnRecvPacket, and the connection ends.
    write(frame(0x0B0C, serverSequence, "forged").bytes);
    awaitEvents(3);
    EXPECT_EQ(client.events.back(), "disconnected");
    EXPECT_FALSE(client.IsConnected());
}

TEST_P(SocketClient, AGreetingOfTheWrongLengthFails) {
    // 129 bytes follow in both cases, enough for either announced length, so the failure comes
    // from the length and not from waiting for more.
    write(FileBytes().u16({GetParam() == FrameLength::TwoBytes ? 9 : 129}).append(rt::Bytes(129)).bytes);
    awaitEvents(2);
    EXPECT_THAT(client.events, ElementsAre("connected", "authenticated false 0 false"));
}

INSTANTIATE_TEST_SUITE_P(Framings, SocketClient, testing::Values(FrameLength::TwoBytes, FrameLength::FourBytes));

TEST(Mail, DropsSurplusRewardsAndStopsWhereThePacketEnds) {
    test::TestRuntime runtime;
    FileBytes body;
    // The packet announces 30000 mails but holds two. The second text claims 3000 bytes, more than
    // are left, so it reads as empty and the 21 after it is still taken as the number of rewards.
    body.u16({30000}).s32({7, 0}).u16({2}).text("hi").u16({3000}).u8({21});
    // Twenty rewards are kept, but the 21st must be read past as well, or the time of 5 after it
    // would come out wrong.
    for (int reward = 1; reward <= 21; ++reward)
        body.s32({11000 + reward, reward});
    // The second mail ends with its first text, so its remaining fields keep their defaults.
    body.u8({1}).s32({5, 0}).s32({8, 0}).u16({3}).text("cut");
    QInPacket packet(body.bytes);
    userData().setMailInfo(packet);

    const std::vector<MailInfo>& mail = userData().m_mail;
    ASSERT_EQ(mail.size(), 2u);
    EXPECT_EQ(mail[0].m_firstText + mail[0].m_secondText, "hi");
    EXPECT_EQ(mail[0].m_itemCount, 20);
    EXPECT_EQ(mail[0].m_items.back().need, 20);
    EXPECT_EQ(mail[0].m_time.ticks(), 5u);
    EXPECT_EQ(mail[1].m_firstText, "cut");
    EXPECT_FALSE(mail[1].m_flag);
}

} // namespace
