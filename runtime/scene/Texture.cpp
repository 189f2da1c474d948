/*
 * Reads only the size from the image header when a texture is made and keeps a copy of the encoded
 * bytes, so each call for pixels decodes them anew.
 */
#include "runtime/scene/Texture.h"

#include "runtime/scene/Image.h"

#include <stb_image.h>

#include <utility>

namespace rt {

std::shared_ptr<Texture> Texture::create(ByteView encoded) {
    int width = 0;
    int height = 0;
    // stb_image takes the length as an int, so larger data is refused before the cast could cut
    // it.
    if (encoded.empty() || !std::in_range<int>(encoded.size()) ||
        !stbi_info_from_memory(encoded.data(), static_cast<int>(encoded.size()), &width, &height, nullptr))
        return nullptr;
    if (width < 1 || height < 1 || width > maxSide || height > maxSide)
        return nullptr;
    return std::make_shared<Texture>(Key{}, encoded, width, height);
}

Texture::Texture(Key, ByteView encoded, int width, int height)
    : m_encoded(encoded.begin(), encoded.end()), m_width(width), m_height(height) {}

Image Texture::decodePremultiplied() const {
    Image image = Image::decode(m_encoded);
    for (Color& pixel : image.pixels())
        pixel = premultiplied(pixel);
    return image;
}

} // namespace rt
