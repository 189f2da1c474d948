/*
 * Builds the squads, their heroes and their soldiers from the tables, and keeps the sum of the
 * gold that open squads have earned. The read helpers each turn one row into a record, and
 * initDefenceForce joins them: every squad points at its soldiers inside m_squadUnits. The
 * soldiers must therefore be complete before the first squad is linked, and m_squadUnits must not
 * grow or shrink while squads exist. The total is kept in m_squadGold and has to be summed again
 * when a squad's earnings change.
 */
#include "Game/data/DefenceForce.h"
#include "Game/data/GameTables.h"
#include "Game/data/Ratio.h"
#include "Game/data/UserDataManagerBase.h"
#include "content/art/armybase/deploy.h"
#include "content/tables/defence_force.h"
#include "content/tables/defence_force_hero.h"
#include "content/tables/defence_force_unit.h"
#include "content/tables/defence_force_zombie.h"
#include "engine/core/VXUtil.h"
#include "runtime/Log.h"

#include <algorithm>

namespace {

void logAssertion(std::string_view what) {
    rt::log::error("assertion failed in Classes/Game/UserDataManager: {}", what);
}

// The keys are a list in one string. A key without a row is logged and skipped, while valid keys
// beyond maxZombies are dropped without a log entry.
std::vector<PostFigure> readZombies(std::string_view keys, const VXExcel& zombies) {
    namespace column = table::defenceForceZombie;
    std::vector<PostFigure> figures;
    for (int piece = 0; piece < VXUtil::getDataCountInString(keys); ++piece) {
        const int key = VXUtil::getDataInString(keys, piece);
        const DataRow row(zombies, zombies.findRow(column::zombie, key));
        if (!row) {
            logAssertion(fmt::format("no squad zombie {}", key));
        } else if (figures.size() < DefenceForce::maxZombies) {
            figures.push_back({.aniName = std::string(row.text(column::text::animation)),
                               .costume = row[column::look],
                               .size = ratioToFloat(row[column::size]),
                               .speed = ratioToFloat(row[column::speed])});
            // A figure whose animation is missing is logged but stays in the list, so users of the
            // list can still meet one.
            if (!figures.back().animation())
                logAssertion(fmt::format("no animation {}", figures.back().aniName));
        }
    }
    return figures;
}

std::unique_ptr<DefenceForce> readSquad(int index, const VXExcel& zombies) {
    namespace column = table::defenceForce;
    const DataRow row(tables().m_defenceForce, index);
    auto squad = std::make_unique<DefenceForce>();
    // Only the first squad is open from the start.
    squad->set(SquadStat::Open, index == 0 ? 1 : 0);
    squad->set(SquadStat::RequiredLevel, row[column::accountLevel]);
    squad->set(SquadStat::JewelPrice, row[column::jewelPrice]);
    squad->set(SquadStat::GoldPerHour, row[column::goldPerHour]);
    // The cap is the hourly gold times the hours it may pile up, so GoldPerHour has to be set
    // first: 500 an hour with 8 hours gives 4000.
    squad->set(SquadStat::GoldCap, squad->get(SquadStat::GoldPerHour) * row[column::capHours]);
    for (const SquadStat shown : {SquadStat::GoldCap, SquadStat::JewelPrice, SquadStat::GoldPerHour})
        squad->get(shown).setString();
    squad->m_index = index;
    squad->m_pictureRow = index == 0 ? art::armybase::firstPost::row : art::armybase::laterPost::row;
    squad->m_unitId = row[column::soldiers];
    squad->m_zombies = readZombies(row.text(column::text::zombies), zombies);
    squad->m_openTime = app::FTGetNow();
    squad->getCanEarnGold();
    return squad;
}

// Writes the rate with two decimals in place of the marker, so a ratio of 1.5 appears as 1.50.
std::string fillRate(std::string_view text, std::string_view marker, int rate) {
    return VXUtil::replaceString(text, marker, fmt::format("{:.2f}", ratioToFloat(rate)));
}

DefenceForceHero readHero(const DataRow& row) {
    namespace column = table::defenceForceHero;
    DefenceForceHero hero;
    hero.set(SquadHeroStat::Price, row[column::price]);
    hero.set(SquadHeroStat::GoldRate, row[column::goldRate]);
    hero.m_id = static_cast<std::uint8_t>(row[column::hero]);
    hero.m_figure = {.aniName = std::string(row.text(column::text::animation)),
                     .costume = row[column::look],
                     .size = ratioToFloat(row[column::size])};
    hero.m_attackRow = static_cast<std::int16_t>(row[column::attackRow]);
    // The hero's texts start out as templates that hold the marker, and the filled text replaces
    // the template.
    hero.m_goldRateText = fillRate(hero.m_goldRateText, "#GOLD_RATE#", row[column::goldRate]);
    hero.m_buffRateText = fillRate(hero.m_buffRateText, "#BUFF_RATE#", row[column::buffRate]);
    hero.m_price = row[column::price];
    hero.m_price.setString();
    return hero;
}

DefenceForceUnit readSoldiers(const VXExcel& rows, int row) {
    namespace column = table::defenceForceUnit;
    DefenceForceUnit soldiers{.id = rows.getInt(row, column::soldiers)};
    // The animation list decides how many members there are, up to maxMembers. Looks and sizes are
    // read at the same positions, so those lists need an entry for each animation used.
    const int count = std::min(rows.getCountInString(row, column::text::animations), DefenceForceUnit::maxMembers);
    for (int piece = 0; piece < count; ++piece) {
        soldiers.members.push_back({.aniName = std::string(rows.getStrinInString(row, column::text::animations, piece)),
                                    .costume = rows.getIntInString(row, column::text::looks, piece),
                                    .size = ratioToFloat(rows.getIntInString(row, column::text::sizes, piece))});
    }
    return soldiers;
}

} // namespace

void UserDataManagerBase::initDefenceForce() {
    // Squads go first because they hold pointers into m_squadUnits. Clearing all three also lets
    // this run again without doubling the entries.
    m_squads.clear();
    m_squadHeroes.clear();
    m_squadUnits.clear();

    const VXExcel heroes("defence_force_hero");
    for (int row = 0; row < heroes.m_rows; ++row)
        m_squadHeroes.push_back(readHero({heroes, row}));
    // All soldiers are added before any squad takes an address, since a growing vector would move
    // them and leave the pointers dangling.
    const VXExcel soldiers("defence_force_unit");
    for (int row = 0; row < soldiers.m_rows; ++row)
        m_squadUnits.push_back(readSoldiers(soldiers, row));

    const VXExcel zombies("defence_force_zombie");
    for (int row = 0; row < tables().m_defenceForce.m_rows; ++row) {
        DefenceForce& squad = *m_squads.emplace_back(readSquad(row, zombies));
        // Squads refer to soldiers by id, not by row. A squad whose id has no match gets a null
        // m_unit.
        const auto linked = std::ranges::find(m_squadUnits, squad.m_unitId, &DefenceForceUnit::id);
        squad.m_unit = linked != m_squadUnits.end() ? &*linked : nullptr;
    }
    getEarnGoldDefenceForce();
    m_battleBoost.on = false;
}

// Sums afresh on each call and leaves closed squads out: open squads with 300 and 200 and a closed
// one with 50 give 500. The returned reference follows m_squadGold, so a caller that needs the old
// text later must copy it.
const std::string& UserDataManagerBase::getEarnGoldDefenceForce() {
    m_squadGold = 0;
    for (const auto& squad : m_squads) {
        if (squad->isOpen())
            m_squadGold += squad->m_earnedGold;
    }
    m_squadGold.setString();
    return m_squadGold.displayText();
}
