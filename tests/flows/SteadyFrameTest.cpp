#include "engine/graphics/VXGraphics.h"
#include "runtime/storage/StorageInFront.h"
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

// Counts the files that the game hands to the storage.
class CountedStorage final : public rt::StorageInFront {
public:
    bool write(std::string_view path, rt::Bytes bytes) override {
        ++m_writes;
        return behind().write(path, std::move(bytes));
    }

    int writes() const { return m_writes; }

private:
    int m_writes = 0;
};

std::vector<std::string> firstFew(std::vector<std::string> frames) {
    frames.resize(std::min<std::size_t>(frames.size(), framesShown));
    return frames;
}

// A frame that saves takes memory for the files. Any other frame draws its new units, effects and numbers and sets
// its changed texts in memory kept from earlier frames; and a frame with nothing new allocates nothing at all.
TEST(SteadyFrameTest, AllocatesOnlyToSave) {
    drive::Session game;
    drive::startAsVeteran(game, stage);
    game.wait(settlingSeconds);
    ASSERT_EQ(drive::readState(game, "lobbyMenu"), "ZombieLab");
    const CountedStorage storage;

    int saving = 0;
    int quiet = 0;
    const Counts start = Counts::now();
    std::vector<std::string> allocating;
    std::vector<std::string> quietButAllocating;
    for (int frame = 0; frame < steadyFrames; ++frame) {
        const int writes = storage.writes();
        const Counts before = Counts::now();
        game.step();
        const std::string allocations = fmt::format("frame {}: {}", frame, game.allocations());
        if (storage.writes() != writes)
            ++saving;
        else if (game.allocations() > 0)
            allocating.push_back(allocations);
        const Counts after = Counts::now();
        if (after.spawns != before.spawns || after.textsSet != before.textsSet)
            continue;
        ++quiet;
        if (game.allocations() > 0)
            quietButAllocating.push_back(allocations);
    }
    const Counts end = Counts::now();
    EXPECT_GT(end.spawns - start.spawns, 10u) << "units and effects come and go";
    EXPECT_GT(end.textsSet - start.textsSet, static_cast<std::uint64_t>(steadyFrames / 10)) << "counters change";
    EXPECT_LT(saving, steadyFrames / 20) << "the lab saves now and then";
    EXPECT_GT(quiet, steadyFrames / 2) << "most frames of a steady battle spawn nothing and change no text";
    EXPECT_EQ(allocating.size(), 0u) << "the first: " << testing::PrintToString(firstFew(allocating));
    EXPECT_EQ(quietButAllocating.size(), 0u) << "the first: " << testing::PrintToString(firstFew(quietButAllocating));
}

} // namespace
