#pragma once

#include "runtime/render/GlObject.h"

#include <memory>
#include <unordered_map>

namespace rt {

class Texture;

// The GL side of every texture that has been drawn and still lives.
class TextureCache {
public:
    TextureCache();

    // Uploads it on first use. 0 for a picture that cannot be decoded.
    GLuint nameOf(const Texture& texture);
    GLuint white() const { return m_white.name(); }
    // Call before each frame's look-ups: a new texture may have the address of a dead one.
    void dropDead();

private:
    struct Entry {
        std::weak_ptr<const Texture> source;
        GlTexture uploaded;
    };

    std::unordered_map<const Texture*, Entry> m_entries;
    GlTexture m_white;
};

} // namespace rt
