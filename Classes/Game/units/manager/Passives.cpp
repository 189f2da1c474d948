/*
 * Adds passive skills and the player's bonuses to a unit's stats. calHeroPassiveStat does it for a
 * unit entering the field: first the passives of the deck and its linked units, then the bonus,
 * then the values derived from the stats. The calPassiveStat overloads apply one owner's passives,
 * from its PlayerInfo or from a hero in battle, and both end in applyPassive.
 */
#include "Game/data/GameTables.h"
#include "Game/data/Ratio.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/data/units/PassiveStats.h"
#include "Game/units/Battlefield.h"
#include "Game/units/PlayerHero.h"
#include "Game/units/PlayerManager.h"
#include "content/tables/base_data.h"

namespace {

constexpr int buffsPerPassive = 2;

void applyPassive(const SkillInfo& skill, bool ownerOnEnemySide, Player& unit) {
    if (!skill.canUse())
        return;
    // The role is seen from the owner. A buff aimed at opponents, held by a hero of the player,
    // reaches only units with m_bEnemySide set.
    const BuffTarget role = ownerOnEnemySide == unit.m_bEnemySide ? BuffTarget::OwnSide : BuffTarget::Opponents;
    for (const BuffInfo& buff : std::span(skill.m_buffInfo).first(buffsPerPassive)) {
        if (buff.type() != BuffType::None && buff.target() == role)
            calPassiveSkillStat(buff, unit);
    }
}

NormalBattleInfo* deckWithPassives() {
    switch (battlefield::battle().mode()) {
    case BattleMode::NormalStage: return userData().m_normalBattle.get();
    case BattleMode::HeroBattle: return userData().m_heroBattle.get();
    // In other modes the deck gives no passives, but the bonus still applies.
    default: return nullptr;
    }
}

void applyDeckPassives(NormalBattleInfo& deck, Player& unit) {
    for (int slot = 0; slot < deck.m_slotSize; ++slot) {
        const PlayerInfo* member = deck.getSlot(slot);
        if (!member)
            continue;
        PlayerManager::calPassiveStat(member, false, &unit);

        const int linkedId = member->getInt(UnitStat::LinkedId);
        if (PlayerInfo* linked = linkedId > 0 ? userData().findUnit(linkedId) : nullptr) {
            // The linked unit works at the grade that the deck member stores for it, so grade and
            // base stats are set before its passives are read.
            linked->setGrade(member->getInt(UnitStat::LinkedGrade));
            linked->calBaseStat();
            PlayerManager::calPassiveStat(linked, false, &unit);
        }
    }
}

// In 1/10000.
int playerBonusFor(const Player& unit) {
    const UserDataManager& user = userData();
    const auto stones = static_cast<StoneKind>(unit.getInt(UnitStat::StoneKind));
    const Costume worn = user.wornCostume();
    // The costume counts only if its kind matches the unit's stones. Costume and stage bonus add
    // up: 500 and 1000 make 1500, or 15%.
    const bool suits = (worn == Costume::UnitStats && stones == StoneKind::Unit) ||
                       (worn == Costume::ZombieStats && stones == StoneKind::Zombie);
    const CostumeInfo* costume = suits ? user.costume(worn) : nullptr;
    const bool boosted = user.get(UserStat::BonusStagesLeft) > 0;
    return (costume ? costume->bonus : 0) + (boosted ? tables().baseData(table::baseData::failBonus) : 0);
}

void applyBonus(Player& unit, int bonus) {
    // Worked out once, before either stat changes, so both rise by the same amount. With 2000 hp
    // and a bonus of 1500 that is 300.
    const VXInteger extraHp = applyRatio(unit.hp(), bonus);
    unit.add(UnitStat::MaxHp, extraHp);
    unit.add(UnitStat::Hp, extraHp);
    for (const UnitStat slot : {UnitStat::Defence, UnitStat::Attack, UnitStat::LowAttack})
        unit.add(slot, applyRatio(unit.get(slot), bonus));
}

} // namespace

void PlayerManager::calHeroPassiveStat(Player* unit) {
    if (NormalBattleInfo* deck = deckWithPassives())
        applyDeckPassives(*deck, *unit);
    // Runs after the passives, so the percentage also covers what they added.
    if (!unit->m_bEnemySide)
        applyBonus(*unit, playerBonusFor(*unit));
    unit->deriveFromStats();
}

void PlayerManager::calPassiveStat(const PlayerInfo* info, bool enemySide, Player* unit) {
    for (const SkillInfo& skill : std::span(info->m_skill).subspan(PlayerInfo::firstPassiveSkill))
        applyPassive(skill, enemySide, *unit);
}

void PlayerManager::calPassiveStat(const PlayerHero* hero, Player* unit) {
    // A hero does not buff itself through this overload, and an army unit passes its passives on
    // only if its sub-kind is Hero.
    if (!hero || !unit || hero == unit || (hero->kind() == DataKind::Army && hero->subKind() != ArmySubKind::Hero))
        return;
    for (const SkillInfo* skill : std::span(hero->m_heroSkill).subspan(PlayerInfo::firstPassiveSkill)) {
        // Entries of m_heroSkill are pointers and may be null for slots that were not filled.
        if (skill)
            applyPassive(*skill, hero->m_bEnemySide, *unit);
    }
}

void PlayerManager::calPassiveSkill(const BuffInfo* buff, Player* unit) {
    calPassiveSkillStat(buff, unit);
}

// Neither pointer may be null. The call below names the global function, because the plain name
// would find the members of this class.
void PlayerManager::calPassiveSkillStat(const BuffInfo* buff, Stat* stats) {
    ::calPassiveSkillStat(*buff, *stats);
}
