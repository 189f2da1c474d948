#pragma once

#include <cstdint>

// Names a particle emitter. Numbers are never reused, so the handle of a released emitter finds nothing.
struct EmitterHandle {
    std::uint64_t number = 0;

    // Whether it ever named an emitter; `VXGraphics::isParticleAlive` says whether it still does.
    explicit operator bool() const { return number != 0; }
    friend constexpr bool operator==(EmitterHandle, EmitterHandle) = default;
};
