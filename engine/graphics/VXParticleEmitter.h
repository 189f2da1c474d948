#pragma once

#include "engine/graphics/DrawState.h"

#include <memory>
#include <optional>
#include <string>

class VXParticleData;

namespace rt {
class ParticleSystem;
class Scene;
} // namespace rt

// One live particle effect. It shows only in frames in which it is updated.
class VXParticleEmitter {
public:
    // An emitter without a system, which shows nothing.
    VXParticleEmitter();
    explicit VXParticleEmitter(int);
    VXParticleEmitter(const VXParticleData& data, float scale, bool mirror);
    ~VXParticleEmitter();

    // Makes it as an emitter made anew from the data, in the memory of this one.
    void restart(const VXParticleData& data, float scale, bool mirror);
    // Lets go of what it shows while it waits to be restarted.
    void retire();

    // Emits at (x, y), moves the live particles by (dx, dy), advances, and takes the next place in the draw order.
    void update(float time, float x, float y, float dx, float dy, bool = false);
    // Advances and draws where it is.
    void updateDelta(float time);
    // Shows it once, at the place of its last update in this frame.
    void drawIfUpdated(rt::Scene& scene);
    // While off no particles appear, and the live ones run out.
    void setAddParticle(bool on);
    void stopParticleEmitter() { keep = false; }

    void setEmissionPoint(rt::Vec2 point);
    void setSize(float factor);
    // Multiplies the start and the finish colour.
    void multiplyColors(AniTint tint, float alpha);

    bool isActive() const;
    int particleCount() const;
    const rt::ParticleSystem* system() const { return m_system.get(); }

    std::string name;
    bool additive = false;
    bool keep = false; // `VXGraphics::renderParticle` spares it when it has run out

private:
    std::unique_ptr<rt::ParticleSystem> m_system;
    std::optional<int> m_drawOrder;
};
