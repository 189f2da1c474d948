/*
 * Decodes image bytes into a texture held through a shared pointer.
 */
#include "engine/graphics/VXImage.h"

#include "runtime/scene/Texture.h"

void VXImage::loadTexture(rt::ByteView encoded) {
    texture = rt::Texture::create(encoded);
}
