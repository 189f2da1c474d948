#pragma once

#include "tools/pack/anim/Animation.h"
#include "tools/pack/core/Yaml.h"

namespace pack {

// The values are those of a hit frame.
enum class AttackType {
    Melee = 1,
    Shot = 2,
    Lob = 3,
    Explode = 4,
    Homing = 5,
    Pierce = 6,
    Effect = 7,
    Clone = 8,
    Buff = 9,
    Summon = 10,
    Direct = 11,
    Beam = 12,
    Harmless = 13,
    Heal = 14,
    Push = 15,
    Rain = 16,
    Pull = 17,
};

// One of a figure's attacks: a move of its rig with the figure's own values on top.
class Attack {
public:
    Attack(const Yaml& figure, const std::string& name, const Location& where);

    const Yaml& settings() const { return m_settings; }
    AttackType type() const { return m_type; }
    bool launches() const;
    // In the rig's units, from the figure's middle.
    double reach() const { return m_reach; }

    // The three motions of an attack: into the move's first key, the move itself, and back to the stance.
    Yaml opening() const;
    Yaml strike() const;
    Yaml closing() const;

    // All values but those that name a row or a sound. The damage is shared among `hitCount` hits.
    void writeValues(Frame& frame, int hitCount) const;

private:
    Yaml motion(Yaml::Items keys) const;

    Yaml m_settings;
    AttackType m_type = AttackType::Melee;
    double m_reach = 0;
};

} // namespace pack
