#pragma once

#include "tests/support/GapBytes.h"
#include "tests/support/TestGraphics.h"

namespace test {

// Test graphics with a sheet "dots" and a particle file "spark" for animations to name.
class AniStage : public TestGraphics {
public:
    AniStage();

    // Adds a file to the animations' folder.
    void add(std::string_view fileName, rt::Bytes bytes);
    // Adds the file, loads it and starts a new frame.
    VXAnimationInfo* load(std::string_view name, const gap::File& file);
    void nextFrame(float seconds = frameTime);

    // Which of the dots this frame has drawn, in order.
    std::vector<int> dots() const;
    rt::Vec2 spriteAt(std::size_t index) const { return onScreen(scene.sprites()[index].position); }
};

} // namespace test
