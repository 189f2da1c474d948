/*
 * Builds the battle manager, moves the battle from state to state and decides when touches reach
 * the interface. setState is the common gate: it resets the step and the canvas, then runs what a
 * win or a loss brings. The usual path is procRunIn, postState, procCountdown and then play, with
 * the timers counted in battleTime so that they follow the chosen speed.
 */
#include "Game/battle/DialogueManager.h"
#include "Game/battle/GameManager.h"
#include "Game/battle/InGameUI.h"
#include "Game/battle/LiveBattleLink.h"
#include "Game/battle/LiveBattlefield.h"
#include "Game/battle/MapManager.h"
#include "Game/battle/manager/Crowd.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/links/Neighbours.h"
#include "Game/units/Battlefield.h"
#include "Game/units/BulletManager.h"
#include "Game/units/FXManager.h"
#include "Game/units/GameMessageManager.h"
#include "Game/units/PlayerManager.h"
#include "content/sounds.h"
#include "engine/core/VXSound.h"
#include "engine/graphics/VXGraphics.h"
#include "engine/shell/GameShell.h"
#include "runtime/Immortal.h"
#include "runtime/Services.h"
#include "runtime/storage/Settings.h"

namespace {

constexpr std::string_view commonUi = "common_ui";
constexpr std::string_view graphicsKey = "LOWGRAPHIC";
constexpr std::string_view highGraphics = "HIGH";
constexpr std::string_view lowGraphics = "LOW";

constexpr float startingEffectVolume = 0.2f;
constexpr float normalSpeed = 1.6f;
constexpr float lostDimming = 0.7f;

constexpr float runInEase = 1.5f;
constexpr float heroEntranceX = 400;
constexpr float countdownSeconds = 1.5f;
constexpr float playEase = 5;

enum class CountdownStep { Counting, Counted, Starting };

// Outside normal stages the motion is written straight into every enemy, whatever it was doing. In
// a normal stage only idle ones are set walking, and the gate must stay put.
void startEnemies(BattleMode mode, const Player* enemyGate) {
    for (Player* enemy : crowd::enemies()) {
        if (mode != BattleMode::NormalStage)
            enemy->m_motion = Motion::Walk;
        else if (enemy != enemyGate && enemy->m_motion == Motion::Idle)
            enemy->setMotion(Motion::Walk);
    }
}

bool isTutorialWaitingForTouch() {
    const StateId step = DialogueManager::Instance()->m_state;
    return step == DialogueState::Focus || step == DialogueState::WaitForAction;
}

} // namespace

GameManager* GameManager::Instance() {
    static rt::Immortal<GameManager> instance;
    return instance.get();
}

GameManager::GameManager()
    : m_link(std::make_unique<LiveBattleLink>(*this)), m_unitsLink(std::make_unique<LiveBattlefield>(*this)) {
    // Comes before the links are registered below, so other code cannot reach the battle through
    // them while it is half set up.
    GameManager::init();
    setDelayInfo(1);
    VXSound::Instance()->setEffectVol(startingEffectVolume);
    neighbour::setBattle(m_link.get());
    battlefield::setBattle(m_unitsLink.get());
}

GameManager::~GameManager() {
    // The battlefield link stays registered until the resources are released, while the neighbours
    // lose theirs first.
    neighbour::setBattle(nullptr);
    releaseGameRes();
    battlefield::setBattle(nullptr);
    // The lock taken in init is lifted before the art is freed, and the pointer in m_graphics is
    // cleared so that it does not dangle.
    m_graphics->lockAni(m_commonUiAni, false);
    m_graphics->freeAniData(m_commonUiAni);
    m_graphics->m_commonUiAni = nullptr;
}

void GameManager::init() {
    m_freezeBullets = false;
    // Must be set before SetLowGraphic, which writes through it.
    m_userData = UserDataManager::Instance();

    m_commonUiAni = m_graphics->loadAniData(commonUi, m_graphics->m_scale);
    if (m_commonUiAni) {
        m_graphics->lockAni(m_commonUiAni);
        m_graphics->m_commonUiAni = m_commonUiAni;
        loadGenData();
    }

    // A missing setting means high graphics, and any text other than HIGH means low. SetLowGraphic
    // stores the outcome, so the setting exists from then on.
    const std::string level = rt::settings().getString(graphicsKey);
    SetLowGraphic(!level.empty() && level != highGraphics);
}

void GameManager::SetLowGraphic(bool low) {
    m_userData->m_options.lowGraphics = low;
    rt::settings().setString(graphicsKey, low ? lowGraphics : highGraphics);
}

bool GameManager::isStageResultPending() const {
    if (mode() != BattleMode::NormalStage || !isOver())
        return false;
    // A loss stays pending for as long as the state lasts, a win only until its reward is paid.
    return m_state == BattleState::Lost || !InGameUI::Instance()->isStageWinPaid();
}

void GameManager::setState(StateId state) {
    const bool endsBattle = state == BattleState::Lost || state == BattleState::Won;
    // The first result stands: once the battle is over, a later win or loss is dropped before it
    // can touch the step or play a sound.
    if (endsBattle && isOver())
        return;

    m_state = state;
    m_step = 0;
    m_popupId = 0;
    InGameUI::Instance()->resetUiCanvas();

    if (endsBattle)
        InGameUI::Instance()->m_step = 0;
    if (state == BattleState::Lost)
        enterLost();
    else if (state == BattleState::Won)
        enterWon();
    else
        setAnimationSpeed(1);
}

// A hero battle is dimmed like the others but gets no sound.
void GameManager::enterLost() {
    setFade(FadeMode::Darken, lostDimming, 1);
    if (mode() != BattleMode::HeroBattle)
        VXSound::Instance()->playEffect(sound::missionFailed);
}

// In a hero battle both sides simply stop. Elsewhere the remaining enemies die, and the subway
// does so without the sound.
void GameManager::enterWon() {
    if (mode() == BattleMode::HeroBattle) {
        crowd::order(crowd::enemies(), Motion::Idle);
        crowd::order(crowd::army(), Motion::Idle);
        return;
    }
    crowd::order(crowd::enemies(), Motion::Die);
    if (mode() != BattleMode::Subway)
        VXSound::Instance()->playEffect(sound::missionAccomplished);
}

void GameManager::postState() {
    // procRunIn raises m_runInDone before it calls this, so the display is shown here only when
    // the run-in was cut short by another caller.
    if (!m_runInDone)
        showHud();
    if (mode() == BattleMode::HeroBattle) {
        setState(BattleState::ModeStart);
    } else if (mode() == BattleMode::Intro) {
        setState(BattleState::Prologue);
    } else {
        setState(BattleState::Countdown);
        m_timer = countdownSeconds;
    }
}

void GameManager::showHud() {
    InGameUI::Instance()->showFooterUI();
    InGameUI::Instance()->showHeaderUI();
}

void GameManager::hideHud() {
    InGameUI::Instance()->hideFooterUI();
    InGameUI::Instance()->hideHeaderUI();
}

void GameManager::procRunIn() {
    m_mapManager->m_followEase = runInEase;
    if (!runTimer(battleTime()))
        return;

    m_runInDone = true;
    postState();
    if (Player* hero = m_playerManager->m_mainHero; hero && hero->m_motion == Motion::Hidden) {
        // Motion changes are allowed before Gen is asked for, and the place is set last so that it
        // holds whatever the motion did.
        hero->m_bCanChangeMotion = true;
        hero->setMotion(Motion::Gen);
        hero->m_pos.x = heroEntranceX * m_graphics->m_scale;
    }
}

// After the 1.5 seconds run out, Counted sets the timer to 0 and the next frame takes it below, so
// play begins two frames after the count ends.
void GameManager::procCountdown() {
    m_timer -= battleTime();
    switch (m_step.as<CountdownStep>()) {
    case CountdownStep::Counting:
        if (m_timer < 0)
            m_step = CountdownStep::Counted;
        break;
    case CountdownStep::Counted:
        m_step = CountdownStep::Starting;
        m_timer = 0;
        break;
    case CountdownStep::Starting:
        if (m_timer < 0) {
            m_mapManager->m_followEase = playEase;
            // The state changes first, so the enemies start walking in a battle that already
            // counts as playing.
            setState(BattleState::Playing);
            startEnemies(mode(), m_playerManager->m_enemyGate);
        }
        break;
    }
}

void GameManager::setAnimationSpeed(float factor) {
    const auto level = static_cast<int>(InGameUI::Instance()->m_speedLevel);
    // Speed level 0 gives 1.6 and level 1 gives 2.6; a factor of 0.5 would turn the first into
    // 0.8.
    m_graphics->m_speedFactor = (static_cast<float>(level) + normalSpeed) * factor;
    if (GameShell* shell = GameShell::Instance())
        shell->m_battleSpeedFactor = m_graphics->m_speedFactor;
}

// A delta of 0.02 at speed 1.6 counts as 0.032.
float GameManager::battleTime() const {
    return m_graphics->m_deltaTime * m_graphics->m_speedFactor;
}

// Stricter than release and move: in the tutorial a press counts only while a step waits for it.
// The other two pass in any tutorial step, so a touch that has begun can still be followed and
// ended.
void GameManager::touchPressEvent(float x, float y, int touch) {
    if (isPlaying() || (m_state == BattleState::Tutorial && isTutorialWaitingForTouch()))
        InGameUI::Instance()->touchPressButton(x, y, touch);
}

void GameManager::touchReleaseEvent(float x, float y, int touch) {
    if (isPlaying() || m_state == BattleState::Tutorial)
        InGameUI::Instance()->touchReleaseEvent(x, y, touch);
}

void GameManager::touchMoveEvent(float x, float y, int touch) {
    if (isPlaying() || m_state == BattleState::Tutorial)
        InGameUI::Instance()->touchMoveEvent(x, y, touch);
}
