#pragma once

#include "engine/graphics/VXGraphics.h"
#include "runtime/scene/Scene.h"
#include "tests/support/TestRuntime.h"

namespace test {

// A PNG of one colour.
rt::Bytes solidPng(int width, int height);

// A test runtime with the drawing layer set up on a 720 × 1280 scene, at 60 frames a second. Nothing is rasterised:
// tests look at the scene's records. The layer is a singleton, so a test makes only one of these.
class TestGraphics : public TestRuntime {
public:
    static constexpr float frameTime = 1.0f / 60;

    explicit TestGraphics(Content content = Content::None);

    // Ends the frame, which adds its particles to the scene, and keeps the scene to be looked at.
    void endFrame();
    // Ends the frame and begins an empty one.
    void nextFrame();

    // Adds "res/Ani/NAME.gid" with images of 40 × 40 side by side, each with its pivot at the centre.
    void addSheet(std::string_view name, int imageCount);
    // Adds "res/Ani/NAME.pdd" with ten particles that live 5 units of particle time; a negative duration is endless.
    void addParticleFile(std::string_view name, int duration = -1);

    // A position of the scene as the game counts it, from the top left.
    static rt::Vec2 onScreen(rt::Vec2 position) { return {position.x, rt::designHeight - position.y}; }
    // The texts of this frame's labels, in the order drawn.
    std::vector<std::string> texts() const;

    rt::Scene scene;
    VXGraphics* g = nullptr;

private:
    void addFixedFiles();
};

} // namespace test
