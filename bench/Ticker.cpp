#include "bench/Figure.h"
#include "tests/support/AniStage.h"

#include <malloc.h>

namespace {

// What a crowd of tickers takes on the heap, each with all that it allocates while it plays.
bench::Result measureTicker() {
    constexpr std::size_t crowd = 200;
    constexpr int frames = 60;
    const std::vector<test::gap::Frame> walk(8, {.objects = {{}, {}, {}}, .length = 2});
    test::AniStage stage;
    VXAnimationInfo* ani = stage.load("walker", {.rows = {{.frames = walk, .keyFrames = true}}, .sheets = {"dots"}});
    const auto play = [&](std::vector<VXTicker>& tickers) {
        for (int frame = 0; frame < frames; ++frame) {
            for (VXTicker& ticker : tickers)
                stage.g->drawAniCenter(ani, 0, &ticker);
            stage.nextFrame();
        }
    };

    // The first crowd grows the scene to its full size.
    std::vector<VXTicker> first(crowd);
    play(first);
    const std::size_t before = mallinfo2().uordblks;
    std::vector<VXTicker> second(crowd);
    play(second);
    return static_cast<double>((mallinfo2().uordblks - before) / crowd);
}

const bench::Figure figure("ticker", bench::atMost(256), "bytes of heap for each ticker of a second crowd",
                           measureTicker);

} // namespace
