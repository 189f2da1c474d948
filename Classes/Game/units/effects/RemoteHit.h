#pragma once

#include "Game/units/DamageInfo.h"
#include "runtime/Geometry.h"

class Player;
class SkillInfo;

// What the hits of projectiles and of effects have in common. Their attacker may have left the field.
namespace remoteHit {

// Not while it dies, enters or leaves; outside a hero battle a hero's skills protect it too.
bool canStrike(const Player& target);
// It never misses: an evaded hit is a scratch.
DamageResult roll(const Player& target, const DAMAGEINFO& damage);
// Shows the number and takes the HP. True when the target has died of it.
bool deal(Player& target, const DamageResult& result, const DAMAGEINFO& damage, Player* attacker);
// What a survivor suffers beyond the damage.
void pushAndBuff(Player& target, const DAMAGEINFO& damage, const SkillInfo& skill, Player* source);
void stealLife(Player* attacker, const VXInteger& damage);
// Ignores the unit's scale.
rt::Vec2 randomPointOn(const Player& unit);

} // namespace remoteHit
