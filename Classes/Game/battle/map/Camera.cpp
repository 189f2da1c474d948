/*
 * Runs the battle camera: each step turns a point to look at into the scale, position and screen
 * offset with which the map is drawn. The follow and zoom timers advance first, then come the
 * scale, the lead that depends on it, the shake, the eased and clamped position, and last the
 * offset. Each of these reads members that the earlier ones have just written, so their order
 * matters. loadMap has to run before the first step, since it sets the map's size and the base of
 * the lead.
 */
#include "Game/battle/GameManager.h"
#include "Game/battle/MapManager.h"
#include "Game/data/UserDataManager.h"
#include "Game/units/Player.h"
#include "engine/core/VXRandomUtility.h"
#include "engine/graphics/VXAnimationInfo.h"
#include "engine/graphics/VXGraphics.h"

#include <algorithm>

namespace {

// A zoom of 1 gives a map scale of 0.6. Beyond the limits the zoom has no effect: 1.5 would give
// 0.9 but draws at 0.75.
constexpr float scalePerZoom = 0.6f;
constexpr float smallestScale = 0.365f;
constexpr float largestScale = 0.75f;
// A zoom's duration is this many time constants of its easing.
constexpr float zoomTimeConstants = 2.5f;
constexpr float zoomedOutLength = 0.9f;

constexpr float idleEase = 6;
constexpr int negativeShakePercent = 50;
constexpr float targetEase = 2;
constexpr float targetSeconds = 2;

// In design pixels.
constexpr float topMargin = 100;
constexpr rt::Vec2 lead{100, -60};
constexpr float laneDrop = 70;
constexpr float aspectShift = 25;
constexpr float wideAspect = 0.55f;
constexpr float tallAspect = 0.5f;

// The battle view is lower on a wide screen and higher on a tall one; the lane keeps to its middle.
rt::Vec2 leadFor(const VXGraphics& g) {
    // At 600 by 1000 the aspect is 0.6, so the lead's y is -60 + 25 = -35 before scaling; at 450
    // by 1000 it is -85.
    const float aspect = g.m_width / g.m_height;
    const float shift = aspect > wideAspect ? aspectShift : aspect < tallAspect ? -aspectShift : 0;
    return rt::Vec2{lead.x, lead.y + shift} * g.m_scale;
}

bool looksAhead(const StageInfo& stage) {
    return stage.m_mode != BattleMode::HeroBattle && stage.m_mode != BattleMode::WorldBoss &&
           stage.m_stageKind != StageKind::Escape;
}

float drawShakeOffset(int strength) {
    const int size = strength < 1 ? 0 : VXRandomUtility::getRandomIntValue(0, strength - 1);
    const bool negative = VXRandomUtility::getRandomIntValue(0, 99) < negativeShakePercent;
    return static_cast<float>(negative ? -size : size);
}

} // namespace

MapManager::MapManager() : m_graphics(VXGraphics::Instance()) {
    m_loadScale = m_graphics->m_scale;
}

MapManager::~MapManager() {
    m_graphics->freeAniData(m_mapAni);
    m_graphics->releaseAllParticleEmitter();
}

void MapManager::init() {
    // The pointer is left null, so neither loadMap nor the destructor frees the same map again.
    m_graphics->freeAniData(std::exchange(m_mapAni, nullptr));
    m_fadeOn = false;
    m_fadeAlpha = 0;
    m_followEase = idleEase;
    m_mapScale = 1;
    m_zoomDivisor = 1;
    m_panActive = false;
    m_panDragging = false;
}

void MapManager::loadMap(std::string_view name) {
    m_graphics->freeAniData(m_mapAni);
    m_mapAni = m_graphics->loadAniData(name, m_loadScale);
    for (VXTicker& ticker : m_layerTickers)
        ticker.reset();

    // Must come before setMapSize, which ends in setMapScale and there turns m_leadBase into
    // m_leadOffset. The start position below needs that offset.
    m_leadBase = leadFor(*m_graphics);
    const float length = gameManager().m_stageInfo.m_mapLength * (userData().m_options.zoomIn ? 1 : zoomedOutLength);
    setMapSize(length, m_mapAni ? m_mapAni->layer.height : 0);

    setTarget(nullptr, false);
    m_followHold = 0;
    m_zoomActive = false;
    m_zoom = m_zoomTarget = m_baseZoom = defaultZoom;
    m_zoomDivisor = 1;
    m_lastMapOrigin = {};
    m_mapPos = {0, m_mapHalfHeight + m_leadOffset.y};
}

void MapManager::setMapSize(float width, float height) {
    const float upperEdge = m_mapAni ? m_mapAni->layer.upperLaneEdge() : 0;
    const float lowerEdge = m_mapAni ? m_mapAni->layer.lowerLaneEdge() : 0;
    m_mapHalfHeight = height / 2;
    m_laneTop = m_mapHalfHeight + upperEdge;
    m_laneBottom = m_mapHalfHeight + lowerEdge;
    m_mapCenterY = std::max(height, m_graphics->m_bottomPanelHeight) / 2;
    m_laneCenter = m_mapCenterY + (upperEdge + lowerEdge) / 2;

    m_loadedWidth = width;
    restoreMapWidth();
    setMapScale(1);
}

void MapManager::setMapWidth(float width, bool force) {
    if (!force && width < m_mapWidth)
        return;
    m_mapWidth = width;
    m_mapHalfWidth = width / 2;
}

void MapManager::setMapScale(float zoom) {
    const float g = m_graphics->m_scale;
    m_mapScale = std::clamp(scalePerZoom * zoom, smallestScale, largestScale);
    // Dividing by the map scale turns screen distances into map units, so the lead looks equally
    // long at every zoom. With a screen scale of 1 and a zoom of 1, x is 100 / 0.6, about 167.
    // m_leadBase already contains the screen scale, laneDrop does not.
    m_leadOffset = {lead.x * g / m_mapScale, (m_leadBase.y - laneDrop * g) / m_mapScale};
    m_halfViewWidth = m_graphics->m_centerX / m_mapScale;
    m_topMargin = topMargin * g / m_mapScale;
}

void MapManager::setMapPos(rt::Vec2 aim, int) {
    procFollow();
    getZoom();
    setMapScale(m_zoom);
    procShake();

    // setMapScale has just written the lead anew, so these modes must clear it on every step.
    if (!looksAhead(gameManager().m_stageInfo))
        m_leadOffset.x = 0;
    m_mapPos.x += (aim.x + m_leadOffset.x - m_mapPos.x) * (gameManager().battleTime() * m_followEase);
    m_mapPos.y = m_mapHalfHeight + m_leadOffset.y;
    clampToMap();
    placeOnScreen();
}

void MapManager::moveToStart() {
    m_mapPos.x = 0;
    setMapPos(m_mapPos);
}

void MapManager::clampToMap() {
    // The position can go no further right than where the view's right edge meets the map's end.
    // With a screen 1000 wide, its centre at 500, a scale of 0.5 and a map of 3000, x stays
    // between 1000 and 2000.
    const float rightmost = m_mapWidth - (m_graphics->m_width / m_mapScale - m_halfViewWidth);
    // On a map that is narrower than the view, the left edge wins.
    m_mapPos.x = std::max(std::min(m_mapPos.x, rightmost), m_halfViewWidth);
}

void MapManager::placeOnScreen() {
    const rt::Vec2 focus{m_graphics->m_centerX, topMargin * m_graphics->m_scale};
    m_drawOffset = m_shakeOffset - m_mapPos * m_mapScale + focus;
    m_mapOrigin = toScreen({m_mapHalfWidth, m_mapCenterY});
}

void MapManager::setTarget(Player* unit, bool snap) {
    m_target = unit;
    m_followEase = unit ? targetEase : defaultEase;
    if (!unit)
        return;
    m_followHold = targetSeconds;
    if (snap)
        m_mapPos = unit->m_pos;
}

void MapManager::procFollow() {
    if (!m_target)
        return;
    m_followHold -= gameManager().battleTime();
    if (m_followHold < 0 && !m_targetHold)
        setTarget(nullptr, false);
}

void MapManager::setZoom(ZoomKind kind, float zoom, float duration, float hold) {
    m_zoomActive = true;
    m_fadeOn = true;
    m_zoomKind = kind;
    m_zoomTime = duration;
    // A duration of 1 second gives a time constant of 0.4, which leaves about 8 percent of the way
    // at the end. Without a hold, getZoom closes that rest with a jump.
    m_zoomDivisor = duration / zoomTimeConstants;
    m_zoomTarget = std::min(zoom, m_baseZoom);
    m_zoomHold = hold;
    m_zoomHolding = hold != noReturn;
}

bool MapManager::getZoom() {
    // The easing runs even when no zoom is active, because the framing methods set m_zoomTarget
    // directly. A duration of 0 makes the divisor 0, and the comparison then picks the factor 1
    // instead of dividing.
    const float seconds = gameManager().battleTime();
    // A zoom shorter than a frame arrives at once, where the plain step would overshoot ever further.
    m_zoom += (m_zoomTarget - m_zoom) * (seconds < m_zoomDivisor ? seconds / m_zoomDivisor : 1);
    if (!m_zoomActive)
        return false;

    m_zoomTime -= seconds;
    if (m_zoomTime >= 0)
        return false;
    if (!m_zoomHolding) {
        m_zoom = m_zoomTarget;
        m_zoomActive = false;
        return true;
    }
    m_zoomHold -= seconds;
    if (m_zoomHold < 0)
        startZoomReturn();
    return false;
}

void MapManager::startZoomReturn() {
    const ZoomKind back = m_zoomKind == ZoomKind::Out ? ZoomKind::In : ZoomKind::Out;
    // Multiplying back gives the first zoom's duration again, and noReturn keeps this zoom from
    // starting a return of its own.
    setZoom(back, m_baseZoom, zoomTimeConstants * m_zoomDivisor, noReturn);
}

void MapManager::setShake(float strength, float duration) {
    m_shakeOn = true;
    m_shakeStrength = strength;
    m_shakeTime = duration;
}

void MapManager::procShake() {
    m_shakeOffset = {};
    if (!m_shakeOn)
        return;
    m_shakeTime -= gameManager().battleTime();
    m_shakeOffset.x = drawShakeOffset(static_cast<int>(m_shakeStrength));
    m_shakeOffset.y = drawShakeOffset(static_cast<int>(m_shakeStrength));
    // Tested after the offsets are drawn, so even a shake with no duration gets one step.
    m_shakeOn = m_shakeTime >= 0;
}
