#pragma once

#include <random>

// The game's random numbers, all from one shared engine; for the frame thread only.
//
// VXMath::Instance reseeds that engine from the clock on its first call, so a repeatable run seeds it with
// seedRandomEngine (VXMath.h), which makes that call first.
class VXRandomUtility {
public:
    using Engine = std::mt19937;

    static Engine m_randomEngine;
    static unsigned m_seed;
    static Engine m_syncRandomEngine;
    static unsigned m_syncSeed;
    static Engine* m_syncRandomEnginePtr;

    VXRandomUtility() = delete;

    // Reseeds the shared engine from the clock.
    static void initRandomEngine();
    static void changeRandomSeed(unsigned seed);

    // Both ends are included; min > max gives min without a draw.
    static int getRandomIntValue(int min, int max, Engine& engine = m_randomEngine);
    // Both ends are included; takes exactly one output of the engine.
    static float getRandomFloatValue(float min, float max, Engine& engine = m_randomEngine);

    // A second sequence, which other draws do not disturb. The file and line only say who asks.
    static void startSynchronize();
    static void startSynchronize(unsigned seed);
    static int getSyncRandomIntValue(const char* file, int line, int min, int max);
    static float getSyncRandomFloatValue(const char* file, int line, float min, float max);
};
