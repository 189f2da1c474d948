/*
 * Collects rewards that are due, reading the user data first so that a screen is entered only when
 * there is something to claim on it.
 */
#include "tools/drive/Autoplay.h"

#include "Game/data/UserDataManager.h"
#include "Game/lobby/main/Footer.h"
#include "content/art/menu_unit/guide.h"
#include "content/art/menu_unit/quests.h"

#include <algorithm>

namespace drive {

namespace ui = art::menuUnit;

void Autoplay::claimSevenDays() {
    if (userData().m_notices.sevenDayReward && enter(FooterSubMenu::SevenDays))
        m_hands.tap({ui::sevenDays::row, ui::sevenDays::claimButton});
}

// Those that can be claimed are listed first.
void Autoplay::claimMainQuests() {
    constexpr int mostAtOnce = 20;
    const auto isDue = [] { return std::ranges::any_of(userData().m_mainQuests, &QuestInfo::isComplete); };
    if (!isDue() || !enter(FooterSubMenu::MainQuests))
        return;
    // Dueness is read again before each tap, so the loop ends with the last reward. Should a tap
    // claim nothing, the limit of 20 ends it instead.
    for (int claims = 0; claims < mostAtOnce && isDue(); ++claims)
        m_hands.tap({ui::mainQuests::row, ui::mainQuests::claimButton});
}

void Autoplay::claimDailyQuests() {
    // A claimed daily quest still counts as complete, hence the second condition.
    const auto isDue = [](const QuestInfo& quest) { return quest.isComplete() && !quest.m_claimed; };
    const std::vector<QuestInfo>& quests = userData().m_dailyQuests;
    if (std::ranges::none_of(quests, isDue) || !enter(FooterSubMenu::DailyQuests))
        return;
    // The index in m_dailyQuests serves as the row on the screen, so both must keep the same
    // order.
    for (int row = 0; row < std::ssize(quests); ++row) {
        if (isDue(quests[row]))
            m_hands.tapInRow({ui::dailyQuests::row, ui::dailyQuests::claimButton}, row);
    }
}

void Autoplay::claimGuideQuest() {
    if (userData().m_notices.guideQuest && openFooter())
        m_hands.tap({ui::guideStrip::row, ui::guideStrip::claimButton});
}

} // namespace drive
