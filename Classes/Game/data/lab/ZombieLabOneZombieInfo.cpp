/*
 * Holds one zombie's level, look, animation and grab boxes, and the timed move that carries it
 * toward a target. The level in the stats must be set first, since init() picks the table row by
 * it and derives the rest from there. Code elsewhere in the lab chooses a state through
 * startMove() and then calls ease() once a frame until its time is up.
 */
#include "Game/data/lab/ZombieLabOneZombieInfo.h"

#include "Game/data/Animations.h"
#include "Game/data/GameTables.h"
#include "Game/data/Ratio.h"
#include "Game/data/UserDataManager.h"
#include "content/tables/zombielab.h"
#include "engine/graphics/VXGraphics.h"

#include <cmath>

namespace {

constexpr int idleRow = 0;
constexpr float grabMargin = 1.5f;
constexpr float grabRadius = 100;

// Two spans overlap when their lengths add up to more than the stretch they cover together. Spans
// 0..10 and 8..18 cover 18, less than 20, so they overlap; 0..10 and 10..20 cover 20 and do not.
bool spansOverlap(float startA, float lengthA, float startB, float lengthB) {
    const float extent =
        std::trunc(std::max(startA + lengthA, startB + lengthB)) - std::trunc(std::min(startA, startB));
    return lengthA + lengthB > extent;
}

} // namespace

ZombieLabOneZombieInfo::ZombieLabOneZombieInfo() : Stat(LabZombieStat::Count) {}

DataRow ZombieLabOneZombieInfo::rowOfLevel(int level) {
    const VXExcel& levels = tables().m_zombieLab;
    return {levels, levels.findRow(table::zombielab::level, level)};
}

// A level without a row leaves m_ani null. As this ends in stand(), a caller that wants another
// state, such as createZombie(), must set it afterwards.
void ZombieLabOneZombieInfo::init() {
    namespace column = table::zombielab;
    const DataRow row = rowOfLevel(level());
    m_aniName = row.text(column::text::animation);
    m_costume = row[column::look];
    m_size = ratioToFloat(row[column::size]);
    set(LabZombieStat::UnitId, row[column::unit]);
    m_ani = row ? findOrLoadAnimation(m_aniName) : nullptr;
    m_mirrored = true;

    const float factor = m_size * grabMargin;
    for (const bool mirrored : {false, true}) {
        const HITRECT* body = VXGraphics::Instance()->getHitRect(m_ani, idleRow, 0, AreaType::Plain, mirrored);
        // The offset grows with the size, because both are measured from the zombie's position: at
        // size 1, x -20 and width 40 become -30 and 60.
        m_hitRects[mirrored] =
            body ? rt::Rect{body->x * factor, body->y * factor, body->width * factor, body->height * factor}
                 : rt::Rect();
    }
    stand();
}

void ZombieLabOneZombieInfo::doUpgrade() {
    add(LabZombieStat::Level, 1);
    init();
}

PlayerInfo* ZombieLabOneZombieInfo::findPlayerInfo() const {
    return userData().findUnit(rowOfLevel(level())[table::zombielab::unit]);
}

void ZombieLabOneZombieInfo::findAnimation() {
    if (m_ani && m_ani->name != m_aniName)
        m_ani = findOrLoadAnimation(m_aniName);
}

rt::Rect ZombieLabOneZombieInfo::hitRect() const {
    const rt::Rect& own = m_hitRects[m_mirrored];
    return {m_pos.x + own.x, m_pos.y + own.y, own.width, own.height};
}

// Measures from the centre of the box to the point, so the box's own size does not widen the
// reach.
bool ZombieLabOneZombieInfo::isCollision(float x, float y) const {
    const rt::Rect rect = hitRect();
    return std::hypot(rect.x + rect.width / 2 - x, rect.y + rect.height / 2 - y) <
           grabRadius * VXGraphics::Instance()->m_scale;
}

bool ZombieLabOneZombieInfo::isCollisionRect(const ZombieLabOneZombieInfo& other) const {
    const rt::Rect a = hitRect();
    const rt::Rect b = other.hitRect();
    return spansOverlap(a.x, a.width, b.x, b.width) && spansOverlap(a.y, a.height, b.y, b.height);
}

void ZombieLabOneZombieInfo::stand() {
    m_state = State::Standing;
    m_bodyTicker.reset(VXTicker::once);
}

void ZombieLabOneZombieInfo::startMove(State state, rt::Vec2 target, float seconds) {
    m_state = state;
    m_target = target;
    m_moveTimer = seconds;
}

bool ZombieLabOneZombieInfo::ease(float rate) {
    const float frameTime = VXGraphics::Instance()->m_frameTime;
    m_moveTimer -= frameTime;
    // With rate 4 and a frame of 0.05 s this covers a fifth of the way left, so steps shrink and
    // the target is approached, not hit.
    m_pos = m_pos + (m_target - m_pos) * (rate * frameTime);
    return m_moveTimer < 0;
}
