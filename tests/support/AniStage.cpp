#include "tests/support/AniStage.h"

namespace test {

AniStage::AniStage() {
    constexpr int dotCount = 10;
    addSheet("dots", dotCount);
    addParticleFile("spark");
}

void AniStage::add(std::string_view fileName, rt::Bytes bytes) {
    assets.add("res/Ani/" + std::string(fileName), std::move(bytes));
}

VXAnimationInfo* AniStage::load(std::string_view name, const gap::File& file) {
    add(std::string(name) + ".gap", gap::bytesOf(file));
    VXAnimationInfo* ani = g->loadAniData(name, 1);
    nextFrame();
    return ani;
}

void AniStage::nextFrame(float seconds) {
    g->m_frameTime = seconds;
    TestGraphics::nextFrame();
}

std::vector<int> AniStage::dots() const {
    std::vector<int> shown;
    for (const rt::Sprite& sprite : scene.sprites())
        shown.push_back(static_cast<int>(sprite.source.x / sprite.source.width));
    return shown;
}

} // namespace test
