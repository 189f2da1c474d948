/*
 * Runs the lab screen from frame to frame: sets it up, draws it and starts the tutorials of newly
 * reached features. The view in m_state decides the path through drawMain: a summon takes the
 * whole frame, the full auto offer lies over a board that takes no input, and the plain board is
 * playable. The zombies, the door and the timers belong to the user's ZombieLabInfo, reached
 * through lab(), so they are not tied to the life of this screen.
 */
#include "Game/battle/DialogueManager.h"
#include "Game/battle/GameManager.h"
#include "Game/data/Animations.h"
#include "Game/data/GameTables.h"
#include "Game/data/Options.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/decks/HeroBattleInfo.h"
#include "Game/data/decks/InfinityBattleInfo.h"
#include "Game/data/decks/WorldBossBattleInfo.h"
#include "Game/data/links/Neighbours.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/PopupManager.h"
#include "Game/screens/LobbyZombieLab.h"
#include "Game/services/PGLogin.h"
#include "content/art/armybase/door.h"
#include "content/art/armybase_fx/merge.h"
#include "content/art/dialogue/pointers.h"
#include "content/art/menu_unit/lab_controls.h"
#include "content/art/menu_unit/lab_floor.h"
#include "content/tables/base_data.h"
#include "engine/core/VXRandomUtility.h"

namespace {

namespace room = art::menuUnit::labRoom;

struct WorldLook {
    int room = 0;
    int shutDoor = 0; // the rows of the door's other states follow it
};

// Indexed by m_world, so the entries must stay in the order of the world numbers. An entry left
// out at the end would still compile and give room 0 and door row 0.
constexpr WorldLook worldLooks[worldCount] = {
    {room::basement, art::armybase::doorShut::row},
    {room::coldStore, art::armybase::coldDoorShut::row},
    {room::boilerRoom, art::armybase::hotDoorShut::row},
};

constexpr float shakePixelsPerSecond = 5;
constexpr float feverShakeSeconds = 1;
constexpr float feverBannerDepth = 300;
constexpr float boltHeight = 30;
constexpr float offersParkedBeyondRight = 150;
constexpr float offersFromRight = 60;

// The tutorial scripts that introduce a feature each.
enum IntroScript : int {
    // These values go to DialogueManager::init as script numbers, so an entry inserted in the
    // middle would renumber all that follow it.
    speedBoostIntro = 1,
    fullAutoIntro,
    subwayIntro,
    worldBossIntro,
    recruitIntro,
    heroBattleIntro
};

// A feature that a tutorial introduces once the best stage has reached it.
struct Unlock {
    // Zero until the tutorial has been started; checkContentsOpen passes over the unlock once it
    // is set.
    UserStat flag{};
    int stage = 0;
    int script = 0;
    bool savedAtOnce = false;
    bool needsFooter = false;
};

// Built on each call, because some of the stages are read from the tables. The order is the
// priority: a player whose best stage has passed several at once gets the first one whose flag is
// unset, and the next on a later frame.
auto unlocks() {
    namespace constant = table::baseData;
    return std::to_array<Unlock>({
        {UserStat::BattleBoostOpen, tables().baseData(constant::speedBoostStage), speedBoostIntro, true, false},
        {UserStat::MergeBoostOpen, tables().baseData(constant::fullAutoStage), fullAutoIntro, true, true},
        {UserStat::SubwayOpen, InfinityBattleInfo::openingStage, subwayIntro, true, true},
        {UserStat::WorldBossOpen, WorldBossBattleInfo::openingStage, worldBossIntro, true, true},
        {UserStat::RecruitOpen, tables().baseData(constant::recruitStage), recruitIntro, false, true},
        {UserStat::HeroBattleOpen, tables().baseData(constant::heroBattleStage), heroBattleIntro, false, true},
    });
}

void introduce(const Unlock& unlock) {
    dialogueManager().init(unlock.script, true);
    // Set when the script starts, not when it ends, so that no later frame starts it again. It has
    // to precede the save to be written with it.
    userData().set(unlock.flag, 1);
    if (unlock.savedAtOnce)
        userData().save();

    LobbyMain& main = lobbyMain();
    if (unlock.needsFooter)
        main.openFooterIfClosed();
    else if (main.m_footer.state == FooterState::Open)
        main.doButtonShowFooterMenu();
}

// A tutorial locks every button but the one that it points at, so that one must be sure to be there.
bool areButtonsInPlace() {
    return !userData().m_options.powerSave && gameManager().mode() == BattleMode::NormalStage &&
           lobbyMain().m_footer.state != FooterState::Closing && !NormalBattleInfo::isNetBusy();
}

} // namespace

LobbyZombieLab::LobbyZombieLab() {
    findAnimations();
    neighbour::setLabFloor(this);
}

LobbyZombieLab::~LobbyZombieLab() {
    // A released screen may outlive the making of its successor.
    if (&neighbour::labFloor() == this)
        neighbour::setLabFloor(nullptr);
}

ZombieLabInfo& LobbyZombieLab::lab() {
    return *userData().m_zombieLab;
}

// The share of the remaining way to cover in this frame. Capped at 1, so that a long frame lands
// on the target and not beyond it: at a rate of 20, a frame of 0.02 seconds gives 0.4, and one of
// 0.1 seconds gives 1 instead of 2.
float LobbyZombieLab::easing(float rate) const {
    return std::min(rate * m_graphics->m_deltaTime, 1.0f);
}

void LobbyZombieLab::findAnimations() {
    m_menuAni = m_graphics->findAnimation(art::menuUnit::name);
    m_doorAni = m_graphics->findAnimation(art::armybase::name);
    m_effectAni = m_graphics->findAnimation(art::armybaseFx::name);
}

void LobbyZombieLab::init() {
    resetUiCanvas();
    findAnimations();
    DialogueManager& dialogue = dialogueManager();
    // drawMergeHint takes its hand from this animation, so it has to be loaded even if no dialogue
    // has needed it yet.
    if (!dialogue.m_dialogueAni) {
        dialogue.m_dialogueAni = m_graphics->loadAniData(art::dialogue::name, m_graphics->m_scale);
        m_graphics->lockAni(dialogue.m_dialogueAni);
    }
    setState(ZombieLabView::Board);
    m_world = currentWorld();
    m_dragged = nullptr;
    m_hint.ticker.reset();
    m_fullTankTicker.reset();
    m_tankScale = 1;
    m_shownCaptureSeconds = lab().m_captureTimer.countdown;
    m_shownPlaceSeconds = lab().m_placeTimer.countdown;
    m_shownMergeSeconds = lab().m_mergeTimer.countdown;
    m_graphics->setBackButtonAction({});

    lab().m_door.delay = 0;
    lab().checkAni();
    doArrageZombies();
    initFeverGauge();
    slideOffersIn();
    if (gameManager().state() != BattleState::Loading)
        lobbyRoot().showBottomAD();
    if (!userData().m_firstStart && !PGLogin::Instance()->m_cloudBusy && !dialogue.m_tutorialOn)
        userData().doGiveBookingReward();
}

// The supply box stands where the offers would.
void LobbyZombieLab::slideOffersIn() {
    LobbyMain& main = lobbyMain();
    main.m_offers.x = m_graphics->m_width + px(offersParkedBeyondRight);
    // With a supply box the target equals the parked position, so the offers stay beyond the right
    // edge. Otherwise they head for a point 60 units inside it.
    main.m_offers.targetX = main.m_supplyBox.available ? main.m_offers.x : m_graphics->m_width - px(offersFromRight);
}

void LobbyZombieLab::setState(StateId view) {
    if (view == ZombieLabView::Summon) {
        // The automatic lab can summon behind the offer, whose dim would otherwise stay for good.
        if (m_state == ZombieLabView::FullAutoOffer)
            doButtonHideAdMergePrisonAdPopup();
        // The counterpart is in drawMain, which shows the ad again when the summon ends.
        lobbyRoot().hideBottomAD();
    }
    // Assigned last, since the test above needs the view that is being left.
    m_state = view;
}

void LobbyZombieLab::drawMain(bool active) {
    if (m_state == ZombieLabView::Summon) {
        // True once the summon is over. The board is first drawn in the next frame, as this one
        // returns either way.
        if (lobbyRoot().drawSummon()) {
            setState(ZombieLabView::Board);
            lobbyRoot().showBottomAD();
        }
        return;
    }

    // Behind the offer the board is still drawn, but inactive, so that its buttons do not answer
    // through the window.
    drawBoard(active && m_state == ZombieLabView::Board && !NormalBattleInfo::isNetBusy());
    drawFade();
    if (m_state == ZombieLabView::FullAutoOffer)
        drawAdMergePrisonAdPopup();
    else
        checkContentsOpen();
    drawBolts(active);
    userData().m_heroBattle->drawLoading();
}

// The order of the calls is the order of depth, later ones covering earlier ones. Door and room
// share one shake so that they do not come apart; the zombies roll their own.
void LobbyZombieLab::drawBoard(bool active) {
    LobbyMain& main = lobbyMain();
    const rt::Vec2 shake{rollShake(), 0};
    main.drawAssetInfo(active, false);
    drawDoor(shake);
    drawRoom(shake);
    drawZombies();
    main.drawDeck(active);
    drawPrisonNumber();
    drawAdMergePrison(active);
    main.drawFooterMenu(active);
    drawAddZombieButton(active);
    drawFever();
    main.drawFirstPurchaseButton(active);
    drawFeverGauge();
    main.drawTimeLimitSupply(active);
}

float LobbyZombieLab::rollShake() const {
    // The shake weakens as its timer runs down. With 1 second left the reach is 5 - 1 = 4, so the
    // offset is 0 to 4 units to either side; with 0.5 left it is 2 - 1 = 1; below 0.4 it is under
    // 1 and the floor stands still.
    const int reach = lab().m_shaking ? static_cast<int>(shakePixelsPerSecond * lab().m_shakeTimer) - 1 : 0;
    if (reach < 1)
        return 0;
    const float distance = px(static_cast<float>(VXRandomUtility::getRandomIntValue(0, reach)));
    return VXRandomUtility::getRandomIntValue(0, 1) == 0 ? distance : -distance;
}

void LobbyZombieLab::drawDoor(rt::Vec2 offset) {
    ZombieLabInfo::Door& door = lab().m_door;
    // Nobody is kept waiting while the player looks on.
    if (!lab().m_doorQueue.empty())
        door.delay = 0;
    // Adds the door's state to the row of the shut door, so the state's enumerators must keep the
    // order of the rows in the art.
    const int row = worldLooks[m_world].shutDoor + static_cast<int>(door.state);
    m_graphics->drawAni(m_doorAni, floorOrigin() + offset, row, &door.ticker);
}

// Light graphics draws the room still, so that its glows, specimens and embers do not move.
void LobbyZombieLab::drawRoom(rt::Vec2 offset) {
    const bool light = userData().m_options.lowGraphics;
    m_graphics->drawAniOneFrame(m_menuAni, floorOrigin() + offset, room::row, worldLooks[m_world].room,
                                light ? nullptr : &m_roomTicker);
}

void LobbyZombieLab::drawFever() {
    if (!lab().m_fever.on)
        return;
    m_graphics->drawAni(m_menuAni, m_graphics->m_centerX, floorLine(feverBannerDepth), art::menuUnit::labFever::row,
                        &m_feverTicker);
    // Renewed in each frame of the fever, so that the shake cannot run out before the fever does.
    lab().m_shaking = true;
    lab().m_shakeTimer = feverShakeSeconds;
}

void LobbyZombieLab::drawBolts(bool active) {
    if (userData().m_options.lowGraphics)
        return;
    const bool shown = active && m_state == ZombieLabView::Board && !userData().m_options.powerSave;
    const rt::Vec2 lift{0, px(boltHeight)};
    for (ZombieLabAutoMerge& pair : lab().m_pendingMerges) {
        // Decided before the ends are read: both partners may be dereferenced only while the pair
        // is intact. A hidden bolt still gets its draw call, with m_visible false.
        pair.bolt.m_visible = shown && pair.isIntact();
        if (pair.bolt.m_visible) {
            pair.bolt.m_from = pair.first->m_pos - lift;
            pair.bolt.m_to = pair.second->m_pos - lift;
        }
        pair.bolt.draw();
    }
}

// Starts at most one tutorial, and none while something else holds the player's attention: another
// tutorial's focus, a popup, a fever, a drag or a cloud transfer. Nothing is lost by waiting,
// because the flags and the best stage are tested again in later frames.
void LobbyZombieLab::checkContentsOpen() {
    if (m_graphics->m_tutorialFocus || lobbyMain().popup() != LobbyPopup::None || lab().m_fever.on ||
        PGLogin::Instance()->m_cloudBusy || PopupManager::Instance()->m_visible || m_dragged || !areButtonsInPlace())
        return;
    for (const Unlock& unlock : unlocks()) {
        if (userData().getInt(unlock.flag) == 0 && userData().bestStage() >= unlock.stage) {
            introduce(unlock);
            return;
        }
    }
}
