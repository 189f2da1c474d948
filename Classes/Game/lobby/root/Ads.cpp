/*
 * Passes the lobby's ad requests on to adRouter; when an offer is due, showAD opens the package
 * popup in place of the ad and does not hand the action on.
 */
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/services/AdRouter.h"
#include "Game/services/PluginAdMob.h"
#include "engine/graphics/ScopedState.h"

void LobbyManager::showAD(const std::function<void()>& action, std::string_view placementType) {
    if (adRouter::isOfferDue(placementType))
        m_lobbyMain->doShowADRmovePackagePopup();
    else
        adRouter::show(action, placementType);
}

void LobbyManager::drawADLoading(rt::Vec2 point) {
    constexpr float markSize = 0.6f;
    // The smaller size ends with this function.
    const ScopedAniSize small(m_graphics, markSize);
    PluginAdMob::Instance()->drawLoading(point);
}

void LobbyManager::showBottomAD2() {
    adRouter::showBanner();
}

void LobbyManager::hideBottomAD2() {
    adRouter::hideBanner();
}
