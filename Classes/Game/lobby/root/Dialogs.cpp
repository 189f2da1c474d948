/*
 * Opens the lobby's reward popups and yes-or-no boxes. A RewardPopup value selects one of four
 * reward canvases, and giveReward fills and opens it, while doGiveReward is the separate step that
 * puts a reward into the user data.
 */
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/PopupManager.h"
#include "content/strings/lobby.h"
#include "content/strings/player.h"

RewardCanvas& LobbyManager::rewards(RewardPopup popup) {
    switch (popup) {
    case RewardPopup::Buy: return m_buyRewards;
    case RewardPopup::Special: return m_specialRewards;
    case RewardPopup::GoldenKey: return m_goldenKeyRewards;
    default: return m_normalRewards;
    }
}

void LobbyManager::giveReward(RewardPopup popup, int id, const VXInteger& amount, std::string_view title) {
    // Emptied first, so the popup shows this reward alone.
    rewards(popup).reset();
    rewards(popup).add(id, amount);
    rewards(popup).open(title);
}

void LobbyManager::doGiveReward(const REWARD_INFO& reward, UserDataManagerBase* user) {
    (user ? *user : userData()).addItem(reward);
}

void LobbyManager::drawGoldenKeyRewadCanvas() {
    const bool summoning = m_lobbyZombieLab && m_lobbyZombieLab.screen()->m_state == ZombieLabView::Summon;
    // Held back while the other two popups are pending or the lab shows a summon, so they do not
    // overlap.
    if (!m_buyRewards.isPending() && !m_specialRewards.isPending() && !summoning)
        m_goldenKeyRewards.draw();
}

void LobbyManager::doJewelUseYesNoPopup(int price, std::function<void()> action) {
    PopupManager::Instance()->ask(fillConversion(uiText(str::lobby::spendJewels), std::to_string(price)),
                                  std::move(action));
}

void LobbyManager::doGoJewelShopPopup() {
    PopupManager::Instance()->ask(uiText(str::player::notEnoughJewels), [this] { doGoJewelShop(); });
}

void LobbyManager::doGoJewelShop() {
    // The main screen exists only between finishLoading and retireScreens.
    if (m_lobbyMain)
        m_lobbyMain->goToJewelShop();
}
