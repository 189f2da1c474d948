#include "tools/drive/Autoplay.h"

#include "Game/data/Options.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/WorldInfo.h"
#include "Game/lobby/LobbyManager.h"
#include "content/art/menu_unit/worlds.h"
#include "tools/drive/Session.h"

#include <array>

namespace drive {

namespace {

namespace chart = art::menuUnit::worldMap;

// By world. The whole picture of a world is its button.
constexpr std::array worldFrames{chart::homePicture, chart::coldPicture, chart::hotPicture};
// The price fades, the world appears and its sparkles fade: a little over six seconds.
constexpr double openingSeconds = 7;
constexpr double journeySeconds = 10;

const ZoneInfo* nextWorld() {
    const int next = currentWorld() + 1;
    return next < worldCount ? &userData().m_worlds->m_zones[next] : nullptr;
}

bool canGo(const ZoneInfo& world) {
    return world.open || userData().canAfford(Wallet::GoldenKey, world.keyPrice);
}

} // namespace

// On to the next world as soon as it is open or its keys are at hand; a keen player does not go back.
void Autoplay::travel() {
    const ZoneInfo* next = nextWorld();
    if (!next || !canGo(*next) || !enter(LobbyMenu::WorldMap))
        return;
    const int world = next->index;
    const Look picture{chart::row, worldFrames.at(static_cast<std::size_t>(world))};
    if (!next->open) {
        if (!m_hands.tap(picture) || !confirm())
            return;
        notePurchase();
        m_session.wait(openingSeconds);
    }
    if (!m_hands.tap(picture))
        return;
    if (m_session.waitUntil([&] { return currentWorld() == world; }, journeySeconds)) {
        ++m_report.journeys;
        m_furthestStage = -1;
    }
}

} // namespace drive
