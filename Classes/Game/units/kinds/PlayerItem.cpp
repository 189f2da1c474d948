/*
 * Drops a pick-up into the street, lets it lie, and ends it either as taken or as timed out. init
 * starts the drop, whose end leads to Idle; there the timer runs, the item drifts to the main hero
 * and checkGet looks for a taker. The rows are shared by the kinds of pick-up, so playAs puts the
 * right picture into a row before playing it.
 */
#include "Game/units/kinds/PlayerItem.h"

#include "Game/units/FXManager.h"
#include "Game/units/kinds/KindPainting.h"
#include "Game/units/kinds/Street.h"
#include "content/art/game_ui/street_events.h"
#include "content/art/pickups/pickups.h"
#include "content/sounds.h"
#include "engine/core/VXSound.h"

#include <cmath>

namespace {

namespace hud = art::gameUi;
namespace pictures = art::pickups;

struct Look {
    int id = 0;
    int lying = 0;
    int leaving = 0;
};

constexpr int firstAidId = 399900;
constexpr int boostId = 399902;
constexpr std::array looks{
    Look{item::gold, pictures::gold::row, pictures::goldLeaving::row},
    Look{firstAidId, pictures::firstAid::row, pictures::firstAidLeaving::row},
    Look{boostId, pictures::boost::row, pictures::boostLeaving::row},
};

constexpr auto pickUpAreaType = static_cast<AreaType>(45);
constexpr float secondsInStreet = 5;
constexpr float pullRange = 250;
constexpr float pullRate = 5;
constexpr float pointerHeight = 50;

} // namespace

void PlayerItem::init(int id) {
    set(UnitStat::Kind, DataKind::Reserved400000);
    set(UnitStat::Id, id);
    m_ani = battlefield::hudAni();
    // Taken once from the first frame of row 0 and used for all pick-ups, whatever row is playing.
    // It may be null, which checkGet allows for.
    m_pickUpArea = m_graphics->getAreaByType(m_ani, 0, 0, pickUpAreaType);
    m_bItem = true;
    m_fadeTimer = secondsInStreet;
    setMotion(Motion::Gen);
}

void PlayerItem::setMotion(Motion motion) {
    m_motion = motion;
    // Lying has no set length, while the other rows must end to move the item on.
    m_ticker.reset(motion == Motion::Idle ? VXTicker::endless : VXTicker::once);
}

void PlayerItem::paint() {
    setScreenPos();
    const ScopedPose pose(*this, m_scale, false);
    if (isAnyOf(m_motion, Motion::Gen, Motion::Die, Motion::Remove))
        drawMotion();
    else
        drawMotionIdle();
}

void PlayerItem::setAni(int row, int subRow) {
    for (int frame = 0; m_ani && frame < m_ani->frameCount(row); ++frame) {
        // This writes into the animation itself, which other pick-ups also play. The picture
        // therefore has to be set again before each drawing, or an item could show the one drawn
        // before it.
        if (VXAniObjInfo* picture = m_ani->findObject(row, frame, 0))
            picture->item = subRow;
    }
}

bool PlayerItem::playAs(int row, bool leaving) {
    // An id that is not in the table leaves the row's picture as it is.
    if (const auto look = std::ranges::find(looks, id(), &Look::id); look != looks.end())
        setAni(row, leaving ? look->leaving : look->lying);
    return playRow(row);
}

void PlayerItem::drawMotionGen() {
    if (playAs(hud::pickUpDrops::row, false))
        setMotion(Motion::Idle);
}

void PlayerItem::drawMotionDie() {
    if (playAs(hud::pickUpFades::row, true))
        m_bRemove = true;
}

void PlayerItem::drawMotionRemove() {
    if (playAs(hud::pickUpTaken::row, true))
        m_bRemove = true;
}

void PlayerItem::drawMotionIdle() {
    playAs(hud::pickUpLies::row, false);
    if (street::inTutorial())
        m_graphics->drawAni(m_ani, m_screenPos.x, m_screenPos.y - street::scaled(pointerHeight),
                            hud::pickUpPointer::row, &m_subTicker);
    // The timer runs in the tutorial too, but cannot end the item there, as the lesson waits for
    // it to be picked up.
    m_fadeTimer -= frameTime();
    if (m_fadeTimer < 0 && !street::inTutorial()) {
        setMotion(Motion::Die);
        // Without this return, checkGet could still collect the item and replace Die with Remove.
        return;
    }
    driftToHero();
    checkGet();
}

void PlayerItem::driftToHero() {
    const Player* hero = battlefield::units().m_mainHero;
    // Closes a share of the gap in each frame, so the item slows as it nears the hero. At 60
    // frames a second the share is 5 / 60, which moves an item 240 away by 20 in the first frame.
    if (hero && std::abs(hero->m_pos.x - m_pos.x) < street::scaled(pullRange))
        m_pos = m_pos + (hero->m_pos - m_pos) * (pullRate * frameTime());
}

void PlayerItem::checkGet() {
    const auto takesIt = [this](const Player* unit) {
        const bool standsOnIt = m_pickUpArea && street::covers(m_pickUpArea->drawn, m_pos.x, unit->m_pos.x);
        // Once the battle is no longer playing, a hero takes the item from any distance, so drops
        // are not lost at the end.
        return unit->isHero() && (standsOnIt || !battlefield::battle().isPlaying());
    };
    if (std::ranges::any_of(battlefield::units().myUnits(), takesIt))
        collect();
}

void PlayerItem::collect() {
    if (id() == item::gold) {
        if (FX* coin = battlefield::battle().effects()->addFX(FXKind::Normal, m_ani, hud::pickUpCoin::row, FX::playOnce,
                                                              m_screenPos, 1, true)) {
            // Not the screen layer, which nothing paints: there the coin would never show and never end.
            coin->m_uiLayer = true;
            // The coin carries the amount and its starting point; nothing is credited here.
            coin->m_itemValue = m_value;
            coin->m_itemPos = m_screenPos;
        }
    }
    VXSound::Instance()->playEffect(sound::coin);
    if (street::inTutorial())
        battlefield::battle().advanceTutorial();
    // Leaves Idle, and with it checkGet, so the item is collected once.
    setMotion(Motion::Remove);
}
