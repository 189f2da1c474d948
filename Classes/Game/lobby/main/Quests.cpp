/*
 * Runs three popups that hand out rewards: the seven-day gifts, the main quests and the daily
 * quests. All of them share m_popupList for scrolling, which must be laid out on opening, before
 * the first draw. Drawing decides what can be claimed, and the claim methods give the reward, move
 * the player's counters on and save. A main quest goes on to its next step after a claim, while a
 * daily quest is just marked as claimed and counts toward the one for finishing all the others.
 */
#include "content/art/menu_unit/quests.h"
#include "Game/data/DataId.h"
#include "Game/data/GameTables.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "content/art/common_ui/icons.h"
#include "content/strings/reward_lists.h"
#include "content/tables/reward_7days.h"
#include "engine/core/VXUtil.h"

#include <fmt/format.h>

#include <numeric>

namespace {

namespace week = art::menuUnit::sevenDays;
namespace milestones = art::menuUnit::mainQuests;
namespace daily = art::menuUnit::dailyQuests;

// In a player's first week these stand in for the table's gifts.
struct FirstWeekGift {
    // Counted from 0, so day 2 is shown to the player as 3.
    int day = 0;
    // This stat is 1 while the gift is still on offer; the claim that ends the week sets it to 0.
    UserStat pending{};
    int unit = 0;
    int grade = 0;
};

constexpr std::array<FirstWeekGift, 2> firstWeekGifts{{
    {.day = 2, .pending = UserStat::FirstSevenDaySpecial, .unit = army::firstWeekGift, .grade = 2},
    {.day = 6, .pending = UserStat::SecondSevenDaySpecial, .unit = army::secondWeekGift, .grade = 3},
}};

struct DayGift {
    int item = 0;
    int amount = 0;
    std::optional<int> grade; // of a first-week gift
};

// Drawing and claiming both ask here, so the player gets the item that the entry showed. A
// first-week gift goes before the table while its stat is 1: on day 2 that is one firstWeekGift
// unit of grade 2, and in later weeks it is row 2 of the table.
DayGift giftOf(int day) {
    for (const FirstWeekGift& gift : firstWeekGifts) {
        if (gift.day == day && userData().getInt(gift.pending) == 1)
            return {gift.unit, 1, gift.grade};
    }
    const VXExcel& days = tables().m_reward7Days;
    return {days.getInt(day, table::reward7days::item), days.getInt(day, table::reward7days::amount), {}};
}

int plateOf(int day) {
    const int taken = userData().getInt(UserStat::SevenDayRewardsTaken);
    const bool claimedToday = !userData().isFromEarlierDay(Stamp::SevenDayReward);
    // The claim that completes a week sets the count back to 0. A count of 0 with a claim made
    // today therefore means a finished week, and all its days stay marked as taken until the date
    // changes.
    const bool weekEndedToday = taken == 0 && claimedToday;
    if (weekEndedToday || day < taken)
        return week::taken;
    // With 3 gifts taken, day 3 is open if the last claim was on an earlier day. If it was made
    // today, day 3 waits like the ones after it.
    return day == taken && !claimedToday ? week::today : week::waiting;
}

void drawDayGift(const PlacedRow& entry, int day) {
    constexpr float iconScale = 0.7f;
    const DayGift gift = giftOf(day);
    std::string name(LobbyManager::getItemName(gift.item));
    if (gift.grade)
        name += " - " + LobbyManager::getGradeTitle(*gift.grade);
    entry.setText(week::reward, week::rewardName, name);
    entry.setText(week::reward, week::rewardDay, std::to_string(day + 1));
    entry.setText(week::reward, week::rewardAmount, fmt::format("x {}", gift.amount));
    entry.draw(week::reward);

    const rt::Vec2 icon = entry.pointOf(week::reward, week::rewardIcon);
    LobbyManager::drawItemIcon(icon, gift.item, iconScale);
    if (gift.grade) {
        namespace tiles = art::commonUi::tiles;
        VXGraphics* g = VXGraphics::Instance();
        // Multiplies the size in force instead of replacing it, so any scaling already set is
        // kept.
        const ScopedAniSize size(g, g->m_aniState.size * iconScale);
        // The tile frames run one ahead of the grades: grade 2 uses frame 3.
        g->drawAniOneObj(g->m_commonUiAni, icon, tiles::row, *gift.grade + 1, tiles::plainRim);
    }
}

// Moves the quest's counter toward its progress, and returns the share of the step that it shows.
float easeGauge(QuestInfo& quest, float frameTime) {
    constexpr float pace = 2;
    const auto gained = static_cast<float>((quest.m_progress - quest.m_previousGoal).getDouble());
    // Each call closes part of the gap. With 40 shown, 100 gained and a frame of 0.05 seconds, the
    // counter moves to 40 + 60 * 0.05 * 2 = 46, which fills 0.23 of a span of 200.
    quest.m_displayValue += (gained - quest.m_displayValue) * frameTime * pace;
    // Rounding can give two steps the same goal.
    const auto span = static_cast<float>((quest.m_goal - quest.m_previousGoal).getDouble());
    return span > 0 ? quest.m_displayValue / span : 1;
}

void checkAllDailyQuestsDone(UserDataManager& user) {
    constexpr auto position = static_cast<std::size_t>(eDailyQuestType::AllDone);
    // The list may be too short to hold the quest for finishing all the others; then there is
    // nothing to update.
    if (position >= user.m_dailyQuests.size())
        return;
    QuestInfo& allDone = user.m_dailyQuests[position];
    if (allDone.m_claimed)
        return;
    // That quest is itself unclaimed at this point, so it has to count as settled or it would
    // block its own completion.
    const auto isSettled = [&](const QuestInfo& quest) { return quest.m_claimed || &quest == &allDone; };
    if (std::ranges::all_of(user.m_dailyQuests, isSettled))
        allDone.m_progress = 1;
    if (allDone.isComplete())
        user.m_notices.dailyQuest = true;
}

} // namespace

// One height serves the whole list, so entryFrame must be a frame that stands for every entry,
// whatever state it is drawn in.
void LobbyMain::layOutPopupList(int row, int windowFrame, int entryFrame, int count) {
    const PlacedRow window = popupRow(row);
    const rt::Rect view = window.areaOf(windowFrame);
    m_popupList.layOut(count, window.areaOf(entryFrame).height, view.y, view.height);
}

// The picture is taken from the daily quest row whichever popup is open; the options popup uses it
// too. The back button is tied to the same action and the same active state.
void LobbyMain::drawListCloseButton(bool active, const Action& close) {
    popupRow(daily::row).drawButton(daily::closeButton, close, {.touchable = active});
    m_graphics->setBackButtonAction(close, active);
}

void LobbyMain::doShowReward7Days() {
    openPopup(LobbyPopup::SevenDayReward);
    layOutPopupList(week::row, week::window, week::taken, tables().m_reward7Days.m_rows);
}

void LobbyMain::drawReward7Days(bool active) {
    drawPopup([&] {
        const PlacedRow window = popupRow(week::row);
        window.draw(week::window);
        const auto drawDay = [&](int day, float y) { drawOneReward7Days({m_graphics->m_centerX, y}, day, active); };
        m_popupList.draw(active, drawDay);
        const Action close = [this] { doButtonHideReward7DaysPopup(); };
        window.drawButton(week::closeButton, close, {.touchable = active});
        m_graphics->setBackButtonAction(close, active);
    });
}

void LobbyMain::drawOneReward7Days(rt::Vec2 point, int day, bool active) {
    const PlacedRow entry(m_menuAni, week::row, point);
    const int plate = plateOf(day);
    entry.draw(plate);
    // plateOf gives this plate to one day at most, so no other day gets a claim button.
    if (plate == week::today) {
        entry.drawButton(week::claimButton, [this, day] { doButtonGetReward7Days(day); },
                         {.touchable = active, .scroll = &m_popupList});
    }
    drawDayGift(entry, day);
}

void LobbyMain::doButtonGetReward7Days(int day) {
    const int dayCount = tables().m_reward7Days.m_rows;
    if (day < 0 || day >= dayCount)
        return;
    // Read before the stats change: ending the week clears the pending stats, and giftOf would
    // then name the table's gift.
    const DayGift gift = giftOf(day);
    lobbyRoot().giveReward(RewardPopup::Buy, gift.item, gift.amount, uiText(str::rewardLists::sevenDayReward));

    UserDataManager& user = userData();
    user.add(UserStat::SevenDayRewardsTaken, 1);
    // With seven rows in the table, the seventh claim brings the count to 7 and it starts again at
    // 0. The first-week gifts end with it, claimed or not, and later weeks come from the table
    // alone.
    if (user.getInt(UserStat::SevenDayRewardsTaken) >= dayCount) {
        user.set(UserStat::SevenDayRewardsTaken, 0);
        for (const FirstWeekGift& special : firstWeekGifts)
            user.set(special.pending, 0);
    }
    // plateOf reads this stamp to keep the next gift closed for the rest of the day.
    user.stamp(Stamp::SevenDayReward) = app::FTGetNow();
    user.save();
}

// The daily quest popup closes through here too, so both are followed by the full ad.
void LobbyMain::doButtonHideReward7DaysPopup() {
    hidePopup(-1, true, false);
    lobbyRoot().showFullAD();
    lobbyRoot().hideBottomAD2();
}

void LobbyMain::doShowMainQuest() {
    openPopup(LobbyPopup::MainQuests);
    // Every opening starts the gauges from empty, and easeGauge fills them while the popup is
    // drawn.
    for (QuestInfo& quest : userData().m_mainQuests)
        quest.m_displayValue = 0;
    // Must run before the layout, which takes the number of entries from m_mainQuestOrder.
    setMainQuestList();
    layOutPopupList(milestones::row, milestones::window, milestones::plate, static_cast<int>(m_mainQuestOrder.size()));
}

void LobbyMain::setMainQuestList() {
    const std::vector<QuestInfo>& quests = userData().m_mainQuests;
    // The quests stay where they are and only their positions are sorted, so references to them
    // remain good. Completed ones come first, otherwise in their old order: of five quests with 1
    // and 3 complete, the result is 1, 3, 0, 2, 4.
    m_mainQuestOrder.resize(quests.size());
    std::iota(m_mainQuestOrder.begin(), m_mainQuestOrder.end(), 0);
    std::stable_partition(m_mainQuestOrder.begin(), m_mainQuestOrder.end(),
                          [&](int position) { return quests[position].isComplete(); });
}

void LobbyMain::drawMainQuest(bool active) {
    drawPopup([&] {
        popupRow(milestones::row).draw(milestones::window);
        m_popupList.draw(active, [&](int place, float y) {
            // place is the row on screen, and m_mainQuestOrder turns it into a position in the
            // quest list.
            drawOneMainQuest({m_graphics->m_centerX, y}, userData().m_mainQuests[m_mainQuestOrder[place]], active);
        });
        const Action close = [this] { doButtonHidePopup(); };
        popupRow(week::row).drawButton(week::closeButton, close, {.touchable = active});
        m_graphics->setBackButtonAction(close, active);
    });
}

void LobbyMain::drawOneMainQuest(rt::Vec2 point, QuestInfo& quest, bool active) {
    const PlacedRow entry(m_menuAni, milestones::row, point);
    entry.draw(milestones::plate);
    entry.setText(milestones::texts, milestones::textsTitle, quest.m_title);
    entry.setText(milestones::texts, milestones::textsProgress, VXUtil::addComma(quest.m_progress));
    entry.setText(milestones::texts, milestones::textsGoal, "/" + VXUtil::addComma(quest.m_goal));
    entry.setText(milestones::texts, milestones::textsAmount, VXUtil::addComma(quest.reward().amount));
    entry.draw(milestones::texts);
    // easeGauge also moves the counter, so a second call in the same draw would make the gauge run
    // faster.
    entry.drawFill(milestones::fill, milestones::fill, easeGauge(quest, m_graphics->m_frameTime));
    entry.drawButton(milestones::claimButton, quest.isComplete(), [this, &quest] { doButtonGetRewardMainQuest(quest); },
                     {.touchable = active, .scroll = &m_popupList});
}

void LobbyMain::doButtonGetRewardMainQuest(QuestInfo& quest) {
    if (!quest.isComplete())
        return;
    // Given before the step goes up, because the reward belongs to the step just completed.
    lobbyRoot().giveReward(RewardPopup::Buy, quest.reward().id, quest.reward().amount,
                           uiText(str::rewardLists::mainReward));
    ++quest.m_step;
    UserDataManager& user = userData();
    user.setMainQuestData(quest);
    user.save();
    user.checkUpgrade();
    // The quest now has a new step and may no longer belong at the front. The number of quests is
    // unchanged, so the list needs no new layout.
    setMainQuestList();
}

void LobbyMain::doShowDailyQuest() {
    openPopup(LobbyPopup::DailyQuests);
    layOutPopupList(daily::row, daily::window, daily::taken, static_cast<int>(userData().m_dailyQuests.size()));
}

void LobbyMain::drawDailyQuest(bool active) {
    drawPopup([&] {
        popupRow(daily::row).draw(daily::window);
        m_popupList.draw(active, [&](int position, float y) {
            drawOneDailyQuest({m_graphics->m_centerX, y}, userData().m_dailyQuests[position], active);
        });
        drawListCloseButton(active, [this] { doButtonHideReward7DaysPopup(); });
    });
}

void LobbyMain::drawOneDailyQuest(rt::Vec2 point, QuestInfo& quest, bool active) {
    const PlacedRow entry(m_menuAni, daily::row, point);
    // Quest numbers start at 1: quest 3 uses the plate two after firstQuest, and stands at
    // position 2 in the list.
    const int plate = daily::firstQuest + quest.m_number - 1;
    entry.setText(plate, daily::firstQuestTitle, quest.m_title);
    entry.setText(plate, daily::firstQuestProgress, quest.m_progress.str() + "/" + quest.m_goal.str());
    entry.draw(plate);
    if (quest.m_claimed) {
        // The button is drawn here as a plain picture with no action, and the taken mark goes on
        // after it.
        entry.draw(daily::claimButton);
        entry.draw(daily::taken);
        return;
    }
    // The list is rebuilt at midnight, so the action holds a position and no reference.
    const int position = quest.m_number - 1;
    entry.setText(daily::claimButton, daily::claimButtonAmount, VXUtil::addComma(quest.reward().amount));
    entry.drawButton(daily::claimButton, quest.isComplete(),
                     [this, position] { doButtonGetRewardDailyQuest(userData().m_dailyQuests[position]); },
                     {.touchable = active, .scroll = &m_popupList, .notice = quest.isComplete()});
}

void LobbyMain::doButtonGetRewardDailyQuest(QuestInfo& quest) {
    if (!quest.isComplete() || quest.m_claimed)
        return;
    // Set before checkAllDailyQuestsDone, which counts claimed quests, so that the last ordinary
    // claim completes the closing quest at once. When the closing quest itself is claimed, that
    // check returns early.
    quest.m_claimed = true;
    lobbyRoot().giveReward(RewardPopup::Buy, quest.reward().id, quest.reward().amount,
                           uiText(str::rewardLists::dailyReward));
    UserDataManager& user = userData();
    checkAllDailyQuestsDone(user);
    user.save();
    user.checkUpgrade();
}
