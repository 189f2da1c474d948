/*
 * Plays effects made of several rows, one step for each call: a draw function places the effect on
 * the screen, plays the row that m_phase asks for and returns true once the whole effect is over.
 * nextPhase moves m_phase on and restarts m_ticker together, so a new row begins at its start with
 * its own loop limit. A phase ends with its row, with a point passed or with a countdown in
 * m_elapsed. On their way the effects leave things behind: addBlast spawns blasts that carry this
 * effect's side, damage and skill, layMine leaves mines, and dropLinkedUnit hands a position over
 * to the waiting unit.
 */
#include "Game/data/Animations.h"
#include "Game/units/Battlefield.h"
#include "Game/units/FXManager.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/kinds/PlayerMine.h"
#include "content/art/hero2_FX/air_strike.h"
#include "content/art/hit_fx/blasts.h"
#include "engine/graphics/VXGraphics.h"

// The effects that play several rows in turn. Their speeds are per drawn frame.

namespace {

namespace barrage {
enum Phase { Opening, Firing, Closing };
enum Row { opening = 7, firing = 8, closing = 9 };
constexpr float speed = 5;
} // namespace barrage

namespace airStrike {
enum Phase { Approaching, Bombing, Leaving };
constexpr float height = 100;
constexpr float speed = 5;
constexpr rt::Vec2 leavingSpeed{8, -2};
constexpr float leftScreen = 200;
constexpr std::size_t bombsPerFrame = 2;
} // namespace airStrike

namespace dropIn {
enum Phase { Starting, Gliding, Turning, Diving };
enum Row { gliding = 8, turning = 9, diving = 10 };
constexpr float size = 1.5f;
constexpr float diveSize = 2;
constexpr float shrinkRate = 10;
} // namespace dropIn

namespace cannonShot {
enum Phase { Falling, Bursting };
enum Row { falling = 13, bursting = 14, layingMines = 7 };
} // namespace cannonShot

rt::Vec2 toScreen(rt::Vec2 world) {
    return battlefield::map().toScreen(world);
}

void easeToward(float& value, float target, float rate = 1) {
    value += (target - value) * battlefield::battle().battleTime() * rate;
}

} // namespace

void FX::nextPhase(int loopLimit) {
    ++m_phase;
    m_ticker.reset(loopLimit);
}

// The loop limit is for the row that comes next, not for the one being played.
bool FX::playPhase(int row, int nextLoopLimit) {
    if (!play(row))
        return false;
    nextPhase(nextLoopLimit);
    return true;
}

void FX::addBlast(int row, const HITRECT& area) const {
    FXManager& effects = *battlefield::battle().effects();
    // The area is relative to the effect, so its centre is added to m_pos. When no blast comes
    // back, the hit is simply dropped.
    if (FX* blast = effects.playOnce(effects.m_hitAni, row, m_pos + area.center())) {
        blast->arm(m_side, m_damage, &m_skill);
        blast->m_flip = m_flip;
        blast->setCanHitCheck(true);
    }
}

bool FX::drawFXSkill2003() {
    m_graphics->setAniFlip(m_flip);
    m_screenPos = toScreen(m_pos);
    switch (m_phase) {
    case barrage::Opening: playPhase(barrage::opening); break;
    case barrage::Firing:
        m_pos.x += m_ani->scale * barrage::speed * heading();
        // Asked before playPhase, which may reset the ticker for the closing row and so lose the
        // last frame's blasts. The move above comes first, so the blasts start from the new
        // position.
        if (const ANIFRAME* frame = enteredFrame(barrage::firing)) {
            for (const AREAINFO& area : frame->areas)
                addBlast(art::hitFx::barrageBlast::row, area.facing(m_flip));
        }
        playPhase(barrage::firing);
        break;
    default: m_alive = !playPhase(barrage::closing);
    }
    return !m_alive;
}

bool FX::drawFXSKill2009() {
    namespace rows = art::hero2FX;
    m_graphics->setAniFlip(m_flip);
    m_graphics->setAniSize(battlefield::map().m_mapScale * m_scale);
    // Only the picture is raised. m_pos keeps its own height, and the bombs' blasts are placed
    // from there.
    m_screenPos = toScreen(m_pos) - rt::Vec2{0, airStrike::height * m_graphics->m_scale};

    switch (m_phase) {
    case airStrike::Approaching:
        play(rows::flying::row);
        m_pos.x += m_ani->scale * airStrike::speed * heading();
        // Multiplying by the heading makes one test serve both directions: heading left to 400, a
        // position of 405 gives -5 and flies on, while 395 gives 5 and has passed.
        if ((m_pos.x - m_dest.x) * heading() > 0)
            nextPhase(VXTicker::once);
        break;
    case airStrike::Bombing:
        if (const ANIFRAME* frame = enteredFrame(rows::bombing::row);
            frame && frame->value(FrameValue::AttackType) == static_cast<int>(AttackType::Normal)) {
            // A frame with five areas drops two bombs, a frame with one area drops one.
            for (std::size_t bomb = 0; bomb < std::min(frame->areas.size(), airStrike::bombsPerFrame); ++bomb)
                addBlast(frame->value(FrameValue::EffectRow), frame->areas[bomb].facing(m_flip));
        }
        // The leaving phase ignores the end of its row, so the flight must loop until flyOff
        // clears m_alive.
        playPhase(rows::bombing::row, VXTicker::endless);
        break;
    default: play(rows::flying::row); flyOff();
    }
    return !m_alive;
}

void FX::flyOff() {
    const float margin = airStrike::leftScreen * m_ani->scale;
    // Tests the position drawn in this frame, before the move below. With a width of 1000 and an
    // animation scale of 1, the flight ends beyond 1200 on the right or below -200 on the left.
    if (m_side ? m_screenPos.x < -margin : m_screenPos.x > m_graphics->m_width + margin)
        m_alive = false;
    m_pos.x += m_ani->scale * airStrike::leavingSpeed.x * (m_side ? -1.0f : 1.0f);
    m_pos.y += m_ani->scale * airStrike::leavingSpeed.y;
}

// This one lives on the screen: m_pos is the point of it that m_screenPos drifts to.
bool FX::drawFXGenOnScreen() {
    // Without a unit to drop there is nothing to play, and the effect ends at once. dropLinkedUnit
    // relies on this check.
    if (!m_linked)
        return true;
    m_graphics->setAniFlip(m_flip);
    m_graphics->setAniSize(dropIn::size);
    if (m_phase == dropIn::Starting) {
        nextPhase(VXTicker::endless);
        return false;
    }

    easeToward(m_screenPos.x, m_pos.x);
    switch (m_phase) {
    case dropIn::Gliding:
        m_elapsed -= battlefield::battle().battleTime();
        play(dropIn::gliding);
        if (m_elapsed < 0)
            nextPhase(VXTicker::once);
        return false;
    case dropIn::Turning:
        // m_elapsed changes its meaning here: it was the time left to glide, and from now on it is
        // the size of the dive.
        if (playPhase(dropIn::turning))
            m_elapsed = dropIn::diveSize;
        return false;
    default:
        // A long frame at the highest speed would otherwise overshoot and swing.
        m_elapsed += (1 - m_elapsed) * std::min(battlefield::battle().battleTime() * dropIn::shrinkRate, 1.0f);
        // The size falls from 2 toward 1: a battle time of 0.05 closes half the gap, giving 1.5
        // and then 1.25, and one of 0.1 or more lands on 1 directly.
        m_graphics->setAniSize(m_elapsed * battlefield::map().m_loadScale);
        if (!play(dropIn::diving))
            return false;
        dropLinkedUnit();
        return true;
    }
}

void FX::dropLinkedUnit() const {
    const MapView& camera = battlefield::map();
    // Turns the screen's x back into the map's: 500 on the screen with an offset of 100 and a
    // scale of 2 becomes 200.
    m_linked->m_pos = {(m_screenPos.x - camera.m_drawOffset.x) / camera.m_mapScale, battlefield::units().getGenPosY()};
    m_linked->m_motionStep = FlyInStep::Landing;
    m_linked->m_bFlip = m_flip;
}

bool FX::drawFXCannonJohn() {
    easeToward(m_pos.y, m_dest.y);
    m_screenPos = toScreen(m_pos);
    if (m_phase != cannonShot::Falling)
        return play(cannonShot::bursting);
    // The end of the fall only switches the phase. The burst has yet to play, so the effect is not
    // over.
    playPhase(cannonShot::falling);
    return false;
}

bool FX::drawFXCannonMine() {
    m_screenPos = toScreen(m_pos);
    // The end of the row returns before the check below, so mines are laid only while the row
    // still runs.
    if (playPhase(cannonShot::layingMines))
        return true;
    if (enteredFrame(m_row)) {
        if (const HITRECT* area = m_graphics->getHitRect(m_ani, m_row, m_ticker.frame))
            layMine(*area);
    }
    return false;
}

void FX::layMine(const HITRECT& area) const {
    // Only x comes from the hit area; y stays that of the effect. The mine has no owner, so side,
    // scale and the full damage are copied onto it below.
    PlayerMine* mine = battlefield::units().addMine(m_damage.m_attack, nullptr, findOrLoadAnimation(art::hero2FX::name),
                                                    art::hero2FX::mine::row, {m_pos.x + area.centerX, m_pos.y});
    if (!mine)
        return;
    mine->m_damageInfo = m_damage;
    mine->m_bEnemySide = m_side;
    mine->m_scale = m_scale;
}
