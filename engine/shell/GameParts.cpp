/*
 * Answers the shell by passing each question on to one of the game's singletons: the HUD, the
 * lobby, the popups or the player's data. The adapter copies nothing from them, so an answer
 * reflects the state at the moment of the call. The shell receives it as a plain GameParts and
 * needs none of the game's headers.
 */
#include "engine/shell/GameParts.h"

#include "Game/battle/InGameUI.h"
#include "Game/data/UserDataManager.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/PopupManager.h"
#include "Game/screens/LobbyParty.h"
#include "Game/screens/LobbyZombieLab.h"
#include "Game/services/PluginAdFacebook.h"
#include "Game/services/PluginAdMob.h"
#include "Game/services/PluginAdUnity.h"
#include "Game/services/PluginAdjust.h"
#include "content/strings/common.h"
#include "engine/graphics/VXGraphics.h"
#include "runtime/Immortal.h"

namespace {

class LiveGameParts final : public GameParts {
public:
    // TODO(#5): GameManager.
    VXUICanvas& battle() override {
        // The same bare canvas is returned on each call, so the shell can paint it and read its
        // state without a null check.
        static rt::Immortal<VXUICanvas> none;
        return *none;
    }
    VXUICanvas& hud() override { return *InGameUI::Instance(); }
    VXUICanvas& lobby() override { return *LobbyManager::Instance(); }
    VXUICanvas& popups() override { return *PopupManager::Instance(); }
    // The lobby keeps ownership; get() only lends the pointer, which is null while the screen does
    // not exist. Ask again at each use instead of storing it.
    VXUICanvas* mainLobby() override { return LobbyManager::Instance()->m_lobbyMain.get(); }
    VXUICanvas* party() override { return LobbyManager::Instance()->m_lobbyParty.get(); }
    VXUICanvas* zombieLab() override { return LobbyManager::Instance()->m_lobbyZombieLab.get(); }

    void startServices() override {
        // TODO(#6): start the account plug-in.
        UserDataManager::Instance();
        // The results are dropped, because the call itself is the point: it creates the instance
        // if there is none yet.
        PluginAdMob::Instance();
        PluginAdUnity::Instance();
        PluginAdFacebook::Instance();
        PluginAdjust::Instance();
    }

    bool isPopupOpen() override { return PopupManager::Instance()->m_visible; }
    bool isPowerSaving() override { return userData().m_options.powerSave; }
    bool isAccountBusy() override { return userData().m_playGamesBusy; }
    // TODO(#6): DialogueManager's tutorial flag.
    bool isTutorialRunning() override { return false; }

    void drawBattleLoading() override {}
    // Does not test m_lobbyMain for null. GameCanvas calls this only after it has found
    // mainLobby() to be set.
    void drawPowerSaveScreen() override { LobbyManager::Instance()->m_lobbyMain->drawReduceEnergyMode(); }

    void askToExit(std::function<void()> onYes) override {
        const VXGraphics* g = VXGraphics::Instance();
        PopupManager* popup = PopupManager::Instance();
        popup->setPopup(PopupType::Message, PopupButtons::YesNo, g->getStrData(str::common::exitQuestion));
        popup->m_label0 = g->getStrData(str::common::yes);
        popup->m_label1 = g->getStrData(str::common::no);
        // Only button 0, the yes, is given an action here; the no gets just its label. onYes is
        // moved from and must not be used after this line.
        popup->setButtonAction0(std::move(onYes), true);
    }

    void showNotice(std::string_view text) override {
        PopupManager::Instance()->setPopup(PopupType::Message, PopupButtons::Ok, text);
    }

    // TODO(#5): if PlayerManager holds the controllable hero and its motion is neither walking nor above 9 (dying and
    // the special motions): direction value 0, flipped when facing left, and setMotion(walk).
    void walkIntroHero(Facing) override {}

    void offerOfflineReward() override {
        UserDataManager& user = userData();
        // A player who has not started leaves before checkOffLine(), so nothing is worked out or
        // offered.
        if (user.get(UserStat::Started) == 0)
            return;
        user.checkOffLine(true);
        // Read after checkOffLine(), which can change it. Clearing it once the offer is shown
        // keeps the same reward from being offered at the next return.
        if (user.m_offline.ready) {
            LobbyManager::Instance()->m_lobbyMain->doShowOffLine();
            user.m_offline.ready = false;
        }
    }

    void saveChanges() override { userData().saveChanges(); }
};

} // namespace

GameParts& GameParts::live() {
    static rt::Immortal<LiveGameParts> parts;
    return *parts;
}
