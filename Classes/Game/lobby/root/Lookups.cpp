/*
 * Answers the lobby's questions about ids, grades and units, mostly out of the data tables. The
 * column to read depends on the kind of the id, and a kind that a lookup does not cover gives an
 * empty text, zero or UnitIcon::none. It also builds the sorted unit list in the user's
 * m_playerList, and keeps a preview of a skill that is levelled apart from the skill itself.
 */
#include "Game/data/GameTables.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/data/units/PlayerInfo.h"
#include "Game/lobby/LobbyManager.h"
#include "content/strings/lobby.h"
#include "content/tables/base_unit.h"
#include "content/tables/extra_item.h"
#include "content/tables/hero.h"
#include "content/tables/money.h"
#include "content/tables/unit.h"
#include "engine/core/VXUtil.h"

#include <fmt/format.h>

#include <algorithm>

namespace {

constexpr int highestGrade = 9;

std::string describeArmyUnit(const DataRow& row) {
    constexpr std::pair<BuffType, int> lines[] = {{BuffType::MaxHp, table::unit::hp},
                                                  {BuffType::Attack, table::unit::attack},
                                                  {BuffType::Defence, table::unit::defence}};
    std::string text;
    // Each stat ends with a line break, the last one included.
    for (const auto& [stat, column] : lines)
        text += fmt::format("{} {}\n", LobbyManager::getBuffName(static_cast<int>(stat)), row[column]);
    return text;
}

} // namespace

std::string_view LobbyManager::getItemName(int id) {
    return tables().getName(id);
}

std::string LobbyManager::getItemDesc(int id) {
    switch (dataKindOf(id)) {
    case DataKind::Army: return describeArmyUnit(tables().row(id));
    case DataKind::ExtraItem:
    case DataKind::Reserved600000: return std::string(tables().getDesc(id));
    default: return {};
    }
}

int LobbyManager::getItemGrade(int id) {
    return dataKindOf(id) == DataKind::ExtraItem ? tables().getData(id, table::extraItem::grade) : 0;
}

int LobbyManager::getIconIdx(int id) {
    switch (dataKindOf(id)) {
    case DataKind::Hero: return tables().getData(id, table::hero::face);
    case DataKind::Army: return tables().getData(id, table::unit::face);
    case DataKind::Upgrade:
    case DataKind::Currency: return tables().getData(id, table::money::icon);
    case DataKind::Base: return tables().getData(id, table::baseUnit::face);
    case DataKind::ExtraItem: return tables().getData(id, table::extraItem::icon);
    default: return UnitIcon::none;
    }
}

std::string_view LobbyManager::getGradeColorString(int grade) {
    // The leading :: selects the free function. Without it the name would mean this method, which
    // would call itself without end.
    return ::getGradeColorString(grade);
}

int LobbyManager::getGradeColor(int grade) {
    // Derived from the same string that coloured texts use, so text and tint of a grade agree.
    return static_cast<int>(VXUtil::convertStringToHex(getGradeColorString(grade)));
}

const std::string& LobbyManager::getGradeTitle(int grade) {
    // The titles are found by adding the grade to the first id, so their ids have to stay
    // consecutive and in order. Grade 12 is held at 9, and -1 at 0.
    return uiText(str::lobby::firstGradeTitle + std::clamp(grade, 0, highestGrade));
}

const std::string& LobbyManager::getBuffName(int index) {
    return tables().m_buffNames.getString(index);
}

std::string LobbyManager::getPrice(std::string_view amount) {
    return uiText(str::lobby::pricePrefix) + VXUtil::addComma(amount);
}

int LobbyManager::setUnitSort(int mode, int start, bool ownedOnly, int gradeFilter) {
    UserDataManager& user = userData();
    // In other modes the units of the deck are sorted in among the rest.
    const bool deckFirst = mode == 0 || mode == -1;
    std::vector<const PlayerInfo*> inDeck, owned, others;
    for (const auto& unit : user.m_units) {
        // A filter of zero or less lets every army unit through. The value it is compared with is
        // the Upgradable stat, not the rarity.
        if (unit->kind() != DataKind::Army || (gradeFilter > 0 && unit->get(UnitStat::Upgradable) != gradeFilter))
            continue;
        if (deckFirst && user.m_normalBattle->getSlotIdx(unit.get()) >= 0)
            inDeck.push_back(unit.get());
        else if (unit->get(UnitStat::Owned) == 1)
            owned.push_back(unit.get());
        else if (!ownedOnly)
            others.push_back(unit.get());
    }
    // Pairs compare by rarity first and by level only on a tie: (3, 10) comes before (3, 8), and
    // both before (2, 40). Units equal in both keep the order of the user's list, because the sort
    // is stable.
    const auto rank = [](const PlayerInfo* unit) { return std::pair(unit->rarity(), unit->level()); };
    std::ranges::stable_sort(inDeck, std::greater(), rank);
    std::ranges::stable_sort(owned, std::greater(), rank);
    // Units that are not owned are not ranked. Those with an upgrade mark move to the front, and
    // the order within both parts stays.
    std::stable_partition(others.begin(), others.end(),
                          [](const PlayerInfo* unit) { return unit->m_upgradeMarks.any; });

    // Entries before start stay in the list and new ones follow them. With a start of 1 and five
    // units added the count is 6, and the result is 5: the number added, not the length of the
    // list.
    const int first = user.m_playerList.count = std::clamp(start, 0, PlayerList::capacity);
    for (const auto* group : {&inDeck, &owned, &others}) {
        for (const PlayerInfo* unit : *group)
            user.m_playerList.add(unit->m_listIndex);
    }
    return user.m_playerList.count - first;
}

PlayerInfo* LobbyManager::getUnlockableFirstPlayerInfo() {
    for (const auto* list : {&userData().m_heroes, &userData().m_units}) {
        for (const auto& unit : *list) {
            // Heroes are searched before units, so a hero wins if both lists have a match. The
            // pointer returned still belongs to the user data.
            if (unit->kind() != DataKind::Base && unit->get(UnitStat::Owned) == 0 && unit->m_upgradeMarks.any)
                return unit.get();
        }
    }
    return nullptr;
}

void LobbyManager::initSkillInfo(SkillInfo* skill, std::function<void(int)> onLevelUp) {
    m_previewedSkill = skill;
    m_onSkillLevelUp = std::move(onLevelUp);
    // The preview is filled from the skill and then levelled by itself, so the next level can be
    // shown without levelling the skill. m_previewedSkill keeps the caller's pointer, so the skill
    // has to outlive its use.
    m_skillPreview.paste(*skill);
    m_skillPreview.doLevelup(userData(), false);
    m_skillTicker.reset(VXTicker::once);
}

void LobbyManager::doButtonSkillLevelup() {
    // Calling an empty std::function would throw. The preview then moves on from where it stands
    // and is not filled from the skill again.
    if (m_onSkillLevelUp)
        m_onSkillLevelUp(0);
    m_skillPreview.doLevelup(userData(), false);
    m_skillTicker.reset(VXTicker::once);
}
