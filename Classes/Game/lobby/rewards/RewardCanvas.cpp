/*
 * Holds what the reward popups have in common: the list of rewards, the timer and the drawing of a
 * reward. add grants a reward to the player at once and marks the popup pending, so the display
 * that follows changes nothing the player owns. A derived class opens the popup and draws it each
 * frame while it is pending, then calls close, and reset when the motion has ended.
 */
#include "Game/lobby/rewards/RewardCanvas.h"

#include "Game/battle/GameManager.h"
#include "Game/data/GameTables.h"
#include "Game/data/UserDataManager.h"
#include "Game/lobby/LobbyLook.h"
#include "Game/lobby/LobbyManager.h"
#include "content/art/common_ui/rewards.h"
#include "content/tables/extra_item.h"
#include "engine/graphics/ScopedState.h"

namespace {

namespace ui = art::commonUi;

constexpr float nameWidth = 200;
constexpr float clearSpeed = 5;

// The kind is tested first, so only ids of extra items are looked up for a class.
bool isSpecialItem(int id) {
    constexpr int specialClass = 2;
    return dataKindOf(id) == DataKind::ExtraItem && tables().getData(id, table::extraItem::itemClass) == specialClass;
}

} // namespace

void RewardCanvas::reset() {
    m_rewards.clear();
    m_pending = false;
    resetUiCanvas();
}

// The pointer stays valid while more rewards are added, since a deque does not move its elements
// when it grows at the end. It ends with reset, which clears the list.
REWARD_INFO* RewardCanvas::add(int id, const VXInteger& amount) {
    REWARD_INFO& reward = m_rewards.emplace_back();
    reward.id = id;
    reward.amount = amount;
    reward.amount.setString();
    m_pending = true;
    userData().addItem(reward);
    return &reward;
}

// The order of the calls is the stacking: rays lie behind the icon, the shine, plate, amount and
// trim over it.
void RewardCanvas::drawReward(REWARD_INFO& reward, rt::Vec2 point, Glow& glow, float size, float nameFontSize) {
    namespace cell = ui::rewardCell;
    VXGraphics* g = m_graphics;
    VXAnimationInfo* ani = g->m_commonUiAni;
    const bool special = isSpecialItem(reward.id);
    const ScopedAniSize sized(g, size);

    drawAni(ani, point, ui::rewardRays::row, &glow.behind);
    LobbyManager::drawItemIcon(point, reward.id);
    drawAni(ani, point, ui::rewardShine::row, &glow.front);
    // Only the plate differs for special items; amount, trim and title place come from the plain
    // frame in both cases.
    g->drawAniOneObj(ani, point, cell::row, special ? cell::special : cell::plain, cell::plainPlate);
    g->drawAniOneObjStr(ani, point, cell::row, cell::plain, cell::plainAmount, reward.amount.displayText());
    g->drawAniOneObj(ani, point, cell::row, cell::plain, cell::plainTrim);

    const rt::Vec2 namePoint = g->getObjPos(ani, cell::row, cell::plain, cell::plainTitle, point);
    const ScopedFont font(g, legible(nameFontSize));
    const ScopedColor colour(g, LobbyManager::getGradeColor(LobbyManager::getItemGrade(reward.id)));
    // The scroll state lives in the reward itself, so each name keeps its own position from frame
    // to frame.
    g->drawMovingString(namePoint.x, namePoint.y, nameWidth * g->m_scale, tables().getName(reward.id),
                        reward.nameScroll, Align::Center);
    if (special)
        drawAni(ani, point, ui::rewardSparkle::row, &reward.ticker);
}

void RewardCanvas::drawBurst(rt::Vec2 point, Glow& glow, float size) {
    const ScopedAniSize sized(m_graphics, size);
    drawAni(m_graphics->m_commonUiAni, point, ui::rewardBurst::row, &glow.burst);
}

bool RewardCanvas::timeRuns() {
    return GameManager::Instance()->m_state != BattleState::Loading;
}

void RewardCanvas::advanceTimer() {
    if (timeRuns())
        m_timer += m_graphics->m_frameTime;
}

void RewardCanvas::close(bool animate) {
    // One that was filled but never opened would stay pending, and hold up the golden keys.
    if (!m_popupMotion.opening && !m_popupMotion.animating) {
        reset();
        return;
    }
    setFade(FadeMode::Clear, 0, clearSpeed);
    // This only starts the way out. The rewards stay in the list, because the derived class still
    // draws them until its draw calls reset.
    hidePopup(0, true, animate);
}
