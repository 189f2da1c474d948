/*
 * Turns a skill's table row or a hand-made setup into a buff record with type, amount, description
 * and icon. calBaseStat is the entry point: it picks a reader by source, the reader fills the
 * slots and then the description, and name and icon follow last because they depend on type and
 * amount. Amounts are mostly factors in which ratioOne means no change, so wording, icons and
 * percentages are all measured against it. The free functions translate between keywords, types
 * and display text.
 */
#include "Game/data/units/BuffInfo.h"
#include "Game/data/GameTime.h"

#include "Game/data/GameTables.h"
#include "Game/data/Ratio.h"
#include "Game/data/Texts.h"
#include "content/strings/skills.h"
#include "content/tables/active_skill.h"
#include "content/tables/etc_skill.h"
#include "content/tables/passive_skill.h"
#include "engine/core/VXUtil.h"

#include <fmt/printf.h>

#include <algorithm>

namespace {

// Pairs a type with its spelling in the skill tables; the same array serves both directions of the
// lookup.
struct Keyword {
    BuffType type;
    std::string_view text;
};

// Searched from the front by setBuffType and getBuffTypeStr. A type without a row here is written
// as "NONE".
constexpr Keyword keywords[] = {
    {BuffType::MaxHp, BuffInfo::BUFF_MAXHP},
    {BuffType::Attack, BuffInfo::BUFF_ATT},
    {BuffType::MeleeAttack, BuffInfo::BUFF_MELEE_ATT},
    {BuffType::RangedAttack, BuffInfo::BUFF_RANGE_ATT},
    {BuffType::MagicAttack, BuffInfo::BUFF_MAGIC_ATT},
    {BuffType::Defence, BuffInfo::BUFF_DEF},
    {BuffType::CritChance, BuffInfo::BUFF_CRI},
    {BuffType::CritDamage, BuffInfo::BUFF_CRIPOW},
    {BuffType::Dodge, BuffInfo::BUFF_DODGE},
    {BuffType::Speed, BuffInfo::BUFF_SPEED},
    {BuffType::Damage, BuffInfo::BUFF_DAMAGE},
    {BuffType::Stun, BuffInfo::BUFF_STUN},
    {BuffType::ResistAll, BuffInfo::BUFF_RES_ALL_ATTACK},
    {BuffType::ResistMelee, BuffInfo::BUFF_RES_MELEE_ATTACK},
    {BuffType::ResistRanged, BuffInfo::BUFF_RES_RANGE_ATTACK},
    {BuffType::ResistMagic, BuffInfo::BUFF_RES_MAGIC_ATTACK},
    {BuffType::Reflect, BuffInfo::BUFF_DAMAGE_REFLECT},
    {BuffType::HpAbsorb, BuffInfo::BUFF_HP_ABSORB},
    {BuffType::Death, BuffInfo::BUFF_DEATH},
    {BuffType::Clone, BuffInfo::BUFF_CLON},
    {BuffType::Heal, BuffInfo::BUFF_HEAL},
    {BuffType::Gold, BuffInfo::BUFF_GOLD},
    {BuffType::Cool, BuffInfo::BUFF_COOL},
    {BuffType::AllShield, BuffInfo::BUFF_A_SHIELD},
    {BuffType::MeleeShield, BuffInfo::BUFF_P_SHIELD},
    {BuffType::RangedShield, BuffInfo::BUFF_R_SHIELD},
    {BuffType::MagicShield, BuffInfo::BUFF_M_SHIELD},
    {BuffType::Flame, BuffInfo::BUFF_FLAME},
    {BuffType::Poison, BuffInfo::BUFF_POISON},
    {BuffType::Ice, BuffInfo::BUFF_ICE},
    {BuffType::IceSlow, BuffInfo::BUFF_ICE_SLOW},
    {BuffType::Confuse, BuffInfo::BUFF_CONFUSE},
    {BuffType::Bomb, BuffInfo::BUFF_BOMB},
    {BuffType::ResistStun, BuffInfo::BUFF_RES_STUN},
    {BuffType::ResistConfuse, BuffInfo::BUFF_RES_CONFUSE},
    {BuffType::ResistFreeze, BuffInfo::BUFF_RES_FREEZE},
    {BuffType::ShorterCooldown, BuffInfo::BUFF_DE_COOLTIME},
    {BuffType::LowHpDefence, BuffInfo::BUFF_HP_DEF},
    {BuffType::LowHpAttack, BuffInfo::BUFF_HP_ATT},
    {BuffType::LowHpCrit, BuffInfo::BUFF_HP_CRI},
    {BuffType::Rebirth, BuffInfo::BUFF_REBIRTH},
    {BuffType::KillCrit, BuffInfo::BUFF_DEAD_CRI},
    {BuffType::KillAttack, BuffInfo::BUFF_DEAD_ATT},
    {BuffType::KillDefence, BuffInfo::BUFF_DEAD_DEF},
    {BuffType::KillHeal, BuffInfo::BUFF_DEAD_HEAL},
    {BuffType::HitDefence, BuffInfo::BUFF_ATT_DEF},
    {BuffType::HitAttack, BuffInfo::BUFF_ATT_ATT},
    {BuffType::HitSpeed, BuffInfo::BUFF_ATT_SPD},
    {BuffType::HitFreeze, BuffInfo::BUFF_ATT_FREEZE},
    {BuffType::HitPoison, BuffInfo::BUFF_ATT_POISON},
    {BuffType::HitFlame, BuffInfo::BUFF_ATT_FLAME},
    {BuffType::HitStun, BuffInfo::BUFF_ATT_STUN},
    {BuffType::HitConfuse, BuffInfo::BUFF_ATT_CONFUSE},
    {BuffType::FlatAttack, BuffInfo::BUFF_I_ATT},
    {BuffType::FlatDefence, BuffInfo::BUFF_I_DEF},
    {BuffType::FlatDamage, BuffInfo::BUFF_I_DAMAGE},
    {BuffType::HealOverTime, BuffInfo::BUFF_D_HEAL},
    {BuffType::HealShare, BuffInfo::BUFF_HEAL2},
    {BuffType::MoveSpeed, BuffInfo::BUFF_MV_SPEED},
    {BuffType::Accuracy, BuffInfo::BUFF_ACC},
    {BuffType::Pierce, BuffInfo::BUFF_PIER},
    {BuffType::None, BuffInfo::BUFF_NONE},
};

// The icons for an amount at or above ratioOne and for one below it. Both default to None.
struct Icons {
    BuffIcon raised = BuffIcon::None;
    BuffIcon lowered = BuffIcon::None;
};

// The kill and hit variants share the icons of the stat they alter. Types not listed, such as
// CritDamage or the flat ones, have no icon in either direction.
Icons iconsOf(BuffType type) {
    switch (type) {
    case BuffType::MaxHp: return {BuffIcon::MaxHpUp, BuffIcon::MaxHpDown};
    case BuffType::Attack:
    case BuffType::KillAttack:
    case BuffType::HitAttack: return {BuffIcon::AttackUp, BuffIcon::AttackDown};
    case BuffType::Defence:
    case BuffType::KillDefence:
    case BuffType::HitDefence: return {BuffIcon::DefenceUp, BuffIcon::DefenceDown};
    case BuffType::CritChance:
    case BuffType::KillCrit: return {BuffIcon::CritUp, BuffIcon::CritDown};
    case BuffType::Dodge: return {BuffIcon::DodgeUp, BuffIcon::DodgeDown};
    case BuffType::Speed:
    case BuffType::HitSpeed: return {BuffIcon::SpeedUp, BuffIcon::SpeedDown};
    default: return {};
    }
}

// Relies on the order of BuffType: whatever stands between MaxHp and Damage is described as a stat
// change.
bool changesAStat(BuffType type) {
    return type >= BuffType::MaxHp && type <= BuffType::Damage;
}

// The length of the floating-point conversion, such as "%.1f", with which the text begins; else 0.
std::size_t floatConversionLength(std::string_view text) {
    // At most two digits each for width and precision, which bounds the output. With "%123f" the
    // third digit is met where a letter is due, so it does not count as a conversion.
    constexpr std::size_t mostDigits = 2;
    // Skips the percent sign and any flags. If nothing follows, this is npos, and the bounds
    // checks below lead to 0.
    std::size_t end = text.find_first_not_of("+-#0 ", 1);
    const auto skipDigits = [&] {
        // The mask keeps bytes above 127 from reaching isdigit as negative values, for which its
        // behaviour is undefined.
        for (std::size_t digits = 0; digits < mostDigits && end < text.size() && std::isdigit(text[end] & 0xFF);
             ++digits)
            ++end;
    };
    skipDigits();
    if (end < text.size() && text[end] == '.') {
        ++end;
        skipDigits();
    }
    const bool isFloat = end < text.size() && std::string_view("fFeEgG").find(text[end]) != std::string_view::npos;
    return isFloat ? end + 1 : 0;
}

// The format comes from a table that a download can replace, so only "%%" and as many floating-point conversions
// as there are numbers are filled in; the rest is copied.
std::string formatNumbers(std::string_view format, std::initializer_list<double> numbers) {
    std::string text;
    const double* next = numbers.begin();
    while (!format.empty()) {
        // Once the numbers are used up, further conversions are copied as plain text, so no
        // argument is read that was not passed.
        const std::size_t length = format[0] == '%' && next != numbers.end() ? floatConversionLength(format) : 0;
        if (length > 0)
            text += fmt::sprintf(format.substr(0, length), *next++);
        else
            text += format[0];
        // "%%" gives one percent sign and uses up two characters. With the number 2.5, "%.1f%%"
        // becomes "2.5%".
        format.remove_prefix(length > 0 ? length : format.starts_with("%%") ? 2 : 1);
    }
    return text;
}

// Replaces one placeholder after another in the whole text, so a value that contained a later
// placeholder would have it replaced too.
std::string fillIn(std::string text, std::initializer_list<std::pair<std::string_view, std::string_view>> values) {
    for (const auto& [placeholder, value] : values)
        text = VXUtil::replaceString(text, placeholder, value);
    return text;
}

} // namespace

// An empty keyword and "NONE" both mean no buff. Any other text that is not in the table yields
// Pierce, not None.
BuffType setBuffType(std::string_view keyword) {
    if (keyword.empty())
        return BuffType::None;
    const Keyword* found = std::ranges::find(keywords, keyword, &Keyword::text);
    return found != std::end(keywords) ? found->type : BuffType::Pierce;
}

std::string_view getBuffTypeStr(BuffType type) {
    const Keyword* found = std::ranges::find(keywords, type, &Keyword::type);
    return found != std::end(keywords) ? found->text : BuffInfo::BUFF_NONE;
}

// The flat types are plain numbers, so they skip the percentage. For the others 12500 gives
// "25.00%" and 9000 gives "-10.00%", each with a line break.
std::string getBuffTypeDesc(BuffType type, int amount) {
    if (type >= BuffType::FlatAttack && type <= BuffType::FlatDamage)
        return std::to_string(amount);
    if (type == BuffType::None)
        return {};
    return amount == ratioOne ? "0%\n" : fmt::format("{:.2f}%\n", percentOf(amount) - percentOne);
}

BuffInfo::BuffInfo() : Stat(BuffStat::Count) {}

// The skill sources read the type from their row; for the remaining sources it must have been set
// beforehand, as must the amount.
void BuffInfo::calBaseStat(int index) {
    const auto source = static_cast<BuffSource>(getInt(BuffStat::Source));
    switch (source) {
    case BuffSource::ActiveSkill: readActive(tables().row(getInt(BuffStat::SourceId)), index); break;
    case BuffSource::PassiveSkill: readPassive(tables().row(getInt(BuffStat::SourceId)), index); break;
    case BuffSource::EtcSkill: readEtc(tables().row(getInt(BuffStat::SourceId)), index); break;
    case BuffSource::AmountOnly: m_desc = getBuffTypeDesc(type(), amount()); break;
    // Always applies and has no run time of its own, hence the full chance and the duration of -1.
    case BuffSource::SubwayPenalty:
        set(BuffStat::Chance, ratioOne);
        set(BuffStat::Duration, -1);
        m_desc = describeChange(typeName());
        break;
    case BuffSource::Fixed: break;
    }
    // Comes after the switch because the readers may just have changed the type.
    if (type() != BuffType::None) {
        m_text = typeName();
        setIcon();
    }
}

// Duration is not read from the row, so the value already in the slot goes into the description.
// It has to be set before calBaseStat runs.
void BuffInfo::readActive(const DataRow& row, int index) {
    namespace column = table::activeSkill;
    // The keywords of a row stand in adjacent text columns, unlike the numbers, which come in
    // groups.
    setType(setBuffType(row.text(column::text::buff1 + index)));
    set(BuffStat::Icon, BuffIcon::None);
    // Cleared before the early return, so a reused record does not keep the text of an earlier
    // buff.
    m_desc.clear();
    if (type() == BuffType::None)
        return;
    // The distance between two buffs' target columns is the width of one group. If it were 5,
    // index 2 would read 10 columns further on. This needs all groups to be laid out alike.
    const int offset = index * (column::buff2Target - column::buff1Target);
    set(BuffStat::Target, row[column::buff1Target + offset]);
    set(BuffStat::Amount, grown(row[column::buff1Amount + offset], row[column::buff1Growth + offset]));
    set(BuffStat::Chance, ratioOne);
    // Has to follow the slots above, since the text is built from target and amount.
    m_desc = describeActive();
}

// Unlike an active skill, a passive one has its chance and duration in the row, and the chance
// grows with the level too.
void BuffInfo::readPassive(const DataRow& row, int index) {
    namespace column = table::passiveSkill;
    setType(setBuffType(row.text(column::text::buff1 + index)));
    m_desc.clear();
    if (type() == BuffType::None)
        return;
    const int offset = index * (column::buff2Target - column::buff1Target);
    set(BuffStat::Target, row[column::buff1Target + offset]);
    set(BuffStat::Amount, grown(row[column::buff1Amount + offset], row[column::buff1Growth + offset]));
    set(BuffStat::Chance, grown(row[column::buff1Chance + offset], row[column::buff1ChanceGrowth + offset]));
    set(BuffStat::Duration, row[column::buff1Duration + offset]);
    // Other passive effects are left with an empty description.
    if (changesAStat(type()))
        m_desc = describeChange(directionWord());
}

// These skills do not grow with the level. Duration and m_desc are left as they were.
void BuffInfo::readEtc(const DataRow& row, int index) {
    namespace column = table::etcSkill;
    setType(setBuffType(row.text(column::text::buff1 + index)));
    if (type() == BuffType::None)
        return;
    const int offset = index * (column::buff2Target - column::buff1Target);
    set(BuffStat::Target, row[column::buff1Target + offset]);
    set(BuffStat::Amount, row[column::buff1Amount + offset]);
    set(BuffStat::Chance, row[column::buff1Chance + offset]);
}

// Level 1 gives the base itself: with base 11000 and growth 500, level 3 gives 12000. The level
// must be set before a reader runs.
VXInteger BuffInfo::grown(int base, int growth) const {
    return base + (get(BuffStat::Level) - 1) * growth;
}

// Stat changes and shields are handled as ranges of BuffType, the rest one by one. A type without
// a case gets an empty text.
std::string BuffInfo::describeActive() const {
    namespace text = str::skills;
    if (changesAStat(type()))
        return fmt::format("{}{} {:.1f}s", describeChange(directionWord()), uiText(text::duration), seconds());
    // Depends on the four shield types standing together in BuffType.
    if (type() >= BuffType::AllShield && type() <= BuffType::MagicShield)
        return describeTimed(text::shield, percentChange());

    const double percent = percentOf(amount());
    // Spreads the whole change over the run time: 13000 for 3000 ms is 30% in 3 s, so 10 per
    // second. The test avoids dividing by zero.
    const double percentPerSecond = duration() != 0 ? percentChange() / seconds() : 0;
    switch (type()) {
    // For a stun the amount itself is a time in milliseconds, whereas a freeze takes its time from
    // the duration.
    case BuffType::Stun: return formatNumbers(uiText(text::stun), {gametime::secondsOf(amount())});
    case BuffType::Flame: return describeTimed(text::burn, percentPerSecond);
    case BuffType::Poison: return describeTimed(text::poison, percentPerSecond);
    case BuffType::Ice: return formatNumbers(uiText(text::freeze), {seconds()});
    // Healing shows the amount as a share, not as a difference from ratioOne: 3000 reads as 30,
    // not 70.
    case BuffType::Heal: return formatNumbers(uiText(text::heal), {percent});
    case BuffType::HealShare: return formatNumbers(uiText(text::healShare), {percent});
    // The numbers go in by position, so the text must name the seconds first and the percentage
    // second.
    case BuffType::HealOverTime: return formatNumbers(uiText(text::healOverTime), {seconds(), percent});
    default: return {};
    }
}

// The number carries no sign; the direction word tells which way it goes. The target value is an
// offset from the first target text, so those texts must follow the order of BuffTarget.
std::string BuffInfo::describeChange(std::string_view statWord) const {
    return fillIn(uiText(str::skills::statChange),
                  {{"[who]", uiText(str::skills::targetSelf + getInt(BuffStat::Target))},
                   {"[stat]", statWord},
                   {"[num]", fmt::format("{:.2f}", percentChange())},
                   {"[up]", directionWord()}});
}

// Used for shields, burning and poison; the caller decides whether the value is a total or a rate
// per second.
std::string BuffInfo::describeTimed(int textNumber, double value) const {
    return fillIn(uiText(textNumber),
                  {{"[sec]", fmt::format("{:.1f}", seconds())}, {"[val]", fmt::format("{:.2f}", value)}});
}

std::string_view BuffInfo::typeName() const {
    return buffName(type());
}

// The type's number is the row in the name table, so reordering BuffType would shift the names.
// None gives an empty name without a lookup.
std::string_view buffName(BuffType type) {
    return type == BuffType::None ? std::string_view() : tables().m_buffNames.getString(static_cast<int>(type));
}

// An amount of exactly ratioOne counts as an increase, just as in setIcon.
std::string_view BuffInfo::directionWord() const {
    return uiText(amount() >= ratioOne ? str::skills::increase : str::skills::decrease);
}

// The distance from no change, without its sign: 8000 and 12000 both give 20.
double BuffInfo::percentChange() const {
    return std::abs(percentOf(amount()) - percentOne);
}

double BuffInfo::seconds() const {
    return gametime::secondsOf(duration());
}

// Overwrites the icon slot, also with None for types that have no icons.
void BuffInfo::setIcon() {
    const Icons icons = iconsOf(type());
    set(BuffStat::Icon, amount() >= ratioOne ? icons.raised : icons.lowered);
}

// Chosen by type alone, whatever the amount, and separate from the icon slot. Attack and the other
// unlisted types share Other.
BuffInfo::PenaltyIcon BuffInfo::getPanaltyIcon() const {
    switch (type()) {
    case BuffType::Defence: return PenaltyIcon::Defence;
    case BuffType::Speed:
    case BuffType::MoveSpeed: return PenaltyIcon::Speed;
    case BuffType::CritChance:
    case BuffType::CritDamage: return PenaltyIcon::Critical;
    default: return PenaltyIcon::Other;
    }
}
