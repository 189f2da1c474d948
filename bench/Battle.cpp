#include "Game/battle/GameManager.h"
#include "Game/data/UserDataManager.h"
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

// The best of several rounds of frames, as seconds a frame, and the sprites that it drew.
struct Frames {
    double seconds = std::numeric_limits<double>::infinity();
    std::size_t sprites = 0;
};

// The brawl's frames with the scene built, and in the power-save mode, where the battle and the lobby go on as ever
// but draw nothing: the game's step without building the scene. The rounds alternate, so that both meet the same
// moments of the fight.
std::pair<Frames, Frames> timeFramesDrawnAndNot(Brawl& brawl) {
    Frames drawn;
    Frames simulated;
    for (int round = 0; round < 2 * rounds; ++round) {
        const bool drawing = round % 2 == 0;
        userData().m_options.powerSave = !drawing;
        std::size_t sprites = 0;
        const double seconds = timeOf([&] {
            for (int frame = 0; frame < framesPerRound; ++frame) {
                brawl.game.step();
                sprites += rt::scene().sprites().size();
            }
        });
        Frames& best = drawing ? drawn : simulated;
        if (seconds / framesPerRound < best.seconds)
            best = {seconds / framesPerRound, sprites / framesPerRound};
    }
    userData().m_options.powerSave = false;
    return {drawn, simulated};
}

bench::Result measureSimulate() {
    Brawl brawl;
    const auto [drawn, simulated] = timeFramesDrawnAndNot(brawl);
    return {simulated.seconds / sdlQueueSeconds(static_cast<int>(drawn.sprites)),
            fmt::format("({} units, {:.2f} ms a frame; {:.2f} ms with its {} sprites)",
                        gameManager().m_playerManager->m_drawCount, simulated.seconds * msPerSecond,
                        drawn.seconds * msPerSecond, drawn.sprites)};
}

// What building the scene adds to the step, against SDL_Renderer queueing the sprites that it adds.
bench::Result measurePaint() {
    Brawl brawl;
    const auto [drawn, simulated] = timeFramesDrawnAndNot(brawl);
    const std::size_t added = drawn.sprites - std::min(drawn.sprites, simulated.sprites);
    const double building = std::max(drawn.seconds - simulated.seconds, 0.0);
    return {building / sdlQueueSeconds(static_cast<int>(added)),
            fmt::format("({} sprites, {:.3f} ms)", added, building * msPerSecond)};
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

const bench::Figure simulate("simulate", bench::atMost(0.8), "SDL_Renderer queueing as many sprites as the frame draws",
                             measureSimulate);
const bench::Figure paint("paint", bench::atMost(0.8), "SDL_Renderer queueing as many sprites", measurePaint);
const bench::Figure allocations("allocations", bench::atMost(0), "the 99th percentile of a battle's frames",
                                measureAllocations);
const bench::Figure speed("speed", bench::atLeast(100), "game seconds a second of CPU", measureSpeed);

} // namespace
