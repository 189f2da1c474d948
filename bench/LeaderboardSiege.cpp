#include "bench/Figure.h"
#include "tests/support/Besiegers.h"
#include "tests/support/IdlePeers.h"
#include "tests/support/Paths.h"
#include "tests/support/Process.h"
#include "tools/leaderboard/Scores.h"

#include <fmt/format.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <stdexcept>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;
using namespace std::chrono_literals;

constexpr std::string_view appKey = "Bench1234567890x";
constexpr auto patience = 30s;
constexpr double percentile = 0.99;

std::string serverCommand(const std::string& file) {
    return fmt::format("TARN_LEADERBOARD_APP_KEY={} {}/bin/tarn-leaderboard --db {} --port 0", appKey,
                       test::buildDir().string(), file);
}

// The port of "Listening on http://host:port", the server's first line.
int listeningPort(test::Process& server) {
    const std::string line = server.readLine();
    if (!line.starts_with("Listening on "))
        throw std::runtime_error(fmt::format("tarn-leaderboard did not start: {}", line));
    return std::stoi(line.substr(line.rfind(':') + 1));
}

// tarn-leaderboard on a database of its own, as it runs in public.
class Program {
public:
    Program() : m_process(serverCommand(m_folder.path() / "scores.db")), m_port(listeningPort(m_process)) {}

    int port() const { return m_port; }
    std::string file() const { return m_folder.path() / "scores.db"; }

    // Of /proc's status: the peak of the resident memory in MB, and the threads.
    std::pair<double, int> footprint() const {
        std::ifstream status(fmt::format("/proc/{}/status", m_process.id()));
        double megabytes = 0;
        int threads = 0;
        for (std::string line; std::getline(status, line);) {
            constexpr double kilobytesPerMegabyte = 1024;
            if (line.starts_with("VmHWM:"))
                megabytes = std::stod(line.substr(line.find(':') + 1)) / kilobytesPerMegabyte;
            if (line.starts_with("Threads:"))
                threads = std::stoi(line.substr(line.find(':') + 1));
        }
        return {megabytes, threads};
    }

private:
    test::TempDir m_folder;
    test::Process m_process;
    int m_port = 0;
};

void allowAllFiles() {
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
}

double percentileOf(std::vector<double> times, double part = percentile) {
    if (times.empty())
        return Milliseconds(patience).count();
    std::ranges::sort(times);
    return times[static_cast<std::size_t>(part * static_cast<double>(times.size() - 1))];
}

double medianOf(const std::vector<double>& times) {
    constexpr double half = 0.5;
    return percentileOf(times, half);
}

// Milliseconds to the whole reply; the patience when there is none.
double timed(int port, std::string_view request) {
    const auto start = Clock::now();
    const auto reply =
        test::exchangeWithin(port, request, std::chrono::duration_cast<std::chrono::milliseconds>(patience));
    const bool good = reply && reply->starts_with("HTTP/1.1 200");
    return good ? Milliseconds(Clock::now() - start).count() : Milliseconds(patience).count();
}

std::string topList(int start = 1) {
    return fmt::format("GET /leaderboard/v2.0/appkeys/{}/factors/17/users?start={}&size=30 HTTP/1.1\r\n\r\n", appKey,
                       start);
}

// Good requests one after another, for that long.
std::vector<double> goodRequests(int port, std::chrono::seconds length, const std::string& request = topList()) {
    std::vector<double> times;
    for (const auto end = Clock::now() + length; Clock::now() < end;) {
        times.push_back(timed(port, request));
        std::this_thread::sleep_for(10ms);
    }
    return times;
}

// As many connections again that send a byte of their head, or of their body, each second.
test::Siege tricklingHalf(bool body) {
    constexpr int connections = 1000;
    constexpr int addresses = 50;
    const std::string opening =
        body ? fmt::format("POST /leaderboard/v2.0/appkeys/{}/factors/17/users/slow/score-with-extra HTTP/1.1\r\n"
                           "Content-Length: 4000\r\n\r\n",
                           appKey)
             : fmt::format("GET /leaderboard/v2.0/appkeys/{}/factors/17/users?start=1&size=1 HTTP/1.1\r\n", appKey);
    return {
        .connections = connections, .addresses = addresses, .opening = opening, .filler = body ? " " : "X-a: b\r\n"};
}

bench::Result measureSiege() {
    allowAllFiles();
    const Program program;
    const std::vector<double> quiet = goodRequests(program.port(), 2s);
    const test::Besiegers heads(program.port(), tricklingHalf(false));
    const test::Besiegers bodies(program.port(), tricklingHalf(true));
    // Past the first deadline, so that the server has closed and taken in again every one of them.
    std::this_thread::sleep_for(8s);
    const std::vector<double> besieged = goodRequests(program.port(), 15s);
    const auto [megabytes, threads] = program.footprint();
    return {percentileOf(besieged),
            fmt::format("ms at the 99th percentile ({:.1f} quiet, {:.1f} the median) while {} connections from {} "
                        "addresses trickle, {} "
                        "of them open; the server at {:.0f} MB at most (goal < 200), {} threads",
                        percentileOf(quiet), medianOf(besieged), 2 * tricklingHalf(false).connections,
                        tricklingHalf(false).addresses, heads.open() + bodies.open(), megabytes, threads)};
}

std::string submission(const std::string& user, int score) {
    const std::string body = fmt::format(R"({{"score": {}, "extra": "Bench"}})", score);
    return fmt::format("POST /leaderboard/v2.0/appkeys/{}/factors/17/users/{}/score-with-extra HTTP/1.1\r\n"
                       "Content-Length: {}\r\n\r\n{}",
                       appKey, user, body.size(), body);
}

bench::Result measureWrites() {
    constexpr int writers = 32;
    constexpr auto length = 10s;
    const Program program;
    const std::vector<double> quiet = goodRequests(program.port(), 2s);
    std::atomic<long> acknowledged = 0;
    std::vector<std::thread> threads;
    const auto end = Clock::now() + length;
    for (int writer = 0; writer < writers; ++writer) {
        threads.emplace_back([&, writer] {
            for (int number = 0; Clock::now() < end; ++number) {
                const auto reply = test::exchangeWithin(
                    program.port(), submission(fmt::format("w{}-{}", writer, number % 500), number * 7 % 100'000),
                    std::chrono::duration_cast<std::chrono::milliseconds>(patience));
                if (reply && reply->starts_with("HTTP/1.1 200"))
                    ++acknowledged;
            }
        });
    }
    const std::vector<double> reads =
        goodRequests(program.port(), std::chrono::duration_cast<std::chrono::seconds>(length - 1s));
    for (std::thread& thread : threads)
        thread.join();
    const double perSecond = static_cast<double>(acknowledged) / std::chrono::duration<double>(length).count();
    return {perSecond,
            fmt::format("acknowledged writes a second from {} writers; a good read meanwhile {:.2f} ms at "
                        "the 99th percentile and {:.2f} the median ({:.2f} and {:.2f} quiet; goal < 5)",
                        writers, percentileOf(reads), medianOf(reads), percentileOf(quiet), medianOf(quiet))};
}

// A board of a million players, written straight into the file before the server starts.
void fillBoard(const std::string& file, int players) {
    {
        leaderboard::Scores made(file, [](leaderboard::Scores&) {});
    }
    sqlite3* database = nullptr;
    sqlite3_open(file.c_str(), &database);
    sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(database, "INSERT INTO entries (board, user, score, extra) VALUES (17, ?, ?, 'Bench')", -1,
                       &insert, nullptr);
    for (int player = 0; player < players; ++player) {
        const std::string user = fmt::format("p{}", player);
        sqlite3_bind_text(insert, 1, user.data(), static_cast<int>(user.size()), SQLITE_TRANSIENT);
        // Stored with the top bit flipped, as the server keeps scores.
        sqlite3_bind_int64(insert, 2, static_cast<sqlite3_int64>((std::uint64_t{1} << 63) ^ (players - player)));
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(database);
}

bench::Result measureDeepPages() {
    constexpr int players = 1'000'000;
    constexpr int readers = 8;
    const test::TempDir folder;
    const std::string file = folder.path() / "scores.db";
    fillBoard(file, players);
    test::Process program(serverCommand(file));
    const int port = listeningPort(program);
    const std::string lowest = fmt::format(
        "GET /leaderboard/v2.0/appkeys/{}/factors/17/users?userId=p{}&prevSize=10&nextSize=10 HTTP/1.1\r\n\r\n", appKey,
        players - 1);
    std::vector<std::vector<double>> times(readers);
    std::vector<std::thread> threads;
    for (int reader = 0; reader < readers; ++reader) {
        threads.emplace_back([&, reader] {
            const auto deep = goodRequests(port, 3s, topList(players - 29));
            const auto low = goodRequests(port, 3s, lowest);
            times[reader] = deep;
            times[reader].insert(times[reader].end(), low.begin(), low.end());
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    std::vector<double> all;
    for (const auto& some : times)
        all.insert(all.end(), some.begin(), some.end());
    return {percentileOf(all), fmt::format("ms at the 99th percentile ({:.2f} the median) for {} readers of the last "
                                           "page and the lowest player's neighbours, of a board of {} players",
                                           medianOf(all), readers, players)};
}

const bench::Figure siege("leaderboard-siege", bench::atMost(100), "none: milliseconds", measureSiege);
const bench::Figure writes("leaderboard-writes", bench::atLeast(1000), "none: writes a second", measureWrites);
const bench::Figure deepPages("leaderboard-deep-pages", bench::atMost(5), "none: milliseconds", measureDeepPages);

} // namespace
