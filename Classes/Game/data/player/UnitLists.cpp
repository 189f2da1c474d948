/*
 * Creates, finds, removes and orders the player's heroes and units. m_heroes and m_units own their
 * records through unique_ptr, while the two by-power lists hold raw pointers into them and
 * m_playerList holds encoded positions. New records pass through define and append; removal goes
 * through erase, which keeps the power list and the stored indices in step with the owning list.
 * The by-power lists and m_playerList are snapshots: setPowerSortList and setList rebuild them,
 * and additions do not appear there until then.
 */
#include "Game/data/GameTables.h"
#include "Game/data/UserDataManagerBase.h"
#include "Game/data/units/PlayerInfo.h"
#include "content/tables/unit.h"
#include "engine/core/Containers.h"

#include <algorithm>

namespace {

using UnitList = UserDataManagerBase::UnitList;

// Prepares a record that belongs to no list yet. Base stats are left to the callers, because
// addUnit still has link and star slots to fill before it calls calBaseStat.
std::unique_ptr<PlayerInfo> define(int id, DataKind kind, bool owned) {
    auto unit = std::make_unique<PlayerInfo>();
    unit->set(UnitStat::Id, id);
    unit->setKind(kind);
    unit->set(UnitStat::Owned, owned ? 1 : 0);
    unit->initSkill();
    return unit;
}

// Takes ownership and hands back a plain pointer. The record lives on the heap, so that pointer
// stays good when the list itself grows.
PlayerInfo* append(UnitList& list, std::unique_ptr<PlayerInfo> unit) {
    // The size before insertion is the position the record is about to get: the first gets 0, the
    // next 1.
    unit->m_listIndex = static_cast<int>(list.size());
    return list.emplace_back(std::move(unit)).get();
}

void erase(UnitList& list, std::vector<PlayerInfo*>& byPower, const PlayerInfo* unit) {
    // The raw pointer leaves the power list before the next line destroys the record, so no
    // dangling entry remains. After that line the caller's pointer must not be used again.
    std::erase(byPower, unit);
    std::erase_if(list, [&](const auto& listed) { return listed.get() == unit; });
    // Everything behind the gap has moved up, so the stored indices are dealt out again: without
    // the record at 1, the one at 2 becomes 1.
    for (int index = 0; const auto& listed : list)
        listed->m_listIndex = index++;
}

// Scans from the front and returns the first match, or null when there is none. The list is const
// but the record is not, since a const unique_ptr still gives access to a mutable object.
template <typename Predicate>
PlayerInfo* findIf(const UnitList& list, Predicate matches) {
    const auto found = std::ranges::find_if(list, [&](const auto& unit) { return matches(*unit); });
    return found != list.end() ? found->get() : nullptr;
}

PlayerInfo* findById(const UnitList& list, int id) {
    return findIf(list, [&](const PlayerInfo& unit) { return unit.id() == id; });
}

PlayerInfo* findByUid(const UnitList& list, std::uint64_t uid) {
    return findIf(list, [&](const PlayerInfo& unit) { return unit.m_uid == uid; });
}

// Turns a missing element into a null record, which lets callers such as setList probe for the end
// of a list.
PlayerInfo* at(const UnitList& list, int position) {
    const auto* unit = elementAt(list, position);
    return unit ? unit->get() : nullptr;
}

// Takes the owned records of one kind, strongest first. The result reflects the power at this
// moment and does not follow later changes.
std::vector<PlayerInfo*> ownedByPower(const UnitList& list, DataKind kind) {
    std::vector<PlayerInfo*> owned;
    for (const auto& unit : list) {
        if (unit->get(UnitStat::Owned) != 0 && unit->kind() == kind)
            owned.push_back(unit.get());
    }
    // Stable, so equal powers keep their list order: 50, 80, 50 becomes 80, the first 50, the
    // second 50.
    std::ranges::stable_sort(owned, std::greater(), [](const PlayerInfo* unit) { return unit->getPower(); });
    return owned;
}

} // namespace

void PlayerList::clear() {
    entries.fill(-1);
    count = 0;
}

void PlayerList::add(int entry) {
    // A full list ignores further entries without telling the caller.
    if (count < capacity)
        entries[count++] = entry;
}

PlayerInfo* UserDataManagerBase::addHero(int id, bool owned) {
    auto hero = define(id, DataKind::Hero, owned);
    hero->calBaseStat();
    return addHero(std::move(hero));
}

PlayerInfo* UserDataManagerBase::addUnit(int id, bool owned) {
    // Army and base units share m_units; the id alone decides the kind, with firstId::base as the
    // first base id.
    auto unit = define(id, id < firstId::base ? DataKind::Army : DataKind::Base, owned);
    unit->set(UnitStat::LinkedId, noId);
    unit->set(UnitStat::LinkedGrade, noId);
    unit->set(UnitStat::Stars, tables().getData(id, table::unit::stars));
    unit->calBaseStat();
    return addUnit(std::move(unit));
}

PlayerInfo* UserDataManagerBase::addHero(std::unique_ptr<PlayerInfo> hero) {
    return append(m_heroes, std::move(hero));
}

PlayerInfo* UserDataManagerBase::addUnit(std::unique_ptr<PlayerInfo> unit) {
    return append(m_units, std::move(unit));
}

void UserDataManagerBase::removeHero(const PlayerInfo* hero) {
    erase(m_heroes, m_heroesByPower, hero);
}

void UserDataManagerBase::removeUnit(const PlayerInfo* unit) {
    erase(m_units, m_unitsByPower, unit);
}

// Null for a position that holds no unit.
PlayerInfo* UserDataManagerBase::unitAt(int position) const {
    return at(m_units, position);
}

PlayerInfo* UserDataManagerBase::findHero(int id) const {
    // An id of another kind is turned away before the list is searched.
    return dataKindOf(id) == DataKind::Hero ? findById(m_heroes, id) : nullptr;
}

PlayerInfo* UserDataManagerBase::findUnit(int id) const {
    return findById(m_units, id);
}

// Searches m_upgrades, not the units of kind Base; those are found by findUnit.
PlayerInfo* UserDataManagerBase::findBase(int id) const {
    return findById(m_upgrades, id);
}

// Picks the list from the id's kind, so callers need not know where a record is kept.
PlayerInfo* UserDataManagerBase::findPlayer(int id) const {
    switch (dataKindOf(id)) {
    case DataKind::Hero: return findHero(id);
    case DataKind::Army:
    case DataKind::Base: return findUnit(id);
    case DataKind::Upgrade: return findBase(id);
    default: return nullptr;
    }
}

PlayerInfo* UserDataManagerBase::findHeroID(std::uint64_t uid) const {
    return findByUid(m_heroes, uid);
}

// The kind has to match as well as the uid, because m_units mixes army and base units.
PlayerInfo* UserDataManagerBase::findUnitID(std::uint64_t uid, DataKind kind) const {
    return findIf(m_units, [&](const PlayerInfo& unit) { return unit.kind() == kind && unit.m_uid == uid; });
}

PlayerInfo* UserDataManagerBase::findBaseID(std::uint64_t uid) const {
    // Upgrades take precedence: if a uid occurs in both lists, the upgrade is returned.
    PlayerInfo* upgrade = findByUid(m_upgrades, uid);
    return upgrade ? upgrade : findByUid(m_units, uid);
}

// Heroes are stored as firstHero plus their position and units as the bare position, so one int
// tells getPlayerInList which list to use. Any other type leaves the list empty.
void UserDataManagerBase::setList(TYPE_LIST type) {
    constexpr int firstUnitCount = 5;
    m_playerList.clear();
    if (type == TYPE_LIST::Heroes) {
        for (int position = 0; position < std::ssize(m_heroes); ++position)
            m_playerList.add(PlayerList::firstHero + position);
    } else if (type == TYPE_LIST::FirstUnits) {
        // Stops at the first missing unit: with three units the entries are 0, 1 and 2.
        for (int position = 0; position < firstUnitCount && unitAt(position); ++position)
            m_playerList.add(position);
    }
}

void UserDataManagerBase::arrangeHeroList() {
    // Sorts just the entries in use, so the -1 fillers behind them stay put. The entries move, not
    // the heroes: if positions 0 and 1 hold ids 30 and 10, the list becomes firstHero + 1,
    // firstHero.
    std::ranges::stable_sort(std::span(m_playerList.entries).first(m_playerList.count), {}, [this](int entry) {
        const PlayerInfo* hero = at(m_heroes, entry - PlayerList::firstHero);
        return hero ? hero->id() : noId;
    });
}

PlayerInfo* UserDataManagerBase::getPlayerInList(int index) const {
    // Keeps the unused -1 slots from being taken for positions.
    if (index < 0 || index >= m_playerList.count)
        return nullptr;
    const int entry = m_playerList.entries[index];
    return entry >= PlayerList::firstHero ? at(m_heroes, entry - PlayerList::firstHero) : unitAt(entry);
}

// Base units are left out of the unit ranking. Both lists are replaced whole, so this has to run
// again after power or ownership changes.
void UserDataManagerBase::setPowerSortList() {
    m_heroesByPower = ownedByPower(m_heroes, DataKind::Hero);
    m_unitsByPower = ownedByPower(m_units, DataKind::Army);
}
