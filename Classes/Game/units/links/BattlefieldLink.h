#pragma once

#include "Game/units/BattleMode.h"
#include "Game/units/Wave.h"
#include "Game/units/links/MapView.h"

#include <span>

class BulletManager;
class FXManager;
class GameMessageManager;
class Player;
class PlayerManager;
class VXTicker;
struct ANIFRAME;
struct HITRECT;

// What a unit, a projectile or an effect may ask of the battle it takes part in. Units sit below the battle, which
// owns them, so they reach it only through this; the battle installs its own (battlefield::setBattle). As it stands it
// answers for a battle that has not loaded.
class BattlefieldLink {
public:
    virtual ~BattlefieldLink() = default;

    // The battle's owners of units, effects, projectiles and floating texts; null while it is not loaded.
    virtual PlayerManager* units() const { return nullptr; }
    virtual FXManager* effects() const { return nullptr; }
    virtual BulletManager* bullets() const { return nullptr; }
    virtual GameMessageManager* messages() const { return nullptr; }
    virtual MapView* map() const { return nullptr; }

    // The state of the battle.

    virtual BattleMode mode() const { return BattleMode::NormalStage; }
    virtual bool isPlaying() const { return false; }
    // Won or lost; a result stays.
    virtual bool isOver() const { return false; }
    // From the start of play to its end, a tutorial's steps over it included.
    virtual bool isFighting() const { return false; }
    virtual void lose() {}
    virtual void win() {}
    // The enemy gate has fallen: its boss comes out.
    virtual void bringBoss() {}
    virtual void resumePlay() {}

    // This frame's seconds of battle time.
    virtual float battleTime() const { return 0; }
    virtual void playInSlowMotion() {}
    // Counts an enemy's death for the rules of the mode.
    virtual void procEnemyDie(const Player* /*unit*/) {}
    // Draws with the sound of a frame that is entered on or near the screen. True when the row ended or is missing.
    virtual bool drawAni(VXAnimationInfo* /*ani*/, float /*x*/, float /*y*/, int /*row*/, VXTicker* /*ticker*/,
                         bool /*draw*/) {
        return true;
    }

    // The stage record.

    virtual StageKind stageKind() const { return StageKind::None; }
    virtual int enemyLevel() const { return 0; }
    virtual float enemyFactor() const { return 1; }
    virtual void setEnemyFactor(float /*factor*/) {}
    // Of the world boss's clock.
    virtual void setTimeLeft(float /*seconds*/) {}
    // The waves that the enemy gate's damage releases.
    virtual std::span<WAVE_INFO> baseWaves() { return {}; }
    // Of the damage that the player's side takes.
    virtual float overtimeFactor() const { return 1; }

    // The camera.

    // The zoom or shake that a frame asks for, if any.
    virtual void moveCamera(const ANIFRAME& /*frame*/, float /*loadScale*/) {}
    virtual void follow(Player* /*unit*/, bool /*snap*/) {}

    // The HUD and the tutorial; the art is null until it is loaded.

    virtual VXAnimationInfo* hudAni() const { return nullptr; }
    virtual VXAnimationInfo* commonUiAni() const { return nullptr; }
    // The mini-map strip, and how far the header stands from its place.
    virtual const HITRECT* miniMap() const { return nullptr; }
    virtual float headerOffset() const { return 0; }
    // Darkens and slows the battle while the main hero's cut-in plays.
    virtual void setHeroSkillEffect() {}
    virtual bool tutorialAwaitsAction() const { return false; }
    // Moves the tutorial on from the step that waits for an action.
    virtual void advanceTutorial() {}
};
