// Besieges tarn-leaderboard as hostile peers would, one way after another, each against a new server, and asks for a
// good entry all the while. Every good request must be answered, the slowest of each hundred within a tenth of a
// second, and the server must grow by less than 150 MB (so that it stays under 200 MB; sanitizers add their own); a
// term must end it within two seconds while peers trickle; and a kill amid many writes must keep every write that it
// acknowledged.
//   soak-siege [SECONDS] [CONNECTIONS] [MILLISECONDS]
// SECONDS of good requests for each way, 30 unless given; CONNECTIONS for the largest sieges, 2,000 unless given, and
// twice that beyond the server's places for the crowd that it must turn away; MILLISECONDS for the slowest of each
// hundred, 100 unless given. The short form in the tests allows a second, since it shares the machine with every other
// test: a server that a peer holds up keeps requests waiting far longer.

#include "Game/services/leaderboard/Http.h"
#include "tests/support/Besiegers.h"
#include "tests/support/IdlePeers.h"
#include "tests/support/Paths.h"
#include "tests/support/Process.h"
#include "tools/leaderboard/Scores.h"

#include <fmt/format.h>
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <map>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr std::string_view appKey = "Soak123456789012";
double slowestMilliseconds = 100;
constexpr double mostGrowth = 150;
constexpr auto termPatience = 2s;
constexpr double percentile = 0.99;
// What tarn-leaderboard holds open at most, and the addresses over which more than that many besiege it.
constexpr int places = 4096;
constexpr int beyondAddresses = 250;

const std::string topEntry = fmt::format("/leaderboard/v2.0/appkeys/{}/factors/17/users?start=1&size=1", appKey);

class Program {
public:
    explicit Program(bool tls) {
        std::string secure;
        if (tls) {
            test::Process(fmt::format("openssl req -x509 -newkey rsa:2048 -nodes -subj /CN=soak -addext "
                                      "subjectAltName=IP:127.0.0.1 -keyout {} -out {}",
                                      file("key"), file("cert")))
                .finish();
            secure = fmt::format(" --cert {} --key {}", file("cert"), file("key"));
        }
        m_process.emplace(fmt::format("TARN_LEADERBOARD_APP_KEY={} {}/bin/tarn-leaderboard --db {} --port 0{}", appKey,
                                      test::buildDir().string(), file("db"), secure));
        const std::string line = m_process->readLine();
        m_port = std::stoi(line.substr(line.rfind(':') + 1));
        m_endpoint = fmt::format("{}://127.0.0.1:{}", tls ? "https" : "http", m_port);
    }

    std::string file(std::string_view name) const { return m_folder.path() / name; }
    int port() const { return m_port; }
    test::Process& process() { return *m_process; }

    // Milliseconds; none when it failed.
    std::optional<double> goodRequest() const {
        const auto start = Clock::now();
        const http::Reply reply = http::perform(
            {.url = m_endpoint + topEntry, .caFile = m_endpoint.starts_with("https") ? file("cert") : ""});
        if (!reply.failure.empty() || reply.body.find("\"isSuccessful\":true") == std::string::npos)
            return std::nullopt;
        return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    }

    // The peak of its resident memory in MB, and its threads.
    std::pair<double, int> footprint() const { return footprint("VmHWM:"); }
    double resident() const { return footprint("VmRSS:").first; }

private:
    std::pair<double, int> footprint(std::string_view memory) const {
        std::ifstream status(fmt::format("/proc/{}/status", m_process->id()));
        double megabytes = 0;
        int threads = 0;
        for (std::string line; std::getline(status, line);) {
            constexpr double kilobytesPerMegabyte = 1024;
            if (line.starts_with(memory))
                megabytes = std::stod(line.substr(line.find(':') + 1)) / kilobytesPerMegabyte;
            if (line.starts_with("Threads:"))
                threads = std::stoi(line.substr(line.find(':') + 1));
        }
        return {megabytes, threads};
    }

    test::TempDir m_folder;
    std::optional<test::Process> m_process;
    int m_port = 0;
    std::string m_endpoint;
};

struct Way {
    std::string name;
    test::Siege siege;
    bool tls = false;
};

std::string headOpening() {
    return fmt::format("GET {} HTTP/1.1\r\n", topEntry);
}

std::vector<Way> waysOf(int connections) {
    const int some = std::max(connections * 3 / 10, 1);
    const int few = std::max(connections / 20, 1);
    std::string ranges = "Range: bytes=0-";
    for (int part = 0; part < 2000; ++part)
        ranges += ",0-";
    const std::string body = fmt::format("POST /leaderboard/v2.0/appkeys/{}/factors/17/users/slow/score-with-extra "
                                         "HTTP/1.1\r\nContent-Length: 4000\r\n\r\n",
                                         appKey);
    return {
        {"heads trickled a byte a second",
         {.connections = connections, .opening = headOpening(), .filler = "X-a: b\r\n"}},
        {"bodies trickled a byte a second", {.connections = connections, .opening = body, .filler = " "}},
        {"TLS handshakes trickled a byte a second",
         {.connections = some, .opening = std::string("\x16\x03\x01\x40\x00", 5), .filler = std::string(1, '\0')},
         true},
        {"idle connections, made again once closed", {.connections = connections}},
        {"idle connections beyond the places, made again once closed",
         {.connections = places + 2 * connections, .addresses = beyondAddresses}},
        {"header lines streamed",
         {.connections = 4, .addresses = 1, .opening = headOpening(), .filler = "X-a: b\r\n", .flood = true}},
        {"lists asked with 2,000 ranges, never read",
         {.connections = few, .opening = fmt::format("{}{}\r\n\r\n", headOpening(), ranges), .reads = false}},
    };
}

double percentileOf(std::vector<double> times) {
    std::ranges::sort(times);
    return times.empty() ? 0 : times[static_cast<std::size_t>(percentile * static_cast<double>(times.size() - 1))];
}

bool endure(const Way& way, std::chrono::seconds length) {
    Program program(way.tls);
    const double before = program.resident();
    const test::Besiegers besiegers(program.port(), way.siege);
    std::this_thread::sleep_for(1s);
    std::vector<double> times;
    int failed = 0;
    for (const auto end = Clock::now() + length; Clock::now() < end;) {
        if (const auto time = program.goodRequest())
            times.push_back(*time);
        else
            ++failed;
        std::this_thread::sleep_for(20ms);
    }
    const auto [megabytes, threads] = program.footprint();
    const double slowest = percentileOf(times);
    const bool held = failed == 0 && slowest < slowestMilliseconds && megabytes - before < mostGrowth;
    fmt::print("{}: {} connections ({} open, {} made again); {} good requests, {} failed, {:.1f} ms at the 99th "
               "percentile; {:.0f} MB at most ({:.0f} before), {} threads{}\n",
               way.name, way.siege.connections, besiegers.open(), besiegers.reconnected(), times.size(), failed,
               slowest, megabytes, before, threads, held ? "" : "  FAILED");
    return held;
}

bool endsOnTerm(int connections) {
    Program program(false);
    std::optional<test::Besiegers> besiegers(
        std::in_place, program.port(),
        test::Siege{.connections = connections, .opening = headOpening(), .filler = "X-a: b\r\n"});
    std::this_thread::sleep_for(1s);
    program.process().signal(SIGTERM);
    const bool ended = !program.process().staysSilentFor(termPatience);
    besiegers.reset();
    const int status = program.process().finish().first;
    fmt::print("a term while {} connections trickle: {}\n", connections,
               ended && status == EXIT_SUCCESS ? "ended within 2 s" : "still running after 2 s  FAILED");
    return ended && status == EXIT_SUCCESS;
}

std::string submission(const std::string& user, std::uint64_t score) {
    const std::string body = fmt::format(R"({{"score": {}, "extra": "Soak"}})", score);
    return fmt::format("POST /leaderboard/v2.0/appkeys/{}/factors/17/users/{}/score-with-extra HTTP/1.1\r\n"
                       "Content-Length: {}\r\n\r\n{}",
                       appKey, user, body.size(), body);
}

bool keepsWhatItAcknowledgedThroughAKill(std::chrono::seconds length) {
    constexpr int writers = 16;
    constexpr int board = 17;
    Program program(false);
    std::mutex mutex;
    std::map<std::string, std::uint64_t> acknowledged;
    std::atomic<bool> killed = false;
    std::vector<std::thread> threads;
    for (int writer = 0; writer < writers; ++writer) {
        threads.emplace_back([&, writer] {
            const std::string user = fmt::format("k{}", writer);
            for (std::uint64_t score = 1; !killed; ++score) {
                const auto reply = test::exchangeWithin(program.port(), submission(user, score), 10s);
                if (reply && reply->starts_with("HTTP/1.1 200")) {
                    const std::lock_guard lock(mutex);
                    acknowledged[user] = score;
                }
            }
        });
    }
    std::this_thread::sleep_for(length);
    program.process().signal(SIGKILL);
    killed = true;
    for (std::thread& thread : threads)
        thread.join();
    program.process().finish();
    leaderboard::Scores scores(program.file("db"), {});
    int lost = 0;
    long writes = 0;
    for (const auto& [user, score] : acknowledged) {
        const auto entry = scores.find(board, user);
        lost += !entry || entry->score < score;
        writes += static_cast<long>(score);
    }
    fmt::print("a kill amid {} writers' {} writes: {} of the acknowledged lost{}\n", writers, writes, lost,
               lost == 0 && !acknowledged.empty() ? "" : "  FAILED");
    return lost == 0 && !acknowledged.empty();
}

} // namespace

int main(int argc, char** argv) {
    const std::chrono::seconds length(argc > 1 ? std::stoi(argv[1]) : 30);
    const int connections = argc > 2 ? std::stoi(argv[2]) : 2000;
    if (argc > 3)
        slowestMilliseconds = std::stod(argv[3]);
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    http::initialise();
    bool held = true;
    for (const Way& way : waysOf(connections))
        held = endure(way, length) && held;
    held = endsOnTerm(connections) && held;
    held = keepsWhatItAcknowledgedThroughAKill(length) && held;
    return held ? EXIT_SUCCESS : EXIT_FAILURE;
}
