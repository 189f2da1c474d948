/*
 * Runs the game by a script from a file or the standard input, and gives the result as the exit
 * status. main reads the arguments into the session's options; play opens the script, runs it in a
 * session and has the game saved before it returns.
 */
#include "BuildSettings.h"
#include "runtime/Host.h"
#include "runtime/Services.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/storage/Storage.h"
#include "tools/drive/Script.h"
#include "tools/drive/Session.h"

#include <CLI/CLI.hpp>

#include <ctime>
#include <fstream>
#include <iostream>

namespace {

constexpr const char* programName = "tarn-drive";
constexpr const char* standardInput = "-";

std::chrono::seconds parseClock(const std::string& text) {
    std::tm time{};
    const char* end = strptime(text.c_str(), "%Y-%m-%dT%H:%M:%SZ", &time);
    // strptime stops where the pattern ends, so text left over has to be refused here. timegm then
    // takes the time as UTC, whatever the machine's zone.
    if (!end || *end != '\0')
        throw CLI::ValidationError("--clock", "expected a time like 2027-01-04T09:00:00Z");
    return std::chrono::seconds(timegm(&time));
}

int play(const drive::SessionOptions& options, const std::string& script) {
    std::ifstream file;
    if (script != standardInput) {
        file.open(script);
        // Opening a directory to read can succeed on Linux, so that is tested as well.
        if (!file || std::filesystem::is_directory(script)) {
            std::cerr << programName << ": cannot read " << script << '\n';
            return drive::Malformed;
        }
    }
    drive::Session session(options);
    // For the standard input the file was never opened, and so std::cin is read.
    const int status = drive::runScript(session, file.is_open() ? file : std::cin, script, std::cout, std::cerr);
    // Leaving for good is a last trip to the background, where the game saves.
    rt::frameLoop().enterBackground();
    if (!rt::storage().settle())
        throw std::runtime_error("the game could not be saved");
    return status;
}

} // namespace

int main(int argc, char** argv) {
    drive::SessionOptions options{.assets = rt::defaultAssetFolder()};
    std::string script = standardInput;

    CLI::App arguments("Plays Tarn by script, on a virtual clock and without a window.", programName);
    arguments.set_version_flag("--version", std::string(build::version));
    arguments.add_option("--data", options.data, "The data folder; a fresh temporary one by default")->type_name("DIR");
    arguments.add_option("--assets", options.assets, "The compiled content")->type_name("DIR");
    arguments.add_option("--seed", options.seed, "The seed of the game's random numbers")->capture_default_str();
    // parseClock throws within parse, so a bad time ends as Malformed like other bad arguments.
    arguments.add_option_function<std::string>(
        "--clock", [&](const std::string& text) { options.clock = parseClock(text); },
        "The time at the start; 2027-01-04T09:00:00Z by default");
    arguments.add_option("--rate", options.framesPerSecond, "Frames a second, 60 or 30; the game's setting by default")
        ->check(CLI::IsMember({60, 30}))
        ->type_name("FPS");
    arguments.add_option("script", script, "The script, or - for the standard input");
    arguments.footer("Commands: see docs/architecture.md.");

    // The order of the handlers matters: Success, thrown for --help and --version, is a
    // ParseError, and that is a std::runtime_error. A base class listed first would take them all.
    try {
        arguments.parse(argc, argv);
        return play(options, script);
    } catch (const CLI::Success& request) {
        return arguments.exit(request);
    } catch (const CLI::ParseError& error) {
        std::cerr << programName << ": " << error.what() << '\n';
        return drive::Malformed;
    } catch (const std::runtime_error& error) {
        std::cerr << programName << ": " << error.what() << '\n';
        return drive::Failed;
    }
}
