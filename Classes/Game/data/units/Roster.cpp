/*
 * Reads the player's copies of units from their slots and keeps the links between a borrower and
 * its troop. A link is stored in the borrower alone, as the troop's id and grade, so finding the
 * borrower of a troop means scanning the user's units.
 */
#include "Game/data/units/Roster.h"

#include "Game/data/UserDataManager.h"
#include "Game/data/links/Neighbours.h"

#include <algorithm>

namespace {

void link(PlayerInfo& borrower, int troopId, int grade) {
    borrower.set(UnitStat::LinkedId, troopId);
    borrower.set(UnitStat::LinkedGrade, grade);
}

} // namespace

int roster::bestGrade(const PlayerInfo& unit) {
    int grade = gradeCount - 1;
    while (grade >= 0 && copies(unit, grade) <= 0)
        --grade;
    return grade;
}

VXInteger roster::bestPower(const PlayerInfo& unit) {
    VXInteger best;
    for (int grade = 0; grade < gradeCount; ++grade) {
        if (copies(unit, grade) > 0)
            best = std::max(best, unit.getPower(grade));
    }
    return best;
}

PlayerInfo* roster::troopOf(const PlayerInfo& unit) {
    return userData().findUnit(unit.getInt(UnitStat::LinkedId));
}

PlayerInfo* roster::borrowerOf(const PlayerInfo& troop) {
    for (const auto& unit : userData().m_units) {
        if (unit->getInt(UnitStat::LinkedId) == troop.id())
            return unit.get();
    }
    return nullptr;
}

void roster::toggleTroop(PlayerInfo& borrower, PlayerInfo& troop, int grade) {
    // The same troop in another grade is no repeat: it goes on and is linked anew.
    if (troopOf(borrower) == &troop && borrower.getInt(UnitStat::LinkedGrade) == grade) {
        link(borrower, noId, noId);
        return;
    }
    // Must come before the new link. If the borrower already has this troop in another grade, the
    // previous borrower is the same unit, and clearing it afterwards would wipe the new choice.
    if (PlayerInfo* previous = borrowerOf(troop))
        link(*previous, noId, noId);
    link(borrower, troop.id(), grade);
    troop.setGrade(grade);
    troop.calBaseStat();
}

void roster::logObtained(std::string_view source, int unitId) {
    neighbour::online().logEvent(
        "GET_UNIT",
        {{"TYPE", source}, {"UNIT_IDX", std::to_string(unitId)}, {"LEVEL", std::to_string(userData().accountLevel())}});
}

void roster::listByPower(const std::function<bool(const PlayerInfo&)>& passes) {
    struct Ranked {
        int position = 0;
        VXInteger power;
    };
    UserDataManager& user = userData();
    // Powers are computed once here, not in each comparison of the sort.
    std::vector<Ranked> ranked;
    for (const auto& unit : user.m_units) {
        if (unit->kind() == DataKind::Army && unit->isHave() && passes(*unit))
            ranked.push_back({unit->m_listIndex, bestPower(*unit)});
    }
    // Units of equal power keep their order in m_units.
    std::ranges::stable_sort(ranked, std::greater(), &Ranked::power);
    user.m_playerList.clear();
    for (const Ranked& unit : ranked)
        user.m_playerList.add(unit.position);
}
