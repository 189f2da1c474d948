/*
 * Sets up a mine that has no HP and no speed, then tests in each prePaint whether an opponent
 * stands on it. When one does, the mine marks itself for removal and hands its damage to a blast
 * effect, which does the hitting.
 */
#include "Game/units/kinds/PlayerMine.h"

#include "Game/units/FXManager.h"
#include "Game/units/kinds/KindPainting.h"
#include "Game/units/kinds/Street.h"
#include "content/art/hit_fx/blasts.h"

void PlayerMine::init(const SkillInfo* skill, VXAnimationInfo* ani, int row, rt::Vec2 pos) {
    m_ani = ani;
    m_aniRow = row;
    m_pos = pos;
    if (skill)
        m_skill.front() = *skill;
    else
        m_skill.front().set(SkillStat::Id, noId);
    m_areaInfo = {m_graphics->getAreaByType(ani, row, 0, AreaType::Body)};
    m_walkSpeed = 0;
    m_bDamaged = m_bMovable = m_bRemove = m_bKnockBack = m_bStunAfterDown = false;
    m_bUntargetable = true;
    // It has no HP, so any change of motion would count as its death.
    m_bCanChangeMotion = false;
    initBuff();
}

void PlayerMine::prePaint() {
    setScreenPos();
    hitCheck();
    const ScopedPose pose(*this, m_scale, false);
    playRow(m_aniRow);
}

void PlayerMine::hitCheck() {
    const auto stepsOnIt = [this](const Player* unit) {
        // Only the distance along the street counts, and a dying unit does not set it off.
        return !unit->isDying() && street::covers(body(), m_pos.x, unit->m_pos.x);
    };
    if (std::ranges::any_of(opponents(), stepsOnIt))
        explode();
}

void PlayerMine::explode() {
    // Set before the blast is asked for, so the mine goes even if no effect comes back.
    m_bRemove = true;
    FX* blast = battlefield::battle().effects()->playOnce(nullptr, art::hitFx::mineBlast::row, m_pos);
    if (!blast)
        return;
    const SkillInfo* skill = m_skill.front().exists() ? &m_skill.front() : nullptr;
    if (skill)
        getDamage(m_damageInfo, skill);
    // Side, damage and skill must be in place before the blast may test for hits.
    blast->arm(m_bEnemySide, m_damageInfo, skill);
    blast->setCanHitCheck(true);
}
