#include "Game/live/LiveGameParts.h"

#include "Game/battle/DialogueManager.h"
#include "Game/battle/GameManager.h"
#include "Game/battle/InGameUI.h"
#include "Game/data/UserDataManager.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/PopupManager.h"
#include "Game/screens/ScreenLinks.h"
#include "Game/services/OnlineServices.h"
#include "Game/services/PluginAdFacebook.h"
#include "Game/services/PluginAdMob.h"
#include "Game/services/PluginAdUnity.h"
#include "Game/services/PluginAdjust.h"
#include "Game/services/ToastRanking.h"
#include "content/strings/common.h"
#include "engine/graphics/VXGraphics.h"
#include "engine/shell/GameParts.h"
#include "runtime/Immortal.h"

namespace {

class LiveGameParts final : public GameParts {
public:
    LiveGameParts() { setScreenLink(&m_screens); }

    VXUICanvas& battle() override { return gameManager(); }
    VXUICanvas& hud() override { return *InGameUI::Instance(); }
    VXUICanvas& lobby() override { return *LobbyManager::Instance(); }
    VXUICanvas& popups() override { return *PopupManager::Instance(); }
    VXUICanvas* mainLobby() override { return LobbyManager::Instance()->m_lobbyMain.get(); }
    VXUICanvas* party() override { return LobbyManager::Instance()->m_lobbyParty.screen(); }
    VXUICanvas* zombieLab() override { return LobbyManager::Instance()->m_lobbyZombieLab.screen(); }

    void startServices() override {
        OnlineServices::start();
        UserDataManager::Instance();
        ToastRanking::Instance();
        PluginAdMob::Instance();
        PluginAdUnity::Instance();
        PluginAdFacebook::Instance();
        PluginAdjust::Instance();
    }

    bool isPopupOpen() override { return PopupManager::Instance()->m_visible; }
    bool isPowerSaving() override { return userData().m_options.powerSave; }
    bool isAccountBusy() override { return userData().m_playGamesBusy; }
    bool isTutorialRunning() override { return DialogueManager::Instance()->m_tutorialOn; }

    void drawBattleLoading() override { gameManager().drawGameLoading(); }
    void drawPowerSaveScreen() override { LobbyManager::Instance()->m_lobbyMain->drawReduceEnergyMode(); }

    void askToExit(std::function<void()> onYes) override {
        const VXGraphics* g = VXGraphics::Instance();
        PopupManager* popup = PopupManager::Instance();
        popup->setPopup(PopupType::Message, PopupButtons::YesNo, g->getStrData(str::common::exitQuestion));
        popup->m_label0 = g->getStrData(str::common::yes);
        popup->m_label1 = g->getStrData(str::common::no);
        popup->setButtonAction0(std::move(onYes), true);
    }

    void showNotice(std::string_view text) override {
        PopupManager::Instance()->setPopup(PopupType::Message, PopupButtons::Ok, text);
    }

    void walkIntroHero(Facing facing) override { gameManager().walkIntroHero(facing == Facing::Left); }

    void offerOfflineReward() override {
        UserDataManager& user = userData();
        if (user.get(UserStat::Started) == 0)
            return;
        user.checkOffLine(true);
        if (user.m_offline.ready)
            lobbyMain().showOfflineRewardIfDue();
    }

    void saveChanges() override { userData().saveChanges(); }

private:
    ScreenLinks m_screens;
};

} // namespace

GameParts& liveGameParts() {
    static rt::Immortal<LiveGameParts> parts;
    return *parts;
}
