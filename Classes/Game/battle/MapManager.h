#pragma once

#include "Game/units/links/MapView.h"
#include "engine/core/WeakPtr.h"
#include "engine/graphics/VXTicker.h"
#include "engine/graphics/VXUICanvas.h"
#include "runtime/Geometry.h"

#include <array>
#include <string_view>

class Player;
class VXGraphics;
struct HITRECT;
struct VXAnimationInfo;

// Says only which way a zoom was meant to go; nothing depends on it.
enum class ZoomKind { Out = 0, In = 1 };

// The battle's camera and its map. World x runs from 0 at the player's end of the lane to the map width; y grows
// downwards. What units read of it is in MapView. Sources are in map/.
class MapManager : public MapView {
public:
    static constexpr int maxRows = 20;
    static constexpr float defaultZoom = 0.6f;
    static constexpr float defaultEase = 3;
    // The hold of a zoom that never returns.
    static constexpr float noReturn = -1;

    MapManager();
    MapManager(const MapManager&) = delete;
    MapManager& operator=(const MapManager&) = delete;
    ~MapManager();

    void init();
    // Takes the length from the stage record and resets the camera; shake, fade and pan stay as they are.
    void loadMap(std::string_view name);
    void setMapSize(float width, float height);
    // Without `force` the map only grows.
    void setMapWidth(float width, bool force);
    // Takes back what bosses have added since the map was loaded.
    void restoreMapWidth() { setMapWidth(m_loadedWidth, true); }

    // The camera step of one frame, aimed as the battle mode asks.
    void setMapPos(const Player* mainHero);
    // The same towards a given point.
    void setMapPos(rt::Vec2 aim, int = 0);
    // Jumps to the player's end of the lane.
    void moveToStart();

    // These three frame the units, and set the zoom that shows them.
    rt::Vec2 getHeroModePos();
    rt::Vec2 getOnlyUnitModePos();
    rt::Vec2 getEscapeModePos();

    // Follows for two seconds; for another pace or time, write m_followEase and m_followHold afterwards.
    void setTarget(Player* unit, bool snap);
    void setTargetHold(bool hold) { m_targetHold = hold; }

    // Eases to the zoom, at most the base zoom, holds it and eases back.
    void setZoom(ZoomKind kind, float zoom, float duration, float hold);
    // Advances the zoom; true in the frame in which one without a hold ends.
    bool getZoom();
    void setMapScale(float zoom);

    void setShake(float strength, float duration);
    void procShake();

    // Darkens the rows behind the units.
    void setFade(FadeMode mode, float target, int, float speed);
    void drawFade();

    // A drag on the battle view; the normal stage looks where it leads for some seconds.
    void beginPan(float touchX);
    void movePan(float touchX);
    void endPan();

    void drawDownLayer();
    void drawUpLayer();
    void drawAllMap();
    // Each row of the layer once, at a point of the screen.
    void drawDownLayerForcePos(rt::Vec2 point);
    void drawUpLayerForcePos(rt::Vec2 point);
    void drawTiledLayer(int row);

    // What is left of a move that the areas of the map's first frame stand in the way of.
    rt::Vec2 canMove(rt::Vec2 point, rt::Vec2 move) const;
    // These two have no effect.
    void addNoneMoveObject() {}
    void paint() {}

    VXGraphics* m_graphics = nullptr;
    std::array<VXTicker, maxRows> m_layerTickers;

    float m_mapHalfWidth = 0;
    float m_mapCenterY = 0; // where the rows are anchored

    float m_halfViewWidth = 0;
    float m_topMargin = 0;
    rt::Vec2 m_mapOrigin; // where the middle of the map is on the screen
    rt::Vec2 m_lastMapOrigin;
    rt::Vec2 m_leadBase; // how far the camera looks ahead, in pixels
    rt::Vec2 m_leadOffset;

    WeakPtr<Player> m_target;
    float m_followEase = defaultEase; // per second
    float m_followHold = 0;
    bool m_targetHold = false;

    float m_baseZoom = defaultZoom; // where a zoom returns to, and the closest that it may ask for
    float m_zoom = defaultZoom;
    float m_zoomTarget = defaultZoom;
    float m_zoomDivisor = 1; // the time constant of the easing
    float m_zoomTime = 0;
    float m_zoomHold = noReturn;
    ZoomKind m_zoomKind = ZoomKind::Out;
    bool m_zoomActive = false;
    bool m_zoomHolding = false;

    rt::Vec2 m_panPos;
    float m_panLastX = 0;
    float m_panHold = 0;
    bool m_panActive = false;
    bool m_panDragging = false;

    rt::Vec2 m_shakeOffset;
    float m_shakeTime = 0;
    float m_shakeStrength = 0;
    bool m_shakeOn = false;

    FadeMode m_fadeMode = FadeMode::Clear;
    float m_fadeSpeed = 0;
    float m_fadeAlpha = 0;
    float m_fadeTarget = 0;
    bool m_fadeOn = false;

private:
    enum class Layer { Down, Up };

    void procFollow();
    void startZoomReturn();
    void clampToMap();
    void placeOnScreen();
    void holdPan();

    int rowCount() const;
    bool isIn(Layer layer, int row) const;
    void drawLayer(Layer layer);
    void drawLayerAt(Layer layer, rt::Vec2 point);
    float firstTileX(const HITRECT& tile, float parallax) const;

    float m_loadedWidth = 0;
};
