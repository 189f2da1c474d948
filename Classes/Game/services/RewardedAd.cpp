#include "Game/services/RewardedAd.h"

#include "content/art/loading/marks.h"
#include "engine/graphics/VXGraphics.h"

void RewardedAd::beginLoading() {
    m_loading = true;
    m_loadingClock.reset();
}

void RewardedAd::payIfEarned() {
    if (!m_rewardEarned || !m_action)
        return;
    m_rewardEarned = false;
    std::exchange(m_action, {})();
}

void RewardedAd::drawLoadingMark(rt::Vec2 point) {
    VXGraphics* g = VXGraphics::Instance();
    g->drawAni(g->findAnimation(art::loading::name), point, art::loading::wait::row, &m_loadingClock);
}
