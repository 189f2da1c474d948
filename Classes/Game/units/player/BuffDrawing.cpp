/*
 * Draws what active buffs look like on a unit. preDrawBuff sets the tint, transparency and pause
 * that the unit's own drawing then uses; postDrawBuff takes them back and draws shields, ice, bomb
 * countdown and icons, so the two must be called as a pair around that drawing. Drawing also moves
 * buff state on: an ended animation turns Appearing into Shown, and an icon whose closing
 * animation has ended clears its slot. The text banner is separate and keeps its own clock in
 * m_buffBanner.
 */
#include "Game/units/Player.h"

#include "Game/data/Ratio.h"
#include "Game/units/Battlefield.h"
#include "Game/units/Countdown.h"
#include "Game/units/FloatingText.h"
#include "Game/units/GameMessageManager.h"
#include "Game/units/UnitArt.h"
#include "engine/graphics/ScopedState.h"

namespace {

constexpr float flashRecovery = 5; // per second
constexpr float invisibleAlpha = 0.5f;
constexpr AniTint slowTint{0, 0.7f, 1};
constexpr AniTint confusedTint{0.93f, 0.27f, 1};

constexpr int meleeShieldColor = 0xFF0000;
constexpr int rangedShieldColor = 0xFFE400;
constexpr int magicShieldColor = 0x5F00FF;

constexpr float iconSpacing = 40;
constexpr float bombRadius = 40;
constexpr int fullCircle = 360;

constexpr float bannerSeconds = 2;
constexpr float bannerRise = 30; // per second
constexpr float faintestBanner = 0.1f;

std::optional<AniTint> tintOf(const Buff& buff) {
    const float t = buff.m_tickTimer;
    // For burn and poison the timer runs from 1 down to 0 and tick flips the phase at each
    // restart, so the pulse has no jump: it climbs 0 to 1 in one second and falls 1 to 0 in the
    // next. A fresh burn has phase false and timer 1, so it starts at full red.
    const float pulse = buff.m_bTickPhase ? t : 1 - t;
    if (isBurn(buff.m_type))
        return AniTint{1, pulse, pulse};
    if (isPoison(buff.m_type))
        return AniTint{pulse, 1, pulse};
    if (buff.m_type == BuffType::IceSlow)
        return slowTint;
    if (!isConfusion(buff.m_type))
        return std::nullopt;
    return buff.m_bTickPhase ? AniTint{confusedTint.red, confusedTint.green, t}
                             : AniTint{confusedTint.red - t, confusedTint.green - t, confusedTint.blue};
}

int shieldColorOf(BuffType type) {
    switch (type) {
    case BuffType::MeleeShield: return meleeShieldColor;
    case BuffType::RangedShield: return rangedShieldColor;
    case BuffType::MagicShield: return magicShieldColor;
    default: return rgb::white;
    }
}

// Plays one row once as the buff appears, then loops the other.
void drawAround(const Player& unit, Buff& buff, int appearingRow, int shownRow) {
    // expire has already spawned the shatter or thaw effect by then. A shield's slot is still
    // active for this frame's drawing, because procBuff returns before clearing it.
    if (buff.m_buffState == Buff::State::Ending)
        return;
    const bool appearing = buff.m_buffState == Buff::State::Appearing;
    const int row = appearing ? appearingRow : shownRow;
    // setBuff arms the ticker to play once, so a true result while appearing means that the first
    // row has ended. The ticker must restart because the next row counts its own frames.
    if (unit.m_graphics->drawAni(buff.m_buffAni, unit.m_screenPos, row, &buff.m_buffTicker) && appearing) {
        buff.m_buffState = Buff::State::Shown;
        buff.m_buffTicker.reset();
    }
}

void drawShield(Player& unit, Buff& shield) {
    const ScopedAniSize size(unit.m_graphics, battlefield::map().m_mapScale * unit.shieldSize());
    const ScopedTint color(unit.m_graphics, shieldColorOf(shield.m_type));
    drawAround(unit, shield, shieldArt::shield, shieldArt::shield);
    // addDamage raises m_bDamaged, and taking it down here gives one hit animation per raise. With
    // two shields up, the first one drawn takes the flag.
    if (std::exchange(unit.m_bDamaged, false)) {
        shield.m_bHitShown = true;
        shield.m_hitTicker.reset(VXTicker::once);
    }
    if (shield.m_bHitShown)
        shield.m_bHitShown = !unit.drawAni(shield.m_buffAni, unit.m_screenPos, shieldArt::hit, &shield.m_hitTicker);
    // The negative time makes the next procBuff expire the shield. Its factor goes at once, so
    // from now on it neither weakens hits nor counts in getShieldBuffLive.
    if (unit.isDying()) {
        shield.m_remain = -1;
        unit.m_buffFactor.reset(shield.m_type);
    }
}

void drawIce(const Player& unit, Buff& ice) {
    const ScopedAniSize size(unit.m_graphics, battlefield::map().m_mapScale * unit.m_scale);
    drawAround(unit, ice, hitArt::freezing, hitArt::frozen);
}

// The icon's movement, size and fading come from an anchor object in the HUD animation. Without
// art or an anchor in that frame the default pose is used.
AniPose iconPose(const Buff& buff, int frame) {
    const VXAniObjInfo* anchor =
        buff.m_buffAni ? buff.m_buffAni->findObject(hudArt::iconPopRow, frame, hudArt::iconAnchor) : nullptr;
    return anchor ? anchor->stored : AniPose{};
}

void drawBombTimer(const Player& unit, Buff& bomb, rt::Vec2 place) {
    // setBuff starts m_remain at m_duration and procBuff lowers it, so passing this test also
    // means that the divisor below is above zero.
    if (bomb.m_remain <= 0)
        return;
    VXGraphics* g = unit.m_graphics;
    const rt::Vec2 at = bomb.m_iconPos = place + iconPose(bomb, hudArt::iconRestFrame).position;
    const float radius = unit.loadScale() * bombRadius * g->m_aniState.size;
    // With 1.5 of 3 seconds left the sweep is 180 degrees. A fresh bomb would give 360 and is held
    // at 359. The number drawn drops the fraction, so 2.9 seconds shows as 2.
    const int sweep = std::min(static_cast<int>(bomb.m_remain * fullCircle / bomb.m_duration), fullCircle - 1);
    drawCountdown(g, bomb.m_buffAni, at, radius, sweep, static_cast<int>(bomb.m_remain));
}

void drawIcon(VXGraphics* g, Buff& buff, rt::Vec2 place) {
    const Buff::State state = buff.m_buffState;
    const int pathRow = state == Buff::State::Appearing ? hudArt::iconPopRow : hudArt::iconEndRow;
    const bool resting = state == Buff::State::Shown;
    // A resting icon skips this call, so its ticker stands still and the pose comes from the fixed
    // rest frame.
    const bool ended = !resting && g->drawAni(buff.m_buffAni, place, pathRow, &buff.m_buffTicker, false);
    const AniPose pose = iconPose(buff, resting ? hudArt::iconRestFrame : buff.m_buffTicker.frame);
    buff.m_iconPos = place + pose.position;

    if (auto* messages = battlefield::battle().messages()) {
        // The icon must not be mirrored along with a unit that is drawn flipped.
        const ScopedFlip upright(g, false);
        const ScopedAniSize size(g, pose.scale.x);
        const ScopedAlpha alpha(g, pose.alpha);
        g->drawAniOneFrame(messages->m_ani, buff.m_iconPos, statusIconRow, static_cast<int>(buff.m_icon));
    }
    // The state read at the top decides, not the current one. Clearing after the closing animation
    // is what frees the slot, since procBuff leaves slots with an icon alone.
    if (ended && state == Buff::State::Appearing)
        buff.m_buffState = Buff::State::Shown;
    else if (ended)
        buff.clear();
}

void drawBuffs(Player& unit) {
    const float spacing = iconSpacing * unit.m_graphics->m_scale;
    const auto icons = static_cast<float>(std::ranges::count_if(unit.buffSlots(), &Buff::hasIcon));
    // Centres the row on the head. With a spacing of 40 and three icons the first sits 40 to the
    // left, the next on the centre and the last 40 to the right.
    rt::Vec2 place = unit.headPoint() - rt::Vec2{spacing * (icons - 1) / 2, 0};
    for (Buff& buff : unit.buffSlots()) {
        if (isShield(buff.m_type)) {
            drawShield(unit, buff);
        } else if (isFreeze(buff.m_type)) {
            drawIce(unit, buff);
        } else if (buff.m_type == BuffType::Bomb) {
            drawBombTimer(unit, buff, place);
        } else if (buff.hasIcon() && !unit.isDying()) {
            drawIcon(unit.m_graphics, buff, place);
            place.x += spacing;
        }
    }
}

} // namespace

void Player::preDrawBuff() {
    const float recovered = frameTime() * flashRecovery;
    // Moves the flash part of the way towards 1. At 0.02 seconds a frame the part is 0.1, so after
    // addDamage sets it to 0 it goes 0.1, 0.19 and so on, and the tint fades from red to white.
    m_hitFlash = recovered + m_hitFlash * (1 - recovered);
    AniTint tint{1, m_hitFlash, m_hitFlash};
    for (const Buff& buff : buffSlots()) {
        if (!buff.m_bActive)
            continue;
        // The last active buff with a tint wins, and it also hides the red hit flash.
        tint = tintOf(buff).value_or(tint);
        if (buff.m_type == invisibility)
            m_graphics->setAlphaF(invisibleAlpha);
        // Pauses only if nothing else has, and notes it, so that postDrawBuff does not lift a
        // pause that belongs to someone else.
        if (isFreeze(buff.m_type) && !m_graphics->getAniPause()) {
            m_graphics->setAniPause(true);
            m_bPausedByFreeze = true;
        }
    }
    m_graphics->setAniColorF(tint.red, tint.green, tint.blue);
}

void Player::postDrawBuff() {
    // Tint and pause are restored before the early return, because preDrawBuff sets the hit flash
    // tint even when no buff is active.
    m_graphics->setAniColorF(1, 1, 1);
    if (std::exchange(m_bPausedByFreeze, false))
        m_graphics->setAniPause(false);
    if (std::ranges::none_of(buffSlots(), &Buff::m_bActive))
        return;
    // Full opacity must be back before drawBuffs, or the shields and icons would be drawn with the
    // unit's transparency.
    if (std::ranges::count(buffSlots(), invisibility, &Buff::m_type) > 0)
        m_graphics->setAlphaF(1);
    drawBuffs(*this);
}

void Player::showBuffText(const BuffInfo& buff) {
    // showBuffBanner replaces the text, so the description can be appended only after it. An
    // amount below ratioOne weakens the stat and picks the debuff row.
    showBuffBanner(buffName(buff.type()), buff.amount() < ratioOne);
    m_buffBanner.text += getBuffTypeDesc(buff.type(), buff.amount());
}

// A banner already showing is replaced, and its two seconds start again.
void Player::showBuffBanner(std::string_view text, bool lowering) {
    m_buffBanner.on = true;
    m_buffBanner.lowering = lowering;
    m_buffBanner.time = 0;
    m_buffBanner.alpha = 1;
    m_buffBanner.text = text;
}

void Player::drawBuffText() {
    BuffBanner& banner = m_buffBanner;
    if (!banner.on)
        return;
    banner.time += frameTime();
    banner.on = banner.time < bannerSeconds;
    if (!banner.on)
        return;

    VXAnimationInfo* hud = battlefield::hudAni();
    const int row = banner.lowering ? hudArt::debuffBannerRow : hudArt::buffBannerRow;
    const ScopedAniSize natural(m_graphics, 1);
    const ScopedAlpha fading(m_graphics, banner.alpha);
    m_graphics->setObjStr(hud, row, hudArt::bannerFrame, hudArt::bannerText, banner.text);
    // The banner climbs 30 units a second, so it is about 60 above the head when it ends.
    const rt::Vec2 at = headPoint() - rt::Vec2{0, bannerRise * banner.time};
    m_graphics->drawAniOneFrame(hud, at, row, hudArt::bannerFrame);
    // Told to scripts, which look for texts that lie on one another or on the buttons.
    floating::claim(battlefield::floatingTextBox({hud, row, hudArt::bannerFrame, hudArt::bannerText, banner.text, at}));

    // Sets the alpha for the next frame, as this one is already drawn. It stays 1 for the first
    // second, is 0.5 at 1.5 seconds, and drops to 0 once less than 0.1 second is left.
    const float left = std::min(bannerSeconds - banner.time, 1.0f);
    banner.alpha = left < faintestBanner ? 0 : left;
}
