#pragma once

#include "Game/data/Options.h"
#include "Game/data/decks/BattleRankingInfo.h"
#include "engine/core/GameClock.h"

#include <array>

class SaveWriter;
class UserDataManagerBase;

// What a world's army has done since the player left it.
struct ZoneProgress {
    _FILETIME leftTime{};
    int bestStage = 0;
    int chapter = 0;
    int stage = 0;
    int accountLevel = 0;

    int startPosition = 0;
    int reachedPosition = 0;
    int overflowStages = 0;
    int offlinePercent = 0; // of the twelve hours that count
    VXInteger offlineGold;
    std::string text;
};

struct ZoneInfo {
    int index = 0;
    bool open = false;
    int spare = 0;
    int keyPrice = 0;
    int goldItem = 0;
    int goldFactor = 0;                 // in 1/10000
    std::array<int, 7> deckSlotStage{}; // the best stage that opens each deck slot
    ZoneProgress progress;
    BattleRankingInfo ranking;
};

// The three worlds: which are open, what each has earned meanwhile, and the player's rank in each.
class WorldInfo {
public:
    static constexpr std::string_view SAVE_FILE_NAME = "zoneinfo.dat";

    explicit WorldInfo(UserDataManagerBase& user);

    void init();
    bool load();
    bool save();
    SaveWriter encode() const;

    // Reads every world's save files for the world map.
    void loadOffLineData();

    // Starts a worker that fetches the player's ranks, at most once an hour.
    void doGetRanking();

    const ZoneInfo& currentZone() const { return m_zones[currentWorld()]; }

    std::array<ZoneInfo, worldCount> m_zones;
    bool m_goldenKeyRewardGiven = false;
    _FILETIME m_lastFetch{};

private:
    ZoneProgress estimateProgress(const ZoneInfo& zone) const;

    UserDataManagerBase& m_user;
    bool m_fetching = false;
};
