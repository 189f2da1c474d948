/*
 * Stages the first tutorial, from a battle that the hero loses to the closing rewards.
 * stageFirstTutorialRow() applies the effect of the script row in m_row, and
 * procFirstTutorialWait() tells whether that row may be left. The battle rows build on each other:
 * the horde and the hero are made invulnerable, and later rows lift this again so that first he
 * and then the horde can fall. The shutter goes through its own phases; drawIntro() ends the two
 * that play once, while script rows start them.
 */
#include "Game/battle/DialogueManager.h"

#include "Game/battle/InGameUI.h"
#include "Game/battle/MapManager.h"
#include "Game/battle/dialogue/Stagehand.h"
#include "Game/data/Texts.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "content/art/armybase/deploy.h"
#include "content/art/armybase/shutter.h"
#include "content/art/dialogue/pointers.h"
#include "content/strings/dialogue.h"
#include "content/strings/player.h"
#include "content/tables/zombie.h"
#include "engine/core/VXRandomUtility.h"
#include "engine/core/VXUtil.h"
#include "engine/graphics/ScopedState.h"
#include "engine/platform/VX.h"

using namespace stagehand;

namespace {

namespace zombies = table::zombie::ids;

constexpr int levelUpGoal = 31;
constexpr int levelUpGold = 10'000'000;
constexpr int giftJewels = 500;
constexpr int giftStones = 200;
constexpr int farewellUnits = 2;
constexpr float feverSeconds = 100;
constexpr int feverSpawns = 16;
constexpr float fallSpeed = 0.5f;

// By IntroPhase.
constexpr std::array shutterRows{art::armybase::shutterDark::row, art::armybase::shutterLightsOn::row,
                                 art::armybase::shutterShut::row, art::armybase::shutterOpening::row};
// From the top of the lobby panel down to the first shutter piece, before scaling.
constexpr float shutterDrop = 270;

// The horde that overruns the hero.
struct HordeGroup {
    // Designated initialisers must follow the order of declaration, so moving a field here means
    // reordering the table below.
    int id = 0;
    int count = 1;
    float distance = 0; // ahead of the hero
    int otherId = 0;    // takes the id's place half of the time
    float speed = 1;
    float size = 1;
    bool scattered = true;
};

// Nineteen zombies in all: ten, five and four single ones.
constexpr std::array horde{
    HordeGroup{.id = zombies::miner, .count = 10, .distance = 500},
    HordeGroup{.id = zombies::biker, .count = 5, .distance = 1400, .otherId = zombies::loiterer},
    HordeGroup{.id = zombies::bruiser, .distance = 1300, .speed = 2},
    HordeGroup{.id = zombies::wrecker, .distance = 1600, .speed = 2},
    HordeGroup{.id = zombies::quarterback, .distance = 1000, .speed = 2},
    HordeGroup{.id = zombies::giant, .distance = 2500, .speed = 0.75f, .size = 2, .scattered = false},
};

constexpr int digitCount = 10;
constexpr float scatterStep = 50;

int randomDigit() {
    return VXRandomUtility::getRandomIntValue(0, digitCount - 1);
}

// Digits 5 to 9 pick the other id, which is half of the ten. Scatter runs from 0 to 450 in steps
// of 50: with a distance of 500, a scale of 2 and a digit of 3, the zombie stands 1000 + 150 =
// 1150 ahead of the hero.
void spawnHordeMember(const HordeGroup& group, const Player& hero) {
    const int id = group.otherId != 0 && randomDigit() >= digitCount / 2 ? group.otherId : group.id;
    const float scatter = group.scattered ? static_cast<float>(randomDigit()) * scatterStep : 0;
    const float x = hero.m_pos.x + group.distance * VXGraphics::Instance()->m_scale + scatter;
    if (Player* zombie = units()->addEnemy(id, 1, 1, rt::Vec2{x, units()->getGenPosY()})) {
        // Lasts until weakenHorde() lifts it, so the horde cannot be beaten before the script
        // wants it.
        zombie->m_bInvulnerable = true;
        zombie->m_walkSpeed *= group.speed;
        zombie->m_scale *= group.size;
    }
}

void spawnHorde() {
    Player* hero = mainHero();
    if (!hero)
        return;
    for (const HordeGroup& group : horde) {
        for (int spawned = 0; spawned < group.count; ++spawned)
            spawnHordeMember(group, *hero);
    }
    // Keeps the hero alive among the horde until fellHero().
    hero->m_bInvulnerable = true;
}

// The hero falls by a forced motion, played at half speed, and not by damage. The player's gate
// becomes invulnerable even if there is no hero, so the horde cannot break it meanwhile.
void fellHero() {
    if (Player* hero = mainHero()) {
        hero->m_bInvulnerable = false;
        hero->setMotion(Motion::Die);
        hero->m_ticker.setSpeed(fallSpeed);
    }
    if (units() && units()->m_myGate)
        units()->m_myGate->m_bInvulnerable = true;
}

// Undoes the invulnerability from spawnHordeMember() and leaves one hit point, so a single hit is
// enough. The enemy gate is passed over and keeps its strength.
void weakenHorde() {
    if (!units())
        return;
    for (Player* enemy : units()->enemies()) {
        if (enemy != units()->m_enemyGate.get()) {
            enemy->m_bInvulnerable = false;
            enemy->set(UnitStat::Hp, 1);
        }
    }
}

// Does nothing while a stage is loading. The gate is looked up after initNewStage(), so that the
// camera follows the one of the restarted stage.
void restartStage() {
    GameManager& game = gameManager();
    if (!units() || game.state() == BattleState::Loading)
        return;
    game.initNewStage();
    if (Player* gate = units()->m_myGate.get())
        game.m_mapManager->setTarget(gate, false);
}

void giveGifts() {
    LobbyLink& lobby = neighbour::lobby();
    lobby.resetRewards(RewardPopup::Buy);
    lobby.addReward(RewardPopup::Buy, item::jewel, giftJewels);
    lobby.addReward(RewardPopup::Buy, item::unitStone, giftStones);
    lobby.addReward(RewardPopup::Buy, item::zombieStone, giftStones);
    lobby.showRewards(RewardPopup::Buy, uiText(str::dialogue::gifts));
}

ZombieLabInfo& lab() {
    return *userData().m_zombieLab;
}

// Counts by level alone, whatever the zombies are doing; drawMergeHint() also asks for a suitable
// state.
bool hasSummonPair() {
    return std::ranges::count_if(lab().m_floor,
                                 [](const auto& zombie) { return zombie->level() == ZombieLabInfo::summonLevel; }) >= 2;
}

} // namespace

void DialogueManager::stageFirstTutorialRow() {
    switch (m_row) {
    case firstTutorial::awaitBattle: inGameUI().hideFooterUI(); break;
    case firstTutorial::horde: spawnHorde(); break;
    case firstTutorial::heroFalls: fellHero(); break;
    case firstTutorial::cannonReady:
        inGameUI().showFooterUI();
        inGameUI().m_cannonCooldown = 0;
        break;
    case firstTutorial::hordeWeakens: weakenHorde(); break;
    case firstTutorial::labOpens: setIntroPhase(IntroPhase::Opening); break;
    case firstTutorial::fever: lab().startFever(feverSeconds, feverSpawns); break;
    case firstTutorial::levelUp: neighbour::lobby().addReward(RewardPopup::Buy, item::gold, levelUpGold); break;
    case firstTutorial::gifts: giveGifts(); break;
    case firstTutorial::restart: restartStage(); break;
    default: break;
    }
    // Up to the hero's fall the lab is kept from being empty. The comparison relies on the row
    // numbers following the order of the script.
    if (m_row <= firstTutorial::heroFalls && lab().stored() == 0)
        lab().set(LabStat::Stored, 1);
}

// True when the row has nothing more to wait for. The merge rows only draw their hint and return
// false, so they cannot end from here.
bool DialogueManager::procFirstTutorialWait() {
    switch (m_row) {
    case firstTutorial::awaitBattle:
        // The test for Dark lets the lights come on once; without it the phase would restart on
        // later calls.
        if (gameManager().state() != BattleState::Loading && m_introPhase == IntroPhase::Dark)
            setIntroPhase(IntroPhase::LightsOn);
        return gameManager().isPlaying();
    case firstTutorial::firstMerge:
    case firstTutorial::secondMerge: drawMergeHint(0); return false;
    case firstTutorial::summonMerge: drawMergeHint(ZombieLabInfo::summonLevel); return false;
    case firstTutorial::fever:
        if (!hasSummonPair())
            return false;
        // Two zombies of the summon level are enough, so the fever is ended here and need not run
        // its 100 seconds.
        lab().m_fever.on = false;
        return true;
    default: return true;
    }
}

bool DialogueManager::hasLevelledUp() {
    // An empty list may give null, which counts as not yet levelled.
    const PlayerInfo* unit = userData().getPlayerInList(0);
    return unit && unit->getInt(UnitStat::Level) >= levelUpGoal;
}

// The hand drags one zombie of that level onto another.
void DialogueManager::drawMergeHint(int level) {
    const auto fits = [level](const auto& zombie) {
        return zombie->level() == level && zombie->m_state <= ZombieLabOneZombieInfo::State::SlowMove;
    };
    const auto& floor = lab().m_floor;
    const auto from = std::ranges::find_if(floor, fits);
    // The search for the partner starts behind the first match, so a zombie is not paired with
    // itself; with no first match there is nothing to step past, and the end is passed on.
    const auto to = from == floor.end() ? from : std::find_if(from + 1, floor.end(), fits);
    if (to == floor.end())
        return;

    // A straight line between the two: from x 100 to x 300, a blend of 0.25 puts the hand at 150.
    // The blend grows by the frame time, so one drag takes about a second and then starts over.
    drawHand(art::dialogue::holdingHand::row, (*from)->m_pos + ((*to)->m_pos - (*from)->m_pos) * m_handBlend);
    if ((m_handBlend += m_graphics->m_deltaTime) > 1)
        m_handBlend = 0;
}

// The lights coming on and the opening play once, so that drawIntro() can see them end; the other
// phases repeat until something changes them.
void DialogueManager::setIntroPhase(IntroPhase phase) {
    m_introPhase = phase;
    const bool ends = phase == IntroPhase::LightsOn || phase == IntroPhase::Opening;
    for (VXTicker& ticker : m_introTickers)
        ticker.reset(ends ? VXTicker::once : VXTicker::endless);
}

void DialogueManager::drawIntro() {
    if (m_introPhase == IntroPhase::Gone)
        return;
    VXAnimationInfo* base = m_graphics->findAnimation(art::armybase::name);
    const HITRECT& layer =
        m_graphics->requireHitRect(base, art::armybase::firstPost::row, art::armybase::firstPost::street);
    // Gone has no entry in the table, so the return at the top must stay ahead of this lookup.
    const int row = shutterRows[static_cast<std::size_t>(m_introPhase)];
    const float top = m_graphics->m_lobbyPanelY.y;

    bool ended = false;
    float y = top + shutterDrop * m_graphics->m_scale;
    for (VXTicker& ticker : m_introTickers) {
        // Overwritten by each piece, so the last one decides; the tickers are restarted together
        // in setIntroPhase().
        ended = m_graphics->drawAni(base, m_graphics->m_centerX, y, row, &ticker);
        y += layer.height;
    }
    // Blackens what the shutter leaves open at the sides: a layer 1000 wide on a screen of 1280
    // leaves 140 on the left and right. A layer as wide as the screen needs no strips.
    if (const float strip = (m_graphics->m_width - layer.width) / 2; base && strip > 0) {
        const ScopedColor black(m_graphics, rgb::black);
        m_graphics->fillRect(0, top, strip, m_graphics->m_height - top);
        m_graphics->fillRect(m_graphics->m_width - strip, top, strip, m_graphics->m_height - top);
    }

    // Changed only after drawing, so the last frame of the old phase is still seen.
    if (ended && m_introPhase == IntroPhase::LightsOn)
        setIntroPhase(IntroPhase::Shut);
    else if (ended && m_introPhase == IntroPhase::Opening)
        setIntroPhase(IntroPhase::Gone);
}

void DialogueManager::finishFirstTutorial() {
    logEvent("TUTORIAL_END");
    VX::afInAppTracking("af_tuto_complete");

    LobbyLink& lobby = neighbour::lobby();
    lobby.resetRewards(RewardPopup::Buy);
    lobby.addReward(RewardPopup::Buy, army::topLabZombie, farewellUnits);
    lobby.showRewards(RewardPopup::Buy, uiText(str::player::summonRewards));
    // Stored before the sign-in question, so the tutorial counts as done whatever the player
    // answers.
    userData().set(UserStat::Started, 1);
    userData().save();

    // The callback captures nothing and fetches the lobby anew, so it does not depend on this
    // object when the answer comes.
    lobby.askYesNo(VXUtil::replaceString(uiText(str::dialogue::offerSignIn), "[TYPE]", uiText(str::dialogue::account)),
                   [] { neighbour::lobby().loginAndCloudLoadStart(); });
}
