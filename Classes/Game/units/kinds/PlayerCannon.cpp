/*
 * Draws the cannon after the units and turns Attack1 into a barrage: raise, aim, then fire. While
 * the firing row runs, drawAttackDefault() drops a shell on its new frames, and the end of the row
 * puts the cannon back to Idle. The other barrages share playFiringRow(), which both plays the row
 * and tells them whether it is still running. Shells and mines get their damage through arm().
 */
#include "Game/units/kinds/PlayerCannon.h"

#include "Game/data/UserDataManager.h"
#include "Game/units/FXManager.h"
#include "Game/units/kinds/KindPainting.h"
#include "Game/units/kinds/Street.h"
#include "content/art/hit_fx/blasts.h"

using street::scaled;

namespace {

enum Row { Rest = 0, Raise = 4, Aim = 5, Fire = 6, Wreck = 12, Break = 13 };
enum class FireStep { Raising, Aiming, Firing };

constexpr int shotsPerBarrage = 10;

// Where the shots of a barrage land: each frame's further along, and on alternate sides of the lane.
struct Pattern {
    float startX = 0; // not scaled
    float stepX = 0;
    float evenY = 0;
    float oddY = 0;

    // For the shells, before scaling: frame 1 lands at -700 + 300 = -400 from the map's x and 130
    // below the origin, frame 2 at -100 and 50 above it. Only the step and the heights are scaled,
    // not startX.
    rt::Vec2 at(int frame, float originY) const {
        return {battlefield::map().m_mapPos.x + startX + scaled(stepX) * frame,
                originY + scaled(frame % 2 == 0 ? evenY : oddY)};
    }
};

} // namespace

void PlayerCannon::postPaint() {
    skipKnockDown(*this);
    const KindFrame frame(*this);
    const ScopedPose pose(*this, m_scale, m_bFlip);
    // Any other motion shows the cannon at rest.
    if (isAnyOf(m_motion, Motion::Attack1, Motion::Die))
        drawMotion();
    else
        drawMotionIdle();
}

void PlayerCannon::drawMotionIdle() {
    loopRow(*this, Rest);
}

void PlayerCannon::drawMotionAttack_1() {
    switch (m_motionStep.as<FireStep>()) {
    case FireStep::Raising:
        if (playRow(Raise))
            startStep(FireStep::Aiming);
        break;
    case FireStep::Aiming:
        if (playRow(Aim)) {
            startStep(FireStep::Firing);
            m_shotCount = shotsPerBarrage;
        }
        break;
    case FireStep::Firing: drawAttackDefault(); break;
    }
}

void PlayerCannon::drawMotionDie() {
    // Clears the shared pointer as soon as dying is drawn, so the unit manager no longer hands out
    // a cannon that is going.
    battlefield::units().m_cannon = nullptr;
    // The breaking row belongs to the Falling step alone; before and after it the wreck is shown.
    if (m_motionStep != DieStep::Falling)
        playRow(Wreck);
    else if (playRow(Break))
        startStep(DieStep::Fading);
}

// On the call that ends the row it has already switched to Idle and returns false, so callers must
// not fire after that.
bool PlayerCannon::playFiringRow() {
    if (playRow(Fire)) {
        m_ticker.reset(VXTicker::once);
        setMotion(Motion::Idle);
        return false;
    }
    m_currentHitFrame = m_ticker.frame;
    return true;
}

void PlayerCannon::arm(FX& shell) {
    // Damage is worked out anew for each shell, after playFiringRow() has noted the current hit
    // frame.
    getDamage(m_damageInfo, nullptr);
    shell.arm(m_bEnemySide, m_damageInfo, nullptr);
    shell.setCanHitCheck(true);
    shell.m_owner = this;
}

void PlayerCannon::drawAttackDefault() {
    constexpr Pattern shells{.startX = -700, .stepX = 300, .evenY = -50, .oddY = 130};
    constexpr float blastSize = 1.2f;
    // A frame of the row can stay up for several updates; newFrame keeps it to one shell. Frame 0
    // fires nothing, so the first shell lands at the place for frame 1.
    if (!playFiringRow() || !m_ticker.newFrame || m_ticker.frame == 0)
        return;
    const rt::Vec2 impact = shells.at(m_ticker.frame, battlefield::map().m_laneCenter);
    if (FX* shell = battlefield::battle().effects()->playOnce(nullptr, art::hitFx::shell::row, impact, blastSize))
        arm(*shell);
}

void PlayerCannon::drawAttackMine() {
    constexpr Pattern mines{.startX = -100, .stepX = 200, .evenY = 80, .oddY = 170};
    constexpr float mineSize = 0.8f;
    // The count drops only on new frames, as the tests before it cut the line short. Starting from
    // 10, the values 10 to 2 pass, which allows nine mines at most.
    if (!playFiringRow() || !m_ticker.newFrame || m_shotCount-- <= 1)
        return;
    const rt::Vec2 impact = mines.at(m_ticker.frame, battlefield::map().m_mapPos.y);
    if (FX* mine = battlefield::battle().effects()->addFX(FXKind::CannonMine, nullptr, art::hitFx::mineDrop::row,
                                                          FX::playOnce, impact, mineSize, false))
        arm(*mine);
}

void PlayerCannon::drawAttackJohn() {
    constexpr float firstX = 100;
    constexpr float stepX = -150;
    constexpr float baseSeconds = 30;
    constexpr float secondsPerLevel = 2;
    if (!playFiringRow() || !m_ticker.newFrame)
        return;
    --m_shotCount;
    PlayerManager& units = battlefield::units();
    if (!units.m_mainHero)
        return;

    // Troopers land from just ahead of the hero backwards: before scaling, at +100, -50 and -200
    // for frames 0, 1 and 2.
    const rt::Vec2 place{units.m_mainHero->m_pos.x + scaled(firstX + stepX * m_ticker.frame), units.getGenPosY()};
    const PlayerInfo* owned = userData().findUnit(unitId::paratrooper);
    // A paratrooper the player owns comes with its own data; otherwise one of the cannon's level
    // stands in.
    Player* trooper = owned && owned->isHave() ? units.addArmy(owned, place, false)
                                               : units.addArmy(unitId::paratrooper, level(), place, false, 0);
    if (!trooper)
        return;
    trooper->setMotion(Motion::GenAirborne);
    trooper->stopDelay(UnitTimer::Attack2);
    // At level 10 a trooper lasts 30 + 2 * 10 = 50 seconds.
    trooper->m_lifeTime = baseSeconds + secondsPerLevel * level();
}

void PlayerCannon::drawAttackKirk() {
    constexpr int damageLetThrough = 5000;
    constexpr int lessPerLevel = 10;
    constexpr int shieldMs = 15'000;
    // The reverse of the other barrages: the shield is given once, on the call that finds the row
    // over.
    if (playFiringRow())
        return;
    for (Player* unit : battlefield::units().myUnits()) {
        // The value shrinks by 10 a level, to 4800 at level 20, and is held at 0 from level 500
        // on.
        if (isAnyOf(unit->kind(), DataKind::Hero, DataKind::Army))
            unit->addFixedBuff(BuffType::AllShield, std::max(0, damageLetThrough - lessPerLevel * level()), shieldMs);
    }
}
