/*
 * Times our scene against SDL_Renderer on generated sprites, first 1,000 and then 6,000 of them,
 * and reports the worse ratio. The sheets are drawn once and encoded as PNG, and both sides load
 * those same bytes. For each count, one list of random placements serves both sides. Each side
 * loads its textures and draws one frame before its timed loop.
 */
#include "bench/Canvases.h"
#include "bench/Figure.h"
#include "runtime/scene/Texture.h"

#include <fmt/format.h>

#include <random>

namespace {

constexpr int sheetCount = 8;
constexpr int sheetSide = 512;
constexpr int spriteSide = 64;
// As in a battle, where a figure is a dozen parts of one sheet.
constexpr int partsPerFigure = 12;

struct Placement {
    int sheet = 0;
    SDL_Rect source{};
    SDL_FRect place{};
};

// Opaque discs on a clear ground.
rt::Image makeSheet(int number) {
    // Half a cell, which is both the radius of a disc and the place of its centre within the cell.
    constexpr int radius = spriteSide / 2;
    constexpr int fullByte = 255;
    rt::Image sheet(sheetSide, sheetSide, {0, 0, 0, 0});
    for (int y = 0; y < sheetSide; ++y) {
        for (int x = 0; x < sheetSide; ++x) {
            // The remainders repeat one disc in each cell of 64 pixels. In a cell, (1, 32) lies 31
            // from the centre and is painted, while (0, 32) lies exactly 32 away and stays clear.
            // Red and green wrap at 256, so they run through their range twice across the sheet.
            // Blue tells the sheets apart: sheet 3 gets 3 * 255 / 8 = 95.
            if (std::hypot(x % spriteSide - radius, y % spriteSide - radius) < radius)
                sheet.at(x, y) = {std::uint8_t(x), std::uint8_t(y), std::uint8_t(number * fullByte / sheetCount),
                                  fullByte};
        }
    }
    return sheet;
}

std::vector<Placement> scatter(int count) {
    // The default seed makes the sequence repeat, so a run can be compared with the next one, and
    // the shorter list is drawn from the same numbers as the start of the longer.
    std::minstd_rand random;
    // Both bounds are included, hence the -1: 512 / 64 gives cells 0 to 7.
    std::uniform_int_distribution<int> cell(0, sheetSide / spriteSide - 1);
    // Taking off the side of a sprite keeps each one wholly on the screen.
    std::uniform_real_distribution<float> x(0, rt::designWidth - spriteSide), y(0, rt::designHeight - spriteSide);
    std::vector<Placement> placements;
    for (int i = 0; i < count; ++i) {
        // Sprites 0 to 11 use sheet 0, 12 to 23 use sheet 1, and sprite 96 starts again with sheet
        // 0. Neighbours in the list thus share a texture, in runs of twelve.
        placements.push_back({i / partsPerFigure % sheetCount,
                              {cell(random) * spriteSide, cell(random) * spriteSide, spriteSide, spriteSide},
                              {x(random), y(random), spriteSide, spriteSide}});
    }
    return placements;
}

void drawWithScene(benchmark::State& state, std::span<const rt::Bytes> pngs, std::span<const Placement> placements) {
    bench::OwnCanvas canvas;
    std::vector<std::shared_ptr<rt::Texture>> sheets;
    for (const rt::Bytes& png : pngs)
        sheets.push_back(rt::Texture::create(png));
    const auto frame = [&] {
        canvas.scene.beginFrame();
        // Rising orders follow the list, which is also the order in which SDL copies the sprites.
        int order = 0;
        for (const auto& [sheet, source, place] : placements) {
            canvas.scene.add(rt::Sprite{.texture = sheets[sheet].get(),
                                        .source = {float(source.x), float(source.y), spriteSide, spriteSide},
                                        .position = {place.x, place.y}},
                             order++);
        }
        canvas.finishFrame(bench::Output::Window);
    };
    frame();
    for (auto _ : state)
        frame();
}

void drawWithSdl(benchmark::State& state, std::span<const rt::Bytes> pngs, std::span<const Placement> placements) {
    bench::SdlCanvas canvas;
    std::vector<bench::SdlPointer<SDL_Texture>> sheets;
    for (const rt::Bytes& png : pngs)
        sheets.push_back(canvas.makeTexture(rt::Image::decode(png)));
    const auto frame = [&] {
        canvas.beginFrame(bench::Output::Window);
        for (const auto& [sheet, source, place] : placements)
            SDL_RenderCopyF(canvas.renderer(), sheets[sheet].get(), &source, &place);
        canvas.finishFrame();
    };
    frame();
    for (auto _ : state)
        frame();
}

bench::Result measureSprites() {
    std::vector<rt::Bytes> pngs;
    for (int number = 0; number < sheetCount; ++number)
        pngs.push_back(makeSheet(number).encodePng());
    const auto ratioFor = [&](int count) {
        const std::vector<Placement> placements = scatter(count);
        return bench::timeRatio([&](benchmark::State& state) { drawWithScene(state, pngs, placements); },
                                [&](benchmark::State& state) { drawWithSdl(state, pngs, placements); });
    };
    const double few = ratioFor(1000);
    const double many = ratioFor(6000);
    // The larger ratio decides, so a good result at one count cannot hide a poor one at the other.
    return {std::max(few, many), fmt::format("(1,000: {:.2f}; 6,000: {:.2f})", few, many)};
}

const bench::Figure figure("sprites", bench::atMost(0.6), "SDL_Renderer with the same sheets and placements",
                           measureSprites);

} // namespace
