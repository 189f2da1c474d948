/*
 * Plays the intro as a chain of scenes held in m_prologueCanvas: a street battle that ends in a
 * retreat and a fade, then a run of title pictures. Each frame drawGamePrologue either draws the
 * battle and runs procPrologueStreet, or runs procPrologueTitles. Scenes change through goTo,
 * which also loads the shared timer and restarts the shared ticker, so a new scene finds both
 * fresh. The skip button jumps forward in the same chain, and endPrologue hands over to the lobby
 * or to the first tutorial battle.
 */
#include "Game/battle/GameManager.h"
#include "Game/battle/MapManager.h"
#include "Game/battle/manager/Crowd.h"
#include "Game/data/links/Neighbours.h"
#include "Game/units/FXManager.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/UnitIds.h"
#include "content/art/scene0/street.h"
#include "content/art/scene1/titles.h"
#include "content/sounds.h"
#include "content/tables/unit.h"
#include "content/tables/zombie.h"
#include "engine/core/VXSound.h"
#include "engine/graphics/ScopedState.h"

namespace {

namespace street = art::scene0;
namespace titles = art::scene1;
namespace army = table::unit::ids;
namespace zombies = table::zombie::ids;

// The order is part of the logic: procPrologueStreet moves on by adding one, and ranges are tested
// by comparing with WalkOff, Fade, LeaveStreet and Logo. A scene put in the wrong place would be
// drawn by the wrong half. LeaveStreet has no case of its own and lands in the default of
// procPrologueTitles.
enum class Scene {
    Setup,
    Opening,
    Fight,
    Retreat,
    FirstLine,
    FirstPause,
    WalkOff,
    SecondLine,
    SecondPause,
    LastLine,
    StartFade,
    Fade,
    LeaveStreet,
    Aftermath,
    FlashRises,
    FlashFalls,
    Logo,
    Over,
};

constexpr std::string_view titleMusic = sound::bg1;

constexpr float pace = 1.2f;
constexpr float pushSeconds = 15;
constexpr float pauseSeconds = 5;
constexpr float fadeSeconds = 10;
constexpr float bossFollowSeconds = 5;
constexpr float flashSpeed = 2;
constexpr int flashRisesFromFrame = 2;
constexpr int flashFallsAfterFrame = 3;

// The cast.
constexpr int firstHero = 1;
constexpr int secondHero = 2;
constexpr int heroLevel = 99;
constexpr std::array soldiers{army::sarge,       army::crossingGuard, army::paratrooper, army::paratrooper,
                              army::firefighter, army::firefighter,   army::patrolman,   army::patrolman};
constexpr int soldierLevel = 70;
constexpr int gateLevel = 2;
constexpr int crowdPairs = 30;
constexpr int crowdLevel = 2;
constexpr int veteranLevel = 5;
constexpr int veteransPerPush = 3;
constexpr int veteranKinds = 20;
constexpr std::array pushVanguard{unitId::carrier, unitId::walker, unitId::carrier, unitId::walker};
constexpr std::array pushRear{zombies::brolly, zombies::brolly, zombies::bigOoze,
                              zombies::punk,   zombies::knight, zombies::balloonist};
constexpr int boss = zombies::king;
constexpr float bossSize = 1.3f;

// In design pixels.
constexpr float headStart = 300;
constexpr float innerGuardShift = 300;
constexpr float outerGuardShift = 400;
constexpr float crowdSpacing = 300;
constexpr int crowdPlaces = 15;
constexpr float pushSpacing = 50;
constexpr int pushPlaces = 10;
// A share of the screen's width, unlike the distances above.
constexpr float retreatScreens = 0.9f;

// Zero seconds means the timer is as good as spent: procPrologueStreet takes the frame time off
// before it looks, so a test for less than 0 passes on the next frame.
void goTo(VXUICanvas& prologue, Scene scene, float seconds = 0) {
    prologue.m_step = scene;
    prologue.m_timer = seconds;
    prologue.m_ticker.front().reset(VXTicker::once);
}

// The result of drawAni is taken as "row finished". All rows share the front ticker, so a scene
// can time only one row at once.
bool play(VXUICanvas& prologue, int row, rt::Vec2 point) {
    return prologue.drawAni(prologue.m_mainAni, point, row, &prologue.m_ticker.front());
}

void cover(VXGraphics* g, int rgb, float alpha) {
    const ScopedColor color(g, rgb);
    const ScopedAlpha faded(g, alpha);
    g->fillRect(0, 0, g->m_width, g->m_height);
}

// The old art is freed before the new is loaded, and an empty name leaves m_mainAni null.
void changeArt(VXUICanvas& prologue, std::string_view name) {
    VXGraphics* g = prologue.m_graphics;
    g->freeAniData(prologue.m_mainAni);
    prologue.m_mainAni = name.empty() ? nullptr : g->loadAniData(name, g->m_scale);
}

// The slot named by switchedOff gets false as the last argument of setDelay, the others true; -1
// matches no slot. Half is taken from m_coolTime each time, so a second call does not quarter the
// delay.
void halveCooldowns(Player& hero, int switchedOff) {
    constexpr int activeSkills = 3;
    for (int skill = 0; skill < activeSkills; ++skill)
        hero.setDelay(UnitTimer::Skill1 + skill, hero.m_skill[skill].m_coolTime / 2, skill != switchedOff);
}

// Distances count from the main hero, or from x = 0 when there is none.
void addAheadOfHero(PlayerManager& units, int id, int level, float distance) {
    if (Player* enemy = units.addEnemy(id, level, 1))
        enemy->m_pos.x = (units.m_mainHero ? units.m_mainHero->m_pos.x : 0) + distance;
}

void fillStreet(PlayerManager& units, float scale) {
    // Runs before the soldiers join, so only units already on the street get the head start and
    // the order to walk.
    for (Player* unit : crowd::army()) {
        unit->m_pos.x += headStart * scale;
        unit->setMotion(Motion::Walk);
    }
    for (const int id : soldiers)
        units.addArmy(id, soldierLevel, {}, false, 0);
    units.addEnemy(unitId::leaper, veteranLevel, 1);
    for (int pair = 0; pair < crowdPairs; ++pair) {
        for (const int id : {unitId::walker, unitId::secondWalker})
            addAheadOfHero(units, id, crowdLevel, crowdSpacing * static_cast<float>(crowd::draw(crowdPlaces)));
    }
}

// One push asks for 3 + 4 + 6 = 13 enemies. The first seven go a screen's width plus a drawn extra
// ahead of the hero, which keeps their arrival out of view; the rear stays where addEnemy puts it.
void sendPush(PlayerManager& units, float screenWidth) {
    const auto offScreen = [&] { return screenWidth + pushSpacing * static_cast<float>(crowd::draw(pushPlaces)); };
    for (int i = 0; i < veteransPerPush; ++i) {
        // The kind is picked by offset, so the ids from walker onwards must stay contiguous over
        // veteranKinds entries.
        const int id = unitId::walker + crowd::draw(veteranKinds);
        addAheadOfHero(units, id, veteranLevel, offScreen());
    }
    for (const int id : pushVanguard)
        addAheadOfHero(units, id, 1, offScreen());
    for (const int id : pushRear)
        units.addEnemy(id, 1, 1);
}

void bringBoss(PlayerManager& units, MapManager& map) {
    Player* giant = units.addEnemy(boss, 1, 1);
    // Without a boss the camera keeps its target, and the scenes still move on.
    if (!giant)
        return;
    giant->m_bInvulnerable = true;
    giant->m_scale = bossSize;
    map.setTarget(giant, false);
    map.m_followHold = bossFollowSeconds;
}

void fallBack(Player& unit) {
    // Callers repeat this frame after frame, so a unit that already walks is not given the motion
    // again.
    if (unit.m_motion != Motion::Walk)
        unit.setMotion(Motion::Walk);
    unit.m_bBackMove = true;
}

// True once the whole army stands behind the line.
bool retreatTo(float line) {
    // Starts true, so an empty army counts as arrived. There is no early exit, because units later
    // in the list still need their orders in this frame.
    bool allThere = true;
    for (Player* unit : crowd::army()) {
        if (unit->m_pos.x > line)
            fallBack(*unit);
        else if (unit->m_motion != Motion::Idle)
            unit->setMotion(Motion::Idle);
        allThere &= unit->m_pos.x <= line && unit->m_motion == Motion::Idle;
    }
    return allThere;
}

// True once the street's opening has played. The hero sets off as soon as it stands.
bool openStreet(VXUICanvas& prologue, Player* hero) {
    const VXGraphics& g = *prologue.m_graphics;
    const bool done = play(prologue, street::opening::row, {g.m_centerX, g.m_centerY});
    if (hero && hero->m_motion == Motion::Idle)
        hero->setMotion(Motion::Walk);
    return done;
}

bool fadeOut(VXGraphics* g, const VXUICanvas& prologue) {
    // The black thickens as the timer falls: 10 gives alpha 0, 5 gives 0.5 and 0 gives 1.
    cover(g, rgb::black, (fadeSeconds - prologue.m_timer) / fadeSeconds);
    return prologue.m_timer < 0;
}

} // namespace

// The second hero takes over as main hero if it could be added; otherwise the first keeps the
// role. The first hero's delays are then set again, now with slot 1 switched off.
void GameManager::addIntroHeroes() {
    constexpr int none = -1;
    constexpr int secondSkill = 1;
    Player* first = m_playerManager->addHero(firstHero, heroLevel, {}, true);
    m_playerManager->m_mainHero = first;
    if (first)
        halveCooldowns(*first, none);
    if (Player* second = m_playerManager->addHero(secondHero, heroLevel, {}, true))
        m_playerManager->m_mainHero = second;
    if (first)
        halveCooldowns(*first, secondSkill);
}

// A shift is scaled to the screen and added to the place the barricade already has. Own pieces
// take their level from the player's data, while the enemy gate has a fixed one.
void GameManager::addIntroBarricades() {
    const auto addShifted = [&](int id, float shift) {
        if (Player* barricade = addOwnBarricade(id))
            barricade->m_pos.x += shift * m_graphics->m_scale;
    };
    addShifted(unitId::secondGateGuard, outerGuardShift);
    m_playerManager->m_cannon = addOwnBarricade(unitId::cannon);
    addShifted(unitId::gateGuard, innerGuardShift);
    addOwnBarricade(unitId::myGate);
    m_playerManager->addBarricade(unitId::enemyGate, gateLevel, false);
}

void GameManager::drawGamePrologue() {
    VXUICanvas& prologue = m_prologueCanvas;
    m_graphics->resetButton();
    // Speeds up whatever reads m_deltaTime later in this frame. The street's scene timer counts
    // m_frameTime, which is left alone, so pauses and pushes keep their length.
    m_graphics->m_deltaTime *= pace;

    // When the battle is not loaded, even an early scene goes to the titles, whose default case
    // leaves the street.
    if (prologue.m_step <= Scene::Fade && isLoaded()) {
        drawPrologueBattle();
        procPrologueStreet();
    } else {
        procPrologueTitles();
    }

    if (prologue.m_step < Scene::Logo) {
        // m_mainAni may hold the street or the title art when the button is drawn, so one row and
        // button index must fit both.
        static_assert(street::skip::row == titles::skip::row && street::skip::skipButton == titles::skip::skipButton);
        m_graphics->drawButton(prologue.m_mainAni, street::skip::row, street::skip::skipButton,
                               street::skip::skipButton, {m_graphics->m_width, 0}, [this] { doButtonPrologueSkip(); });
    }
}

void GameManager::drawPrologueBattle() {
    // The units behave as in play, and nothing that befalls them ends the prologue.
    const ScopedValue<StateId> playing(m_state, BattleState::Playing);
    moveCamera();
    drawGround();
    drawUnits();
    m_mapManager->drawUpLayer();
    drawAirborne();
    m_fxManager->uILayerFXPaint();

    // The flag is only ever raised here, and not for the main hero. After WalkOff it is no longer
    // forced.
    if (m_prologueCanvas.m_step <= Scene::WalkOff) {
        for (Player* unit : crowd::army())
            unit->m_bAutoMove |= !unit->isMainHero();
    }
}

void GameManager::procPrologueStreet() {
    VXUICanvas& prologue = m_prologueCanvas;
    const VXGraphics& g = *m_graphics;
    // The seconds are for the scene that follows, not for the one that has just finished.
    const auto nextWhen = [&](bool done, float seconds = 0) {
        if (done)
            goTo(prologue, static_cast<Scene>(prologue.m_step + 1), seconds);
    };
    prologue.m_timer -= g.m_frameTime;
    // In every frame, or they would turn on the boss again.
    if (prologue.m_step >= Scene::WalkOff) {
        for (Player* unit : crowd::army())
            fallBack(*unit);
    }

    switch (prologue.m_step.as<Scene>()) {
    case Scene::Setup:
        setUpPrologueStreet();
        nextWhen(true);
        break;
    case Scene::Opening: nextWhen(openStreet(prologue, m_playerManager->m_mainHero)); break;
    case Scene::Fight: nextWhen(procPrologueFight()); break;
    // With a map 3000 wide and a screen of 1000, the line lies at 3000 - 900 = 2100.
    case Scene::Retreat: nextWhen(retreatTo(m_mapManager->m_mapWidth - retreatScreens * g.m_width)); break;
    case Scene::FirstLine: nextWhen(play(prologue, street::firstLine::row, {0, g.m_height}), pauseSeconds); break;
    case Scene::SecondLine: nextWhen(play(prologue, street::secondLine::row, {0, g.m_height}), pauseSeconds); break;
    case Scene::FirstPause:
    case Scene::SecondPause: nextWhen(prologue.m_timer < 0); break;
    // Lasts a single frame. Its effect comes from the check above the switch, which holds for the
    // later street scenes too.
    case Scene::WalkOff: nextWhen(true); break;
    case Scene::LastLine: nextWhen(play(prologue, street::lastLine::row, {g.m_width, g.m_height})); break;
    // LastLine hands over a timer of 0, with which fadeOut would be done on its first frame, so
    // this step loads the ten seconds.
    case Scene::StartFade: nextWhen(true, fadeSeconds); break;
    case Scene::Fade: nextWhen(fadeOut(m_graphics, prologue)); break;
    default: break;
    }
}

void GameManager::setUpPrologueStreet() {
    // The battle has already been drawn in this frame, and the opening art is not played until the
    // next, so black hides the half-filled street.
    cover(m_graphics, rgb::black, 1);
    changeArt(m_prologueCanvas, street::name);
    fillStreet(*m_playerManager, m_graphics->m_scale);
    m_prologueWaves = 0;
}

// The timer is 0 on entry, so the first push comes at once and the next ones every 15 seconds. A
// missing gate counts as fallen. The boss comes once, because returning true moves the scene on.
bool GameManager::procPrologueFight() {
    if (m_prologueCanvas.m_timer < 0) {
        sendPush(*m_playerManager, m_graphics->m_width);
        ++m_prologueWaves;
        m_prologueCanvas.m_timer = pushSeconds;
    }
    const Player* gate = m_playerManager->m_enemyGate;
    if (gate && !gate->isDying())
        return false;
    bringBoss(*m_playerManager, *m_mapManager);
    return true;
}

void GameManager::procPrologueTitles() {
    VXUICanvas& prologue = m_prologueCanvas;
    const rt::Vec2 centre{m_graphics->m_centerX, m_graphics->m_centerY};
    // Read before the row is played, so it is the frame reached by the previous draw.
    const int frame = prologue.m_ticker.front().frame;
    const float flashStep = flashSpeed * m_graphics->m_deltaTime;
    cover(m_graphics, rgb::black, 1);

    switch (prologue.m_step.as<Scene>()) {
    case Scene::Aftermath:
        if (play(prologue, titles::aftermath::row, centre))
            goTo(prologue, Scene::FlashRises);
        break;
    case Scene::FlashRises:
        // The flash climbs by 2 per unit of m_deltaTime: at 0.1 a frame it gains 0.2 and is full
        // after five frames. It is kept within 0 and 1 because it serves as alpha.
        if (frame >= flashRisesFromFrame)
            m_prologueFlash = std::min(m_prologueFlash + flashStep, 1.0f);
        if (play(prologue, titles::experiment::row, centre))
            goTo(prologue, Scene::FlashFalls);
        break;
    case Scene::FlashFalls:
        // The ticker restarted with this scene, so the flash keeps its strength through frame 3
        // before it starts to fall.
        if (frame > flashFallsAfterFrame)
            m_prologueFlash = std::max(m_prologueFlash - flashStep, 0.0f);
        if (play(prologue, titles::result::row, centre))
            showPrologueLogo();
        break;
    case Scene::Logo:
        if (play(prologue, titles::logo::row, centre))
            endPrologue();
        break;
    case Scene::Over: break;
    default: leavePrologueStreet(); break;
    }
    // Drawn last, so that the white lies over the title art as well.
    if (m_prologueFlash > 0)
        cover(m_graphics, rgb::white, m_prologueFlash);
}

// Ends with goTo, so the battle is released and the music started once and not in each title
// frame. The flash has to be cleared before FlashRises adds to it.
void GameManager::leavePrologueStreet() {
    releaseGameRes();
    VXSound::Instance()->playMusic(titleMusic, true);
    changeArt(m_prologueCanvas, titles::name);
    m_prologueFlash = 0;
    goTo(m_prologueCanvas, Scene::Aftermath);
}

void GameManager::showPrologueLogo() {
    // A skip can arrive in the middle of the flash, and without this the logo would stay under
    // white.
    m_prologueFlash = 0;
    VXSound::Instance()->playEffect(sound::logo);
    goTo(m_prologueCanvas, Scene::Logo);
}

void GameManager::endPrologue() {
    // Over draws nothing but black, so the art can go before the scene changes.
    changeArt(m_prologueCanvas, {});
    goTo(m_prologueCanvas, Scene::Over);
    m_prologueStarted = false;
    if (!neighbour::lobby().leaveIntroForTitle())
        setBattleTutorial();
}

// From the street the button only sets the scene; the battle is released in the next frame by
// procPrologueTitles, not in the middle of drawing. A press during LeaveStreet is ignored, since
// that jump is already under way.
void GameManager::doButtonPrologueSkip() {
    const StateId scene = m_prologueCanvas.m_step;
    if (scene < Scene::LeaveStreet)
        goTo(m_prologueCanvas, Scene::LeaveStreet);
    else if (scene > Scene::LeaveStreet && scene < Scene::Logo)
        showPrologueLogo();
}

void GameManager::walkIntroHero(bool left) {
    // A hero that already walks is left alone, so this call cannot turn it round in mid-walk.
    // Motions ordered after Down refuse the command too.
    Player* hero = isPlaying() && mode() == BattleMode::Intro ? m_playerManager->m_mainHero.get() : nullptr;
    if (!hero || hero->m_motion == Motion::Walk || hero->m_motion > Motion::Down)
        return;
    // The facing stays right for both directions; only the flip tells left from right.
    hero->m_facing = Facing::Right;
    hero->m_bFlip = left;
    hero->setMotion(Motion::Walk);
}
