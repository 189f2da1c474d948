/*
 * Drives the platform layer from a test: requests go in through VX, VXUI and VXThread, and their
 * effects are read back from the recorders of a TestRuntime. Answers to permission and download
 * requests are queued, so a test calls deliverAnswers before it looks for them; the native
 * callbacks are also called directly, as the system would. Failures are switched on per service
 * with setFailing. Downloads run over real HTTP against a small loopback server, and the thread
 * test orders its jobs with promises instead of sleeps.
 */
#include "engine/core/VXThread.h"
#include "engine/platform/LocalNotification.h"
#include "engine/platform/NativeCallbacks.h"
#include "engine/platform/VX.h"
#include "engine/platform/VXUI.h"
#include "runtime/Immortal.h"
#include "runtime/storage/FileDescriptor.h"
#include "tests/support/TestRuntime.h"

#include <arpa/inet.h>
#include <gmock/gmock.h>

#include <future>
#include <thread>

namespace {

using namespace std::chrono_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using Service = rt::DesktopDevice::Service;

// GoogleTest builds a new fixture for each test, so storage, clock, opened links and log start
// afresh every time.
struct Platform : testing::Test {
    // Call this before VX::fetchWelcome, since a file written later has no effect until the next
    // fetch.
    void putRemoteFile(std::string_view json) { runtime.storage.write("remote.json", {json.begin(), json.end()}); }

    test::TestRuntime runtime;
};

TEST(Device, TakesLanguageAndCountryFromTheLocale) {
    // A locale without a country gets "US", as "ja" shows, while "C" and the empty locale fall
    // back to English as well.
    const std::array<const char*, 3> cases[]{{"ko_KR.UTF-8", "ko", "KR"},
                                             {"de_AT@euro", "de", "AT"},
                                             {"ja", "ja", "US"},
                                             {"C.UTF-8", "en", "US"},
                                             {"", "en", "US"}};
    for (const auto& [locale, language, country] : cases) {
        const rt::DesktopDevice device({.locale = locale});
        EXPECT_EQ(device.facts().language, language) << locale;
        EXPECT_EQ(device.facts().country, country) << locale;
    }
}

TEST_F(Platform, NetworkTimeIsTheClocksUntilTheNetworkFails) {
    // The clock stands at 1000.9 s and whole seconds are told, cut and not rounded; -210 minutes
    // are -3.5 hours, which a float holds exactly.
    runtime.clock.set(1'000'900ms);
    runtime.clock.setUtcOffset(-210min);
    EXPECT_EQ(VX::getCurrentNetworkTime(), 1000);
    EXPECT_EQ(VX::getGMTOffset(), -3.5f);
    runtime.device.setFailing(Service::Network);
    EXPECT_FALSE(VX::isConnected());
    EXPECT_EQ(VX::getCurrentNetworkTime(), 0);
}

TEST_F(Platform, TheDeviceIdLastsAcrossStarts) {
    const std::string id = VX::getDeviceUUID();
    EXPECT_FALSE(id.empty());
    EXPECT_EQ(rt::DesktopDevice({}).installationId(), id);
}

TEST_F(Platform, AFailedFetchLeavesRemoteValuesThatCanBePlayedWith) {
    // The file is readable and says "OFF", so the "ON" below proves that a failed fetch takes the
    // built-in value and not the stored file.
    putRemoteFile(R"({"heroBattle": "OFF"})");
    runtime.device.setFailing(Service::RemoteValues);
    VX::fetchWelcome();
    EXPECT_FALSE(VX::getFetchConfigComplete());
    EXPECT_EQ(VX::getFetchHeroBattle(), "ON");
    // Both maximums must be multiples of 120, and no single reward may exceed its maximum.
    EXPECT_EQ(VX::getFetchMaxMergeAdSec() % 120, 0);
    EXPECT_EQ(VX::getFetchMaxBattleAdSec() % 120, 0);
    EXPECT_LE(std::max(VX::getFetchMergeAdSec(), VX::getFetchMergeJewelSec()), VX::getFetchMaxMergeAdSec());
    EXPECT_LE(std::max(VX::getFetchBattleAdSec(), VX::getFetchBattleJewelSec()), VX::getFetchMaxBattleAdSec());
}

TEST_F(Platform, TheRemoteFileOverridesOnlyWithUsableValues) {
    // Read before the fetch, as this is the value that must survive it.
    const int builtInMaximum = VX::getFetchMaxMergeAdSec();
    // The first two entries are usable. "9" is text where a number is needed, so the count stays
    // 2, and a maximum of 0 is refused.
    putRemoteFile(R"({"heroBattle": "OFF", "saleForJewel": 150, "adMaxCount": "9", "maxMergeAdSec": 0})");
    VX::fetchWelcome();
    EXPECT_TRUE(VX::getFetchConfigComplete());
    EXPECT_EQ(VX::getFetchHeroBattle(), "OFF");
    EXPECT_EQ(VX::getFetchSaleForJewel(), 150);
    EXPECT_EQ(VX::getFetchAdMaxCount(), 2);
    EXPECT_EQ(VX::getFetchMaxMergeAdSec(), builtInMaximum);

    // An unreadable file does not keep the previous overrides: "OFF" from the first fetch gives
    // way to the built-in "ON".
    putRemoteFile("{broken");
    VX::fetchWelcome();
    EXPECT_EQ(VX::getFetchHeroBattle(), "ON");
}

TEST_F(Platform, OnlyWebAndMailLinksReachTheOpener) {
    // The first three are a local file, something shaped like a command line option, and a bare
    // path; none may reach the opener.
    for (const char* url : {"file:///bin/sh", "--help", "/tmp/x.desktop", "https://example.org/?token=secret"})
        VX::openUrl(url);
    VX::sendMail("a&b@example.org", "Hi & bye", "one\ntwo", "dropped");
    // In the mail link a blank becomes %20, & becomes %26 and a line break %0A, so that none of
    // them can end a field early. The fourth argument of sendMail appears nowhere.
    EXPECT_THAT(runtime.openedUrls, ElementsAre("https://example.org/?token=secret",
                                                "mailto:a%26b@example.org?subject=Hi%20%26%20bye&body=one%0Atwo"));
    // Query strings can carry credentials, so the log must not repeat them even for a link that
    // was opened.
    EXPECT_THAT(runtime.deviceLog, testing::Each(testing::Not(testing::HasSubstr("secret"))));
}

TEST_F(Platform, ANotificationComesTenSecondsLateUnlessCancelled) {
    VX::LocalNotification::show("Gold is waiting", 3600, 4);
    // 3600 s asked for plus 10 s gives 3610 s, filed under the id 4 that cancel takes later.
    EXPECT_EQ(runtime.device.notifications().at(4).delay, 3610s);
    VX::LocalNotification::cancel(4);
    EXPECT_THAT(runtime.device.notifications(), IsEmpty());
}

TEST_F(Platform, TheLoadingIndicatorIsOnlyToldOfChanges) {
    VXUI ui;
    // Hiding what is not shown and showing it twice both leave no trace, so four calls give two
    // log lines.
    ui.releaseLoadingPopup();
    ui.showLoadingPopup();
    ui.showLoadingPopup();
    ui.releaseLoadingPopup();
    EXPECT_THAT(runtime.deviceLog, ElementsAre("loading indicator shown", "loading indicator hidden"));
}

// Registers itself as the permission listener on construction. What it hears goes to a list owned
// by the test, which can therefore still be read after the listener is gone.
struct Listener final : VX::PermissionListener {
    explicit Listener(std::vector<std::string>& log) : heard(log) {
        VX::LocalNotification::setPermissionListener(this);
    }

    void onPermissionNotGranted() override { heard.push_back("refused"); }
    void onPermissionAllPass() override { heard.push_back("granted"); }
    void onMissingPermissionDialog() override { heard.push_back("settings"); }

    std::vector<std::string>& heard;
};

TEST_F(Platform, PermissionAnswersReachOnlyTheLatestLivingListener) {
    std::vector<std::string> first, second;
    auto replaced = std::make_unique<Listener>(first);
    auto current = std::make_unique<Listener>(second);
    // The older listener dies after the newer one has registered, and its end must not unregister
    // its successor.
    replaced.reset();

    VX::LocalNotification::showRequestPermission();
    // The request has been made, but its answer waits until deliverAnswers runs.
    EXPECT_THAT(second, IsEmpty());
    runtime.deliverAnswers();
    onPermissionNotGranted(nullptr, nullptr);
    onMissingPermissionDialog(nullptr, nullptr);
    current.reset();
    // With no listener left, this answer must be dropped without touching the destroyed object.
    onPermissionAllPass(nullptr, nullptr);
    EXPECT_THAT(first, IsEmpty());
    EXPECT_THAT(second, ElementsAre("granted", "refused", "settings"));
}

// Answers one request on the loopback address.
class OneShotServer {
public:
    explicit OneShotServer(std::string response) {
        // Keeps a proxy set in the environment from taking the requests meant for the loopback
        // address.
        setenv("no_proxy", "127.0.0.1", true);
        // The port stays 0, so the system picks a free one, and getsockname below reads it back
        // for the url. Listening starts before the thread does, so a client that connects early
        // waits in the queue.
        sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
        socklen_t size = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        EXPECT_TRUE(bind(m_socket.get(), generic, size) == 0 && listen(m_socket.get(), 1) == 0 &&
                    getsockname(m_socket.get(), generic, &size) == 0);
        url = fmt::format("http://127.0.0.1:{}/file", ntohs(address.sin_port));
        // The response is captured by copy because the constructor's parameter is gone before the
        // thread answers.
        m_thread = std::jthread([this, response] {
            // Waits until a client connects. The destructor joins this thread, so each server must
            // be given one connection.
            const rt::FileDescriptor client(accept(m_socket.get(), nullptr, nullptr));
            std::array<char, 4096> request{};
            // The content is ignored, but closing a socket with unread input can reset the
            // connection and lose the reply.
            recv(client.get(), request.data(), request.size(), 0);
            send(client.get(), response.data(), response.size(), MSG_NOSIGNAL);
        });
    }

    std::string url;

private:
    // Declared before the thread and so destroyed after it: the thread is joined while its socket
    // is still open.
    rt::FileDescriptor m_socket{socket(AF_INET, SOCK_STREAM, 0)};
    std::jthread m_thread;
};

struct DownloadThread : Platform {
    // Runs one download to its end and returns its callbacks as texts in the order they came. The
    // callbacks share ownership of the list, while the flag is a local that they reach by
    // reference, so the loop must not leave before an end callback has run.
    std::vector<std::string> download(const std::string& url, const std::string& path) {
        const auto events = std::make_shared<std::vector<std::string>>();
        bool over = false;
        const auto end = [events, &over](std::string event) {
            events->push_back(std::move(event));
            over = true;
        };
        VX::downloadFile(
            url, path, [end] { end("done"); },
            [end](VX::DownloadError error) { end(fmt::format("error {}", static_cast<int>(error))); },
            [events](float share) { events->push_back(fmt::format("share {}", share)); },
            [events](int size) { events->push_back(fmt::format("size {}", size)); });
        // Nothing may be called back from within downloadFile; events come through deliverAnswers,
        // on this thread.
        EXPECT_THAT(*events, IsEmpty());
        while (!over) {
            std::this_thread::yield();
            runtime.deliverAnswers();
        }
        return *events;
    }

    const std::string hello = "HTTP/1.1 200 OK\r\nContent-Length: 5\r\n\r\nhello";
};

TEST_F(DownloadThread, StoresTheFileAndTellsSizeAndProgress) {
    EXPECT_THAT(download(OneShotServer(hello).url, VX::getLocalPath("news.txt")),
                ElementsAre("size 5", "share 1", "done"));
    EXPECT_EQ(rt::textOf(runtime.storage.read("news.txt").value()), "hello");
}

TEST_F(DownloadThread, AFailureIsToldAndStoresNothing) {
    // The last event is compared because size or progress may be told before the failure. Error 2
    // is a bad HTTP status, 3 a path that leaves the storage, and 1 covers a body of 4 bytes where
    // 5 were announced, a scheme other than HTTP and a dead network.
    EXPECT_EQ(download(OneShotServer("HTTP/1.1 404 Not Found\r\n\r\n").url, "a").back(), "error 2");
    EXPECT_EQ(download(OneShotServer(hello.substr(0, hello.size() - 1)).url, "a").back(), "error 1");
    EXPECT_EQ(download(OneShotServer(hello).url, "../a").back(), "error 3");
    EXPECT_EQ(download("file:///etc/hostname", "a").back(), "error 1");
    runtime.device.setFailing(Service::Network);
    EXPECT_EQ(download("http://127.0.0.1/", "a").back(), "error 1");
    EXPECT_THAT(runtime.storage.paths(), IsEmpty());
}

TEST_F(Platform, DownloadCallbacksGoByTheirId) {
    runtime.device.setFailing(Service::Network);
    std::vector<int> done;
    for (const int download : {0, 1})
        VX::downloadFile("url", "path", [&done, download] { done.push_back(download); }, {}, {}, {});
    runtime.deliverAnswers();
    // Ids count from 0, so 1 belongs to the second download; 7 belongs to none and is passed over.
    for (const int id : {1, 7})
        Java_com_orvel_lib_NetworkUtility_notifySuccess(nullptr, nullptr, id);
    EXPECT_THAT(done, ElementsAre(1));
}

// The body is a member, so a test can swap the work without a new class; it must be set before
// start.
struct Job final : VXThread {
    int run() override { return body(); }

    std::function<int()> body;
};

TEST(WorkerThread, JoinWaitsForTheLatestJobButNotInsideOne) {
    // Never destroyed, because the first job may still be running when the test has ended.
    static rt::Immortal<Job> job;
    // Atomic because the two runs overlap on different threads.
    static std::atomic<int> runs = 0;
    static rt::Immortal<std::promise<void>> chained, mayEnd;
    job->body = [] {
        const int run = ++runs;
        if (run == 1) {
            // Run 1 starts run 2 from inside the job and then stays blocked until the test lets it
            // end.
            job->start();
            chained->set_value();
            mayEnd->get_future().wait();
        }
        // Called inside a job, join must return at once, or the run would wait for itself.
        job->join();
        return run;
    };
    EXPECT_EQ(job->join(), 0);
    EXPECT_EQ(job->start(), 0);
    // Without this wait, the join below could come before run 2 exists and would wait for run 1,
    // which is still blocked.
    chained->get_future().wait();
    // Gives 2, the result of the latest run, although run 1 has not ended.
    EXPECT_EQ(job->join(), 2);
    EXPECT_EQ(runs, 2);
    mayEnd->set_value();
}

} // namespace
