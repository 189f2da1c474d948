/*
 * Runs the person inside the phone booth as a state machine of its own, with a clock, facing, look
 * and sideways offset kept apart from the booth's motion. Each frame drawHumanMotion() hands over
 * to the handler of the current state. Walking leads to an edge, where the person turns or plays
 * one of two edge actions and then walks again. The booth's death forces the dying state unless an
 * escape is under way, and a finished escape puts a real unit in the street and removes the booth.
 */
#include "Game/units/kinds/PlayerHuman.h"
#include "Game/units/kinds/PlayerPhoneBooth.h"
#include "Game/units/kinds/Street.h"
#include "engine/graphics/ScopedState.h"

namespace {

enum Row { Stand = 3, Pace = 4, Hammer = 5, SinkDown = 6, GetUp = 8, Escape = 9, Collapse = 10 };

// Counted per drawn frame, not per second: the 140 units from edge to edge take 280 frames.
constexpr float pacePerFrame = 0.5f;
constexpr float boothHalfWidth = 70;
constexpr int actionChanceOnTheRight = 50;
constexpr int actionChanceOnTheLeft = 10;
constexpr int mostExtraHammerings = 4;
constexpr float freedWalkSpeed = 0.5f;

} // namespace

rt::Vec2 PlayerPhoneBooth::citizenOffset() const {
    const ANIFRAME* frame = m_ani ? m_ani->findFrame(m_aniRow, m_ticker.frame) : nullptr;
    const float size = battlefield::map().m_mapScale * m_scale;
    // The last object of the booth's current frame is the anchor. Without an animation, a frame or
    // objects it is zero, and only the walked distance counts.
    const rt::Vec2 anchor = frame && !frame->objects.empty() ? frame->objects.back().stored.position : rt::Vec2{};
    return anchor + rt::Vec2{m_humanWalkX * size, 0};
}

void PlayerPhoneBooth::drawHumanMotion() {
    if (m_humanGone)
        return;
    // Tested every frame, so Dying has to be excluded or its row would restart each time. Escaping
    // is left to finish, because its end is what frees the citizen.
    if (isDying() && !isAnyOf(m_humanState, HumanState::Dying, HumanState::Escaping))
        setHumanState(HumanState::Dying, VXTicker::once);

    const ScopedFlip facing(m_graphics, m_humanFacing);
    const ScopedCostume look(m_graphics, m_humanLook);
    switch (m_humanState) {
    case HumanState::Idle: drawHumanMotionIdle(); break;
    case HumanState::Walking: drawHumanMotionWalk(); break;
    case HumanState::Dying: drawHumanMotionDie(); break;
    case HumanState::Escaping: drawHumanMotionEscape(); break;
    case HumanState::EdgeAction0: drawHumanMotionEdgeAction0(); break;
    case HumanState::EdgeAction1: drawHumanMotionEdgeAction1(); break;
    }
}

bool PlayerPhoneBooth::playHumanRow(int row) {
    return m_graphics->drawAni(m_humanAni, m_humanPos, row, &m_humanTicker);
}

void PlayerPhoneBooth::setHumanState(HumanState state, int loopLimit) {
    m_humanState = state;
    m_humanTicker.reset(loopLimit);
}

void PlayerPhoneBooth::drawHumanMotionIdle() {
    playHumanRow(Stand);
    drawHelp(m_humanPos);
}

void PlayerPhoneBooth::drawHumanMotionDie() {
    playHumanRow(Collapse);
}

void PlayerPhoneBooth::drawHumanMotionWalk() {
    drawAni(m_humanAni, m_humanPos, Pace, &m_humanTicker);
    if (!m_graphics->getAniPause()) {
        const float heading = m_humanFacing ? 1 : -1;
        m_humanWalkX += heading * street::scaled(pacePerFrame);
        // Multiplying by the heading lets one test serve both sides: at -71 walking left, -1 * -71
        // = 71 is past 70. Just after a turn the product is negative, so the same edge does not
        // trigger twice.
        if (heading * m_humanWalkX > street::scaled(boothHalfWidth))
            meetEdge(m_humanFacing);
    }
    drawHelp(m_humanPos);
}

void PlayerPhoneBooth::meetEdge(bool onTheRight) {
    // The first edge after setting off only turns the person round; a roll is made from the second
    // edge on.
    if (m_hasTurned && street::rollPercent(onTheRight ? actionChanceOnTheRight : actionChanceOnTheLeft)) {
        setHumanState(battlefield::roll(0, 1) == 0 ? HumanState::EdgeAction0 : HumanState::EdgeAction1, VXTicker::once);
        m_edgeCount = 0;
    } else {
        m_hasTurned = true;
        m_humanFacing = !onTheRight;
    }
}

void PlayerPhoneBooth::drawHumanMotionEdgeAction0() {
    if (playHumanRow(Hammer)) {
        // The roll of 0 to 4 is compared with the count before it goes up. It cannot be below 0
        // after the first play and must be below 5 after the sixth, so the row plays two to six
        // times.
        if (battlefield::roll(0, mostExtraHammerings) < m_edgeCount++)
            walkAgain();
        else
            m_humanTicker.reset(VXTicker::once);
    }
    drawHelp(m_humanPos);
}

void PlayerPhoneBooth::drawHumanMotionEdgeAction1() {
    // m_edgeCount steps through rows 6, 7 and 8. The row is fixed before the count goes up, so the
    // test below is about the row that has just ended.
    if (const int row = SinkDown + m_edgeCount; playHumanRow(row)) {
        ++m_edgeCount;
        if (row == GetUp)
            walkAgain();
        else
            m_humanTicker.reset(VXTicker::once);
    }
    drawHelp(m_humanPos);
}

void PlayerPhoneBooth::walkAgain() {
    setHumanState(HumanState::Walking, VXTicker::endless);
    // The person still stands past the edge and faces outwards. Clearing the flag makes the next
    // meetEdge() turn round instead of rolling for another action on the spot.
    m_hasTurned = false;
}

void PlayerPhoneBooth::drawHumanMotionEscape() {
    if (playHumanRow(Escape))
        leaveBooth();
}

void PlayerPhoneBooth::leaveBooth() {
    m_humanGone = true;
    m_humanTicker.reset(VXTicker::once);

    rt::Vec2 place = m_pos + citizenOffset();
    const int lastFrame = m_humanAni ? m_humanAni->frameCount(Escape) - 1 : 0;
    // The last escape frame may carry an object that marks where the person lands; otherwise the
    // anchor in the booth serves.
    if (m_humanAni && m_humanAni->hasObject(Escape, lastFrame, 0))
        place = m_graphics->getObjPos(m_humanAni, Escape, lastFrame, 0, place);
    PlayerManager& units = battlefield::units();
    if (auto* citizen = dynamic_cast<PlayerHuman*>(units.addHuman(unitId::citizen + m_humanVariant, level(), place))) {
        citizen->set(UnitStat::Look, m_humanLook);
        citizen->setMotion(Motion::Walk);
        citizen->m_walkSpeed = freedWalkSpeed;
        citizen->m_following = true;
        units.m_buses.push_back(citizen);
    }
    // The booth goes even when no citizen could be added.
    setMotion(Motion::Remove);
}
