/*
 * Moves units along the lane and keeps them from passing through each other. setMove leads to
 * advance, which either carries on a knock-back or takes the step stored in the current animation
 * frame, and both end in setPos. There a body in the way stops the unit at its edge; otherwise the
 * new position is fitted to the battle mode and to the map, where a unit that leaves by the far
 * end is marked for removal. The height of a unit isn't changed by any of this.
 */
#include "Game/units/Player.h"

#include "Game/data/Ratio.h"
#include "Game/units/Battlefield.h"
#include "Game/units/PlayerManager.h"
#include "engine/graphics/VXGraphics.h"
#include "engine/shell/GameShell.h"

namespace {

constexpr float walkPace = 1.5f;
constexpr float catchUpFactor = 2;
constexpr float backOffBodies = 1.2f;

constexpr float knockBackSeconds = 0.5f;
constexpr float longestKnockBack = 1.5f;
constexpr float knockBackEase = 5;

constexpr float subwayMargin = 200;
constexpr float worldBossLeash = 1.5f; // half screens
constexpr float enemyExitX = -100;

// The edge of a body, standing at bodyX, that stops whoever is going to `toX`. Bodies count unscaled here.
std::optional<float> stoppingEdge(const HITRECT& body, float bodyX, bool comesFromRight, float toX) {
    // A body with x -20 and width 40, standing at 100, spans 80 to 120. Whoever comes from the
    // right and wants to reach 110 stops at 120, while a wish for 130 isn't hindered.
    const float left = bodyX + body.x;
    const float right = left + body.width;
    if (comesFromRight)
        return toX < right ? std::optional(right) : std::nullopt;
    return toX > left ? std::optional(left) : std::nullopt;
}

bool canBeBlocked(const Player& unit) {
    return !unit.isDying() && unit.kind() != DataKind::Base;
}

// The side is judged from where the unit stands now, not from where it wants to go, so a long step
// can't jump over the blocker. At equal positions the unit counts as coming from the right.
std::optional<float> edgeOf(const Player& blocker, const Player& unit, float x) {
    if (&blocker == &unit)
        return std::nullopt;
    return stoppingEdge(blocker.body(), blocker.m_pos.x, blocker.m_pos.x <= unit.m_pos.x, x);
}

// The first blocker in the way wins, not the nearest, so the order of the list is a ranking. Null
// entries are skipped.
std::optional<float> findStop(const Player& unit, std::span<Player* const> blockers, float x) {
    for (const Player* blocker : blockers) {
        if (const auto edge = blocker ? edgeOf(*blocker, unit, x) : std::nullopt)
            return edge;
    }
    return std::nullopt;
}

std::optional<float> findStop(const Player& unit, float x) {
    if (!canBeBlocked(unit))
        return std::nullopt;
    const PlayerManager& owner = battlefield::units();
    if (!unit.m_bEnemySide) {
        // Any of these may be null; findStop passes over them.
        const std::array<Player*, 4> giants{owner.m_blockerEnemy, owner.m_boss, owner.m_enemyGate, owner.m_subGate};
        if (const auto edge = findStop(unit, giants, x))
            return edge;
    }
    if (const auto edge = findStop(unit, unit.m_bEnemySide ? owner.m_myBlockers : owner.m_enemyBlockers, x))
        return edge;
    // A confused unit is held up by the blockers of its own side as well.
    if (!unit.isConfused())
        return std::nullopt;
    return findStop(unit, unit.m_bEnemySide ? owner.m_enemyBlockers : owner.m_myBlockers, x);
}

// Called with the position that a giant is about to take. If its body would cover the main hero
// there, the hero is put at the edge on the side where it stands.
void shoveMainHero(const Player& unit, float x) {
    Player* hero = battlefield::units().m_mainHero;
    if (!hero)
        return;
    if (const auto edge = stoppingEdge(unit.body(), x, hero->m_pos.x >= unit.m_pos.x, hero->m_pos.x))
        hero->m_pos.x = *edge;
}

// Unlike std::clamp, this is defined when the bounds cross, and the upper one wins: between 200
// and 150 the result is 150. A map narrower than its two margins leads to that.
float between(float x, float least, float most) {
    return std::min(std::max(x, least), most);
}

// At most one rule applies, and in other modes the position comes back unchanged.
float withinModeBounds(const Player& unit) {
    const float x = unit.m_pos.x;
    const VXGraphics& g = *VXGraphics::Instance();
    const BattleMode mode = battlefield::battle().mode();
    const GameShell* shell = GameShell::Instance();
    if (mode == BattleMode::Subway && shell && shell->gameState() == GameState::InGame) {
        const float margin = subwayMargin * g.m_scale;
        return between(x, margin, battlefield::map().m_mapWidth - margin);
    }
    if (mode == BattleMode::UnitBattle && unit.isBoss())
        return std::max(x, g.m_centerX / 2);
    if (const Player* boss = battlefield::units().m_boss; boss && mode == BattleMode::WorldBoss) {
        // With the centre at 400, units stay within 600 of the boss on either side.
        const float leash = worldBossLeash * g.m_centerX;
        return between(x, boss->m_pos.x - leash, boss->m_pos.x + leash);
    }
    return x;
}

// Each side is held at its own end of the map, and leaves by the other.
void keepOnMap(Player& unit) {
    const float length = battlefield::map().m_mapWidth;
    float& x = unit.m_pos.x;
    if (unit.m_bEnemySide) {
        x = std::min(x, length);
        unit.m_bRemove = unit.m_bRemove || x < enemyExitX;
        return;
    }
    x = std::max(x, 0.0f);
    // The main hero is held at both ends. Others on this side may walk out at the far end and are
    // then removed, except in Subway mode.
    if (unit.isMainHero())
        x = std::min(x, length);
    else if (x > length && battlefield::battle().mode() != BattleMode::Subway)
        unit.m_bRemove = true;
}

} // namespace

void Player::setMove() {
    if (!m_graphics->getAniPause())
        advance();
}

void Player::advance() {
    if (isFrozen())
        return;
    if (m_bKnockBack) {
        m_stepTimer -= frameTime();
        // Covers a share of what is left, so the push starts fast and ends softly. For half a
        // second the rate is 5 / 0.5 = 10; a frame of 0.02 then covers a fifth, and after 25
        // frames less than one percent remains.
        m_pos.x += (m_knockTargetX - m_pos.x) * frameTime() * m_knockRate;
        // m_pos has already moved; this call applies the blockers and the bounds to it.
        setPos(m_pos.x, m_pos.y);
        if (m_stepTimer < 0)
            resetKnockBack();
        return;
    }
    const Player* hero = battlefield::units().m_mainHero;
    // Those on the hero's side who are behind the hero walk at double speed until they have caught
    // up. The hero is never behind itself, so its own speed stays as it is.
    const bool lagging = !m_bEnemySide && hero && m_pos.x < hero->m_pos.x;
    setPos(m_pos.x + walkDistance(lagging ? m_walkSpeed * catchUpFactor : m_walkSpeed), m_pos.y);
}

// The distance comes from the frame on show, so a frame whose step is 0 stands still. The sign
// comes from the flip in force at the time of the call, which is why drawMotionWalk sets its
// mirror around setMove.
float Player::walkDistance(float speed) const {
    const auto step =
        static_cast<float>(m_graphics->getFrameInfo(m_ani, m_aniRow, m_ticker.frame, FrameValue::WalkStep));
    const float distance = speed * m_buffFactor[BuffType::MoveSpeed] * loadScale() * step * frameTime() * walkPace;
    return m_graphics->m_aniState.flip ? -distance : distance;
}

void Player::setPos(float x, float) {
    // A blocked unit ends here: it shoves no one, and the mode's bounds aren't applied.
    if (const std::optional<float> edge = findStop(*this, x)) {
        m_pos.x = *edge;
        return;
    }
    if (m_bEnemySide) {
        // Does something only if this unit is that giant. Both calls come before the step, because
        // shoveMainHero compares the hero with the giant's old position.
        canChangePosCheckHero(battlefield::units().m_blockerEnemy, x);
        canChangePosCheckHero(battlefield::units().m_boss, x);
    }
    // The world boss is its own leash's anchor, so it takes the step first.
    m_pos.x = x;
    m_pos.x = withinModeBounds(*this);
    keepOnMap(*this);
}

// Returns true when the way is free, but doesn't take the step. When it is blocked, the unit is
// put at the blocker's edge.
bool Player::canChangePos(const Player* blocker, float x) {
    const std::optional<float> edge = blocker && canBeBlocked(*this) ? edgeOf(*blocker, *this, x) : std::nullopt;
    m_pos.x = edge.value_or(m_pos.x);
    return !edge;
}

void Player::canChangePosCheckHero(const Player* unit, float x) const {
    if (unit == this)
        shoveMainHero(*this, x);
}

void Player::setKnockBackForced(float distance, float time) {
    // Only the marker rowTime has a meaning here; any other time gives the standard half second.
    // With the marker, the push lasts as long as the current row, up to 1.5 seconds, provided the
    // row has more than one frame and a length.
    const ANIROW* row = time == rowTime && m_ani ? m_ani->findRow(m_aniRow) : nullptr;
    const bool timedByRow = row && row->frameCount() > 1 && row->totalTime > 0;
    const float duration = timedByRow ? std::min(toSeconds(row->totalTime), longestKnockBack) : knockBackSeconds;
    m_bKnockBack = true;
    // Pushed against its direction of advance: from 500, with a sign of 1 and a distance of 60,
    // the goal is 440.
    m_knockTargetX = m_pos.x - advanceSign() * distance;
    m_knockRate = knockBackEase / duration;
    m_stepTimer = duration;
}

void Player::resetKnockBack() {
    m_bKnockBack = false;
    m_knockTargetX = m_pos.x;
    m_stepTimer = 0;
    m_knockRate = 0;
}

float Player::getKnockBackLen(float distance) const {
    // A resistance ratio of 0.3 leaves 70 of a push of 100.
    return distance * (1 - ratioToFloat(getInt(UnitStat::PushResist)));
}

void Player::checkBackMove() {
    // Without an answer from isTooClose, the unit keeps doing what it did.
    m_bBackMove = isTooClose(backOffBodies).value_or(m_bBackMove);
}

// Empty means that there is nothing to judge: no opponents, or the world boss mode. With a body 50
// wide and a factor of 1.2 the gap is 60, so a unit facing an enemy front at 600 is too close
// beyond 540.
std::optional<bool> Player::isTooClose(float bodyWidths) const {
    if (battlefield::battle().mode() == BattleMode::WorldBoss || opponents().empty())
        return std::nullopt;
    const PlayerManager& owner = battlefield::units();
    const float gap = body().width * bodyWidths;
    return m_bEnemySide ? m_pos.x < owner.m_myFront + gap : m_pos.x > owner.m_enemyFront - gap;
}
