/*
 * Turns encoded pictures into RGBA pixels and pixels into PNG bytes through the stb libraries,
 * with an empty result standing for failure.
 */
#include "runtime/scene/Image.h"

#include <stb_image.h>
#include <stb_image_write.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <utility>

namespace rt {

static_assert(sizeof(Color) == STBI_rgb_alpha, "pixels are handed to libraries as RGBA bytes");

Image::Image(int width, int height, Color fill)
    : m_width(width), m_height(height), m_pixels(static_cast<std::size_t>(width) * height, fill) {}

Image Image::decode(ByteView encoded) {
    // stb takes the length as an int, so a larger buffer is refused instead of being cut by the
    // cast.
    if (encoded.empty() || !std::in_range<int>(encoded.size()))
        return {};
    int width = 0;
    int height = 0;
    const std::unique_ptr<stbi_uc, void (*)(void*)> decoded(
        stbi_load_from_memory(encoded.data(), static_cast<int>(encoded.size()), &width, &height, nullptr,
                              STBI_rgb_alpha),
        stbi_image_free);
    if (!decoded)
        return {};
    Image image(width, height);
    // Four channels were asked for whatever the picture holds, so both buffers have the same size:
    // 24 bytes for 2 by 3 pixels.
    std::memcpy(static_cast<void*>(image.m_pixels.data()), decoded.get(), image.pixels().size_bytes());
    return image;
}

Bytes Image::encodePng() const {
    Bytes png;
    // Captures nothing, since stb takes a plain function pointer; the bytes to append to travel
    // through the context.
    const auto append = [](void* context, void* data, int size) {
        Bytes& bytes = *static_cast<Bytes*>(context);
        const auto* first = static_cast<const std::uint8_t*>(data);
        bytes.insert(bytes.end(), first, first + size);
    };
    if (!empty())
        stbi_write_png_to_func(append, &png, m_width, m_height, STBI_rgb_alpha, m_pixels.data(), 0);
    return png;
}

bool Image::writePng(const std::filesystem::path& file) const {
    const Bytes png = encodePng();
    if (png.empty())
        return false;
    std::ofstream output(file, std::ios::binary);
    output << textOf(png);
    // Closing writes out what is still buffered, so a failure there also shows in the result.
    output.close();
    return output.good();
}

} // namespace rt
