/*
 * Carries the lobby through its states: the title, a loading phase spread over many paints, the
 * main lobby and the way back. setState makes the change, and paint is the entry for each frame,
 * which draws the state, runs the user data and polls the account. m_currentScreen is a borrowed
 * pointer to the canvas that gets the painting and the touches, so it has to be cleared or
 * replaced when its owner lets go. Screens given up wait in m_retiredScreens.
 */
#include "Game/battle/DialogueManager.h"
#include "Game/battle/GameManager.h"
#include "Game/data/GameTables.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/links/Neighbours.h"
#include "Game/lobby/LobbyLinks.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/LobbyTitle.h"
#include "Game/lobby/PopupManager.h"
#include "Game/lobby/links/ScreenLink.h"
#include "Game/services/AdRouter.h"
#include "content/art/loading/marks.h"
#include "engine/core/VXSound.h"
#include "engine/graphics/VXGraphics.h"
#include "engine/shell/GameShell.h"
#include "runtime/Immortal.h"

namespace {

// The values are counts of m_step, which rises by one per paint. Numbers without a name do nothing
// but let a frame pass, so the steps 0 to 25 take 26 paints and the next one makes the screens.
enum class LoadingStep { ClearMessages = 2, MenuArt = 4, ArmyBaseArt = 6, Screens = 26 };

constexpr std::string_view screenAnimations[] = {"common_mainmenu", "lobby",   "worldmap", "mode",
                                                 "manage",          "upgrade", "raid",     "laboratory",
                                                 "scene",           "store",   "guild",    "event"};

VXAnimationInfo* loadLocked(VXGraphics* g, std::string_view name) {
    VXAnimationInfo* ani = g->loadAniData(name, g->m_scale);
    g->lockAni(ani);
    return ani;
}

// Assigning destroys at once whatever the pointer held. Both callers therefore come here with
// empty pointers: showTitle tests first, and finishLoading has retired the old screen.
template <typename... Screen>
void create(std::unique_ptr<Screen>&... screens) {
    ((screens = std::make_unique<Screen>()), ...);
}

// Moving leaves the pointer null. One that was already null adds a null entry, which does no harm
// when the list is cleared.
template <typename... Screen>
void retire(std::vector<std::unique_ptr<VXUICanvas>>& retired, std::unique_ptr<Screen>&... screens) {
    (retired.push_back(std::move(screens)), ...);
}

template <typename... Screen>
void retire(std::vector<std::unique_ptr<VXUICanvas>>& retired, ScreenSlot<Screen>&... screens) {
    (retired.push_back(screens.take()), ...);
}

} // namespace

LobbyManager* LobbyManager::Instance() {
    // The title reaches for the root while it starts, so it is made once the root exists.
    static rt::Immortal<LobbyManager> root;
    if (!root->m_link)
        root->startUp();
    return root.get();
}

LobbyManager::LobbyManager() = default;
LobbyManager::~LobbyManager() = default;

void LobbyManager::startUp() {
    // Has to come first: Instance() takes a set m_link as the sign that the start has been made,
    // so a call from the title further down does not start everything a second time.
    m_link = std::make_unique<LobbyLinks>(*this);
    neighbour::setLobby(m_link.get());
    m_loadingAni = loadLocked(m_graphics, art::loading::name);
    PopupManager::Instance();
    tables().loadExcelData();
    GameManager::Instance()->m_stageInfo.m_mode = BattleMode::NormalStage;
    GameManager::Instance()->m_stageInfo.m_stageKind = StageKind::None;
    showTitle();
    m_graphics->initLobbyUIH();
}

void LobbyManager::init() {
    constexpr float fadeInSpeed = 10;
    resetFade(FadeMode::Darken, 1);
    setFade(FadeMode::Clear, 0, fadeInSpeed);
}

void LobbyManager::setState(LobbyState state, bool remember) {
    // Asking for the current state changes nothing: no screen is initialised and the steps are not
    // reset. returnToTitle has to allow for this.
    if (m_state == state)
        return;
    m_pendingState.reset();
    m_graphics->reSetClip();
    switch (state) {
    case LobbyState::Title: showTitle(); break;
    case LobbyState::Main: showMainLobby(remember); break;
    // Without a current screen, touches during loading go nowhere.
    case LobbyState::Loading: m_currentScreen = nullptr; break;
    default: break;
    }
    // Set after the switch, because showMainLobby still reads the state being left as the menu to
    // remember. The steps start from zero for the new state.
    m_state = state;
    m_step = 0;
    m_subStep = 0;
    m_graphics->resetTouchInfo();
    m_graphics->releaseAllParticleEmitter();
}

void LobbyManager::showTitle() {
    if (!m_lobbyTitle)
        create(m_lobbyTitle);
    // Runs for a title that already exists too, so showing it again starts it afresh.
    m_lobbyTitle->init();
    m_currentScreen = m_lobbyTitle.get();
}

void LobbyManager::showMainLobby(bool remember) {
    constexpr float dim = 0.7f;
    constexpr float fadeInSpeed = 4;
    m_lobbyMain->resetFade(FadeMode::Darken, dim);
    m_lobbyMain->setFade(FadeMode::Clear, 0, fadeInSpeed);
    m_lobbyMain->init();
    m_lobbyMain->m_reopenFooter = false;
    if (remember)
        m_lobbyMain->m_rememberedMenu = m_state;
    m_currentScreen = m_lobbyMain.get();
}

void LobbyManager::paint() {
    // Screens retired since the last paint are destroyed here and not when they are replaced, so a
    // screen whose own code caused the change is not deleted while it is still running.
    m_retiredScreens.clear();
    // Put back in every frame, so a lower volume lasts only if it is set again in each paint.
    VXSound::Instance()->m_effectVolume = 1;
    if (userData().m_options.powerSave)
        m_graphics->setDraw(false);

    DialogueManager* dialogue = DialogueManager::Instance();
    // A lambda and not a stored value, because paintState runs between the two uses and may change
    // the tutorial or the pause.
    const auto suspendsFocus = [&] { return dialogue->m_tutorialOn && dialogue->m_pauseBattle; };
    if (suspendsFocus())
        m_graphics->m_tutorialFocus.on = false;
    paintState();
    if (m_state != LobbyState::Title && m_state != LobbyState::Loading)
        userData().proc();
    if (suspendsFocus())
        m_graphics->m_tutorialFocus.on = true;
    if (m_graphics->m_tutorialFocus)
        dialogue->paint();
    // Comes last, so the wait mark lies over the screen and the tutorial.
    pollAccount();
}

void LobbyManager::paintState() {
    switch (m_state.as<LobbyState>()) {
    case LobbyState::Loading: drawStateLoading(); break;
    case LobbyState::Blank:
    case LobbyState::SecondBlank: break;
    case LobbyState::ItemInfo: m_infoPopup.drawSmallItemInfo(); break;
    case LobbyState::Ranking: m_infoPopup.drawRanking(); break;
    default:
        if (m_currentScreen)
            m_currentScreen->paint();
        break;
    }
}

void LobbyManager::drawStateLoading() {
    switch (m_step.as<LoadingStep>()) {
    case LoadingStep::ClearMessages: m_messages.resetMessage(); break;
    case LoadingStep::MenuArt: m_menuAni = loadLocked(m_graphics, "menu_unit"); break;
    case LoadingStep::ArmyBaseArt: m_armyBaseAni = loadLocked(m_graphics, "armybase"); break;
    // Returns past the increment below: setState has just put m_step to 0 for the new state, which
    // would otherwise begin at step 1.
    case LoadingStep::Screens: finishLoading(); return;
    }
    ++m_step;
}

void LobbyManager::finishLoading() {
    // The old screens are destroyed at once and do not wait for the next paint, so they are gone
    // before their successors are made. No screen is being painted in the Loading state.
    retireScreens();
    m_retiredScreens.clear();
    create(m_lobbyMain);
    screenLink().makeScreens(*this);
    const std::optional<LobbyState> pending = m_pendingState;
    if (pending)
        m_state = LobbyState::Main;
    setState(pending.value_or(LobbyState::Main), true);
    userData().checkUpgrade();
    m_ticker[0].reset();
}

void LobbyManager::retireScreens() {
    // The lab floor link and the waiting ad actions are dropped before the screens, so that
    // neither outlives them.
    neighbour::setLabFloor(nullptr);
    adRouter::forgetActions();
    retire(m_retiredScreens, m_lobbyMain);
    retire(m_retiredScreens, m_lobbyCommand, m_lobbyParty, m_lobbyWorldMap, m_lobbyLab, m_lobbySubway, m_lobbyZombieLab,
           m_lobbyReturn, m_lobbyRecruit, m_lobbyWorldBoss, m_lobbyShop, m_lobbyHeroBattle);
}

void LobbyManager::release() {
    for (const std::string_view name : screenAnimations)
        m_graphics->freeAniData(m_graphics->findAnimation(name), true);
    // Cleared before its owners are retired, so that no touch or paint reaches a screen that is
    // about to go.
    m_currentScreen = nullptr;
    // Now, and not when it is destroyed: by then the next title may have loaded the same art.
    if (m_lobbyTitle)
        m_lobbyTitle->release();
    retire(m_retiredScreens, m_lobbyTitle);
    retireScreens();
    m_graphics->resetButton();
    // The summoned unit's animation is let go before all animations are released, so the card does
    // not keep a pointer to it.
    m_summon.releaseHeroInfo();
    m_graphics->releaseAllAnimation();
    m_graphics->checkLoadedRes();
}

void LobbyManager::releaseLobbyRes() {
    VXSound::Instance()->freeAllEffect();
    release();
    releaseFaceAni();
}

void LobbyManager::returnToTitle(bool reloadResources) {
    // The battle goes first: its units point into the data that is about to be replaced.
    GameManager& battle = gameManager();
    battle.releaseGameRes();
    // One that was loading would go on, and free the title's art on its way.
    if (battle.state() == BattleState::Loading)
        battle.m_state = BattleState::Pause;
    adRouter::forgetActions();
    // A tutorial would keep its focus and its box over the title, where no touch could start the game again.
    DialogueManager::Instance()->release();
    userData().init();
    // Comes before setState, because release() also retires the title and would take away one that
    // had just been shown.
    if (reloadResources)
        releaseLobbyRes();
    GameShell::Instance()->setGameState(GameState::Title);
    setState(LobbyState::Title, true);
    // If the state was Title already, setState returned early, and after a release there is no
    // title left; this makes a new one.
    if (!m_currentScreen)
        showTitle();
    // A title that was already up and was kept has not been initialised again, so its step is put
    // back here.
    m_lobbyTitle->m_step = 0;
}

void LobbyManager::touchPressEvent(float x, float y, int touch) {
    if (m_currentScreen)
        m_currentScreen->touchPressEvent(x, y, touch);
}

void LobbyManager::touchReleaseEvent(float x, float y, int touch) {
    if (m_currentScreen)
        m_currentScreen->touchReleaseEvent(x, y, touch);
}

void LobbyManager::touchMoveEvent(float x, float y, int touch) {
    if (m_currentScreen)
        m_currentScreen->touchMoveEvent(x, y, touch);
}

void LobbyManager::drawLoading() {
    m_graphics->drawAniCenter(m_loadingAni, art::loading::wait::row, &m_loadingTicker);
}

void LobbyManager::drawNetLoading() {
    // Has its own ticker, so that drawing both wait marks in one frame does not advance either of
    // them twice.
    m_graphics->drawAni(m_loadingAni, {}, art::loading::networkWait::row, &m_netLoadingTicker);
}
