/*
 * Times a recorded frame drawn by our scene against the same sprites drawn by SDL_Renderer, counts
 * the pixels shaded for that frame, and times a light frame against a full one. Each measurement
 * reads its recordings from disk and lends them to the drawing functions or to a canvas of its
 * own. The two drawing functions set up a canvas, draw one frame untimed and then repeat that
 * frame in the benchmark loop. The constants at the end tie each measurement to a name, a goal and
 * what it is compared with.
 */
#include "bench/Canvases.h"
#include "bench/Figure.h"
#include "bench/LeastShading.h"
#include "runtime/scene/Image.h"
#include "runtime/scene/Texture.h"
#include "tools/drive/Recording.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <string_view>

namespace {

using drive::RecordedFrame;

// Written by `scripts/bench` through tarn-drive before the figures are measured: the lab over a battle at stage 40,
// with full graphics in `scene` and with light graphics in `light`.
std::filesystem::path recordingFolder(std::string_view name = "scene") {
    // The folder is found from the running program and not from the working directory. The two
    // parent steps drop the file name and its folder, so /a/build/tarn-bench reads /a/bench/scene.
    // A link that cannot be read throws.
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path() / "bench" / name;
}

// Counts the sprites that SdlSprite has no field for: placeForSdl drops both the tilt and the
// plane angle. The count goes into the detail of the result, to show how far the two pictures
// differ.
std::size_t tiltedOf(const RecordedFrame& frame) {
    return std::ranges::count_if(
        frame.sprites, [](const rt::Sprite& sprite) { return sprite.tilt != rt::Vec2{} || sprite.planeAngle != 0; });
}

void drawWithScene(benchmark::State& state, const RecordedFrame& recorded) {
    // The canvas outlives the loop, so setting it up is not part of the timing.
    bench::OwnCanvas canvas;
    const auto frame = [&] {
        canvas.scene.beginFrame();
        // The two lists run in parallel: orders[i] belongs to sprites[i], so both must have the
        // same length.
        for (std::size_t i = 0; i < recorded.sprites.size(); ++i)
            canvas.scene.add(recorded.sprites[i], recorded.orders[i]);
        canvas.finishFrame(bench::Output::Window);
    };
    // One frame before the loop keeps the costs of a first frame out of the timing.
    frame();
    for (auto _ : state)
        frame();
}

// What SDL_Renderer needs to draw one sprite as the scene does, worked out once.
struct SdlSprite {
    SDL_Texture* texture = nullptr;
    SDL_Rect source{};
    SDL_FRect place{};
    // Measured from the top left corner of `place`, as SDL_RenderCopyExF expects, and not from
    // that of the screen.
    SDL_FPoint centre{};
    double degrees = 0;
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    rt::Color color;
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
};

SDL_BlendMode premultiplied(rt::Blend blend) {
    const SDL_BlendFactor destination =
        blend == rt::Blend::Additive ? SDL_BLENDFACTOR_ONE : SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA;
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, destination, SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      destination, SDL_BLENDOPERATION_ADD);
}

// Turns a position with an anchor, where y grows upwards, into SDL's rectangle, where y grows
// downwards from the top. A sprite of 100 by 50 at (200, 300) with its anchor at (0.5, 0.5) has
// its left edge at 150 and its top at 325, so its y for SDL is designHeight - 325 and its centre
// of rotation is (50, 25).
SdlSprite placeForSdl(const rt::Sprite& sprite, SDL_Texture* texture) {
    const float width = sprite.source.width * std::abs(sprite.scale.x);
    const float height = sprite.source.height * std::abs(sprite.scale.y);
    const float left = sprite.position.x - sprite.anchor.x * width;
    // The anchor is measured from the lower edge, so the rest of the height lies above the
    // position.
    const float top = sprite.position.y + (1 - sprite.anchor.y) * height;
    int flip = SDL_FLIP_NONE;
    // A negative scale mirrors just as a flip does, and the two together cancel out. With flipX
    // set and a scale of -2, the sprite is twice as wide and not mirrored. The width above takes
    // the absolute value because the mirroring is handled here.
    if (sprite.flipX != (sprite.scale.x < 0))
        flip |= SDL_FLIP_HORIZONTAL;
    if (sprite.flipY != (sprite.scale.y < 0))
        flip |= SDL_FLIP_VERTICAL;
    return {texture,
            {int(sprite.source.x), int(sprite.source.y), int(sprite.source.width), int(sprite.source.height)},
            {left, rt::designHeight - top, width, height},
            {sprite.anchor.x * width, (1 - sprite.anchor.y) * height},
            sprite.rotation,
            static_cast<SDL_RendererFlip>(flip),
            sprite.color,
            premultiplied(sprite.blend)};
}

void drawWithSdl(benchmark::State& state, const RecordedFrame& recorded) {
    bench::SdlCanvas canvas;
    // Keyed by the address that the recorded sprites hold. The map is declared after the canvas,
    // so the textures are released before the canvas is.
    std::map<const rt::Texture*, bench::SdlPointer<SDL_Texture>> textures;
    for (const auto& texture : recorded.textures)
        textures.emplace(texture.get(), canvas.makeTexture(texture->decodePremultiplied()));
    // Worked out before the loop, so that SDL is timed for its own calls and not for this
    // arithmetic. A sprite whose texture is not in the recording makes `at` throw.
    std::vector<SdlSprite> sprites;
    for (const rt::Sprite& sprite : recorded.sprites)
        sprites.push_back(placeForSdl(sprite, textures.at(sprite.texture).get()));
    const auto frame = [&] {
        canvas.beginFrame(bench::Output::Window);
        for (const SdlSprite& sprite : sprites) {
            const rt::Color& tint = sprite.color;
            // SDL keeps tint, alpha and blend mode in the texture, not in the call that draws.
            // Sprites share textures, so without setting them anew a sprite would take over those
            // of the one before it.
            SDL_SetTextureColorMod(sprite.texture, tint.r, tint.g, tint.b);
            SDL_SetTextureAlphaMod(sprite.texture, tint.a);
            SDL_SetTextureBlendMode(sprite.texture, sprite.blend);
            SDL_RenderCopyExF(canvas.renderer(), sprite.texture, &sprite.source, &sprite.place, sprite.degrees,
                              &sprite.centre, sprite.flip);
        }
        canvas.finishFrame();
    };
    frame();
    for (auto _ : state)
        frame();
}

bench::Result measureScene() {
    const RecordedFrame recorded = drive::readRecordedFrame(recordingFolder());
    const double ratio = bench::timeRatio([&](benchmark::State& state) { drawWithScene(state, recorded); },
                                          [&](benchmark::State& state) { drawWithSdl(state, recorded); });
    return {ratio, fmt::format("({} sprites of {} textures; {} tilted, drawn flat by SDL; {} other items left out)",
                               recorded.sprites.size(), recorded.textures.size(), tiltedOf(recorded), recorded.others)};
}

// The pixels that our renderer shades for the recorded frame, each as often as it does, over the screen's. Those
// that the depth test turns away are not shaded; those that only write depth are told apart. Beside it, the least
// that any renderer must shade for the same picture.
bench::Result measureOverdraw() {
    const RecordedFrame recorded = drive::readRecordedFrame(recordingFolder());
    bench::OwnCanvas canvas;
    // Nothing is timed here, so a single frame on a new canvas is enough.
    for (std::size_t i = 0; i < recorded.sprites.size(); ++i)
        canvas.scene.add(recorded.sprites[i], recorded.orders[i]);
    canvas.finishFrame(bench::Output::Window);
    const rt::Coverage coverage = canvas.renderer.coverage();
    const rt::Coverage least = bench::leastShading(canvas.scene);
    // Divides pixel counts into screens: were the screen 1,000 by 500, then 600,000 shaded pixels
    // would give 1.2. As a double it also keeps the divisions below from being cut to whole
    // numbers.
    constexpr double screen = double{rt::designWidth} * rt::designHeight;
    // The pixels that only write depth appear in the detail but do not count towards the goal.
    return {(coverage.opaque + coverage.blended) / screen,
            fmt::format("(opaque {:.2f}, blended {:.2f}; depth alone {:.2f}; {} sprites in {} draw calls; the picture "
                        "needs at least {:.2f}: opaque {:.2f}, blended {:.2f})",
                        coverage.opaque / screen, coverage.blended / screen, coverage.onlyCovered / screen,
                        recorded.sprites.size(), canvas.renderer.drawCalls(), (least.opaque + least.blended) / screen,
                        least.opaque / screen, least.blended / screen)};
}

// A frame of light graphics against the same frame with full graphics, both drawn by our scene.
bench::Result measureLight() {
    // Both recordings are loaded before the timing starts, and both go through the same drawing
    // function, so that only their contents differ.
    const RecordedFrame full = drive::readRecordedFrame(recordingFolder());
    const RecordedFrame light = drive::readRecordedFrame(recordingFolder("light"));
    const double ratio = bench::timeRatio([&](benchmark::State& state) { drawWithScene(state, light); },
                                          [&](benchmark::State& state) { drawWithScene(state, full); });
    return {ratio, fmt::format("({} sprites against {})", light.sprites.size(), full.sprites.size())};
}

// The limit itself still passes: shading exactly one screen's worth of pixels meets this goal.
const bench::Figure overdraw("overdraw", bench::atMost(1.0), "the screen's pixels, once each", measureOverdraw);

const bench::Figure figure("scene", bench::atMost(0.6),
                           "SDL_Renderer drawing the same sprites of a recorded frame, in the same order",
                           measureScene);

const bench::Figure light("light", bench::atMost(0.5), "the same frame drawn with full graphics", measureLight);

} // namespace
