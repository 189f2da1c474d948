/*
 * Replays the fuzz targets as ordinary tests, without libFuzzer. Each target, found by its name,
 * runs on its seeds cut short, on its seeds with a few bytes changed, and on the findings kept in
 * its folder. An engine target must also leave the graphics caches empty.
 */
#include "engine/graphics/VXGraphics.h"
#include "tests/fuzz/Targets.h"
#include "tests/support/Paths.h"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

namespace {

// These pass by coming to an end, with the sanitizers silent and the caches empty again.
class Loader : public testing::TestWithParam<std::string> {
protected:
    void TearDown() override {
        // The game keeps what it loads.
        if (!fuzz::engineTarget(GetParam()))
            return;
        VXGraphics* g = VXGraphics::Instance();
        EXPECT_EQ(g->m_animations.at(0), nullptr);
        EXPECT_EQ(g->m_sheets.at(0), nullptr);
        EXPECT_EQ(g->m_particles.at(0), nullptr);
        EXPECT_FALSE(g->hasParticleEmitters());
    }

    // The engine's table is asked first, and the game's only when that gives a null.
    const fuzz::Target& target =
        fuzz::engineTarget(GetParam()) ? *fuzz::engineTarget(GetParam()) : *fuzz::gameTarget(GetParam());
};

// Long files, which start the whole game each time, are cut at some hundreds of places.
TEST_P(Loader, SurvivesAFileCutAnywhere) {
    constexpr std::size_t cuts = 300;
    for (const rt::Bytes& seed : target.seeds()) {
        // The step is at least 1, so a seed of 100 bytes is cut at every size from 0 to 100, while
        // one of 3000 bytes is cut at every tenth.
        for (std::size_t size = 0; size <= seed.size(); size += std::max<std::size_t>(1, seed.size() / cuts))
            target.run(rt::ByteView(seed).first(size));
    }
}

TEST_P(Loader, SurvivesDamagedFilesAndPastFindings) {
    constexpr std::array<std::uint8_t, 6> edges{0x00, 0x01, 0x02, 0x7F, 0x80, 0xFF};
    // Left at its default seed, so every run makes the same damage and a failure can be repeated.
    std::mt19937 random;
    for (const rt::Bytes& seed : target.seeds()) {
        for (int round = 0; round < 300; ++round) {
            rt::Bytes damaged = seed;
            // Rounds change one to four bytes in turn. A seed must not be empty, as its size is
            // the divisor.
            for (int byte = 0; byte <= round % 4; ++byte)
                damaged[random() % damaged.size()] = edges[random() % edges.size()];
            target.run(damaged);
        }
    }

    // With an error code, a target that has no findings folder gives an empty loop instead of an
    // exception.
    std::error_code noFindings;
    for (const auto& finding :
         std::filesystem::directory_iterator(test::sourceDir() / "tests/fuzz/findings" / GetParam(), noFindings)) {
        std::ifstream file(finding.path(), std::ios::binary);
        target.run(rt::Bytes(std::istreambuf_iterator<char>(file), {}));
    }
}

// Each name must be in one of the two target tables. It also becomes part of the test's name,
// where gtest takes only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Fuzz, Loader,
                         testing::Values("gap", "gid", "pdd", "dat", "packet", "words", "main", "unit", "research",
                                         "squads", "recruit", "lab", "deck", "herodeck", "worlds", "settings", "cloud",
                                         "scores"),
                         [](const auto& info) { return info.param; });

} // namespace
