#include "BuildSettings.h"
#include "Game/live/LiveGameParts.h"
#include "app/Refusal.h"
#include "engine/shell/AppDelegate.h"
#include "runtime/Host.h"
#include "runtime/Immortal.h"
#include "runtime/Services.h"
#include "runtime/scene/FrameLoop.h"
#include "runtime/scene/Lifeline.h"
#include "runtime/scene/Window.h"
#include "runtime/storage/DiskStorage.h"
#include "tools/leaderboard/BuiltInServer.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <cstdlib>
#include <mutex>

namespace {

constexpr int badUsage = 2;

struct Ending {
    bool saved = true;
    // By a signal or a lost display, as at a logout, rather than by the player.
    bool fromOutside = false;
};

Ending play(const rt::HostOptions& options) {
    // Never destroyed: a request that is still running on a worker may use the services until the process ends.
    static rt::Immortal<rt::Host> host(options);
    AppDelegate application(liveGameParts());
    rt::Window window("Tarn", application.contextAttributes());
    // From here on a signal or a lost display is met by the game's own ending, which saves; the start counts as
    // a frame, so that it is not saved half done.
    // After a signal or a lost display nobody may be at the desktop to close a box, so a lost save is only said.
    const auto tellLostSave = [&options] { tellLostProgress(options.data, [](const rt::BoxWords&) {}); };
    const rt::Lifeline lifeline(window.displayConnection(), tellLostSave);
    host->openSound();
    {
        const std::scoped_lock start(rt::frameLoop().frameGate());
        host->launch(application);
    }
    const leaderboard::BuiltInServer leaderboard;
    window.run(rt::frameLoop(), rt::scene());
    // Leaving for good is a last trip to the background, where the game saves.
    rt::frameLoop().enterBackground();
    const bool saved = rt::storage().settle();
    return {.saved = saved, .fromOutside = lifeline.endedFromOutside()};
}

} // namespace

int main(int argc, char** argv) {
    rt::HostOptions options;

    CLI::App arguments("An army holds a street against zombies, also while you are away.", "tarn");
    arguments.set_version_flag("--version", fmt::format("tarn {}", build::version));
    arguments.add_option("--data", options.data, "Where saves and settings are kept (default: $XDG_DATA_HOME/tarn)")
        ->type_name("DIR");
    arguments.add_option("--assets", options.assets, "The compiled content (default: ../assets from the program)")
        ->type_name("DIR");

    try {
        arguments.parse(argc, argv);
        if (options.data.empty())
            options.data = rt::DiskStorage::defaultFolder();
        if (options.assets.empty())
            options.assets = rt::defaultAssetFolder();
        const Ending ending = play(options);
        if (ending.saved)
            return EXIT_SUCCESS;
        // A box at a logout would keep the process from ending, so only a player who closed the game sees one.
        const rt::MessageBox noBox = [](const rt::BoxWords&) {};
        tellLostProgress(options.data, ending.fromOutside ? noBox : rt::MessageBox(rt::showDesktopBox));
        return EXIT_FAILURE;
    } catch (const CLI::Success& request) {
        return arguments.exit(request);
    } catch (const CLI::ParseError& error) {
        fmt::print(stderr, "tarn: {} (see tarn --help)\n", error.what());
        return badUsage;
    } catch (const rt::StartRefusal& refusal) {
        tellRefusal(refusal, options.data);
        return EXIT_FAILURE;
    } catch (const std::runtime_error& error) {
        tellRefusal(error.what(), options.data);
        return EXIT_FAILURE;
    }
}
