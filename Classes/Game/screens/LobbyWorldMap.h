#pragma once

#include "Game/data/Options.h"
#include "Game/lobby/LobbyScreen.h"
#include "Game/screens/worldMap/MapView.h"

#include <optional>

class PlacedRow;
struct ZoneInfo;

// The map of the three worlds, which opens them and travels between them. The sources are in worldMap/.
class LobbyWorldMap : public LobbyScreen {
public:
    enum class Mode { WorldBoss, Subway };
    enum class Shortcut { PowerSave = 1, SevenDayReward, MainQuests, DailyQuests, GuideQuest };

    // The map (Map.cpp)

    void init() override;
    void drawMain(bool active) override;
    void touchPressEvent(float x, float y, int touch) override { m_view.press({x, y}, touch); }
    void touchMoveEvent(float x, float y, int touch) override { m_view.move({x, y}, touch); }
    void touchReleaseEvent(float, float, int) override { m_view.release(); }
    void setMapPos(int place);

    // Keys, journeys and ways to other menus (Travel.cpp)

    void doButtonZoneChange(int world);
    void doButtonZoneOpen(int world);
    void doButtonGiveGoldenReward(int keys);
    static void doButtonShowhelp();
    static void doButtonSelectMode(Mode mode);
    static void doButtonSelectOption(Shortcut shortcut);
    static void doButtonRecruit();

private:
    // The show that follows the purchase of a world.
    struct Opening {
        enum class Phase { PriceFades, ZoneAppears, SparklesFade };

        int world = 0;
        Phase phase = Phase::PriceFades;
        float timer = 0;
        VXTicker ticker;
    };

    PlacedRow map() const;
    void drawZones(bool active);
    void drawPrice(const ZoneInfo& zone);
    void drawOpening(const ZoneInfo& zone);
    void advanceOpening();
    void drawOpenZone(ZoneInfo& zone);
    void drawOwnZone(ZoneInfo& zone);
    void drawOtherZone(ZoneInfo& zone);
    static std::string levelText(const ZoneInfo& zone);
    void drawName(const ZoneInfo& zone);
    void drawStage(const ZoneInfo& zone, int firstObject, bool atBest);
    void drawHeading(bool active);

    MapView m_view;
    std::optional<Opening> m_opening;
    float m_zoneSeconds = 0; // runs once for each open zone
    VXTicker m_markerTicker;
    VXTicker m_cheerTicker;
    std::array<VXTicker, worldCount> m_recordTickers;
    VXTicker m_weatherTicker;
    VXTicker m_cloudTicker;
};
