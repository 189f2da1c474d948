#pragma once

#include "Game/data/links/LobbyLink.h"
#include "Game/data/units/SkillInfo.h"
#include "Game/lobby/InfoPopup.h"
#include "Game/lobby/LobbyMessages.h"
#include "Game/lobby/LobbyStates.h"
#include "Game/lobby/ScreenSlot.h"
#include "Game/lobby/TalkingFace.h"
#include "Game/lobby/rewards/GoldenKeyPopup.h"
#include "Game/lobby/rewards/PagedRewardPopup.h"
#include "Game/lobby/rewards/SpecialRewardPopup.h"
#include "Game/lobby/rewards/Summon.h"
#include "engine/graphics/VXUICanvas.h"
#include "runtime/device/WebView.h"

#include <functional>
#include <memory>

class LobbyCommand;
class LobbyHeroBattle;
class LobbyLab;
class LobbyMain;
class LobbyParty;
class LobbyRecruit;
class LobbyReturn;
class LobbyShop;
class LobbySubway;
class LobbyTitle;
class LobbyWorldBoss;
class LobbyWorldMap;
class LobbyZombieLab;
class Player;

// The layers of a unit's icon; `none` leaves one out.
struct UnitIcon {
    static constexpr int none = -1;

    int face = 0;
    int grade = 0;
    int level = none;
    int badge = none;
    int enchant = none;
    int unitClass = none;
    bool locked = false;
    bool zombie = false;
    bool hero = false;
};

// The root of the lobby: it owns the title and the screens, paints the current one, and offers what they share.
// Its state is a LobbyState, and its step that of the loading state.
class LobbyManager : public VXUICanvas {
public:
    static LobbyManager* Instance();

    LobbyManager();
    ~LobbyManager() override;

    // States and the frame (root/States.cpp)

    using VXUICanvas::setState;
    // With `remember`, the main lobby notes the state that it was entered from.
    void setState(LobbyState state, bool remember);
    void init() override;
    void paint() override;
    void drawStateLoading();
    void touchPressEvent(float x, float y, int touch) override;
    void touchReleaseEvent(float x, float y, int touch) override;
    void touchMoveEvent(float x, float y, int touch) override;

    // These two drop every screen. The one that calls them lives until the end of the frame.
    void release() override;
    void releaseLobbyRes();
    // Drops the battle, starts the player's data anew and goes back through the title's checks.
    void returnToTitle(bool reloadResources);

    // The wait marks.
    void drawLoading();
    void drawNetLoading();

    // The account (root/Account.cpp)

    static void loginStart();
    static void loginAndCloudLoadStart();
    static void cloudLoadRestart();
    static void cloudLoadDataFree();
    // Sends the save files, over a backup that is further along.
    static void cloudSaveReplacing();

    // Rewards. A popup is reset, filled and opened within one frame; adding a reward grants it at once.

    void resetReward() { m_normalRewards.reset(); }
    void resetBuyReward() { m_buyRewards.reset(); }
    void resetSpecialReward() { m_specialRewards.reset(); }
    void resetGoldenKeyReward() { m_goldenKeyRewards.reset(); }
    REWARD_INFO* addReward(int id, const VXInteger& amount) { return m_normalRewards.add(id, amount); }
    REWARD_INFO* addBuyReward(int id, const VXInteger& amount) { return m_buyRewards.add(id, amount); }
    REWARD_INFO* addSpecialReward(int id, const VXInteger& amount) { return m_specialRewards.add(id, amount); }
    REWARD_INFO* addGoldenKeyReward(int id, const VXInteger& amount) { return m_goldenKeyRewards.add(id, amount); }
    void setRewardCanvas(std::string_view title) { m_normalRewards.open(title); }
    void setBuyRewardCanvas(std::string_view title) { m_buyRewards.open(title); }
    void setSpecialRewardCanvas(std::string_view title) { m_specialRewards.open(title); }
    void setGoldenKeyRewardCanvas(std::string_view title = {}) { m_goldenKeyRewards.open(title); }
    // All three steps, for a single reward.
    void giveReward(RewardPopup popup, int id, const VXInteger& amount, std::string_view title);
    RewardCanvas& rewards(RewardPopup popup);
    static void doGiveReward(const REWARD_INFO& reward, UserDataManagerBase* user = nullptr);

    void drawRewadCanvas() { m_normalRewards.draw(); }
    void drawBuyRewadCanvas() { m_buyRewards.draw(); }
    void drawSpecialRewadCanvas() { m_specialRewards.draw(); }
    void drawGoldenKeyRewadCanvas();

    void setSummonCanvas(PlayerInfo* unit) { m_summon.start(unit); }
    // By the screen that started it, every frame until this returns true.
    bool drawSummon() { return m_summon.draw(); }

    // Ads (root/Ads.cpp)

    // The action is the reward: it runs on a later frame, or never. The type names the offer for analytics.
    void showAD(const std::function<void()>& action, std::string_view placementType);
    // For an ad button: a small wait mark while a network is fetching an ad.
    void drawADLoading(rt::Vec2 point);
    void showBottomAD2();
    void hideBottomAD2();
    // These four have no effect.
    void showBottomAD() {}
    void hideBottomAD() {}
    void showFullAD() {}
    void hideFullAD() {}

    // Jewel dialogs (root/Dialogs.cpp)

    static void doJewelUseYesNoPopup(int price, std::function<void()> action);
    void doGoJewelShopPopup();
    void doGoJewelShop();

    // Icons, at `scale` times the current animation size (root/Icons.cpp)

    static void drawItemIcon(rt::Vec2 point, int id, float scale = 1, bool framed = true);
    static void drawSmallFace(rt::Vec2 point, int id, float scale, bool framed, int tileFrame = 0);
    static void drawSmallFace(rt::Vec2 point, const PlayerInfo& unit, float scale);
    static void drawExtraItem(rt::Vec2 point, int id, float scale, bool framed);
    static void drawMoneyItem(rt::Vec2 point, int id, float scale, bool framed);
    static void drawPlayerOnlyIcon(rt::Vec2 point, const PlayerInfo* unit, float scale, int badge = UnitIcon::none,
                                   bool showLevel = false, bool showEnchant = false);
    static void drawPlayerIconBase(rt::Vec2 point, const UnitIcon& icon, float scale);
    static void drawPlayerIcon(rt::Vec2 point, const PlayerInfo& unit, float scale, bool locked);
    static void drawPlayerIcon(rt::Vec2 point, const Player& unit, float scale);
    static void drawPlayerClass(rt::Vec2 point, int unitClass, bool atCorner);
    static void drawGradeIcon(rt::Vec2 point, int grade, float scale);
    static void drawCanUpgradeMark(rt::Vec2 point);
    static void drawHeroStar(rt::Vec2 point, int stars);
    static void drawHeroEnchantLevel(rt::Vec2 point, int grade, int level);
    static void drawSkillIcon(rt::Vec2 point, const SkillInfo& skill, bool framed, bool showLevel, float scale);

    // Names, colours and orders (root/Lookups.cpp)

    static std::string_view getItemName(int id);
    static std::string getItemDesc(int id);
    static int getItemGrade(int id);
    // -1 for a kind without icons.
    static int getIconIdx(int id);
    static std::string_view getGradeColorString(int grade);
    static int getGradeColor(int grade);
    static const std::string& getGradeTitle(int grade);
    static const std::string& getBuffName(int index);
    static std::string getPrice(std::string_view amount);
    // Writes the army units into the player's list from `start` on, and returns their number.
    static int setUnitSort(int mode, int start, bool ownedOnly, int gradeFilter);
    static PlayerInfo* getUnlockableFirstPlayerInfo();

    // A preview of a skill at its next level.
    void initSkillInfo(SkillInfo* skill, std::function<void(int)> onLevelUp);
    void doButtonSkillLevelup();
    void drawSkillInfo() {}

    // Messages and popups

    void setMessage(std::string_view text, int value = 0) { m_messages.setMessage(text, value); }
    void resetBroadCastMessage() { m_messages.resetBroadCastMessage(); }
    void drawGuideQuest() { m_messages.drawGuideQuest(); }
    void drawSmallItemInfo() { m_infoPopup.drawSmallItemInfo(); }
    void doShowCampMission() { setState(LobbyState::CampMission, false); }

    void setFace(int face, TalkingFace::Side side) { m_face.set(face, side); }
    void setFaceScene(TalkingFace::Scene scene) { m_face.setScene(scene); }
    void drawFace() { m_face.draw(); }
    void releaseFaceAni() { m_face.release(); }

    // The one web view (root/WebViews.cpp)

    void WebViewOpen(std::string_view url, float width, float height);
    void WebViewOpen(std::string_view url);
    void WebViewFileOpen(std::string_view file, float width, float height);
    void WebViewClose();

    std::unique_ptr<LobbyTitle> m_lobbyTitle;
    // Null until the loading state has created them.
    std::unique_ptr<LobbyMain> m_lobbyMain;
    ScreenSlot<LobbyCommand> m_lobbyCommand;
    ScreenSlot<LobbyParty> m_lobbyParty;
    ScreenSlot<LobbyWorldMap> m_lobbyWorldMap;
    ScreenSlot<LobbyLab> m_lobbyLab;
    ScreenSlot<LobbySubway> m_lobbySubway;
    ScreenSlot<LobbyZombieLab> m_lobbyZombieLab;
    ScreenSlot<LobbyReturn> m_lobbyReturn;
    ScreenSlot<LobbyRecruit> m_lobbyRecruit;
    ScreenSlot<LobbyWorldBoss> m_lobbyWorldBoss;
    ScreenSlot<LobbyShop> m_lobbyShop;
    ScreenSlot<LobbyHeroBattle> m_lobbyHeroBattle;
    VXUICanvas* m_currentScreen = nullptr;

    // Loaded and locked: the first from the start, the others from the loading state on.
    VXAnimationInfo* m_loadingAni = nullptr;
    VXAnimationInfo* m_menuAni = nullptr;
    VXAnimationInfo* m_armyBaseAni = nullptr;

    std::optional<LobbyState> m_pendingState; // where loading ends, if not in the main lobby
    bool m_introFromTitle = false;

    PagedRewardPopup m_normalRewards{PagedRewardPopup::Place::OverBattle};
    PagedRewardPopup m_buyRewards{PagedRewardPopup::Place::OverMenu};
    SpecialRewardPopup m_specialRewards;
    GoldenKeyPopup m_goldenKeyRewards;
    Summon m_summon;
    LobbyMessages m_messages;
    InfoPopup m_infoPopup{*this};
    TalkingFace m_face;
    std::optional<rt::WebView> m_webView;

private:
    void startUp();
    void showTitle();
    void showMainLobby(bool remember);
    void finishLoading();
    void retireScreens();
    void paintState();
    void pollAccount();

    std::unique_ptr<LobbyLink> m_link;
    // Screens are released from inside their own calls, so they are kept until the next frame begins.
    std::vector<std::unique_ptr<VXUICanvas>> m_retiredScreens;
    VXTicker m_loadingTicker;
    VXTicker m_netLoadingTicker;

    SkillInfo m_skillPreview;
    SkillInfo* m_previewedSkill = nullptr;
    std::function<void(int)> m_onSkillLevelUp;
    VXTicker m_skillTicker;
};

inline LobbyManager& lobbyRoot() {
    return *LobbyManager::Instance();
}
