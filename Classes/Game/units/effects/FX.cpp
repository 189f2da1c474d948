/*
 * Runs one reusable effect from its start to its end. init wipes what the last use left and sets
 * up the animation; paint then draws it by kind and answers true when it is over. The plain kind
 * goes through drawNormalFX, which places it, lets its hit frames strike, plays the row, and ends
 * it by row, time or distance from the screen. Frames carry events of their own, which drawAni
 * sets off: sounds, effects on the ground and camera moves.
 */
#include "Game/units/FX.h"

#include "Game/data/UserDataManager.h"
#include "Game/units/Battlefield.h"
#include "Game/units/FXManager.h"
#include "Game/units/Player.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/UnitIds.h"
#include "Game/units/effects/Visibility.h"
#include "engine/graphics/ScopedState.h"

#include <algorithm>

namespace {

constexpr float clockSpeed = 1.5f;
constexpr float zoomedOutScale = 0.8f;

// A zombie hatches where this row of these animations ends.
constexpr int hatchRow = 11;
constexpr std::array<std::string_view, 2> hatchingAnimations{"zombie_63", "zombie_63_1"};
constexpr float hatchDistance = 900;

} // namespace

FX::FX() : m_graphics(VXGraphics::Instance()) {
    m_ticker.setSpeed(clockSpeed);
    m_skill.set(SkillStat::Id, noId);
}

void FX::recycle() {
    // Only the FXState part is overwritten, so m_graphics survives. The ticker and the skill are
    // put back by hand, the skill to noId, which arm also uses for no skill.
    static_cast<FXState&>(*this) = {};
    m_ticker.reset();
    m_ticker.setSpeed(clockSpeed);
    m_skill.set(SkillStat::Id, noId);
}

void FX::init(FXKind kind, VXAnimationInfo* ani, int row, float life, std::optional<rt::Vec2> pos, float scale,
              bool followOwner) {
    recycle();
    m_kind = kind;
    m_ani = ani;
    m_row = row;
    m_life = life;
    m_pos = pos.value_or(m_pos);
    m_followOwner = followOwner;
    m_alive = true;
    m_ticker.reset(life == playOnce ? VXTicker::once : VXTicker::endless);
    // A scale of 0 stands for 1. A scale of 1.5 stays 1.5 when zoomed in and becomes 1.2 when
    // zoomed out.
    m_scale = (scale == 0 ? 1 : scale) * (userData().m_options.zoomIn ? 1 : zoomedOutScale);
    if (ani && ani->hasRow(row))
        m_pullArea = m_graphics->getHitRect(ani, row, 0, AreaType::Pull);
}

bool FX::paint() {
    if (!m_ani)
        return true;
    // Pulling comes before drawing, as it turns the hit check off and drawNormalFX must find it
    // off.
    if (m_pullArea)
        pull(*m_pullArea);

    const ScopedAniState restored(m_graphics);
    switch (m_kind) {
    case FXKind::Normal: return drawNormalFX();
    case FXKind::Barrage: return drawFXSkill2003();
    case FXKind::AirStrike: return drawFXSKill2009();
    case FXKind::GenOnScreen: return drawFXGenOnScreen();
    case FXKind::Vortex: return drawFXSkill2035();
    case FXKind::CannonShot: return drawFXCannonJohn();
    case FXKind::CannonMine: return drawFXCannonMine();
    }
    return true;
}

bool FX::drawNormalFX() {
    const MapView& camera = battlefield::map();
    if (m_followOwner)
        m_screenPos = m_owner ? m_owner->m_screenPos : m_pos;
    else
        m_screenPos = camera.toScreen(m_pos);

    m_elapsed += battlefield::battle().battleTime();
    // While hits are still due, an effect off the screen lives on; ending it here would lose them.
    if (m_canHitCheck)
        procHitFrames();
    else if (!isNearScreen(m_screenPos.x))
        m_alive = false;

    m_graphics->setAniFlip(m_flip);
    m_graphics->setAniCostume(m_costume);
    m_graphics->setAniSize(m_scale * camera.m_mapScale);
    if (play(m_row)) {
        if (m_life == playOnce)
            m_alive = false;
        if (m_row == hatchRow && std::ranges::count(hatchingAnimations, m_ani->name) > 0)
            hatchZombie();
    }

    if (m_life < m_elapsed)
        m_alive = false;
    return !m_alive;
}

void FX::hatchZombie() const {
    const BattlefieldLink& battle = battlefield::battle();
    PlayerManager& units = battlefield::units();
    const int level = m_owner ? m_owner->level() : battle.enemyLevel();
    Player* zombie = units.addEnemy(unitId::hatchling, level, battle.enemyFactor());
    if (!zombie)
        return;

    // A zombie's art faces left, so its effects travel against their heading.
    zombie->m_pos = {m_pos.x - heading() * m_graphics->m_scale * hatchDistance * m_scale, m_pos.y};
    zombie->m_bEnemySide = m_side;
    zombie->m_bFlip = !m_side;
    // With a boss on the field the zombie comes out at the left edge of its body, whatever the
    // distance worked out above.
    if (const Player* boss = units.m_boss)
        zombie->m_pos.x = boss->m_pos.x + boss->body().x;
}

const ANIFRAME* FX::enteredFrame(int row) const {
    // Null while a frame is merely held, so a caller that strikes on it does so once per frame,
    // not once per draw.
    return m_ticker.newFrame ? m_ani->findFrame(row, m_ticker.frame) : nullptr;
}

bool FX::drawAni(VXAnimationInfo* ani, rt::Vec2 point, int row, VXTicker* ticker, bool draw) {
    if (const ANIFRAME* frame = ani && ticker->newFrame ? ani->findFrame(row, ticker->frame) : nullptr)
        playFrameEvents(ani, *frame, point);
    return m_graphics->drawAni(ani, point, row, ticker, draw);
}

void FX::playFrameEvents(VXAnimationInfo* ani, const ANIFRAME& frame, rt::Vec2 point) {
    if (const int sound = frame.value(FrameValue::Sound);
        sound > 0 && m_graphics->m_drawEnabled && isNearScreen(point.x))
        battlefield::playSound(sound);

    if (const int row = frame.value(FrameValue::UnderEffectRow); row != 0) {
        const auto anchor = std::ranges::find(frame.areas, AreaType::SpawnPoint, &AREAINFO::type);
        // Without a spawn point the offset is zero and the effect starts at this one's own
        // position.
        const rt::Vec2 offset = anchor != frame.areas.end() ? anchor->facing(m_flip).center() : rt::Vec2{};
        if (FX* ground = addNamedEffect(row, m_pos + offset * m_scale))
            ground->m_downLayer = true;
    }

    battlefield::moveCamera(frame, ani->scale);
}

// A frame value names a row of the default animation, or when negative one of the effect's own.
FX* FX::addNamedEffect(int rowValue, rt::Vec2 pos) const {
    FXManager& effects = *battlefield::battle().effects();
    FX* effect = effects.playOnce(rowValue < 0 ? m_ani : effects.m_hitAni, std::abs(rowValue), pos);
    if (effect) {
        effect->m_flip = m_flip;
        // m_scale already holds the zoom factor from init, so it replaces the new effect's scale
        // and is not multiplied in.
        effect->m_scale = m_scale;
    }
    return effect;
}
