/*
 * Loads the game's tables and answers lookups by id. The id's range selects the table, the id
 * column gives the row, and for names and descriptions that row holds a number that leads into a
 * text table of the current language. Three lists drive both loading and release, so a table added
 * to one of them takes part in both. The chapter tables stand outside these lists: one is loaded
 * on request, and the stage gold is read from them when first needed.
 */
#include "Game/data/GameTables.h"

#include "Game/data/Options.h"
#include "content/tables/base_data.h"
#include "content/tables/chapter.h"
#include "content/tables/passive_skill.h"
#include "content/tables/unit.h"
#include "engine/core/VXUtil.h"
#include "engine/graphics/VXGraphics.h"
#include "runtime/ContentMisses.h"
#include "runtime/Immortal.h"
#include "runtime/MemberOf.h"

#include <algorithm>

namespace {

// Every table of ids has these two in the same place, but for the text number of a passive skill.
constexpr int idColumn = table::unit::id;
constexpr int textNumberColumn = table::unit::textNumber;

// freeExcelData releases the Freed tables and leaves the Kept ones loaded.
enum Lifetime { Freed, Kept };

// Pairs a member of GameTables with its file, so that one loop can load or release them all
// through this->*.
struct TableFile {
    rt::MemberOf<GameTables, VXExcel> table;
    std::string_view name;
    Lifetime lifetime = Freed;
};

constexpr TableFile designTables[] = {
    {&GameTables::m_hero, "hero"},
    {&GameTables::m_heroEnchant, "hero_enchant"},
    {&GameTables::m_heroEvolution, "hero_evolution"},
    {&GameTables::m_heroCombo, "hero_combo"},
    {&GameTables::m_zombie, "zombie"},
    {&GameTables::m_activeSkill, "active_skill"},
    {&GameTables::m_passiveSkill, "passive_skill"},
    {&GameTables::m_unit, "unit"},
    {&GameTables::m_unitEnchant, "unit_enchant"},
    {&GameTables::m_unitEvo, "unit_evo"},
    {&GameTables::m_unitExtraEvolution, "unit_extra_evolution"},
    {&GameTables::m_upgradeBase, "upgrade_base"},
    {&GameTables::m_extraItem, "extra_item"},
    {&GameTables::m_money, "money"},
    {&GameTables::m_etcSkill, "etc_skill"},
    {&GameTables::m_accountLevel, "account_level"},
    {&GameTables::m_baseUnit, "base_unit"},
    {&GameTables::m_shopGear, "shop_gear"},
    {&GameTables::m_defenceForce, "defence_force"},
    {&GameTables::m_defenceForceAni, "defence_force_ani"},
    {&GameTables::m_zombieLab, "zombielab"},
    {&GameTables::m_labProduce, "lab_produce", Kept},
    {&GameTables::m_labBattle, "lab_battle", Kept},
    {&GameTables::m_labSnorter, "lab_snorter", Kept},
    {&GameTables::m_baseData, "base_data"},
    {&GameTables::m_rewardAccountLevel, "reward_account_level"},
    {&GameTables::m_reward7Days, "reward_7days"},
    {&GameTables::m_mainQuest, "main_quest"},
    {&GameTables::m_worldBossReward, "worldboss_reward"},
    {&GameTables::m_heroBattleReward, "hero_battle_reward", Kept},
};

// The world is appended to these names: when currentWorld() is 2, "recruit" is loaded as
// "recruit2".
constexpr TableFile worldTables[] = {
    {&GameTables::m_recruit, "recruit"},
    {&GameTables::m_normalMerge, "normal_merge", Kept},
    {&GameTables::m_specialMerge, "special_merge", Kept},
};

constexpr TableFile textTables[] = {
    {&GameTables::m_heroNames, "string_hero_name"},
    {&GameTables::m_itemNames, "string_item_name"},
    {&GameTables::m_itemDescs, "string_item_desc"},
    {&GameTables::m_skillNames, "string_skill_name", Kept},
    {&GameTables::m_skillDescs, "string_skill_desc", Kept},
    {&GameTables::m_buffNames, "string_buff_name"},
    {&GameTables::m_labNames, "string_lab_name", Kept},
    {&GameTables::m_labDescs, "string_lab_desc", Kept},
    {&GameTables::m_snorterNames, "string_snorter_name", Kept},
    {&GameTables::m_snorterDescs, "string_snorter_desc", Kept},
};

// An index out of range falls to the nearest chapter, so -1 gives the first one.
int clampChapter(int chapter) {
    return std::clamp(chapter, 0, chapterCount - 1);
}

std::string chapterTableName(int chapter) {
    return fmt::format("chapter{}", chapter);
}

} // namespace

std::string_view DataRow::text(int column) const {
    return m_table ? std::string_view(m_table->getString(m_row, column)) : std::string_view();
}

std::string localizedTableName(std::string_view stem) {
    // The language is read on each call, so running loadStrData after a change of language loads
    // the new texts.
    return fmt::format("{}_{}", stem, languageCode(VXGraphics::Instance()->m_language));
}

GameTables* GameTables::Instance() {
    static rt::Immortal<GameTables> instance;
    return instance.get();
}

void GameTables::loadExcelData() {
    for (const TableFile& file : designTables)
        (this->*file.table).load(file.name);
    m_characterShopInterval = baseData(table::baseData::characterShopSeconds);
    // No clamped chapter equals -1, so the next loadChapterData is sure to load. The stage gold is
    // emptied with it and gets read again on demand.
    m_parsedChapter = -1;
    m_stageGold = {};
    loadWorldData();
    loadStrData();
}

void GameTables::loadWorldData() {
    for (const TableFile& file : worldTables)
        (this->*file.table).load(fmt::format("{}{}", file.name, currentWorld()));
}

void GameTables::loadStrData() {
    for (const TableFile& file : textTables)
        (this->*file.table).load(localizedTableName(file.name));
}

void GameTables::freeExcelData() {
    using Files = std::span<const TableFile>;
    // The lists differ in length and so in type; as spans they fit one loop. m_chapter and
    // m_stageGold are in none of them and stay as they are.
    for (const Files files : {Files(designTables), Files(worldTables), Files(textTables)}) {
        for (const TableFile& file : files) {
            if (file.lifetime == Freed)
                (this->*file.table).release();
        }
    }
}

const VXExcel* GameTables::tableOf(int id) const {
    switch (dataKindOf(id)) {
    case DataKind::Hero: return &m_hero;
    case DataKind::Army: return &m_unit;
    case DataKind::ActiveSkill: return &m_activeSkill;
    case DataKind::PassiveSkill: return &m_passiveSkill;
    case DataKind::EtcSkill: return &m_etcSkill;
    case DataKind::Base: return &m_baseUnit;
    case DataKind::Zombie: return &m_zombie;
    case DataKind::Upgrade: return &m_upgradeBase;
    case DataKind::ExtraItem: return &m_extraItem;
    case DataKind::Currency: return &m_money;
    // Reserved ranges have no table, so callers must expect null.
    default: return nullptr;
    }
}

// Unlike row, this reports no content miss, so it suits ids that may well be absent.
bool GameTables::has(int id) const {
    const VXExcel* table = tableOf(id);
    return table && table->findRow(idColumn, id) >= 0;
}

DataRow GameTables::row(int id) const {
    const VXExcel* table = tableOf(id);
    if (!table)
        return {};
    // A missing id is reported here, while an id whose kind has no table returns above without a
    // report.
    const DataRow found(*table, table->findRow(idColumn, id));
    if (!found)
        rt::contentMiss("table {} has no id {}", table->name(), id);
    return found;
}

int GameTables::getData(int id, int column) const {
    const DataRow found = row(id);
    const int cell = found[column];
    // The result is -1 for a missing id and for a column outside the table, which a caller can't
    // tell from a cell that holds -1. tableOf can't be null here, because a found row came from
    // it.
    return found && column >= 0 && column < tableOf(id)->m_cols ? cell : -1;
}

int GameTables::getDataInStr(int id, int column, int index) const {
    return VXUtil::getDataInString(getStrData(id, column), index);
}

int GameTables::getDataCountInStr(int id, int column) const {
    return VXUtil::getDataCountInString(getStrData(id, column));
}

int GameTables::getDataLen(int first) const {
    constexpr std::array counted{firstId::hero,     firstId::army, firstId::activeSkill, firstId::passiveSkill,
                                 firstId::etcSkill, firstId::base, firstId::zombie,      firstId::upgrade};
    // Only the first id of a counted range is accepted: 1000 gives the number of army rows, but
    // 1001 gives 0, and so do the first ids of extra items and currencies.
    return std::ranges::count(counted, first) ? tableOf(first)->m_rows : 0;
}

std::string_view GameTables::textOf(int id, const VXExcel& texts) const {
    const DataRow found = row(id);
    if (!found)
        return {};
    const bool isPassive = dataKindOf(id) == DataKind::PassiveSkill;
    // Two steps: the row's cell holds the text number, and that number selects the string. Passive
    // skills keep it in another column.
    return texts.getString(found[isPassive ? table::passiveSkill::textNumber : textNumberColumn]);
}

std::string_view GameTables::getName(int id) const {
    switch (dataKindOf(id)) {
    case DataKind::Hero:
    case DataKind::Army:
    case DataKind::Base:
    // These four kinds share one text table, so their text numbers must not collide.
    case DataKind::Upgrade: return textOf(id, m_heroNames);
    case DataKind::ActiveSkill:
    case DataKind::PassiveSkill: return textOf(id, m_skillNames);
    case DataKind::ExtraItem:
    case DataKind::Currency: return textOf(id, m_itemNames);
    default: return {};
    }
}

std::string_view GameTables::getDesc(int id) const {
    switch (dataKindOf(id)) {
    case DataKind::ActiveSkill:
    case DataKind::PassiveSkill: return textOf(id, m_skillDescs);
    case DataKind::ExtraItem:
    case DataKind::Currency: return textOf(id, m_itemDescs);
    default: return {};
    }
}

void GameTables::loadChapterData(int chapter) {
    m_chapterInUse = true;
    // exchange stores the new chapter and returns the old one, so the table is loaded only when
    // the two differ. By the next line m_parsedChapter already holds the clamped number.
    if (std::exchange(m_parsedChapter, clampChapter(chapter)) != clampChapter(chapter))
        m_chapter.load(chapterTableName(m_parsedChapter));
}

const VXExcel& GameTables::chapter() const {
    // Static, because the method returns a reference that has to outlive the call.
    static const VXExcel none;
    return m_chapterInUse ? m_chapter : none;
}

int GameTables::stageGold(int stageIndex) {
    const int index = std::clamp(stageIndex, 0, lastStageIndex);
    // One list per chapter, filled on the first request for any of its stages and reused until
    // loadExcelData empties it.
    std::vector<int>& gold = m_stageGold[chapterOf(index)];
    if (gold.empty()) {
        // A table of its own, so asking for another chapter's gold leaves m_chapter and
        // m_parsedChapter untouched.
        const VXExcel stages(chapterTableName(chapterOf(index)));
        for (int stage = 0; stage < stagesPerChapter; ++stage)
            gold.push_back(stages.getInt(stage, table::chapter::gold));
    }
    return gold[stageOf(index)];
}
