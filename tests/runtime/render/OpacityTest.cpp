#include "runtime/render/Opacity.h"
#include "runtime/render/OpaqueRuns.h"
#include "runtime/render/Outline.h"

#include "runtime/scene/Image.h"

#include <gmock/gmock.h>

namespace {

using rt::Rect;
using rt::Vec2;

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

// 64 by 48 and clear, but for faint colour at (20, 5) and opaque colour at (40, 33).
rt::Image clearPictureWithTwoSpots() {
    rt::Image image(64, 48);
    for (rt::Color& pixel : image.pixels())
        pixel.a = 0;
    image.at(20, 5).a = 1;
    image.at(40, 33).a = 255;
    return image;
}

TEST(OutlineTest, TheBoundsHoldTheColouredTexelsAndATexelBesideThem) {
    rt::Outline outline(clearPictureWithTwoSpots());
    const struct {
        Rect source, bounds;
    } cases[] = {
        {{0, 0, 64, 48}, {19, 4, 23, 31}},  // both spots
        {{0, 0, 30, 16}, {19, 4, 3, 3}},    // the first spot
        {{30, 20, 30, 20}, {39, 32, 3, 3}}, // the second spot
        {{0, 20, 30, 28}, {0, 20, 0, 0}},   // nothing with colour
        {{21, 0, 10, 10}, {21, 4, 1, 3}},   // a spot beside the source, which filtering takes in at its edge
        {{2.5f, 0, 40, 10}, {19, 4, 3, 3}}, // between texels
        {{50, 0, 16, 16}, {50, 0, 16, 16}}, // out of the picture: left whole
    };
    for (const auto& [source, bounds] : cases) {
        EXPECT_EQ(outline.of(source).bounds, bounds) << source.x << ", " << source.y << ", " << source.width;
        EXPECT_EQ(outline.of(source).bounds, bounds) << "kept";
    }
    EXPECT_EQ(outline.of({0, 0, 30, 16}).cutCount, 0u) << "a square around one texel has no clear corner";
    EXPECT_EQ(outline.of({0, 20, 30, 28}).cut[0].cornerCount, 0) << "nothing to draw";
    EXPECT_EQ(rt::Outline().of({0, 0, 4, 4}).bounds, (Rect{0, 0, 4, 4})) << "a picture that was not decoded";
}

// 32 by 32 and clear, with an opaque line from (4, 4) down to (27, 27).
rt::Image clearPictureWithADiagonal() {
    rt::Image image(32, 32, {0, 0, 0, 0});
    for (int i = 4; i < 28; ++i)
        image.at(i, i) = {0, 255, 0};
    return image;
}

// Clear corners are cut off along diagonals a texel beyond the coloured texels, the largest first; each outline is
// drawn by triangles that share the shortest sides.
TEST(OutlineTest, AnOutlineCutsOffClearCornersAndKeepsWhatFilteringShows) {
    rt::Outline outline(clearPictureWithADiagonal());
    const rt::Outline::Shape& shape = outline.of({0, 0, 32, 32});
    ASSERT_EQ(shape.bounds, (Rect{3, 3, 26, 26}));
    ASSERT_EQ(shape.cutCount, 2u) << "the corners on the line itself have nothing to cut";
    constexpr float corner = 23 * 23 / 2.0f;
    EXPECT_EQ(shape.cut[0].area, 26 * 26);
    EXPECT_EQ(shape.cut[1].area, 26 * 26 - corner);
    const rt::Outline::Polygon& band = shape.cut[2];
    EXPECT_EQ(band.area, 26 * 26 - 2 * corner);
    EXPECT_THAT(band.cornersUsed(), testing::UnorderedElementsAre(Vec2{3, 3}, Vec2{6, 3}, Vec2{29, 26}, Vec2{29, 29},
                                                                  Vec2{26, 29}, Vec2{3, 6}));
    float triangles = 0;
    for (const auto& [a, b, c] : band.trianglesUsed()) {
        const Vec2 ab = band.corners[b] - band.corners[a], ac = band.corners[c] - band.corners[a];
        triangles += std::abs(ab.x * ac.y - ab.y * ac.x) / 2;
    }
    EXPECT_EQ(band.triangleCount, 4);
    EXPECT_FLOAT_EQ(triangles, band.area) << "the triangles fill the polygon";
    EXPECT_NEAR(band.innerEdges, 2 * std::hypot(3, 3) + std::hypot(20, 26), 1e-3)
        << "two short sides across the band's ends and one along it";
    EXPECT_NEAR(shape.cut[0].innerEdges, std::hypot(26, 26), 1e-3);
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
