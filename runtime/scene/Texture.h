#pragma once

#include "runtime/Bytes.h"

#include <memory>

namespace rt {

class Image;

// A picture for sprites and particles. It stays encoded until a renderer wants its pixels,
// so it needs no GL and is cheap to load in play that nobody watches.
class Texture : public std::enable_shared_from_this<Texture> {
    struct Key {};

public:
    static constexpr int maxSide = 4096;

    // Null unless the bytes begin as an image (PNG, JPEG, ...) of at most `maxSide` each way.
    static std::shared_ptr<Texture> create(ByteView encoded);

    Texture(Key, ByteView encoded, int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }

    // Colours multiplied by their alpha; empty if the picture turns out to be damaged.
    Image decodePremultiplied() const;
    // The bytes that it was made from.
    ByteView encoded() const { return m_encoded; }

private:
    Bytes m_encoded;
    int m_width = 0;
    int m_height = 0;
};

} // namespace rt
