#pragma once

#include "runtime/scene/Nodes.h"

#include <map>
#include <memory>
#include <random>
#include <string>
#include <variant>
#include <vector>

namespace rt {

class Scene;

// The keys and their meaning are in docs/formats.md. A missing key counts as 0.
using ParticleValue = std::variant<bool, std::uint8_t, int, float, std::string>;
using ParticleDescription = std::map<std::string, ParticleValue, std::less<>>;

// Components from 0 to 1.
struct ColorF {
    float r = 0;
    float g = 0;
    float b = 0;
    float a = 0;

    friend constexpr bool operator==(ColorF, ColorF) = default;
};

// One running particle effect. Unlike the scene's, its coordinates count from the TOP left, as the game's do.
// It has random numbers of its own, so effects never change the course of the game.
class ParticleSystem {
public:
    // A larger "maxParticles" is cut to this.
    static constexpr int particleLimit = 2000;

    explicit ParticleSystem(const ParticleDescription& description, float scale = 1, bool mirrored = false);

    // Makes it as a new system of that description, in the memory of this one; without a texture.
    void restart(const ParticleDescription& description, float scale = 1, bool mirrored = false);

    void setTexture(std::shared_ptr<const Texture> texture) { m_texture = std::move(texture); }
    void setBlend(Blend blend) { m_blend = blend; }
    void setScreenHeight(float height) { m_screenHeight = height; }
    // Where new particles appear; live ones stay where they are.
    void setEmissionPoint(Vec2 point) { m_emissionPoint = point; }
    // The next update moves every live particle by this, once.
    void setShift(Vec2 shift) { m_shift = shift; }
    // While off, no particles appear; the duration runs on.
    void setEmitting(bool emitting) { m_emitting = emitting; }
    // Scales the particles and their distance from where they appeared.
    void setSizeFactor(float factor) { m_sizeFactor = factor; }
    void setStartColor(ColorF color) { m_settings.startColor.mean = color; }
    void setFinishColor(ColorF color) { m_settings.finishColor.mean = color; }

    Vec2 emissionPoint() const { return m_emissionPoint; }
    bool isEmitting() const { return m_emitting; }
    float sizeFactor() const { return m_sizeFactor; }
    ColorF startColor() const { return m_settings.startColor.mean; }
    ColorF finishColor() const { return m_settings.finishColor.mean; }
    // False once its duration is over or its one shot is fired; particles may still live.
    bool isActive() const { return m_active; }
    int particleCount() const { return static_cast<int>(m_particles.size()); }

    void update(float seconds);
    // Adds the live particles to this frame. Without a texture there is nothing to add.
    void draw(Scene& scene, int order) const;

private:
    template <typename T>
    struct Varied {
        T mean{};
        T variance{};
    };

    struct Settings {
        int maxParticles = 0;
        float duration = 0;
        bool oneShot = false;
        bool orbits = false;
        Varied<float> lifespan, angle, startRotation, finishRotation;
        Varied<Vec2> source, startSize, finishSize;
        Varied<ColorF> startColor, finishColor;
        Vec2 gravity;
        Varied<float> speed, radialAcceleration, tangentialAcceleration;
        Varied<float> startRadius, finishRadius, degreesPerSecond;
        float radiusSpeed = 0;
        int cellCount = 1;
        float cellsPerSecond = 0;
        bool randomFirstCell = false;
    };

    struct Particle {
        Vec2 origin; // on the screen
        Vec2 offset; // from the origin, y up
        float age = 0;
        float lifespan = 0;
        Vec2 startSize, finishSize;
        float startRotation = 0, finishRotation = 0;
        ColorF startColor, finishColor;
        int firstCell = 0;
        Vec2 velocity;
        float radialAcceleration = 0, tangentialAcceleration = 0;
        Vec2 center; // of its orbit, from the origin
        float angle = 0, degreesPerSecond = 0, startRadius = 0, finishRadius = 0;
    };

    ParticleSystem(const ParticleDescription& description, float scale, bool mirrored, std::vector<Particle> memory);

    static Settings readSettings(const ParticleDescription& description);
    void mirror();
    int takeDueParticles(float seconds);
    Particle spawn();
    void advance(Particle& particle, float seconds) const;
    void fly(Particle& particle, float seconds) const;
    void orbit(Particle& particle) const;
    Rect cellOf(const Particle& particle) const;
    float roll(Varied<float> value);
    Vec2 roll(Varied<Vec2> value);
    Vec2 rollSize(Varied<Vec2> size);
    ColorF roll(Varied<ColorF> color);

    Settings m_settings;
    float m_scale = 1;
    std::minstd_rand m_random;
    std::vector<Particle> m_particles;
    std::shared_ptr<const Texture> m_texture;
    Blend m_blend = Blend::Normal;
    float m_screenHeight = designHeight;
    Vec2 m_emissionPoint;
    Vec2 m_shift;
    float m_sizeFactor = 1;
    bool m_emitting = true;
    bool m_active = true;
    float m_elapsed = 0;
    float m_due = 1; // particles owed; the first appears at once
};

} // namespace rt
