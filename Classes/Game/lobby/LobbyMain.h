#pragma once

#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/lobby/LobbyStates.h"
#include "Game/lobby/PlacedRow.h"
#include "Game/lobby/PopupFrame.h"
#include "Game/lobby/RankingCard.h"
#include "Game/lobby/RowList.h"
#include "Game/lobby/main/FlyingBonus.h"
#include "Game/lobby/main/Footer.h"
#include "Game/lobby/main/GuidePreview.h"
#include "Game/lobby/main/HelpPages.h"
#include "Game/lobby/main/MissionFailBanner.h"
#include "Game/lobby/main/OfferColumn.h"
#include "Game/lobby/main/SupplyBox.h"
#include "engine/graphics/VXUICanvas.h"

#include <optional>
#include <string>
#include <vector>

class LobbyScreen;
class NormalBattleInfo;
class Player;
class PlayerInfo;
class QuestInfo;
enum class UserStat;

enum class HeaderButton { Options, Help, PowerSave, Rankings };
enum class WalletLayout { Standard, Shop, Party };

// The frame around every menu, and the popups over them. Its state is a LobbyMenu, its step a LobbyPopup, and
// m_popupId the step within that popup. Whatever is drawn with `active` false registers no button.
// The sources are in main/, one for each group below.
class LobbyMain : public VXUICanvas {
public:
    LobbyMain();

    // The frame (Frame.cpp)

    void setState(StateId menu) override;
    void paint() override;
    void touchPressEvent(float x, float y, int touch) override;
    void touchMoveEvent(float x, float y, int touch) override;
    void touchReleaseEvent(float x, float y, int touch) override;

    LobbyMenu menu() const { return m_state.as<LobbyMenu>(); }
    LobbyPopup popup() const { return m_step.as<LobbyPopup>(); }
    // Shows it at its step 0.
    void openPopup(LobbyPopup popup);
    void openPopupWithBanner(LobbyPopup popup);
    void doButtonHidePopup();
    // drawPopupFrame for the open popup. Once that has closed, no popup is open and this answers true.
    template <typename Draw>
    bool drawPopup(Draw draw);
    // The close button of the tall windows, and the back key.
    void drawListCloseButton(bool active, const Action& close);
    // Closes any popup and shows the shop's jewel tab.
    void goToJewelShop();
    // Enters the shop, on the tab that it has been told to start with.
    void enterShop();

    // Entering the lobby (Entry.cpp)

    void init() override;

    // The header and the side menu (Header.cpp)

    void drawHearderInfo(bool active);
    void doButtonHeaderMenu(HeaderButton button);
    void doButtonShowReturnMenu();
    void drawGoogleMenu(bool active);
    void doButtonGoogleMenuOn() { m_sideMenuOn = !m_sideMenuOn; }
    void doButtonShowAchievements();
    void doButtonShowAllLeaderboards() { doButtonHeaderMenu(HeaderButton::Rankings); }
    // Turns the speed boost's button as fast as the boost runs.
    void syncBoostTicker();
    void drawLockMark(rt::Vec2 point);
    static void askToSignIn();
    // Whether the player may use the leaderboards; a popup says why not.
    static bool checkLeaderboardAccess();
    // The popup that names the stage at which something opens.
    static void tellOpensAtStage(int stageNumber);

    // The footer (Footer.cpp)

    void drawFooterMenu(bool active);
    void drawFooterMainButton();
    // Opens or closes the footer in the zombie lab, and leads there from every other menu: the screens' back action.
    void doButtonShowFooterMenu();
    void doButtonFooterMenu(LobbyMenu entry);
    void doButtonFooterSubMenu(FooterSubMenu entry);
    void openFooterIfClosed();
    // The footer button that a golden key flies to.
    rt::Vec2 goldenKeyTarget() const;
    // The footer's main button as the way back out of a view that has no footer, along with the back key.
    void drawBackButton(bool active, const Action& back);

    // The currency bar and the squad bar (Bars.cpp)

    // Also the backdrop of the whole panel. With `toggle` it slides with the panel and has the button that moves it.
    void drawAssetInfo(bool active, bool toggle, WalletLayout layout = WalletLayout::Standard);
    void drawAssetInfoBase(rt::Vec2 point) { drawWallets(point, WalletLayout::Standard); }
    void drawAssetInfoBaseForShop(rt::Vec2 point) { drawWallets(point, WalletLayout::Shop); }
    void drawAssetInfoBaseForParty(rt::Vec2 point) { drawWallets(point, WalletLayout::Party); }
    void drawBackdrop(rt::Vec2 point);
    // The room that a list leaves free at the foot of the screen.
    float footerHeight() const;
    void drawDeck(bool active);
    void doButtonDeck(int slot);
    void resetDeckPos();
    // A slot without a unit: open, or locked until a stage.
    void drawEmptySlot(const NormalBattleInfo& deck, int slot, rt::Vec2 point);
    // The bar over a face at that point.
    void drawHealth(const Player& fighter, rt::Vec2 point);
    static void drawDeckFace(rt::Vec2 point, const PlayerInfo& unit);

    // Changing a deck (DeckChange.cpp)

    void setDeckChage(NormalBattleInfo& deck);
    void drawDeckChage(NormalBattleInfo& deck, bool active);
    void drawOneDeckPlayerInfo(NormalBattleInfo& deck, PlayerInfo& unit, rt::Vec2 point, bool active);
    static void doButtonAddSlot(NormalBattleInfo& deck, PlayerInfo& unit, int tier);
    static void doButtonRemoveSlot(NormalBattleInfo& deck, int slot);
    static void doButtonRemoveSlotOk(NormalBattleInfo& deck, const PlayerInfo& unit, int slot);
    void doButtonChangeSlotBack(NormalBattleInfo& deck);

    // The way into the hero battle (HeroBattleEntry.cpp)

    void doNetGoHeroBattle();
    static void doEmptyHeroBattleSlotAutoSet();
    void doGoHeroBattle();
    static void resetHeroBattleSeason();
    static void doNetOkHeroBattleChangeSlotBack();

    // Options (Options.cpp)

    void doShowOption();
    void drawOption(bool active);
    void doButtonSoundEffectOnOff();
    void doButtonSoundMusicOnOff();
    void doButtonPushNotificationOnOff();
    void doButtonZoomIn();
    void doButtonJoinNormalUnitInBattle();
    void doButtonNormalUnitAutoLineup();
    void doButtonShowBattleInfoOnFaceIcon();
    void doButtonLowDeviceMode();
    void doLowDeviceMode();
    void doButtonChangeLanguage(Language language);
    void doChangeLanguage(Language language);
    void doHelpMail();
    void doButtonSaveDataExport();
    void doButtonSaveDataImport();
    void doButtonSaveDataImportComplete();

    // Help (Help.cpp)

    void doShowHelp();
    void drawHelp(bool active);
    void doButtonShowHelpDetailInfo(int page);
    void doButtonCloseHelpDetailInfo();

    // The power-save screen (PowerSave.cpp)

    void drawReduceEnergyMode();
    void doButtonCancelReduceEnergyMode();
    void doButtonReduceEnergyModeADBattleSpeed();
    void doButtonReduceEnergyModeAdMerge();
    void doButtonReduceEnergyModeCostume();

    // Login rewards and quests (Quests.cpp)

    void doShowReward7Days();
    void drawReward7Days(bool active);
    void drawOneReward7Days(rt::Vec2 point, int day, bool active);
    void doButtonGetReward7Days(int day);
    void doButtonHideReward7DaysPopup();
    void doShowMainQuest();
    void setMainQuestList();
    void drawMainQuest(bool active);
    void drawOneMainQuest(rt::Vec2 point, QuestInfo& quest, bool active);
    void doButtonGetRewardMainQuest(QuestInfo& quest);
    void doShowDailyQuest();
    void drawDailyQuest(bool active);
    void drawOneDailyQuest(rt::Vec2 point, QuestInfo& quest, bool active);
    void doButtonGetRewardDailyQuest(QuestInfo& quest);

    // The guide quests (GuideQuest.cpp)

    void doShowGuideQuest();
    void setGuideQuest();
    void drawGuideQuest(bool active);
    void doButtonGetRewardGuideQuest();
    void doButtonGetRewardAllClearGuideQuest();
    void doButtonCloseGuideQuest();
    void drawGuideQuestPreviewContent(bool active);
    void doButtonGoGuideQuest(int position);
    void doButtonSwapGuidePreview();
    void doSetButtonSwapGuidePreview(bool shown);
    void doButtonGuideQuestNext(bool forward);

    // The reward for time away (Offline.cpp)

    void doShowOffLine() { openPopupWithBanner(LobbyPopup::OfflineReward); }
    // One that is ready waits for the end of a tutorial, whose focus would lock its buttons.
    void showOfflineRewardIfDue();
    void drawOffLine(bool active);
    void doButtonGetOffLineReward(bool doubled);
    void doButtonShowAdOffLineReward();
    void doADGetOffLineReward();

    // The speed boost and the stage jump (Boosts.cpp)

    void doButtonBattleTimeEventShowAD();
    void doShowAdMBattleSpeed();
    void drawAdBattleSpeedPopup(bool active);
    void doButtonAdBattleSpeed();
    void doButtonJewelBattleSpeedPopup();
    void doButtonJewelBattleSpeed();
    void doButtonOkBattleTimeEventShowAD(bool byAd);
    void doButtonBattleJumpEventShowAD();
    void doShowAdMBattleJump();
    void drawAdBattleJumpPopup(bool active);
    void doButtonAdJumpBattle();
    void doAdJumpBattle();

    // The flying bonus and the supply box (Gifts.cpp)

    void drawFlyBonus(bool active);
    void setFlyBonusDestRandPos();
    void doShowFlyBonusPopup();
    void drawFlyBonusPopup(bool active);
    void doButtonGetFlyBonusAD();
    void doButtonGetFlyBonus(int row, bool tripled);
    void checkTimLimitSupply();
    void drawTimeLimitSupply(bool active);
    void doGetTimeLimitSupply();

    // After a lost stage (MissionFail.cpp)

    void doShowMissionFailPopup();
    void drawMissionFailPopup(bool active);
    PlacedRow missionFailBanner() const;
    // Where the offer's window lies, from the top left.
    rt::Rect missionFailArea() const;
    void doButtonMissionFailMoveToReturn();
    void doButtonShowMissionFailAD();
    void doMissionFailAD();
    void doButtonHideMissionFailPopup();

    // The shop's offers, which are the popups from FirstOffer to TimeOffer (Offers.cpp)

    void drawFirstPurchaseButton(bool active);
    void doShowFirstPurchasePopup() { openPopupWithBanner(LobbyPopup::FirstOffer); }
    void drawFirstPurchasePopup(bool active);
    void doFirstPurchaseGoShop();
    void doShowEventPurchasePopup();
    void drawEventPurchasePopup(bool active);
    void doFEventPurchaseGoShop();
    void doShowADRmovePackagePopup();
    void drawADRmovePackagePopup(bool active);
    void doADRmovePackageGoShop();
    void doShowEvent2PurchasePopup() { openPopupWithBanner(LobbyPopup::EventOffer2); }
    void drawEvent2PurchasePopup(bool active);
    void doFEvent2PurchaseGoShop();
    void doShowEvent3PurchasePopup() { openPopupWithBanner(LobbyPopup::EventOffer3); }
    void drawEvent3PurchasePopup(bool active);
    void doFEvent3PurchaseGoShop();
    void doShowEvent4PurchasePopup() { openPopupWithBanner(LobbyPopup::EventOffer4); }
    void drawEvent4PurchasePopup(bool active);
    void doFEvent4PurchaseGoShop();
    void doShowEvent5PurchasePopup() { openPopupWithBanner(LobbyPopup::TimeOffer); }
    void drawEvent5PurchasePopup(bool active);
    void doFEvent5PurchaseGoShop();
    // Writes the time offer's label, or hides it while there is no such offer.
    void setTimeOfferLabel();

    // Rankings (Rankings.cpp)

    void drawRanking(bool active);
    void doButtonChageRaking(RankingBoard board);
    void drawWorldbossRanking(bool active);
    // It waits for a running request.
    void doShowWorldbossRanking();
    void doButtonTapWorldbossRanking(WorldBossTab tab);
    void doButtonGetWorldbossRankingReward(int row);

    VXAnimationInfo* m_menuAni = nullptr;
    VXAnimationInfo* m_effectAni = nullptr;
    rt::Vec2 m_anchor; // the middle of the lowered panel's upper edge
    rt::Vec2 m_popupCenter;
    std::string m_version;

    StateId m_rememberedMenu = LobbyMenu::ZombieLab;                 // the one before the current one
    std::optional<LobbyMenu> m_selectedEntry = LobbyMenu::ZombieLab; // its footer button does nothing
    bool m_reopenFooter = false;                                     // once it has closed
    Footer m_footer;
    VXTicker m_boostTicker;

    StateId m_popupSelection; // a page or a tab of the open popup
    RowList m_popupList;
    GuidePreview m_guidePreview;
    MissionFailBanner m_missionFail;
    OfferColumn m_offers;
    FlyingBonus m_flyingBonus;
    std::uint64_t m_flyingBonusesReleased = 0; // since the lobby was made
    SupplyBox m_supplyBox;

private:
    LobbyScreen* screen() const;
    void drawScreen(bool active);
    void drawOpenPopup();

    void startFirstTutorial();
    void showOfferOnEntry();

    bool areHeaderButtonsInReach() const;
    bool isSideMenuCovered() const;
    void drawPortrait();
    void drawProgress();
    void drawCounters();
    void drawHeaderButtons(bool touchable);
    void drawBoostButton(rt::Vec2 point, bool touchable);
    void drawJumpButton(rt::Vec2 point, bool touchable);
    void showRankings();

    rt::Vec2 footerOrigin() const;
    void beginOpeningFooter();
    void foldFooter();
    void beginClosingFooter();
    void goHome();
    void leaveFooterFor(LobbyMenu menu);
    void drawFooterEntry(LobbyMenu entry, bool active);
    void drawFooterEntry(FooterSubMenu entry, bool active);
    void enterFromSubMenu(LobbyMenu mode);
    void enterMode(LobbyMenu mode, int firstStage, UserStat opened, std::string_view screenName);
    void enterHeroBattle();
    void enterRecruit();

    void drawWallets(rt::Vec2 point, WalletLayout layout);
    rt::Vec2 squadPlace(int place) const;
    void drawSquadMember(NormalBattleInfo& deck, int slot, const PlayerInfo& unit);
    void drawBattleInfo(NormalBattleInfo& deck, int slot);
    void drawSkillBanner(NormalBattleInfo& deck, int slot);

    void layOutDeckList();
    void drawDeckSlots(NormalBattleInfo& deck, bool active);
    void drawTierButton(NormalBattleInfo& deck, PlayerInfo& unit, int tier, rt::Vec2 point, bool active);

    PlacedRow popupRow(int row) const { return {m_menuAni, row, m_popupCenter}; }
    // Fills the area of the window's frame with entries as high as the area of `entryFrame`.
    void layOutPopupList(int row, int windowFrame, int entryFrame, int count);

    void drawOptionBlocks(rt::Vec2 top, bool active);
    void drawLanguageChoice(const PlacedRow& block, bool active);
    void drawAbout(const PlacedRow& block, bool active);
    void drawHelpList(bool active);
    void drawHelpPage(bool active);
    void drawPowerSaveBoost();
    void drawPowerSaveFullAuto();
    void drawPowerSaveCostume();

    void drawGuideStep(rt::Vec2 point, int position, bool active);
    void drawGuideAllClear(bool active);
    void drawGuideStrip(const PlacedRow& strip, rt::Vec2 point, bool active);
    void presentGuideReward();

    void drawOfflineSummary(const PlacedRow& window);
    void payOfflineReward();
    void drawSpeedOffers(const PlacedRow& window, bool active);
    void jumpStages();
    void releaseFlyBonus();
    void moveFlyBonus();
    // True once it has closed.
    bool drawPoster(const OfferPoster& poster, void (LobbyMain::*goShop)(), bool active);
    // The shop points these packages out, unless it is on the screen already.
    void leaveOfferForShop(int package = OfferPoster::noPackage, int secondPackage = OfferPoster::noPackage);

    void showBoard();
    void drawBoard(bool active);
    void layOutWorldBossTab();
    void drawWorldBossWindow(bool active);
    void drawWorldBossReward(int row, rt::Vec2 point, bool active);

    VXTicker m_portraitTicker;
    VXTicker m_recordTicker;
    VXTicker m_jumpTicker;
    VXTicker m_jumpGlowTicker;
    bool m_sideMenuOn = false;
    bool m_sideMenuVisible = false;
    float m_sideMenuAlpha = 0;

    VXTicker m_squadTicker;
    std::array<VXTicker, NormalBattleInfo::maxSlots> m_emptySlotTickers;
    LobbyMenu m_deckReturnMenu = LobbyMenu::ZombieLab;
    RowList m_deckList;

    int m_gmtOffset = 0; // hours
    HelpPages m_help;
    VXTicker m_fullAutoTicker;         // of the power-save screen
    std::vector<int> m_mainQuestOrder; // those that can be claimed come first
    bool m_offlineDoubled = false;
    int m_claimableBossReward = rankingReward::none;
};

template <typename Draw>
bool LobbyMain::drawPopup(Draw draw) {
    if (!drawPopupFrame(*this, draw))
        return false;
    m_step = LobbyPopup::None;
    return true;
}

// There is one from the lobby's loading state on.
LobbyMain& lobbyMain();
