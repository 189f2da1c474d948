#include "runtime/scene/Scene.h"

#include "runtime/scene/Image.h"
#include "runtime/scene/Texture.h"

#include <gmock/gmock.h>

namespace {

std::shared_ptr<rt::Texture> smallTexture() {
    return rt::Texture::create(rt::Image(2, 2).encodePng());
}

rt::Sprite spriteOf(const rt::Texture& texture) {
    return {.texture = &texture, .source = {0, 0, 2, 2}};
}

// A frame keeps each texture that it draws alive, once, until the next frame begins; another scene's frames in between
// change nothing about that.
TEST(SceneTest, HoldsEachTextureOfItsFrameOnceUntilTheNext) {
    rt::Scene scene;
    rt::Scene other;
    std::shared_ptr<rt::Texture> first = smallTexture();
    const std::shared_ptr<rt::Texture> second = smallTexture();
    const std::weak_ptr<rt::Texture> firstSeen = first;

    for (int frame = 0; frame < 2; ++frame) {
        scene.beginFrame();
        other.beginFrame();
        for (int copy = 0; copy < 3; ++copy) {
            scene.add(spriteOf(*first), copy);
            other.add(spriteOf(*first), copy);
            scene.add(spriteOf(*second), copy);
        }
        EXPECT_EQ(scene.textures().size(), 2u);
        EXPECT_EQ(other.textures().size(), 1u);
    }
    first.reset();
    EXPECT_FALSE(firstSeen.expired());
    scene.beginFrame();
    other.beginFrame();
    EXPECT_TRUE(firstSeen.expired());
    EXPECT_TRUE(scene.textures().empty());
}

} // namespace
