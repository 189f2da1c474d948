#pragma once

#include "Game/battle/BattleMode.h"
#include "Game/data/links/BattleLink.h"
#include "engine/graphics/VXUICanvas.h"

struct HITRECT;

// The battle's HUD. TODO(#5): all of it; this is only what the battle calls.
class InGameUI : public VXUICanvas {
public:
    static InGameUI* Instance();

    using VXUICanvas::init;
    void init(BattleMode) {}
    void releaseRes() {}
    // Registers the cannon button's hit rectangle and starts its cool-down.
    void setUpCannon(float /*cooldownSeconds*/) {}

    void drawGameUI() {}
    void drawMessage() {}
    void drawGamePause() {}
    void setHeroSkillEffect() {}
    void showHeaderUI() {}
    void hideHeaderUI() {}
    void showFooterUI() {}
    void hideFooterUI() {}
    void touchPressButton(float, float, int) {}

    void drawGameStageBattleWon() {}
    void drawGameStageBattleLose() {}
    void drawGameHeroBattleWon() {}
    void drawGameHeroBattleLose() {}
    void drawGameInfinityBattleWon() {}
    void drawGameInfinityBattleLose() {}
    void drawGameGuildBossBattleLose() {}

    BattleSpeed m_speedLevel = BattleSpeed::Normal;
    VXAnimationInfo* m_gameUiAni = nullptr;
    const HITRECT* m_progressBarRect = nullptr;
    float m_headerY = 0;
    float m_footerY = 0;
};
