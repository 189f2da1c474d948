#pragma once

#include "engine/graphics/EmitterHandle.h"

#include <array>
#include <vector>

// Owns the particle emitters that one playing animation has started.
class EmitterSlots {
public:
    static constexpr int capacity = 10;

    EmitterSlots() = default;
    EmitterSlots(EmitterSlots&& other) noexcept;
    EmitterSlots& operator=(EmitterSlots&& other) noexcept;
    ~EmitterSlots() { release(); }

    void release();

    EmitterHandle& operator[](int slot) { return m_handles[slot]; }
    auto begin() const { return m_handles.begin(); }
    auto end() const { return m_handles.end(); }

private:
    std::array<EmitterHandle, capacity> m_handles{};
};

// Where one instance of an animation is in its row. Its owner holds it by value, resets it when a row starts and
// passes it to `drawAni` once a frame. It can be moved but not copied, since it owns its emitters.
class VXTicker {
public:
    // Loop limits; any other number above 0 is that many plays.
    static constexpr int endless = -1;
    static constexpr int once = 1;

    static constexpr int maxSubStates = 50;

    // Back to the first frame and without emitters. The speed stays.
    void reset(int newLoopLimit = endless);
    // Also of the linked sub-animations.
    void setSpeed(float newSpeed);
    // No new particles appear; the live ones run out.
    void stopParticle();

    // The state of the linked sub-animation in a slot, made on first use and kept across resets.
    VXTicker& subState(int slot);
    // Room for that many sub-states, made before they are needed in the middle of a battle.
    void reserveSubStates(int count) { m_subStates.reserve(static_cast<std::size_t>(count)); }
    // Sends that sub-animation, and those inside it, back to their first frame.
    void rewindSubState(int slot);

    int frame = 0;
    int repeat = 0;    // ticks spent on the frame of a frame-by-frame row
    int time = 0;      // ms played of a key-frame row
    int loopTime = 0;  // ms since its last loop ended
    int loopCount = 0; // plays finished, short of the limit
    int loopLimit = endless;
    float accumulator = 0; // seconds not yet spent on ticks
    // What the last advance played past the end of the row. A reset in the same frame hands it to the row that starts
    // then, so that a chain of rows lasts as long at 30 frames a second as at 60.
    float overrun = 0;
    float carried = 0; // seconds that the next advance plays first
    float speed = 1;
    bool newFrame = true; // the last advance entered `frame`
    bool reversing = false;
    EmitterSlots emitters;

private:
    void rewind();

    std::vector<VXTicker> m_subStates;
};

// A linked sub-animation, and one inside that, keep the same kind of state as the instance.
using SUBANITICKER = VXTicker;
using SUBSUBANITICKER = VXTicker;
