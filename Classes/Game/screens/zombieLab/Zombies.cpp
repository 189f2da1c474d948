/*
 * Draws the zombies with their badges, labels and hints, and moves some of them on to their next
 * state when an animation ends. drawZombies has the lab arrange the floor, then draws the glows,
 * the bodies, the labels and the hint hand, each over the one before. When a zombie has finished
 * appearing or merging it stands, and the floor is lined up anew. Drawing therefore changes the
 * lab's state, and the order of the steps matters.
 */
#include "Game/battle/DialogueManager.h"
#include "Game/data/UserDataManager.h"
#include "Game/screens/LobbyZombieLab.h"
#include "content/art/armybase/door.h"
#include "content/art/armybase_fx/merge.h"
#include "content/art/dialogue/pointers.h"
#include "content/art/menu_unit/lab_floor.h"
#include "engine/graphics/ScopedState.h"

#include <cmath>

namespace {

using Zombie = LobbyZombieLab::Zombie;

constexpr int idleRow = 0;
constexpr int walkRow = 1;

constexpr float dragRate = 20;
constexpr float draggedSize = 1.1f;
constexpr float glowSize = 0.8f;
constexpr float mergeEffectSize = 0.7f;
// Up to this frame the merge effect is drawn alone; from frame 5 on the merged zombie is drawn
// beneath it.
constexpr int lastFrameOfSmoke = 4;
// Where a newly merged summoner walks to, a little above the row that summoners line up in.
constexpr float newSummonerDepth = 360;
constexpr float summonerWalkSeconds = 1.5f;

constexpr float labelLife = 10;
constexpr float labelRise = 20;
constexpr int hintsUntilStage = 50;

// How a zombie looks, for as long as this lives.
class ZombieLook {
public:
    // The settings last as long as the members do, so this has to be a named local. A temporary
    // would be gone before the drawing starts.
    ZombieLook(VXGraphics* g, const Zombie& zombie, float size)
        : m_size(g, size), m_flip(g, zombie.m_mirrored), m_costume(g, zombie.m_costume) {}

private:
    ScopedAniSize m_size;
    ScopedFlip m_flip;
    ScopedCostume m_costume;
};

int labelFrame(MergeLabel kind) {
    namespace label = art::menuUnit::labLabel;
    switch (kind) {
    case MergeLabel::ExtraLevel: return label::extraLevel;
    case MergeLabel::BonusArrival: return label::bonusArrival;
    case MergeLabel::AutoMerge: return label::autoMerge;
    case MergeLabel::Twin: break;
    }
    return label::twin;
}

// Has to agree with the rule in checkReleaseZombie, or the markers would point at zombies that a
// drop does not merge.
bool wouldMerge(const Zombie& a, const Zombie& b) {
    return a.level() == b.level() || std::min(a.level(), b.level()) >= ZombieLabInfo::summonLevel;
}

// The first two in floor order that have this level and can be picked up, or nothing if there are
// fewer. The pointers are plain ones, meant for use within the frame.
std::optional<std::pair<const Zombie*, const Zombie*>> firstTwoOf(const ZombieLabInfo& lab, int level) {
    const Zombie* first = nullptr;
    for (const auto& zombie : lab.m_floor) {
        if (zombie->level() != level || !zombie->canBePickedUp())
            continue;
        if (first)
            return std::pair{first, zombie.get()};
        first = zombie.get();
    }
    return std::nullopt;
}

} // namespace

void LobbyZombieLab::drawZombies() {
    lab().arragePos();
    drawZombiesDownLayer();

    // A zombie that finishes its animation calls doArrageZombies, which swaps entries of m_floor.
    // Looping over m_floor itself could then draw one zombie twice and miss another, so the loop
    // runs over a copy of the pointers.
    m_drawOrder.clear();
    for (const auto& zombie : lab().m_floor)
        m_drawOrder.push_back(zombie.get());
    // Rolled once for all, so that the zombies shake together.
    const rt::Vec2 shake{rollShake(), rollShake()};
    for (Zombie* zombie : m_drawOrder) {
        if (zombie == m_dragged.get()) {
            drawDragged(*zombie);
        } else {
            drawZombie(*zombie, shake);
            drawMatchMarker(*zombie);
        }
    }
    drawMergeInfoEffect();
    drawMergeHint();
}

void LobbyZombieLab::drawZombiesDownLayer() {
    if (userData().m_options.lowGraphics)
        return;
    const ScopedAniSize size(m_graphics, glowSize);
    for (const auto& zombie : lab().m_floor) {
        if (zombie->m_state == Zombie::State::Merged)
            m_graphics->drawAni(m_effectAni, zombie->m_pos, art::armybaseFx::labGlow::row, &zombie->m_doorTicker);
    }
}

void LobbyZombieLab::drawDragged(Zombie& zombie) {
    // Covers a share of the gap in each frame: at 60 frames a second that is 20 / 60, a third of
    // what is left.
    zombie.m_pos = zombie.m_pos + (zombie.m_target - zombie.m_pos) * easing(dragRate);
    drawBody(zombie, walkRow, zombie.m_pos, zombie.m_size * draggedSize);
    drawBadge(zombie, zombie.m_pos);
    // If the zombie has meanwhile got into a state in which it cannot be held, the drag ends here
    // and the release finds nothing to drop.
    if (!zombie.canBePickedUp())
        m_dragged = nullptr;
}

void LobbyZombieLab::drawZombie(Zombie& zombie, rt::Vec2 shake) {
    using enum Zombie::State;
    const rt::Vec2 point = zombie.m_pos + shake;
    switch (zombie.m_state) {
    case Standing:
        // True at the end of an idle loop, which is when a crowded zombie may move away.
        if (drawBody(zombie, idleRow, point, zombie.m_size))
            stepAside(zombie);
        drawBadge(zombie, point);
        break;
    case FastMove: drawBody(zombie, idleRow, point, zombie.m_size); break;
    case Move:
    case SlowMove:
    case WalkingToPartner:
        drawBody(zombie, walkRow, point, zombie.m_size);
        drawBadge(zombie, point);
        break;
    case Appearing: drawAppearing(zombie, point); break;
    case Merged: drawMerging(zombie, point); break;
    case AtDoor: drawAtDoor(zombie, shake); break;
    }
}

// Loops the row; true each time it ends.
bool LobbyZombieLab::drawBody(Zombie& zombie, int row, rt::Vec2 point, float size) {
    const ZombieLook look(m_graphics, zombie, size);
    const bool ended = m_graphics->drawAni(zombie.m_ani, point, row, &zombie.m_bodyTicker);
    if (ended)
        zombie.m_bodyTicker.reset(VXTicker::once);
    return ended;
}

void LobbyZombieLab::drawAppearing(Zombie& zombie, rt::Vec2 point) {
    const ZombieLook look(m_graphics, zombie, zombie.m_size);
    if (!drawAni(zombie.m_ani, point, zombie.m_appearRow, &zombie.m_bodyTicker))
        return;
    // Comes before the line-up, which passes over zombies that are still appearing.
    zombie.stand();
    doArrageZombies();
    // Clears the flag as it reads it, so the label is added once.
    if (std::exchange(zombie.m_bonus, false))
        addMergeInfoEffect(MergeLabel::BonusArrival, zombie);
}

void LobbyZombieLab::drawMerging(Zombie& zombie, rt::Vec2 point) {
    if (zombie.m_mergeTicker.frame > lastFrameOfSmoke)
        drawBody(zombie, idleRow, point, zombie.m_size);
    const ScopedAniSize size(m_graphics, mergeEffectSize);
    if (!drawAni(m_effectAni, point, art::armybaseFx::labMerge::row, &zombie.m_mergeTicker))
        return;
    // Made ready for the next merge, since the same zombie may merge again.
    zombie.m_mergeTicker.reset(VXTicker::once);
    zombie.stand();
    doArrageZombies();
    // Comes after the line-up, so that this walk replaces one that the line-up may have just begun
    // for the zombie.
    if (zombie.level() >= ZombieLabInfo::summonLevel)
        zombie.startMove(Zombie::State::Move, {zombie.m_target.x, floorLine(newSummonerDepth)}, summonerWalkSeconds);
}

void LobbyZombieLab::drawAtDoor(Zombie& zombie, rt::Vec2 shake) {
    switch (zombie.m_doorPhase) {
    case Zombie::DoorPhase::Waiting: break;
    case Zombie::DoorPhase::SteppingOut: {
        // The timer serves as the distance still to go. At 1 the zombie is invisible and at half
        // size, at 0.5 it is half visible at three quarters of its size, and at 0 it is solid and
        // full size. The clamp keeps the alpha within 0 and 1.
        const float distance = std::clamp(zombie.m_moveTimer, 0.0f, 1.0f);
        {
            // The enclosing block ends the fading before the door's light is drawn over the
            // zombie.
            const ScopedAlpha outOfTheDark(m_graphics, 1 - distance);
            drawBody(zombie, walkRow, zombie.m_pos, zombie.m_size * (1 - distance / 2));
        }
        m_graphics->drawAni(m_doorAni, floorOrigin() + shake, art::armybase::doorLight::row, &zombie.m_doorTicker);
        break;
    }
    case Zombie::DoorPhase::WalkingIn: drawBody(zombie, walkRow, zombie.m_pos + shake, zombie.m_size); break;
    }
}

void LobbyZombieLab::drawBadge(const Zombie& zombie, rt::Vec2 point) {
    namespace badge = art::menuUnit::labLevel;
    // The numbers are consecutive objects from badge::first on, so the art must have one for each
    // level in use.
    for (const int object : {badge::back, badge::first + zombie.level()})
        m_graphics->drawAniOneObj(m_menuAni, point, badge::row, badge::frame, object);
}

void LobbyZombieLab::drawMatchMarker(Zombie& zombie) {
    if (!m_dragged || !zombie.isIdle() || !wouldMerge(zombie, *m_dragged.get()))
        return;
    // The marker sits half the height of the first hit rectangle above the zombie's position.
    // front() requires that there is at least one.
    m_graphics->drawAni(m_menuAni, zombie.m_pos.x, zombie.m_pos.y - zombie.m_hitRects.front().height / 2,
                        art::menuUnit::labMatch::row, &zombie.m_highlightTicker);
}

void LobbyZombieLab::addMergeInfoEffect(MergeLabel kind, Zombie& zombie) {
    // Labels age only while the lab is shown, and would pile up behind the other menus.
    std::erase_if(m_labels, [](const MergeInfoEffect& label) { return !label.zombie; });
    m_labels.push_back({kind, labelLife, zombie.m_pos.y, &zombie});
}

// Labels age once for each zombie, so that they clear faster from a crowded floor.
void LobbyZombieLab::drawMergeInfoEffect() {
    const auto steps = static_cast<float>(lab().m_floor.size());
    for (MergeInfoEffect& label : m_labels) {
        // A label starts with a life of 10, and each zombie on the floor uses up a second of it
        // per second: one zombie leaves it 10 seconds, five leave it 2. If its zombie is gone the
        // life becomes -1, so the loop moves on before touching the zombie and the label is erased
        // below.
        label.life = label.zombie ? label.life - steps * m_graphics->m_deltaTime : -1;
        if (label.life < 0)
            continue;
        // Does the easing of all the steps at once. After n steps of share e the gap left is (1 -
        // e) to the power n: with e = 0.02 and five zombies the label covers about 0.096 of its
        // way in this frame.
        label.y += (label.zombie->m_pos.y - px(labelRise) - label.y) * (1 - std::pow(1 - easing(1), steps));
        // Fully opaque until the life falls below 1, then fading with it.
        const ScopedAlpha faded(m_graphics, std::min(label.life, 1.0f));
        m_graphics->drawAniOneFrame(m_menuAni, label.zombie->m_pos.x, label.y, art::menuUnit::labLabel::row,
                                    labelFrame(label.kind));
    }
    std::erase_if(m_labels, [](const MergeInfoEffect& label) { return label.life < 0; });
}

// A summon comes first; ordinary merges are left to full auto while that runs.
std::optional<LobbyZombieLab::ZombiePair> LobbyZombieLab::findHintPair() {
    // Only pairs of equal level are hinted at, although two unequal summoners can merge as well
    // once the player agrees.
    for (const int level : {ZombieLabInfo::specialLevel, ZombieLabInfo::summonLevel}) {
        if (const auto pair = firstTwoOf(lab(), level))
            return pair;
    }
    if (lab().m_fullAutoRemaining > 0)
        return std::nullopt;
    for (int level = 0; level < ZombieLabInfo::summonLevel; ++level) {
        if (const auto pair = firstTwoOf(lab(), level))
            return pair;
    }
    return std::nullopt;
}

void LobbyZombieLab::drawMergeHint() {
    if (userData().bestStage() >= hintsUntilStage)
        return;
    const std::optional<ZombiePair> pair = m_dragged ? std::nullopt : findHintPair();
    if (!pair) {
        // A drag or the lack of a pair starts the wait over, so the hand appears only after a full
        // idle spell with something to merge.
        m_hint.delay = MergeHint::idleSeconds;
        m_hint.progress = 0;
        return;
    }
    if (m_hint.delay >= 0) {
        m_hint.delay -= m_graphics->m_deltaTime;
        return;
    }
    // The pair is looked up again in each frame, so these pointers are not kept while the floor
    // changes.
    const rt::Vec2 from = pair->first->m_pos;
    m_graphics->drawAni(dialogueManager().m_dialogueAni, from + (pair->second->m_pos - from) * m_hint.progress,
                        art::dialogue::tappingHand::row, &m_hint.ticker);
    // The progress grows by the time passed, so the hand takes one second from the first zombie to
    // the second and then starts again.
    if ((m_hint.progress += m_graphics->m_deltaTime) > 1)
        m_hint.progress = 0;
}
