#include "Game/services/ToastRanking.h"
#include "tools/leaderboard/Server.h"

#include <CLI/CLI.hpp>
#include <csignal>
#include <fmt/format.h>

namespace {

constexpr int badUsage = 2;
constexpr int highestPort = 65535;
// Not an option, since every user of the machine can read a command line.
constexpr const char* appKeyVariable = "TARN_LEADERBOARD_APP_KEY";

void serveUntilStopped(const leaderboard::ServerOptions& options) {
    sigset_t stops;
    sigemptyset(&stops);
    sigaddset(&stops, SIGINT);
    sigaddset(&stops, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stops, nullptr);

    const leaderboard::Server server(options);
    fmt::print("Listening on {}://{}:{}\n", options.certificate.empty() ? "http" : "https", options.host,
               server.port());
    std::fflush(stdout);
    if (options.appKey == ToastRanking::defaultAppKey)
        fmt::print(stderr, "tarn-leaderboard: without ${} it answers only the games on this machine\n", appKeyVariable);
    int signal = 0;
    sigwait(&stops, &signal);
}

} // namespace

int main(int argc, char** argv) {
    const char* appKey = std::getenv(appKeyVariable);
    leaderboard::ServerOptions options{.appKey = std::string(appKey ? appKey : ToastRanking::defaultAppKey)};
    CLI::App arguments("Keeps the rankings of any number of Tarn games.", "tarn-leaderboard");
    arguments.footer(fmt::format("The application key is taken from ${}.", appKeyVariable));
    arguments.add_option("--db", options.database, "The scores; made if it is missing")->type_name("FILE")->required();
    arguments.add_option("--port", options.port, "0 for any free one")->check(CLI::Range(0, highestPort))->required();
    arguments.add_option("--host", options.host, "The address to listen on")->capture_default_str();
    CLI::Option* certificate = arguments.add_option("--cert", options.certificate, "For HTTPS")->type_name("FILE");
    certificate->needs(
        arguments.add_option("--key", options.privateKey, "Its key")->type_name("FILE")->needs(certificate));
    try {
        arguments.parse(argc, argv);
        serveUntilStopped(options);
        return EXIT_SUCCESS;
    } catch (const CLI::Success& request) {
        return arguments.exit(request);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "tarn-leaderboard: {} (see tarn-leaderboard --help)\n", error.what());
        return badUsage;
    } catch (const std::runtime_error& error) {
        fmt::print(stderr, "tarn-leaderboard: {}\n", error.what());
        return EXIT_FAILURE;
    }
}
