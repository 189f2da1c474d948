/*
 * Draws the map's rows in two passes, one for the lower and one for the upper layer, at the scale
 * and origin that the camera step left behind. A row whose first frame has an area is repeated
 * across the screen, and other rows are drawn once. The fade belongs to the lower pass, so it
 * darkens what is already on screen and not what is drawn later. The same map data also supplies
 * the obstacles that limit a unit's movement.
 */
#include "Game/battle/GameManager.h"
#include "Game/battle/MapManager.h"
#include "Game/data/UserDataManager.h"
#include "engine/graphics/ScopedState.h"
#include "engine/graphics/VXAnimationInfo.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float lockedToMap = 1;
constexpr float clearEnough = 0.05f;

bool contains(const HITRECT& area, rt::Vec2 point) {
    return point.x >= area.x && point.x <= area.x + area.width && point.y >= area.y && point.y <= area.y + area.height;
}

} // namespace

void MapManager::drawDownLayer() {
    // The exchange stores the new origin while it yields the old one, so a second call before the
    // camera moves reports no movement to the particles.
    const rt::Vec2 moved = m_mapOrigin - std::exchange(m_lastMapOrigin, m_mapOrigin);
    m_graphics->setParticleOffSet(moved.x, moved.y);
    drawLayer(Layer::Down);
    drawFade();
}

void MapManager::drawUpLayer() {
    drawLayer(Layer::Up);
}

void MapManager::drawAllMap() {
    drawLayer(Layer::Down);
    drawLayer(Layer::Up);
}

void MapManager::drawDownLayerForcePos(rt::Vec2 point) {
    drawLayerAt(Layer::Down, point);
}

void MapManager::drawUpLayerForcePos(rt::Vec2 point) {
    drawLayerAt(Layer::Up, point);
}

// Without a map this is 0, so the drawing loops never reach isIn, which uses m_mapAni unchecked.
int MapManager::rowCount() const {
    return m_mapAni ? std::min(m_mapAni->rowCount(), maxRows) : 0;
}

// Light graphics draws the sky and the lane, and leaves out the scenery between and beside them.
bool MapManager::isIn(Layer layer, int row) const {
    if (!m_mapAni->hasRow(row))
        return false;
    const ANIROW& drawn = m_mapAni->rows[row];
    if (drawn.layerTag == ANIROW::sceneryTag && userData().m_options.lowGraphics)
        return false;
    return drawn.frontLayer == (layer == Layer::Up);
}

void MapManager::drawLayer(Layer layer) {
    m_graphics->reSetClip();
    m_graphics->setAniSize(m_mapScale);
    for (int row = 0; row < rowCount(); ++row) {
        if (!isIn(layer, row))
            continue;
        if (m_mapAni->hasArea(row, 0, 0))
            drawTiledLayer(row);
        else
            m_graphics->drawAniCenter(m_mapAni, row, &m_layerTickers[row]);
    }
    m_graphics->setAniSize(1);
}

void MapManager::drawLayerAt(Layer layer, rt::Vec2 point) {
    const ScopedAniSize zoomed(m_graphics, m_mapScale);
    for (int row = 0; row < rowCount(); ++row) {
        if (isIn(layer, row))
            m_graphics->drawAni(m_mapAni, point, row, &m_layerTickers[row]);
    }
}

void MapManager::drawTiledLayer(int row) {
    if (row >= rowCount() || !m_mapAni->hasArea(row, 0, 0))
        return;
    const ANIROW& layer = m_mapAni->rows[row];
    const HITRECT& tile = layer.frames.front().areas.front().drawn;
    // Without a width the step would be 0 and the loop below would never pass the right edge.
    if (tile.width <= 0)
        return;

    const float first = firstTileX(tile, layer.parallax);
    const float step = tile.width * m_mapScale;
    for (int index = 0;; ++index) {
        const float x = first + step * static_cast<float>(index);
        const float left = x + tile.x * m_mapScale;
        // Written as a negation so that a NaN also ends the loop.
        if (!(left <= m_graphics->m_width))
            return;
        if (left + step >= 0)
            m_graphics->drawAni(m_mapAni, x, m_mapOrigin.y, row, &m_layerTickers[row]);
    }
}

float MapManager::firstTileX(const HITRECT& tile, float parallax) const {
    // At a parallax of 0.75, moving the camera 100 map units to the right shifts the row 25 to the
    // left.
    if (parallax != lockedToMap)
        return m_mapScale * (m_halfViewWidth + (parallax - 1) * m_mapPos.x + tile.x);
    const float step = tile.width * m_mapScale;
    // Only the remainder of the origin counts: with a step of 300 and an origin of 700 it is 100.
    // Starting one tile further left covers the screen's left edge.
    return m_mapScale * (tile.x - tile.width) + (m_mapOrigin.x - step * std::trunc(m_mapOrigin.x / step));
}

void MapManager::setFade(FadeMode mode, float target, int, float speed) {
    m_fadeMode = mode;
    m_fadeTarget = target;
    m_fadeSpeed = speed;
    m_fadeOn = true;
}

void MapManager::drawFade() {
    if (!m_fadeOn)
        return;
    m_fadeAlpha += (m_fadeTarget - m_fadeAlpha) * gameManager().battleTime() * m_fadeSpeed;
    m_graphics->setColor(rgb::black);
    m_graphics->setAlphaF(m_fadeAlpha);
    m_graphics->fillRect(0, 0, m_graphics->m_width, m_graphics->m_height);
    m_graphics->setAlphaF(1);
    // The easing only approaches its target, so a small remainder has to count as clear.
    if (m_fadeMode == FadeMode::Clear && m_fadeAlpha <= clearEnough)
        m_fadeOn = false;
}

rt::Vec2 MapManager::canMove(rt::Vec2 point, rt::Vec2 move) const {
    const ANIFRAME* obstacles = m_mapAni ? m_mapAni->findFrame(0, 0) : nullptr;
    if (!obstacles)
        return move;
    const auto isBlocked = [&](rt::Vec2 step) {
        const rt::Vec2 onMap = (toScreen(point + step) - m_mapOrigin) * (1 / m_mapScale);
        return std::ranges::any_of(obstacles->areas, [&](const AREAINFO& area) { return contains(area.drawn, onMap); });
    };
    // The axes are tested in turn, y with the x that was allowed, so a unit slides along an
    // obstacle: {5, 3} becomes {0, 3} when only x is blocked.
    const float x = isBlocked({move.x, 0}) ? 0 : move.x;
    return {x, isBlocked({x, move.y}) ? 0 : move.y};
}
