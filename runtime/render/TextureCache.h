#pragma once

#include "runtime/render/GlObject.h"
#include "runtime/render/Opacity.h"
#include "runtime/render/OpaqueRuns.h"
#include "runtime/render/Outline.h"

#include <memory>
#include <unordered_map>

namespace rt {

class Texture;

// The GL side of every texture that has been drawn and still lives.
class TextureCache {
public:
    struct Uploaded {
        GlTexture texture; // 0 for a picture that cannot be decoded
        Opacity opacity;
        OpaqueRuns opaqueRuns;
        Outline outline;
    };

    TextureCache();

    // Uploads it on first use.
    Uploaded& find(const Texture& texture);
    GLuint nameOf(const Texture& texture) { return find(texture).texture.name(); }
    GLuint white() const { return m_white.name(); }
    // Call before each frame's look-ups: a new texture may have the address of a dead one.
    void dropDead();

private:
    struct Entry {
        std::weak_ptr<const Texture> source;
        Uploaded uploaded;
    };

    std::unordered_map<const Texture*, Entry> m_entries;
    GlTexture m_white;
};

} // namespace rt
