/*
 * Runs the lab's single chest through a cycle: it waits, slides in from the right, then is opened
 * or leaves, and the next one is drawn. One countdown serves each state in turn, so whoever
 * changes the state must also set the countdown. The contents are drawn when the wait begins, well
 * before the chest is seen.
 */
#include "Game/data/GameTables.h"
#include "Game/data/Ratio.h"
#include "Game/data/UserDataManagerBase.h"
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/data/links/Neighbours.h"
#include "content/tables/base_data.h"
#include "engine/core/VXRandomUtility.h"
#include "engine/graphics/VXGraphics.h"

namespace {

namespace constant = table::baseData;

constexpr float restFromRight = 80;
constexpr float restAboveBottom = 150;
constexpr float startBeyondRight = 140;
constexpr float arrivalRate = 5;
constexpr float leavingRate = 10;
constexpr float autoOpenCountdown = 1;
// A chest pays its amount and up to this many tenths more.
constexpr int tenthsPerWhole = 10;
constexpr int jewelsExtraTenths = 1;
constexpr int goldExtraTenths = 2;

// A draw of 1 on an amount of 50 gives 50 + 50 * 1 / 10 = 55.
VXInteger withExtraTenths(const VXInteger& amount, int mostTenths) {
    return amount + amount * VXRandomUtility::getRandomIntValue(0, mostTenths) / tenthsPerWhole;
}

void ease(ZombieLabInfo::Chest& chest, float share) {
    chest.point = chest.point + (chest.restPoint - chest.point) * share;
}

} // namespace

// In a tutorial this returns before touching anything, so the chest keeps its old state, countdown
// and contents.
void ZombieLabInfo::initChest() {
    if (inTutorial())
        return;
    m_chest.state = Chest::State::Waiting;
    m_chest.countdown = static_cast<float>(tables().baseData(constant::chestWaitSeconds));
    m_chest.autoOpenTried = false;
    if (rollChance(tables().baseData(constant::chestJewelChance))) {
        m_chest.item = item::jewel;
        m_chest.amount = withExtraTenths(tables().baseData(constant::chestJewels), jewelsExtraTenths);
    } else {
        const auto goldPerLevel = static_cast<float>(tables().baseData(constant::chestGoldPerLevel));
        m_chest.item = item::gold;
        // The extra tenths are taken from the whole sum, so they also enlarge the part earned by
        // the account level.
        m_chest.amount =
            withExtraTenths(tables().baseData(constant::chestGold) + m_user.get(UserStat::AccountLevel) * goldPerLevel,
                            goldExtraTenths);
    }
}

void ZombieLabInfo::procChest() {
    m_chest.countdown -= frameTime();
    switch (m_chest.state) {
    case Chest::State::Waiting:
        if (m_chest.countdown < 0)
            showChest();
        break;
    case Chest::State::Shown: procShownChest(); break;
    case Chest::State::Leaving:
        ease(m_chest, leavingRate * frameTime());
        if (m_chest.countdown < 0)
            initChest();
        break;
    case Chest::State::Opened:
        if (m_chest.countdown < 0) {
            // Outside a tutorial the next chest is already drawn by the time the floor is told.
            initChest();
            neighbour::labFloor().onChestDealt();
        }
        break;
    }
}

void ZombieLabInfo::showChest() {
    const VXGraphics* g = VXGraphics::Instance();
    const float y = neighbour::labFloor().floorBottom() - restAboveBottom * g->m_scale;
    m_chest.state = Chest::State::Shown;
    m_chest.countdown = static_cast<float>(tables().baseData(constant::chestStaySeconds));
    m_chest.restPoint = {g->m_width - restFromRight * g->m_scale, y};
    // Start and rest share the same y, so the chest slides level. It begins 140 + 80 = 220 scaled
    // units right of its rest; at rate 5 a frame of 0.02 s covers a tenth of that, 22 units.
    m_chest.point = {g->m_width + startBeyondRight * g->m_scale, y};
}

// A chest that nobody opens stays; research gets one try at it.
void ZombieLabInfo::procShownChest() {
    ease(m_chest, arrivalRate * frameTime());
    const LabInfo* autoOpen = m_user.research(LabResearch::ChestAutoOpen);
    // Research waits for the last second of the stay, which leaves the player the time before it.
    // The unlock test must stay ahead of the use of effect() below.
    if (m_chest.countdown >= autoOpenCountdown || m_chest.autoOpenTried || !LabInfo::isUnlocked(autoOpen))
        return;
    // Set before the roll, so that a failed roll is not repeated on each following frame.
    m_chest.autoOpenTried = true;
    if (rollChance(autoOpen->effect()))
        neighbour::labFloor().doButtonOpenChest();
}
