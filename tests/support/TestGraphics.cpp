#include "tests/support/TestGraphics.h"

#include "runtime/scene/Font.h"
#include "runtime/scene/Image.h"
#include "tests/support/FileBytes.h"

namespace test {

namespace {

constexpr int imageSide = 40;

} // namespace

rt::Bytes solidPng(int width, int height) {
    return rt::Image(width, height).encodePng();
}

TestGraphics::TestGraphics(Content content) : TestRuntime(content) {
    if (content == Content::None)
        addFixedFiles();
    rt::services().scene = &scene;
    g = VXGraphics::Instance(rt::designWidth, rt::designHeight, 0, rt::designWidth);
    g->setupArrays(scene);
    if (content == Content::RealPack)
        g->loadStrData();
    g->m_deltaTime = g->m_frameTime = frameTime;
}

void TestGraphics::addFixedFiles() {
    assets.add("back.png", solidPng(1, 1));
    for (const std::string_view shader : {"normal.vsh", "normal.fsh", "gray.vsh", "gray.fsh", "white.fsh", "blur.fsh"})
        assets.add(shader, shader);
    const std::filesystem::path font = TARN_FONT;
    assets.add(rt::Font::path, rt::FolderAssets(font.parent_path()).read(font.filename().string()).value());
    addTable("unit_desc", {{0}, {1}, {2}, {3}, {4}}, {{""}, {"K"}, {"M"}, {"B"}, {"T"}});
}

void TestGraphics::endFrame() {
    g->removeUnusedSprite();
}

void TestGraphics::nextFrame() {
    endFrame();
    scene.beginFrame();
    g->m_deltaTime = g->m_frameTime;
}

void TestGraphics::addSheet(std::string_view name, int imageCount) {
    FileBytes file;
    file.text("GB8").u16({imageCount}).u8({1}).u16({imageCount * imageSide, imageSide});
    for (int i = 0; i < imageCount; ++i)
        file.u16({i * imageSide, 0, imageSide, imageSide});
    for (int i = 0; i < imageCount; ++i)
        file.u16({imageSide, imageSide, 0, 0, 0, imageSide / 2, imageSide / 2, 0, 0}).u8({0, 0});
    file.append(solidPng(imageCount * imageSide, imageSide));
    assets.add("res/Ani/" + std::string(name) + ".gid", file.bytes);
}

void TestGraphics::addParticleFile(std::string_view name, int duration) {
    enum Place { Lifespan = 2, StartSize = 5, MaxParticles = 26, Duration, StartColor, OwnsTexture = 49, Count };
    constexpr int one = 100;
    std::array<int, Count> values{};
    values[Lifespan] = 5 * one;
    values[StartSize] = 8 * one;
    values[MaxParticles] = 10;
    values[Duration] = duration * one;
    std::fill_n(values.begin() + StartColor, 4, one);
    values[OwnsTexture] = 1;

    const rt::Bytes picture = solidPng(4, 4);
    FileBytes file;
    file.text("PDD1");
    for (const int value : values)
        file.s32BigEndian({value});
    file.s32BigEndian({static_cast<int>(picture.size())}).append(picture);
    assets.add("res/Ani/" + std::string(name) + ".pdd", file.bytes);
}

std::vector<std::string> TestGraphics::texts() const {
    std::vector<std::string> texts;
    for (const rt::Label& label : scene.labels())
        texts.push_back(label.layout->text());
    return texts;
}

} // namespace test
