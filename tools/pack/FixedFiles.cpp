/*
 * Puts into the pack what needs no conversion: shaders go in byte for byte, the white texture is
 * made in memory, and the font is linked.
 */
#include "tools/pack/FixedFiles.h"

#include "tools/pack/core/Build.h"

#include <stb_image_write.h>

namespace pack {

namespace {

Bytes whitePng() {
    constexpr int side = 4;
    constexpr int channels = 4;
    // With 0xff in all four channels each pixel is opaque white.
    const Bytes pixels(side * side * channels, 0xff);
    const auto append = [](void* context, void* data, int size) {
        std::copy_n(static_cast<const std::uint8_t*>(data), size, std::back_inserter(*static_cast<Bytes*>(context)));
    };
    Bytes png;
    stbi_write_png_to_func(append, &png, side, side, channels, pixels.data(), side * channels);
    return png;
}

} // namespace

void compileFixedFiles(Build& build) {
    for (const fs::path& shader : build.sources("shaders"))
        build.emit(shader.filename(), readBytes(shader));
    build.emit("back.png", whitePng());
    build.emitLink("fonts/NotoSansCJK-Bold.ttc", build.options().font);
}

} // namespace pack
