/*
 * Leads the player through a chain of quests that are claimed one after another. One user stat
 * holds the position in the chain, which is also the index into the quest list; the list's last
 * entry is no step but the reward for finishing them all. The popup shows the whole chain, the
 * strip beside the footer only the current step, and both claim through the same methods. A
 * claimed step moves the position on by one, and the final reward sets it back to 0 for another
 * round.
 */
#include "Game/data/RecruitInfo.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/lobby/LobbyLook.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/links/ScreenLink.h"
#include "content/art/menu_unit/guide.h"
#include "content/strings/player.h"
#include "content/strings/reward_lists.h"
#include "engine/core/VXUtil.h"

#include <fmt/format.h>

namespace {

namespace list = art::menuUnit::guide;
namespace bar = art::menuUnit::guideStrip;

int currentPosition() {
    return userData().getInt(UserStat::GuideQuest);
}

// That of the reward for the whole chain, and so also the number of steps.
int lastPosition() {
    // An empty list gives -1, which is why callers clamp this value or compare against it before
    // they use it as an index.
    return static_cast<int>(userData().m_guideQuests.size()) - 1;
}

bool isChainDone() {
    // With a list of 21 entries the steps are 0 to 19, and the chain is done once the position has
    // reached 20.
    return currentPosition() == lastPosition();
}

QuestInfo& questAt(int position) {
    // The index is not checked, so the position has to be within the list.
    return userData().m_guideQuests[position];
}

bool isStageGoal(int position) {
    // A step's position serves as its quest type as well, so the order of the quest list has to
    // match the enum.
    const auto type = static_cast<eGuideQuestType>(position);
    return type == eGuideQuestType::ReachStage || type == eGuideQuestType::ReachFurtherStage;
}

// A stage goal counts in stage indices, which the player sees from 1.
std::string progressText(int position) {
    // Steps already claimed show no figures.
    if (position < currentPosition())
        return " ";
    const QuestInfo& quest = questAt(position);
    const int shift = isStageGoal(position) ? 1 : 0;
    // Only the current step has progress worth showing; later ones start at 0. For a stage goal
    // with index 9 and progress 4 the text is "5/10", while the same goal still ahead reads
    // "0/10".
    const VXInteger progress = position == currentPosition() ? quest.m_progress + shift : VXInteger(0);
    return progress.str() + "/" + (quest.m_goal + shift).str();
}

std::string stepText(int position) {
    return fmt::format("Step {}", position + 1);
}

std::string amountText(QuestInfo& quest) {
    return "x" + VXUtil::addComma(quest.reward().amount);
}

void slide(GuidePreview& strip, float frameTime) {
    constexpr float showingPace = 7;
    constexpr float hidingPace = 10;
    const float target = strip.shown ? 0 : strip.hiddenOffset;
    // Covers a share of the remaining way, so the strip slows towards its end. Showing from 320
    // with a frame of 0.02 seconds moves it by 14 percent, to 275.2. The cap at 1 makes a long
    // frame land on the target and not shoot past it.
    strip.offset += (target - strip.offset) * std::min(frameTime * (strip.shown ? showingPace : hidingPace), 1.0f);
}

void drawStripLine(GuidePreview& strip, rt::Vec2 point, float width) {
    constexpr float fontSize = 0.45f;
    constexpr rt::Vec2 indent{55, 12};
    strip.line.clear();
    // Once the chain is done, the current entry is the final reward and no longer a step whose
    // progress could be shown.
    if (isChainDone()) {
        strip.line += uiText(str::rewardLists::guideFinished);
    } else {
        fmt::format_to(std::back_inserter(strip.line), "{} ({})", questAt(currentPosition()).m_title,
                       progressText(currentPosition()));
    }
    VXGraphics* g = VXGraphics::Instance();
    // Font and colour apply until the end of this function, where the scoped objects put the
    // former ones back.
    const ScopedFont font(g, legible(fontSize));
    const ScopedColor color(g, rgb::white);
    g->drawMovingString(point.x + indent.x * g->m_scale, point.y + indent.y * g->m_scale, width, strip.line,
                        strip.textScroll, Align::MiddleLeft);
}

} // namespace

void LobbyMain::doShowGuideQuest() {
    openPopup(LobbyPopup::GuideQuest);
    setGuideQuest();
}

// Also runs after each claim, so that the list follows the new position.
void LobbyMain::setGuideQuest() {
    // The number of rows leaves out the final reward, which drawGuideAllClear places in the window
    // and not in the list. The clamp turns an empty quest list into zero rows.
    layOutPopupList(list::row, list::window, list::current, std::max(lastPosition(), 0));
    m_popupSelection = 0;
    m_popupId = 0;
    m_graphics->setScrollMenuPos(&m_popupList, currentPosition());
}

void LobbyMain::drawGuideQuest(bool active) {
    drawPopup([&] {
        popupRow(list::row).draw(list::window);
        m_popupList.draw(active, [&](int position, float y) { drawGuideStep({m_popupCenter.x, y}, position, active); });
        if (lastPosition() >= 0)
            drawGuideAllClear(active);
        drawListCloseButton(active, [this] { doButtonCloseGuideQuest(); });
    });
}

void LobbyMain::drawGuideStep(rt::Vec2 point, int position, bool active) {
    constexpr float iconScale = 0.5f;
    QuestInfo& quest = questAt(position);
    const bool current = position == currentPosition();
    // Only the current step can be claimed; a later one stays locked even if its quest counts as
    // complete.
    const bool claimable = current && quest.isComplete();

    const PlacedRow entry(m_menuAni, list::row, point);
    entry.draw(current ? list::current : list::other);
    entry.setText(list::step, list::stepNumber, stepText(position));
    entry.setText(list::step, list::stepTitle, quest.m_title);
    entry.setText(list::step, list::stepProgress, progressText(position));
    entry.setText(list::step, list::stepAmount, amountText(quest));
    entry.draw(list::step);
    LobbyManager::drawItemIcon(entry.pointOf(list::step, list::stepIcon), quest.reward().id, iconScale);
    entry.drawButton(list::claimButton, claimable, [this] { doButtonGetRewardGuideQuest(); },
                     {.touchable = active, .scroll = &m_popupList, .notice = claimable});
    // With the position at 3, steps 0 to 2 get the done mark, step 3 is highlighted and the rest
    // stay plain.
    if (position < currentPosition())
        entry.draw(list::done);
}

void LobbyMain::drawGuideAllClear(bool active) {
    QuestInfo& allClear = questAt(lastPosition());
    const PlacedRow window = popupRow(list::row);
    window.setText(list::allClear, list::allClearName, LobbyManager::getItemName(allClear.reward().id));
    window.setText(list::allClear, list::allClearAmount, amountText(allClear));
    window.draw(list::allClear);
    LobbyManager::drawItemIcon(window.pointOf(list::allClear, list::allClearIcon), allClear.reward().id);
    window.drawButton(list::allClearButton, isChainDone(), [this] { doButtonGetRewardAllClearGuideQuest(); },
                      {.touchable = active, .notice = isChainDone()});
}

void LobbyMain::doButtonGetRewardGuideQuest() {
    const int position = currentPosition();
    // Checked again here, because both the popup and the strip lead to this method. The first half
    // also keeps the final reward from being paid as an ordinary step.
    if (position >= lastPosition() || !questAt(position).isComplete())
        return;
    UserDataManager& user = userData();
    lobbyRoot().resetBuyReward();
    lobbyRoot().addBuyReward(questAt(position).reward().id, questAt(position).reward().amount);
    user.add(UserStat::GuideQuest, 1);
    // The position was below the last one, so the next entry exists; after the last step it is the
    // entry of the final reward. Its progress starts from zero.
    questAt(position + 1).m_progress = 0;
    // Comes after the changes to the position and progress, because it saves the user data.
    presentGuideReward();
    user.m_guideBannerRaised = false;
}

void LobbyMain::doButtonGetRewardAllClearGuideQuest() {
    // The final reward can be had only while the position stands on the last entry, and the reset
    // below moves it away, so a second tap pays nothing.
    if (!isChainDone())
        return;
    UserDataManager& user = userData();
    user.m_guideBanner.pending = false;
    lobbyRoot().resetBuyReward();
    // Queued before the position goes back to 0 and the quests are initialised anew.
    lobbyRoot().addBuyReward(questAt(lastPosition()).reward().id, questAt(lastPosition()).reward().amount);
    user.add(UserStat::GuideSetsDone, 1);
    user.set(UserStat::GuideQuest, 0);
    user.initGuideQuest();
    presentGuideReward();
}

// The last part of both claims. It expects the reward to be queued and the position to be updated
// already, since it saves first and then shows the canvas.
void LobbyMain::presentGuideReward() {
    UserDataManager& user = userData();
    user.save();
    // The recruit data has its own save, separate from that of the user.
    user.m_recruit->save();
    lobbyRoot().setBuyRewardCanvas(uiText(str::rewardLists::guideReward));
    user.checkUpgrade();
    setGuideQuest();
}

void LobbyMain::doButtonCloseGuideQuest() {
    doButtonHideReward7DaysPopup();
}

void LobbyMain::drawGuideQuestPreviewContent(bool active) {
    constexpr float clipLeft = 45;
    constexpr float screenThirds = 3;
    // Holds for an empty list too, where the last position is -1, and so keeps the code below from
    // indexing it.
    if (currentPosition() > lastPosition())
        return;
    VXGraphics* g = m_graphics;
    GuidePreview& preview = m_guidePreview;
    slide(preview, g->m_frameTime);
    // A growing offset moves the strip to the left, and the rise lifts it.
    const rt::Vec2 point = m_footer.guideQuestPoint() - rt::Vec2{preview.offset, preview.rise};
    const PlacedRow strip(m_menuAni, bar::row, point);
    {
        // The strip fades as it slides: at an offset of 80 out of 320 it has three quarters of the
        // footer's alpha. The hidden offset is a divisor and must not be 0; the constructor sets
        // it. Fade and clip end with this block, so they do not affect the swap button.
        const ScopedAlpha faded(g, m_footer.alpha * (1 - preview.offset / preview.hiddenOffset));
        // The strip shows only in the screen's middle third.
        const float third = g->m_height / screenThirds;
        const ScopedClip clip(g, clipLeft * g->m_scale, third, g->m_width, third);
        // Slid away, its button would lie unseen over the footer's.
        drawGuideStrip(strip, point, active && preview.shown);
    }
    // The swap button follows only the footer's alpha. It has to stay visible when the strip is
    // hidden, or the player could not bring the strip back.
    const ScopedAlpha withFooter(g, m_footer.alpha);
    strip.drawButton(preview.shown ? bar::hideButton : bar::showButton, [this] { doButtonSwapGuidePreview(); },
                     {.touchable = active});
}

void LobbyMain::drawGuideStrip(const PlacedRow& strip, rt::Vec2 point, bool active) {
    constexpr float iconScale = 0.3f;
    const int position = currentPosition();
    QuestInfo& quest = questAt(position);
    strip.setText(bar::plate, bar::plateNumber, isChainDone() ? " " : stepText(position));
    strip.setText(bar::plate, bar::plateAmount, amountText(quest));
    strip.draw(bar::plate);
    drawStripLine(m_guidePreview, point, strip.areaOf(bar::line).width);
    LobbyManager::drawItemIcon(strip.pointOf(bar::plate, bar::plateIcon), quest.reward().id, iconScale);

    // At most one button appears. The finished chain is tested first, because the current entry is
    // then the final reward and needs the other claim method. An unfinished stage goal gets no
    // button, as doButtonGoGuideQuest has no destination for it.
    if (isChainDone())
        strip.drawButton(bar::claimButton, [this] { doButtonGetRewardAllClearGuideQuest(); }, {.touchable = active});
    else if (quest.isComplete())
        strip.drawButton(bar::claimButton, [this] { doButtonGetRewardGuideQuest(); }, {.touchable = active});
    else if (!isStageGoal(position))
        strip.drawButton(bar::goButton, [this, position] { doButtonGoGuideQuest(position); }, {.touchable = active});
}

void LobbyMain::doButtonGoGuideQuest(int position) {
    // Takes the player to the place where the step can be fulfilled. Types without a case do
    // nothing.
    switch (static_cast<eGuideQuestType>(position)) {
    case eGuideQuestType::LevelUp:
    case eGuideQuestType::Enchant:
    case eGuideQuestType::LevelUpAgain:
    case eGuideQuestType::EnchantAgain: doButtonFooterMenu(LobbyMenu::Party); break;
    case eGuideQuestType::Chest: screenLink().doButtonOpenChest(); break;
    case eGuideQuestType::Return: doButtonShowReturnMenu(); break;
    case eGuideQuestType::Subway: doButtonFooterSubMenu(FooterSubMenu::Subway); break;
    case eGuideQuestType::WorldBoss: doButtonFooterSubMenu(FooterSubMenu::WorldBoss); break;
    case eGuideQuestType::CollectDeployGold: doButtonFooterMenu(LobbyMenu::Deploy); break;
    default: break;
    }
}

void LobbyMain::doButtonSwapGuidePreview() {
    m_guidePreview.shown = !m_guidePreview.shown;
}

void LobbyMain::doSetButtonSwapGuidePreview(bool shown) {
    m_guidePreview.shown = shown;
}

void LobbyMain::doButtonGuideQuestNext(bool forward) {
    // Keeps the viewed step within the chain: with 20 steps, going forward from 19 stays at 19,
    // and going back from 0 stays at 0. The lower bound is applied last, so an empty list gives 0
    // and not a negative number.
    const int viewed = std::max(std::min(m_popupSelection.as<int>() + (forward ? 1 : -1), lastPosition() - 1), 0);
    m_popupSelection = viewed;
    popupRow(list::row).replaceText(list::window, list::windowViewed,
                                    uiText(str::player::guideQuestNumber, std::to_string(viewed + 1)));
}
