/*
 * Lets the player's data reach the battle through the BattleLink interface, without knowing
 * GameManager. Queries and orders go to the game manager, the HUD or the dialogue manager.
 */
#pragma once

#include "Game/data/links/BattleLink.h"

class GameManager;

// The battle as the player's data sees it.
class LiveBattleLink final : public BattleLink {
public:
    explicit LiveBattleLink(GameManager& game) : m_game(game) {}

    bool isNormalStage() const override;
    bool isPlaying() const override;

    void setSpeed(BattleSpeed speed) override;
    void resetTimeScale() override;

    Player* findLabUnit(const ZombieLabOneZombieInfo& zombie) override;
    void addLabUnit(ZombieLabOneZombieInfo& zombie) override;
    void mergeLabUnits(LabUnitPair pair, ZombieLabOneZombieInfo& merged, ZombieLabOneZombieInfo* twin) override;
    void killLabUnits(LabUnitPair pair) override;

    bool introducesZombie(int id) const override;

    TutorialProgress tutorial() const override;
    void advanceTutorial() override;

private:
    // The common condition for adding, merging and killing lab units; findLabUnit has a looser one
    // of its own.
    bool takesLabUnits() const { return isPlaying() && isNormalStage(); }
    Player* spawnFor(ZombieLabOneZombieInfo& zombie);

    // Not owned; the game manager must outlive this object.
    GameManager& m_game;
};
