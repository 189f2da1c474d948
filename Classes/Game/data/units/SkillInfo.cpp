/*
 * Turns a skill's id, kind and level into its numbers, buffs and texts. The methods that change
 * these inputs end in calBaseStat(), which picks the table reader for the kind. An active skill is
 * computed in a fixed order: numbers, then buffs, which take over its duration, then the
 * description, which reads both. copyForHits() instead takes over finished numbers without
 * computing.
 */
#include "Game/data/units/SkillInfo.h"
#include "Game/data/GameTime.h"

#include "Game/data/GameTables.h"
#include "Game/data/Ratio.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManagerBase.h"
#include "Game/data/units/PlayerInfo.h"
#include "content/strings/skills.h"
#include "content/tables/active_skill.h"
#include "content/tables/etc_skill.h"
#include "content/tables/passive_skill.h"
#include "engine/core/QInPacket.h"

#include <fmt/format.h>

namespace {

// Passive and etc skills fill the first two entries of m_buffInfo; the others are not touched.
constexpr int passiveBuffCount = 2;

// Replaces one occurrence, with one decimal; a text without the placeholder stays as it is.
void fillFirst(std::string& text, std::string_view placeholder, double value) {
    if (const std::size_t at = text.find(placeholder); at != std::string::npos)
        text.replace(at, placeholder.size(), fmt::format("{:.1f}", value));
}

// The amount of these is a share in itself; that of the others is a factor, shown as its distance from 100%.
double shownPercent(const BuffInfo& buff) {
    // A factor of 12000 is 120% and shows as 20, and so does 8000; the text around it has to say
    // whether that is more or less.
    const double percent = percentOf(buff.amount());
    switch (buff.type()) {
    case BuffType::Reflect:
    case BuffType::HpAbsorb:
    case BuffType::Heal:
    case BuffType::KillHeal: return percent;
    default: return std::abs(percent - percentOne);
    }
}

} // namespace

SkillInfo::SkillInfo() : Stat(SkillStat::Count) {
    set(SkillStat::Id, noId);
    // Type None marks the end of the buffs for getDesc().
    for (BuffInfo& buff : m_buffInfo)
        buff.setType(BuffType::None);
}

void SkillInfo::assign(int id, DataKind kind, int level) {
    set(SkillStat::Id, id);
    set(SkillStat::Kind, kind);
    set(SkillStat::Level, level);
    calBaseStat();
}

void SkillInfo::paste(const SkillInfo& source) {
    for (int slot = 0; slot < slotCount(); ++slot)
        set(slot, source.get(slot));
    m_words = source.m_words;
    m_owner = source.m_owner;
    calBaseStat();
}

void SkillInfo::calBaseStat() {
    // An empty slot gets just this name; its numbers and buffs are not reset.
    if (id() <= 0) {
        m_text = "NONE";
        return;
    }
    switch (kind()) {
    case DataKind::ActiveSkill: calActive(tables().row(id())); break;
    case DataKind::PassiveSkill: calPassive(tables().row(id())); break;
    case DataKind::EtcSkill: calEtc(tables().row(id())); break;
    default: break;
    }
}

// Level 1 gives the plain base, and so does level 0. A base of 100 with a growth of 20 gives 160
// at level 4. The product is taken in VXInteger rather than int.
VXInteger SkillInfo::grown(int base, int growth) const {
    return base + VXInteger(std::max(level() - 1, 0)) * growth;
}

// The remaining damage is found by subtraction, so both parts add up to the damage however the
// split is rounded: 12000 split by 3000 gives 3600 and 8400.
void SkillInfo::calActive(const DataRow& row) {
    namespace column = table::activeSkill;
    set(SkillStat::Category, row[column::category]);
    set(SkillStat::UnlockLevel, row[column::unlockLevel]);
    set(SkillStat::Cooldown, row[column::cooldown]);
    set(SkillStat::FirstParameter, row[column::firstParameter]);
    set(SkillStat::SecondParameter, row[column::secondParameter]);
    set(SkillStat::Damage, grown(row[column::damage], row[column::damageGrowth]));
    set(SkillStat::SplitDamage, applyRatio(get(SkillStat::Damage), row[column::split]));
    set(SkillStat::RemainingDamage, get(SkillStat::Damage) - get(SkillStat::SplitDamage));
    set(SkillStat::Duration, grown(row[column::duration], row[column::durationGrowth]));

    m_text = tables().getName(id());
    m_coolTime = m_coolTimeBase = static_cast<float>(row[column::cooldown]) / gametime::millisecondsPerSecond;
    // The damage line needs a positive base in the table; growth alone does not show it.
    buildStatLabel(row[column::damage] > 0 && get(SkillStat::Damage) > 0);
    calBuffs(BuffSource::ActiveSkill, buffCount);
    m_desc = getDesc();
}

void SkillInfo::calPassive(const DataRow& row) {
    set(SkillStat::Category, row[table::passiveSkill::category]);
    set(SkillStat::UnlockLevel, row[table::passiveSkill::unlockLevel]);
    m_text = tables().getName(id());
    calBuffs(BuffSource::PassiveSkill, passiveBuffCount);
    m_desc = getDesc();
}

void SkillInfo::calEtc(const DataRow& row) {
    set(SkillStat::Duration, grown(row[table::etcSkill::duration], row[table::etcSkill::durationGrowth]));
    set(SkillStat::Damage, ratioOne);
    set(SkillStat::RemainingDamage, ratioOne);
    calBuffs(BuffSource::EtcSkill, passiveBuffCount);
}

// The caller must have stored the skill's Duration first, since it is copied into the buffs. Buffs
// of passive skills are not given one.
void SkillInfo::calBuffs(BuffSource source, int count) {
    for (int index = 0; index < count; ++index) {
        BuffInfo& buff = m_buffInfo[index];
        buff.set(BuffStat::Source, source);
        buff.set(BuffStat::SourceId, id());
        buff.set(BuffStat::Level, std::max(level(), 1));
        if (source != BuffSource::PassiveSkill)
            buff.set(BuffStat::Duration, get(SkillStat::Duration));
        // Reads what was set above, so it has to come last.
        buff.calBaseStat(index);
    }
}

void SkillInfo::buildStatLabel(bool dealsDamage) {
    const std::pair<bool, int> lines[] = {
        {dealsDamage, str::skills::damage},
        {get(SkillStat::Duration) > 0, str::skills::duration},
        {get(SkillStat::Cooldown) > 0, str::skills::cooldown},
    };
    m_statLabel.clear();
    m_statLines.clear();
    bool isFirst = true;
    for (const auto& [shown, label] : lines) {
        if (!shown)
            continue;
        // Puts a break before each shown line but the first, so neither text starts or ends with
        // an empty line.
        if (!std::exchange(isFirst, false)) {
            m_statLabel += '\n';
            m_statLines += '\n';
        }
        m_statLabel += uiText(label);
    }
}

std::string SkillInfo::getDesc() const {
    std::string text(tables().getDesc(id()));
    if (kind() == DataKind::ActiveSkill) {
        fillFirst(text, "#ATT#", percentOf(getInt(SkillStat::Damage)));
        fillFirst(text, "#MT#", gametime::secondsOf(getInt(SkillStat::Duration)));
    }
    for (int number = 1; const BuffInfo& buff : m_buffInfo) {
        // Stops at the first empty entry, so buffs must fill the array from the front.
        if (buff.type() == BuffType::None)
            break;
        // Placeholders count from 1, as in #B1_RT# for the first buff's chance.
        const std::string prefix = fmt::format("#B{}", number++);
        fillFirst(text, prefix + "_RT#", percentOf(buff.chance()));
        fillFirst(text, prefix + "_MT#", gametime::secondsOf(buff.duration()));
        // The amount is offered both as seconds and as a percentage; the text's placeholder
        // decides which appears. The closing # keeps _PW# from matching inside _PWT#.
        fillFirst(text, prefix + "_PWT#", gametime::secondsOf(buff.amount()));
        fillFirst(text, prefix + "_PW#", shownPercent(buff));
    }
    return text;
}

bool SkillInfo::isMaxLevel() const {
    const int column = kind() == DataKind::ActiveSkill ? table::activeSkill::maxLevel : table::passiveSkill::maxLevel;
    return level() >= tables().getData(id(), column);
}

// Tests the wallet alone, not the maximum level or whether the skill is unlocked.
bool SkillInfo::canLevelup(const UserDataManagerBase& user) const {
    return user.canAfford(Wallet::SkillStone, getLevelupCost());
}

void SkillInfo::doLevelup(UserDataManagerBase& user, bool pay) {
    // Pays before the level rises, because the cost is the current level: going from 3 to 4 costs
    // 3 stones, and paying afterwards would take 4.
    if (pay)
        user.wallet(Wallet::SkillStone).add(-getLevelupCost());
    add(SkillStat::Level, 1);
    calBaseStat();
}

void SkillInfo::checkCanUpgrade(const UserDataManagerBase& user) {
    // The owner is tested first because it may be null. A skill has to stay below its owner's
    // level: with an owner at 5, a skill at 4 may rise but one at 5 may not.
    m_bCanUpgrade = m_owner && canUse() && m_owner->level() > level() && canLevelup(user);
}

// The packet carries the level alone, so id and kind must already be set for the recomputation.
void SkillInfo::setInfoForNet(QInPacket& packet) {
    set(SkillStat::Level, packet.GetUint8());
    calBaseStat();
}

void SkillInfo::copyForHits(const SkillInfo& source) {
    copyNumbers(source);
    // This record may be reused, so texts left from an earlier skill are emptied here and below.
    m_text.clear();
    for (std::size_t buff = 0; buff < m_buffInfo.size(); ++buff) {
        m_buffInfo[buff].copyNumbers(source.m_buffInfo[buff]);
        // A buff's name is its keyword, short enough to need no memory of its own.
        m_buffInfo[buff].m_text = source.m_buffInfo[buff].m_text;
        m_buffInfo[buff].m_desc.clear();
    }
    m_statLabel.clear();
    m_statLines.clear();
    m_desc.clear();
    m_bCanUpgrade = source.m_bCanUpgrade;
    m_owner = source.m_owner;
    m_coolTimeBase = source.m_coolTimeBase;
    m_coolTime = source.m_coolTime;
}
