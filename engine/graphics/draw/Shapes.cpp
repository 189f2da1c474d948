#include "engine/graphics/VXGraphics.h"

#include <cmath>
#include <numbers>

namespace {

// A filled rectangle leaves four places of the draw order free above itself.
constexpr int placesAboveRect = 4;
constexpr int degreesInCircle = 360;
constexpr int lastArcPoint = degreesInCircle - 1;
constexpr double straightUp = 90;
constexpr double halfTurnDegrees = 180;

using ArcTable = std::array<rt::Vec2, degreesInCircle + 1>;

// Point 0 is the centre; the others run counter-clockwise round the unit circle from straight up, y upwards, a
// degree apart.
const ArcTable& arcTable() {
    static const ArcTable table = [] {
        ArcTable points{};
        for (std::size_t k = 1; k < points.size(); ++k) {
            const double radians = (straightUp + static_cast<double>(k - 1)) * std::numbers::pi / halfTurnDegrees;
            points[k] = {static_cast<float>(std::cos(radians)), static_cast<float>(std::sin(radians))};
        }
        return points;
    }();
    return table;
}

} // namespace

void VXGraphics::fillRect(float x, float y, float width, float height) {
    if (!canDrawSprite())
        return;
    rt::Sprite sprite{.texture = m_blankTexture.get(),
                      .source = {0, 0, 1, 1},
                      .position = toScene(x, y + height),
                      .scale = {width, height},
                      .color = {m_color.r, m_color.g, m_color.b, m_alpha.byte}};
    setShader(sprite, Shader::Normal);
    submit(sprite);
    m_drawOrder += placesAboveRect;
}

void VXGraphics::drawRect(float x, float y, float width, float height) {
    if (!m_drawEnabled)
        return;
    const std::array corners{toScene(x, y), toScene(x + width, y), toScene(x + width, y + height),
                             toScene(x, y + height)};
    submit(rt::ShapeKind::Outline, corners);
}

void VXGraphics::drawLine(float x1, float y1, float x2, float y2, float) {
    submit(rt::ShapeKind::Polyline, std::array{toScene(x1, y1), toScene(x2, y2)});
}

void VXGraphics::fillArc(float x, float y, int first, int last, float scaleX, float scaleY) {
    last = std::clamp(last, 0, lastArcPoint);
    const rt::Vec2 center = toScene(x, y);
    // Fanned from the centre, since a slice of more than half a circle is concave.
    ArcTable fan{center};
    std::size_t count = 1;
    for (int k = std::max(first, 1); k <= last; ++k)
        fan[count++] = center + rt::Vec2{arcTable()[k].x * scaleX, arcTable()[k].y * scaleY};
    submit(rt::ShapeKind::Fan, std::span(fan).first(count));
}
