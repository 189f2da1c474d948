/*
 * Holds an egg still until it dies, then bursts it and puts spiders where the shell art marks
 * them. paint() sends motions other than Die and Gen to the idle loop, so an egg neither walks nor
 * attacks.
 */
#include "Game/units/kinds/PlayerSpiderEgg.h"

#include "Game/units/kinds/KindPainting.h"
#include "Game/units/kinds/Street.h"

namespace {

enum Row { Sit = 0, Burst = 1, Rise = 2 };
enum class Step { Bursting, Hatched };

constexpr int hatchFrame = 9;
constexpr int firstHatchPoint = 39;
constexpr int lastHatchPoint = 48;

} // namespace

void PlayerSpiderEgg::paint() {
    skipKnockDown(*this);
    const KindFrame frame(*this);
    const ScopedPose pose(*this);
    if (isAnyOf(m_motion, Motion::Die, Motion::Gen))
        drawMotion();
    else
        drawMotionIdle();
}

void PlayerSpiderEgg::drawMotionGen() {
    if (playRow(id() == unitId::fallingEgg ? Rise : Sit))
        setMotion(Motion::Idle);
}

void PlayerSpiderEgg::drawMotionIdle() {
    loopRow(*this, Sit);
}

void PlayerSpiderEgg::drawMotionDie() {
    if (m_motionStep == Step::Bursting && playRow(Burst)) {
        hatch();
        m_bRemove = true;
        // Leaving Bursting keeps hatch() from running again if the egg is painted once more before
        // it is removed.
        m_motionStep = Step::Hatched;
    }
}

void PlayerSpiderEgg::hatch() {
    const float strength = battlefield::battle().enemyFactor();
    const rt::Vec2 centre{m_graphics->m_centerX, m_graphics->m_centerY};
    for (int point = firstHatchPoint; point <= lastHatchPoint; ++point) {
        // Points are tried from 39 to 48, and the first one missing from the frame ends the
        // hatching.
        if (!m_ani || !m_ani->hasObject(Burst, hatchFrame, point))
            return;
        if (Player* spider = battlefield::units().addEnemy(unitId::spider, level(), strength)) {
            spider->m_pos = m_pos + m_graphics->getObjPos(m_ani, Burst, hatchFrame, point) * m_scale - centre;
            spider->setScreenPos();
        }
    }
}
