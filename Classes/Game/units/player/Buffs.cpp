/*
 * Puts buffs on units, runs them each frame and takes them off again. addBuff first lets the unit
 * refuse, then carries out instant kinds such as stun or heal on the spot and sends the lasting
 * ones through a shared scratch Buff to setBuff, which fills a slot. procBuff counts the slots
 * down, tick deals the effects that repeat every second, and expire undoes what setBuff did. Slots
 * and m_buffFactor must stay in step, since the damage code reads the factors and not the slots. A
 * new side effect in setBuff therefore needs its reverse in expire.
 */
#include "Game/units/Player.h"

#include "Game/data/Animations.h"
#include "Game/data/Ratio.h"
#include "Game/units/Battlefield.h"
#include "Game/units/FX.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/Reach.h"
#include "Game/units/UnitArt.h"
#include "Game/units/UnitIds.h"

using enum BuffType;

namespace {

constexpr float tickSeconds = 1;
constexpr float healEffectSeconds = 2;
constexpr std::size_t etcSkillBuffCount = 2;

bool isCrowdControl(BuffType type) {
    return isAnyOf(type, Stun, Death, Flame, Poison, Ice, IceSlow, Confuse) ||
           (type >= HitDefence && type <= HitConfuse);
}

std::optional<UnitStat> resistanceTo(BuffType type) {
    if (isAnyOf(type, Stun, HitStun))
        return UnitStat::StunResist;
    if (isFreeze(type) || type == IceSlow)
        return UnitStat::FreezeResist;
    if (isConfusion(type))
        return UnitStat::ConfuseResist;
    return std::nullopt;
}

bool refuses(const Player& unit, const BuffInfo& buff) {
    const BuffType type = buff.type();
    // Control resistance counts only when it is exactly full; a lower value gives no partial
    // protection at this point.
    if (isCrowdControl(type) && unit.getInt(UnitStat::ControlResist) == ratioOne)
        return true;
    // A live shield also stops a bomb, although a bomb is not crowd control.
    if ((isCrowdControl(type) || type == Bomb) && unit.getShieldBuffLive())
        return true;
    if (const auto resistance = resistanceTo(type); resistance && rollChance(unit.getInt(*resistance)))
        return true;
    // The buff's own chance is rolled last, so it comes on top of the resistance roll.
    return buff.chance() < rollRatio();
}

float factorOf(BuffType type, int amount) {
    // The result goes into m_buffFactor, and its unit depends on the type. Flat types keep their
    // amount as points to add. Dodge and Accuracy become the surplus in ratio points: an amount of
    // 1.2 times ratioOne gives 0.2 times ratioOne, which the damage code adds to the stat. The
    // rest become multipliers.
    if (isFreeze(type) || isConfusion(type))
        return 0;
    if (isAnyOf(type, FlatAttack, FlatDefence, FlatDamage))
        return static_cast<float>(amount);
    if (isAnyOf(type, Dodge, Accuracy))
        return (ratioToFloat(amount) - 1) * ratioOne;
    return ratioToFloat(amount);
}

// The others show by a tint or by art of their own.
bool mayShowIcon(BuffType type) {
    return !isShield(type) && !isFreeze(type) && !isConfusion(type) && !isBurn(type) && !isPoison(type) &&
           !isAnyOf(type, invisibility, IceSlow, Bomb, FlatAttack, FlatDefence, FlatDamage);
}

void updatePlaybackSpeed(Player& unit, BuffType changed) {
    const BuffFactors& f = unit.m_buffFactor;
    // Works the speed out afresh from the base, so adding and removing buffs leaves no rounding
    // behind. A base of 1 with factors 1.5, 1 and 0.5 gives 0.75. The factor must be changed
    // before this is called.
    if (isAnyOf(changed, Speed, HitSpeed, IceSlow))
        unit.m_ticker.setSpeed(unit.m_attackSpeed * f[Speed] * f[HitSpeed] * f[IceSlow]);
}

// Its own reverse: a second call restores the side, facing and flip. It must therefore run exactly
// once when confusion starts and once when it ends.
void switchSides(Player& unit) {
    unit.m_bEnemySide = !unit.m_bEnemySide;
    if (isAnyOf(unit.m_facing, Facing::Right, Facing::Left))
        unit.m_facing = unit.m_facing == Facing::Right ? Facing::Left : Facing::Right;
    unit.m_bFlip = !unit.m_bFlip;
}

void stun(Player& unit, int milliseconds) {
    unit.setDelay(UnitTimer::Stun, toSeconds(milliseconds));
    // A unit already in Motion::Stun, or in a motion ranked after it, keeps that motion and gets
    // just the timer and this flag.
    unit.m_bStunAfterDown = unit.m_motion >= Motion::Stun;
    if (!unit.m_bStunAfterDown)
        unit.setMotion(Motion::Stun);
}

void heal(Player& unit, const VXInteger& amount) {
    if (amount <= 0)
        return;
    // Positive amounts raise HP, and addDamage stops at the maximum. The number shown is the full
    // amount, even when part of it did not fit.
    unit.addDamage(amount);
    unit.showHpChange(amount, nullptr);
    battlefield::addTimedEffect(hitArt::heal, unit.m_pos, healEffectSeconds);
}

void addLastingBuff(Player& unit, const BuffInfo& info, const DAMAGEINFO* damage) {
    // One scratch object serves all units and keeps its last contents, so the damage is emptied
    // first. setBuff copies the fields into the slot, which makes it free for reuse afterwards.
    Buff& buff = battlefield::units().m_tmpBuff;
    buff.m_buffDamage = {};
    buff.m_type = info.type();
    buff.m_duration = toSeconds(info.duration());
    buff.m_icon = static_cast<BuffIcon>(info.getInt(BuffStat::Icon));
    buff.m_buffAni = battlefield::hudAni();
    buff.m_amount = info.amount();
    // Turns the hit into damage per tick: an attack of 200 with an amount of half ratioOne stores
    // 100. HpAbsorb is left out because its amount is a life steal rate, read by recoil.
    if (damage && buff.m_type != HpAbsorb) {
        buff.m_buffDamage.m_attack = applyRatio(damage->m_attack, buff.m_amount);
        buff.m_buffDamage.m_attackRange = applyRatio(damage->m_attackRange, buff.m_amount);
    }
    const bool isNew = unit.setBuff(buff);
    // The first heal comes at once, also when the buff is renewed; tick gives the later ones.
    if (buff.m_type == HealOverTime)
        heal(unit, buff.m_buffDamage.rollAttack());
    if (isNew)
        unit.showBuffText(info);
}

Buff* findSlot(std::span<Buff> slots, BuffType type) {
    // An active slot of the same type comes first, which keeps each type to one slot. Otherwise
    // the first free slot is taken, and with none free the result is null and the buff is dropped.
    auto found =
        std::ranges::find_if(slots, [type](const Buff& slot) { return slot.m_bActive && slot.m_type == type; });
    if (found == slots.end())
        found = std::ranges::find(slots, false, &Buff::m_bActive);
    return found != slots.end() ? &*found : nullptr;
}

void tick(Player& unit, Buff& buff) {
    const bool hurts = isBurn(buff.m_type) || isPoison(buff.m_type);
    if (!hurts && buff.m_type != HealOverTime)
        return;
    buff.m_tickTimer -= unit.frameTime();
    if (buff.m_tickTimer >= 0)
        return;
    // Starts a full second again without carrying over the overshoot, so a long frame still gives
    // a single tick.
    buff.m_tickTimer = tickSeconds;
    if (!hurts)
        return heal(unit, buff.m_buffDamage.rollAttack());
    if (buff.m_buffDamage.m_attack <= 0)
        return;

    buff.m_bTickPhase = !buff.m_bTickPhase;
    // HP changes are signed, so a loss is passed as a negative amount. A true result means that no
    // HP is left.
    const VXInteger loss = -buff.m_buffDamage.rollAttack();
    unit.showHpChange(loss, nullptr);
    if (unit.addDamage(loss)) {
        // This death does not go through settleKill, so neither rebirth nor the kill hooks are
        // tried. The factor is reset by hand because the slot is cleared without expire.
        unit.setMotion(Motion::Die);
        unit.m_buffFactor.reset(buff.m_type);
        buff.clear();
    }
}

void addBuffEffect(const Player& unit, const Buff& buff, int row, float size) {
    if (buff.m_buffAni)
        battlefield::addEffect(buff.m_buffAni, row, unit.m_pos, size);
}

void detonate(const Player& unit, const Buff& bomb) {
    // The blast uses the damage stored when the bomb was set, so later changes to the attacker's
    // stats do not alter it.
    if (FX* blast = battlefield::addEffect(nullptr, hitArt::bombBlast, unit.m_pos)) {
        blast->m_scale = unit.m_scale;
        blast->m_flip = unit.m_bFlip;
        blast->arm(unit.m_bEnemySide, bomb.m_buffDamage, nullptr);
        blast->setCanHitCheck(true);
    }
}

void expire(Player& unit, Buff& buff) {
    const BuffType type = buff.m_type;
    // The factor goes first because updatePlaybackSpeed reads it.
    unit.m_buffFactor.reset(type);
    updatePlaybackSpeed(unit, type);
    if (isShield(type)) {
        addBuffEffect(unit, buff, shieldArt::shatter, unit.shieldSize());
    } else if (isFreeze(type)) {
        addBuffEffect(unit, buff, hitArt::thaw, unit.m_scale);
        unit.setMotion(Motion::Down);
    } else if (isConfusion(type)) {
        switchSides(unit);
    } else if (type == invisibility) {
        unit.m_bUntargetable = false;
    } else if (type == Bomb) {
        detonate(unit, buff);
    }
    // Ending keeps procBuff from expiring the buff a second time, and the restarted ticker lets
    // the icon play its closing row once.
    buff.m_buffState = Buff::State::Ending;
    buff.m_buffTicker.reset(VXTicker::once);
}

std::span<const BuffInfo> buffsOf(const SkillInfo* skill) {
    // A missing skill gives an empty list, so callers can loop without a check of their own.
    if (!skill || !skill->exists())
        return {};
    const std::span<const BuffInfo> all = skill->m_buffInfo;
    return skill->kind() == DataKind::EtcSkill ? all.first(etcSkillBuffCount) : all;
}

} // namespace

// Empties the slots without going through expire, so no blast, shatter effect or side switch comes
// from it.
void Player::initBuff() {
    for (Buff& buff : m_buff)
        buff.clear();
    m_buffFactor = {};
}

void Player::addBuff(const BuffInfo& buff, const DAMAGEINFO* damage) {
    // The type is used as an index into m_buffFactor, so values outside the enum's range must stop
    // here.
    if (buff.type() <= None || buff.type() >= Count || refuses(*this, buff))
        return;
    // The main hero never changes sides.
    switch (isConfusion(buff.type()) && isMainHero() ? Stun : buff.type()) {
    case Stun:
    case HitStun: return stun(*this, buff.amount());
    // The amount is itself a chance, rolled on top of the buff's own chance in refuses.
    case Death:
        if (rollChance(buff.amount()))
            setMotion(Motion::Die);
        return;
    // Heals a share of a fresh damage roll, so without damage there is nothing to heal. The next
    // two kinds take a share of the receiver's maximum HP instead.
    case Heal:
        if (damage)
            heal(*this, applyRatio(damage->rollAttack(), buff.amount()));
        return;
    case KillHeal:
    case HealShare: return heal(*this, applyRatio(maxHp(), buff.amount()));
    default: return addLastingBuff(*this, buff, damage);
    }
}

void Player::addFixedBuff(BuffType type, int amount, int durationMs, bool withIcon) {
    BuffInfo& buff = battlefield::units().m_tmpBuffInfo;
    buff.setType(type);
    buff.set(BuffStat::Source, BuffSource::Fixed);
    buff.set(BuffStat::Amount, amount);
    buff.set(BuffStat::Duration, durationMs);
    buff.set(BuffStat::Chance, ratioOne);
    // The scratch info still holds the icon of its last use, so it is cleared before setIcon may
    // choose one.
    buff.set(BuffStat::Icon, BuffIcon::None);
    if (withIcon)
        buff.setIcon();
    addBuff(buff, nullptr);
}

void Player::applyBuff(const BuffInfo& buff, const DAMAGEINFO* damage, Player* source) {
    // Without a source, a buff meant for the user lands on this unit. The skill version below
    // drops it instead.
    Player* receiver = source && buff.target() == BuffTarget::Self ? source : this;
    receiver->addBuff(buff, damage);
}

void Player::applyBuff(const SkillInfo* skill, const DAMAGEINFO* damage, Player* source) {
    for (const BuffInfo& buff : buffsOf(skill)) {
        // Runs once per target hit, so a skill that hits three units tries its self buff three
        // times.
        if (buff.target() == BuffTarget::Self && source)
            source->addBuff(buff, damage);
        else if (buff.target() == BuffTarget::Opponents)
            addBuff(buff, damage);
    }
}

void Player::applyBuffToMyTeam(const SkillInfo* skill, const HITRECT& area, int maxCount) {
    for (const BuffInfo& buff : buffsOf(skill)) {
        if (buff.target() == BuffTarget::Self || buff.type() == None) {
            addBuff(buff, nullptr);
            continue;
        }
        int given = 0;
        // addBuff can confuse a unit and so change its side, hence the loop over a snapshot.
        for (Player* unit : UnitSnapshot(buff.target() == BuffTarget::OwnSide ? teammates() : opponents())) {
            if (!unit->canHit() || !reaches(area, *unit))
                continue;
            unit->addBuff(buff, &m_damageInfo);
            // The limit counts for each buff separately, and a unit that refuses the buff still
            // uses up a place.
            if (++given >= maxCount)
                break;
        }
    }
}

bool Player::setBuff(const Buff& buff) {
    const BuffType type = buff.m_type;
    Buff* slot = findSlot(buffSlots(), type);
    if (!slot)
        return false;
    // False for a renewed buff. Renewing does not stack: duration and amount are replaced and the
    // appearing animation plays again.
    const bool isNew = !std::exchange(slot->m_bActive, true);
    slot->m_type = type;
    slot->m_duration = buff.m_duration;
    slot->m_remain = buff.m_duration;
    slot->m_amount = buff.m_amount;
    slot->m_buffDamage = buff.m_buffDamage;
    slot->m_buffState = Buff::State::Appearing;
    slot->m_icon = mayShowIcon(type) ? buff.m_icon : BuffIcon::None;
    slot->m_buffAni = buff.m_buffAni;
    slot->m_tickTimer = tickSeconds;
    slot->m_bTickPhase = false;
    slot->m_buffTicker.reset(VXTicker::once);

    // Overwrites the old factor, so the same 1.5 buff applied twice still gives 1.5.
    m_buffFactor[type] = factorOf(type, buff.m_amount);
    updatePlaybackSpeed(*this, type);
    // Shields and ice swap the HUD art for their own. Confusion switches sides only when new, as
    // renewing it would otherwise send the unit back.
    if (isShield(type))
        slot->m_buffAni = findOrLoadAnimation(shieldArt::name);
    else if (isFreeze(type))
        slot->m_buffAni = battlefield::hitAni();
    else if (type == invisibility)
        m_bUntargetable = true;
    else if (isConfusion(type) && isNew)
        switchSides(*this);
    return isNew;
}

void Player::procBuff() {
    for (Buff& buff : buffSlots()) {
        if (!buff.m_bActive)
            continue;
        buff.m_remain -= frameTime();
        if (buff.m_remain >= 0) {
            tick(*this, buff);
            continue;
        }
        // Returning after a shield leaves the later slots without a countdown this frame. The
        // shield's own slot is cleared on the next call, when it is already Ending.
        if (buff.m_buffState != Buff::State::Ending) {
            expire(*this, buff);
            // A breaking shield takes the frame for itself.
            if (isShield(buff.m_type))
                return;
        }
        // An icon keeps the slot until it has shrunk away.
        if (!buff.hasIcon())
            buff.clear();
    }
}

bool Player::getShieldBuffLive() const {
    // Judges by the factors, not the slots: a shield counts while it lowers damage, and stops
    // counting as soon as its factor is reset.
    return std::ranges::any_of(std::array{AllShield, MeleeShield, RangedShield, MagicShield},
                               [this](BuffType shield) { return m_buffFactor[shield] < 1; });
}
