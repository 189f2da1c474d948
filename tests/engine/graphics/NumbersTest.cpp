/*
 * Checks where number glyphs land and what the number calls return. The fixture builds a sheet
 * with one cell per glyph and an animation row whose areas give the widths. Tests draw a value and
 * turn the sprites back into pairs of frame and x. Taking the glyphs also starts the next frame,
 * so anything else read from the scene has to be read before.
 */
#include "engine/core/VXInteger.h"
#include "engine/graphics/VXAnimationInfo.h"
#include "tests/support/TestGraphics.h"

#include <gmock/gmock.h>

namespace {

constexpr int unset = VXGraphics::unset;
constexpr int point = 10;
constexpr int thousands = 11;

// Frame and x, in the order drawn.
using Glyphs = std::vector<std::pair<int, float>>;

// Glyphs are 30 high; digits are 20 wide, the point 8 and "K" 24.
struct NumberDrawing : testing::Test, test::TestGraphics {
    NumberDrawing() {
        addSheet("digits", thousands + 1);
        ani.loaded = true;
        ani.sheetSlots[0] = g->loadGID("digits", 1, true);
        ANIROW& row = ani.rows.emplace_back();
        for (int frame = 0; frame <= thousands; ++frame) {
            // Areas run from -half to half, so each glyph is centred on its x.
            const float half = frame == point ? 4 : frame == thousands ? 12 : 10;
            row.frames.push_back({.objects = {{.kind = AniObjKind::Image, .item = frame}},
                                  .areas = {{.x1 = -half, .y1 = -15, .x2 = half, .y2 = 15}}});
        }
    }

    float lineY() const { return onScreen(scene.sprites().back().position).y; }

    Glyphs takeGlyphs() {
        Glyphs glyphs;
        // The cell's place in the sheet gives the frame back: its x divided by the cell width.
        for (const rt::Sprite& sprite : scene.sprites())
            glyphs.emplace_back(static_cast<int>(sprite.source.x / sprite.source.width), sprite.position.x);
        nextFrame();
        return glyphs;
    }

    VXAnimationInfo ani;
};

TEST_F(NumberDrawing, DisplayTextIsSetAtEachGlyphsOwnWidth) {
    VXInteger value;
    value.showAs("12.5K");
    // The widths add up to 20 + 20 + 8 + 20 + 24 = 92, so the text starts at 100 - 46 = 54 and the
    // first centre is 64.
    EXPECT_EQ(g->drawNumberUnit(100, 50, &value, Align::TopCenter, &ani, 0), 92);
    EXPECT_EQ(lineY(), 65);
    EXPECT_EQ(takeGlyphs(), (Glyphs{{1, 64}, {2, 84}, {point, 98}, {5, 112}, {thousands, 134}}));

    value.showAs("-7M");
    // A character without a glyph draws nothing and counts as -1 wide: -1 + 20 - 1 = 18. Without
    // usable art all three count so, giving -3.
    EXPECT_EQ(g->drawNumberUnit(100, 50, &value, Align::MiddleLeft, &ani, 0), 18);
    EXPECT_EQ(takeGlyphs(), (Glyphs{{7, 109}}));
    EXPECT_EQ(g->drawNumberUnit(100, 50, &value, Align::Center, nullptr, 0), -3);
    EXPECT_EQ(g->drawNumberUnit(100, 50, &value, Align::Center, &ani, 1), -3);
}

TEST_F(NumberDrawing, DigitsRunFromTheRightWithSeparatorsZerosAndAnExtraFrame) {
    const struct {
        int value;
        Align align;
        int spacing, separator, extra, count, rightEnd;
        Glyphs glyphs;
    } cases[] = {
        {905, Align::Center, unset, unset, unset, unset, 330, {{5, 320}, {0, 300}, {9, 280}}},
        {1234,
         Align::MiddleRight,
         20,
         point,
         unset,
         5,
         310,
         {{4, 300}, {3, 280}, {2, 260}, {point, 240}, {1, 220}, {0, 200}}},
        {123, Align::MiddleLeft, 20, point, unset, unset, 390, {{3, 380}, {2, 360}, {1, 340}}},
        {-4, Align::MiddleLeft, 20, unset, unset, unset, 350, {{4, 340}}},
        {1000,
         Align::MiddleLeft,
         unset,
         point,
         thousands,
         unset,
         388,
         {{thousands, 400}, {0, 378}, {0, 358}, {0, 338}, {point, 324}, {1, 310}}},
    };
    for (const auto& c : cases) {
        // Returns the right end of the digits, without the extra frame. With a fixed spacing, left
        // alignment keeps room for an undrawn sign: -4 ends at 300 + 2 * 20 + 10 = 350.
        EXPECT_EQ(g->drawNumber(300, 50, VXInteger(c.value), c.align, &ani, 0, c.spacing, unset, c.separator, c.extra,
                                c.count),
                  c.rightEnd);
        EXPECT_EQ(takeGlyphs(), c.glyphs) << c.value;
    }
}

TEST_F(NumberDrawing, APeriodDecidesWhereSeparatorsGo) {
    // A positive period counts digits from the right, 0 sets no separator and -1 sets one between
    // all digits.
    const std::pair<int, Glyphs> cases[] = {
        {2, {{3, 80}, {2, 60}, {point, 40}, {1, 20}}},
        {0, {{3, 60}, {2, 40}, {1, 20}}},
        {-1, {{3, 0}, {point, -20}, {2, -40}, {point, -60}, {1, -80}}},
    };
    for (const auto& [period, glyphs] : cases) {
        g->drawNumber(0, 0, VXInteger(123), Align::MiddleLeft, &ani, 0, 20, unset, point, unset, unset, period);
        EXPECT_EQ(takeGlyphs(), glyphs) << period;
    }
}

TEST_F(NumberDrawing, DigitsRunFromTheLeftPaddedOrMeasured) {
    // Four places of 21 start at 100 - 84 = 16, so the first centre is 26. The result, 68, is the
    // x of the first digit after the padding.
    EXPECT_EQ(g->drawNumberZeroBase(100, 50, VXInteger(42), Align::BottomRight, &ani, 0, 21, 31, 4, true), 68);
    EXPECT_EQ(lineY(), 34);
    EXPECT_EQ(takeGlyphs(), (Glyphs{{0, 26}, {0, 47}, {4, 68}, {2, 89}}));

    EXPECT_EQ(g->drawNumber(100, 50, VXInteger(42), Align::Center, &ani, 0, 30, 40), 85);
    EXPECT_EQ(lineY(), 50);
    EXPECT_EQ(takeGlyphs(), (Glyphs{{4, 85}, {2, 115}}));

    g->setAniSize(2);
    g->drawNumber(100, 50, VXInteger(42), Align::TopLeft, &ani, 0, unset, unset);
    EXPECT_EQ(takeGlyphs(), (Glyphs{{4, 100}, {2, 180}}));
}

} // namespace
