/*
 * Passes the lobby's calls on to the screens that the lobby root holds. makeScreens() fills those
 * holders and has to run before the other calls, nearly all of which dereference a holder without
 * a check. Nothing is stored here, so each call finds its screen through lobbyRoot() again.
 */
#include "Game/screens/ScreenLinks.h"

#include "Game/lobby/LobbyManager.h"
#include "Game/screens/LobbyCommand.h"
#include "Game/screens/LobbyHeroBattle.h"
#include "Game/screens/LobbyLab.h"
#include "Game/screens/LobbyParty.h"
#include "Game/screens/LobbyRecruit.h"
#include "Game/screens/LobbyReturn.h"
#include "Game/screens/LobbyShop.h"
#include "Game/screens/LobbySubway.h"
#include "Game/screens/LobbyWorldBoss.h"
#include "Game/screens/LobbyWorldMap.h"
#include "Game/screens/LobbyZombieLab.h"

namespace {

LobbyZombieLab& zombieLab() {
    return *lobbyRoot().m_lobbyZombieLab;
}

LobbyShop& shop() {
    return *lobbyRoot().m_lobbyShop;
}

} // namespace

// Works on the root it is given, while the other methods ask lobbyRoot().
void ScreenLinks::makeScreens(LobbyManager& root) {
    root.m_lobbyCommand.make();
    root.m_lobbyParty.make();
    root.m_lobbyWorldMap.make();
    root.m_lobbyLab.make();
    root.m_lobbySubway.make();
    root.m_lobbyZombieLab.make();
    root.m_lobbyReturn.make();
    root.m_lobbyRecruit.make();
    // The user data must already hold its world boss info, since this screen's constructor loads
    // it.
    root.m_lobbyWorldBoss.make();
    root.m_lobbyShop.make();
    root.m_lobbyHeroBattle.make();
}

// Sets only the target. The offset at which the row is drawn is a separate field of the lab.
void ScreenLinks::setLabOccupancyTarget(float target) {
    zombieLab().m_occupancyTarget = target;
}

void ScreenLinks::doArrageZombies() {
    zombieLab().doArrageZombies();
}

void ScreenLinks::clearMergeInfoEffects() {
    zombieLab().clearMergeInfoEffects();
}

void ScreenLinks::initFeverGauge() {
    zombieLab().initFeverGauge();
}

void ScreenLinks::doButtonOpenChest() {
    zombieLab().doButtonOpenChest();
}

void ScreenLinks::doShowAdMergePrison() {
    zombieLab().doShowAdMergePrison();
}

bool ScreenLinks::hasHeroBattleOverlay() const {
    return lobbyRoot().m_lobbyHeroBattle->hasOverlay();
}

std::optional<std::array<std::string, 2>> ScreenLinks::packageTexts(int packageId) const {
    return shop().packageTexts(packageId);
}

void ScreenLinks::setShowProduct(int packageId, int secondPackageId) {
    shop().setShowProduct(packageId, secondPackageId);
}

// Leaves a flag for the shop to read and does not open the shop itself.
void ScreenLinks::openShopOnJewelTab(bool onJewels) {
    shop().m_openOnJewelTab = onJewels;
}

void ScreenLinks::showNextSubwayStage() {
    lobbyRoot().m_lobbySubway->doButtonNextStage();
}

void ScreenLinks::showReturnCostumes() {
    lobbyRoot().m_lobbyReturn->doButtonCostume();
}

// Without a map the call does nothing, and the keys are not kept for later.
void ScreenLinks::giveGoldenKeyReward(int keys) {
    if (LobbyWorldMap* map = lobbyRoot().m_lobbyWorldMap.get())
        map->doButtonGiveGoldenReward(keys);
}
