#pragma once

#include "Game/data/DataId.h"
#include "Game/data/Stages.h"
#include "engine/core/VXExcel.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

// The row of one data id, found once. A missing row answers -1 and empty texts.
class DataRow {
public:
    DataRow() = default;
    DataRow(const VXExcel& table, int row) : m_table(row >= 0 ? &table : nullptr), m_row(row) {}

    explicit operator bool() const { return m_table != nullptr; }
    int operator[](int column) const { return m_table ? m_table->getInt(m_row, column) : -1; }
    std::string_view text(int column) const;

private:
    const VXExcel* m_table = nullptr;
    int m_row = -1;
};

// The design tables, loaded once and kept, and the look-ups by data id.
class GameTables {
public:
    static GameTables* Instance();

    void loadExcelData();
    // The texts of the current language.
    void loadStrData();
    // The recruit and merge tables of the current world.
    void loadWorldData();
    void freeExcelData();

    // Asking for an id that its table lacks is a content miss; `has` asks quietly.
    DataRow row(int id) const;
    bool has(int id) const;

    static DataKind getDataKind(int id) { return dataKindOf(id); }
    int getData(int id, int column) const;
    std::string_view getStrData(int id, int column) const { return row(id).text(column); }
    int getDataInStr(int id, int column, int index) const;
    int getDataCountInStr(int id, int column) const;
    std::string_view getName(int id) const;
    std::string_view getDesc(int id) const;
    // The row count of the table whose ids begin at `first`.
    int getDataLen(int first) const;

    // One of the global constants.
    int baseData(int column) const { return m_baseData.getInt(0, column); }

    // Makes chapter() that chapter's table. The last one stays parsed, so asking for it again costs nothing.
    void loadChapterData(int chapter);
    void freeChapterData() { m_chapterInUse = false; }
    const VXExcel& chapter() const;
    // The gold reward of any stage, without disturbing chapter().
    int stageGold(int stageIndex);

    VXExcel m_hero;
    VXExcel m_heroEnchant;
    VXExcel m_heroEvolution;
    VXExcel m_heroCombo;
    VXExcel m_zombie;
    VXExcel m_activeSkill;
    VXExcel m_passiveSkill;
    VXExcel m_unit;
    VXExcel m_unitEnchant;
    VXExcel m_unitEvo;
    VXExcel m_unitExtraEvolution;
    VXExcel m_upgradeBase;
    VXExcel m_extraItem;
    VXExcel m_money;
    VXExcel m_etcSkill;
    VXExcel m_accountLevel;
    VXExcel m_baseUnit;
    VXExcel m_shopGear;
    VXExcel m_defenceForce;
    VXExcel m_defenceForceAni;
    VXExcel m_zombieLab;
    VXExcel m_labProduce;
    VXExcel m_labBattle;
    VXExcel m_labSnorter;
    VXExcel m_baseData;
    VXExcel m_rewardAccountLevel;
    VXExcel m_reward7Days;
    VXExcel m_mainQuest;
    VXExcel m_worldBossReward;
    VXExcel m_heroBattleReward;
    VXExcel m_recruit;
    VXExcel m_normalMerge;
    VXExcel m_specialMerge;

    VXExcel m_heroNames;
    VXExcel m_itemNames;
    VXExcel m_itemDescs;
    VXExcel m_skillNames;
    VXExcel m_skillDescs;
    VXExcel m_buffNames;
    VXExcel m_labNames;
    VXExcel m_labDescs;
    VXExcel m_snorterNames;
    VXExcel m_snorterDescs;

    int m_characterShopInterval = 0; // seconds

private:
    const VXExcel* tableOf(int id) const;
    std::string_view textOf(int id, const VXExcel& texts) const;

    VXExcel m_chapter;
    int m_parsedChapter = -1;
    bool m_chapterInUse = false;
    std::array<std::vector<int>, chapterCount> m_stageGold;
};

inline GameTables& tables() {
    return *GameTables::Instance();
}

// The name of a text table in the current language, as in "string_item_name_en".
std::string localizedTableName(std::string_view stem);
