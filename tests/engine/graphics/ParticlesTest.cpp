/*
 * Reads particle files built in memory and drives live emitters frame by frame, checking both
 * against values worked out by hand. The file tests need only bytes and a VXParticleData. The
 * emitter tests go through the cache: a file is loaded by name into a slot, the slot's data makes
 * an emitter, and the handle that comes back is what later calls use. An emitter shows in a frame
 * only if updateParticle was called for it in that frame, so play updates first and moves to the
 * next frame after.
 */
#include "engine/graphics/VXParticleData.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestGraphics.h"

#include <gmock/gmock.h>

namespace {

using test::FileBytes;

// A file whose nth value is 100 × n, so each key shows which place it was read from.
rt::Bytes countingFile(std::string_view header, int valueCount) {
    FileBytes file;
    file.text(header);
    for (int n = 1; n <= valueCount; ++n)
        file.s32BigEndian({100 * n});
    const rt::Bytes picture = test::solidPng(2, 2);
    // The picture's byte count stands between the values and the picture, so a reader that takes
    // one value too many or too few picks up a wrong count and gets no picture.
    return file.s32BigEndian({static_cast<int>(picture.size())}).append(picture).bytes;
}

// A float key holds its place in the file, halved if it follows the scale of 0.5: speed is value 1
// and becomes 0.5, particleLifespan is value 3 and stays 3. This goes key by key, as
// radialAccelVariance at place 13 stays 13 and tangentialAccelVariance at place 14 becomes 7.
// Whole-number keys keep the raw value, so rotationEnd at place 15 is 1500. The type counts too:
// an int never equals a float here.
TEST(ParticleFile, TheNewestVersionGivesEveryKeyItsPlaceKindAndScale) {
    VXParticleData data;
    data.read(countingFile("PDD6", 57), "spark", 0.5f);
    // Some places feed two keys: value 5 gives both start size variances and value 8 both finish
    // size variances.
    rt::ParticleDescription expected{{"strName", std::string("spark")},
                                     {"speed", 0.5f},
                                     {"speedVariance", 1.0f},
                                     {"particleLifespan", 3.0f},
                                     {"particleLifespanVariance", 4.0f},
                                     {"startParticleSizeXVariance", 2.5f},
                                     {"startParticleSizeYVariance", 2.5f},
                                     {"startParticleSizeX", 3.0f},
                                     {"finishParticleSizeX", 3.5f},
                                     {"finishParticleSizeXVariance", 4.0f},
                                     {"finishParticleSizeYVariance", 4.0f},
                                     {"startParticleSizeY", 4.5f},
                                     {"finishParticleSizeY", 5.0f},
                                     {"radialAcceleration", 5.5f},
                                     {"tangentialAcceleration", 6.0f},
                                     {"radialAccelVariance", 13.0f},
                                     {"tangentialAccelVariance", 7.0f},
                                     {"rotationEnd", 1500},
                                     {"rotationEndVariance", 1600},
                                     {"rotationStart", 1700},
                                     {"rotationStartVariance", 1800},
                                     {"maxRadius", 9.5f},
                                     {"maxRadiusVariance", 10.0f},
                                     {"radiusSpeed", 21.0f},
                                     {"minRadius", 11.0f},
                                     {"minRadiusVariance", 11.5f},
                                     {"rotatePerSecond", 24.0f},
                                     {"rotatePerSecondVariance", 25.0f},
                                     {"angle", 2600},
                                     {"angleVariance", 2700},
                                     {"gravityx", 14.0f},
                                     {"gravityy", 14.5f},
                                     {"maxParticles", 3000},
                                     {"duration", 31.0f},
                                     {"sourcePositionVariancex", 24.0f},
                                     {"sourcePositionVariancey", 24.5f},
                                     {"bDodge", std::uint8_t{1}},
                                     {"emitterType", 5100},
                                     {"bOneShot", true},
                                     {"bPlanAni", true},
                                     {"nPlanAniCount", 5500},
                                     {"nPlanAniSpeed", 56.0f},
                                     {"bRandomPlanAni", true}};
    // The sixteen colour components fill places 32 to 47, unscaled, between duration at 31 and
    // sourcePositionVariancex at 48.
    float place = 32;
    for (const char* color : {"startColor", "startColorVariance", "finishColor", "finishColorVariance"}) {
        for (const char* component : {"Red", "Green", "Blue", "Alpha"})
            expected[std::string(color) + component] = place++;
    }
    EXPECT_EQ(data.description, expected);
    EXPECT_TRUE(data.additive && data.canEmit());
}

// The sizes and durations are the places, at scale 1, from which each version takes the value.
// PDD1 takes its heights from places 6 and 7, which hold the widths in PDD6, and has its duration
// at 28 instead of 31. PDD2 has its heights one place later than PDD3 and its duration two places
// later. PDD9 is read like PDD1.
TEST(ParticleFile, OlderVersionsHoldFewerValuesAndInheritNothing) {
    const struct {
        std::string_view header;
        int valueCount;
        float startSizeY, finishSizeY, duration;
        bool planAni, randomPlanAni;
    } versions[] = {
        {"PDD5", 56, 9, 10, 30, true, true},  {"PDD4", 56, 9, 10, 30, true, true},
        {"PDD3", 55, 9, 10, 30, true, false}, {"PDD2", 57, 10, 11, 32, true, false},
        {"PDD1", 50, 6, 7, 28, false, false}, {"PDD9", 50, 6, 7, 28, false, false},
        {"", 50, 6, 7, 28, false, false},
    };
    // One object serves all the reads and starts with the fullest file, so a key such as
    // minRadiusVariance would linger if read kept anything from the call before.
    VXParticleData data;
    data.read(countingFile("PDD6", 57), "newest", 1);
    for (const auto& version : versions) {
        SCOPED_TRACE(version.header);
        data.read(countingFile(version.header, version.valueCount), "older", 1);
        EXPECT_EQ(std::get<float>(data.description.at("startParticleSizeY")), version.startSizeY);
        EXPECT_EQ(std::get<float>(data.description.at("finishParticleSizeY")), version.finishSizeY);
        EXPECT_EQ(std::get<float>(data.description.at("duration")), version.duration);
        EXPECT_EQ(data.description.contains("bPlanAni"), version.planAni);
        EXPECT_EQ(data.description.contains("bRandomPlanAni"), version.randomPlanAni);
        EXPECT_FALSE(data.description.contains("minRadiusVariance"));
        EXPECT_TRUE(data.image.texture);
    }
}

TEST(ParticleFile, CutFilesAndWildCountsAreHarmless) {
    // Four header bytes and 57 values of four bytes put the picture's byte count at 4 + 228 = 232.
    // maxParticles is value 30, so it starts at 4 + 29 × 4 = 120.
    constexpr int byteCountAt = 232;
    constexpr int maxParticlesAt = 120;
    rt::Bytes file = countingFile("PDD6", 57);
    VXParticleData data;
    // The longest cut, 240 bytes, holds the whole byte count but only four bytes of the picture.
    for (int length = 0; length <= byteCountAt + 8; ++length) {
        data.read(rt::Bytes(file.begin(), file.begin() + length), "cut", 1);
        EXPECT_FALSE(data.canEmit()) << length;
    }
    // The values are big-endian, so the byte changed is the highest one. 0x7F makes a huge
    // positive byte count, which does no harm as the whole picture is there. 0x80 sets the sign,
    // and with a negative byte count or particle count nothing can be emitted.
    for (const auto& [position, topByte, emits] :
         {std::tuple{byteCountAt, 0x7F, true}, {byteCountAt, 0x80, false}, {maxParticlesAt, 0x80, false}}) {
        rt::Bytes wild = file;
        wild[position] = static_cast<std::uint8_t>(topByte);
        data.read(wild, "wild", 1);
        EXPECT_EQ(data.canEmit(), emits) << position;
    }
}

struct Particles : testing::Test, test::TestGraphics {
    // A duration of -1 makes the emitter endless.
    EmitterHandle emit(int duration = -1) {
        addParticleFile("smoke", duration);
        return g->addParticleEmitter(g->m_particles.at(g->loadParticleData("smoke", 1)), 100, 200, 1, false);
    }

    void play(EmitterHandle emitter, int frames) {
        for (int i = 0; i < frames; ++i) {
            g->updateParticle(emitter, frameTime, {100, 200}, {});
            nextFrame();
        }
    }
};

TEST_F(Particles, FilesAreSharedByNameUpToTheCachesSize) {
    EXPECT_EQ(g->loadParticleData("missing", 1), ParticleCache::none);
    for (int i = 0; i <= 80; ++i) {
        addParticleFile(std::to_string(i));
        EXPECT_EQ(g->loadParticleData(std::to_string(i), 1), i < 80 ? i : ParticleCache::none);
    }
    // Loading a name again returns its slot and adds a holder, so it takes two frees to empty slot
    // 7, which file 80 then gets.
    EXPECT_EQ(g->loadParticleData("7", 1), 7);
    g->freeParticleData(g->m_particles.at(7));
    EXPECT_TRUE(g->m_particles.at(7));
    g->freeParticleData(g->m_particles.at(7));
    EXPECT_EQ(g->loadParticleData("80", 1), 7);
}

TEST_F(Particles, AnOldHandleNeverReachesANewEmitter) {
    const EmitterHandle old = emit();
    g->releaseAllParticleEmitter();
    const EmitterHandle fresh = emit();
    // The new emitter may sit where the old one did, so a handle has to tell them apart by more
    // than the place, or this call would release fresh.
    g->releaseParticleEmitter(old);
    EXPECT_FALSE(g->isParticleAlive(old));
    EXPECT_TRUE(g->isParticleAlive(fresh));

    g->setDraw(false);
    EXPECT_FALSE(emit());
}

TEST_F(Particles, ShowOnceWhereLastUpdatedAndOnlyInThatFrame) {
    const EmitterHandle emitter = emit();
    // The cache's hold on the file is dropped here, yet the emitter still has to draw.
    g->m_particles.release(0);
    g->updateParticle(emitter, frameTime, {100, 200}, {});
    g->fillRect(0, 0, 1, 1);
    // A second update in the same frame replaces the first, so the particles come between the two
    // rectangles instead of before both.
    g->updateParticle(emitter, frameTime, {100, 200}, {});
    g->fillRect(0, 0, 1, 1);
    endFrame();
    using enum rt::Scene::Kind;
    std::vector<rt::Scene::Kind> kinds;
    for (const rt::Scene::Item& item : scene.items())
        kinds.push_back(item.kind);
    // Particles means the scene's kind here, because the using enum hides the fixture of that
    // name.
    ASSERT_THAT(kinds, testing::ElementsAre(Clip, Sprite, Particles, Sprite));
    EXPECT_EQ(onScreen(scene.quads(scene.particles()[0])[0].center), (rt::Vec2{100, 200}));

    nextFrame();
    endFrame();
    EXPECT_TRUE(scene.particles().empty());

    g->updateParticle(emitter, frameTime, {100, 200}, {});
    g->releaseParticleEmitter(emitter);
    endFrame();
    EXPECT_TRUE(scene.particles().empty());
}

TEST_F(Particles, RunAtFiveTimesTheFrameTimeAndLiveUntilTheLastIsGone) {
    const EmitterHandle emitter = emit(1);
    // Emission lasts one second, and 30 frames pass 150 frame times, so the emitter is no longer
    // active while its last particles live on.
    play(emitter, 30);
    EXPECT_FALSE(g->findParticleEmitter(emitter)->isActive());
    EXPECT_TRUE(g->getParticleAlive(emitter));
    play(emitter, 50);
    EXPECT_FALSE(g->getParticleAlive(emitter));

    // A finished emitter can be started again through its handle. stopParticleEmitter then ends it
    // without waiting for its particles.
    g->setActiveParticle(emitter, true);
    EXPECT_TRUE(g->renderParticle(emitter));
    g->findParticleEmitter(emitter)->stopParticleEmitter();
    EXPECT_FALSE(g->renderParticle(emitter));
    EXPECT_FALSE(g->hasParticleEmitters());
}

TEST_F(Particles, StoppingEmissionDoesNotEndAnEndlessEmitter) {
    const EmitterHandle emitter = emit();
    play(emitter, 10);
    g->findParticleEmitter(emitter)->setAddParticle(false);
    play(emitter, 70);
    // An emitter without particles still counts as alive until its duration has run out, which -1
    // never does.
    EXPECT_EQ(g->findParticleEmitter(emitter)->particleCount(), 0);
    EXPECT_TRUE(g->getParticleAlive(emitter));
}

} // namespace
