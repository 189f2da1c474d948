/*
 * Draws a flickering arc as five jagged polylines between two points. The kinks depend on the
 * bolt's age alone, so a shape holds for a fourteenth of a second and then jumps to the next.
 */
#include "Game/data/lab/LightningBolt.h"

#include "engine/graphics/VXGraphics.h"
#include "runtime/Services.h"
#include "runtime/scene/Scene.h"

#include <cmath>
#include <random>

namespace {

constexpr int jointCount = 11;
constexpr float flashesPerSecond = 14;
constexpr float widestKink = 16;

struct Strand {
    float offset;
    rt::Color color;
};

constexpr Strand strands[] = {
    {-3.5f, {90, 170, 255, 130}},
    {3.5f, {90, 170, 255, 130}},
    {-1.8f, {150, 225, 255}},
    {1.8f, {150, 225, 255}},
    {0, {}},
};

} // namespace

void LightningBolt::draw() {
    VXGraphics* g = VXGraphics::Instance();
    m_age += g->m_frameTime;
    const rt::Vec2 span = m_to - m_from;
    const float length = std::hypot(span.x, span.y);
    // The age has already advanced, so a hidden bolt keeps its rhythm. A length below 1 is refused
    // because the next step divides by it.
    if (!m_visible || !g->m_drawEnabled || length < 1)
        return;

    const rt::Vec2 across{-span.y / length, span.x / length};
    for (const Strand& strand : strands) {
        // An engine of its own, so that a flicker shifts none of the game's draws.
        std::minstd_rand flash(static_cast<unsigned>(m_age * flashesPerSecond) * 7919 + 1);
        // The seed is the same for all five strands in a frame, so they share their kinks and run
        // side by side.
        std::array<rt::Vec2, jointCount> joints;
        for (int joint = 0; joint < jointCount; ++joint) {
            const float along = static_cast<float>(joint) / (jointCount - 1);
            const float kink = std::uniform_real_distribution(-widestKink, widestKink)(flash);
            // The factor 4 * along * (1 - along) is 0 at both ends and 1 in the middle: at 0.1 a
            // kink of 16 shrinks to 5.76. The strand's offset is not scaled.
            const rt::Vec2 point = m_from + span * along + across * (kink * 4 * along * (1 - along) + strand.offset);
            joints[joint] = {point.x, g->m_height - point.y};
        }
        rt::scene().addShape(rt::ShapeKind::Polyline, joints, strand.color, g->m_drawOrder++);
    }
}
