/*
 * Turns an attack from a figure's YAML into three motions and into the numbers that a hit frame
 * carries. The constructor merges the settings of the move, of all attacks and of the named
 * attack, and checks them once, so the other methods can rely on there being keys. opening, strike
 * and closing fit together: the first leads from the stance to the first key, the second loops
 * over the keys, and the third leads from the first key back to the stance.
 */
#include "tools/pack/puppet/Attack.h"

#include "tools/pack/puppet/Skeleton.h"

#include <cmath>

namespace pack {

namespace {

// Fractions are stored as whole numbers in ten-thousandths: 1 becomes 10000, and 0.01 becomes 100,
// the weakest hit.
constexpr int one = 10000;
// The battle counts a hit below this as a miss.
constexpr int weakestHit = 100;
// A unit backs off within 1.5 of its own widths from the enemy, measured without its drawing scale of 0.9.
constexpr double shortestReachInWidths = 1.5 / 0.9;

// Applied to each layer before merging, so that the allowed keys are the same for moves and for
// attacks.
Yaml checked(const Yaml& node) {
    return node.allowKeys({"move",       "type",  "reach", "around", "damage", "targets",    "push",  "knockDown",
                           "projectile", "speed", "angle", "from",   "effect", "effectSize", "sound", "shake",
                           "summon",     "pace",  "mood",  "keys",   "openMs", "closeMs"});
}

Yaml readSettings(const Yaml& figure, const std::string& name, const Location& where) {
    const Yaml attacks = figure["attacks"];
    if (!attacks[name])
        fail(where, "the figure at {} has no motion or attack '{}'", figure.where().text(), name);
    // The layers run from the general to the specific: the move, then "all", then the attack
    // itself. The move's name has to come from the last two, since it is needed to find the first.
    const Yaml own = checked(attacks["all"]).mergedWith(checked(attacks[name]));
    const Yaml move = figure["moves"][own["move"].text()];
    if (!move)
        fail(own["move"].where(), "this figure's rig has no move '{}'", own["move"].text());
    return checked(move).mergedWith(own);
}

AttackType readType(const Yaml& node) {
    using enum AttackType;
    // An attack without a type is a melee attack.
    return !node ? Melee
                 : node.choice<AttackType>({{"melee", Melee},
                                            {"shot", Shot},
                                            {"lob", Lob},
                                            {"explode", Explode},
                                            {"homing", Homing},
                                            {"pierce", Pierce},
                                            {"effect", Effect},
                                            {"clone", Clone},
                                            {"buff", Buff},
                                            {"summon", Summon},
                                            {"direct", Direct},
                                            {"beam", Beam},
                                            {"heal", Heal},
                                            {"push", Push},
                                            {"rain", Rain},
                                            {"pull", Pull},
                                            {"harmless", Harmless}});
}

bool hurtsThroughAnEffect(AttackType type) {
    using enum AttackType;
    return type == Lob || type == Homing || type == Explode || type == Effect || type == Rain;
}

} // namespace

// The type and the reach are read from the merged settings, so m_settings must be declared before
// both. A body 60 wide has a shortest reach of 60 * 1.5 / 0.9 = 100, which replaces any smaller
// reach in the settings.
Attack::Attack(const Yaml& figure, const std::string& name, const Location& where)
    : m_settings(readSettings(figure, name, where)), m_type(readType(m_settings["type"])),
      m_reach(std::max(m_settings["reach"].number(), readPoint(figure["body"]).x * shortestReachInWidths)) {
    if (hurtsThroughAnEffect(m_type) && !m_settings["effect"])
        fail(m_settings.where(), "an attack of type {} needs an 'effect' with a hit area", m_settings["type"].text());
    // opening and closing take the first key without asking whether there is one.
    if (m_settings["keys"].items().empty())
        fail(m_settings.where(), "a move needs keys");
}

// Decides whether writeValues stores an angle and a speed, so a type added here also needs a speed
// in its settings.
bool Attack::launches() const {
    using enum AttackType;
    return m_type == Shot || m_type == Lob || m_type == Homing || m_type == Pierce || m_type == Beam;
}

Yaml Attack::opening() const {
    const Location& where = m_settings.where();
    const Yaml time = Yaml::map({{"ms", Yaml::scalar(m_settings["openMs"].textOr("120"), where)}}, where);
    // The empty key stands for the plain stance. The time belongs to the key that is moved to, so
    // the figure takes 120 ms to get from the stance to the first key unless openMs says
    // otherwise.
    return motion({Yaml::map({}, where), m_settings["keys"].items().front().mergedWith(time)});
}

// The battle may play the strike again at once, so it ends as it began.
Yaml Attack::strike() const {
    const Location& where = m_settings.where();
    return motion(m_settings["keys"].items()).mergedWith(Yaml::map({{"loop", Yaml::scalar("true", where)}}, where));
}

Yaml Attack::closing() const {
    const Location& where = m_settings.where();
    const Yaml stance = Yaml::map({{"ms", Yaml::scalar(m_settings["closeMs"].textOr("160"), where)}}, where);
    // Starts from the first key rather than the last, because the looping strike ends where it
    // began. The stance holds nothing but the time that it takes to return.
    return motion({m_settings["keys"].items().front(), stance});
}

Yaml Attack::motion(Yaml::Items keys) const {
    const Location& where = m_settings.where();
    return Yaml::map({{"keys", Yaml::list(std::move(keys), where)},
                      {"mood", Yaml::scalar(m_settings["mood"].textOr("fierce"), where)}},
                     where);
}

void Attack::writeValues(Frame& frame, int hitCount) const {
    // The damage is shared among the hits, so hitCount must be above zero. A damage of 1 over 3
    // hits stores 3333 for each, while 0.02 over 3 hits gives 67 and is refused.
    const int damage = static_cast<int>(std::lround(m_settings["damage"].numberOr(1) * one / hitCount));
    if (damage < weakestHit)
        fail(m_settings.where(), "each hit needs a damage of at least 0.01, or it misses");
    frame.values[place(FrameValue::AttackType)] = static_cast<int>(m_type);
    // A summon stores the number of what it summons in the place of the damage.
    frame.values[place(FrameValue::AttackValue)] =
        m_type == AttackType::Summon ? m_settings["summon"].integer() : damage;
    frame.values[place(FrameValue::PushDistance)] = m_settings["push"].integerOr(0);
    frame.values[place(FrameValue::AttackParameter)] = m_settings["targets"].integerOr(1);
    frame.values[place(FrameValue::EffectSize)] =
        static_cast<int>(std::lround(m_settings["effectSize"].numberOr(1) * one));
    // For other types these two values stay as the frame had them. A launching attack must name
    // its speed, from 1 to 127, the most that a signed byte holds.
    if (launches()) {
        frame.values[place(FrameValue::LaunchAngle)] = m_settings["angle"].integerOr(0);
        frame.values[place(FrameValue::ProjectileSpeed)] = m_settings["speed"].integerIn(1, INT8_MAX);
    }
}

} // namespace pack
