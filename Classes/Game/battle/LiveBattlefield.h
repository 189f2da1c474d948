/*
 * Gives units their view of the battle through the BattlefieldLink interface, so that their code
 * need not know GameManager, the HUD or the dialogue manager. Units read the state and the stage's
 * values here, and report deaths or change the battle's state.
 */
#pragma once

#include "Game/units/links/BattlefieldLink.h"

class GameManager;

// The battle as its units see it.
class LiveBattlefield final : public BattlefieldLink {
public:
    explicit LiveBattlefield(GameManager& game) : m_game(game) {}

    // The game manager owns what these five return and drops it with the battle, so a pointer must
    // not be kept beyond that.
    PlayerManager* units() const override;
    FXManager* effects() const override;
    BulletManager* bullets() const override;
    GameMessageManager* messages() const override;
    MapView* map() const override;

    BattleMode mode() const override;
    bool isPlaying() const override;
    bool isOver() const override;
    bool isFighting() const override;
    void lose() override;
    void win() override;
    void bringBoss() override;
    void resumePlay() override;

    float battleTime() const override;
    void playInSlowMotion() override;
    void procEnemyDie(const Player* unit) override;
    bool drawAni(VXAnimationInfo* ani, float x, float y, int row, VXTicker* ticker, bool draw) override;

    StageKind stageKind() const override;
    int enemyLevel() const override;
    float enemyFactor() const override;
    void setEnemyFactor(float factor) override;
    void setTimeLeft(float seconds) override;
    std::span<WAVE_INFO> baseWaves() override;
    float overtimeFactor() const override;

    // This and follow use the map manager directly, so the map must be loaded.
    void moveCamera(const ANIFRAME& frame, float loadScale) override;
    void follow(Player* unit, bool snap) override;

    VXAnimationInfo* hudAni() const override;
    VXAnimationInfo* commonUiAni() const override;
    const HITRECT* miniMap() const override;
    float headerOffset() const override;
    void setHeroSkillEffect() override;
    bool tutorialAwaitsAction() const override;
    void advanceTutorial() override;

private:
    // Not owned; it must outlive this object.
    GameManager& m_game;
};
