#include "runtime/render/OffscreenContext.h"
#include "runtime/render/Renderer.h"
#include "runtime/scene/Scene.h"
#include "tests/support/Paths.h"
#include "tests/support/Process.h"
#include "tools/drive/Recording.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

#include <string_view>

namespace {

// Records the frame that a script of bench/ ends with, into a folder of its name under FOLDER.
drive::RecordedFrame recorded(const std::filesystem::path& folder, std::string_view name) {
    const std::filesystem::path script = test::sourceDir() / "bench" / fmt::format("{}.play", name);
    test::Process drive(fmt::format("sh -c 'cd {} && {} {}'", folder.string(),
                                    (test::buildDir() / "bin/tarn-drive").string(), script.string()));
    const auto [status, output] = drive.finish();
    EXPECT_EQ(status, 0) << output;
    return drive::readRecordedFrame(folder / name);
}

// The pixels that the renderer shades for the frame, each as often as it does.
double shaded(const drive::RecordedFrame& frame) {
    rt::Renderer renderer;
    rt::Scene scene;
    scene.beginFrame();
    for (std::size_t i = 0; i < frame.sprites.size(); ++i)
        scene.add(frame.sprites[i], frame.orders[i]);
    renderer.draw(scene);
    const rt::Coverage coverage = renderer.coverage();
    return coverage.opaque + coverage.blended;
}

// The lab over a battle at stage 40, as the player leaves it open most: light graphics draws the battle's street
// without its scenery, the lab's room still and the header without the dusk over the sky, so that a frame costs less
// than with full graphics. Much of what it leaves out lies under opaque pictures and opaque parts of figures, which
// the depth test never shades anyway: without the scenery and the dusk the frame shades 0.90 of the full one.
TEST(LightGraphics, TheLabOverAStageFortyBattleShadesFewerPixelsThanWithFullGraphics) {
    constexpr double mostOfFull = 0.91;
    const test::TempDir folder;
    const drive::RecordedFrame full = recorded(folder.path(), "scene");
    const drive::RecordedFrame light = recorded(folder.path(), "light");
    const rt::OffscreenContext context;
    const double fullPixels = shaded(full);
    const double lightPixels = shaded(light);
    ASSERT_GT(fullPixels, 0);
    EXPECT_LE(lightPixels / fullPixels, mostOfFull) << lightPixels << " pixels against " << fullPixels;
    EXPECT_LT(light.sprites.size(), full.sprites.size());
}

} // namespace
