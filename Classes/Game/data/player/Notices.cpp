/*
 * Works out which notices the player should see from the current progress, and keeps track of
 * which contents are open. checkUpgrade, which save calls after writing, makes the daily resets,
 * refreshes the notices of modes, units and quests, and then combines some of them into the
 * general one. The results are left in m_notices, which the quest updates can also raise between
 * two refreshes. The content methods translate an id into a position shared by the opening levels
 * and the open flags.
 */
#include "Game/data/DataId.h"
#include "Game/data/GameTables.h"
#include "Game/data/RecruitInfo.h"
#include "Game/data/UserDataManagerBase.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/data/units/PlayerInfo.h"
#include "content/tables/account_level.h"
#include "content/tables/reward_account_level.h"

#include <algorithm>

namespace {

// In the order of their records in the save.
constexpr std::array<int, ContentOpenings::count> contentIds{
    battleContent::stage, battleContent::camp,           battleContent::arena,          battleContent::boss,
    battleContent::guild, battleContent::reserved190000, battleContent::reserved195000, battleContent::reserved126000};

// The position found is valid for both arrays in m_contents. An id outside the list gives no
// position.
std::optional<std::size_t> contentIndex(int contentId) {
    const auto found = std::ranges::find(contentIds, contentId);
    return found != contentIds.end() ? std::optional(found - contentIds.begin()) : std::nullopt;
}

// Searches from the first untaken row, so rewards already taken do not count. With two rows taken
// and an account level of 5, row 2 raises the notice if it asks for level 5 or less. When every
// row is taken the loop does not run and the answer is false.
bool hasAccountReward(int firstUntaken, int accountLevel) {
    const VXExcel& rewards = tables().m_rewardAccountLevel;
    for (int row = std::max(firstUntaken, 0); row < rewards.m_rows; ++row) {
        if (rewards.getInt(row, table::rewardAccountLevel::level) <= accountLevel)
            return true;
    }
    return false;
}

} // namespace

void UserDataManagerBase::checkUpgrade() {
    // Has to come first: yesterday's finished daily quests would otherwise still raise the daily
    // notice below.
    makeDailyResets();
    m_notices.accountReward = hasAccountReward(getInt(UserStat::AccountRewardsTaken), accountLevel());
    m_notices.sevenDayReward = isFromEarlierDay(Stamp::SevenDayReward);
    checkModeNotices();
    checkUnitNotices();
    checkQuestNotices();
    // Combines flags set above, so it has to stay last. Subway, hero battle, ranking, account
    // reward and upgrade notices do not feed into it.
    m_notices.general = m_squadGold > 0 || m_notices.worldBoss || m_recruit->canRecruit() || m_notices.sevenDayReward ||
                        m_notices.dailyQuest || m_notices.mainQuest || m_notices.guideQuest;
}

void UserDataManagerBase::makeDailyResets() {
    if (isFromEarlierDay(Stamp::DailyQuestReset)) {
        // The stamp moves together with the reset, so further calls on the same day leave new
        // progress alone.
        stamp(Stamp::DailyQuestReset) = app::FTGetNow();
        for (QuestInfo& quest : m_dailyQuests) {
            quest.m_progress = 0;
            quest.m_claimed = false;
        }
    }
    // Supplies have a stamp of their own, so the two resets do not depend on each other.
    if (isFromEarlierDay(Stamp::SupplyReset)) {
        stamp(Stamp::SupplyReset) = app::FTGetNow();
        set(UserStat::NoonSupplyTaken, 0);
        set(UserStat::EveningSupplyTaken, 0);
    }
}

// The world boss closes and pays at the same hours as the hero battle.
void UserDataManagerBase::checkModeNotices() {
    const bool isOpen = m_heroBattle->canBattle();
    const bool paysRanking = m_heroBattle->canGetRankingReward();
    m_notices.subway = get(UserStat::SubwayTickets) > 0;
    m_notices.worldBoss = get(UserStat::WorldBossTickets) > 0 && isOpen;
    // With every fight done, the notice stays up only if the list of opponents can be reloaded.
    m_notices.heroBattle = isOpen && (!m_heroBattle->hasFoughtAll() || m_heroBattle->canResetToReloadBattleInfo());
    m_notices.worldBossRanking = isFromEarlierDay(Stamp::WorldBossRankingReward) && paysRanking;
    m_notices.heroBattleRanking = isFromEarlierDay(Stamp::HeroBattleRankingReward) && paysRanking;
}

void UserDataManagerBase::checkUnitNotices() {
    // Cleared here because the loops below can only raise these flags.
    m_notices.heroUpgrade = m_notices.unitUpgrade = m_notices.unitBook = false;
    for (const auto& hero : m_heroes) {
        // Called before its mark is read, so that the notice does not rest on an earlier check.
        hero->checkCanUpgrade(this);
        m_notices.heroUpgrade |= hero->m_upgradeMarks.any;
    }
    for (const auto& unit : m_units) {
        // Units the player does not have are checked as well, but the skip below keeps them from
        // raising a notice.
        unit->checkCanUpgrade(this);
        if (!unit->isHave())
            continue;
        m_notices.unitUpgrade |= unit->kind() == DataKind::Army && unit->m_upgradeMarks.any;
        // Marks a unit that has been obtained but not yet looked at in the book.
        m_notices.unitBook |= unit->get(UnitStat::EverObtained) == 1 && unit->get(UnitStat::SeenInBook) == 0;
    }
    // These are checked too, but their marks raise none of the notices here.
    for (const auto& upgrade : m_upgrades)
        upgrade->checkCanUpgrade(this);
    m_notices.anyUpgrade = m_notices.heroUpgrade || m_notices.unitUpgrade;
}

void UserDataManagerBase::checkQuestNotices() {
    m_notices.dailyQuest = std::ranges::any_of(
        m_dailyQuests, [](const QuestInfo& quest) { return !quest.m_claimed && quest.isComplete(); });

    const QuestInfo* guide = currentGuideQuest();
    // The last quest of the guide raises the notice even before it is complete. back() is reached
    // only with a current quest, so the list is not empty then.
    m_notices.guideQuest = guide && (guide == &m_guideQuests.back() || guide->isComplete());

    // These three are counted afresh from the units, so the amount of 0 is ignored. They must be
    // up to date before the main quests are examined below.
    for (const eAchieveType counted : {eAchieveType::UnitsOwned, eAchieveType::Enchants, eAchieveType::UnitLevels})
        updateMainQuest(counted, 0);
    m_notices.mainQuest = std::ranges::any_of(m_mainQuests, &QuestInfo::isComplete);
}

void UserDataManagerBase::checkNewObject() {
    m_notices.newUnit = std::ranges::any_of(m_units, [](const auto& unit) {
        return unit->m_isNew && unit->get(UnitStat::Owned) != 0 && unit->kind() == DataKind::Army;
    });
}

bool UserDataManagerBase::checkNewZombie(int id) const {
    // A zombie already seen is ruled out before the battle is asked.
    return std::ranges::count(m_seenZombies, id) == 0 && neighbour::battle().introducesZombie(id);
}

bool UserDataManagerBase::checkBattleTip(int tip) const {
    // Tips are compared as single bytes, so their numbers have to stay within 0 to 255.
    return std::ranges::count(m_seenTips, static_cast<std::uint8_t>(tip)) == 0;
}

// Meant to be called once when a level is reached: a second call for the same level would set
// Owned back to 1 and mark the same things as new again.
void UserDataManagerBase::checkAccountOpenContents() {
    namespace column = table::accountLevel::text;
    const VXExcel& levels = tables().m_accountLevel;
    // Account levels start at 1 and rows at 0. A level outside the table opens nothing, though the
    // save at the end still happens.
    const int row = accountLevel() - 1;
    const int count = row >= 0 && row < levels.m_rows ? levels.getCountInString(row, column::contents) : 0;
    for (int piece = 0; piece < count; ++piece) {
        const int id = levels.getIntInString(row, column::contentIds, piece);
        // The list may name other kinds of content; only upgrades and bases are opened here.
        const bool canOpen = dataKindOf(id) == DataKind::Upgrade || dataKindOf(id) == DataKind::Base;
        if (PlayerInfo* opened = canOpen ? findPlayer(id) : nullptr) {
            opened->set(UnitStat::Owned, 1);
            opened->calBaseStat();
            opened->m_isNew = true;
        }
    }
    save();
}

int UserDataManagerBase::getBattleContentsOpenLevel(int contentId) const {
    // An id outside the list gets the level of the first entry, the stage, whereas
    // getBattleContentsOpen answers false for it and both setters ignore it.
    return m_contents.levels[contentIndex(contentId).value_or(0)];
}

void UserDataManagerBase::setBattleContentOpenLevel(int contentId, int level) {
    if (const auto index = contentIndex(contentId))
        m_contents.levels[*index] = level;
}

bool UserDataManagerBase::getBattleContentsOpen(int contentId) const {
    const auto index = contentIndex(contentId);
    return index && m_contents.open[*index];
}

void UserDataManagerBase::setBattleContentsOpen(int contentId, bool open) {
    if (const auto index = contentIndex(contentId))
        m_contents.open[*index] = open;
}
