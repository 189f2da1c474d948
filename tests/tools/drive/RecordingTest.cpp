#include "tools/drive/Recording.h"

#include "runtime/scene/Image.h"
#include "runtime/scene/Scene.h"
#include "runtime/scene/Texture.h"
#include "tests/support/Paths.h"

#include <gmock/gmock.h>

#include <array>
#include <fstream>

namespace {

std::shared_ptr<rt::Texture> textureOf(int width, int height) {
    return rt::Texture::create(rt::Image(width, height, {10, 20, 30, 40}).encodePng());
}

// Every field of a sprite, as the renderer reads it.
auto fieldsOf(const rt::Sprite& sprite) {
    return std::tuple(sprite.source.x, sprite.source.y, sprite.source.width, sprite.source.height, sprite.position.x,
                      sprite.position.y, sprite.anchor.x, sprite.anchor.y, sprite.scale.x, sprite.scale.y,
                      sprite.rotation, sprite.tilt.x, sprite.tilt.y, sprite.planeAngle, sprite.color, sprite.flipX,
                      sprite.flipY, sprite.blend);
}

// Another process draws the frame again from the folder: the same sprites, in the same order, from textures of the
// same pictures; what it cannot use is only counted.
TEST(RecordingTest, AFrameReadsBackAsItWasDrawnAndADamagedOneIsRefused) {
    const auto wide = textureOf(8, 4);
    const auto tall = textureOf(2, 6);
    const rt::Sprite first{.texture = wide.get(), .source = {1, 1, 5, 2}, .position = {100.25f, 1279.5f}};
    const rt::Sprite second{.texture = tall.get(),
                            .source = {0, 0, 2, 6},
                            .position = {-3, 7},
                            .anchor = {0.5f, 1},
                            .scale = {-1.5f, 0.3333f},
                            .rotation = 30,
                            .tilt = {10, -20},
                            .planeAngle = 5,
                            .color = {1, 2, 3, 254},
                            .flipX = true,
                            .flipY = true,
                            .blend = rt::Blend::Additive};
    rt::Scene scene;
    scene.beginFrame();
    scene.add(second, 2);
    scene.add(first, 1);
    scene.add(second, 3);
    scene.addShape(rt::ShapeKind::Fan, std::array<rt::Vec2, 3>{{{0, 0}, {1, 0}, {0, 1}}}, {}, 4);
    const test::TempDir folder;
    drive::recordFrame(scene, folder.path() / "frame");

    const drive::RecordedFrame frame = drive::readRecordedFrame(folder.path() / "frame");
    ASSERT_EQ(frame.sprites.size(), 3u);
    ASSERT_EQ(frame.textures.size(), 2u);
    EXPECT_EQ(frame.orders, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(fieldsOf(frame.sprites[0]), fieldsOf(first));
    EXPECT_EQ(fieldsOf(frame.sprites[1]), fieldsOf(second));
    EXPECT_EQ(frame.sprites[1].texture, frame.sprites[2].texture);
    EXPECT_EQ(frame.sprites[0].texture->width(), 8);
    EXPECT_EQ(frame.sprites[1].texture->height(), 6);
    EXPECT_EQ(frame.others, 1u);

    std::filesystem::remove(folder.path() / "frame" / "texture-1");
    EXPECT_THROW(drive::readRecordedFrame(folder.path() / "frame"), std::runtime_error);
    std::ofstream(folder.path() / "frame" / "frame.json") << R"({"others":0,"textures":[],"sprites":[[0,1]]})";
    EXPECT_THROW(drive::readRecordedFrame(folder.path() / "frame"), std::runtime_error);
    EXPECT_THROW(drive::readRecordedFrame(folder.path() / "nothing"), std::runtime_error);
}

} // namespace
