/*
 * Does the bookkeeping behind buffs: emptying a buff, the resting value of each type's factor, and
 * the sorting of passive buffs into hooks. Places in the hook arrays come from the order of
 * BuffType, so its runs must stay unbroken.
 */
#include "Game/units/Buff.h"

#include "Game/data/units/BuffInfo.h"
#include "Game/units/UnitIds.h"
#include "engine/core/Containers.h"

namespace {

bool isAdditive(BuffType type) {
    using enum BuffType;
    return isAnyOf(type, Dodge, HpAbsorb, FlatAttack, FlatDefence, FlatDamage, Accuracy);
}

// The hook for a type, in a run of hooks that begins with `first`; null outside the run.
auto* hookFor(auto& hooks, BuffType first, BuffType type) {
    return elementAt(hooks, static_cast<int>(type) - static_cast<int>(first));
}

} // namespace

// Duration, state, damage, tick timer and amount keep their old values, so the next buff laid here
// has to set them.
void Buff::clear() {
    m_type = BuffType::None;
    m_bActive = false;
    m_remain = 0;
    m_bHitShown = false;
    m_icon = BuffIcon::None;
    m_buffTicker.reset();
    m_hitTicker.reset();
}

BuffFactors::BuffFactors() {
    for (std::size_t type = 0; type < m_factors.size(); ++type)
        reset(static_cast<BuffType>(type));
}

void BuffFactors::reset(BuffType type) {
    (*this)[type] = isAdditive(type) ? 0 : 1;
}

// A second buff of a type replaces the first, and for a low-HP type also makes the hook ready to
// fire again.
bool BuffHooks::add(const BuffInfo& buff) {
    const BuffType type = buff.type();
    if (type == BuffType::Rebirth)
        rebirth = &buff;
    else if (auto* hit = hookFor(onHit, BuffType::HitDefence, type))
        *hit = &buff;
    else if (auto* kill = hookFor(onKill, BuffType::KillCrit, type))
        *kill = &buff;
    else if (auto* low = hookFor(lowHp, BuffType::LowHpDefence, type))
        *low = {.buff = &buff};
    else
        return false;
    return true;
}
