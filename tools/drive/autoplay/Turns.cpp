/*
 * Plays the game on its own, one turn at a time, until a span of played time is over or the
 * caller's condition holds. A turn first takes one step toward the lab's floor, past whatever
 * popup, tutorial or screen is in the way. Once there, it notes progress and tries the cannon,
 * then a due chore, then the lab, and stops at the first that acts. A chore such as travel reaches
 * its screen through the footer, and enters what it buys with notePurchase.
 */
#include "tools/drive/Autoplay.h"

#include "Game/battle/DialogueManager.h"
#include "Game/battle/GameManager.h"
#include "Game/data/UserDataManager.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/PopupManager.h"
#include "Game/screens/LobbyZombieLab.h"
#include "content/art/menu_unit/footer.h"
#include "content/art/menu_unit/offline.h"
#include "content/art/popup/box.h"
#include "content/art/popup/flying_bonus.h"
#include "content/art/tarn_fx/footer.h"
#include "tools/drive/Script.h"
#include "tools/drive/Session.h"
#include "tools/drive/State.h"

#include <fmt/format.h>

namespace drive {

namespace {

namespace footer = art::menuUnit::footer;

constexpr double idleSeconds = 0.5;
constexpr double readingSeconds = 1.5;
constexpr double patience = 400; // longer than any tutorial or battle away from the lab

constexpr rt::Vec2 anywhere{360, 900};
constexpr Look footerButton{art::tarnFx::closed::row, art::tarnFx::closed::frame, art::tarnFx::name};
constexpr Look yesButton{art::popup::box::row, art::popup::box::yesButton, art::popup::name};
constexpr Look doubleOfflineButton{art::menuUnit::offline::row, art::menuUnit::offline::doubleButton};
constexpr Look tripleBonusButton{art::popup::flyingBonus::row, art::popup::flyingBonus::tripleButton, art::popup::name};

// By LobbyMenu, and by FooterSubMenu.
constexpr std::array menuFrames{footer::partyButton, footer::researchButton, footer::deployButton, footer::shopButton,
                                footer::world};
// enter uses the enum's value as the index, so the order here must follow FooterSubMenu; a value
// past the end makes at() throw.
constexpr std::array subMenuFrames{footer::heroBattleButton,  footer::worldBossButton,  footer::subwayButton,
                                   footer::recruitButton,     footer::mainQuestsButton, footer::sevenDaysButton,
                                   footer::dailyQuestsButton, footer::guideQuestButton};

bool isPopupOpen() {
    return PopupManager::Instance()->m_visible;
}

} // namespace

Json::Value PlayReport::asJson() const {
    Json::Value report;
    report["purchases"] = purchases;
    report["losses"] = losses;
    report["returns"] = returns;
    report["journeys"] = journeys;
    report["longestWait"] = static_cast<int>(longestWait);
    return report;
}

// The number beside a chore is the least time in seconds between the end of one run and the start
// of the next. m_lastPurchase and m_lastAdvance copy m_lastAtHome, which therefore has to be
// declared before them.
Autoplay::Autoplay(Session& session)
    : m_session(session), m_hands(session),
      m_chores{
          {&Autoplay::fillSquad, 20},         {&Autoplay::keepBoostRunning, 30},  {&Autoplay::keepFullAutoRunning, 30},
          {&Autoplay::claimSevenDays, 60},    {&Autoplay::claimGuideQuest, 30},   {&Autoplay::claimMainQuests, 180},
          {&Autoplay::claimDailyQuests, 180}, {&Autoplay::claimLevelReward, 120}, {&Autoplay::deploy, 180},
          {&Autoplay::makeReturn, 60},        {&Autoplay::improveUnits, 120},     {&Autoplay::research, 120},
          {&Autoplay::buyLevels, 60},         {&Autoplay::recruit, 120},          {&Autoplay::rideSubway, 300},
          {&Autoplay::fightWorldBoss, 300},   {&Autoplay::travel, 120},
      },
      m_lastAtHome(session.secondsPlayed()), m_lastPurchase(m_lastAtHome), m_lastAdvance(m_lastAtHome) {}

PlayReport Autoplay::play(double seconds, const Hands::Done& isDone) {
    for (const double end = m_session.secondsPlayed() + seconds; m_session.secondsPlayed() < end && !isDone();)
        takeTurn();
    // The wait still going on counts too: with the last purchase at 250 and the end at 600, it is
    // 350 seconds, though no purchase closed it.
    m_report.longestWait = std::max(m_report.longestWait, m_session.secondsPlayed() - m_lastPurchase);
    return m_report;
}

void Autoplay::takeTurn() {
    if (clearTheWay()) {
        // Only a turn that finds the way clear renews m_lastAtHome, so this is the time spent
        // without reaching the floor.
        if (m_session.secondsPlayed() - m_lastAtHome > patience)
            throw CheckFailed(fmt::format("autoplay is stuck: {}", toJson(readState(m_session))));
        return;
    }
    m_lastAtHome = m_session.secondsPlayed();
    watchProgress();
    if (!fireCannon() && !doChore() && !tendLab())
        m_session.wait(idleSeconds);
}

// One step toward the lab's floor; false once that is in reach.
bool Autoplay::clearTheWay() {
    // The order matters: a popup is dealt with whatever lies beneath it, and the lobby's menu and
    // lab are read only once its state is known to be Main. One branch runs per call, and the next
    // turn looks at everything afresh.
    const bool inLobby = lobbyRoot().m_state == LobbyState::Main;
    if (isPopupOpen())
        m_hands.decline();
    else if (lobbyRoot().m_state == LobbyState::Title)
        m_hands.tapAt(anywhere);
    else if (inLobby && dialogueManager().m_tutorialOn)
        followTutorial();
    else if (!inLobby || gameManager().state() == BattleState::Loading)
        m_hands.letSettle();
    else if (lobbyMain().popup() != LobbyPopup::None)
        closeLobbyPopup();
    else if (userData().m_options.powerSave || lobbyMain().menu() != LobbyMenu::ZombieLab ||
             lobbyRoot().m_lobbyZombieLab->m_state == ZombieLabView::FullAutoOffer)
        m_hands.back();
    else if (lobbyRoot().m_lobbyZombieLab->m_state == ZombieLabView::Summon ||
             gameManager().mode() != BattleMode::NormalStage)
        m_hands.letSettle();
    else
        return false;
    return true;
}

void Autoplay::followTutorial() {
    const DialogueManager& tutorial = dialogueManager();
    const int row = tutorial.m_row;
    switch (tutorial.m_state.as<DialogueState>()) {
    case DialogueState::Dialogue:
    case DialogueState::Contents:
        if (!m_session.waitUntil([&] { return tutorial.m_row != row; }, readingSeconds))
            m_hands.tapAt(anywhere);
        return;
    case DialogueState::Focus:
        m_hands.letSettle();
        // A target whose middle is at or beyond the screen's left edge is left for a later turn:
        // at x -200 and width 100 the middle is -150.
        if (const auto target = tutorial.focusTarget(); target && target->x + target->width / 2 > 0) {
            // Only the first tutorial's levelUp row needs the finger down until the row changes;
            // for other targets the condition holds from the start.
            const bool isHeld = tutorial.m_script == firstTutorial::script && row == firstTutorial::levelUp;
            m_hands.holdUntil({target->x + target->width / 2, target->y + target->height / 2},
                              [&] { return !isHeld || tutorial.m_row != row; });
        }
        return;
    case DialogueState::WaitForAction:
        if (row != firstTutorial::fever && mergePair())
            return;
        break;
    default: break;
    }
    m_session.step();
}

void Autoplay::closeLobbyPopup() {
    m_hands.letSettle();
    if (m_hands.tap(doubleOfflineButton) || m_hands.tap(tripleBonusButton))
        m_hands.letSettle();
    // The shop's offers don't know the back key, and draw their close button first.
    const LobbyPopup popup = lobbyMain().popup();
    // popup is read after the bonus taps, which may have closed it: then neither branch runs. The
    // range test relies on the offers standing together in the enum.
    if (popup >= LobbyPopup::FirstOffer && popup <= LobbyPopup::TimeOffer)
        m_hands.tapFirstButton();
    else if (popup != LobbyPopup::None)
        m_hands.back();
}

void Autoplay::watchProgress() {
    // travel sets m_furthestStage to -1, so a new world's first stage counts as an advance
    // although its number may be lower.
    if (userData().currentStage() > m_furthestStage) {
        m_furthestStage = userData().currentStage();
        m_lastAdvance = m_session.secondsPlayed();
    }
    // Each loss winds the banner's time up again.
    const float bannerSeconds = lobbyMain().m_missionFail.secondsLeft;
    // exchange stores the new reading and gives the old one. Readings of 0, 3 and 2.5 count one
    // loss, at the rise from 0 to 3.
    if (std::exchange(m_bannerSeconds, bannerSeconds) < bannerSeconds)
        ++m_report.losses;
}

bool Autoplay::doChore() {
    const double now = m_session.secondsPlayed();
    const auto chore = std::ranges::min_element(m_chores, {}, &Chore::due);
    if (chore->due > now)
        return false;
    (this->*chore->run)();
    // Counted from the end of the run: a chore of 60 seconds that starts at 100 and takes 15 is
    // due at 175. One that achieved nothing waits as long.
    chore->due = m_session.secondsPlayed() + chore->everySeconds;
    return true;
}

bool Autoplay::openFooter() {
    constexpr double slideSeconds = 1;
    const Footer& fan = lobbyMain().m_footer;
    // A closing fan has to finish first, since only a closed one gets the tap; one that is open or
    // opening is left alone.
    m_session.waitUntil([&] { return fan.state != FooterState::Closing; }, slideSeconds);
    if (fan.state == FooterState::Closed)
        m_hands.tap(footerButton);
    return m_session.waitUntil([&] { return fan.state == FooterState::Open; }, slideSeconds);
}

bool Autoplay::enter(LobbyMenu menu) {
    if (!openFooter() || !m_hands.tap({footer::row, menuFrames.at(static_cast<std::size_t>(menu))}))
        return false;
    m_hands.letSettle();
    return lobbyMain().menu() == menu;
}

bool Autoplay::enter(FooterSubMenu entry) {
    if (!openFooter() || !m_hands.tap({footer::row, subMenuFrames.at(static_cast<std::size_t>(entry))}))
        return false;
    m_hands.letSettle();
    return true;
}

bool Autoplay::confirm() {
    if (!isPopupOpen() || !m_hands.tap(yesButton))
        return false;
    m_hands.letSettle();
    return true;
}

void Autoplay::notePurchase() {
    ++m_report.purchases;
    const double now = m_session.secondsPlayed();
    m_report.longestWait = std::max(m_report.longestWait, now - std::exchange(m_lastPurchase, now));
}

} // namespace drive
