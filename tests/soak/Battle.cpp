// Fights the same stretch of stages over and over, and fails if anything has grown from one lap to the next.
//   soak-battle HOURS

#include "Game/battle/GameManager.h"
#include "Game/battle/MapManager.h"
#include "Game/data/UserDataManager.h"
#include "engine/graphics/VXGraphics.h"
#include "runtime/ContentMisses.h"
#include "runtime/Services.h"
#include "tools/drive/Session.h"
#include "tools/drive/Veteran.h"

#include <fmt/format.h>

#include <malloc.h>

extern "C" [[gnu::weak]] std::size_t __sanitizer_get_current_allocated_bytes();

namespace {

// Two maps and two bosses, with a sub gate, an event gate and a truck on the way. The battle is never reloaded.
constexpr int firstStage = 54;
constexpr int lastStage = 69;
constexpr int setback = 3;
constexpr int strongHero = 300;
// Pools and caches fill during these.
constexpr int warmUpLaps = 2;
constexpr double heapAllowance = 1.05;
constexpr double patience = 3600;
constexpr double framesPerHour = 60 * 60 * 60;

struct Footprint {
    std::size_t heap = 0;
    int animations = 0;
    int sheets = 0;
    float mapWidth = 0;
};

template <typename Cache>
int slotsInUse(Cache& cache) {
    int count = 0;
    for (int slot = 0; slot < Cache::capacity; ++slot)
        count += cache.at(slot) != nullptr;
    return count;
}

Footprint measure() {
    VXGraphics& g = *VXGraphics::Instance();
    return {__sanitizer_get_current_allocated_bytes ? __sanitizer_get_current_allocated_bytes() : mallinfo2().uordblks,
            slotsInUse(g.m_animations), slotsInUse(g.m_sheets), gameManager().m_mapManager->m_mapWidth};
}

bool hasGrown(const Footprint& before, const Footprint& now) {
    return static_cast<double>(now.heap) > static_cast<double>(before.heap) * heapAllowance ||
           now.animations > before.animations || now.sheets > before.sheets || now.mapWidth > before.mapWidth;
}

void await(drive::Session& game, const std::function<bool()>& isDone) {
    if (!game.waitUntil(isDone, patience))
        throw std::runtime_error(fmt::format("stage {} is stuck", userData().currentStage() + 1));
}

// A strong hero wins his way to the last stage, and a defeat falls back to the first.
void playLap(drive::Session& game) {
    GameManager& battle = gameManager();
    UserDataManager& user = userData();
    user.set(UserStat::AccountLevel, strongHero);
    await(game, [&] { return user.currentStage() > lastStage && battle.isPlaying(); });

    user.set(UserStat::Stage, firstStage + setback);
    battle.setState(BattleState::Lost);
    await(game, [&] { return battle.isPlaying(); });
}

bool soak(double hours) {
    drive::Session game;
    drive::startAsVeteran(game, firstStage);
    Footprint settled;
    for (int lap = 1; lap <= warmUpLaps + 1 || static_cast<double>(game.frame()) < hours * framesPerHour; ++lap) {
        playLap(game);
        const Footprint now = measure();
        fmt::print("{:.2f} h: heap {} KB, {} animations, {} sheets, map width {}\n",
                   static_cast<double>(game.frame()) / framesPerHour, now.heap / 1024, now.animations, now.sheets,
                   now.mapWidth);
        if (lap == warmUpLaps)
            settled = now;
        else if (lap > warmUpLaps && hasGrown(settled, now))
            return false;
    }
    return rt::contentMisses().count() == 0;
}

} // namespace

int main(int argc, char** argv) try {
    const bool passed = soak(argc > 1 ? std::stod(argv[1]) : 0);
    fmt::print("{}\n", passed ? "nothing has grown" : "FAILED: something has grown, or content is missing");
    return passed ? EXIT_SUCCESS : EXIT_FAILURE;
} catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return EXIT_FAILURE;
}
