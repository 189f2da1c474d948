/*
 * Builds the three research lists from their tables and answers questions about them.
 * buildResearch copies the shared columns of each row into a LabInfo, adds its texts and has it
 * work out its base values. The finished lists keep the order of the table rows, and the getters
 * look entries up by place, so a table's row order has to match the numbers its callers use. The
 * bonus getters build on the lookups and add the rule for locked entries.
 */
#include "Game/data/GameTables.h"
#include "Game/data/UserDataManagerBase.h"
#include "content/tables/lab_produce.h"
#include "engine/core/Containers.h"

namespace {

// The three research tables have the same columns.
namespace column = table::labProduce;

constexpr std::pair<ResearchStat, int> slotColumns[] = {
    {ResearchStat::Id, column::id},
    {ResearchStat::MaxLevel, column::maxLevel},
    {ResearchStat::OpenPrice, column::openPrice},
    {ResearchStat::OpenCurrency, column::openCurrency},
    {ResearchStat::EffectBase, column::effect},
    {ResearchStat::EffectStep, column::effectStep},
    {ResearchStat::Currency, column::currency},
    {ResearchStat::PriceBase, column::price},
    {ResearchStat::PriceSquareFactor, column::pricePerSquare},
    {ResearchStat::PriceLevelFactor, column::pricePerLevel},
};

// Snorter entries have a name of their own but share one description, the one that row 0 points
// to. They return before the icon is chosen, so m_icon keeps its initial value.
void describe(LabInfo& research, ResearchKind kind, const VXExcel& rows, int row) {
    const int textNumber = rows.getInt(row, column::textNumber);
    if (kind == ResearchKind::Snorter) {
        research.m_name = tables().m_snorterNames.getString(textNumber);
        research.m_desc = tables().m_snorterDescs.getString(rows.getInt(0, column::textNumber));
        return;
    }
    research.m_name = tables().m_labNames.getString(textNumber);
    research.m_desc = tables().m_labDescs.getString(textNumber);
    const int id = rows.getInt(row, column::id);
    // OfflineGold borrows the icon of OfflineStages; the others use their own id as the icon
    // number.
    const bool sharesIcon = kind == ResearchKind::Lab && id == static_cast<int>(LabResearch::OfflineGold);
    research.m_icon = sharesIcon ? static_cast<int>(LabResearch::OfflineStages) : id;
}

// An absent or still locked research counts as 0, so callers can use the bonus without checking
// first.
int bonusOf(const LabInfo* research) {
    return research && research->isUnlocked() ? research->effect() : 0;
}

} // namespace

std::vector<LabInfo> UserDataManagerBase::buildResearch(ResearchKind kind, const VXExcel& rows) {
    std::vector<LabInfo> researches;
    for (int row = 0; row < rows.m_rows; ++row) {
        // This reference is good only until the next emplace_back, which may move the elements.
        LabInfo& research = researches.emplace_back(*this);
        research.set(ResearchStat::Kind, kind);
        for (const auto& [slot, source] : slotColumns)
            research.set(slot, rows.getInt(row, source));
        describe(research, kind, rows, row);
        research.calBaseStat();
    }
    return researches;
}

void UserDataManagerBase::initLab() {
    m_labResearch = buildResearch(ResearchKind::Lab, tables().m_labProduce);
    // These two start at level 1, and their values are worked out again because buildResearch did
    // so before the level was set.
    for (const LabResearch given : {LabResearch::AutoPlace, LabResearch::AutoMerge}) {
        if (LabInfo* automation = elementAt(m_labResearch, given)) {
            automation->set(ResearchStat::Level, 1);
            automation->calBaseStat();
        }
    }
    m_battleResearch = buildResearch(ResearchKind::Battle, tables().m_labBattle);
    // The lab takes its capture interval from the research just built.
    initZombieLab();
}

void UserDataManagerBase::initSnorterLab() {
    m_snorterResearch = buildResearch(ResearchKind::Snorter, tables().m_labSnorter);
}

const LabInfo* UserDataManagerBase::research(LabResearch which) const {
    return elementAt(m_labResearch, which);
}

const LabInfo* UserDataManagerBase::research(BattleResearch which) const {
    return elementAt(m_battleResearch, which);
}

const LabInfo* UserDataManagerBase::snorterResearch(int zombieLevel) const {
    return elementAt(m_snorterResearch, zombieLevel);
}

int UserDataManagerBase::researchBonus(LabResearch which) const {
    return bonusOf(research(which));
}

int UserDataManagerBase::researchBonus(BattleResearch which) const {
    return bonusOf(research(which));
}
