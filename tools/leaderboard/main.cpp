/*
 * Reads the command line and the application key, starts the leaderboard server and sleeps until
 * SIGINT or SIGTERM. Leaving serveUntilStopped destroys the server, and main turns whatever was
 * thrown into a message and an exit code.
 */
#include "Game/services/ToastRanking.h"
#include "tools/leaderboard/Server.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <csignal>
#include <fmt/format.h>
#include <sys/resource.h>

namespace {

constexpr int badUsage = 2;
constexpr int highestPort = 65535;
// Not an option, since every user of the machine can read a command line.
constexpr const char* appKeyVariable = "TARN_LEADERBOARD_APP_KEY";

// As the game sends it in every path.
constexpr std::size_t appKeyLength = 16;

bool isAppKey(std::string_view key) {
    // The cast matters: isalnum is undefined for a negative char.
    return key.size() == appKeyLength &&
           std::ranges::all_of(key, [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; });
}

// Every connection is an open file.
void allowAllFiles() {
    rlimit files{};
    // Raises the soft limit to the hard one, which needs no privilege. If that fails, the old
    // limit stays and the server starts all the same.
    if (getrlimit(RLIMIT_NOFILE, &files) == 0 && files.rlim_cur < files.rlim_max) {
        files.rlim_cur = files.rlim_max;
        setrlimit(RLIMIT_NOFILE, &files);
    }
}

void serveUntilStopped(const leaderboard::ServerOptions& options) {
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    // Must come before the server starts its threads, which inherit this mask. Otherwise a signal
    // could reach one of them and end the process without running the destructors.
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);

    if (!isAppKey(options.appKey))
        throw std::runtime_error(fmt::format("${} must be {} letters and digits", appKeyVariable, appKeyLength));
    allowAllFiles();
    const leaderboard::Server server(options);
    // An IPv6 address stands in brackets before its port.
    const bool isIpv6 = options.host.find(':') != std::string::npos;
    fmt::print("Listening on {}://{}{}{}:{}\n", options.certificate.empty() ? "http" : "https", isIpv6 ? "[" : "",
               options.host, isIpv6 ? "]" : "", server.port());
    // Output to a pipe or file is buffered, and the line would stay unseen while the thread sleeps
    // below.
    std::fflush(stdout);
    if (options.appKey == ToastRanking::defaultAppKey)
        fmt::print(stderr, "tarn-leaderboard: without ${} it answers only the games on this machine\n", appKeyVariable);
    int signal = 0;
    sigwait(&stops, &signal);
}

} // namespace

int main(int argc, char** argv) {
    // Only an unset variable falls back to the built-in key; one set to nothing stays empty and
    // fails isAppKey.
    const char* appKey = std::getenv(appKeyVariable);
    leaderboard::ServerOptions options{.appKey = std::string(appKey ? appKey : ToastRanking::defaultAppKey)};
    CLI::App arguments("Keeps the rankings of any number of Tarn games.", "tarn-leaderboard");
    arguments.footer(fmt::format("The application key is taken from ${}.", appKeyVariable));
    arguments.add_option("--db", options.database, "The scores; made if it is missing")->type_name("FILE")->required();
    arguments.add_option("--port", options.port, "0 for any free one")->check(CLI::Range(0, highestPort))->required();
    arguments.add_option("--host", options.host, "The address to listen on")->capture_default_str();
    CLI::Option* certificate = arguments.add_option("--cert", options.certificate, "For HTTPS")->type_name("FILE");
    // Each option needs the other, so giving just one of them is a usage error.
    certificate->needs(
        arguments.add_option("--key", options.privateKey, "Its key")->type_name("FILE")->needs(certificate));
    try {
        arguments.parse(argc, argv);
        serveUntilStopped(options);
        return EXIT_SUCCESS;
    } catch (const CLI::Success& request) {
        // Asking for help arrives here as an exception. CLI::Success is a ParseError and that is a
        // std::runtime_error, so the handlers must keep this order, from the narrowest to the
        // widest.
        return arguments.exit(request);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "tarn-leaderboard: {} (see tarn-leaderboard --help)\n", error.what());
        return badUsage;
    } catch (const std::runtime_error& error) {
        fmt::print(stderr, "tarn-leaderboard: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
