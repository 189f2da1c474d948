/*
 * Lets queued zombies into the lab through a door, one after another. The door cycles through
 * shut, opening, open and closing, driven by whether the queue holds anyone. While it is open, the
 * zombie at the front is walked in two steps to the floor and then handed over to the ordinary
 * movement code, which frees the front for the next.
 */
#include "Game/data/lab/ZombieLabInfo.h"
#include "Game/data/links/Neighbours.h"
#include "engine/graphics/VXGraphics.h"

namespace {

constexpr float doorDelaySeconds = 15;
constexpr float swingSeconds = 1.5f;

constexpr float thresholdDepth = 280;
constexpr float firstStep = 20;
constexpr float secondStep = 100;
constexpr float stepSeconds = 1;
constexpr float stepRate = 4;
constexpr float walkToPlaceSeconds = 1.5f;

} // namespace

// The queue keeps a plain pointer, so the zombie must already be owned by the floor;
// destroyZombie() takes it out of the queue again.
void ZombieLabInfo::addZombieInDoor(Zombie* zombie) {
    m_doorQueue.push_back(zombie);
    zombie->m_state = Zombie::State::AtDoor;
    zombie->m_doorPhase = Zombie::DoorPhase::Waiting;
    zombie->m_doorTicker.reset(VXTicker::once);
    // Each arrival starts the full delay anew, so a second zombie 10 s after the first makes the
    // first wait 25 s in all if the door is still shut.
    m_door.delay = doorDelaySeconds;
}

void ZombieLabInfo::setDoor(Door::State state) {
    const bool swings = state == Door::State::Opening || state == Door::State::Closing;
    m_door.state = state;
    m_door.ticker.reset(swings ? VXTicker::once : VXTicker::endless);
    if (swings)
        m_door.timer = swingSeconds;
}

void ZombieLabInfo::procDoor() {
    const bool someoneWaits = !m_doorQueue.empty();
    switch (m_door.state) {
    case Door::State::Shut:
        // The delay runs down only while someone waits, because the subtraction comes second in
        // the test.
        if (someoneWaits && (m_door.delay -= frameTime()) < 0)
            setDoor(Door::State::Opening);
        break;
    case Door::State::Opening:
        if (someoneWaits && (m_door.timer -= frameTime()) < 0)
            setDoor(Door::State::Open);
        break;
    case Door::State::Open:
        if (someoneWaits)
            walkInThroughDoor(*m_doorQueue.front());
        else
            setDoor(Door::State::Closing);
        break;
    case Door::State::Closing:
        if ((m_door.timer -= frameTime()) < 0)
            setDoor(Door::State::Shut);
        break;
    }
}

void ZombieLabInfo::walkInThroughDoor(Zombie& zombie) {
    const VXGraphics* g = VXGraphics::Instance();
    const auto step = [&](Zombie::DoorPhase phase, float length) {
        zombie.m_doorPhase = phase;
        // The target is counted from the present position, so m_pos must be right before step() is
        // called. At scale 1 the first step aims from depth 280 to 300, the second from about
        // there to near 400.
        zombie.m_target = {g->m_centerX, zombie.m_pos.y + length * g->m_scale};
        zombie.m_moveTimer = stepSeconds;
    };
    switch (zombie.m_doorPhase) {
    case Zombie::DoorPhase::Waiting:
        zombie.m_pos = {g->m_centerX, floorLine(thresholdDepth)};
        step(Zombie::DoorPhase::SteppingOut, firstStep);
        break;
    case Zombie::DoorPhase::SteppingOut:
        if (zombie.ease(stepRate))
            step(Zombie::DoorPhase::WalkingIn, secondStep);
        break;
    case Zombie::DoorPhase::WalkingIn:
        if (zombie.ease(stepRate)) {
            // The change of state hands the zombie to procZombie(), which leaves zombies at the
            // door alone. The reference refers to the zombie itself, not to the queue's entry, and
            // so outlives the erase.
            zombie.startMove(Zombie::State::SlowMove, neighbour::labFloor().getPos(false), walkToPlaceSeconds);
            std::erase(m_doorQueue, &zombie);
            neighbour::labFloor().doArrageZombies();
        }
        break;
    }
}
