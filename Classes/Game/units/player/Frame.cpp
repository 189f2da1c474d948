/*
 * Runs and draws a unit for one frame, together with the labels and markers that belong to it.
 * paint first settles the screen position, on which the later drawing rests, then runs timers and
 * buffs, draws the motion between the two buff layers, and ends with the lifetime and the labels.
 * The emoticon, the skill name and head messages share headPoint, so they move together if it
 * changes. Map scale, flip and costume are set in nested scopes, so the order of the calls in
 * paint also decides which of them apply.
 */
#include "Game/units/Player.h"

#include "Game/data/UserDataManager.h"
#include "Game/units/Battlefield.h"
#include "Game/units/FloatingText.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/Reach.h"
#include "Game/units/UnitArt.h"
#include "Game/units/UnitIds.h"
#include "engine/graphics/ScopedState.h"

using battlefield::roll;

namespace {

constexpr float emoticonSeconds = 3;
constexpr float smallSkillNameSize = 0.7f;

constexpr float turnDistance = 150;
constexpr float turnPause = 3;
constexpr int chaseSpeed = 15'000;
constexpr int chaseMs = 70'000;

constexpr float gateTextInset = 200;
constexpr float miniMapRise = 200;
constexpr float miniMapFaceRise = 20;
constexpr float miniMapFaceSize = 0.3f;

// A boss takes so many hits that its numbers are scattered over a grid.
rt::Vec2 scatterOverBoss() {
    // Five columns by five rows, from (-100, -50) to (60, 30): column 4 and row 4 give -100 + 160
    // and -50 + 80.
    constexpr int lastCell = 4;
    constexpr rt::Vec2 corner{-100, -50};
    constexpr rt::Vec2 cell{40, 20};
    const auto column = static_cast<float>(roll(0, lastCell));
    const auto row = static_cast<float>(roll(0, lastCell));
    return corner + rt::Vec2{cell.x * column, cell.y * row};
}

void drawMiniMapFace(const Player& unit, int faceRow, rt::Vec2 marker) {
    VXGraphics* g = unit.m_graphics;
    const ScopedAniSize small(g, miniMapFaceSize);
    g->drawAniOneFrame(battlefield::battle().commonUiAni(), marker.x, marker.y - miniMapFaceRise * g->m_scale, faceRow,
                       unit.getInt(UnitStat::Face));
}

} // namespace

void Player::paint() {
    setScreenPos();
    procPlayer();
    procBuff();
    preDrawBuff();
    {
        // This scope closes before the labels are drawn, so they are neither mirrored nor sized
        // with the unit.
        const ScopedAniSize size(m_graphics, battlefield::map().m_mapScale * m_scale);
        const ScopedFlip flip(m_graphics, m_bFlip);
        {
            // The costume covers the motion alone; the buffs drawn after it keep their own look.
            const ScopedCostume costume(m_graphics, look());
            drawMotion();
        }
        postDrawBuff();
    }
    procMainTainTime();
    drawEmoticon();
    drawBuffText();
    drawSkillName(&m_skill[m_skillIndex]);
}

void Player::prePaint() {
    if (m_motion == Motion::ZombieNewMerge)
        drawMotionZombieNewMergeDown();
}

void Player::procPlayer() {
    // Relies on the attack timers standing one after another in UnitTimer, starting with Attack1.
    for (int slot = 0; slot < attackSlotCount; ++slot)
        delayProc(UnitTimer::Attack1 + slot);
    m_searchDelay -= frameTime();
    checkTurn();
}

void Player::setScreenPos() {
    m_prevScreenPos = m_screenPos;
    m_screenPos = battlefield::map().toScreen(m_pos);
}

// Turns an enemy-side unit round once the main hero is far enough behind it. Without a hero, or
// without leave to turn, the timer stands still as well.
void Player::checkTurn() {
    const Player* hero = m_bCanTurn && m_bEnemySide ? battlefield::units().m_mainHero.get() : nullptr;
    if (!hero)
        return;
    m_turnTimer -= frameTime();
    if (m_turnTimer >= 0)
        return;

    // Flipping reverses the way the art faces, so the two flags are compared: art that faces right
    // and is flipped faces left.
    const bool artFacesRight = aniName().find("hero") != std::string_view::npos;
    const bool facesRight = artFacesRight != m_bFlip;
    // Positive when the hero is behind. A unit at 1000 facing right with the hero at 800 gives
    // 200, which is over 150 and turns it at graphics scale 1.
    const float passedBy = facesRight ? m_pos.x - hero->m_pos.x : hero->m_pos.x - m_pos.x;
    if (passedBy <= turnDistance * m_graphics->m_scale)
        return;
    m_bFlip = !m_bFlip;
    m_turnTimer = turnPause;
    // facesRight was taken before the flip, so this speeds up a unit that has just turned to the
    // right.
    if (!facesRight)
        addFixedBuff(BuffType::Speed, chaseSpeed, chaseMs, true);
}

// A lifetime of zero or less means no limit, so only units that were given a positive one are
// counted down.
void Player::procMainTainTime() {
    if (m_lifeTime <= 0)
        return;
    m_lifeTime -= frameTime();
    if (m_lifeTime > 0 || isAnyOf(m_motion, Motion::Die, Motion::Remove))
        return;
    // These two play their death; other units vanish at once.
    setMotion(isAnyOf(id(), unitId::paratrooper, unitId::companion) ? Motion::Die : Motion::Remove);
    // Refused, as in a knock-down. No time left would mean no limit, so keep a sliver and ask again.
    if (!isAnyOf(m_motion, Motion::Die, Motion::Remove))
        m_lifeTime = std::numeric_limits<float>::min();
}

void Player::showEmoticon(int row) {
    if (!isMainHero())
        return;
    m_bEmoticon = true;
    m_emoticonRow = row;
    m_emoticonTime = emoticonSeconds;
    m_emoticonTicker.reset();
}

void Player::drawEmoticon() {
    if (!m_bEmoticon)
        return;
    m_emoticonTime -= frameTime();
    // The time is cut to 0 and not left negative, because it is used as the opacity below. The
    // emoticon fades over its last second: 0.4 left gives an alpha of 0.4.
    if (m_emoticonTime < 0) {
        m_emoticonTime = 0;
        m_bEmoticon = false;
    }
    const ScopedAniSize natural(m_graphics, 1);
    const ScopedAlpha fading(m_graphics, std::min(m_emoticonTime, 1.0f));
    m_graphics->drawAni(battlefield::hudAni(), headPoint(), m_emoticonRow, &m_emoticonTicker);
}

void Player::startSkillName() {
    m_skillNameTicker.reset(VXTicker::once);
    m_bShowSkillName = true;
}

void Player::drawSkillName(const SkillInfo* skill) {
    m_bShowSkillName = m_bShowSkillName && skill;
    if (!m_bShowSkillName)
        return;
    VXAnimationInfo* hud = battlefield::hudAni();
    // The text is written into the HUD animation, which other units use too, so it has to be set
    // right before the draw.
    m_graphics->setObjStrAllFrame(hud, hudArt::skillNameRow, hudArt::skillNameText, skill->m_text);
    const ScopedAniSize size(m_graphics, userData().m_options.zoomIn ? 1 : smallSkillNameSize);
    // drawAni returns true when the row has ended, and that switches the name off.
    m_bShowSkillName = !m_graphics->drawAni(hud, headPoint(), hudArt::skillNameRow, &m_skillNameTicker);
    // Told to scripts, which look for tags that lie on one another or on the buttons.
    if (!m_bShowSkillName)
        return;
    const int frame = m_skillNameTicker.frame;
    const rt::Vec2 head = headPoint();
    const battlefield::FloatingText banner = {
        hud, hudArt::skillNameRow, frame, hudArt::skillNameText, skill->m_text, head, true, hudArt::skillPlate};
    floating::claim(battlefield::floatingTextBox(banner));
}

rt::Vec2 Player::headPoint() const {
    // Measured on the first frame of row 0, whatever the unit is playing, so labels don't bob with
    // its movements. A centerY of -120 at unit scale 1.5 and map scale 1 puts them 180 above the
    // unit's position.
    const HITRECT* head = m_graphics->getHitRect(m_ani, 0, 0, AreaType::Head);
    const float down = head ? head->centerY * m_scale * battlefield::map().m_mapScale : body().y * m_scale;
    return {m_screenPos.x, m_screenPos.y + down};
}

// For a boss each call away from the head makes two rolls, so two calls can give different places.
// Keep the result if several things must line up.
rt::Vec2 Player::getMsgPos(MsgAnchor anchor) const {
    if (anchor == MsgAnchor::Head)
        return headPoint();
    const PlayerManager& owner = battlefield::units();
    rt::Vec2 offset{0, body().y};
    // Gate texts are moved towards the field between the gates, to the left for the enemy's and to
    // the right for one's own.
    if (owner.m_enemyGate == this)
        offset.x = -gateTextInset;
    else if (owner.m_myGate == this)
        offset.x = gateTextInset;
    else if (owner.m_boss == this)
        offset = offset + scatterOverBoss();
    return m_screenPos + offset * m_scale * battlefield::map().m_mapScale;
}

void Player::drawMapPos() {
    VXAnimationInfo* hud = battlefield::hudAni();
    const AREAINFO* strip = m_graphics->getArea(hud, hudArt::miniMapRow, hudArt::miniMapStrip, 0);
    const float length = battlefield::map().m_mapWidth;
    if (isDying() || !strip || length <= 0)
        return;

    // Units beyond either end of the map stay on the end of the strip. At 3000 of 4000 with a
    // strip 400 wide, the marker is 300 from its left. The length was checked above, so the
    // division is sound.
    const float along = std::clamp(m_pos.x, 0.0f, length) / length;
    const rt::Vec2 marker{along * strip->drawn.width + strip->drawn.x + m_graphics->m_centerX,
                          m_graphics->m_centerY - miniMapRise * m_graphics->m_scale};
    int markerFrame = m_bEnemySide ? hudArt::enemyMarker : hudArt::unitMarker;
    // The face goes first, so the marker is drawn over it. The hero is tested before the boss, and
    // the side only matters for the rest.
    if (isMainHero()) {
        drawMiniMapFace(*this, faceArt::heroes, marker);
        markerFrame = hudArt::heroMarker;
    } else if (isBoss()) {
        drawMiniMapFace(*this, faceArt::bosses, marker);
        markerFrame = hudArt::bossMarker;
    }
    const ScopedAniSize natural(m_graphics, 1);
    m_graphics->drawAniOneFrame(hud, marker, hudArt::miniMapRow, markerFrame);
}

void Player::showArea(AreaType type) const {
    constexpr int red = 0xFF0000;
    constexpr float thickness = 3;
    const HITRECT* shown = area(type);
    if (!shown)
        return;
    // Shows only how far the area reaches along the lane, as a bar at the unit's position; its
    // height is not drawn.
    const LaneSpan bar(*shown, m_screenPos.x, m_scale * battlefield::map().m_mapScale);
    const ScopedColor color(m_graphics, red);
    m_graphics->fillRect(bar.left, m_screenPos.y, bar.width, thickness);
}
