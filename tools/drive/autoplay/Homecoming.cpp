/*
 * Handles the deploy posts, the account level reward and the return. The conditions in the user
 * data are checked before a screen is opened, so a call with nothing to do taps nothing. The
 * reward and the return both go through openProfile(), which confirms by the lobby's menu that the
 * page is really there.
 */
#include "tools/drive/Autoplay.h"

#include "Game/data/DefenceForce.h"
#include "Game/data/UserDataManager.h"
#include "Game/lobby/LobbyMain.h"
#include "content/art/armybase/deploy.h"
#include "content/art/menu_unit/header.h"
#include "content/art/menu_unit/homecoming.h"
#include "content/art/popup/small_window.h"
#include "tools/drive/Session.h"

#include <algorithm>

namespace drive {

namespace {

namespace base = art::armybase;
namespace ui = art::menuUnit;
namespace page = ui::homecoming;

bool canOpen(const std::unique_ptr<DefenceForce>& post) {
    return !post->isOpen() && !post->m_building &&
           post->getInt(SquadStat::RequiredLevel) <= userData().accountLevel() &&
           userData().canAfford(Wallet::Jewel, post->get(SquadStat::JewelPrice));
}

} // namespace

void Autoplay::deploy() {
    namespace window = art::popup::smallWindow;
    const auto& posts = userData().m_squads;
    if ((userData().m_squadGold == 0 && std::ranges::none_of(posts, canOpen)) || !enter(LobbyMenu::Deploy))
        return;
    // The position in the full list of posts is the row to tap, so posts that cannot be opened
    // still count: if the third is the first that can, row 2 is tapped.
    const auto next = std::ranges::find_if(posts, canOpen);
    if (next != posts.end() && m_hands.tapInRow({base::post::row, base::post::openButton, base::name},
                                                static_cast<int>(next - posts.begin()))) {
        confirm();
        notePurchase();
    }
    if (userData().m_squadGold > 0 &&
        m_hands.tap({base::headquarters::row, base::headquarters::collectAllButton, base::name})) {
        // The first button brings up a window with a collect button of its own, which needs time
        // to appear.
        m_hands.letSettle();
        m_hands.tap({window::row, window::collectAllButton, art::popup::name});
        m_hands.letSettle();
    }
}

bool Autoplay::openProfile() {
    if (!m_hands.tap({ui::header::row, ui::header::portrait}))
        return false;
    m_hands.letSettle();
    // A tap on the portrait is no proof that the page opened; the menu is.
    return lobbyMain().menu() == LobbyMenu::Return;
}

void Autoplay::claimLevelReward() {
    if (userData().m_notices.accountReward && openProfile())
        m_hands.tap({page::row, page::claimButton});
}

// Once the army has been held at one stage for long. The two roads pay different stones, and take turns.
void Autoplay::makeReturn() {
    constexpr double heldSeconds = 900;
    // With the last advance at 300 seconds, the first return can come at 1200. openProfile()
    // stands last because it is the one condition that taps.
    if (m_session.secondsPlayed() - m_lastAdvance < heldSeconds || userData().getRemainTime(Stamp::Return) > 0 ||
        !openProfile())
        return;
    const auto button = m_hands.seek({page::row, page::returnButton});
    if (!button)
        return;
    m_hands.tapAt(*button);
    m_hands.letSettle();
    // ReturnArea picks the road: 0 takes the camp, any other value the graveyard.
    m_hands.tap({ui::roads::row,
                 userData().get(UserStat::ReturnArea) == 0 ? ui::roads::campButton : ui::roads::graveyardButton});
    m_hands.letSettle();
    if (confirm()) {
        ++m_report.returns;
        // Below stage 0, the lowest index. It is reset only after a confirmed return, so a
        // cancelled one keeps the old record.
        m_furthestStage = -1;
    }
}

} // namespace drive
