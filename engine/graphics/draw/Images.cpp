/*
 * Turns an image of a sheet, either bare or as an animation object, into a sprite and submits it.
 * Both addVertices forms combine position, size, tint and alpha with m_aniState, then leave
 * texture, source area, anchor and blending to submitImage. Linked objects arrive with a computed
 * pose, while stored ones are placed here first.
 */
#include "engine/graphics/VXGraphics.h"

#include "engine/graphics/VXAnimationInfo.h"
#include "runtime/ContentMisses.h"

#include <cmath>
#include <numbers>

namespace {

struct Placement {
    rt::Vec2 offset;
    float rotation = 0;
};

// Turns the offset through polar form and keeps its length: (10, 0) turned by 90 degrees becomes
// about (0, 10).
rt::Vec2 turned(rt::Vec2 offset, float degrees) {
    const float length = std::hypot(offset.x, offset.y);
    const float angle = std::atan2(offset.y, offset.x) + degrees * std::numbers::pi_v<float> / 180;
    return {length * std::cos(angle), length * std::sin(angle)};
}

// What the key-frame pass does for interpolated values, done here for stored ones.
Placement placeStored(const AniPose& pose, const AniState& state) {
    Placement placed{pose.position * state.size, pose.rotation};
    if (state.rotation != 0)
        placed = {turned(placed.offset, state.rotation), placed.rotation + state.rotation};
    // Mirroring comes after the turn, so it also reverses the turn: offset (10, 0) with rotation
    // 30 becomes (-10, 0) with -30.
    if (state.flip)
        placed = {{-placed.offset.x, placed.offset.y}, -placed.rotation};
    return placed;
}

void rotate(rt::Sprite& sprite, const VXAniObjInfo& object, float degrees) {
    // Without a tilt a plain rotation is enough; otherwise the angle goes into planeAngle with its
    // sign reversed.
    if (object.tiltX == 0 && object.tiltY == 0) {
        sprite.rotation = degrees;
        return;
    }
    sprite.tilt = {static_cast<float>(object.tiltX), static_cast<float>(-object.tiltY)};
    sprite.planeAngle = -degrees;
}

// Falls back to the index itself when the image is missing or has no replacement for this costume.
// The costume is used as an array index, so the caller has to check its range first.
int imageInCostume(const VXGid& sheet, int index, int costume) {
    const VXImage* image = sheet.image(index);
    return image && image->costumes[costume] != VXImage::ownImage ? image->costumes[costume] : index;
}

} // namespace

void VXGraphics::addVertices(const VXGid* sheet, int image, float x, float y) {
    if (!sheet || !canDrawSprite())
        return;
    const float scale = m_aniState.size * sheet->scale;
    rt::Sprite sprite{.position = toScene(x, y),
                      .scale = {scale, scale},
                      .color = colorBytes(m_aniState.tint.active ? m_aniState.tint.factors : AniTint{}, m_alpha.value),
                      .flipX = m_aniState.flip};
    submitImage(*sheet, image, sprite);
}

void VXGraphics::addVertices(const VXGid* sheet, const VXAniObjInfo& object, float x, float y, bool linked) {
    if (!sheet || !canDrawSprite() || m_aniState.costume >= VXImage::costumeCount)
        return;
    // A linked object's current pose already includes the state's rotation and flip, so applying
    // placeStored to it would count them twice.
    const AniPose& pose = linked ? object.current : object.stored;
    const Placement placed = linked ? Placement{pose.position, pose.rotation} : placeStored(pose, m_aniState);
    // The mirrorings along x cancel out: a mirrored object in a flipped animation is drawn
    // unflipped.
    rt::Sprite sprite{.position = toScene(x + placed.offset.x, y + placed.offset.y),
                      .scale = pose.scale * m_aniState.size * sheet->scale,
                      .color = colorBytes(pose.tint * m_aniState.tint.factors, pose.alpha * m_alpha.value),
                      .flipX = m_aniState.flip != object.mirrorX,
                      .flipY = object.mirrorY};
    rotate(sprite, object, placed.rotation);
    submitImage(*sheet, imageInCostume(*sheet, object.item, m_aniState.costume), sprite);
}

void VXGraphics::submitImage(const VXGid& sheet, int index, rt::Sprite& sprite) {
    const VXImage* image = sheet.image(index);
    if (!image) {
        // A sheet that is not loaded yet is expected to lack images, so only a loaded one reports
        // a miss.
        if (sheet.loaded)
            rt::contentMiss("image {} of sheet {}", index, sheet.name);
        return;
    }
    // A packed sheet keeps all its images in the first one's texture, and rectangles tells them
    // apart by index.
    sprite.texture = (sheet.isPacked() ? sheet.images.front() : *image).texture.get();
    if (!sprite.texture)
        return;
    sprite.source = sheet.isPacked() ? sheet.rectangles[index] : rt::Rect{0, 0, image->width, image->height};
    // The anchor is a fraction of the image and has to follow the flip: 0.2 becomes 0.8.
    sprite.anchor = {sprite.flipX ? 1 - image->anchor.x : image->anchor.x,
                     sprite.flipY ? 1 - image->anchor.y : image->anchor.y};
    sprite.blend = image->additive ? rt::Blend::Additive : rt::Blend::Normal;
    setShader(sprite, m_aniState.shader);
    submit(sprite);
}
