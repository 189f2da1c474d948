#pragma once

#include "Game/battle/StageInfo.h"
#include "Game/data/GameTables.h"
#include "Game/units/DelayInfo.h"
#include "engine/graphics/VXUICanvas.h"
#include "engine/shell/PartStates.h"

#include <memory>
#include <span>

class BattleLink;
class BattlefieldLink;
class BulletManager;
class FXManager;
class GameMessageManager;
class MapManager;
class Player;
class PlayerManager;
class UserDataManager;
enum class LoadStep;

// Runs one battle at a time; its state is a BattleState. Painting is also the simulation, and units and result
// screens change the state, or release the battle, from inside it. The sources are in manager/, one for each group.
class GameManager : public VXUICanvas, public DelayInfo {
public:
    // Factors of setAnimationSpeed: for a moment worth watching, and while something big comes out.
    static constexpr float slowMotion = 0.3f;
    static constexpr float suspense = 0.6f;
    // How hard the camera shakes then, in design pixels.
    static constexpr float rumble = 5;
    static constexpr float stageSeconds = 120;

    static GameManager* Instance();

    GameManager();
    ~GameManager() override;

    // States (States.cpp)

    void init() override;
    // A battle that is won or lost stays so. Any other state ends slow motion; m_timer is left as it is.
    void setState(StateId state) override;
    BattleState state() const { return m_state.as<BattleState>(); }
    BattleMode mode() const { return m_stageInfo.m_mode; }
    // Whether all five sub-managers exist.
    bool isLoaded() const { return m_bulletManager != nullptr; }
    bool isPlaying() const { return m_state == BattleState::Playing; }
    bool isOver() const { return m_state == BattleState::Won || m_state == BattleState::Lost; }
    // Whether the normal stage shows a win that has not paid yet or a loss that has not fallen back. Leaving it for
    // another mode or world then would throw that result away.
    bool isStageResultPending() const;
    // Leaves the run-in, or the loading, for the mode's own start.
    void postState();

    // The battle runs at the HUD's speed times this factor.
    void setAnimationSpeed(float factor);
    // This frame's seconds of battle time.
    float battleTime() const;
    void SetLowGraphic(bool low);

    void touchPressEvent(float x, float y, int touch) override;
    void touchReleaseEvent(float x, float y, int touch) override;
    void touchMoveEvent(float x, float y, int touch) override;

    // The frame (Frame.cpp)

    void paint() override;
    void drawGamePlaying();
    void drawGamePause();
    void drawGameDialogue();
    void drawGameTutorial();
    void drawGameOver();
    void drawGameWon();
    void drawGameHeroModeNextWave();
    // Plays the sound of a frame that is entered on or near the screen. True when the row ended or is missing.
    bool drawAni(VXAnimationInfo* ani, float x, float y, int row, VXTicker* ticker, bool draw = true);

    // Starting, loading and releasing (Loading.cpp, LoadingScreen.cpp). Each start releases the running battle, with
    // all its units.

    // Loads the battle that m_stageInfo describes.
    void startBattle();
    // A battle of any mode but the normal stage.
    void startBattle(BattleMode mode);
    void startStage(int chapter, int stage);
    // The stage at which the player stands.
    void startCurrentStage();

    // Called after the lobby has painted, while the state is Loading.
    void drawGameLoading();
    // True after the last step.
    bool loadGameRes(int step);
    void releaseGameRes();
    void initNewGame();

    // The stage (Stage.cpp)

    // Reads a row of the loaded chapter into m_stageInfo.
    void loadStageData(int chapter, int stage, bool = false);
    void setModeData();
    void setBarricade();
    // Restarts the normal stage on the loaded map, with the waves as m_stageInfo has them.
    void initNewStage();
    void setBattleTutorial();
    void loadGenData();
    void freeGenData() { m_enemyGroups.release(); }
    // Notes the stage's zombies that the player has not met before.
    void checkNewZomibe();

    // The normal stage's enemies (Waves.cpp, EnemyBase.cpp)

    void initNormarlBattleEnemy();
    void procNormaStage();
    void procEnemyBase();
    void drawGameNormalStageEnemyBaseWave();
    void procEnemyDie(const Player* unit);
    // At the stage's level and strength; null when the field is full or there is no such enemy.
    Player* addStageEnemy(int id);

    // The other modes (Modes.cpp, Subway.cpp, Boss.cpp, Prologue.cpp)

    void procHeroBattle();
    void procGuildBossBattle();
    void procInfinityBattle();
    void drawGameHeroModeStart();
    void drawGameInfinityModeStart();
    void drawGameBossGen();
    void drawGamePrologue();
    void doButtonPrologueSkip();
    void walkIntroHero(bool left);

    // The design tables, which GameTables owns

    void loadExcelData() { tables().loadExcelData(); }
    void loadStrData() { tables().loadStrData(); }
    void freeExcelData() { tables().freeExcelData(); }
    void loadChapterData(int chapter) { tables().loadChapterData(chapter); }
    void freeChapterData() { tables().freeChapterData(); }
    static DataKind getDataKind(int id) { return dataKindOf(id); }
    int getData(int id, int column) const { return tables().getData(id, column); }
    std::string_view getStrData(int id, int column) const { return tables().getStrData(id, column); }
    std::string_view getName(int id) const { return tables().getName(id); }
    std::string_view getDesc(int id) const { return tables().getDesc(id); }

    UserDataManager* m_userData = nullptr;
    StageInfo m_stageInfo;
    VXExcel m_enemyGroups;
    VXExcel m_newZombies; // the ids that get an introduction when first met
    VXAnimationInfo* m_commonUiAni = nullptr;

    // Null between battles, and until their loading step.
    std::unique_ptr<MapManager> m_mapManager;
    std::unique_ptr<PlayerManager> m_playerManager;
    std::unique_ptr<FXManager> m_fxManager;
    std::unique_ptr<GameMessageManager> m_gameMessageManager;
    std::unique_ptr<BulletManager> m_bulletManager;

    bool m_showAdOnLoad = false;
    bool m_firstLoad = true;
    bool m_hasEnemyGate = false;
    bool m_runInDone = false;
    bool m_freezeBullets = false;  // no mode sets it
    bool m_busMustSurvive = false; // nor this

    float m_stageTime = stageSeconds;
    float m_overtimeTimer = 0;
    float m_overtimeFactor = 1; // of the damage that the player's side takes
    int m_zombieVoice = 0;
    int m_baseWaveIndex = 0; // the wave that the banner releases
    float m_bannerTimer = 0;

    VXUICanvas m_prologueCanvas;
    bool m_prologueStarted = false;
    int m_prologueWaves = 0;

private:
    void dropResultPopups();
    void enterLost();
    void enterWon();
    void procRunIn();
    void procCountdown();
    // Takes the seconds off m_timer; true once it has run out.
    bool runTimer(float seconds) { return (m_timer -= seconds) < 0; }
    void showHud();
    void hideHud();

    void paintState();
    void procModeRules();
    void moveCamera();
    void drawGround();
    void drawUnits();
    // Projectiles, effects and floating texts.
    void drawAirborne();
    void drawHud();
    // The battle without its rules and its camera step.
    void drawStillFrame();
    // The same with the camera, and the banners that lie over the HUD.
    void drawBannerFrame();
    void drawHeldFrame();
    void drawWonUnderItemInfo();

    void loadCommon(LoadStep step);
    void loadForMode(LoadStep step);
    void loadNormalStage(LoadStep step);
    void beginLoading();
    void endLoading();
    void loadMap();
    void preload(int id);
    void preload(const EnemyGroup& group);
    void preload(std::span<const WAVE_INFO> waves);
    void preloadDeck();
    void preloadStartGroups();
    void preloadBoss();
    // All that the loading steps of a normal stage ask for.
    void preloadNormalStage();
    void enterLoadedBattle();
    void drawLoadingScreen(int step);
    void drawFirstLoadingArt(float filled);
    void drawLoadingArt(float progress);

    Player* addOwnBarricade(int id);
    void addCannon();
    void beginRunIn();

    void winIfFallen(const Player* leader);
    void procStageClock();
    void procWave(WAVE_INFO& wave);
    void spawnFromWave(const WAVE_INFO& wave);
    void procEventGate(WAVE_INFO& timer);
    void procBaseWaves();
    void beginBanner();
    void endBanner();

    void procHeroModeStart();
    void showReadyBanner(float y);
    void procWorldBossClock();
    void preloadSubwayLevel();
    void addSubwayUnits();
    void beginSubway();

    void drawWorldBossRise();
    void procWorldBossRise(Player& boss);
    void drawStageBossEntrance();
    void procStageBossEntrance();
    bool bringStageBoss();
    void playBossEntrance(Player* boss, float cameraEase);
    // Also sets m_timer to the length of the entrance.
    void announceBoss(const Player* boss);
    // Ends a start sequence: the HUD comes back and everyone walks.
    void releaseUnitsIntoPlay();

    void addIntroHeroes();
    void addIntroBarricades();
    void drawPrologueBattle();
    void procPrologueStreet();
    void setUpPrologueStreet();
    // True when the gate has fallen.
    bool procPrologueFight();
    void leavePrologueStreet();
    void procPrologueTitles();
    void showPrologueLogo();
    void endPrologue();

    float m_prologueFlash = 0;
    VXAnimationInfo* m_loadingAni = nullptr;
    std::unique_ptr<BattleLink> m_link;
    std::unique_ptr<BattlefieldLink> m_unitsLink;
};

inline GameManager& gameManager() {
    return *GameManager::Instance();
}
