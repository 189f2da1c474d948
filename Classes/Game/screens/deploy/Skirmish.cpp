/*
 * Plays the show fight of one post without changing the squad. advance sends zombies into the
 * lanes and strikes them down, while draw moves the runners and shows all figures. Both are needed
 * for the cycle: advance takes an attacker from Away to Running to Struck, and drawAttacker
 * returns it to Away when its fall has been shown.
 */
#include "Game/screens/deploy/Skirmish.h"

#include "Game/data/Ratio.h"
#include "Game/lobby/LobbyManager.h"
#include "Game/lobby/PlacedRow.h"
#include "content/art/armybase/deploy.h"
#include "engine/core/VXRandomUtility.h"
#include "engine/graphics/VXAnimationInfo.h"

namespace {

namespace post = art::armybase::firstPost;

// The rows of the figures in assets/figures/squad.yaml.
constexpr int runRow = 0;
// The fall and fire rows overlap because they belong to different figures: falls are read from a
// zombie's animation, shots from a soldier's or the hero's.
constexpr int firstFallRow = 1;
constexpr int lastFallRow = 3;
constexpr int firstFireRow = 1;
constexpr int lastFireRow = 2;

int randomFireRow() {
    return VXRandomUtility::getRandomIntValue(firstFireRow, lastFireRow);
}

PlacedRow postAt(rt::Vec2 point) {
    return {lobbyRoot().m_armyBaseAni, post::row, point};
}

float halfStreet() {
    return postAt({}).areaOf(post::street).width / 2;
}

// True when its row has ended.
bool drawFigure(const PostFigure& figure, rt::Vec2 point, int row, VXTicker& ticker) {
    VXGraphics* g = VXGraphics::Instance();
    const ScopedAniSize size(g, figure.size);
    const ScopedCostume look(g, figure.costume);
    return g->drawAni(figure.animation(), point, row, &ticker);
}

} // namespace

// Each defender draws its own row by lot, so that the soldiers don't all fire in step.
void Skirmish::restartDefenders() {
    for (Defender& defender : m_defenders) {
        defender.ticker.reset();
        defender.row = randomFireRow();
    }
}

void Skirmish::advance() {
    constexpr int entryPercent = 5;
    constexpr float lastStandInset = 50;

    const VXGraphics* g = VXGraphics::Instance();
    // With half a street of 300 and a scale of 1, a zombie gets no further than about 250 from the
    // middle.
    const float lastStand = halfStreet() - lastStandInset * g->m_scale;
    for (int lane = 0; lane < laneCount; ++lane) {
        Attacker& attacker = m_attackers[lane];
        switch (attacker.state) {
        case Attacker::State::Away:
            if (rollPercent(entryPercent))
                sendIn(attacker, lane);
            break;
        case Attacker::State::Running:
            // The run ends by time or by place, whichever comes first. Its time follows the speed
            // factor, so a boosted post strikes sooner.
            attacker.secondsLeft -= g->m_frameTime * g->m_speedFactor;
            if (attacker.secondsLeft < 0 || attacker.offset.x > lastStand)
                strike(attacker);
            break;
        case Attacker::State::Struck: attacker.secondsLeft -= g->m_frameTime; break;
        }
    }
}

void Skirmish::sendIn(Attacker& attacker, int lane) const {
    constexpr int shortestRun = 4;
    constexpr int longestRun = 7;
    constexpr float runUp = 30;
    constexpr float firstLaneY = 50;
    constexpr float laneWidth = 5;

    const float scale = VXGraphics::Instance()->m_scale;
    const int kinds = static_cast<int>(m_squad->m_zombies.size());
    attacker.state = Attacker::State::Running;
    // Without zombies the kind stays 0, and drawAttacker returns before using it as an index.
    attacker.kind = kinds > 0 ? VXRandomUtility::getRandomIntValue(0, kinds - 1) : 0;
    attacker.row = runRow;
    attacker.secondsLeft = static_cast<float>(VXRandomUtility::getRandomIntValue(shortestRun, longestRun));
    // The start lies outside the street, where draw's clip hides it. At a scale of 1, lane 4 runs
    // at 50 + 5 * 4 = 70 below the post's point.
    attacker.offset = {-halfStreet() - runUp * scale, (firstLaneY + laneWidth * static_cast<float>(lane)) * scale};
    attacker.ticker.reset();
}

void Skirmish::strike(Attacker& attacker) {
    constexpr float fallSeconds = 3;
    attacker.state = Attacker::State::Struck;
    attacker.row = VXRandomUtility::getRandomIntValue(firstFallRow, lastFallRow);
    attacker.secondsLeft = fallSeconds;
    // The fall must play once and end, since that end is what frees the lane.
    attacker.ticker.reset(VXTicker::once);
}

void Skirmish::draw(rt::Vec2 point, const PostFigure* hero, VXTicker& heroTicker) {
    VXGraphics* g = VXGraphics::Instance();
    const ScopedClip street(g, postAt(point).areaOf(post::street));
    const ScopedFlip mirrored(g, true);
    // Later figures cover earlier ones: zombies lie at the back, then the hero, then the soldiers.
    for (Attacker& attacker : m_attackers)
        drawAttacker(attacker, point);
    if (hero)
        drawFigure(*hero, postAt(point).pointOf(post::four, post::fourSpot), firstFireRow, heroTicker);
    drawDefenders(point);
}

void Skirmish::drawAttacker(Attacker& attacker, rt::Vec2 point) const {
    // A zombie's own steps lead to the left.
    constexpr float stepFactor = -1.5f;

    if (attacker.state == Attacker::State::Away || m_squad->m_zombies.empty())
        return;
    const VXGraphics* g = VXGraphics::Instance();
    const PostFigure& kind = m_squad->m_zombies[attacker.kind];
    if (attacker.state == Attacker::State::Running) {
        // The frame's step is negative, and the negative factor turns it to the right. A step of
        // -4 at speed 2, factor 1 and a frame time of 0.5 moves the zombie by 6.
        const int step = g->getFrameInfo(kind.animation(), attacker.row, attacker.ticker.frame, FrameValue::WalkStep);
        attacker.offset.x += g->m_speedFactor * kind.speed * static_cast<float>(step) * g->m_frameTime * stepFactor;
    }
    const bool ended = drawFigure(kind, point + attacker.offset, attacker.row, attacker.ticker);
    // A running row may end too, but the zombie then runs on.
    if (ended && attacker.state == Attacker::State::Struck)
        attacker.state = Attacker::State::Away;
}

void Skirmish::drawDefenders(rt::Vec2 point) {
    if (!m_squad->m_unit)
        return;
    const std::vector<PostFigure>& soldiers = m_squad->m_unit->members;
    const int count = static_cast<int>(soldiers.size());
    // The formation frames follow one another by head count: three soldiers use post::one + 2 and
    // its first three spots. The unit must not have more members than m_defenders has places. With
    // no members the loop doesn't run and the formation goes unused.
    const int formation = post::one + count - 1;
    for (int index = 0; index < count; ++index) {
        Defender& defender = m_defenders[index];
        const rt::Vec2 spot = postAt(point).pointOf(formation, post::oneSpot + index);
        if (drawFigure(soldiers[index], spot, defender.row, defender.ticker)) {
            defender.row = randomFireRow();
            defender.ticker.reset();
        }
    }
}
