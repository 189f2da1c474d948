/*
 * Drives the battle camera frame by frame and checks its scale, position, zoom, shake and fade and
 * the tiles it draws. The fixture loads a map built in memory, tests set fields of the shared
 * MapManager or call its setters, and film() lets time pass. Positions checked through toScreen()
 * are screen pixels, while m_mapPos is in map units. The stage length is set before the first load
 * because the map width comes from it.
 */
#include "Game/battle/MapManager.h"
#include "Game/data/UserDataManager.h"
#include "tests/support/BattleStage.h"
#include "tests/support/GapBytes.h"

namespace {

class CameraTest : public testing::Test, public test::BattleStage {
protected:
    CameraTest() {
        addSheet("tiles", 1);
        battle.m_stageInfo.m_mapLength = 4000;
        loadMap({});
    }

    // Each row draws one sprite a tile; a width below 0 leaves the area out.
    void loadMap(const std::vector<int>& tileWidths) {
        test::gap::File file;
        file.sheets = {"tiles"};
        for (const int width : tileWidths) {
            test::gap::Frame& frame = file.rows.emplace_back().frames.emplace_back();
            frame.objects.emplace_back();
            if (width >= 0)
                frame.areas.push_back({0, 0, width, 100});
        }
        // A new name per call, map1 for the constructor's empty map and map2 for the next, keeps a
        // second load from picking up the first one's rows.
        const std::string name = "map" + std::to_string(++m_maps);
        assets.add("res/Ani/" + name + ".gap", test::gap::bytesOf(file));
        map.loadMap(name);
    }

    void film(float seconds) {
        // Rounding makes film(frameTime) exactly one frame. The camera moves before the layer is
        // drawn, so the sprites match the new position.
        for (long frames = std::lround(seconds / frameTime); frames > 0; --frames) {
            g->m_deltaTime = frameTime;
            nextFrame();
            map.setMapPos(nullptr);
            map.drawDownLayer();
        }
    }

    MapManager& map = *battle.m_mapManager;

private:
    int m_maps = 0;
};

TEST_F(CameraTest, TheLaneKeepsItsHeightAndTheScaleItsRange) {
    // Zoom 1 gives 0.6, so in proportion 0.1 and 9 would give 0.06 and 5.4; the scale stops at
    // 0.365 and 0.75 instead.
    for (const auto& [zoom, scale] : {std::pair{0.1f, 0.365f}, {1.0f, 0.6f}, {9.0f, 0.75f}}) {
        map.m_zoom = map.m_zoomTarget = zoom;
        film(frameTime);
        EXPECT_FLOAT_EQ(map.m_mapScale, scale);
        EXPECT_NEAR(map.toScreen({0, map.m_mapHalfHeight}).y, 205, 0.01);
    }
}

TEST_F(CameraTest, TheViewStaysOnTheMapAndItsLeftEdgeWins) {
    map.m_mapPos.x = 99999;
    film(frameTime);
    EXPECT_NEAR(map.toScreen({4000, 0}).x, 720, 0.01);

    map.setMapWidth(500, false);
    EXPECT_EQ(map.m_mapWidth, 4000);
    // At 500 units and a scale of at most 0.75 the map is 375 pixels wide or less, so it cannot
    // hold both edges of a 720 pixel screen.
    map.setMapWidth(500, true);
    for (int frame = 0; frame < 2; ++frame) {
        film(frameTime);
        EXPECT_NEAR(map.toScreen({0, 0}).x, 0, 0.01);
    }
}

TEST_F(CameraTest, ZoomsAreCappedHeldAndReturned) {
    map.m_baseZoom = 1;
    map.setZoom(ZoomKind::In, 1.4f, 1, MapManager::noReturn);
    film(5);
    EXPECT_EQ(map.m_zoom, 1);

    map.setZoom(ZoomKind::Out, 0.7f, 1, 2);
    // One second out and two held, so 2.9 is still inside the hold; 4.2 in all leaves 1.2 for the
    // way back.
    film(2.9f);
    EXPECT_NEAR(map.m_zoom, 0.7, 0.01);
    film(1.3f);
    EXPECT_EQ(map.m_zoom, 1);
    EXPECT_FALSE(map.m_zoomActive);
}

TEST_F(CameraTest, AZoomShorterThanAFrameArrivesAtOnce) {
    for (const float duration : {0.0f, 0.001f}) {
        map.setZoom(ZoomKind::Out, 0.5f, duration, 0);
        film(1);
        EXPECT_FLOAT_EQ(map.m_zoom, MapManager::defaultZoom);
    }
}

TEST_F(CameraTest, TheNormalStageFramesTheLivingArmy) {
    film(frameTime);
    Player& last = add({.x = 0});
    EXPECT_EQ(map.getOnlyUnitModePos().x, map.m_leadOffset.x);
    EXPECT_FLOAT_EQ(map.m_zoomTarget, 0.9f);

    last.m_pos.x = 1000;
    // The base shows that it is not counted: 1800 is 40% of the way from 1000 to 3000, and when
    // the first unit dies x falls to 1000 although the base still stands at 3000.
    add({.x = 3000, .kind = DataKind::Base});
    Player& first = add({.x = 3000});
    EXPECT_FLOAT_EQ(map.getOnlyUnitModePos().x, 1800 + map.m_leadOffset.x);
    EXPECT_FLOAT_EQ(map.m_zoomTarget, 0.7f);

    first.m_motion = Motion::Die;
    EXPECT_FLOAT_EQ(map.getOnlyUnitModePos().x, 1000 + map.m_leadOffset.x);
    EXPECT_FLOAT_EQ(map.m_zoomTarget, 0.75f);
}

TEST_F(CameraTest, TheHeroBattleClosesInOnTheSurvivor) {
    Player& winner = add({.x = 1000});
    Player& loser = add({.x = 1540, .enemy = true});
    EXPECT_EQ(map.getHeroModePos().x, 1270);
    EXPECT_FLOAT_EQ(map.m_zoomTarget, 1.2f);

    loser.m_motion = Motion::Die;
    EXPECT_EQ(map.getHeroModePos().x, 1000);
    EXPECT_EQ(map.m_zoomTarget, 1.5f);

    winner.m_motion = Motion::Die;
    EXPECT_EQ(map.getHeroModePos().x, 4'999'999.5f);
    EXPECT_EQ(map.m_zoomTarget, 1);
}

TEST_F(CameraTest, ATargetAndADragBothWearOff) {
    map.setTarget(&add({.x = 2500, .enemy = true}), true);
    EXPECT_EQ(map.m_mapPos.x, 2500);
    film(1.9f);
    EXPECT_TRUE(map.m_target);
    film(0.2f);
    EXPECT_FALSE(map.m_target);
    EXPECT_EQ(map.m_followEase, MapManager::defaultEase);

    add({.x = 100});
    const float before = map.m_mapPos.x;
    map.beginPan(100);
    map.movePan(300);
    map.endPan();
    film(4.9f);
    // The finger went 200 pixels right and the camera goes three units left for each. It rests
    // there for 4.9 seconds, then returns towards the unit at 100 until the map's left edge stops
    // it.
    EXPECT_NEAR(map.m_mapPos.x, before - 600, 1);
    film(3);
    EXPECT_NEAR(map.toScreen({0, 0}).x, 0, 1);
}

TEST_F(CameraTest, AWeakShakeMovesNothingButRunsOut) {
    map.setShake(1.9f, 0.5f);
    film(0.4f);
    EXPECT_TRUE(map.m_shakeOn);
    EXPECT_EQ(map.m_shakeOffset, rt::Vec2{});
    film(0.2f);
    EXPECT_FALSE(map.m_shakeOn);
}

TEST_F(CameraTest, TheFadeStaysUntilClearedAndAZoomShowsItOnceMore) {
    map.setFade(FadeMode::Darken, 0.8f, 0, 5);
    film(5);
    EXPECT_NEAR(map.m_fadeAlpha, 0.8, 0.001);
    map.setFade(FadeMode::Clear, 0, 0, 5);
    film(1);
    // The constructor's map has no rows, so a sprite counted here can only be the fade's.
    EXPECT_EQ(g->m_spriteCount, 0);

    map.setZoom(ZoomKind::In, 1, 1, MapManager::noReturn);
    film(frameTime);
    EXPECT_EQ(g->m_spriteCount, 1);
    film(frameTime);
    EXPECT_EQ(g->m_spriteCount, 0);
}

TEST_F(CameraTest, TilesCoverTheScreenAndMoveAtTheirRowsPace) {
    constexpr float width = 400;
    loadMap({static_cast<int>(width)});
    const auto firstTileAt = [&](float cameraX) {
        map.m_mapPos.x = cameraX;
        map.m_followEase = 0;
        film(frameTime);
        // With nothing drawn, the 1 fails the next check without reading an empty list.
        const float left = g->m_spriteCount > 0 ? TestGraphics::scene.sprites()[0].position.x : 1;
        EXPECT_LE(left, 0);
        EXPECT_GE(left + static_cast<float>(g->m_spriteCount) * width * map.m_mapScale, 720);
        return left;
    };
    for (const auto& [parallax, pace] : {std::pair{0.0f, 1.0f}, {0.5f, 0.5f}, {1.0f, 1.0f}}) {
        map.m_mapAni->rows[0].parallax = parallax;
        const float before = firstTileAt(2300);
        // Both camera positions have to leave the same tile first, or the difference would jump by
        // a whole tile width.
        EXPECT_NEAR(before - firstTileAt(2320), 20 * pace * map.m_mapScale, 0.01);
    }
}

TEST_F(CameraTest, BrokenMapsDrawWhatTheyCan) {
    loadMap({0});
    // Tiles of no width could be repeated for ever without reaching the right edge.
    film(frameTime);
    EXPECT_EQ(g->m_spriteCount, 0);

    loadMap(std::vector(MapManager::maxRows + 5, -1));
    film(frameTime);
    EXPECT_EQ(g->m_spriteCount, MapManager::maxRows);

    userData().m_options.zoomIn = false;
    map.loadMap("nowhere");
    film(frameTime);
    EXPECT_EQ(g->m_spriteCount, 0);
    EXPECT_EQ(map.m_mapHalfHeight, 0);
    EXPECT_FLOAT_EQ(map.m_mapWidth, 3600);
}

} // namespace
