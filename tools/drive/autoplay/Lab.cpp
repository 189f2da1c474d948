/*
 * Plays the lab and the battle's cannon, and keeps the two boosts running. tendLab() does at most
 * one thing per call, in the order gifts, merge, tank, and returns whether it did something, so it
 * can be called again until nothing is left. Merging reads the zombies from the user data but
 * moves them with the finger, so gripOn() first finds a point where the right one would be picked
 * up.
 */
#include "tools/drive/Autoplay.h"

#include "Game/battle/GameManager.h"
#include "Game/battle/InGameUI.h"
#include "Game/data/UserDataManager.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "content/art/menu_unit/boosts.h"
#include "content/art/menu_unit/gifts.h"
#include "content/art/menu_unit/header.h"
#include "content/art/menu_unit/lab_controls.h"
#include "engine/graphics/VXGraphics.h"
#include "tools/drive/Session.h"

#include <algorithm>

namespace drive {

namespace {

namespace ui = art::menuUnit;
using Zombie = ZombieLabOneZombieInfo;

constexpr Look tank{ui::labTank::row, ui::labTank::filled};
constexpr Look gifts[] = {{ui::labChest::row}, {ui::supplyBox::row}, {ui::flyingBonus::row}};
// A boost with less than this left is renewed before it runs out.
constexpr float boostReserveSeconds = 60;

ZombieLabInfo& lab() {
    return *userData().m_zombieLab;
}

rt::Vec2 middleOf(const Zombie& zombie) {
    // The rectangle is relative to the zombie's position, and there is one for each facing. At
    // (200, 300) with a rectangle from (-20, -60), 40 wide and 60 high, the middle is (200, 270).
    const rt::Rect& body = zombie.m_hitRects[zombie.m_mirrored];
    return zombie.m_pos + rt::Vec2{body.x + body.width / 2, body.y + body.height / 2};
}

// A zombie may stand behind another, which the finger would pick up instead.
std::optional<rt::Vec2> gripOn(const Zombie& zombie) {
    constexpr float reach = 35;
    constexpr rt::Vec2 offsets[] = {{}, {-reach, 0}, {reach, 0}, {0, reach}, {0, -reach}};
    // The middle is tried first, then 35 to each side, then 35 along y both ways.
    for (const rt::Vec2 offset : offsets) {
        const rt::Vec2 point = middleOf(zombie) + offset;
        const auto isGrabbed = [&](const auto& other) {
            return other->canBePickedUp() && other->isCollision(point.x, point.y);
        };
        // The first zombie in floor order that covers the point counts as the one picked up. If
        // that is another at all five points, there is no grip.
        const auto first = std::ranges::find_if(lab().m_floor, isGrabbed);
        if (first != lab().m_floor.end() && first->get() == &zombie)
            return point;
    }
    return std::nullopt;
}

} // namespace

bool Autoplay::tendLab() {
    // any_of stops at the first gift whose tap succeeds, so the others wait for a later call.
    if (std::ranges::any_of(gifts, [this](const Look& gift) { return m_hands.tap(gift); }) || mergePair())
        return true;
    return lab().stored() > 0 && lab().canAddZombie() && m_hands.tap(tank);
}

// The highest pair first, so that summons never wait.
bool Autoplay::mergePair() {
    std::vector<const Zombie*> free;
    for (const auto& zombie : lab().m_floor) {
        if (zombie->canBePickedUp())
            free.push_back(zombie.get());
    }
    std::ranges::stable_sort(free, std::greater(), &Zombie::level);
    // With levels 5, 4, 4, 2, 2 the 5 has no partner, and the first 4 is dragged onto the second.
    // If it cannot be gripped, the second 4 is tried next, the other way round.
    for (const Zombie* dragged : free) {
        const auto partner = std::ranges::find_if(
            free, [&](const Zombie* other) { return other != dragged && other->level() == dragged->level(); });
        if (const auto grip = partner == free.end() ? std::nullopt : gripOn(*dragged)) {
            m_hands.drag(*grip, (*partner)->m_pos);
            return true;
        }
    }
    return false;
}

bool Autoplay::fireCannon() {
    if (!gameManager().isPlaying() || inGameUI().m_cannonCooldown > 0 || userData().m_battleBoost.on)
        return false;
    const auto rects = VXGraphics::Instance()->m_buttonRects.used();
    // Found by its id among the button rectangles in use, not by its look; with no such rectangle
    // there is nothing to tap.
    const auto cannon = std::ranges::find(rects, InGameUI::cannonButton, &BUTTONRECT::id);
    if (cannon == rects.end())
        return false;
    m_hands.tapAt({cannon->centerX, cannon->centerY});
    // A cooldown that has begun is the proof that the shot was fired.
    return inGameUI().m_cannonCooldown > 0;
}

void Autoplay::keepBoostRunning() {
    const BattleBoost& boost = userData().m_battleBoost;
    if (userData().get(UserStat::BattleBoostOpen) == 1 && (!boost.on || boost.remaining < boostReserveSeconds))
        watchAds({ui::boostRunning::row, ui::boostRunning::frame}, {ui::boosts::row, ui::boosts::adButton});
}

void Autoplay::keepFullAutoRunning() {
    if (userData().get(UserStat::MergeBoostOpen) == 1 && !lab().m_fullAuto)
        watchAds({ui::labPlaceDial::row, ui::labPlaceDial::back}, {ui::labOffer::row, ui::labOffer::adButton});
}

// A few in a row, as for a fever; nobody sits through more.
void Autoplay::watchAds(const Look& offer, const Look& adButton) {
    constexpr int adsInARow = 3;
    if (!m_hands.tap(offer))
        return;
    for (int ad = 0; ad < adsInARow; ++ad) {
        // Each ad button needs time to appear. A tap that finds none is simply passed over.
        m_hands.letSettle();
        m_hands.tap(adButton);
    }
}

} // namespace drive
