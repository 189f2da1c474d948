/*
 * Casts the hero's active skills. doSkill starts each of them under Motion::Skill1 and keeps the
 * real choice in m_skillIndex; from then on drawSkill picks a way of playing by the skill's id.
 * They share playSkillRow, which plays the opening, strike and closing rows and reports the step
 * that has just ended, so that the callers can count strikes, throw an effect or time a channelled
 * skill. Invulnerability from channelling is lifted by stopChannelling, which setMotion calls.
 */
#include "Game/units/PlayerHero.h"

#include "Game/data/Animations.h"
#include "Game/data/links/Neighbours.h"
#include "Game/units/Battlefield.h"
#include "Game/units/FXManager.h"
#include "Game/units/UnitArt.h"
#include "Game/units/UnitIds.h"
#include "engine/graphics/VXGraphics.h"

namespace {

constexpr int activeSkillCount = 3;
constexpr int cutInSkill = 2;

// The tutorial's step that waits for a skill to be cast.
constexpr int skillTutorial = 2;
constexpr int skillTutorialStep = 11;

// The air strike starts beyond the screen's edge behind the hero, and stops just short of it.
constexpr float airStrikeRunUp = 200;
constexpr float airStrikeHeight = 250;
constexpr float airStrikeGap = 150;

void reportSkillToTutorial(const VXGraphics& g) {
    const TutorialProgress tutorial = neighbour::battle().tutorial();
    if (g.m_tutorialFocus && tutorial.number == skillTutorial && tutorial.step == skillTutorialStep)
        neighbour::battle().advanceTutorial();
}

int durationOf(const SkillInfo* skill) {
    return skill ? skill->getInt(SkillStat::Duration) : 0;
}

} // namespace

bool PlayerHero::doSkill(int index) {
    // Relies on the order of the motions: from Stun onward a cast is refused.
    if (m_motion >= Motion::Stun || index < 0 || index >= activeSkillCount)
        return false;
    setMotion(Motion::Skill1);
    // The change may be refused, and then the index and hits of the last cast must stay as they
    // are.
    if (m_motion != Motion::Skill1)
        return false;
    m_skillIndex = index;
    // Locked until playSkillRow has played the closing row.
    m_bCanChangeMotion = false;
    resetAttackInfo(AttackIndex::Skill1Open + index);
    if (m_bNoSkillName)
        return true;
    startSkillName();
    // Not reached by a hero without a skill name, so the return above also skips the battle's
    // skill effect.
    if (index == cutInSkill && !m_bEnemySide && isMainHero())
        battlefield::battle().setHeroSkillEffect();
    return true;
}

void PlayerHero::drawSkill() {
    switch (m_skill[m_skillIndex].id()) {
    case skillId::channelled: drawSkill2005(); break;
    case skillId::thrownEffect: drawSkill2004(); break;
    default: drawSkillDefault(1); break;
    }
}

PlayerHero::SkillProgress PlayerHero::drawSkillDefault(int loops) {
    const SkillProgress progress = playSkillRow();
    // The count rises only when a strike has ended, since the comparison before it fails
    // otherwise.
    if (progress == SkillProgress::Struck && ++m_motionCount == loops)
        m_motionStep = AttackStep::Closing;
    return progress;
}

PlayerHero::SkillProgress PlayerHero::drawSkill2004() {
    const SkillProgress progress = drawSkillDefault(1);
    // With a single loop the strike ends once in a cast, so one effect is thrown.
    if (progress == SkillProgress::Struck)
        throwSkillEffect();
    return progress;
}

PlayerHero::SkillProgress PlayerHero::drawSkill2005() {
    // m_fadeTimer serves as the time left to channel and runs only during the strike.
    if (m_motionStep == AttackStep::Strike)
        m_fadeTimer -= frameTime();
    const SkillProgress progress = playSkillRow();
    if (progress == SkillProgress::Opened) {
        m_fadeTimer = toSeconds(durationOf(activeSkill()));
        m_bInvulnerable = true;
        m_channelling = true;
    } else if (progress == SkillProgress::Struck && m_fadeTimer < 0) {
        // Checked only when a strike row ends, so the last one is played out: 3 seconds with a row
        // of 0.8 end after the fourth, at 3.2. A duration of 0 still gives one strike.
        m_motionStep = AttackStep::Closing;
    }
    return progress;
}

PlayerHero::SkillProgress PlayerHero::playSkillRow() {
    const AttackIndex opening = AttackIndex::Skill1Open + m_skillIndex;
    const AttackIndex strike = AttackIndex::Skill1 + m_skillIndex;
    const AttackIndex closing = AttackIndex::Skill1Close + m_skillIndex;
    // The three rows lie side by side: a strike in row 12 has its opening in 11 and its closing in
    // 13.
    const int row = attackInfo(strike).m_row;
    setMove();
    if (m_motionStep == AttackStep::Opening && playRow(row - 1, opening, activeSkill())) {
        startStrike(opening);
        return SkillProgress::Opened;
    }
    if (m_motionStep == AttackStep::Strike && playRow(row, strike, activeSkill())) {
        // Starts the strike over. Unless the caller then sets Closing, the row repeats, which is
        // how channelling goes on.
        startStrike(strike);
        resetAttackInfo(closing);
        return SkillProgress::Struck;
    }
    if (m_motionStep == AttackStep::Closing && playRow(row + 1, closing, activeSkill())) {
        // Undoes the lock from doSkill before the motion is changed.
        m_bCanChangeMotion = true;
        setMotion(Motion::Walk);
        resetAttackInfo(closing);
        reportSkillToTutorial(*m_graphics);
        return SkillProgress::Closed;
    }
    return SkillProgress::None;
}

void PlayerHero::throwSkillEffect() {
    auto* effects = battlefield::battle().effects();
    VXAnimationInfo* ani = findOrLoadAnimation(airStrikeArt::name);
    if (!effects || !ani)
        return;
    const float behind = m_bFlip ? loadScale() : -loadScale();
    // The difference is the map's x at the screen's left edge. A hero at 1500 drawn at 300 gives
    // 1200; unflipped at a load scale of 1, the strike starts at 1000 and heads for 1350.
    const float screenEdge = m_pos.x - m_screenPos.x + (m_bFlip ? m_graphics->m_width : 0);
    const rt::Vec2 start{screenEdge + airStrikeRunUp * behind, m_pos.y - airStrikeHeight * loadScale()};
    FX* strike = effects->addFX(FXKind::AirStrike, ani, airStrikeArt::flight, 0, start, 1, false);
    if (!strike)
        return;
    strike->m_owner = this;
    strike->m_dest.x = m_pos.x + airStrikeGap * behind;
    strike->m_flip = m_bFlip;
    strike->m_life = static_cast<float>(durationOf(activeSkill()));
    strike->arm(m_bEnemySide, {}, activeSkill());
    // arm was given empty damage, so the real values are filled in after it.
    getDamage(strike->m_damage, activeSkill());
}

void PlayerHero::stopChannelling() {
    // Takes away only what channelling gave; invulnerability from elsewhere, such as the entrance,
    // stays.
    if (std::exchange(m_channelling, false))
        m_bInvulnerable = false;
}
