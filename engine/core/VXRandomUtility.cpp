/*
 * Keeps two separate random sequences, the shared one and the synchronized one, each with its last
 * seed stored beside it. Both draw through the same two range functions, which differ only in the
 * engine they are handed.
 */
#include "engine/core/VXRandomUtility.h"

#include "runtime/Services.h"
#include "runtime/device/Clock.h"

namespace {

unsigned seedFromClock() {
    // Whole seconds, so two seedings within the same second start the same sequence.
    return static_cast<unsigned>(std::chrono::floor<std::chrono::seconds>(rt::clock().now()).count());
}

VXRandomUtility::Engine& syncEngine() {
    // Before the first startSynchronize the pointer is null, and draws come from the engine in its
    // default-seeded state.
    auto* started = VXRandomUtility::m_syncRandomEnginePtr;
    return started ? *started : VXRandomUtility::m_syncRandomEngine;
}

} // namespace

VXRandomUtility::Engine VXRandomUtility::m_randomEngine;
unsigned VXRandomUtility::m_seed = 0;
VXRandomUtility::Engine VXRandomUtility::m_syncRandomEngine;
unsigned VXRandomUtility::m_syncSeed = 0;
VXRandomUtility::Engine* VXRandomUtility::m_syncRandomEnginePtr = nullptr;

void VXRandomUtility::initRandomEngine() {
    changeRandomSeed(seedFromClock());
}

void VXRandomUtility::changeRandomSeed(unsigned seed) {
    m_seed = seed;
    m_randomEngine.seed(seed);
}

int VXRandomUtility::getRandomIntValue(int min, int max, Engine& engine) {
    // The distribution requires min <= max, so a reversed range must not reach it.
    return min > max ? min : std::uniform_int_distribution(min, max)(engine);
}

float VXRandomUtility::getRandomFloatValue(float min, float max, Engine& engine) {
    constexpr float perOutput = 0x1p-32f;
    // The top output, 4294967295, becomes 2^32 as a float, so the fraction can be exactly 1 and
    // the result max.
    return min + (max - min) * (static_cast<float>(engine()) * perOutput);
}

void VXRandomUtility::startSynchronize() {
    startSynchronize(seedFromClock());
}

void VXRandomUtility::startSynchronize(unsigned seed) {
    m_syncSeed = seed;
    m_syncRandomEngine.seed(seed);
    m_syncRandomEnginePtr = &m_syncRandomEngine;
}

int VXRandomUtility::getSyncRandomIntValue(const char*, int, int min, int max) {
    return getRandomIntValue(min, max, syncEngine());
}

float VXRandomUtility::getSyncRandomFloatValue(const char*, int, float min, float max) {
    return getRandomFloatValue(min, max, syncEngine());
}
