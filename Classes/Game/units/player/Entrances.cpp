/*
 * Brings units into the battle. Each draw method advances one kind of entrance by a frame and,
 * once it is over, gives the unit a walking, idle or resting motion, or marks it for removal. The
 * end usually comes from the animation: a draw that returns true has finished its row. Entrances
 * in several phases keep the phase in m_motionStep, and some of them share m_stepTimer between
 * phases, so its meaning changes with the step. Where m_bUntargetable is used, it must be cleared
 * before the unit goes on, or opponents could not aim at it.
 */
#include "Game/units/Player.h"

#include "Game/data/Animations.h"
#include "Game/units/Battlefield.h"
#include "Game/units/FXManager.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/Reach.h"
#include "Game/units/UnitArt.h"
#include "Game/units/UnitIds.h"
#include "Game/units/UnitRows.h"
#include "engine/graphics/ScopedState.h"

using battlefield::roll;

namespace {

// Rows that only units with that entrance have.
namespace entranceRow {
// A number may appear under several names, as 8, 11 and 13 do, because a row is looked up in the
// unit's own animation.
constexpr int summoned = 13;
constexpr int companion = 25;
constexpr int underGround = 8;
constexpr int fallerFalling = 8;
constexpr int fallerLanding = 9;
constexpr int paratrooperFalling = 13;
constexpr int paratrooperLanding = 14;
constexpr int landing = 11;
constexpr int firstFlight = 30;
constexpr int secondFlight = 31;
constexpr int giant = 11;
constexpr int fourthBoss = 17;
} // namespace entranceRow

constexpr int landingBlowFrame = 5;
constexpr float touchDownHeight = 10;
constexpr float mergeEase = 1.5f;
constexpr float mergeBurstLead = 0.2f;

// The companion is tested first, so it gets row 25 even if it also counts as a hero. Units that
// match no case keep the row they already have.
int genRowOf(const Player& unit) {
    if (unit.id() == unitId::companion)
        return entranceRow::companion;
    if (unit.id() == unitId::reinforcement || unit.isHero())
        return entranceRow::summoned;
    return isAnyOf(unit.kind(), DataKind::Army, DataKind::Zombie) ? zombieRow::idle : unit.m_aniRow;
}

int bossGenRowOf(std::string_view animation) {
    if (animation == "zombie9")
        return entranceRow::giant;
    return animation == "boss03" ? entranceRow::fourthBoss : zombieRow::walk;
}

// m_savedPos.y is the height at which the unit is drawn and m_pos.y the ground below it, so the
// starting height must be set before the first call.
void dropIn(Player& unit, int fallingRow, int landingRow) {
    enum class Step { Falling, Landing };
    if (unit.m_motionStep == Step::Landing) {
        if (unit.playRow(landingRow))
            unit.setMotion(Motion::Walk);
        return;
    }
    float& height = unit.m_savedPos.y;
    unit.m_aniRow = fallingRow;
    // Drawn with drawAni and not playRow, which would put the unit at m_screenPos, on the ground.
    unit.drawAni(unit.m_ani, battlefield::map().toScreen({unit.m_pos.x, height}), fallingRow, &unit.m_ticker);
    // The easing below never quite reaches the ground, so a margin decides the touchdown. With the
    // ground at 500 and scale 1, the unit lands once its height reaches 490.
    unit.m_bUntargetable = std::trunc(unit.m_pos.y) > std::trunc(height + touchDownHeight * unit.m_scale);
    if (!unit.m_bUntargetable)
        unit.startStep(Step::Landing);
    // Covers a share of the remaining gap: from 100 to 500 with a frame time of 0.02 it moves 8,
    // and the next time 7.84.
    height += (unit.m_pos.y - height) * unit.frameTime();
}

// No attack is described first, so the blow only scratches: it is there to knock down.
void strikeOnLanding(Player& unit) {
    const HITRECT* blow =
        unit.m_graphics->getHitRect(unit.m_ani, entranceRow::landing, landingBlowFrame, AreaType::Plain, unit.m_bFlip);
    if (!blow)
        return;
    for (Player* opponent : UnitSnapshot(unit.opponents())) {
        if (unit.canStrike(*blow, *opponent)) {
            unit.setHit(*opponent, nullptr);
            opponent->knockDownBy(AreaType::KnockDown);
        }
    }
}

// The unit can't be targeted until the row ends. Frame 5 may stay on screen for several draws, so
// newFrame is what keeps the blow to a single one.
void landWithBlow(Player& unit) {
    const bool ended = unit.playRow(entranceRow::landing);
    unit.m_bUntargetable = !ended;
    if (ended)
        unit.setMotion(Motion::Walk);
    else if (unit.m_ticker.newFrame && unit.m_ticker.frame == landingBlowFrame)
        strikeOnLanding(unit);
}

// Returns false if the effect could not be made. The caller then stays in its waiting step and
// tries again on the next frame.
bool startFlight(Player& unit) {
    constexpr float startSpacing = 50;
    constexpr int lastStart = 2;
    constexpr float overshoot = 400;
    constexpr int shortestFlight = 2;
    constexpr int longestFlight = 6;

    auto* effects = battlefield::battle().effects();
    const int row = roll(entranceRow::firstFlight, entranceRow::secondFlight);
    FX* flight =
        effects ? effects->addFX(FXKind::GenOnScreen, unit.m_ani, row, FX::playOnce, unit.m_pos, 1, true) : nullptr;
    if (!flight)
        return false;
    const VXGraphics& g = *unit.m_graphics;
    // Starts 0, 50 or 100 scaled units to the right of the middle of the screen.
    const float startOffset = unit.loadScale() * startSpacing * static_cast<float>(roll(0, lastStart));
    flight->m_linked = &unit;
    flight->m_flip = false;
    flight->m_screenPos = {g.m_width / 2 + startOffset, g.m_bottomPanelHeight};
    flight->m_pos = {g.m_width + unit.loadScale() * overshoot, g.m_bottomPanelHeight};
    flight->m_elapsed = static_cast<float>(roll(shortestFlight, longestFlight));
    return true;
}

// Restarting the ticker at the end of the row makes it loop, since the merge motions end by their
// own timers or by the burst.
void idleOnTheSpot(Player& unit) {
    if (unit.playRow(zombieRow::idle))
        unit.m_ticker.reset();
}

// The unit is drawn before the burst, so the burst covers it. It stays hidden until the burst has
// passed its last hiding frame, then fades in as m_stepTimer climbs from 0 to 1. Only the end of
// the burst makes it targetable and fills its hit points.
void emergeFromMerge(Player& unit) {
    VXGraphics* g = unit.m_graphics;
    if (unit.m_mergeFxTicker.frame > mergeArt::lastHidingFrame) {
        unit.m_stepTimer = std::min(unit.m_stepTimer + unit.frameTime(), 1.0f);
        const ScopedAlpha fadingIn(g, unit.m_stepTimer);
        idleOnTheSpot(unit);
    }
    if (g->drawAni(findOrLoadAnimation(mergeArt::name), unit.m_screenPos, mergeArt::burst, &unit.m_mergeFxTicker)) {
        unit.m_bUntargetable = false;
        unit.set(UnitStat::Hp, unit.maxHp());
        unit.setMotion(Motion::Idle);
    }
}

} // namespace

void Player::drawMotionGen() {
    if (playRow(genRowOf(*this)))
        setMotion(battlefield::isFighting() ? restingMotion() : Motion::Idle);
}

void Player::drawMotionGenUnderGround() {
    if (!playRow(entranceRow::underGround))
        return;
    if (id() != unitId::burrower)
        setMotion(Motion::Walk);
    else if (!std::exchange(m_bRemove, true))
        battlefield::units().addEnemy(unitId::risenBurrower, level(), 1, m_pos);
}

void Player::drawMotionGenAirGenAirborne() {
    if (id() == unitId::faller)
        dropIn(*this, entranceRow::fallerFalling, entranceRow::fallerLanding);
    else if (id() == unitId::paratrooper)
        dropIn(*this, entranceRow::paratrooperFalling, entranceRow::paratrooperLanding);
    else
        landWithBlow(*this);
}

void Player::drawMotionGenOnScreen() {
    if (m_motionStep == FlyInStep::Waiting && startFlight(*this))
        startStep(FlyInStep::Flying);
    // While flying, the unit itself is not drawn; the linked effect stands for it until the step
    // becomes Landing.
    if (m_motionStep != FlyInStep::Landing)
        return;
    m_aniRow = entranceRow::landing;
    const ScopedFlip flip(m_graphics, m_bFlip);
    // Goes straight to the graphics, so the sounds, effects and camera moves that Player::drawAni
    // fires for a frame are left out.
    if (m_graphics->drawAni(m_ani, m_screenPos, m_aniRow, &m_ticker)) {
        m_bFlip = false;
        setMotion(Motion::Walk);
    }
}

void Player::drawMotionGetOff() {
    if (playRow(m_aniRow))
        setMotion(Motion::Walk);
}

void Player::drawMotionGenZombieLab() {
    m_aniRow = zombieRow::labEntrance;
    if (m_graphics->drawAni(m_graphics->findAnimation(aniName()), m_screenPos, m_aniRow, &m_ticker))
        setMotion(Motion::Idle);
}

void Player::drawMotionZombieMerge() {
    idleOnTheSpot(*this);
    // Closes a share of the distance per frame: with a frame time of 0.02 that is 3% of what is
    // left.
    m_pos = m_pos + (m_mergeTarget - m_pos) * frameTime() * mergeEase;
    m_stepTimer -= frameTime();
    if (m_stepTimer < 0) {
        m_bUntargetable = false;
        m_bRemove = true;
    }
}

void Player::drawMotionZombieNewMerge() {
    enum class Step { Waiting, Emerging };
    if (m_motionStep == Step::Emerging)
        return emergeFromMerge(*this);
    m_stepTimer -= frameTime();
    // The burst starts a little before the wait is over. From here m_stepTimer is the fade of
    // emergeFromMerge, so it has to restart at 0.
    if (m_stepTimer < mergeBurstLead) {
        m_motionStep = Step::Emerging;
        m_mergeFxTicker.reset(VXTicker::once);
        m_stepTimer = 0;
    }
}

void Player::drawMotionBossGen() {
    if (playRow(bossGenRowOf(aniName())))
        setMotion(Motion::Idle);
    // Runs on the frame that ends the row too, so the boss moves throughout its entrance.
    setMove();
}
