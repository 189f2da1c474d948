#include "bench/Canvases.h"
#include "bench/Figure.h"
#include "runtime/scene/Font.h"
#include "runtime/storage/FolderAssets.h"
#include "tests/support/Paths.h"

#include <SDL_ttf.h>
#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace {

constexpr int labelCount = 250;
constexpr int columns = 5;
constexpr int textSize = 24;
constexpr int outlineWidth = 2;
constexpr float columnWidth = float{rt::designWidth} / columns;
constexpr float rowHeight = float{rt::designHeight} * columns / labelCount;

// One label in ten is a counter that changes every frame.
std::string textOf(int label, int frame) {
    constexpr int labelsPerCounter = 10;
    return label % labelsPerCounter == 0 ? fmt::format("{} gold", frame * labelCount + label)
                                         : fmt::format("Level {}", label);
}

rt::Vec2 topLeftOf(int label) {
    return {float(label % columns) * columnWidth, float(label / columns) * rowHeight};
}

void drawWithScene(benchmark::State& state) {
    const rt::FolderAssets assets(test::packDir());
    rt::Font font(assets);
    bench::OwnCanvas canvas;
    int frameNumber = 0;
    const auto frame = [&] {
        canvas.scene.beginFrame();
        for (int label = 0; label < labelCount; ++label) {
            const auto layout = font.layout(textOf(label, frameNumber));
            const rt::Vec2 place = topLeftOf(label);
            canvas.scene.add(rt::Label{.layout = layout.get(),
                                       .position = {place.x + columnWidth / 2, rt::designHeight - place.y},
                                       .scale = textSize / rt::Font::baseSize,
                                       .outlined = true},
                             label);
        }
        canvas.finishFrame(bench::Output::Target);
        ++frameNumber;
    };
    frame();
    for (auto _ : state)
        frame();
}

bench::SdlPointer<TTF_Font> openFont(int outline) {
    bench::SdlPointer<TTF_Font> font(TTF_OpenFont((test::packDir() / rt::Font::path).c_str(), textSize), TTF_CloseFont);
    if (!font)
        throw std::runtime_error(TTF_GetError());
    TTF_SetFontOutline(font.get(), outline);
    return font;
}

// A label as a careful program keeps it: its two textures, made again only when its text changes.
struct KeptLabel {
    std::string text;
    bench::SdlPointer<SDL_Texture> outline{nullptr, SDL_DestroyTexture};
    bench::SdlPointer<SDL_Texture> letters{nullptr, SDL_DestroyTexture};
    SDL_FRect outlineBox{};
    SDL_FRect lettersBox{};
};

bench::SdlPointer<SDL_Texture> renderText(SDL_Renderer* renderer, TTF_Font* font, const std::string& text,
                                          SDL_Color color, SDL_FRect& box) {
    const bench::SdlPointer<SDL_Surface> surface(TTF_RenderUTF8_Blended(font, text.c_str(), color), SDL_FreeSurface);
    box.w = float(surface->w);
    box.h = float(surface->h);
    return {SDL_CreateTextureFromSurface(renderer, surface.get()), SDL_DestroyTexture};
}

void drawWithSdl(benchmark::State& state) {
    constexpr SDL_Color black{0, 0, 0, 255}, white{255, 255, 255, 255};
    const auto letters = openFont(0);
    const auto outlines = openFont(outlineWidth);
    bench::SdlCanvas canvas;
    std::vector<KeptLabel> kept(labelCount);
    int frameNumber = 0;
    const auto frame = [&] {
        canvas.beginFrame(bench::Output::Target);
        for (int label = 0; label < labelCount; ++label) {
            KeptLabel& held = kept[label];
            if (std::string text = textOf(label, frameNumber); text != held.text || !held.letters) {
                const rt::Vec2 place = topLeftOf(label);
                held.text = std::move(text);
                held.outlineBox = {place.x, place.y, 0, 0};
                held.lettersBox = {place.x + outlineWidth, place.y + outlineWidth, 0, 0};
                held.outline = renderText(canvas.renderer(), outlines.get(), held.text, black, held.outlineBox);
                held.letters = renderText(canvas.renderer(), letters.get(), held.text, white, held.lettersBox);
            }
            SDL_RenderCopyF(canvas.renderer(), held.outline.get(), nullptr, &held.outlineBox);
            SDL_RenderCopyF(canvas.renderer(), held.letters.get(), nullptr, &held.lettersBox);
        }
        canvas.finishFrame();
        ++frameNumber;
    };
    frame();
    for (auto _ : state)
        frame();
}

bench::Result measureLabels() {
    if (TTF_Init() != 0)
        throw std::runtime_error(TTF_GetError());
    // With a software driver most of the CPU time is its rasteriser's, which runs on every core.
    const double elapsed = bench::timeRatio(drawWithScene, drawWithSdl, bench::Timer::Wall);
    return {bench::timeRatio(drawWithScene, drawWithSdl), fmt::format("(by the wall clock: {:.2f})", elapsed)};
}

const bench::Figure figure("labels", bench::atMost(0.2),
                           "SDL_ttf with two textures a label, made again only when its text changes", measureLabels);

} // namespace
