/*
 * Runs particle systems in fixed time steps and checks their counts, paths, looks and limits.
 * make() builds an endless system of one particle that lives 4 seconds unless the test's keys say
 * otherwise, and shoot() turns it into a one-shot whose particle has just appeared. run() moves
 * time on, and firstQuad() draws into a scene to read back what would be shown. Counts and
 * positions can thus be worked out by hand.
 */
#include "runtime/scene/ParticleSystem.h"

#include "runtime/scene/Image.h"
#include "runtime/scene/Scene.h"
#include "runtime/scene/Texture.h"

#include <gmock/gmock.h>

namespace {

using rt::ParticleDescription;
using rt::ParticleSystem;

constexpr rt::Vec2 source{100, 200};

// The emission point counts y downwards and a quad's centre counts it upwards, hence the
// subtraction from designHeight. An offset of (0, 20) means x 100 and y designHeight - 180.
MATCHER_P2(IsAt, right, up, "") {
    return std::abs(arg.center.x - (source.x + right)) < 0.1f &&
           std::abs(arg.center.y - (rt::designHeight - source.y + up)) < 0.1f;
}

ParticleSystem make(ParticleDescription keys, bool mirrored = false) {
    // insert() leaves existing keys alone, so the values given by a test win over these defaults.
    keys.insert({{"maxParticles", 1}, {"particleLifespan", 4.0f}, {"duration", -1.0f}});
    ParticleSystem system(keys, 1, mirrored);
    system.setTexture(rt::Texture::create(rt::Image(32, 8).encodePng()));
    system.setEmissionPoint(source);
    return system;
}

void run(ParticleSystem& system, float seconds) {
    // A sixteenth is exact in binary, so the sum does not drift and 2 seconds are exactly 32
    // updates.
    constexpr float step = 1.0f / 16;
    for (float time = 0; time < seconds; time += step)
        system.update(step);
}

// A single particle that has just appeared.
ParticleSystem shoot(ParticleDescription keys, bool mirrored = false) {
    keys["bOneShot"] = true;
    ParticleSystem system = make(keys, mirrored);
    // The particle appears in this update but does not age by its second: after a further run of 2
    // seconds the tests expect 2 seconds of motion.
    system.update(1);
    return system;
}

rt::ParticleQuad firstQuad(const ParticleSystem& system) {
    rt::Scene scene;
    system.draw(scene, 0);
    // The quad is returned by value because the scene ends with this function. Without particles
    // it is a default one.
    return scene.particles().empty() ? rt::ParticleQuad{} : scene.quads(scene.particles().front()).front();
}

TEST(ParticleSystem, AStreamKeepsItsCountAndEndsWithItsDuration) {
    // 40 particles over a lifespan of 4 seconds make 10 a second: 20 after 2 seconds and a steady
    // 40 from the fourth on. Past the duration of 10 the system is inactive, though its last
    // particles still have time to live.
    ParticleSystem system = make({{"maxParticles", 40}, {"duration", 10.0f}});
    run(system, 2);
    EXPECT_NEAR(system.particleCount(), 20, 1);
    run(system, 7);
    EXPECT_NEAR(system.particleCount(), 40, 1);
    EXPECT_TRUE(system.isActive());
    run(system, 2);
    EXPECT_FALSE(system.isActive());
    EXPECT_GT(system.particleCount(), 0);
    run(system, 4);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST(ParticleSystem, EmissionOffLetsParticlesRunOutAndSavesNoneUp) {
    ParticleSystem system = make({{"maxParticles", 40}});
    run(system, 4);
    system.setEmitting(false);
    run(system, 5);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_TRUE(system.isActive());
    system.setEmitting(true);
    run(system, 1);
    // One second at 10 a second gives 10; the 5 seconds without emission must not be made up for.
    EXPECT_NEAR(system.particleCount(), 10, 1);
}

TEST(ParticleSystem, AOneShotWaitsForEmissionAndFiresOnce) {
    ParticleSystem system = make({{"maxParticles", 30}, {"bOneShot", true}});
    system.setEmitting(false);
    run(system, 1);
    system.setEmitting(true);
    run(system, 1);
    // The whole burst of 30 comes at once when emission returns, and the system is inactive from
    // then on while the burst lives out its 4 seconds.
    EXPECT_EQ(system.particleCount(), 30);
    EXPECT_FALSE(system.isActive());
    run(system, 4);
    EXPECT_EQ(system.particleCount(), 0);
}

TEST(ParticleSystem, ParticlesMoveAsDescribed) {
    const ParticleDescription circle{{"emitterType", 1}, {"maxRadius", 40.0f}, {"rotatePerSecond", 45.0f}};
    // With gravity, x is 10 * 2 + 1 * 2² / 2 = 22 and y is -5 * 2² / 2 = -10. Plain Euler steps of
    // 1/16 would miss that y by about 0.3, more than IsAt allows. The circle has turned by 90
    // degrees at half its life, when its radius has shrunk from 40 to 20; mirroring changes
    // nothing there because x is 0.
    const struct {
        ParticleDescription keys;
        bool mirrored;
        rt::Vec2 afterTwoSeconds;
    } cases[] = {
        {{{"speed", 10.0f}, {"angle", 90}}, false, {0, 20}},
        {{{"speed", 10.0f}, {"gravityx", 1.0f}, {"gravityy", -5.0f}}, false, {22, -10}},
        {{{"speed", 10.0f}, {"gravityx", 1.0f}, {"gravityy", -5.0f}}, true, {-22, -10}},
        {circle, false, {0, 20}},
        {circle, true, {0, 20}},
        {{{"emitterType", 1}, {"radiusSpeed", 3.0f}}, false, {6, 0}},
    };
    for (const auto& [keys, mirrored, offset] : cases) {
        ParticleSystem system = shoot(keys, mirrored);
        run(system, 2);
        EXPECT_THAT(firstQuad(system), IsAt(offset.x, offset.y));
    }
}

TEST(ParticleSystem, ARestartedSystemIsANewOneOfItsNewDescription) {
    ParticleSystem system = make({{"maxParticles", 40}, {"speed", 10.0f}}, true);
    system.setSizeFactor(2);
    run(system, 3);
    system.setEmitting(false);

    ParticleDescription falling{{"speed", 10.0f}, {"gravityx", 1.0f}, {"gravityy", -5.0f}, {"bOneShot", true}};
    // The same defaults as in make(), which restart() does not pass through.
    falling.insert({{"maxParticles", 1}, {"particleLifespan", 4.0f}, {"duration", -1.0f}});
    system.restart(falling);
    EXPECT_EQ(system.particleCount(), 0);
    EXPECT_TRUE(system.isActive());
    EXPECT_TRUE(system.isEmitting());
    EXPECT_EQ(system.sizeFactor(), 1);

    system.setTexture(rt::Texture::create(rt::Image(32, 8).encodePng()));
    system.setEmissionPoint(source);
    system.update(1);
    run(system, 2);
    EXPECT_EQ(system.particleCount(), 1);
    // The first description was mirrored; had that outlived the restart, x would be -22.
    EXPECT_THAT(firstQuad(system), IsAt(22, -10)) << "unmirrored";
}

TEST(ParticleSystem, LiveParticlesFollowTheShiftOnceAndNotTheEmitter) {
    ParticleSystem system = shoot({});
    system.setEmissionPoint({500, 500});
    system.setShift({5, 7});
    system.update(0);
    system.update(1);
    // Two updates follow the shift, so applying it in each would give (10, -14). Its y counts
    // downwards, hence the -7.
    EXPECT_THAT(firstQuad(system), IsAt(5, -7));
}

TEST(ParticleSystem, SizeColourRotationAndCellChangeOverALife) {
    ParticleSystem system = shoot({{"speed", 10.0f},
                                   {"startParticleSizeX", 10.0f},
                                   {"finishParticleSizeX", 30.0f},
                                   {"startParticleSizeY", 8.0f},
                                   {"startColorRed", 1.0f},
                                   {"finishColorAlpha", 1.0f},
                                   {"rotationEnd", 90},
                                   {"bPlanAni", true},
                                   {"nPlanAniCount", 4}});
    // Set after the particle appeared, and still it doubles both the path and the size.
    system.setSizeFactor(2);
    run(system, 2);
    // At 2 of 4 seconds each value is halfway. The width is 20 and doubles to 40, the height has
    // gone from 8 to 4 and doubles to 8, and half of full colour rounds to 128. Of the four cells,
    // each 8 wide, the third is shown, which begins at 16.
    const rt::ParticleQuad quad = firstQuad(system);
    EXPECT_THAT(quad, IsAt(40, 0));
    EXPECT_EQ(quad.size, (rt::Size{40, 8}));
    EXPECT_EQ(quad.color, (rt::Color{128, 0, 0, 128}));
    EXPECT_EQ(quad.rotation, 45);
    EXPECT_EQ(quad.source, (rt::Rect{16, 0, 8, 8}));
}

TEST(ParticleSystem, AbsurdDescriptionsStayBounded) {
    for (const int extreme : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min(), 0}) {
        // The largest count over a lifespan of 1e-30 would be a rate of about 2e39, beyond the
        // range of a float. The count of cells also takes the extremes, including 0, and the angle
        // is text where a number belongs.
        for (const float lifespan : {1e-30f, 1.0f, 0.0f, -1.0f}) {
            ParticleSystem system = make({{"maxParticles", extreme},
                                          {"particleLifespan", lifespan},
                                          {"speed", extreme},
                                          {"startColorRed", extreme},
                                          {"bPlanAni", true},
                                          {"bRandomPlanAni", true},
                                          {"nPlanAniCount", extreme},
                                          {"angle", std::string("up")}});
            run(system, 2);
            // The quad itself does not matter here; drawing just has to get through such values.
            firstQuad(system);
            EXPECT_LE(system.particleCount(), ParticleSystem::particleLimit);
        }
    }
}

} // namespace
