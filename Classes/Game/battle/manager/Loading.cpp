/*
 * Takes the game from the request for a battle to its first playable state, and clears the old
 * battle away. The start methods prepare the stage data and end in startBattle(), which releases
 * the previous managers and sets the Loading state. From then on drawGameLoading does one numbered
 * step per call: loadCommon does the work that the modes share, then loadForMode adds the current
 * mode's part of the same step. The order of the steps matters, since the managers are created
 * early and later steps use them. After the step Done, enterLoadedBattle picks the opening state.
 */
#include "Game/battle/GameManager.h"
#include "Game/battle/InGameUI.h"
#include "Game/battle/MapManager.h"
#include "Game/battle/manager/Crowd.h"
#include "Game/battle/manager/LoadStep.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/NormalBattleInfo.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/units/BulletManager.h"
#include "Game/units/FXManager.h"
#include "Game/units/GameMessageManager.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/UnitIds.h"
#include "engine/core/VXSound.h"
#include "engine/graphics/VXGraphics.h"
#include "engine/shell/GameShell.h"

namespace {

constexpr std::string_view firstLoadingArt = "loading2";
constexpr std::string_view loadingArt = "loading1";
constexpr std::string_view enemyBaseArt = "zombie_base01";
constexpr std::string_view heroBattleMap = "MAP_14";
constexpr std::string_view subwayMap = "MAP_6";
constexpr std::string_view worldBossMap = "raid_bg1";

// Every unit table names its animation in the same text column.
constexpr int animationColumn = 0;

// Indexed by map number minus one, for maps 1 to 11.
constexpr std::array trackOfMap{8, 7, 10, 6, 10, 8, 7, 6, 9, 8, 10};
constexpr int introTrack = 1;
constexpr int showdownTrack = 5;

// In design pixels.
constexpr float heroBattleWidth = 7000;
constexpr float worldBossWidth = 4000;
constexpr float subwayBeyondScreen = 1300;

constexpr float worldBossZoom = 0.9f;
constexpr float worldBossSeconds = 300;
constexpr float runInSeconds = 4;

// Map 1 gives track 8 and map 11 gives track 10. Map 0, map 12 and hero battles on whatever map
// fall back to track 5, and the intro has its own track.
int musicTrack(const StageInfo& stage) {
    if (stage.m_mode == BattleMode::Intro)
        return introTrack;
    const bool hasOwnTrack = stage.m_mapNo >= 1 && stage.m_mapNo <= std::ssize(trackOfMap);
    return hasOwnTrack && stage.m_mode != BattleMode::HeroBattle ? trackOfMap[stage.m_mapNo - 1] : showdownTrack;
}

void startMusic(const StageInfo& stage) {
    VXSound::Instance()->freeMusic();
    VXSound::Instance()->playMusic("bg" + std::to_string(musicTrack(stage)) + ".mp3", true);
}

// The manager is stored before init runs, so whatever init reaches through the game already finds
// it in place.
template <typename Manager>
void create(std::unique_ptr<Manager>& manager) {
    manager = std::make_unique<Manager>();
    manager->init();
}

} // namespace

void GameManager::startBattle() {
    if (GameShell* shell = GameShell::Instance())
        shell->setGameState(GameState::InGame);
    // Everything of the old battle goes before the state changes, so loading starts with no
    // managers left over.
    releaseGameRes();
    setState(BattleState::Loading);
}

void GameManager::startBattle(BattleMode mode) {
    dropResultPopups();
    // The mode has to be set before loading starts, because the steps branch on it.
    m_stageInfo.prepare(mode, m_graphics->m_scale);
    if (mode == BattleMode::Intro) {
        m_prologueCanvas.resetUiCanvas();
        m_prologueCanvas.m_step = 0;
        m_prologueStarted = true;
    }
    startBattle();
}

// What the last stage paid is shown over the lobby's battle, and has no place over another mode's. It was granted as
// it was added, so nothing is lost with the popups.
void GameManager::dropResultPopups() {
    for (const RewardPopup popup : {RewardPopup::Normal, RewardPopup::Special, RewardPopup::GoldenKey})
        neighbour::lobby().resetRewards(popup);
}

void GameManager::startStage(int chapter, int stage) {
    loadChapterData(chapter);
    loadStageData(chapter, stage);
    startBattle();
}

void GameManager::startCurrentStage() {
    startStage(m_userData->getInt(UserStat::Chapter), m_userData->getInt(UserStat::Stage));
}

// One step per call. Numbers without a LoadStep name do no work and just move the loading screen
// on. The battle is entered in the same call that finishes Done.
void GameManager::drawGameLoading() {
    if (loadGameRes(m_step))
        enterLoadedBattle();
    else
        ++m_step;
}

bool GameManager::loadGameRes(int step) {
    // Step 0 draws nothing, because beginLoading only reads the loading art during that step. In
    // later steps the screen is drawn before the work, which also lets the last one use the art
    // before endLoading frees it.
    if (step > 0)
        drawLoadingScreen(step);
    // The shared part goes first: at Barricades, for example, setBarricade has run before
    // addIntroBarricades adds its own.
    loadCommon(static_cast<LoadStep>(step));
    loadForMode(static_cast<LoadStep>(step));
    return static_cast<LoadStep>(step) == LoadStep::Done;
}

void GameManager::loadCommon(LoadStep step) {
    switch (step) {
    case LoadStep::Begin: beginLoading(); break;
    case LoadStep::Music: startMusic(m_stageInfo); break;
    case LoadStep::NewGame: initNewGame(); break;
    case LoadStep::Camera: m_mapManager = std::make_unique<MapManager>(); break;
    case LoadStep::Units: m_playerManager = std::make_unique<PlayerManager>(); break;
    case LoadStep::Effects: create(m_fxManager); break;
    case LoadStep::Messages: create(m_gameMessageManager); break;
    case LoadStep::Bullets: create(m_bulletManager); break;
    case LoadStep::Map: loadMap(); break;
    case LoadStep::DeckArt: preloadDeck(); break;
    case LoadStep::ModeData:
        m_hasEnemyGate = mode() != BattleMode::WorldBoss;
        setModeData();
        break;
    case LoadStep::Barricades: setBarricade(); break;
    case LoadStep::Done: endLoading(); break;
    default: break;
    }
}

void GameManager::loadForMode(LoadStep step) {
    switch (mode()) {
    case BattleMode::NormalStage: loadNormalStage(step); break;
    case BattleMode::HeroBattle:
        if (step == LoadStep::Team)
            m_playerManager->addPlayerForHeroBattle();
        break;
    case BattleMode::Intro:
        if (step == LoadStep::IntroHeroes)
            addIntroHeroes();
        else if (step == LoadStep::Barricades)
            addIntroBarricades();
        break;
    case BattleMode::Subway:
        if (step == LoadStep::WaveArt)
            preloadSubwayLevel();
        else if (step == LoadStep::ModeUnits)
            addSubwayUnits();
        break;
    case BattleMode::WorldBoss:
        if (step == LoadStep::ModeUnits) {
            m_playerManager->addPlayerForGuildBossBattle();
            // The world boss battle starts with each mode value at 300 seconds.
            m_stageInfo.m_modeValues.fill(worldBossSeconds);
        }
        break;
    default: break;
    }
}

void GameManager::loadNormalStage(LoadStep step) {
    switch (step) {
    case LoadStep::Team: m_playerManager->addMyTeamForNormalBattle(); break;
    case LoadStep::WaveArt: preload(m_stageInfo.m_waves); break;
    case LoadStep::BaseWaveArt: preload(m_stageInfo.m_baseWaves); break;
    case LoadStep::EventGateArt: preload(m_stageInfo.m_gateWaves); break;
    case LoadStep::StartGroupArt: preloadStartGroups(); break;
    default: break;
    }
}

// Also reads the enemy base's art, even if there are no start groups.
void GameManager::preloadStartGroups() {
    for (const START_GROUP& group : m_stageInfo.m_startGroups)
        preload(group.m_entries);
    m_playerManager->getPlayerAni(enemyBaseArt);
}

void GameManager::preloadBoss() {
    if (mode() == BattleMode::NormalStage && m_stageInfo.isEnemyBaseStage())
        preload(m_stageInfo.bossDataId());
}

// Does in one call what a normal stage's loading spreads over several steps, and adds the boss
// and, if a gate wave is active, the event gate. It needs m_playerManager to exist, as do the
// preload methods it calls.
void GameManager::preloadNormalStage() {
    preload(m_stageInfo.m_waves);
    preloadDeck();
    preloadBoss();
    preload(m_stageInfo.m_baseWaves);
    preload(m_stageInfo.m_gateWaves);
    preloadStartGroups();
    if (std::ranges::any_of(m_stageInfo.m_gateWaves, &WAVE_INFO::m_active))
        preload(unitId::eventGate);
}

// An id of zero or below stands for no unit. The method calls itself for the kinds a unit brings
// along, and theirs in turn, so kindsBroughtBy must never lead back to an id already being read.
void GameManager::preload(int id) {
    if (id <= 0)
        return;
    m_playerManager->getPlayerAni(getStrData(id, animationColumn));
    // Read now rather than in the middle of the fight.
    for (const int broughtAlong : PlayerManager::kindsBroughtBy(id))
        preload(broughtAlong);
}

void GameManager::preload(const EnemyGroup& group) {
    for (const WAVE_ENEMY& entry : group)
        preload(entry.id);
}

void GameManager::preload(std::span<const WAVE_INFO> waves) {
    for (const WAVE_INFO& wave : waves) {
        // Inactive waves are skipped, so their art is not read.
        if (wave.m_active)
            preload(wave.m_entries);
    }
}

void GameManager::preloadDeck() {
    for (const PlayerInfo* unit : m_userData->m_normalBattle->m_slotUnit) {
        // Deck slots may be empty.
        if (unit)
            preload(unit->getInt(UnitStat::Id));
    }
}

void GameManager::beginLoading() {
    m_graphics->releaseAllParticleEmitter();
    // A start in the middle of a load finds the last art still there.
    m_graphics->freeAniData(m_loadingAni, true);
    m_loadingAni = m_graphics->loadAniData(m_firstLoad ? firstLoadingArt : loadingArt, m_graphics->m_scale);
    // The exchange clears the request as it reads it, so one request shows the ad on one load
    // only.
    if (std::exchange(m_showAdOnLoad, false))
        neighbour::lobby().showFullAD();
}

void GameManager::endLoading() {
    // The pointer is emptied together with the art, so the next beginLoading doesn't free the same
    // data twice.
    m_graphics->freeAniData(std::exchange(m_loadingAni, nullptr), true);
    // Changes only now, when the last screen has been drawn, so that one load keeps to one kind of
    // art. A first load broken off earlier shows the first art again.
    m_firstLoad = false;
    m_ticker.back().reset();
    if (neighbour::lobby().isZombieLabShown())
        neighbour::lobby().showBottomAD();
}

void GameManager::initNewGame() {
    setAnimationSpeed(1);
    m_zombieVoice = 0;
    InGameUI::Instance()->init(mode());
    m_stageTime = stageSeconds;
    m_overtimeTimer = 0;
    m_overtimeFactor = 1;
    m_userData->m_normalBattle->resetDamageRank();
}

void GameManager::loadMap() {
    MapManager& map = *m_mapManager;
    const float scale = m_graphics->m_scale;
    switch (mode()) {
    case BattleMode::HeroBattle:
        map.loadMap(heroBattleMap);
        map.m_mapWidth = heroBattleWidth * scale;
        break;
    case BattleMode::Subway:
        map.loadMap(subwayMap);
        // At scale 1 on a screen 1280 wide the map becomes 2580 wide.
        map.setMapWidth(m_graphics->m_width + subwayBeyondScreen * scale, true);
        break;
    case BattleMode::WorldBoss: map.loadMap(worldBossMap); break;
    default: map.loadMap(m_stageInfo.mapName()); break;
    }
    map.moveToStart();

    if (mode() == BattleMode::WorldBoss) {
        // Placed while the map still has the width it was loaded with; the boss battle's own width
        // and zoom are set afterwards.
        map.setMapPos(map.m_mapPos);
        map.m_mapWidth = worldBossWidth * scale;
        // All three values are set alike, so the view starts at 0.9 with no zoom movement left to
        // run.
        map.m_baseZoom = map.m_zoom = map.m_zoomTarget = worldBossZoom;
    }
}

void GameManager::enterLoadedBattle() {
    m_playerManager->startFight();
    m_playerManager->calDrawOrder();
    // Done before initNormarlBattleEnemy, so it touches only the enemies that loading itself put
    // on the field.
    for (Player* enemy : crowd::enemies())
        enemy->m_motion = Motion::Idle;
    // These two modes go on through postState and skip the lab check and the run-in timer below.
    if (mode() == BattleMode::HeroBattle || mode() == BattleMode::Intro) {
        postState();
        return;
    }

    if (mode() == BattleMode::NormalStage)
        initNormarlBattleEnemy();
    m_userData->m_zombieLab->checkAni();
    m_timer = runInSeconds;
    if (mode() == BattleMode::Subway)
        setState(BattleState::SubwayStart);
    else if (mode() == BattleMode::WorldBoss)
        setState(BattleState::BossAppears);
    else
        beginRunIn();
}

void GameManager::releaseGameRes() {
    m_graphics->releaseAllParticleEmitter();
    InGameUI::Instance()->releaseRes();
    VXSound::Instance()->stopMusic();
    VXSound::Instance()->freeAllEffect();

    // The units go first, while all that they talk to is still there. The decks' links to them end with them.
    if (m_playerManager)
        m_playerManager->releasePlayer();
    m_playerManager.reset();
    m_mapManager.reset();
    m_fxManager.reset();
    m_bulletManager.reset();
    m_gameMessageManager.reset();
}
