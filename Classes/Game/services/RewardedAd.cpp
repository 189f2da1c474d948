#include "Game/services/RewardedAd.h"

#include "content/art/loading/marks.h"
#include "engine/graphics/VXGraphics.h"
#include "runtime/Services.h"
#include "runtime/scene/FrameLoop.h"

void RewardedAd::beginLoading() {
    m_loading = true;
    m_loadingClock.reset();
}

void RewardedAd::payIfEarned() {
    if (!m_rewardEarned || !m_action)
        return;
    m_rewardEarned = false;
    std::exchange(m_action, {})();
    // What an ad paid for goes to the disk with this frame, like a purchase with jewels.
    rt::frameLoop().saveSoon();
}

void RewardedAd::drawLoadingMark(rt::Vec2 point) {
    VXGraphics* g = VXGraphics::Instance();
    g->drawAni(g->findAnimation(art::loading::name), point, art::loading::wait::row, &m_loadingClock);
}
