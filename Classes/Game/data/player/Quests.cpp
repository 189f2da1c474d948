/*
 * Builds the daily, main and guide quests from their tables, counts their progress and reports
 * achievements and scores to the platform. The init methods create the lists, and the update
 * methods then find a quest by its type, which is its position in the list, so table rows and enum
 * values have to stay in the same order. Updates only raise notices; clearing them is left to
 * checkQuestNotices. Guide and main goals also depend on saved counts and steps, so they are
 * worked out again after loading.
 */
#include "Game/data/GameTables.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManagerBase.h"
#include "Game/data/links/Neighbours.h"
#include "Game/data/units/PlayerInfo.h"
#include "content/strings/player.h"
#include "content/tables/base_data.h"
#include "content/tables/daily_quest.h"
#include "content/tables/main_quest.h"
#include "engine/core/Containers.h"

#include <algorithm>

namespace {

// Matched to m_achievements by position, so the order matters and that list may not be longer than
// this one.
constexpr std::array<std::string_view, 20> achievementNames{
    "",
    "CLEAR_STAGE_NORMAL",
    "CLEAR_STAGE_ELITE",
    "ACCOUNT_LEVELUP",
    "COUNT_UNIT_LEVELUP",
    "CLEAR_BOSSDUNGEON",
    "COUNT_UNIT_EVOLUTION",
    "QUANTITY_UNIT_COLLECT",
    "COUNT_UNIT_ENCHANT",
    "COUNT_GEAR_ENCHANT",
    "COUNT_GEAR_EVOLUTION",
    "COUNT_SHAREBOSS",
    "CLEAR_CAMPBATTLE",
    "CLEAR_WARIGARI",
    "COUNT_GUILD_SKILL",
    "COUNT_GUILD_MISSION",
    "COUNT_GUILD_PRESENT",
    "QUANTITY_ELITE_ZOMBIE",
    "CLEAR_MUHANWAR",
    "COUNT_INVENEXPAND",
};

// Replaces whatever reward the quest had, which lets initGuideQuest change the last one after the
// table is read.
void setReward(QuestInfo& quest, int id, const VXInteger& amount) {
    quest.m_rewardCount = 1;
    quest.reward().id = id;
    quest.reward().amount = amount;
}

// The daily and the guide table have the same columns.
std::vector<QuestInfo> readQuests(std::string_view tableName) {
    namespace column = table::dailyQuest;
    const VXExcel rows(tableName);
    std::vector<QuestInfo> quests(rows.m_rows);
    for (int row = 0; row < rows.m_rows; ++row) {
        QuestInfo& quest = quests[row];
        // Daily and guide quests are numbered from 1, whereas main quests use their row number,
        // from 0.
        quest.m_number = row + 1;
        quest.m_title = uiText(rows.getInt(row, column::title));
        quest.m_goal = rows.getInt(row, column::goal);
        setReward(quest, rows.getInt(row, column::reward), rows.getInt(row, column::amount));
    }
    return quests;
}

// These two types follow the best stage instead of adding up amounts.
bool isStageGoal(eGuideQuestType type) {
    return type == eGuideQuestType::ReachStage || type == eGuideQuestType::ReachFurtherStage;
}

// The nth stage goal ever set, counted from 1, as a stage index.
VXInteger stageGoal(const VXInteger& spacing, const VXInteger& nth) {
    // A new player's two goals are moved forward to stages 20 and 40.
    constexpr std::pair<int, int> earlierGoals[] = {{24, 19}, {49, 39}};
    // With a spacing of 25 the first goal is 24 and becomes 19, the second is 49 and becomes 39,
    // and the third stays at 74. The 1 is taken off because stage indexes start at 0.
    const VXInteger goal = spacing * nth - 1;
    for (const auto& [usual, earlier] : earlierGoals) {
        if (goal == usual)
            return earlier;
    }
    return goal;
}

// A period of -1 means every set, 0 only the first, and 3 the sets begun after 0, 3, 6 and so on
// have been done.
bool setEndsWithZombie(const VXInteger& setsDone) {
    constexpr int everySet = -1;
    const int period = tables().baseData(table::baseData::guideZombiePeriod);
    return period == everySet || (period == 0 && setsDone == 0) || (period > 0 && setsDone % period == 0);
}

template <typename Value>
VXInteger sumOver(const UserDataManagerBase::UnitList& units, Value value) {
    VXInteger sum;
    for (const auto& unit : units)
        sum += value(*unit);
    return sum;
}

} // namespace

void UserDataManagerBase::initDailyQuest() {
    m_dailyQuests = readQuests("daily_quest");
}

void UserDataManagerBase::initMainQuest() {
    m_mainQuests = std::vector<QuestInfo>(tables().m_mainQuest.m_rows);
    for (int row = 0; QuestInfo & quest : m_mainQuests) {
        // The number has to be set before setMainQuestData, which uses it as the table row.
        quest.m_number = row++;
        setMainQuestData(quest);
    }
}

void UserDataManagerBase::initGuideQuest() {
    // The banner may point at a quest in the list that is replaced on the next line, so it is
    // cleared first.
    m_guideBanner = {};
    m_guideQuests = readQuests("guide_quest0");
    const VXInteger& setsDone = get(UserStat::GuideSetsDone);
    // Each set contains two stage goals. After one finished set the count starts at 2, so the new
    // goals are the third and fourth: 74 and 99 with a spacing of 25.
    VXInteger stageGoalsSet = setsDone * 2;
    for (QuestInfo& quest : m_guideQuests) {
        quest.m_subtitle = uiText(str::player::guideQuestNumber, std::to_string(quest.m_number));
        if (isStageGoal(static_cast<eGuideQuestType>(quest.m_number - 1))) {
            // Until here the goal holds the spacing from the table.
            quest.m_goal = stageGoal(quest.m_goal, stageGoalsSet += 1);
            quest.m_progress = bestStage();
        }
    }
    if (!m_guideQuests.empty() && setEndsWithZombie(setsDone))
        setReward(m_guideQuests.back(), army::topLabZombie, 1);
}

// Everything filled in here follows from the number and the step, so it must be called again
// whenever the step changes. Progress is left as it is.
void UserDataManagerBase::setMainQuestData(QuestInfo& quest) const {
    namespace column = table::mainQuest;
    const DataRow row(tables().m_mainQuest, quest.m_number);
    quest.m_title = uiText(row[column::title]);
    quest.m_key = row.text(column::text::achievement);
    quest.m_goal = getMainQuestNeedValue(quest.m_number, quest.m_step);
    quest.m_previousGoal = quest.m_step > 0 ? getMainQuestNeedValue(quest.m_number, quest.m_step - 1) : 0;
    quest.m_displayValue = 0;
    constexpr int tenthsPerWhole = 10;
    // The increase per step is given in tenths. An amount of 100 with 5 tenths at step 4 gives 100
    // + 4 * 5 / 10 = 102.
    setReward(quest, row[column::reward],
              row[column::amount] + VXInteger(quest.m_step) * row[column::amountTenths] / tenthsPerWhole);
}

// The goal grows with the step and its square and is then rounded up to a power of ten. A goal of
// 10 with 5 per step and 1 per square gives 10 + 15 + 9 = 34 at step 3; rounded to one digit, that
// is 40. A goal that is already a multiple stays unchanged.
VXInteger UserDataManagerBase::getMainQuestNeedValue(int row, int step) const {
    namespace column = table::mainQuest;
    const DataRow cells(tables().m_mainQuest, row);
    const VXInteger steps = step;
    const VXInteger goal = cells[column::goal] + steps * cells[column::goalPerStep] +
                           steps * steps * static_cast<float>(cells[column::goalPerSquare]);
    constexpr int decimalBase = 10;
    const VXInteger rounding = VXInteger(decimalBase) ^ cells[column::roundingDigits];
    const VXInteger excess = goal % rounding;
    return excess > 0 ? goal - excess + rounding : goal;
}

void UserDataManagerBase::updateDailyQuest(eDailyQuestType type, int amount) {
    const auto isClaimable = [](const QuestInfo& quest) { return !quest.m_claimed && quest.isComplete(); };
    QuestInfo* quest = elementAt(m_dailyQuests, type);
    if (!quest)
        return;
    // AllDone does not count amounts; its progress depends on the other quests alone.
    if (type < eDailyQuestType::AllDone)
        quest->m_progress += amount;
    m_notices.dailyQuest |= isClaimable(*quest);

    QuestInfo* allDone = elementAt(m_dailyQuests, eDailyQuestType::AllDone);
    if (!allDone || allDone->m_claimed)
        return;
    // The others must be claimed, not just complete, so this has to be called again after a claim.
    // AllDone is taken to be the last quest and is left out, as it would otherwise wait for
    // itself.
    if (std::all_of(m_dailyQuests.begin(), m_dailyQuests.end() - 1, std::mem_fn(&QuestInfo::m_claimed)))
        allDone->m_progress = 1;
    m_notices.dailyQuest |= allDone->isComplete();
}

void UserDataManagerBase::updateMainQuest(eAchieveType type, int amount) {
    QuestInfo* quest = elementAt(m_mainQuests, type);
    if (!quest)
        return;
    // The four named types are recalculated from the player's state and ignore the amount, so
    // calling this repeatedly does not count anything twice. The default adds the amount up.
    switch (type) {
    case eAchieveType::BestStage: quest->m_progress = bestStage(); break;
    case eAchieveType::UnitLevels:
        // Counts levels gained, so a unit at level 1 adds nothing.
        quest->m_progress = sumOver(m_units, [](const PlayerInfo& unit) { return std::max(unit.level() - 1, 0); });
        break;
    case eAchieveType::UnitsOwned:
        quest->m_progress = sumOver(m_units, [](const PlayerInfo& unit) { return unit.isHave() ? 1 : 0; });
        break;
    case eAchieveType::Enchants:
        quest->m_progress = sumOver(m_units, [](const PlayerInfo& unit) { return unit.getInt(UnitStat::Enchant); });
        break;
    default: quest->m_progress += amount; break;
    }
    m_notices.mainQuest |= quest->isComplete();
    // Steps are stored from 0 but reported from 1.
    if (quest->m_progress == quest->m_goal)
        neighbour::online().setAchievement(quest->m_key, quest->m_step + 1);
}

QuestInfo* UserDataManagerBase::currentGuideQuest() {
    return elementAt(m_guideQuests, getInt(UserStat::GuideQuest));
}

void UserDataManagerBase::updateGuideQuest(eGuideQuestType type, int amount) {
    QuestInfo* quest = currentGuideQuest();
    // Only the current guide quest advances; actions that belong to a later one are not saved up
    // for it.
    if (!quest || get(UserStat::GuideQuest) != static_cast<int>(type))
        return;
    quest->m_progress = isStageGoal(type) ? VXInteger(bestStage()) : quest->m_progress + amount;
    if (!quest->isComplete())
        return;

    // Stages can be jumped over, so a stage goal is announced once rather than when it is met exactly.
    const bool announce =
        isStageGoal(type) ? !std::exchange(m_guideBannerRaised, true) : quest->m_progress == quest->m_goal;
    m_notices.guideQuest = true;
    // The banner keeps a pointer into m_guideQuests, which holds only until initGuideQuest
    // rebuilds the list. A counted goal of 3 is announced on reaching 3 and not again at 4.
    if (announce)
        m_guideBanner = {.pending = true, .quest = quest};
}

void UserDataManagerBase::initPlatformAchievesName() {
    for (std::size_t index = 0; index < m_achievements.size(); ++index)
        m_achievements[index].name = achievementNames[index];
}

void UserDataManagerBase::requestAchievements(int index, int total) {
    const PlatformAchievement* achievement = elementAt(m_achievements, index);
    // The platform takes increments, so only the difference is sent: a total of 12 with 10
    // reported sends 2. A total that is not higher sends nothing.
    if (achievement && total > achievement->reported)
        neighbour::online().incrementAchievement(achievement->name, total - achievement->reported);
}

void UserDataManagerBase::submitLeaderBoardScore(KillBoard board) {
    // Both kill counters must exist in m_histories, because the pointers are used without a check.
    if (board == KillBoard::Normal)
        neighbour::online().submitScore("ZOMBIE_KILL_NORMAL", *elementAt(m_histories, eHistoryType::NormalZombieKills));
    else if (board == KillBoard::Elite)
        neighbour::online().submitScore("ZOMBIE_KILL_ELITE", *elementAt(m_histories, eHistoryType::EliteZombieKills));
}

void UserDataManagerBase::addHistories(eHistoryType type, int amount) {
    // A type without a counter is ignored.
    if (int* counter = elementAt(m_histories, type))
        *counter += amount;
}
