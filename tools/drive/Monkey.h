#pragma once

#include "runtime/Geometry.h"

#include <cstdint>
#include <random>

namespace drive {

class Session;

// Makes random gestures, most of them on live buttons. It never confirms quitting.
class Monkey {
public:
    explicit Monkey(Session& session);

    void play(std::int64_t gestures);

private:
    void makeGesture();
    void tapButton();
    void holdButton();
    void tapAnywhere();
    void dragAnywhere();
    void dragZombie();
    void turnWheel();
    void pressBack();
    void idle();
    void leaveForAWhile();

    // From 0 to just below the limit. The standard distributions differ between libraries, and a run must not.
    std::size_t below(std::size_t limit) { return m_random() % limit; }
    float between(float least, float most);
    rt::Vec2 anyPoint();
    rt::Vec2 anyButton();

    Session& m_session;
    std::mt19937 m_random; // its own, so that the game's draws are as in any other run
};

} // namespace drive
