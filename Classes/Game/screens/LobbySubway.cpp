/*
 * Runs the subway mode, a row of numbered levels that cost a ticket each to enter. The user's
 * SubwayLevel is the index of the first level not yet cleared: lower ones are cleared, that one
 * can be fought, and higher ones are locked. The drawing, the rewards and the start button all
 * compare m_selected with it. The arrows merely begin a slide, and advanceSlide changes the
 * selection when the slide has run out. Starting either opens the battle or, for a cleared level,
 * pays its rewards at once.
 */
#include "Game/screens/LobbySubway.h"

#include "Game/battle/GameManager.h"
#include "Game/data/Notifications.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/InfinityBattleInfo.h"
#include "Game/lobby/LobbyLook.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "content/art/menu_unit/modes.h"
#include "content/strings/modes.h"
#include "content/strings/results.h"
#include "engine/core/VXUtil.h"

namespace {

namespace look = art::menuUnit::subway;

InfinityBattleInfo& subway() {
    return *userData().m_subway;
}

int highestReached() {
    return userData().getInt(UserStat::SubwayLevel);
}

// An empty table gives 0 rather than -1, which keeps the clamps valid; selectedLevel still returns
// null then.
int lastLevel() {
    return std::max(subway().levelCount() - 1, 0);
}

// The first reward is for the first clear only.
std::span<const REWARD_INFO> rewardsOf(const INFINITY_LEVELDATA& level, bool isCleared) {
    // The count, not the size of the array, tells how many rewards are filled in, and it must not
    // exceed that size. Of three rewards, a cleared level keeps the last two.
    const auto all = std::span(level.m_rewards).first(level.m_rewardCount);
    return isCleared && !all.empty() ? all.subspan(1) : all;
}

} // namespace

LobbySubway::LobbySubway()
    : TicketMode({.tickets = UserStat::SubwayTickets,
                  .windowEnd = Stamp::SubwayWindowEnd,
                  .lastAd = Stamp::SubwayAd,
                  .adPlacement = "SUBWAY_TICKET",
                  .reminder = notification::subwayTickets,
                  .reminderText = str::modes::subwayTicketsBack},
                 look::row) {}

void LobbySubway::init() {
    // Once all levels are cleared the stored index lies past the end: with 50 levels it is 50, and
    // the selection becomes 49.
    m_selected = std::min(highestReached(), lastLevel());
    m_slide = {};
    setState(0);
}

const INFINITY_LEVELDATA* LobbySubway::selectedLevel() const {
    return m_selected >= 0 && m_selected < subway().levelCount() ? &subway().m_levels[m_selected] : nullptr;
}

void LobbySubway::drawMain(bool active) {
    lobbyMain().drawAssetInfo(active, false);
    lobbyMain().drawDeck(active);

    heading().draw(look::station);
    heading().setText(look::tickets, look::ticketsLabel, uiText(str::modes::tickets));
    drawTickets(look::tickets);
    drawAdButton(look::adButton, active);
    heading().draw(look::sign);

    foot().draw(look::track);
    // Has to run before the train and the rewards are drawn, since it may change m_selected and
    // both must show the same level.
    advanceSlide();
    drawTrain(active);

    foot().draw(look::rewards);
    const GameManager& game = gameManager();
    // This decides how the button looks; doButtonBattleStart makes its own checks when pressed.
    const bool isLit = game.mode() != BattleMode::Subway && !game.isStageResultPending() && tickets() > 0 &&
                       m_selected <= highestReached();
    foot().drawButton(look::startButton, isLit, [this] { doButtonBattleStart(); }, {.touchable = active});
    if (const INFINITY_LEVELDATA* level = selectedLevel()) {
        drawRewards(*level);
        drawPenalties(*level);
    }
    drawFooter(active);
}

// The value shown trails the progress by a frame, so the train is drawn once at exactly 1 before
// the selection moves. With frames of 0.1 seconds, shown runs 0, 0.5, 1, and the next call changes
// the level. The picture doesn't jump, because the new level at rest stands where the old one's
// neighbour had arrived.
void LobbySubway::advanceSlide() {
    constexpr float slidesPerSecond = 5;
    if (m_slide.shown >= 1)
        m_selected += std::exchange(m_slide, {}).direction;
    if (m_slide.direction == 0)
        return;
    m_slide.shown = m_slide.progress;
    m_slide.progress = std::min(m_slide.progress + slidesPerSecond * m_graphics->m_frameTime, 1.0f);
}

void LobbySubway::drawTrain(bool active) {
    constexpr float carLength = 550;

    const float travelled = static_cast<float>(m_slide.direction) * m_slide.shown;
    // One neighbour is drawn on each side, and a second on the side from which the train brings a
    // new car into view. With level 4 chosen and a slide to the next, levels 3 to 6 are drawn;
    // halfway, level 5 stands 275 units from the centre, before scaling.
    const int first = std::max(m_selected - (m_slide.direction < 0 ? 2 : 1), 0);
    const int last = std::min(m_selected + (m_slide.direction > 0 ? 2 : 1), lastLevel());
    for (int level = first; level <= last; ++level) {
        const float offset = (static_cast<float>(level - m_selected) - travelled) * carLength * m_graphics->m_scale;
        drawSubWay(level, foot().point() + rt::Vec2{offset, 0});
    }
    if (m_selected > 0)
        foot().drawButton(look::previousButton, [this] { doButtonPrevStrage(); }, {.touchable = active});
    if (m_selected < lastLevel())
        foot().drawButton(look::nextButton, [this] { doButtonNextStage(); }, {.touchable = active});
}

void LobbySubway::drawSubWay(int level, rt::Vec2 point) const {
    // Locked levels are gray. The shader also covers the number and lasts until the method
    // returns.
    const ScopedShader shader(m_graphics, level <= highestReached() ? Shader::Normal : Shader::Gray);
    const PlacedRow car(m_menuAni, look::row, point);
    car.setText(look::carriage, look::carriageNumber, std::to_string(level + 1));
    car.draw(look::carriage);
    if (level < highestReached())
        car.draw(look::cleared);
}

void LobbySubway::drawRewards(const INFINITY_LEVELDATA& level) const {
    int place = 0;
    for (const REWARD_INFO& reward : rewardsOf(level, m_selected < highestReached()))
        drawReward(look::rewards, place++, reward.id, VXUtil::addComma(reward.amount));
}

void LobbySubway::drawPenalties(const INFINITY_LEVELDATA& level) {
    constexpr float fontSize = 0.5f;
    constexpr int color = 0x4CFFFF;
    constexpr float indent = 50;
    constexpr float width = 320;
    constexpr float lineHeight = 22;

    VXGraphics* g = m_graphics;
    foot().draw(look::penalties);
    const auto applies = [](const BuffInfo& penalty) { return penalty.type() != BuffType::None; };
    const auto lines = std::ranges::count_if(level.m_penaltyBuffs, applies);
    if (lines == 0)
        foot().draw(look::noPenalty);

    const ScopedFont font(g, legible(fontSize));
    const ScopedColor tinted(g, color);
    // Centres the block of lines on the anchor: three lines start 22 units above it, and a single
    // line sits right on it.
    const rt::Vec2 toFirstLine{indent, -lineHeight * static_cast<float>(lines - 1) / 2};
    rt::Vec2 point = foot().pointOf(look::penalties, look::penaltiesLine) + toFirstLine * g->m_scale;
    for (std::size_t line = 0; line < level.m_penaltyBuffs.size(); ++line) {
        if (const BuffInfo& penalty = level.m_penaltyBuffs[line]; applies(penalty)) {
            // The scroll state is indexed by the penalty's slot, not by the line drawn, so empty
            // slots leave the pairing unchanged. The y advances just for penalties that are drawn,
            // which leaves no gaps.
            g->drawMovingString(point.x, point.y, width * g->m_scale, penalty.m_desc, m_penaltyScroll[line],
                                Align::MiddleLeft);
            point.y += lineHeight * g->m_scale;
        }
    }
}

void LobbySubway::doButtonPrevStrage() {
    // Presses during a slide are ignored, so a running slide can't be restarted or reversed
    // halfway.
    if (m_slide.direction == 0 && m_selected > 0)
        m_slide = {.direction = -1};
}

void LobbySubway::doButtonNextStage() {
    if (m_slide.direction != 0)
        return;
    if (m_selected < lastLevel())
        m_slide = {.direction = 1};
    else
        m_selected = lastLevel();
}

void LobbySubway::doButtonBattleStart() {
    const INFINITY_LEVELDATA* level = selectedLevel();
    // Checked before anything is counted or spent, so a refused start costs no ticket and advances
    // no quest.
    if (!canStart() || !level || m_selected > highestReached())
        return;
    UserDataManager& user = userData();
    user.updateDailyQuest(eDailyQuestType::Subway, 1);
    user.updateGuideQuest(eGuideQuestType::Subway, 1);
    // Must be set before the battle starts, as it records which level was chosen.
    subway().m_currentLevel = m_selected;
    spendTicket();
    // With 7 as the first uncleared level, choosing 7 opens a battle, while choosing 3 pays out
    // straight away. Both have already used a ticket and counted for the quests.
    if (m_selected == highestReached())
        startBattle(BattleMode::Subway);
    else
        sweep(*level);
    // Comes after both branches, so one save follows the quests, the ticket and any swept rewards.
    user.save();
    scheduleReminder();
}

void LobbySubway::sweep(const INFINITY_LEVELDATA& level) {
    LobbyManager& root = lobbyRoot();
    // Empties the shared reward list first, so that rewards left from elsewhere are not shown with
    // these.
    root.resetReward();
    // A swept level is by definition cleared, hence the fixed true: the first-clear reward is left
    // out, just as in drawRewards.
    for (const REWARD_INFO& reward : rewardsOf(level, true))
        root.addReward(reward.id, reward.amount);
    root.setRewardCanvas(uiText(str::results::subwayCleared));
}

void LobbySubway::doButtonChageDeck() {
    lobbyMain().setDeckChage(subway());
}

void LobbySubway::drawDeckChange(bool active) {
    lobbyMain().drawDeckChage(subway(), active);
}
