/*
 * Reads a loosely typed description into fixed settings, then simulates and draws the particles of
 * one effect. An update moves and ages the live particles, drops the dead, and only then asks how
 * many new ones are due, since the dead make room for them. Survivors have an age below their
 * lifespan, so drawing can divide by the lifespan and work out size, colour, rotation and texture
 * cell from the share of life gone. A setting fixed for the whole system decides whether its
 * particles fly, integrated step by step, or orbit, placed from their age alone.
 */
#include "runtime/scene/ParticleSystem.h"

#include "runtime/MemberOf.h"
#include "runtime/scene/Scene.h"
#include "runtime/scene/Texture.h"
#include "runtime/scene/VectorMath.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace rt {

namespace {

constexpr int gravityEmitter = 0;
constexpr int cellLimit = 256;

// Each system differs from the others, and a replayed run shows the same particles.
std::minstd_rand nextGenerator() {
    // Atomic, so that systems made on different threads still draw different numbers. The
    // generator is linear, so neighbouring seeds would begin with nearly the same rolls; the
    // product, which wraps at 32 bits, puts them far apart. A restart also takes a new seed.
    static std::atomic<std::uint32_t> systemsMade = 0;
    constexpr std::uint32_t scatter = 0x9E3779B9;
    return std::minstd_rand(++systemsMade * scatter);
}

// Bools count as 0 or 1 and strings as 0. NaN and infinity become 0 too, so the settings start out
// finite.
float numberOf(const ParticleValue& value) {
    return std::visit(
        []<typename T>(const T& held) {
            if constexpr (std::is_arithmetic_v<T>)
                return std::isfinite(held) ? static_cast<float>(held) : 0.0f;
            else
                return 0.0f;
        },
        value);
}

float mix(float from, float to, float share) {
    return from + (to - from) * share;
}

// Expects channels and share within 0 to 1, or the cast to a byte would not hold the result;
// roll() clamps the channels and draw() passes an age below the lifespan. A channel of 0.5 gives
// 127.5, rounded to 128.
Color mix(ColorF from, ColorF to, float share) {
    const auto channel = [&](MemberOf<ColorF, float> part) {
        return static_cast<std::uint8_t>(std::lround(mix(from.*part, to.*part, share) * UINT8_MAX));
    };
    return {channel(&ColorF::r), channel(&ColorF::g), channel(&ColorF::b), channel(&ColorF::a)};
}

} // namespace

ParticleSystem::ParticleSystem(const ParticleDescription& description, float scale, bool mirrored)
    : ParticleSystem(description, scale, mirrored, {}) {}

// `memory` is taken for its capacity alone; the particles in it are dropped.
ParticleSystem::ParticleSystem(const ParticleDescription& description, float scale, bool mirrored,
                               std::vector<Particle> memory)
    : m_settings(readSettings(description)), m_scale(scale), m_random(nextGenerator()), m_particles(std::move(memory)) {
    m_particles.clear();
    if (const auto additive = description.find("bDodge");
        additive != description.end() && numberOf(additive->second) != 0)
        m_blend = Blend::Additive;
    // mirror() changes only values that flying particles use, so it would do nothing for orbits.
    if (mirrored && !m_settings.orbits)
        mirror();
    // takeDueParticles() never grants more than this maximum, so spawning does not reallocate.
    m_particles.reserve(m_settings.maxParticles);
}

// The new system is complete before it is assigned, and the particle memory travels through it and
// back. What the setters changed, such as blend, screen height and emission point, returns to its
// default and has to be set again.
void ParticleSystem::restart(const ParticleDescription& description, float scale, bool mirrored) {
    *this = ParticleSystem(description, scale, mirrored, std::move(m_particles));
}

ParticleSystem::Settings ParticleSystem::readSettings(const ParticleDescription& description) {
    const auto number = [&](std::string_view key) {
        const auto entry = description.find(key);
        return entry == description.end() ? 0.0f : numberOf(entry->second);
    };
    // Clamps while the value is still a float, because converting one that an int cannot hold is
    // undefined. A fraction is cut off: 12.7 becomes 12.
    const auto count = [&](std::string_view key, int least, int most) {
        return static_cast<int>(std::clamp<float>(number(key), least, most));
    };
    const auto varied = [&](std::string_view mean, std::string_view variance) {
        return Varied<float>{number(mean), number(variance)};
    };
    const auto pair = [&](std::string_view x, std::string_view y) { return Vec2{number(x), number(y)}; };
    const auto color = [&](std::string_view red, std::string_view green, std::string_view blue,
                           std::string_view alpha) {
        return ColorF{number(red), number(green), number(blue), number(alpha)};
    };
    // A particle goes from "maxRadius" to "minRadius", hence start and finish. The cell count is
    // at least 1, which spawn() and cellOf() need as a divisor.
    return {
        .maxParticles = count("maxParticles", 0, particleLimit),
        .duration = number("duration"),
        .oneShot = number("bOneShot") != 0,
        .orbits = number("emitterType") != gravityEmitter,
        .lifespan = varied("particleLifespan", "particleLifespanVariance"),
        .angle = varied("angle", "angleVariance"),
        .startRotation = varied("rotationStart", "rotationStartVariance"),
        .finishRotation = varied("rotationEnd", "rotationEndVariance"),
        .source = {{}, pair("sourcePositionVariancex", "sourcePositionVariancey")},
        .startSize = {pair("startParticleSizeX", "startParticleSizeY"),
                      pair("startParticleSizeXVariance", "startParticleSizeYVariance")},
        .finishSize = {pair("finishParticleSizeX", "finishParticleSizeY"),
                       pair("finishParticleSizeXVariance", "finishParticleSizeYVariance")},
        .startColor = {color("startColorRed", "startColorGreen", "startColorBlue", "startColorAlpha"),
                       color("startColorVarianceRed", "startColorVarianceGreen", "startColorVarianceBlue",
                             "startColorVarianceAlpha")},
        .finishColor = {color("finishColorRed", "finishColorGreen", "finishColorBlue", "finishColorAlpha"),
                        color("finishColorVarianceRed", "finishColorVarianceGreen", "finishColorVarianceBlue",
                              "finishColorVarianceAlpha")},
        .gravity = pair("gravityx", "gravityy"),
        .speed = varied("speed", "speedVariance"),
        .radialAcceleration = varied("radialAcceleration", "radialAccelVariance"),
        .tangentialAcceleration = varied("tangentialAcceleration", "tangentialAccelVariance"),
        .startRadius = varied("maxRadius", "maxRadiusVariance"),
        .finishRadius = varied("minRadius", "minRadiusVariance"),
        .degreesPerSecond = varied("rotatePerSecond", "rotatePerSecondVariance"),
        .radiusSpeed = number("radiusSpeed"),
        .cellCount = number("bPlanAni") != 0 ? count("nPlanAniCount", 1, cellLimit) : 1,
        .cellsPerSecond = number("nPlanAniSpeed"),
        .randomFirstCell = number("bRandomPlanAni") != 0,
    };
}

// The variances need no change of sign, since roll() spreads evenly to both sides of the mean.
void ParticleSystem::mirror() {
    for (float* value : {&m_settings.gravity.x, &m_settings.speed.mean, &m_settings.tangentialAcceleration.mean})
        *value = -*value;
}

void ParticleSystem::update(float seconds) {
    for (Particle& particle : m_particles)
        particle.origin = particle.origin + m_shift;
    // Cleared before the early return, so the shift counts once even if no time passes. Particles
    // born later in this update already start at the current emission point and are not shifted.
    m_shift = {};
    // Written as a negation so that NaN stops here too.
    if (!(seconds > 0))
        return;

    // Runs twice: first to free room for new particles, then to drop newborns whose rolled
    // lifespan is zero, negative or already used up.
    const auto removeDead = [this] {
        std::erase_if(m_particles, [](const Particle& particle) { return particle.age >= particle.lifespan; });
    };
    for (Particle& particle : m_particles)
        advance(particle, seconds);
    removeDead();

    // A stream's particles are born all through the step, or they would fly in clumps.
    const int due = takeDueParticles(seconds);
    // Oldest first, which keeps the list in order of birth. With 4 due in 0.04 seconds the ages
    // are 0.03, 0.02, 0.01 and 0. An age of 0 still goes through advance(), because orbit() is
    // what puts a particle on its circle.
    for (int younger = due - 1; younger >= 0; --younger) {
        const float age = m_settings.oneShot ? 0 : seconds * static_cast<float>(younger) / static_cast<float>(due);
        advance(m_particles.emplace_back(spawn()), age);
    }
    removeDead();
}

// Says how many particles to spawn in this step, and ends the system when its time or its one shot
// is used up.
int ParticleSystem::takeDueParticles(float seconds) {
    if (!m_active)
        return 0;
    const int room = m_settings.maxParticles - particleCount();
    if (m_settings.oneShot) {
        // A one-shot that is not emitting stays active and waits; once emitting, it fills all the
        // room in one go and is over.
        m_active = !m_emitting;
        return m_emitting ? room : 0;
    }
    // A negative duration never ends. Otherwise only the time left counts: at 0.98 of 1 second, a
    // step of 0.05 emits for 0.02 and ends the system.
    if (m_settings.duration >= 0) {
        const float remaining = std::max(m_settings.duration - m_elapsed, 0.0f);
        m_active = seconds < remaining;
        seconds = std::min(seconds, remaining);
        m_elapsed += seconds;
    }
    if (!m_emitting || m_settings.lifespan.mean <= 0)
        return 0;

    // The rate keeps about the maximum alive: 100 particles living 2 seconds make 50 a second. A
    // step of 0.03 then owes 1.5; with 0.2 carried over that is 1.7, so one appears and 0.7 is
    // kept.
    const float owed = m_due + seconds * static_cast<float>(m_settings.maxParticles) / m_settings.lifespan.mean;
    // Compared as floats, so a huge debt is never converted to an int.
    const int due = owed < static_cast<float>(room) ? static_cast<int>(owed) : room;
    // A full system carries over one particle at most, or a burst would follow as soon as room
    // appears.
    m_due = std::min(1.0f, owed - static_cast<float>(due));
    return due;
}

// The braces evaluate their members in order, so the sequence of rolls is fixed. Adding or moving
// a roll changes every later one of the same seed.
ParticleSystem::Particle ParticleSystem::spawn() {
    const Settings& settings = m_settings;
    Particle particle{
        .origin = m_emissionPoint,
        .lifespan = roll(settings.lifespan),
        .startSize = rollSize(settings.startSize),
        .startRotation = roll(settings.startRotation),
        .finishRotation = roll(settings.finishRotation),
        .startColor = roll(settings.startColor),
        .finishColor = roll(settings.finishColor),
        .firstCell = settings.randomFirstCell ? static_cast<int>(m_random() % settings.cellCount) : 0,
        .angle = roll(settings.angle),
    };
    // A negative mean width stands for "same as at the start" and uses up no roll.
    particle.finishSize = settings.finishSize.mean.x < 0 ? particle.startSize : rollSize(settings.finishSize);
    // The source spread moves the starting point of a flying particle, but the centre of the
    // circle for an orbiting one.
    if (settings.orbits) {
        particle.center = roll(settings.source);
        particle.degreesPerSecond = roll(settings.degreesPerSecond);
        particle.startRadius = roll(settings.startRadius);
        particle.finishRadius = roll(settings.finishRadius);
    } else {
        particle.offset = roll(settings.source);
        particle.velocity = direction(particle.angle) * roll(settings.speed);
        particle.radialAcceleration = roll(settings.radialAcceleration);
        particle.tangentialAcceleration = roll(settings.tangentialAcceleration);
    }
    return particle;
}

void ParticleSystem::advance(Particle& particle, float seconds) const {
    particle.age += seconds;
    // A particle that has just died is not moved. The check also keeps a lifespan of 0 from
    // reaching the division in orbit().
    if (particle.age >= particle.lifespan)
        return;
    if (m_settings.orbits)
        orbit(particle);
    else
        fly(particle, seconds);
}

void ParticleSystem::fly(Particle& particle, float seconds) const {
    // Outward means away from the particle's own origin, and is worked out anew in each step as
    // the particle moves.
    const Vec2 outward = normalized(particle.offset);
    const Vec2 acceleration = m_settings.gravity + outward * particle.radialAcceleration +
                              perpendicular(outward) * particle.tangentialAcceleration;
    // The mean velocity of the step makes an arc the same at 30 and at 60 frames a second.
    particle.offset = particle.offset + (particle.velocity + acceleration * (seconds / 2)) * seconds;
    // Must follow the offset, which needs the velocity from before the step. From rest at an
    // acceleration of 10, one step of 1 second and two of 0.5 both cover 5.
    particle.velocity = particle.velocity + acceleration * seconds;
}

// Depends on the age alone, so step length does not matter. Going from radius 100 to 20 in 2
// seconds with a radius speed of 10, it is 60 + 10 = 70 after 1 second. Below 0 the particle would
// reappear on the opposite side, so it stops at the centre.
void ParticleSystem::orbit(Particle& particle) const {
    const float radius = mix(particle.startRadius, particle.finishRadius, particle.age / particle.lifespan) +
                         m_settings.radiusSpeed * particle.age;
    particle.offset =
        particle.center + direction(particle.angle + particle.degreesPerSecond * particle.age) * std::max(radius, 0.0f);
}

void ParticleSystem::draw(Scene& scene, int order) const {
    if (!m_texture || m_particles.empty())
        return;
    // A negative scale turns the offsets to the opposite side of the origin; sizes use its
    // absolute value.
    const float scale = m_scale * m_sizeFactor;
    const auto quadOf = [&](const Particle& particle) {
        const float life = particle.age / particle.lifespan;
        const Vec2 size = (particle.startSize + (particle.finishSize - particle.startSize) * life) * std::abs(scale);
        // Only the origin is turned over, as the offset already has y up: on a screen 640 high, y
        // = 100 becomes 540.
        return ParticleQuad{
            .center = Vec2{particle.origin.x, m_screenHeight - particle.origin.y} + particle.offset * scale,
            .size = {size.x, size.y},
            .rotation = mix(particle.startRotation, particle.finishRotation, life),
            .color = mix(particle.startColor, particle.finishColor, life),
            .source = cellOf(particle),
        };
    };
    // The quads are written straight into the scene's memory, and nothing else is added to the
    // scene meanwhile.
    std::ranges::transform(m_particles, scene.addParticles(*m_texture, m_blend, m_particles.size(), order).begin(),
                           quadOf);
}

Rect ParticleSystem::cellOf(const Particle& particle) const {
    const auto cells = static_cast<float>(m_settings.cellCount);
    // Without a speed the cells play through once in a lifetime.
    const float rate = m_settings.cellsPerSecond > 0 ? m_settings.cellsPerSecond : cells / particle.lifespan;
    // Wraps at the end of the strip: with 4 cells, starting at cell 3 with 2 a second, cell 1
    // shows after 1 second. In a texture 256 wide it begins at x = 64.
    const float cell = std::floor(std::fmod(static_cast<float>(particle.firstCell) + particle.age * rate, cells));
    const float width = static_cast<float>(m_texture->width()) / cells;
    return {cell * width, 0, width, static_cast<float>(m_texture->height())};
}

// A mean of 10 with a variance of 3 gives 7 to 13. A variance of 0 still uses up a random number.
float ParticleSystem::roll(Varied<float> value) {
    return value.mean + value.variance * std::uniform_real_distribution<float>(-1, 1)(m_random);
}

Vec2 ParticleSystem::roll(Varied<Vec2> value) {
    return {roll(Varied<float>{value.mean.x, value.variance.x}), roll(Varied<float>{value.mean.y, value.variance.y})};
}

// One roll for both sides keeps a round particle round.
Vec2 ParticleSystem::rollSize(Varied<Vec2> size) {
    // A size of 20 by 10 with variances 4 and 2 and a roll of 0.5 becomes 22 by 11. Sides that
    // fall below 0 are drawn as 0.
    const Vec2 rolled = size.mean + size.variance * roll(Varied<float>{0, 1});
    return {std::max(rolled.x, 0.0f), std::max(rolled.y, 0.0f)};
}

ColorF ParticleSystem::roll(Varied<ColorF> color) {
    const auto channel = [&](MemberOf<ColorF, float> part) {
        // Each channel has its own roll, so the hue varies as well. The clamp also covers means
        // set from outside.
        return std::clamp(roll(Varied<float>{color.mean.*part, color.variance.*part}), 0.0f, 1.0f);
    };
    return {channel(&ColorF::r), channel(&ColorF::g), channel(&ColorF::b), channel(&ColorF::a)};
}

} // namespace rt
