/*
 * Draws small scenes into an offscreen OpenGL ES context and checks the resulting pixels, the
 * number of draw calls and the number of pixels shaded. Most tests share a fixture: they add
 * sprites, shapes, particles or labels to the scene with an order number, finish the frame, then
 * look at the copy of the target kept in `frame` and at the renderer's counters. Tests of a
 * saving, such as batching, hiding or trimming, pair a count with a look at the picture, so a
 * saving that changes what is seen fails too. Expected positions assume a design screen of 720 by
 * 1280 with y counted upwards, while pictures count their rows from the top.
 */
#include "runtime/render/Renderer.h"

#include "runtime/MemberOf.h"
#include "runtime/render/OffscreenContext.h"
#include "runtime/render/Tessellator.h"
#include "runtime/scene/Font.h"
#include "runtime/scene/Scene.h"
#include "runtime/scene/Texture.h"
#include "runtime/storage/FolderAssets.h"
#include "tests/support/Paths.h"

#include <GLES2/gl2.h>
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <random>

namespace rt {

// GoogleTest finds this by argument-dependent lookup, so it has to stand in the namespace of
// `Color`. It lets a failed comparison print channels as numbers, such as (255, 0, 0, 255), and
// not as raw bytes.
void PrintTo(Color color, std::ostream* out) {
    *out << fmt::format("({}, {}, {}, {})", color.r, color.g, color.b, color.a);
}

} // namespace rt

namespace {

using rt::Color;
using rt::Rect;
using rt::Sprite;
using rt::Vec2;

// A colour given without alpha is opaque, and the default colour is opaque white, which as a tint
// leaves a texture as it is.
constexpr Color black{0, 0, 0}, white{}, red{255, 0, 0}, green{0, 255, 0}, blue{0, 0, 255};
// Wider than the design's 9 to 16 on purpose: at 320 high the picture is only 180 wide, which
// leaves bars at the sides for the window test.
constexpr int windowWidth = 400, windowHeight = 320;

// Allows each of red, green and blue to be off by 2, since blending rounds, but wants alpha
// exactly. The bytes are promoted to int before the subtraction, so 1 - 3 gives -2 and does not
// wrap round.
MATCHER_P(IsAbout, expected, "") {
    const auto close = [&](rt::MemberOf<Color, std::uint8_t> part) {
        return std::abs(arg.*part - expected.*part) <= 2;
    };
    return close(&Color::r) && close(&Color::g) && close(&Color::b) && arg.a == expected.a;
}

// Goes through PNG bytes, so a test's texture takes the same road through `Texture::create` as any
// encoded picture. The result is null when the picture is refused, as the one wider than `maxSide`
// is.
std::shared_ptr<rt::Texture> textureOf(const rt::Image& image) {
    return rt::Texture::create(image.encodePng());
}

// A picture of the size, each texel the colour that `colourAt(x, y)` gives.
template <typename ColourAt>
rt::Image imageOf(int width, int height, ColourAt colourAt) {
    rt::Image image(width, height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x)
            image.at(x, y) = colourAt(x, y);
    }
    return image;
}

// 40 by 20: red and green above, blue and white below.
rt::Image quarters() {
    return imageOf(40, 20, [](int x, int y) { return y < 10 ? (x < 20 ? red : green) : (x < 20 ? blue : white); });
}

// A fresh context, renderer and scene for each test, with the helpers that add to the scene,
// finish a frame and measure it.
struct RendererTest : testing::Test {
    // Stretches one white texel of the picture, the one at (20, 10) in its lower right quarter,
    // over the area. The source is 1 by 1, so the scale is the size in pixels, and white times the
    // tint gives exactly `color`.
    Sprite block(Rect area, Color color) const {
        return {.texture = picture.get(),
                .source = {20, 10, 1, 1},
                .position = {area.x, area.y},
                .scale = {area.width, area.height},
                .color = color};
    }

    Sprite pictureAt(Vec2 position) const {
        return {.texture = picture.get(), .source = {0, 0, 40, 20}, .position = position};
    }

    // Reads both sources from the asset pack and registers them with the scene, which gives the id
    // that a sprite's `program` takes.
    rt::ProgramId program(std::string_view vertexFile, std::string_view fragmentFile) {
        return scene.addProgram(rt::textOf(assets.read(vertexFile).value()),
                                rt::textOf(assets.read(fragmentFile).value()));
    }

    // The order matters: the pixels are read after the draw, and only then does `beginFrame` empty
    // the scene for the next one. The renderer's counters stay readable afterwards, but a test
    // that wants `scene.drawCalls()` must ask before this. Each frame is also checked for GL
    // errors.
    void finishFrame() {
        renderer.draw(scene);
        frame = renderer.readPixels();
        EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});
        scene.beginFrame();
    }

    // The frame with only the sprite in its pose at the point, its source the whole of a 64 by 64 picture unless given,
    // showing the texture.
    void drawAlone(const Sprite& pose, Vec2 position, const rt::Texture* texture) {
        Sprite sprite = pose;
        // A pose without a source compares equal to the empty rectangle, and so takes the whole
        // picture. The pose itself is left alone, as only the copy is changed.
        if (sprite.source == Rect{})
            sprite.source = {0, 0, 64, 64};
        sprite.position = position;
        sprite.texture = texture;
        scene.add(sprite, 0);
        finishFrame();
    }

    // Counted from the bottom left, as the scene does.
    Color pixel(int x, int y) const { return frame.at(x, rt::designHeight - 1 - y); }

    // The smallest rectangle around the pixels of exactly this colour, so a pixel blended even one
    // step away does not count. It says nothing of gaps: a colour with a hole in its middle has
    // the same bounds as a full one.
    Rect boundsOf(Color color) const {
        // The edges start inside out, so that the first match sets all four. Right and top lie one
        // past the last pixel, which makes right at least 1 after any match; 0 therefore means
        // none was found, and gives the empty rectangle.
        int left = rt::designWidth, right = 0, bottom = rt::designHeight, top = 0;
        for (int y = 0; y < rt::designHeight; ++y) {
            for (int x = 0; x < rt::designWidth; ++x) {
                if (pixel(x, y) != color)
                    continue;
                left = std::min(left, x), right = std::max(right, x + 1);
                bottom = std::min(bottom, y), top = std::max(top, y + 1);
            }
        }
        return right == 0 ? Rect{} : Rect{float(left), float(bottom), float(right - left), float(top - bottom)};
    }

    // Members are built in this order and destroyed in reverse. The context has to come first,
    // since the renderer and the picture's texture make GL calls, and it must outlive them. The
    // font needs the assets before it.
    rt::OffscreenContext context{windowWidth, windowHeight};
    rt::Renderer renderer;
    rt::Scene scene;
    rt::FolderAssets assets{test::packDir()};
    rt::Font font{assets};
    std::shared_ptr<rt::Texture> picture = textureOf(quarters());
    rt::Image frame;
};

// Four overlapping areas start at x = 0 and end at 10, 15, 20 and 30, so each shows only the strip
// that the ones above it leave: red to 10, white to 15, green to 20, blue to 30. Green and blue
// share order 1, where the one added later lies on top.
TEST_F(RendererTest, DrawsByOrderAndBatchesWhatSharesItsState) {
    scene.add(block({0, 0, 10, 10}, red), 9);
    scene.add(block({0, 0, 30, 10}, blue), 1);
    scene.add(block({0, 0, 20, 10}, green), 1);
    scene.addShape(rt::ShapeKind::Fan, std::array<Vec2, 4>{{{0, 0}, {15, 0}, {15, 10}, {0, 10}}}, white, 5);
    // Before drawing, the scene counts runs in order: blue with green at 1, the shape at 5, red at
    // 9. The renderer gets by with one fewer, since depth lets it draw red together with the other
    // blocks.
    EXPECT_EQ(scene.drawCalls(), 3);
    finishFrame();

    EXPECT_EQ(renderer.drawCalls(), 2) << "the opaque blocks in one, nearest first, and the shape";
    EXPECT_EQ(boundsOf(red), (Rect{0, 0, 10, 10}));
    EXPECT_EQ(boundsOf(white), (Rect{10, 0, 5, 10}));
    EXPECT_EQ(boundsOf(green), (Rect{15, 0, 5, 10}));
    EXPECT_EQ(boundsOf(blue), (Rect{20, 0, 10, 10}));
}

// White needs no tint and red does, yet both must come out of a single draw call. Both orders are
// tried, so that the batch's treatment cannot depend on its first quad alone.
TEST_F(RendererTest, OneTintedQuadTintsItsWholeBatchAsAsked) {
    for (const bool whiteFirst : {true, false}) {
        const Rect left{0, 0, 10, 10}, right{10, 0, 10, 10};
        scene.add(block(left, whiteFirst ? white : red), 0);
        scene.add(block(right, whiteFirst ? red : white), 0);
        finishFrame();
        EXPECT_EQ(renderer.drawCalls(), 1);
        EXPECT_EQ(boundsOf(white), whiteFirst ? left : right);
        EXPECT_EQ(boundsOf(red), whiteFirst ? right : left);
    }
}

// Opaque texels replace what lies below without blending; a translucent one still blends.
TEST_F(RendererTest, OnlyWhatIsOpaqueReplacesWhatLiesBelow) {
    rt::Image holed = quarters();
    // One texel of the blue quarter is made clear. Stretched to 10 by 10 it must let the red below
    // show, although the picture around it is opaque.
    holed.at(20, 15) = {0, 0, 0, 0};
    const std::shared_ptr<rt::Texture> holedPicture = textureOf(holed);
    scene.add(block(rt::Scene::wholeScreen, red), 0);
    scene.add(Sprite{.texture = holedPicture.get(), .source = {20, 15, 1, 1}, .scale = {10, 10}}, 1);
    scene.add(Sprite{.texture = picture.get(), .source = {0, 10, 20, 10}, .position = {40, 0}}, 1);
    finishFrame();
    EXPECT_EQ(pixel(5, 5), red);
    EXPECT_EQ(boundsOf(blue), (Rect{40, 0, 20, 10}));
}

// What an opaque sprite over the whole screen hides is not drawn at all; with anything that lets it show through, it
// is.
TEST_F(RendererTest, WhatAnOpaqueSpriteOverTheWholeScreenHidesIsSkipped) {
    // A second texture with the same content, so that its sprites cannot share a draw call with
    // the cover, which uses `picture`. Otherwise a sprite skipped and a sprite batched would give
    // the same count.
    const std::shared_ptr<rt::Texture> other = textureOf(quarters());
    // Adds a picture at order 0, a cover at 1 under the given clip and a small translucent veil at
    // 2, and returns the draw calls: 2 when the cover hides the picture, 3 when the picture has to
    // be drawn as well.
    const auto drawCovered = [&](Color cover, Rect clip) {
        scene.add(Sprite{.texture = other.get(), .source = {0, 0, 40, 20}, .position = {0, 0}}, 0);
        scene.setClip(clip, 1);
        scene.add(block(rt::Scene::wholeScreen, cover), 1);
        // A clip holds from its order onwards, so it is opened again here; otherwise the cover's
        // clip would also apply to the veil.
        scene.setClip(rt::Scene::wholeScreen, 2);
        Sprite veil = block({0, 0, 10, 10}, {255, 255, 255, 128});
        veil.texture = other.get();
        scene.add(veil, 2);
        finishFrame();
        return renderer.drawCalls();
    };
    EXPECT_EQ(drawCovered(green, rt::Scene::wholeScreen), 2);
    // The white veil at alpha 128 over green gives 255 × 128 / 255 = 128 for red and blue, while
    // green stays at 255.
    EXPECT_THAT(pixel(5, 5), IsAbout(Color{128, 255, 128}));
    EXPECT_EQ(pixel(5, 15), green);
    EXPECT_EQ(drawCovered({0, 255, 0, 254}, rt::Scene::wholeScreen), 3) << "a cover that is not quite opaque";
    EXPECT_EQ(drawCovered(green, {0, 0, 20, 10}), 3) << "a cover that is clipped";
    // The clip ends at y = 10, so at y = 15 the picture still shows. Its upper half begins there
    // at y = 10, and its left side is red.
    EXPECT_EQ(pixel(5, 15), red);
}

// The pixels shaded, each as often as they are: what lies past the screen's edge or outside a clip is not, nor what an
// opaque sprite drawn later covers, and a translucent sprite counts apart from opaque ones. The count takes a pixel
// where the rasteriser does.
TEST_F(RendererTest, CountsThePixelsItShadesInsideTheScreenAndTheClip) {
    constexpr Color veil{255, 255, 255, 128};
    scene.add(block({0, 0, 100, 100}, red), 0);
    scene.add(block({-50, 0, 100, 10}, red), 1);
    scene.add(block({-50, 50, 100, 10}, veil), 1);
    scene.add(block({40, 40, 20, 20}, blue), 2);
    scene.add(block({rt::designWidth - 10.0f, rt::designHeight - 10.0f, 40, 40}, veil), 2);
    scene.setClip({0, 0, 20, 20}, 3);
    Sprite turned = block({10, 10, 100, 100}, veil);
    turned.rotation = 45;
    scene.add(turned, 3);
    finishFrame();
    const rt::Coverage coverage = renderer.coverage();
    // The second red strip and the blue square lie, as far as they are on the screen, inside the
    // first red square. They replace its pixels and add none, so the sum stays 10000.
    EXPECT_EQ(coverage.opaque, 100 * 100) << "each pixel of the red square once, by the sprite nearest";
    // Counted from the picture and not worked out, since which pixels a slanted edge takes is up
    // to the rasteriser. Nothing but the turned veil changes the red in this corner.
    int wedge = 0;
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 20; ++x)
            wedge += pixel(x, y) != red;
    }
    // Turned a right angle's half clockwise, the square reaches into the clip as a wedge from its corner: 10 × 10.
    EXPECT_NEAR(wedge, 10 * 10, 10);
    // The left veil has 50 × 10 pixels on the screen, of which blue hides the 10 × 10 from x = 40
    // to 50. The veil in the top right corner adds the 10 × 10 that lie on the screen, and the
    // turned one its wedge.
    EXPECT_EQ(coverage.blended, 50 * 10 - 10 * 10 + 10 * 10 + wedge) << "the veil but where blue hides it";
    EXPECT_EQ(coverage.onlyCovered, 0);
}

// An opaque sprite hides what lies below it from the depth test, drawn before it in the order or not, and the picture
// is the one that drawing each in turn gives.
TEST_F(RendererTest, WhatAnOpaqueSpriteDrawnLaterCoversIsNotShaded) {
    constexpr Color veil{0, 0, 255, 128};
    scene.add(block({0, 0, 300, 300}, red), 0);
    scene.add(block({100, 100, 300, 300}, veil), 1);
    scene.add(block({200, 200, 300, 300}, green), 2);
    scene.add(block({250, 250, 100, 100}, veil), 3);
    finishFrame();
    EXPECT_EQ(pixel(50, 50), red);
    // Blue at alpha 128 over red keeps 127 of the red and adds 128 of blue.
    EXPECT_THAT(pixel(150, 150), IsAbout(Color{127, 0, 128}));
    EXPECT_EQ(pixel(250, 150), pixel(150, 150));
    EXPECT_EQ(pixel(220, 220), green);
    EXPECT_THAT(pixel(300, 300), IsAbout(Color{0, 127, 128}));
    const rt::Coverage coverage = renderer.coverage();
    // Red and green overlap from 200 to 300 on both axes, and those 100 × 100 pixels are shaded
    // for green alone.
    EXPECT_EQ(coverage.opaque, 300 * 300 + 300 * 300 - 100 * 100) << "each pixel of red and green once";
    // Green covers the first veil from 200 to 400 on both axes, which takes 200 × 200 from its 300
    // × 300. The second veil lies on green and counts in full.
    EXPECT_EQ(coverage.blended, 300 * 300 - 200 * 200 + 100 * 100) << "the veil that green leaves, and the one on it";
}

// 64 by 64, green, with a translucent frame four texels wide.
rt::Image framed() {
    return imageOf(64, 64, [](int x, int y) {
        // The smallest of the four distances to an edge is below 4 in the frame only. Inside it
        // the picture is opaque green.
        return std::min({x, y, 63 - x, 63 - y}) < 4 ? Color{0, 128, 0, 128} : Color{0, 255, 0};
    });
}

// A sprite that blends at its edge hides, where it is opaque, what lies below it, which is so never shaded; it is
// still drawn whole and blended, so that its pixels stay the same. The cover that tells the depth test so keeps a
// texel inside the opaque ones.
TEST_F(RendererTest, ASpriteThatBlendsHidesWhatLiesBelowItsOpaqueCore) {
    const std::shared_ptr<rt::Texture> framedPicture = textureOf(framed());
    constexpr Color veil{0, 0, 255, 128};
    scene.add(block(rt::Scene::wholeScreen, red), 0);
    scene.add(block({0, 0, 200, 200}, veil), 1);
    scene.add(Sprite{.texture = framedPicture.get(), .source = {0, 0, 64, 64}, .position = {50, 50}, .scale = {2, 2}},
              2);
    finishFrame();
    EXPECT_EQ(pixel(100, 100), green);
    // Two blends in turn: the veil turns red into about (127, 0, 128), then the frame's (0, 128,
    // 0) at alpha 128 halves that and adds 64 of green.
    EXPECT_THAT(pixel(51, 51), IsAbout(Color{63, 64, 64}));
    EXPECT_THAT(pixel(190, 190), IsAbout(Color{127, 0, 128}));
    const rt::Coverage coverage = renderer.coverage();
    constexpr double screen = double{rt::designWidth} * rt::designHeight;
    // The sprite is 64 texels at scale 2, so 128 pixels a side. The cover leaves out the frame's
    // four texels and one more on each side, which is 5 × 2 = 10 pixels.
    constexpr double cover = (128 - 2 * 10) * (128 - 2 * 10);
    EXPECT_EQ(coverage.onlyCovered, cover);
    EXPECT_EQ(coverage.opaque, screen - cover);
    // The veil loses the pixels under the cover, but the sprite itself is blended over its whole
    // 128 × 128, its core included.
    EXPECT_EQ(coverage.blended, 200 * 200 - cover + 128 * 128);

    Sprite translucent{.texture = framedPicture.get(), .source = {0, 0, 64, 64}, .scale = {2, 2}};
    // One step below opaque is enough: the core would now let the backdrop through, so no cover
    // may be laid and the backdrop is shaded in full.
    translucent.color.a = 254;
    scene.add(block(rt::Scene::wholeScreen, red), 0);
    scene.add(translucent, 1);
    finishFrame();
    EXPECT_EQ(renderer.coverage().onlyCovered, 0) << "a sprite that is faded hides nothing";
    EXPECT_EQ(renderer.coverage().opaque, screen);
}

// 64 by 32 and clear, with two opaque squares of 28 texels a side, two texels from its edges.
rt::Image twoSquares() {
    rt::Image image(64, 32, {0, 0, 0, 0});
    for (int y = 2; y < 30; ++y) {
        for (int x = 2; x < 62; ++x) {
            if (x < 30 || x >= 34)
                image.at(x, y) = green;
        }
    }
    return image;
}

// Each opaque part of a sprite that blends hides what lies below it, also in a sprite drawn small.
TEST_F(RendererTest, ASpriteThatBlendsHidesWhatLiesBelowEachOfItsOpaqueParts) {
    const std::shared_ptr<rt::Texture> squares = textureOf(twoSquares());
    constexpr double screen = double{rt::designWidth} * rt::designHeight;
    scene.add(block(rt::Scene::wholeScreen, red), 0);
    scene.add(Sprite{.texture = squares.get(), .source = {0, 0, 64, 32}, .position = {100, 100}}, 1);
    finishFrame();
    EXPECT_EQ(pixel(110, 110), green);
    // Each square of 28 texels loses one texel on every side, which leaves 26 by 26 at scale 1.
    constexpr double covers = 2 * 26 * 26;
    EXPECT_EQ(renderer.coverage().onlyCovered, covers) << "both squares without their outer texels";
    EXPECT_EQ(renderer.coverage().opaque, screen - covers);

    scene.add(block(rt::Scene::wholeScreen, red), 0);
    scene.add(Sprite{.texture = squares.get(), .source = {0, 0, 64, 32}, .position = {100, 100}, .scale = {0.5f, 0.5f}},
              1);
    finishFrame();
    const rt::Coverage small = renderer.coverage();
    // At half size a square's cover is 13 pixels wide, from 101.5 to 114.5 across, so its edges
    // run through pixel centres. Twelve columns lie strictly inside, and those at the edges may
    // fall either way, hence a lower bound.
    EXPECT_GE(small.onlyCovered, 2 * 12 * 12);
    // However the edge pixels fall, each pixel of the backdrop is either shaded or hidden by a
    // cover, never both.
    EXPECT_EQ(small.opaque + small.onlyCovered, screen);
}

// A lobby screen's backdrop spans the screen below the battle: what lies wholly within its rows before it is not
// drawn, and what reaches out of them, or is drawn after it, is.
TEST_F(RendererTest, WhatAnOpaquePanelAcrossTheScreenHidesIsSkipped) {
    // Reaches two pixels past both sides of the screen and up to y = 900, so it spans the full
    // width but not the full height.
    const Rect panel{-2, 0, rt::designWidth + 4.0f, 900};
    // Ends at y = 900, level with the panel's top, and begins below the screen, so that all of it
    // that could be seen lies behind the panel.
    scene.add(block({0, -300, 500, 1200}, blue), 0);
    scene.add(block({0, 850, 100, 100}, green), 1);
    scene.add(block(panel, red), 2);
    scene.add(block({200, 200, 10, 10}, white), 3);
    finishFrame();
    EXPECT_EQ(boundsOf(blue), Rect{});
    EXPECT_EQ(boundsOf(green), (Rect{0, 900, 100, 50}));
    EXPECT_EQ(boundsOf(white), (Rect{200, 200, 10, 10}));
    const float onScreen = rt::designWidth * panel.height;
    EXPECT_EQ(renderer.coverage().opaque, 100 * 50 + onScreen) << "green above the panel, and white in it";

    scene.add(block({0, 0, 10, 10}, blue), 0);
    scene.add(block(panel, {255, 0, 0, 254}), 1);
    finishFrame();
    EXPECT_EQ(boundsOf(blue), Rect{}) << "covered";
    // The hundred pixels are the blue block's. Its exact blue is gone from the picture, as the
    // panel blends over it, so only the count tells that it was drawn.
    EXPECT_EQ(renderer.coverage().opaque, 100) << "a panel that is not quite opaque hides nothing";
}

// A large picture that is opaque but for a window and a soft edge blends only the cells around those, and still
// covers every pixel of its quad once, in its place in the order.
TEST_F(RendererTest, ALargePictureBlendsOnlyAroundItsTranslucentCells) {
    rt::Image floor(160, 160);
    for (int y = 0; y < floor.height(); ++y) {
        // The first two columns are the soft edge, at alpha 200; the rest starts out opaque red,
        // and the loop below cuts the translucent window into it.
        for (int x = 0; x < floor.width(); ++x)
            floor.at(x, y) = x < 2 ? Color{255, 0, 0, 200} : red;
    }
    for (int y = 48; y < 80; ++y) {
        for (int x = 48; x < 80; ++x)
            floor.at(x, y) = {0, 0, 255, 128};
    }
    const std::shared_ptr<rt::Texture> floorPicture = textureOf(floor);
    constexpr Rect placed{100, 100, 320, 320};
    scene.add(block(rt::Scene::wholeScreen, green), 0);
    scene.add(block({120, 400, 10, 10}, blue), 0);
    const Sprite floorSprite = {
        .texture = floorPicture.get(), .source = {0, 0, 160, 160}, .position = {100, 100}, .scale = {2, 2}};
    scene.add(floorSprite, 1);
    scene.add(block({300, 150, 10, 10}, white), 2);
    finishFrame();

    EXPECT_EQ(boundsOf(blue), Rect{}) << "hidden by the floor drawn after it";
    EXPECT_EQ(boundsOf(white), (Rect{300, 150, 10, 10})) << "drawn after the floor";
    EXPECT_THAT(pixel(228, 292), IsAbout(Color{0, 127, 128})) << "the window shows what lies below";
    // The window's texels 48 to 80 at scale 2 span x from 100 + 96 = 196 to 260. Rows count from
    // the top, at y = 420, so they span y from 420 - 160 = 260 to 324. Four pixels are added on
    // each side for the filtered edge.
    const Rect window{196 - 4, 260 - 4, 64 + 8, 64 + 8};
    int wrong = 0;
    for (int y = static_cast<int>(placed.y); y < placed.y + placed.height; ++y) {
        // The soft edge is two texels, or four pixels, wide. Starting eight in leaves out the
        // filtered texels beside it too.
        for (int x = static_cast<int>(placed.x) + 8; x < placed.x + placed.width; ++x) {
            const bool inWindow =
                x >= window.x && x < window.x + window.width && y >= window.y && y < window.y + window.height;
            // Pure green would be a gap between the pieces that the picture is split into. Outside
            // the window only the floor's red and the white block drawn on it may appear.
            wrong += pixel(x, y) == green || (!inWindow && pixel(x, y) != red && pixel(x, y) != white);
        }
    }
    EXPECT_EQ(wrong, 0);
    const rt::Coverage coverage = renderer.coverage();
    constexpr double screen = double{rt::designWidth} * rt::designHeight;
    EXPECT_GT(coverage.onlyCovered, 0) << "the opaque texels of the blended cells hide what lies below";
    EXPECT_EQ(coverage.opaque + coverage.onlyCovered, screen) << "each pixel once, by what is opaque nearest";
    EXPECT_GT(coverage.blended, 0);
    // The bound is in pixels of the whole quad, so blending the picture in one piece would fail
    // it.
    EXPECT_LT(coverage.blended, 0.4 * placed.width * placed.height);
}

TEST_F(RendererTest, AClipLastsIntoLaterFramesButNotOverTheirClearing) {
    scene.add(block(rt::Scene::wholeScreen, red), 0);
    scene.setClip({10.9f, 20.9f, 30, 40}, 1);
    scene.add(block(rt::Scene::wholeScreen, green), 1);
    finishFrame();
    EXPECT_EQ(boundsOf(red), rt::Scene::wholeScreen);
    // The corner is cut down to whole pixels, from (10.9, 20.9) to (10, 20), while the size stays
    // 30 by 40.
    EXPECT_EQ(boundsOf(green), (Rect{10, 20, 30, 40}));

    scene.beginFrame();
    scene.add(block(rt::Scene::wholeScreen, blue), 0);
    scene.setClip({100, 100, -50, 50}, 1);
    scene.add(block(rt::Scene::wholeScreen, white), 1);
    finishFrame();
    // No clip is set in this frame before blue, so the one from the last frame still holds, even
    // across a second `beginFrame`.
    EXPECT_EQ(boundsOf(blue), (Rect{10, 20, 30, 40}));
    // `glClear` obeys the scissor, so a clip left on during clearing would keep last frame's red
    // around the blue.
    EXPECT_EQ(boundsOf(red), Rect{});
    // A clip of negative width lets nothing through, and leaves no GL error, which `finishFrame`
    // would report.
    EXPECT_EQ(boundsOf(white), Rect{});
}

// Draws one texel of (200, 100, 0) at alpha 128 over grey 100. Normal blending gives 200 / 2 + 100
// / 2 = 150 for red. Additive keeps the grey whole and counts the alpha twice, so red gains 200 /
// 4 = 50 and green 25. A program that does not compile must look like the normal one.
TEST_F(RendererTest, BlendsTintsAndShades) {
    const auto halfClear = textureOf(rt::Image(1, 1, {200, 100, 0, 128}));
    const rt::ProgramId broken = scene.addProgram({}, "not a shader");
    const struct {
        const char* name;
        Sprite look;
        Color overGrey;
    } cases[] = {
        {"normal", {}, {150, 100, 50}},
        {"tinted", {.color = {128, 255, 255}}, {100, 100, 50}},
        {"faded", {.color = {255, 255, 255, 128}}, {125, 100, 75}},
        {"additive", {.blend = rt::Blend::Additive}, {150, 125, 100}},
        {"normal shader", {.program = program("normal.vsh", "normal.fsh")}, {150, 100, 50}},
        {"grey", {.program = program("gray.vsh", "gray.fsh")}, {109, 109, 109}},
        {"white", {.program = program("normal.vsh", "white.fsh")}, {178, 178, 178}},
        {"broken shader", {.program = broken}, {150, 100, 50}},
    };
    // Taken by value, since the loop fills in each sprite's texture and source while the table is
    // const.
    for (auto [name, sprite, expected] : cases) {
        sprite.texture = halfClear.get();
        sprite.source = {0, 0, 1, 1};
        scene.add(block({0, 0, 1, 1}, {100, 100, 100}), 0);
        scene.add(sprite, 1);
        finishFrame();
        EXPECT_THAT(pixel(0, 0), IsAbout(expected)) << name;
    }
}

TEST_F(RendererTest, BlurMixesNeighboursWithinItsRadius) {
    Sprite sprite = pictureAt({0, 0});
    sprite.program = scene.addProgram({}, rt::textOf(assets.read("blur.fsh").value()));
    scene.setUniform(sprite.program, "blurRadius", 5);
    scene.setUniform(sprite.program, "sampleNum", 7);
    scene.setUniform(sprite.program, "resolution", Vec2{40, 20});
    scene.add(sprite, 0);
    finishFrame();
    // This point is 15 pixels from green and more than the radius of 5 from blue, so it keeps its
    // colour. The point at x = 19 borders on green and must take a share of both.
    EXPECT_THAT(pixel(5, 18), IsAbout(red));
    EXPECT_GT(pixel(19, 18).r, 60);
    EXPECT_GT(pixel(19, 18).g, 60);
}

// Follows the red quarter's centre, measured from the sprite's position; untouched, it is at (10,
// 15). `rotation` turns clockwise about the anchor, giving (15, -10) for 90. `planeAngle` turns
// the other way about the sprite's middle (20, 10), giving (15, 0). A tilt of 60 halves one axis,
// measured from the anchor: at scale 2, x goes from 20 to 10.
TEST_F(RendererTest, PlacesTurnsFlipsAndTiltsASprite) {
    const struct {
        const char* name;
        Sprite pose;
        Vec2 redCenter;
    } cases[] = {
        {"plain", {}, {10, 15}},
        {"anchored and scaled", {.anchor = {1, 0.5f}, .scale = {2, 4}}, {-60, 20}},
        {"flipped sideways", {.flipX = true}, {30, 15}},
        {"flipped over", {.flipY = true}, {10, 5}},
        {"turned clockwise", {.rotation = 90}, {15, -10}},
        {"turned in its plane", {.planeAngle = 90}, {15, 0}},
        {"tilted", {.scale = {2, 2}, .tilt = {0, 60}}, {10, 30}},
        {"turned, then tilted", {.scale = {2, 2}, .tilt = {60, 0}, .planeAngle = 180}, {60, 5}},
    };
    for (auto [name, sprite, redCenter] : cases) {
        sprite.texture = picture.get();
        sprite.source = {0, 0, 40, 20};
        sprite.position = {300, 300};
        scene.add(sprite, 0);
        finishFrame();
        const Rect bounds = boundsOf(red);
        EXPECT_NEAR(bounds.x + bounds.width / 2 - 300, redCenter.x, 1.5) << name;
        EXPECT_NEAR(bounds.y + bounds.height / 2 - 300, redCenter.y, 1.5) << name;
    }
}

// 64 by 64, with the quarters' colours in a block off its middle and nothing around it; or else a faint shadow around
// it, which has some colour but shows none.
rt::Image blockInAMargin(std::uint8_t marginAlpha) {
    const rt::Image block = quarters();
    return imageOf(64, 64, [&](int x, int y) {
        const bool inBlock = x >= 20 && x < 60 && y >= 37 && y < 57;
        return inBlock ? block.at(x - 20, y - 37) : Color{0, 0, 0, marginAlpha};
    });
}

// A pose of a sprite to draw a picture in, by the name that a failure shows; and whether it draws every pixel as
// another way of drawing the same picture does, or may round some blends a step differently.
struct NamedPose {
    const char* name;
    Sprite pose;
    bool exact = true;
};

TEST_F(RendererTest, ASpriteWithoutItsEmptyMarginsDrawsTheSamePixelsInEveryPose) {
    const auto bare = textureOf(blockInAMargin(0));
    const auto shadowed = textureOf(blockInAMargin(1));
    const NamedPose cases[] = {
        {"plain", {}},
        {"flipped both ways", {.flipX = true, .flipY = true}},
        {"flipped over, anchored and scaled", {.anchor = {1, 0.5f}, .scale = {3, 2}, .flipY = true}},
        {"turned and stretched", {.scale = {2.5f, 1.5f}, .rotation = 30}},
        {"turned in its plane and tilted", {.scale = {2, 2}, .tilt = {40, 0}, .planeAngle = 70}},
        {"a part of the picture", {.source = {8, 30, 40, 30}}},
    };
    for (const NamedPose& each : cases) {
        drawAlone(each.pose, {300, 300}, shadowed.get());
        // A copy, because the next `drawAlone` replaces `frame`.
        const rt::Image expected = frame;
        drawAlone(each.pose, {300, 300}, bare.get());
        // Guards against two blank frames, which would agree pixel by pixel and prove nothing.
        ASSERT_NE(boundsOf(red), Rect{}) << each.name;
        int different = 0;
        for (int y = 0; y < rt::designHeight; ++y) {
            for (int x = 0; x < rt::designWidth; ++x)
                different += !testing::Value(frame.at(x, y), IsAbout(expected.at(x, y)));
        }
        EXPECT_EQ(different, 0) << each.name;
    }
}

// 64 by 64: a diamond in shades that reaches to two texels from each side's middle, and nothing around it; or else a
// faint shadow around it, which has some colour but shows none on black.
rt::Image diamond(std::uint8_t aroundAlpha) {
    return imageOf(64, 64, [=](int x, int y) {
        const bool inside = std::abs(x - 31.5f) + std::abs(y - 31.5f) < 30;
        // The factor of 4 gives every column and row its own shade, so a shift by a single texel
        // shows. The largest is 63 × 4 = 252, which still fits a byte.
        return inside ? Color{std::uint8_t(x * 4), std::uint8_t(y * 4), 90} : Color{0, 0, 0, aroundAlpha};
    });
}

// A sprite is cut to an outline around its colour, so that its clear corners are not shaded in any pose, and it draws
// every pixel as it would whole. Upright, every pixel is the same; turned, the triangles that share out the quad may
// round a blend a step differently, as any two triangles of one quad do.
TEST_F(RendererTest, ASpriteWithClearCornersShadesLessThanItsQuadAndTheSamePixels) {
    const auto clear = textureOf(diamond(0));
    const auto shadowed = textureOf(diamond(1));
    const NamedPose cases[] = {
        {"upright", {.scale = {3, 3}}, true},
        {"upright, anchored, flipped and part of the picture",
         {.source = {4, 2, 56, 60}, .anchor = {0.5f, 0.5f}, .scale = {2.5f, 3.5f}, .flipX = true, .flipY = true},
         true},
        {"turned", {.anchor = {0.5f, 0.5f}, .scale = {2.5f, 3}, .rotation = 30}, false},
        {"turned and flipped", {.anchor = {0.5f, 0.5f}, .scale = {4, 2}, .rotation = -105, .flipX = true}, false},
        {"turned in its plane and tilted", {.scale = {3, 3}, .tilt = {30, 0}, .planeAngle = 20}, false},
    };
    for (const auto& [name, pose, exact] : cases) {
        drawAlone(pose, {300, 400}, shadowed.get());
        const rt::Image whole = frame;
        const double wholeShaded = renderer.coverage().blended;
        drawAlone(pose, {300, 400}, clear.get());
        ASSERT_GT(std::ranges::count_if(frame.pixels(), [](Color pixel) { return pixel != black; }), 5000) << name;
        // Two measures: how many pixels differ at all, and how many by more than `IsAbout` allows.
        // The second must be zero in each pose; the first may reach 20 in the poses not marked
        // exact.
        int different = 0, farApart = 0;
        for (std::size_t i = 0; i < frame.pixels().size(); ++i) {
            different += frame.pixels()[i] != whole.pixels()[i];
            farApart += !testing::Value(frame.pixels()[i], IsAbout(whole.pixels()[i]));
        }
        EXPECT_EQ(farApart, 0) << name;
        EXPECT_LE(different, exact ? 0 : 20) << name;
        // The diamond fills about 2 × 30 × 30 = 1800 of the 4096 texels, or 44 per cent. The limit
        // of 0.7 leaves room for an outline that fits it loosely.
        EXPECT_LT(renderer.coverage().blended, 0.7 * wholeShaded) << name;
    }

    const Sprite small{.scale = {0.4f, 0.4f}};
    drawAlone(small, {300, 400}, shadowed.get());
    const double wholeShaded = renderer.coverage().blended;
    drawAlone(small, {300, 400}, clear.get());
    EXPECT_GT(renderer.coverage().blended, 0.85 * wholeShaded)
        << "small, the triangles that cuts add would cost more than the pixels that they leave out";
}

// The lines are half transparent, so a pixel covered twice, as at a corner where two sides meet,
// would be brighter and drop out of the count.
TEST_F(RendererTest, LinesAreTwoPixelsWideAndCoverNoPixelTwice) {
    scene.addShape(rt::ShapeKind::Outline, std::array<Vec2, 4>{{{10, 10}, {50, 10}, {50, 30}, {10, 30}}},
                   {255, 255, 255, 128}, 0);
    scene.addShape(rt::ShapeKind::Polyline, std::array<Vec2, 2>{{{100, 10}, {100, 60}}}, red, 1);
    // An outline without points must draw nothing and raise no GL error.
    scene.addShape(rt::ShapeKind::Outline, {}, red, 2);
    finishFrame();
    // A line of two pixels reaches one to each side of its path. Around 40 by 20 that is a ring
    // between 42 × 22 and 38 × 18, so 240 pixels, all with the shade of the corner at (9, 9).
    EXPECT_EQ(std::ranges::count(frame.pixels(), pixel(9, 9)), 42 * 22 - 38 * 18);
    EXPECT_EQ(boundsOf(red), (Rect{99, 10, 2, 50}));
}

TEST_F(RendererTest, ParticlesAreCentredAndTurned) {
    // The particle is placed by its centre. Its red quarter lies 10 left of that and 5 above; a
    // clockwise right angle moves this to 5 right and 10 above, which puts red at x from 100 to
    // 110 and y from 100 to 120.
    scene.addParticles(*picture, rt::Blend::Additive, 1, 0)[0] = {{100, 100}, {40, 20}, 90, white, {0, 0, 40, 20}};
    finishFrame();
    EXPECT_EQ(boundsOf(red), (Rect{100, 100, 10, 20}));
}

TEST_F(RendererTest, ATextureFreedInMidFrameStillDrawsAndIsThenReleased) {
    for (const Color color : {red, green, blue}) {
        auto texture = textureOf(rt::Image(2, 2, color));
        const std::weak_ptr<rt::Texture> watched = texture;
        scene.add(Sprite{.texture = texture.get(), .source = {0, 0, 2, 2}}, 0);
        // The test's only handle goes before the frame is drawn, while the sprite was given a
        // plain pointer. The texture therefore has to be kept alive until the draw, and let go by
        // the end of `finishFrame`.
        texture.reset();
        finishFrame();
        EXPECT_EQ(pixel(0, 0), color);
        EXPECT_TRUE(watched.expired());
    }
}

TEST_F(RendererTest, BadPicturesAreRefusedOrDrawNothing) {
    EXPECT_FALSE(rt::Texture::create({}));
    EXPECT_FALSE(rt::Texture::create(rt::bytesOf("not a picture")));
    EXPECT_FALSE(textureOf(rt::Image(rt::Texture::maxSide + 1, 1)));

    const rt::Bytes png = quarters().encodePng();
    // Half a PNG is still accepted by `create`, unlike bytes that are no picture at all. That its
    // pixels cannot be had shows only when it is drawn, as a sprite that takes no draw call.
    picture = rt::Texture::create(std::span(png).first(png.size() / 2));
    ASSERT_TRUE(picture);
    scene.add(pictureAt({0, 0}), 0);
    finishFrame();
    EXPECT_EQ(renderer.drawCalls(), 0);
}

// The position is the middle of the text's top edge. The letters' middle lies 32 pixels below it
// and they are 26 high, both times the scale: at 0.5 the middle is at 624, at 3.5 at 528. Letters
// and outline together must take one draw call.
TEST_F(RendererTest, TextIsCentredBelowItsTopAndOutlinedAtEverySize) {
    for (const float scale : {0.5f, 1.0f, 3.5f}) {
        scene.add(rt::Label{.layout = font.layout("HOH").get(),
                            .position = {360, 640},
                            .scale = scale,
                            .color = green,
                            .outlineColor = red,
                            .outlined = true},
                  0);
        finishFrame();
        const Rect letters = boundsOf(green);
        EXPECT_NEAR(letters.x + letters.width / 2, 360, 1.5) << scale;
        EXPECT_NEAR(letters.y + letters.height / 2, 640 - 32 * scale, 1.5) << scale;
        EXPECT_NEAR(letters.height, 26 * scale, 3) << scale;
        EXPECT_NEAR(boundsOf(red).width - letters.width, 2 * rt::Font::outlineWidth * scale, 2) << scale;
        EXPECT_EQ(renderer.drawCalls(), 1);
    }
}

TEST_F(RendererTest, ABlackOutlineLiesAroundItsLettersAndFadesWithThem) {
    const auto show = [&](std::string_view text, std::uint8_t alpha, float x = 360) {
        scene.add(rt::Label{.layout = font.layout(text).get(),
                            .position = {x, 640},
                            .color = {0, 255, 0, alpha},
                            .outlineColor = {0, 0, 0, alpha},
                            .outlined = true},
                  1);
    };
    // The red screen is added after the labels but at order 0, so it still lies below them.
    const auto finishOnRed = [&] {
        const std::array<rt::Vec2, 4> screen{{{0, 0}, {720, 0}, {720, 1280}, {0, 1280}}};
        scene.addShape(rt::ShapeKind::Fan, screen, red, 0);
        finishFrame();
    };
    constexpr rt::Color outline{0, 0, 0, 255};
    show("HH\nHH", 255);
    finishOnRed();
    const Rect letters = boundsOf(green);
    const auto letterPixels = std::ranges::count(frame.pixels(), green);
    EXPECT_NEAR(letters.height, 26 + rt::Font::lineHeight, 3);
    EXPECT_NEAR(boundsOf(outline).width - letters.width, 2 * rt::Font::outlineWidth, 2);

    show("HH\nHH", 128);
    finishOnRed();
    // Green at alpha 128 straight on red gives about (127, 128, 0). Were the outline drawn below
    // the letter as well, red would be halved twice, to about 63, and the pixel would not count.
    EXPECT_GE(std::ranges::count_if(frame.pixels(), [](rt::Color c) { return c.r > 120 && c.g > 125; }), letterPixels)
        << "the outline shows through the letters";

    // Far wider than a page of the atlas, and seen at its end.
    const std::string marquee(300, 'H');
    // The label is centred on x, so this puts its right end at 700. The rest runs off the left
    // edge, and what is seen spans nearly 0 to 700.
    show(marquee, 255, 700 - font.layout(marquee)->size().width / 2);
    finishOnRed();
    EXPECT_NEAR(boundsOf(green).width, 690, 15);
}

// Large glyphs are forced through the atlas between two copies of a green word. If making room
// spoiled glyphs that are still waiting to be drawn, the first copy would lose pixels.
TEST_F(RendererTest, TextSurvivesAFullAtlas) {
    const auto addWitness = [&](float y) {
        scene.add(rt::Label{.layout = font.layout("Tarn").get(), .position = {360, y}, .scale = 2, .color = green}, 0);
    };
    const auto witnesses = [&] { return std::ranges::count(frame.pixels(), green); };
    addWitness(100);
    finishFrame();
    const auto one = witnesses();
    ASSERT_GT(one, 0);

    addWitness(100);
    // Builds the three UTF-8 bytes of 5 × 64 = 320 different ideographs, from U+4E00 to U+4F3F.
    // They are white, the default colour, so they do not add to the green count.
    for (char middle = '\xB8'; middle < '\xBD'; ++middle) {
        for (char last = '\x80'; last <= '\xBF'; ++last) {
            const auto ideograph = font.layout(std::string{'\xE4', middle, last});
            scene.add(rt::Label{.layout = ideograph.get(), .position = {360, 900}, .scale = 4.5f}, 0);
        }
    }
    addWitness(300);
    finishFrame();
    ASSERT_GT(renderer.drawCalls(), 1) << "the atlas did not fill up";
    EXPECT_EQ(witnesses(), 2 * one);

    addWitness(100);
    finishFrame();
    // The frame after the overflow has to find the word's glyphs intact again.
    EXPECT_EQ(witnesses(), one);
}

TEST_F(RendererTest, TheWindowShowsThePictureUprightBetweenBars) {
    // A tall window keeps its width: 360 across gives 640 high, and (1000 - 640) / 2 = 180 is left
    // below and above. The fixture's window keeps its height instead, with (400 - 180) / 2 = 110
    // at each side.
    EXPECT_EQ(rt::Renderer::letterbox(360, 1000), (Rect{0, 180, 360, 640}));
    ASSERT_EQ(rt::Renderer::letterbox(windowWidth, windowHeight), (Rect{110, 0, 180, 320}));
    scene.add(block(rt::Scene::wholeScreen, red), 0);
    // This clip is still set when the frame is presented, and must cut neither the copy into the
    // window nor the black bars. It covers the lower left quarter, so green has to appear at the
    // window's bottom left and red at its top, which shows the picture upright.
    scene.setClip({0, 0, 360, 640}, 1);
    scene.add(block(rt::Scene::wholeScreen, green), 1);
    renderer.draw(scene);
    renderer.present(windowWidth, windowHeight);

    const auto shown = [](int x, int y) {
        Color color;
        // Reads from the framebuffer that `present` leaves bound, with y counted from the window's
        // bottom.
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &color);
        return color;
    };
    EXPECT_EQ(shown(109, 0), black);
    EXPECT_EQ(shown(110, 0), green);
    EXPECT_EQ(shown(110, 319), red);
    EXPECT_EQ(shown(289, 0), red);
    EXPECT_EQ(shown(290, 0), black);
}

// What a window of the design size shows, from its top row down, as `readPixels` gives the target.
rt::Image windowPixels() {
    rt::Image image(rt::designWidth, rt::designHeight);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glReadPixels(0, 0, rt::designWidth, rt::designHeight, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
    // `glReadPixels` gives the bottom row first. Swapping row 0 with the last, row 1 with the last
    // but one and so on needs only half the rows; going through all of them would turn the picture
    // back.
    for (int y = 0; y < rt::designHeight / 2; ++y)
        std::swap_ranges(&image.at(0, y), &image.at(0, y) + rt::designWidth, &image.at(0, rt::designHeight - 1 - y));
    return image;
}

TEST(RendererWindowTest, AWindowOfTheDesignSizeIsDrawnStraightWithTheSamePixels) {
    // Made without a size and outside the fixture, whose window of 400 by 320 could not be
    // compared pixel by pixel.
    const rt::OffscreenContext context;
    rt::Renderer renderer;
    rt::Scene scene;
    const rt::FolderAssets assets{test::packDir()};
    rt::Font font{assets};
    const std::shared_ptr<rt::Texture> picture = textureOf(quarters());
    scene.beginFrame();
    scene.add(Sprite{.texture = picture.get(), .source = {0, 0, 40, 20}, .position = {0, 0}, .scale = {18, 64}}, 0);
    scene.add(Sprite{.texture = picture.get(),
                     .source = {0, 0, 40, 20},
                     .position = {300, 700},
                     .scale = {3, 3},
                     .rotation = 30,
                     .color = {255, 255, 255, 128}},
              1);
    scene.setClip({100, 100, 200, 300}, 2);
    scene.add(Sprite{.texture = picture.get(), .source = {0, 0, 40, 20}, .position = {50, 50}, .scale = {8, 8}}, 2);
    scene.setClip(rt::Scene::wholeScreen, 3);
    const auto text = font.layout("Level 40");
    scene.add(rt::Label{.layout = text.get(), .position = {360, 900}, .outlined = true}, 3);

    renderer.draw(scene);
    const rt::Image target = renderer.readPixels();
    // The same scene is drawn a second time, with no `beginFrame` in between, as that would empty
    // it.
    renderer.show(scene, rt::designWidth, rt::designHeight);
    const rt::Image shown = windowPixels();
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});

    ASSERT_NE(target.at(360, rt::designHeight - 1 - 1000), black) << "the scene draws";
    // The window's pixel format may round a blend a step differently from the target's.
    int differing = 0;
    for (int y = 0; y < rt::designHeight; ++y) {
        for (int x = 0; x < rt::designWidth; ++x)
            differing += !testing::Value(shown.at(x, y), IsAbout(target.at(x, y)));
    }
    EXPECT_EQ(differing, 0);
}

// 64 by 64: a disc opaque to a radius of 24 that fades out by 32, in shades across it.
rt::Image softDisc() {
    return imageOf(64, 64, [](int x, int y) {
        const float distance = std::hypot(x - 31.5f, y - 31.5f);
        // Alpha falls from 1 at a distance of 24 to 0 at 32: at 28 it is 4 / 8, stored as 128. The
        // clamp holds it at full inside and at nothing in the corners, where the distance passes
        // 32.
        const float alpha = std::clamp((32 - distance) / 8, 0.0f, 1.0f);
        return Color{std::uint8_t(x * 4), std::uint8_t(y * 4), 90, std::uint8_t(std::lround(alpha * 255))};
    });
}

// Sprites of many kinds in many poses, over a backdrop and under a band and a label.
void addBusyFrame(rt::Scene& scene, std::span<const std::shared_ptr<rt::Texture>> pictures,
                  const rt::TextLayout& text) {
    scene.add(Sprite{.texture = pictures[0].get(), .source = {0, 0, 40, 20}, .scale = {18, 64}}, 0);
    // Left at its default seed, so that the engine gives the same sequence in each run.
    std::minstd_rand random;
    const auto between = [&](float low, float high) {
        return std::uniform_real_distribution<float>(low, high)(random);
    };
    constexpr int count = 300;
    for (int i = 0; i < count; ++i) {
        const rt::Texture* texture = pictures[i % pictures.size()].get();
        Sprite sprite{.texture = texture,
                      .source = {0, 0, float(texture->width()), float(texture->height())},
                      .position = {between(-50, 770), between(-50, 1330)},
                      .anchor = {between(0, 1), between(0, 1)},
                      .scale = {between(0.5f, 4), between(0.5f, 4)},
                      .flipX = i % 5 == 0,
                      .flipY = i % 7 == 0};
        if (i % 4 == 1)
            sprite.rotation = between(0, 360);
        if (i % 9 == 2)
            sprite.tilt = {between(-40, 40), between(-40, 40)};
        if (i % 6 == 3)
            sprite.color = {std::uint8_t(between(0, 255)), std::uint8_t(between(0, 255)), 200};
        // Comes after the tint, which sets an alpha of 200 of its own: sprite 21 meets both
        // conditions and keeps the tint with the alpha drawn here.
        if (i % 8 == 5)
            sprite.color.a = std::uint8_t(between(30, 250));
        if (i % 11 == 4)
            sprite.blend = rt::Blend::Additive;
        // The clip holds for sprites 150 to 199 and is opened again at 200.
        if (i == count / 2)
            scene.setClip({100, 200, 300, 400}, i);
        if (i == count * 2 / 3)
            scene.setClip(rt::Scene::wholeScreen, i);
        scene.add(sprite, i);
    }
    const Sprite band{
        .texture = pictures[0].get(), .source = {20, 10, 1, 1}, .position = {-2, 600}, .scale = {724, 80}};
    scene.add(band, count);
    scene.add(rt::Label{.layout = &text, .position = {360, 900}, .outlined = true}, count);
}

// By depth, a frame shades far fewer pixels, and every pixel is the same as when each triangle is drawn in turn.
TEST(VertexStreamTest, DrawingByDepthShadesLessAndChangesNoPixel) {
    const rt::OffscreenContext context;
    const rt::FolderAssets assets{test::packDir()};
    rt::Font font{assets};
    const std::shared_ptr<rt::Texture> pictures[] = {textureOf(quarters()), textureOf(framed()), textureOf(softDisc())};
    const auto text = font.layout("Level 40");
    rt::Scene scene;
    addBusyFrame(scene, pictures, *text);

    const rt::ShaderProgram builtIn{{}, {}};
    const rt::ShaderProgram untinted = rt::ShaderProgram::untinted();
    rt::VertexStream stream;
    rt::Tessellator tessellator{stream, builtIn, untinted};
    // Filled once and submitted twice, so both pictures come from the same triangles and differ
    // only in how they are drawn.
    tessellator.fill(scene);
    const rt::GlTexture target = rt::makeTexture(rt::designWidth, rt::designHeight, GL_RGBA, nullptr);
    const rt::GlRenderbuffer depth = rt::makeDepthBuffer(rt::designWidth, rt::designHeight);
    const rt::GlFramebuffer framebuffer = rt::makeFramebuffer(target, depth);
    glViewport(0, 0, rt::designWidth, rt::designHeight);
    const auto drawn = [&](bool byDepth) {
        glClearColor(0, 0, 0, 1);
        // Depth is cleared along with colour, so that nothing the first drawing left behind can
        // hide part of the second.
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        stream.submit(byDepth);
        rt::Image image(rt::designWidth, rt::designHeight);
        glReadPixels(0, 0, rt::designWidth, rt::designHeight, GL_RGBA, GL_UNSIGNED_BYTE, image.pixels().data());
        return std::pair{image, stream.coverage()};
    };
    const auto [inTurn, inTurnShaded] = drawn(false);
    const auto [byDepth, byDepthShaded] = drawn(true);
    EXPECT_EQ(glGetError(), GLenum{GL_NO_ERROR});

    // Drawn in turn, nothing is hidden by depth covers, which makes this count the measure for the
    // savings below.
    ASSERT_EQ(inTurnShaded.onlyCovered, 0);
    EXPECT_GT(byDepthShaded.onlyCovered, 0);
    EXPECT_LT(byDepthShaded.opaque + byDepthShaded.blended, 0.6 * (inTurnShaded.opaque + inTurnShaded.blended));
    EXPECT_LT(byDepthShaded.blended, 0.8 * inTurnShaded.blended);
    int differing = 0;
    for (std::size_t i = 0; i < byDepth.pixels().size(); ++i)
        differing += byDepth.pixels()[i] != inTurn.pixels()[i];
    EXPECT_EQ(differing, 0);
}

TEST(Image, AWrittenPngReadsBackAndAFailureIsReported) {
    const test::TempDir folder;
    const rt::Image image = quarters();
    ASSERT_TRUE(image.writePng(folder.path() / "shot.png"));
    const rt::Image read = rt::Image::decode(rt::FolderAssets(folder.path()).read("shot.png").value());
    EXPECT_TRUE(std::ranges::equal(read.pixels(), image.pixels()));
    // The folder does not exist and is not created, so the failure has to come back as the return
    // value.
    EXPECT_FALSE(image.writePng(folder.path() / "missing" / "shot.png"));
}

} // namespace
