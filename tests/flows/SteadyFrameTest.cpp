#include "engine/graphics/VXGraphics.h"
#include "tools/drive/Session.h"
#include "tools/drive/State.h"
#include "tools/drive/Veteran.h"

#include <gmock/gmock.h>

#include <fmt/format.h>

namespace {

// The lab over a battle at stage 40, as a player who leaves the game running sees it.
constexpr int stage = 39;
constexpr double settlingSeconds = 15;
constexpr int steadyFrames = 60 * 60;
constexpr int framesShown = 10;

struct Counts {
    std::uint64_t spawns = 0;
    std::uint64_t textsSet = 0;

    static Counts now() { return {drive::spawnCount(), VXGraphics::Instance()->textsSet()}; }
};

// Something new on the screen or a new text may take memory; nothing else in a frame may.
TEST(SteadyFrameTest, AllocatesOnlyForASpawnOrAChangedText) {
    drive::Session game;
    drive::startAsVeteran(game, stage);
    game.wait(settlingSeconds);
    ASSERT_EQ(drive::readState(game, "lobbyMenu"), "ZombieLab");

    int quiet = 0;
    std::vector<std::string> allocating;
    for (int frame = 0; frame < steadyFrames; ++frame) {
        const Counts before = Counts::now();
        game.step();
        const Counts after = Counts::now();
        if (after.spawns != before.spawns || after.textsSet != before.textsSet)
            continue;
        ++quiet;
        if (game.allocations() > 0)
            allocating.push_back(fmt::format("frame {}: {}", frame, game.allocations()));
    }
    EXPECT_GT(quiet, steadyFrames / 2) << "most frames of a steady battle spawn nothing and change no text";
    const std::size_t count = allocating.size();
    allocating.resize(std::min<std::size_t>(count, framesShown));
    EXPECT_EQ(count, 0u) << "of " << quiet << " quiet frames; the first: " << testing::PrintToString(allocating);
}

} // namespace
