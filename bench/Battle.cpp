#include "Game/battle/GameManager.h"
#include "Game/units/Player.h"
#include "Game/units/PlayerManager.h"
#include "bench/Canvases.h"
#include "bench/Figure.h"
#include "engine/graphics/VXGraphics.h"
#include "runtime/Services.h"
#include "tools/drive/Session.h"
#include "tools/drive/State.h"
#include "tools/drive/Veteran.h"

#include <fmt/format.h>

#include <algorithm>
#include <ctime>

namespace {

constexpr int stage = 60;
constexpr std::array crowdKinds{10001, 10002, 10004, 10008, 10010, 10011, 10014, 10026};
constexpr int crowdSize = 24;
constexpr int toughness = 1'000'000;
constexpr double secondsToMeet = 15;

constexpr int rounds = 10;
constexpr int framesPerRound = 120;
constexpr int sheetCount = 8;
constexpr int spriteSide = 64;
constexpr int partsPerFigure = 12;
constexpr double nanosecondsPerSecond = 1e9;
constexpr double msPerSecond = 1000;

double cpuSeconds(clockid_t clock) {
    timespec now{};
    clock_gettime(clock, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / nanosecondsPerSecond;
}

template <typename Work>
double timeOf(const Work& work, clockid_t clock = CLOCK_THREAD_CPUTIME_ID) {
    const double start = cpuSeconds(clock);
    work();
    return cpuSeconds(clock) - start;
}

struct Veteran {
    Veteran() { drive::startAsVeteran(game, stage); }

    drive::Session game;
};

// The whole army against a crowd, all so tough that the fight goes on as it is.
struct Brawl : Veteran {
    Brawl() {
        GameManager& battle = gameManager();
        battle.m_stageInfo.m_waves = {};
        for (int i = 0; i < crowdSize; ++i)
            battle.addStageEnemy(crowdKinds[i % crowdKinds.size()]);
        for (Player* unit : battle.m_playerManager->m_players) {
            if (unit) {
                unit->set(UnitStat::MaxHp, unit->maxHp() * toughness);
                unit->set(UnitStat::Hp, unit->maxHp());
            }
        }
        game.wait(secondsToMeet);
    }
};

// Only the queueing is timed, not the drawing that empties the queue.
double sdlQueueSeconds(int sprites) {
    constexpr rt::Color opaqueWhite{};
    bench::SdlCanvas canvas;
    std::vector<bench::SdlPointer<SDL_Texture>> sheets;
    for (int i = 0; i < sheetCount; ++i)
        sheets.push_back(canvas.makeTexture(rt::Image(spriteSide, spriteSide, opaqueWhite)));
    const auto queue = [&] {
        for (int i = 0; i < sprites; ++i) {
            const SDL_Rect source{0, 0, spriteSide, spriteSide};
            const SDL_FRect place{float(i % (rt::designWidth - spriteSide)), float(i % (rt::designHeight - spriteSide)),
                                  spriteSide, spriteSide};
            SDL_RenderCopyF(canvas.renderer(), sheets[i / partsPerFigure % sheetCount].get(), &source, &place);
        }
    };
    double best = std::numeric_limits<double>::infinity();
    for (int round = 0; round < rounds; ++round) {
        canvas.beginFrame(bench::Output::Target);
        best = std::min(best, timeOf(queue));
        canvas.finishFrame();
    }
    return best;
}

bench::Result measurePaint() {
    Brawl brawl;
    double best = std::numeric_limits<double>::infinity();
    std::size_t sprites = 0;
    for (int round = 0; round < rounds; ++round) {
        std::size_t drawn = 0;
        const double seconds = timeOf([&] {
            for (int frame = 0; frame < framesPerRound; ++frame) {
                brawl.game.step();
                drawn += rt::scene().sprites().size();
            }
        });
        if (seconds / framesPerRound < best) {
            best = seconds / framesPerRound;
            sprites = drawn / framesPerRound;
        }
    }
    return {best / sdlQueueSeconds(static_cast<int>(sprites)),
            fmt::format("({} units, {} sprites, {:.2f} ms)", gameManager().m_playerManager->m_drawCount, sprites,
                        best * msPerSecond)};
}

// Whether a frame brought something new onto the screen or laid out a new text, which may take memory.
struct Novelty {
    std::uint64_t spawns = drive::spawnCount();
    std::uint64_t textsSet = VXGraphics::Instance()->textsSet();

    friend bool operator==(const Novelty&, const Novelty&) = default;
};

bench::Result measureAllocations() {
    Brawl brawl;
    std::vector<std::uint64_t> counts(rounds * framesPerRound);
    int allocating = 0;
    int quietButAllocating = 0;
    for (std::uint64_t& count : counts) {
        const Novelty before;
        brawl.game.step();
        count = brawl.game.allocations();
        allocating += count > 0;
        quietButAllocating += count > 0 && Novelty{} == before;
    }
    std::ranges::sort(counts);
    constexpr std::size_t percentile = 99;
    const std::uint64_t median = counts[counts.size() / 2];
    const std::uint64_t nearlyWorst = counts[counts.size() * percentile / 100];
    return {static_cast<double>(nearlyWorst),
            fmt::format("(median {}, 99th percentile {}, worst {} of {} frames; {} allocate, {} of them without a "
                        "spawn or a new text)",
                        median, nearlyWorst, counts.back(), counts.size(), allocating, quietButAllocating)};
}

// Stages as they come, with their results and saves. CPU time stands for the real time of an idle machine.
bench::Result measureSpeed() {
    constexpr double gameSeconds = 600;
    Veteran veteran;
    return std::round(gameSeconds / timeOf([&] { veteran.game.wait(gameSeconds); }, CLOCK_PROCESS_CPUTIME_ID));
}

const bench::Figure paint("paint", bench::atMost(0.8), "SDL_Renderer queueing as many sprites", measurePaint);
const bench::Figure allocations("allocations", bench::atMost(0), "the 99th percentile of a battle's frames",
                                measureAllocations);
const bench::Figure speed("speed", bench::atLeast(100), "game seconds a second of CPU", measureSpeed);

} // namespace
