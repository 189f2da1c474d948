/*
 * Brings a boss into battle in one of two ways, depending on the mode. The world boss must already
 * exist; it rises while the ground and units are drawn around it. A stage boss is created on the
 * first frame, after which the army is pushed back and held, a banner is shown and everyone is let
 * loose. Both are step machines on m_step and m_timer, run once a frame, and they share the boss
 * pointer in the player manager. What the stage entrance locks or hides, releaseUnitsIntoPlay
 * gives back.
 */
#include "Game/battle/GameManager.h"
#include "Game/battle/InGameUI.h"
#include "Game/battle/MapManager.h"
#include "Game/battle/manager/Crowd.h"
#include "Game/units/GameMessageManager.h"
#include "Game/units/PlayerManager.h"
#include "content/art/game_ui/boss_banner.h"
#include "content/sounds.h"
#include "engine/core/VXSound.h"
#include "engine/graphics/VXGraphics.h"

namespace {

namespace banner = art::gameUi::bossBanner;

constexpr std::string_view bossMusic = sound::bg5;

constexpr int firstVoicedBoss = 11001;
constexpr int noVoice = 0;
// Animation frames name a sound by the number of its file.
constexpr int frameSound(std::string_view file) {
    constexpr int decimal = 10;
    int number = 0;
    for (const char digit : file.substr(0, file.find('.')))
        number = number * decimal + (digit - '0');
    return number;
}

// The position is the boss id less 11001, so the order matters: ids 11009 to 11011 have no voice,
// and 11012 howls. A new voice goes at the end.
constexpr std::array bossVoices{frameSound(sound::youngRoar),
                                frameSound(sound::roar),
                                frameSound(sound::shrillRoar),
                                frameSound(sound::howl),
                                frameSound(sound::evilLaugh),
                                frameSound(sound::wetBelch),
                                frameSound(sound::belch),
                                frameSound(sound::witchLaugh),
                                noVoice,
                                noVoice,
                                noVoice,
                                frameSound(sound::howl),
                                frameSound(sound::evilLaugh),
                                frameSound(sound::witchLaugh),
                                frameSound(sound::belch),
                                frameSound(sound::giantBelch),
                                frameSound(sound::giantBelch),
                                frameSound(sound::deepLaugh),
                                frameSound(sound::deepRoar),
                                frameSound(sound::roar),
                                frameSound(sound::wail),
                                frameSound(sound::evilLaugh),
                                frameSound(sound::deepHowl),
                                frameSound(sound::shrillRoar)};

constexpr float entranceSeconds = 3;
constexpr float rumbleSeconds = 2.5f;
constexpr float bannerLife = 9999;
constexpr float playEase = 6;

constexpr float worldBossSize = 1.1f;
constexpr float worldBossGrowth = 3;

constexpr float entranceTimeFactor = 0.5f;
constexpr crowd::Shove entranceShove{300, 300};
constexpr float bossBeforeMapEnd = 200;
constexpr float bossEase = 0.5f;
constexpr float arenaScreens = 1.5f; // the street grows by this much behind the boss
constexpr float arenaZoom = 0.54f;
constexpr float entranceZoom = 1.2f;
constexpr float entranceZoomSeconds = 0.3f;
constexpr float entranceZoomHold = 0.1f;

enum class RiseStep { Begin, Rumbling, Growing };
enum class EntranceStep { Begin, Announce, Showing, End };

int voiceOf(int bossId) {
    const int index = bossId - firstVoicedBoss;
    // Ids outside the table, below or above, are silent.
    return index >= 0 && index < std::ssize(bossVoices) ? bossVoices[index] : noVoice;
}

void writeBanner(VXAnimationInfo& hudArt, const Player& boss) {
    boss.m_graphics->setObjStrAllFrame(&hudArt, banner::row, banner::name, boss.m_text);
    ANIFRAME& first = hudArt.rows[banner::row].frames.front();
    // The sound is written into the shared HUD art. It is set even for a boss without a voice,
    // since otherwise the voice of the boss before would still be there.
    first.values[static_cast<std::size_t>(FrameValue::Sound)] = voiceOf(boss.id());
}

// Called on each frame of the entrance. hold leaves a unit idle and idle units are skipped, so one
// that has been held is not shoved again while it stays idle. Units that walk in later are still
// caught.
void makeRoomFor(const Player* boss) {
    for (Player* unit : crowd::army()) {
        if (crowd::isRooted(*unit) || unit->isDying() || unit->m_motion == Motion::Idle)
            continue;
        crowd::hold(*unit);
        crowd::shove(*unit, entranceShove);
        crowd::startle(*unit);
    }
    for (Player* enemy : crowd::enemies()) {
        if (enemy != boss && !enemy->isDying() && enemy->m_motion != Motion::Idle)
            enemy->setMotion(Motion::Idle);
    }
}

} // namespace

void GameManager::drawGameBossGen() {
    if (mode() == BattleMode::WorldBoss)
        drawWorldBossRise();
    else
        drawStageBossEntrance();
}

void GameManager::drawWorldBossRise() {
    Player* boss = m_playerManager->m_boss;
    // With no world boss there is no fight to be had, so the battle counts as lost; in a stage the
    // same case counts as won.
    if (!boss) {
        setState(BattleState::Lost);
        return;
    }
    procWorldBossRise(*boss);
    // The end of this motion starts the fight.
    if (boss->m_motion != Motion::Gen)
        boss->setMotion(Motion::Gen);

    moveCamera();
    drawGround();
    m_playerManager->prePaint();
    m_playerManager->drawPlayerHP();
    m_mapManager->drawUpLayer();
    drawAirborne();
    drawHud();
}

void GameManager::procWorldBossRise(Player& boss) {
    switch (m_step.as<RiseStep>()) {
    case RiseStep::Begin:
        m_timer = entranceSeconds;
        m_step = RiseStep::Rumbling;
        // Size and target start out equal, so the growing step changes nothing until the target is
        // given another value.
        boss.m_scale = m_playerManager->m_bossTargetSize = worldBossSize;
        break;
    case RiseStep::Rumbling:
        if (runTimer(battleTime()))
            m_step = RiseStep::Growing;
        break;
    case RiseStep::Growing:
        // Closes part of the gap on each frame: from 1.1 towards 2.1, a frame of 0.1 seconds adds
        // 0.3. It slows down as it nears the target.
        boss.m_scale += (m_playerManager->m_bossTargetSize - boss.m_scale) * battleTime() * worldBossGrowth;
        break;
    }
}

void GameManager::drawStageBossEntrance() {
    // This holds for the rest of the frame, so the lobby slows down too.
    if (m_step != EntranceStep::Begin)
        m_graphics->m_deltaTime = battleTime() * entranceTimeFactor;
    drawBannerFrame();
    // Drawing the frame can itself change the state; the entrance must then not go on.
    if (m_state != BattleState::BossAppears)
        return;
    // The boss is created only in the first step, and procStageBossEntrance leaves that step in
    // the same frame, so there is just one. If none can be made, the stage counts as won.
    if (m_step == EntranceStep::Begin && !bringStageBoss()) {
        setState(BattleState::Won);
        return;
    }
    makeRoomFor(m_playerManager->m_boss);
    procStageBossEntrance();
}

void GameManager::procStageBossEntrance() {
    Player* boss = m_playerManager->m_boss;
    switch (m_step.as<EntranceStep>()) {
    case EntranceStep::Begin:
        hideHud();
        playBossEntrance(boss, bossEase);
        // bringStageBoss has already placed the boss by the old width, so the new ground lies
        // behind it. With a map of 2000 and a screen of 800, the boss stands at 1800 and the map
        // then ends at 3200.
        m_mapManager->setMapWidth(m_mapManager->m_mapWidth + arenaScreens * m_graphics->m_width, false);
        m_mapManager->setZoom(ZoomKind::In, entranceZoom, entranceZoomSeconds, entranceZoomHold);
        m_mapManager->m_baseZoom = arenaZoom;
        m_step = EntranceStep::Announce;
        break;
    case EntranceStep::Announce:
        announceBoss(boss);
        m_step = EntranceStep::Showing;
        break;
    case EntranceStep::Showing:
        if (!runTimer(battleTime()))
            break;
        m_step = EntranceStep::End;
        m_timer = 0;
        // Locks the boss until the next frame, when letWalk lifts the lock as play begins.
        if (boss)
            boss->m_bCanChangeMotion = false;
        break;
    case EntranceStep::End:
        releaseUnitsIntoPlay();
        // The escort is switched on without delay only now, so it does not arrive during the
        // entrance.
        m_stageInfo.m_waves[StageInfo::escortWave].m_active = true;
        m_stageInfo.m_waves[StageInfo::escortWave].m_delay = 0;
        break;
    }
}

bool GameManager::bringStageBoss() {
    Player* boss = addStageEnemy(m_stageInfo.bossDataId());
    if (!boss)
        return false;
    m_playerManager->m_boss = boss;
    boss->m_bBossGauge = true;
    boss->initHPGauge();
    boss->m_pos = {m_mapManager->m_mapWidth - bossBeforeMapEnd,
                   m_playerManager->getGenPosYInHeroBattle(0, PlayerManager::HeroBattleLayout::One)};
    boss->setMotion(Motion::BossGen);
    return true;
}

void GameManager::playBossEntrance(Player* boss, float cameraEase) {
    m_mapManager->setTarget(boss, false);
    // A slow follow for the entrance; releaseUnitsIntoPlay sets the ease for play again.
    m_mapManager->m_followEase = cameraEase;
    m_mapManager->setShake(rumble * m_graphics->m_scale, rumbleSeconds);
    setAnimationSpeed(suspense);
    VXSound::Instance()->stopMusic();
    VXSound::Instance()->playMusic(bossMusic, true);
}

void GameManager::announceBoss(const Player* boss) {
    // Set before the checks below, so the entrance lasts three seconds even when no banner can be
    // shown.
    m_timer = entranceSeconds;
    VXAnimationInfo* hudArt = InGameUI::Instance()->m_gameUiAni;
    if (!boss || !hudArt || !hudArt->hasRow(banner::row))
        return;

    // The name and voice have to be in the art before the message that plays it is added.
    writeBanner(*hudArt, *boss);
    const rt::Vec2 top{m_graphics->m_centerX, 0};
    GameMessage* message =
        m_gameMessageManager->addGameMessage(MessageKind::Banner, 0, hudArt, banner::row, bannerLife, top);
    if (message)
        message->m_bUpperLayer = true;
}

void GameManager::releaseUnitsIntoPlay() {
    showHud();
    setState(BattleState::Playing);
    m_mapManager->setTarget(nullptr, false);
    m_mapManager->m_followEase = playEase;
    for (Player* unit : crowd::army()) {
        unit->m_bCanChangeMotion = true;
        // The main hero is unlocked like the rest but not sent walking.
        if (!unit->isMainHero())
            crowd::letWalk(*unit);
    }
    for (Player* enemy : crowd::enemies())
        crowd::letWalk(*enemy);
}
