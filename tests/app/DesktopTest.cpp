#include "runtime/scene/Window.h"
#include "runtime/storage/DiskStorage.h"
#include "tests/app/CloseRequest.h"
#include "tests/support/Paths.h"
#include "tests/support/Process.h"
#include "tests/support/TestRuntime.h"

#include <SDL.h>
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <set>

namespace {

using test::Process;
using testing::HasSubstr;

// A display of its own for each test, and no sound device.
class DesktopTest : public testing::Test {
protected:
    DesktopTest() {
        setenv("DISPLAY", fmt::format(":{}", std::stoi(m_server.readLine())).c_str(), 1);
        setenv("SDL_AUDIODRIVER", "none", 1);
        // The game has started once it sends its first attribution event, a routine line of the log.
        setenv("TARN_LOG", "debug", 1);
        unsetenv("WAYLAND_DISPLAY");
        unsetenv("SDL_VIDEODRIVER");
    }

    std::string tarn(std::string_view environment = "", std::string_view arguments = "") const {
        return fmt::format("XDG_DATA_HOME='{}' {} '{}' {}", home.path().string(), environment,
                           (test::buildDir() / "bin/tarn").string(), arguments);
    }

    // The game, killed if it hangs or shows a box that nothing closes.
    std::string bounded(std::string_view environment = "", std::string_view arguments = "") const {
        return tarn(fmt::format("{} timeout -s KILL {}", environment, patience.count()), arguments);
    }

    // How the box is closed, if the game shows one.
    enum class Box { ClickedShut, ShutByEnter, ShutByEscape, None };

    // The line on the standard error, and a box on the display, which waits for its button.
    static void expectOneLineFailure(const std::string& command, const char* reason, Box box = Box::ClickedShut) {
        SCOPED_TRACE(command);
        Process game(command);
        const std::string line = game.readLine();
        EXPECT_THAT(line, testing::AllOf(testing::StartsWith("tarn: "), HasSubstr(reason)));
        if (box != Box::None)
            closeBox(game, box);
        const auto [status, rest] = game.finish();
        EXPECT_EQ(status, EXIT_FAILURE);
        EXPECT_THAT(rest, testing::Not(HasSubstr(buttonMark)));
    }

    // Where the game says its box's button lies on the screen, from the lines it writes until then.
    static std::optional<SDL_Rect> boxButton(Process& game, std::string* before = nullptr) {
        for (std::string line; !(line = game.readLine()).empty();) {
            SDL_Rect button{};
            const std::size_t mark = line.find(buttonMark);
            if (mark != std::string::npos && std::sscanf(line.c_str() + mark + buttonMark.size(), "%d,%d %dx%d",
                                                         &button.x, &button.y, &button.w, &button.h) == 4)
                return button;
            if (before)
                *before += line;
        }
        return std::nullopt;
    }

    static void closeBox(Process& game, Box box) {
        const std::optional<SDL_Rect> button = boxButton(game);
        ASSERT_TRUE(button) << "the game ended without a box";
        close(*button, box);
    }

    // The pointer goes to the button in every case, as the keys go to the window under it where none has the focus.
    static void close(const SDL_Rect& button, Box box) {
        const auto middle = fmt::format("mousemove {} {}", button.x + button.w / 2, button.y + button.h / 2);
        const char* act = box == Box::ShutByEnter ? "key Return" : box == Box::ShutByEscape ? "key Escape" : "click 1";
        EXPECT_THAT(Process(fmt::format("xdotool {} {}", middle, act)).finish(), testing::Pair(0, ""));
    }

    // A game that hangs, or a box that nothing closes, is killed after this and fails.
    static constexpr std::chrono::seconds patience{10};
    static constexpr std::string_view buttonMark = "its button lies at ";

    void killDisplay() const { m_server.signal(SIGKILL); }
    // A display that stops answering, as a hung server or a lost remote one: the game's next call to it never returns.
    void freezeDisplay() const { m_server.signal(SIGSTOP); }
    void thawDisplay() const { m_server.signal(SIGCONT); }

    test::TempDir home;

private:
    Process m_server{"sh -c 'exec Xvfb -displayfd 1 -noreset -screen 0 1000x800x24 2>/dev/null'"};
};

TEST_F(DesktopTest, WhatKeepsTheGameFromStartingIsSaidInOneLine) {
    // Without a display there is nothing to show a box on.
    expectOneLineFailure(bounded("DISPLAY="), "no display", Box::None);
    expectOneLineFailure(bounded("DISPLAY=:65000"), "display", Box::None);
    // The box needs no GL, and goes to the desktop's display whatever driver the game was told to use.
    expectOneLineFailure(bounded("SDL_VIDEODRIVER=dummy"), "OpenGL", Box::ShutByEnter);
    expectOneLineFailure(bounded("", "--data /dev/null/saves"), "/dev/null/saves");
    expectOneLineFailure(bounded("", "--assets /no/such/folder"), "/no/such/folder", Box::ShutByEscape);
    // A mistyped option is for whoever typed it, in the terminal.
    EXPECT_THAT(Process(tarn("", "--colour")).finish(), testing::Pair(2, testing::StartsWith("tarn: ")));
}

TEST_F(DesktopTest, HelpAndVersionNeedNoDisplay) {
    EXPECT_THAT(Process(tarn("DISPLAY=", "--help")).finish(), testing::Pair(0, HasSubstr("--assets")));
    EXPECT_THAT(Process(tarn("DISPLAY=", "--version")).finish(), testing::Pair(0, testing::StartsWith("tarn ")));
}

// Everything in and under a folder, as paths relative to it.
std::set<std::string> listing(const std::filesystem::path& folder) {
    std::set<std::string> paths;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        paths.insert(entry.path().lexically_relative(folder).string());
    return paths;
}

// As a component, the install keeps a manifest of its own, and the one of the player's last install stays.
std::pair<int, std::string> install(const std::filesystem::path& prefix) {
    return Process(fmt::format("'{}' --install '{}' --component Unspecified --prefix '{}'", TARN_CMAKE,
                               test::buildDir().string(), prefix.string()))
        .finish();
}

std::pair<int, std::string> uninstall() {
    return Process(fmt::format("'{}' -DMANIFEST='{}' -P '{}'", TARN_CMAKE,
                               (test::buildDir() / "install_manifest_Unspecified.txt").string(),
                               (test::sourceDir() / "cmake/Install.cmake").string()))
        .finish();
}

// The install goes into a prefix that has folders and files of its own already, and over itself once more.
TEST_F(DesktopTest, TheInstalledGameStartsFromAnyFolderAndAnUninstallLeavesThePrefixAsItWas) {
    const test::TempDir prefix;
    std::filesystem::create_directories(prefix.path() / "bin");
    std::filesystem::create_directories(prefix.path() / "share/icons");
    std::ofstream(prefix.path() / "share/icons/other.svg") << "<svg/>";
    const std::set<std::string> before = listing(prefix.path());
    for (int times = 0; times < 2; ++times) {
        const auto [installed, log] = install(prefix.path());
        ASSERT_EQ(installed, 0) << log;
    }
    const std::set<std::string> some{"bin/tarn", "bin/tarn-leaderboard", "lib/tarn/bin/tarn",
                                     "share/applications/tarn.desktop"};
    EXPECT_THAT(listing(prefix.path()), testing::IsSupersetOf(some));
    const std::string program = (prefix.path() / "bin/tarn").string();
    EXPECT_THAT(Process(fmt::format("DISPLAY= '{}' --version", program)).finish(),
                testing::Pair(0, testing::StartsWith("tarn ")));

    Process game(fmt::format("XDG_DATA_HOME='{}' sh -c 'cd / && exec \"{}\"'", home.path().string(), program));
    ASSERT_TRUE(game.readUntil("af_app_opend"));
    game.signal(SIGTERM);
    EXPECT_EQ(game.finish().first, 0);

    EXPECT_THAT(uninstall(), testing::Pair(0, HasSubstr("Removed")));
    EXPECT_EQ(listing(prefix.path()), before);
    EXPECT_THAT(uninstall(), testing::Pair(0, HasSubstr("Nothing to uninstall")));
}

TEST_F(DesktopTest, TheGameRunsSilentlyKeepsASecondCopyOutAndEndsCleanlyOnASignal) {
    std::signal(SIGINT, SIG_DFL);
    for (const int signal : {SIGTERM, SIGINT}) {
        Process game(tarn());
        ASSERT_TRUE(game.readUntil("af_app_opend"));
        expectOneLineFailure(bounded(), "another copy");
        game.signal(signal);
        EXPECT_EQ(game.finish().first, 0);
    }
}

// Right after the start the first batch is seconds away, so only the last save on the way out can write the settings.
TEST_F(DesktopTest, TheGameEndsSavedAndUnlockedOnASignalALostDisplayOrWindowAlsoWhenStuckInASwap) {
    const std::pair<const char*, std::function<void(const Process& game)>> ends[] = {
        {"a signal", [](const Process& game) { game.signal(SIGTERM); }},
        {"a signal while the display does not answer",
         [this](const Process& game) {
             freezeDisplay();
             game.signal(SIGTERM);
         }},
        {"its window destroyed by another program", [](const Process&) { ASSERT_TRUE(test::destroyWindow("Tarn")); }},
        // Last, as it takes the display away.
        {"a dead display", [this](const Process&) { killDisplay(); }},
    };
    for (const auto& [end, act] : ends) {
        SCOPED_TRACE(end);
        const test::TempDir data;
        // A game that hangs is killed, and fails.
        Process game(tarn("timeout -s KILL 20", fmt::format("--data '{}'", data.path().string())));
        ASSERT_TRUE(game.readUntil("af_app_opend"));
        ASSERT_FALSE(std::filesystem::exists(data.path() / "settings.json"));
        act(game);
        const int status = game.finish().first;
        thawDisplay();
        EXPECT_EQ(status, 0);
        EXPECT_TRUE(std::filesystem::exists(data.path() / "settings.json"));
        EXPECT_TRUE(rt::DiskStorage::open(data.path()).storage) << "the lock was kept";
    }
}

TEST_F(DesktopTest, AGameThatCannotSaveOnItsWayOutSaysSoAndEnds) {
    const test::TempDir data;
    Process game(tarn("timeout -s KILL 20", fmt::format("--data '{}'", data.path().string())));
    ASSERT_TRUE(game.readUntil("af_app_opend"));
    // A folder where the settings go.
    std::filesystem::create_directories(data.path() / "settings.json/inside");
    game.signal(SIGTERM);
    const auto [status, output] = game.finish();
    EXPECT_EQ(status, EXIT_FAILURE);
    EXPECT_THAT(output, HasSubstr("tarn: the latest progress could not be saved"));
    // A signal comes at a logout, where a box would keep the desktop waiting.
    EXPECT_THAT(output, testing::Not(HasSubstr(buttonMark)));
}

// Where nobody closes it by a signal, the player is there to read why what they did last is lost.
TEST_F(DesktopTest, AGameThatCannotSaveWhenThePlayerClosesItSaysSoInABox) {
    const test::TempDir data;
    Process game(bounded("", fmt::format("--data '{}'", data.path().string())));
    ASSERT_TRUE(game.readUntil("af_app_opend"));
    std::filesystem::create_directories(data.path() / "settings.json/inside");
    ASSERT_TRUE(test::askToClose("Tarn"));
    std::string before;
    const std::optional<SDL_Rect> button = boxButton(game, &before);
    ASSERT_TRUE(button) << before;
    EXPECT_THAT(before,
                HasSubstr(fmt::format("tarn: the latest progress could not be saved in {}\n", data.path().string())));
    close(*button, Box::ClickedShut);
    EXPECT_EQ(game.finish().first, EXIT_FAILURE);
}

// Resizes and clicks the window from outside, and quits at the back key that follows.
class ClickedLayer final : public rt::Layer {
public:
    void update(float) override {
        constexpr int patience = 1200;
        if (++m_frames == 1) {
            SDL_GetWindowSize(SDL_GL_GetCurrentWindow(), &firstSize.x, &firstSize.y);
            xdotool("windowsize --sync %1 560 640");
            xdotool("mousemove --window %1 190 160 click 1 key Escape");
        }
        if (m_frames > patience)
            rt::frameLoop().quit();
    }

    void onTouchesBegan(std::span<const rt::Touch> touches) override { points.push_back(touches[0].location); }
    void onTouchesMoved(std::span<const rt::Touch>) override {}
    void onTouchesEnded(std::span<const rt::Touch> touches) override { points.push_back(touches[0].location); }
    void onTouchesCancelled(std::span<const rt::Touch>) override {}
    void onKeyPressed(rt::Key) override {}
    void onKeyReleased(rt::Key key) override {
        releasedKey = key;
        rt::frameLoop().quit();
    }

    SDL_Point firstSize{};
    std::vector<rt::Vec2> points;
    rt::Key releasedKey = rt::Key::Other;

private:
    static void xdotool(std::string_view commands) {
        EXPECT_THAT(Process(fmt::format("xdotool search --name Clicked {}", commands)).finish(), testing::Pair(0, ""));
    }

    int m_frames = 0;
};

TEST_F(DesktopTest, AClickInAResizedWindowArrivesInDesignPixels) {
    test::TestRuntime runtime;
    ClickedLayer layer;
    runtime.frameLoop.setLayer(&layer);
    rt::Window("Clicked", {.stencil = 8}).run(runtime.frameLoop, rt::scene());

    EXPECT_LT(layer.firstSize.y, 800);
    EXPECT_NEAR(layer.firstSize.x * 1280.0 / layer.firstSize.y, 720, 2);
    // At half size, beside a black bar of 100 pixels.
    EXPECT_THAT(layer.points, testing::ElementsAre(rt::Vec2{180, 960}, rt::Vec2{180, 960}));
    EXPECT_EQ(layer.releasedKey, rt::Key::Back);
}

} // namespace
