#include "runtime/render/Opacity.h"
#include "runtime/render/OpaqueRuns.h"

#include "runtime/scene/Image.h"

#include <gmock/gmock.h>

namespace {

using rt::Rect;

// 64 by 48 and opaque, but for one translucent texel at (40, 20), in the cell of the third column and the second row.
rt::Image pictureWithAHole() {
    rt::Image image(64, 48);
    image.at(40, 20).a = 128;
    return image;
}

TEST(OpacityTest, ASourceIsOpaqueOnlyIfNoTexelThatItCanSampleIsTranslucent) {
    const rt::Opacity opacity(pictureWithAHole());
    const struct {
        Rect source;
        bool covers;
    } cases[] = {
        {{0, 0, 64, 15}, true},    // the whole top row of cells, and the texels below it
        {{0, 0, 31, 48}, true},    // left of the hole's cell, with the texel that filtering adds
        {{0, 0, 32, 48}, false},   // filtering may reach into the hole's cell
        {{0, 0, 64, 16}, false},   // filtering may reach into the row of the hole
        {{41, 21, 20, 20}, false}, // in the hole's cell, beside the hole
        {{49, 0, 15, 48}, true},   // right of its cell, to the picture's edge
        {{48, 0, 16, 48}, false},  // filtering may reach back into the cell
        {{50, 0, 16, 16}, false},  // out of the picture
        {{0, -2, 16, 16}, false},  // and above it
        {{0, 0, 0, 16}, false},    // nothing
        {{0.5f, 33, 8, 8}, true},  // between texels
    };
    for (const auto& [source, covers] : cases)
        EXPECT_EQ(opacity.covers(source), covers) << source.x << ", " << source.y << ", " << source.width;
    EXPECT_FALSE(rt::Opacity().covers({0, 0, 1, 1})) << "a picture that was not decoded";
}

// 64 by 48 and clear, but for colour in the cell of the second column and the first row and at (40, 33).
rt::Image clearPictureWithTwoSpots() {
    rt::Image image(64, 48);
    for (rt::Color& pixel : image.pixels())
        pixel.a = 0;
    image.at(20, 5).a = 1;
    image.at(40, 33).a = 255;
    return image;
}

TEST(OpacityTest, AVisiblePartLeavesOutCellsWithoutColourAndKeepsATexelBesideThem) {
    const rt::Opacity opacity(clearPictureWithTwoSpots());
    const struct {
        Rect source, part;
    } cases[] = {
        // both spots' cells, one texel more on each side where there is room
        {{0, 0, 64, 48}, {15, 0, 34, 48}},
        // the first spot's cell, cut at the source's own edges
        {{0, 0, 30, 16}, {15, 0, 15, 16}},
        // the second spot's cell
        {{30, 20, 30, 20}, {31, 31, 18, 9}},
        // nothing with colour
        {{0, 20, 30, 28}, {0, 20, 0, 0}},
        // out of the picture: left whole
        {{50, 0, 16, 16}, {50, 0, 16, 16}},
        {{2.5f, 0, 40, 10}, {15, 0, 18, 10}},
    };
    for (const auto& [source, part] : cases)
        EXPECT_EQ(opacity.visiblePart(source), part) << source.x << ", " << source.y << ", " << source.width;
}

} // namespace

namespace {

// The core keeps a texel inside the block of opaque texels that it finds, and a texel inside the source.
TEST(OpaqueRunsTest, ACoreIsTheLargestOpaqueBlockOfASourceWithoutItsOuterTexels) {
    rt::OpaqueRuns runs(pictureWithAHole());
    const struct {
        Rect source, core;
    } cases[] = {
        {{0, 0, 64, 48}, {1, 1, 38, 46}},           // left of the hole, the taller of the blocks beside it
        {{10, 10, 20, 5}, {11, 11, 18, 3}},         // all opaque
        {{0.5f, 0.5f, 10, 10}, {1.5f, 1.5f, 8, 8}}, // between texels
        {{38, 18, 5, 5}, {38, 18, 0, 0}},           // around the hole, with no room
        {{0, 0, 2, 30}, {0, 0, 0, 0}},              // too thin
        {{60, 40, 10, 10}, {61, 41, 2, 6}},         // reaching out of the picture
    };
    for (const auto& [source, core] : cases) {
        EXPECT_EQ(runs.core(source), core) << source.x << ", " << source.y << ", " << source.width;
        EXPECT_EQ(runs.core(source), core) << "kept";
    }
    rt::OpaqueRuns clear(clearPictureWithTwoSpots());
    EXPECT_EQ(clear.core({0, 0, 64, 48}).width, 0);
    EXPECT_EQ(rt::OpaqueRuns().core({0, 0, 4, 4}).width, 0) << "a picture that was not decoded";
}

// 64 by 48 and clear, with opaque squares of 5, 12, 9, 11, 8 and 10 texels a side along its top, a texel apart.
rt::Image clearPictureWithSquares() {
    rt::Image image(64, 48, {0, 0, 0, 0});
    int left = 0;
    for (const int side : {5, 12, 9, 11, 8, 10}) {
        for (int y = 1; y < 1 + side; ++y) {
            for (int x = left; x < left + side; ++x)
                image.at(x, y) = {0, 255, 0};
        }
        left += side + 1;
    }
    return image;
}

// After the core, the cores of what the blocks found so far leave, largest first and apart from each other, while
// they have a quarter of the first one's area.
TEST(OpaqueRunsTest, ASourceHasTheCoresOfSeveralOpaqueBlocks) {
    using testing::ElementsAre;
    rt::OpaqueRuns runs(pictureWithAHole());
    EXPECT_THAT(runs.cores({0, 0, 64, 48}), ElementsAre(Rect{1, 1, 38, 46}, Rect{42, 1, 21, 46}))
        << "left of the hole, then right of its column";
    EXPECT_THAT(runs.cores({10, 10, 20, 5}), ElementsAre(Rect{11, 11, 18, 3})) << "all opaque";
    rt::OpaqueRuns squares(clearPictureWithSquares());
    static_assert(rt::OpaqueRuns::mostCores == 4);
    EXPECT_THAT(squares.cores({0, 0, 64, 48}),
                ElementsAre(Rect{7, 2, 10, 10}, Rect{30, 2, 9, 9}, Rect{51, 2, 8, 8}, Rect{20, 2, 7, 7}));
    EXPECT_THAT(squares.cores({0, 0, 18, 20}), ElementsAre(Rect{7, 2, 10, 10})) << "3 by 3 is too small beside it";
    EXPECT_TRUE(squares.cores({0, 20, 64, 28}).empty()) << "nothing opaque";
    EXPECT_EQ(squares.core({0, 20, 64, 28}), (Rect{0, 20, 0, 0}));
}

} // namespace
