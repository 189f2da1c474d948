/*
 * Shows a face as one still picture. Loading goes from the atlas file to the picture named in it
 * and then to a texture, and drawing adds that texture as a sprite to the current layer of
 * VXGraphics.
 */
#include "engine/graphics/SkeletonFace.h"

#include "engine/core/VXFile.h"
#include "engine/graphics/VXGraphics.h"
#include "runtime/ContentMisses.h"
#include "runtime/scene/Scene.h"
#include "runtime/scene/Texture.h"

#include <fmt/format.h>

namespace {

constexpr std::string_view folder = "res/Ani/";
constexpr std::string_view lineEnds = "\r\n";
constexpr float faceScale = 0.3f;

// An atlas begins with the name of its picture.
std::string pictureName(const rt::Bytes& atlas) {
    std::string text(atlas.begin(), atlas.end());
    // Leading line ends are skipped. A text of nothing else becomes empty, and so does the name.
    text.erase(0, text.find_first_not_of(lineEnds));
    return text.substr(0, text.find_first_of(lineEnds));
}

} // namespace

void SkeletonFace::load(int variant) {
    const auto atlas = VXFile::readResource(fmt::format("face0{}.atlas", variant), folder);
    const auto picture = atlas ? VXFile::readResource(pictureName(*atlas), folder) : std::nullopt;
    // A failure at any of the three steps ends in null, which also drops the picture of an earlier
    // load.
    m_picture = picture ? rt::Texture::create(*picture) : nullptr;
    if (!m_picture)
        rt::contentMiss("skeleton face {}", variant);
}

void SkeletonFace::draw(rt::Vec2 point, bool mirrored) const {
    VXGraphics& g = *VXGraphics::Instance();
    if (!m_picture || !g.m_drawEnabled || !g.m_layer)
        return;
    rt::Sprite sprite;
    sprite.texture = m_picture.get();
    sprite.source = {0, 0, static_cast<float>(m_picture->width()), static_cast<float>(m_picture->height())};
    // The layer's y runs upwards, so y is flipped; the anchor at the middle of the bottom edge
    // then makes the face stand on the point.
    sprite.position = {point.x, g.m_height - point.y};
    sprite.anchor = {0.5f, 0};
    sprite.scale = rt::Vec2{faceScale, faceScale} * g.m_scale;
    sprite.flipX = mirrored;
    g.m_layer->add(sprite, g.m_drawOrder++);
}
