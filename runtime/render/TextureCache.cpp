/*
 * Decodes and uploads a texture when it is first looked up, and keeps the result under the
 * texture's address until the texture has died and dropDead() runs.
 */
#include "runtime/render/TextureCache.h"

#include "runtime/Log.h"
#include "runtime/scene/Image.h"
#include "runtime/scene/Texture.h"

namespace rt {

namespace {

TextureCache::Uploaded upload(const Image& image) {
    if (image.empty()) {
        log::warning("A damaged picture is not drawn");
        return {};
    }
    return {makeTexture(image.width(), image.height(), GL_RGBA, image.pixels().data()), Opacity(image),
            OpaqueRuns(image), Outline(image)};
}

} // namespace

TextureCache::TextureCache() : m_white(upload(Image(1, 1)).texture) {}

TextureCache::Uploaded& TextureCache::find(const Texture& texture) {
    const auto [entry, isNew] = m_entries.try_emplace(&texture);
    // A picture that could not be decoded keeps its empty entry, so later look-ups neither decode
    // it nor warn again.
    if (isNew)
        entry->second = {texture.weak_from_this(), upload(texture.decodePremultiplied())};
    return entry->second.uploaded;
}

void TextureCache::dropDead() {
    std::erase_if(m_entries, [](const auto& entry) { return entry.second.source.expired(); });
}

} // namespace rt
