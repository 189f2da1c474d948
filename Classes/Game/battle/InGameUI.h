#pragma once

#include "Game/data/GameMsg.h"
#include "Game/data/links/BattleLink.h"
#include "Game/units/BattleMode.h"
#include "engine/graphics/VXUICanvas.h"

#include <string_view>

class PlayerInfo;
struct HITRECT;

// The battle's head-up display and the result screens of every mode. The sources are in hud/, one for each group.
class InGameUI : public VXUICanvas {
public:
    // The id of the cannon button among the named hit rectangles.
    static constexpr int cannonButton = 0;
    static constexpr int maxMessages = 10;

    struct tagHEROINFOPANELINFO {};

    static InGameUI* Instance();

    // Setting up and the frame (Frame.cpp)

    using VXUICanvas::init;
    // At the start of every battle, and of every stage that restarts in place.
    void init(BattleMode mode);
    void loadRes();
    void releaseRes();

    void drawGameUI();
    void drawNormalGameUI();
    void showHeaderUI();
    void hideHeaderUI();
    void showFooterUI();
    void hideFooterUI();

    // The cannon and the camera drag (Controls.cpp)

    // Registers the cannon button's hit rectangle and starts its cool-down.
    void setUpCannon(float cooldownSeconds);
    void touchPressButton(float x, float y, int touch);
    void touchMoveEvent(float x, float y, int touch) override;
    void touchReleaseEvent(float x, float y, int touch) override;
    void setAutoHero();
    void addStorage(int amount);

    // The world boss's clock, damage and party (WorldBoss.cpp)

    void drawGuildBossBattleGameUI();

    // What lies over the battle (Overlays.cpp)

    // Darkens and slows the battle while the main hero's cut-in plays.
    void setHeroSkillEffect();
    void drawHeroSkillEffectUpLayer();
    void drawMessage() { drawHeroSkillEffectUpLayer(); }
    void drawGamePause();
    void resetMessage();
    void setMessage(int id, std::string_view text);

    // The result screens (StageResults.cpp, ModeResults.cpp, Results.cpp). Each is called once a frame and keeps its
    // place in m_step. It pays and saves once, and ends by starting the next battle, which may release this one.

    void drawGameStageBattleWon();
    // Whether the normal stage's win screen has paid, in the battle's won state.
    bool isStageWinPaid() const;
    void drawGameStageBattleLose();
    void drawGameInfinityBattleWon();
    void drawGameInfinityBattleLose();
    void drawGameGuildBossBattleLose();
    void drawGameHeroBattleWon();
    void drawGameHeroBattleLose();

    void doButtonNext(int choice);
    void doNetFailStageBattle();
    void doPostGameWonDialogue();

    // These have no effect.
    void doButtonPause(int /*choice*/) {}
    void doNetPauseOk() {}
    void doNetPauseRestartOk() {}
    void drawHeroModeGameUI() {}
    void drawUnitBattleGameUI() {}
    void drawWorldBossModeGameUI() {}
    void drawWarigariModeGameUI() {}
    void drawInfinityModeGameUI() {}
    void drawGuildSiegeWarEnemyCastleBattleGameUI() {}
    void drawWorldBossHeroSkillUI(const tagHEROINFOPANELINFO&, rt::Vec2) {}
    void drawHeroSkillUI() {}
    void drawGuildBossBattlePlayerUI(const PlayerInfo*, rt::Vec2, float /*scale*/, int /*index*/) {}
    void drawPopupMsg() {}
    void showPopupMsg(float /*seconds*/, std::string_view) {}
    void drawHeroBattleItem() {}
    int addHeroBatteItem() { return 0; }
    void drawResultAccountInfo() {}
    void drawDeckPlayer(bool, bool) {}

    BattleMode m_mode = BattleMode::NormalStage;
    BattleSpeed m_speedLevel = BattleSpeed::Normal; // set by the boost, never by the HUD
    bool m_autoGenArmy = false;
    bool m_autoHero = false;

    // Null between battles.
    VXAnimationInfo* m_gameUiAni = nullptr; // units, effects and floating texts draw from it too
    VXAnimationInfo* m_heroUiAni = nullptr;
    VXAnimationInfo* m_resultAni = nullptr;
    VXAnimationInfo* m_menuUnitAni = nullptr;
    const HITRECT* m_progressBarRect = nullptr; // the mini-map strip

    // How far header and footer stand from their places.
    float m_headerTargetY = 0;
    float m_headerY = 0;
    float m_footerTargetY = 0;
    float m_footerY = 0;

    float m_cannonCooldown = 0; // seconds of battle time; exactly 0 when it is ready
    float m_cannonCooldownMax = 0;
    bool m_touchTaken = false; // by the cannon button
    bool m_cutInOn = false;

    bool m_chapterCleared = false;
    int m_resultChoice = 0;
    int m_storage = 0;
    int m_maxStorage = 0;
    std::array<GAME_MSG, maxMessages> m_messages;
    int m_messageCount = 0;

private:
    void writeStageLabel();
    void slide(float seconds);

    rt::Vec2 cannonButtonPos() const;
    void drawCannon();
    void drawCannonGauge(rt::Vec2 point);
    void fireCannon();

    void drawPartyMember(const PlayerInfo& unit, int slot);
    void endCutIn();

    // Takes the seconds off m_timer; true once it has run out.
    bool countDown(float seconds);
    void rewindTickers(int first, int last, int loopLimit);
    void beginGameOver();
    // These two are true when their part of the banner has played.
    bool drawGameOverOpening();
    bool drawGameOverClosing();
    // A loss of any mode: a first step, then the game-over banner loads, opens and closes, in steps that Step numbers
    // as the mode does. The mode acts as its loss begins, once the banner has opened, and in every frame of the
    // closing, told whether the banner has closed. In hud/LossSequence.h.
    template <class Step>
    void stepLoss(auto onBegin, auto onOpened, auto onClosing);
    void freeGameOver();
    void beginFanfare();

    void settleStageWin();
    void startNextStage();
    void retryEarlierStage();

    VXTicker m_cannonTicker;
    VXTicker m_cutInWideTicker;
    VXTicker m_cutInBottomTicker;
};

inline InGameUI& inGameUI() {
    return *InGameUI::Instance();
}
