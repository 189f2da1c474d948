/*
 * Holds what the ticket modes share: their tickets, the ad for one more, the reward places and the
 * start of a battle. A derived screen passes its Rules once, and the methods here read and change
 * the user data through the stats and stamps named there. To start a fight, a screen asks
 * canStart(), then calls spendTicket() and startBattle(), saves, and calls scheduleReminder()
 * last.
 */
#include "Game/screens/TicketMode.h"

#include "Game/battle/GameManager.h"
#include "Game/data/Animations.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "content/art/menu_unit/homecoming.h"
#include "content/art/menu_unit/modes.h"
#include "content/strings/modes.h"
#include "engine/core/VXUtil.h"
#include "engine/platform/LocalNotification.h"

#include <fmt/format.h>

namespace {

// The world boss numbers these objects like the subway.
namespace look = art::menuUnit::subway;
namespace label = art::menuUnit::homecoming;

std::string waitText(std::int64_t seconds) {
    return "(" + VXUtil::TimeToString2(seconds) + ")";
}

} // namespace

// The rules are copied, but adPlacement is only a view, so its text must outlive the screen, as a
// string literal does.
TicketMode::TicketMode(const Rules& rules, int row)
    : m_menuAni(findOrLoadAnimation(art::menuUnit::name)), m_rules(rules), m_row(row) {}

PlacedRow TicketMode::heading() const {
    return {m_menuAni, m_row, lobbyMain().m_anchor};
}

// Worked out anew at each call, so it follows the footer's height: on a screen 1920 high with a
// footer of 200, the row stands at 1720.
PlacedRow TicketMode::foot() const {
    return {m_menuAni, m_row, {m_graphics->m_centerX, m_graphics->m_height - lobbyMain().footerHeight()}};
}

void TicketMode::drawTickets(int frame) const {
    // Asking for the time is what fills the tickets up, so it comes first.
    const std::int64_t windowLeft = userData().getRemainTime(m_rules.windowEnd);
    const PlacedRow row = heading();
    row.setText(frame, look::ticketsCount, fmt::format("{}/{}", tickets(), fullTickets));
    if (tickets() != fullTickets)
        row.setText(frame, look::ticketsWait, waitText(windowLeft));
    row.draw(frame);
}

void TicketMode::drawAdButton(int frame, bool active) {
    const std::int64_t wait = userData().getRemainTime(m_rules.lastAd);
    // The wait must have passed zero. At exactly 0 the button still shows the time and takes no
    // touch.
    const bool isOffered = wait < 0;
    const PlacedRow row = heading();
    row.setText(frame, look::adButtonLabel, isOffered ? uiText(str::modes::adTicket) : waitText(wait));
    row.drawButton(frame, isOffered, [this] { doButtonShowAd(); }, {.touchable = active && isOffered});
}

void TicketMode::drawReward(int frame, int place, int id, std::string_view amount) const {
    // The places repeat the same group of objects, so the distance between the first two gives the
    // step: place 0 adds nothing and place 3 adds three steps.
    constexpr int objectsPerPlace = look::rewardsSecondPlace - look::rewardsPlace;
    const rt::Vec2 point = foot().pointOf(frame, look::rewardsPlace + place * objectsPerPlace);
    LobbyManager::drawItemIcon(point, id);
    const PlacedRow texts(m_menuAni, label::row, point);
    texts.setText(label::loot, label::lootName, LobbyManager::getItemName(id));
    texts.setText(label::loot, label::lootAmount, fmt::format("x{}", amount));
    texts.draw(label::loot);
}

void TicketMode::drawFooter(bool active) const {
    lobbyMain().drawFooterMenu(active);
    m_graphics->setBackButtonAction([] { lobbyMain().doButtonShowFooterMenu(); }, active);
}

// The ticket is given in the callback, not at the press. The callback holds this screen, which
// must still exist when it runs.
void TicketMode::doButtonShowAd() {
    lobbyRoot().showAD([this] { doAd(); }, m_rules.adPlacement);
}

// The ticket and the start of the next wait are saved together. There is no upper limit here, so
// an ad watched with three tickets makes four.
void TicketMode::doAd() const {
    UserDataManager& user = userData();
    user.add(m_rules.tickets, 1);
    user.stamp(m_rules.lastAd) = app::FTGetNow();
    user.save();
}

int TicketMode::tickets() const {
    return userData().getInt(m_rules.tickets);
}

bool TicketMode::isNormalStageSettled() {
    const GameManager& game = gameManager();
    return game.mode() == BattleMode::NormalStage && !game.isStageResultPending();
}

bool TicketMode::canStart() const {
    return isNormalStageSettled() && userData().m_normalBattle->getSlotCount() > 0 && tickets() > 0;
}

// Does not check for zero, so canStart() has to be asked first.
void TicketMode::spendTicket() const {
    userData().add(m_rules.tickets, -1);
}

void TicketMode::startBattle(BattleMode mode) {
    // Emptied before the battle starts, so that no slot still points to a unit of the normal
    // stage.
    std::ranges::fill(userData().m_normalBattle->m_slotPlayer, nullptr);
    gameManager().startBattle(mode);
}

void TicketMode::scheduleReminder() const {
    // Cancelled before the checks, so an old reminder also goes when notifications are off or the
    // tickets are full.
    VX::LocalNotification::cancel(m_rules.reminder);
    if (!userData().m_options.pushNotification || tickets() >= fullTickets)
        return;
    if (const std::int64_t wait = userData().getRemainTime(m_rules.windowEnd); wait > 0)
        VX::LocalNotification::show(uiText(m_rules.reminderText), static_cast<int>(wait), m_rules.reminder);
}
