#pragma once

#include "engine/graphics/VXImage.h"
#include "runtime/scene/ParticleSystem.h"

#include <string>
#include <string_view>

// A particle effect, as read from a ".pdd" file; one slot of the particle cache.
class VXParticleData {
public:
    // Reads the named file and gains a holder. False, and no change, when there is no such file.
    bool load(std::string_view fileName, float scale);
    // The same from a file's bytes; any bytes are safe. Lengths are multiplied by `scale`.
    void read(rt::ByteView file, std::string_view fileName, float scale);
    // One holder fewer; after the last the slot is empty.
    void release();

    // Whether an emitter made from it could show anything.
    bool canEmit() const;

    int loadCount = 0;
    bool loaded = false;
    rt::ParticleDescription description;
    bool additive = false;
    VXImage image;
    bool ownsTexture = false;
    std::string name;
};
