#include "bench/LeastShading.h"

#include "runtime/render/Tessellator.h"
#include "runtime/scene/Image.h"
#include "runtime/scene/Scene.h"
#include "runtime/scene/Texture.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace bench {

namespace {

constexpr std::uint8_t solid = 255;

// What a sprite shows at one point of its picture.
enum class Sampled { Nothing, Translucent, Opaque };

// The texels that linear filtering mixes at (x, y), in texels from the picture's top left, with edges clamped: the
// first of each pair and, where it weighs anything, the second.
Sampled sample(const rt::Image& picture, float x, float y) {
    const auto texels = [](float at, int side, int(&found)[2]) {
        const float from = std::floor(at - 0.5f);
        const bool both = at - 0.5f > from;
        found[0] = std::clamp(static_cast<int>(from), 0, side - 1);
        found[1] = std::clamp(static_cast<int>(from) + (both ? 1 : 0), 0, side - 1);
    };
    int columns[2], rows[2];
    texels(x, picture.width(), columns);
    texels(y, picture.height(), rows);
    bool anyColour = false, allOpaque = true;
    for (const int row : rows) {
        for (const int column : columns) {
            const std::uint8_t alpha = picture.at(column, row).a;
            anyColour |= alpha > 0;
            allOpaque &= alpha == solid;
        }
    }
    return allOpaque ? Sampled::Opaque : anyColour ? Sampled::Translucent : Sampled::Nothing;
}

// Where the point lies in the picture that the sprite shows, in texels from its top left.
struct PictureMap {
    explicit PictureMap(const rt::Sprite& sprite) : sprite(sprite), quad(rt::quadOf(sprite)) {
        determinant = quad.right.x * quad.up.y - quad.right.y * quad.up.x;
    }

    // False where the point lies outside the sprite's quad.
    bool find(rt::Vec2 point, float& x, float& y) const {
        if (determinant == 0)
            return false;
        const rt::Vec2 offset = point - quad.corner;
        float across = (offset.x * quad.up.y - offset.y * quad.up.x) / determinant;
        float up = (quad.right.x * offset.y - quad.right.y * offset.x) / determinant;
        if (across < 0 || across >= 1 || up < 0 || up >= 1)
            return false;
        if (sprite.flipX)
            across = 1 - across;
        if (!sprite.flipY)
            up = 1 - up;
        const rt::Rect source = sprite.source;
        // A single texel is stretched as a plain colour.
        x = source.width == 1 ? source.x + 0.5f : source.x + across * source.width;
        y = source.height == 1 ? source.y + 0.5f : source.y + up * source.height;
        return true;
    }

    const rt::Sprite& sprite;
    rt::Quad quad;
    float determinant = 0;
};

// The pixels of the screen that the quad may touch, as [left, right) and [bottom, top).
struct PixelBounds {
    explicit PixelBounds(const rt::Quad& quad) {
        const rt::Vec2 corners[] = {quad.corner, quad.corner + quad.right, quad.corner + quad.up,
                                    quad.corner + quad.right + quad.up};
        float lowX = corners[0].x, highX = lowX, lowY = corners[0].y, highY = lowY;
        for (const rt::Vec2 corner : corners) {
            lowX = std::min(lowX, corner.x), highX = std::max(highX, corner.x);
            lowY = std::min(lowY, corner.y), highY = std::max(highY, corner.y);
        }
        left = std::clamp(static_cast<int>(std::floor(lowX)), 0, rt::designWidth);
        right = std::clamp(static_cast<int>(std::ceil(highX)), 0, rt::designWidth);
        bottom = std::clamp(static_cast<int>(std::floor(lowY)), 0, rt::designHeight);
        top = std::clamp(static_cast<int>(std::ceil(highY)), 0, rt::designHeight);
    }

    int left = 0, right = 0, bottom = 0, top = 0;
};

bool replacesWhereOpaque(const rt::Sprite& sprite) {
    return sprite.blend == rt::Blend::Normal && sprite.program == rt::ProgramId::BuiltIn && sprite.color.a == solid;
}

} // namespace

// From the topmost sprite down, each pixel counts until a sprite is opaque there.
rt::Coverage leastShading(const rt::Scene& scene) {
    std::vector<bool> hidden(static_cast<std::size_t>(rt::designWidth) * rt::designHeight);
    std::map<const rt::Texture*, rt::Image> pictures;
    rt::Coverage least;
    const auto items = scene.items();
    for (auto item = items.rbegin(); item != items.rend(); ++item) {
        if (item->kind != rt::Scene::Kind::Sprite)
            continue;
        const rt::Sprite& sprite = scene.sprites()[item->index];
        if (sprite.color.a == 0)
            continue;
        auto known = pictures.find(sprite.texture);
        if (known == pictures.end())
            known = pictures.emplace(sprite.texture, sprite.texture->decodePremultiplied()).first;
        const rt::Image& picture = known->second;
        if (picture.width() == 0)
            continue;
        // A program of the game's own may colour any pixel of the quad.
        const bool builtIn = sprite.program == rt::ProgramId::BuiltIn;
        const bool canHide = replacesWhereOpaque(sprite);
        const PictureMap map(sprite);
        const PixelBounds bounds(map.quad);
        for (int y = bounds.bottom; y < bounds.top; ++y) {
            for (int x = bounds.left; x < bounds.right; ++x) {
                const auto pixel = static_cast<std::size_t>(y) * rt::designWidth + x;
                float u = 0, v = 0;
                if (hidden[pixel] || !map.find({x + 0.5f, y + 0.5f}, u, v))
                    continue;
                const Sampled sampled = builtIn ? sample(picture, u, v) : Sampled::Translucent;
                if (sampled == Sampled::Opaque && canHide) {
                    hidden[pixel] = true;
                    ++least.opaque;
                } else if (sampled != Sampled::Nothing) {
                    ++least.blended;
                }
            }
        }
    }
    return least;
}

} // namespace bench
