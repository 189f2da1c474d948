/*
 * Works out where zombies may stand on the lab floor and sends them there. Lengths are in unscaled
 * units that px turns into pixels, and depths run down the screen from the line that floorLine(0)
 * gives. Arrivals take their place from getPos, either next in line or at random. With autoLineUp
 * on, doArrageZombies sorts the floor and walks everyone to a cell, with those of summonLevel and
 * above in a row of their own; with it off, stepAside loosens crowds instead.
 */
#include "Game/data/UserDataManager.h"
#include "Game/lobby/LobbyMain.h"
#include "Game/screens/LobbyZombieLab.h"
#include "engine/core/VXRandomUtility.h"

#include <algorithm>
#include <cmath>

namespace {

using Zombie = LobbyZombieLab::Zombie;

constexpr float floorMargin = 50;
constexpr float floorTopDepth = 350;
constexpr float footerColumnWidth = 100;
// The back edge reaches this far to each side of the centre. From its ends the limit of the floor
// slopes down to the screen's edges, by 300 on the left and 200 on the right.
constexpr float backEdgeHalfWidth = 200;
constexpr float leftSlopeDrop = 300;
constexpr float rightSlopeDrop = 200;

constexpr int lineColumns = 4;
constexpr float lineMargin = 70;
constexpr float summonerDepth = 380;
constexpr float walkSeconds = 1;

// Where rows of zombies start, and how much of the panel's height they leave unused.
struct Band {
    float depth = 0;
    float unused = 0;
};

constexpr Band wideArrivals{450, 460};
constexpr Band tallArrivals{470, 510};
constexpr Band wideLineUp{430, 510};
constexpr Band tallLineUp{450, 560};
constexpr Band scatter{400, 720};
constexpr int scatterCells = 10;
constexpr int scatterJitter = 14;

constexpr float elbowRoom = 60;
// Slightly deeper than summonerDepth, at or above which stepAside leaves zombies alone. One that
// has stepped aside can therefore do so again.
constexpr float steppedAsideLeastDepth = 382;

bool isOrdinary(const Zombie& zombie) {
    return zombie.level() < ZombieLabInfo::summonLevel;
}

int countOrdinary(const ZombieLabInfo& lab) {
    return static_cast<int>(std::ranges::count_if(lab.m_floor, [](const auto& zombie) { return isOrdinary(*zombie); }));
}

bool coinFlip() {
    return VXRandomUtility::getRandomIntValue(0, 1) == 0;
}

// Half a step away from the neighbour, or back inside when that would leave the floor.
float stepAway(float own, float neighbour, float step, float least, float most) {
    // Equal positions count as the neighbour being on the lower side, so the step goes up. From
    // 100 with a neighbour at 90 and a step of 30 the target is 130; if the most is 120, the
    // result is 120 - 30 = 90.
    const float target = neighbour <= own ? own + step : own - step;
    if (target < least)
        return least + step;
    return target > most ? most - step : target;
}

} // namespace

float LobbyZombieLab::px(float length) const {
    return length * m_graphics->m_scale;
}

float LobbyZombieLab::floorLine(float depth) const {
    return m_graphics->m_bottomPanelHeight + px(depth);
}

rt::Vec2 LobbyZombieLab::floorOrigin() const {
    return {m_graphics->m_centerX, floorLine(0)};
}

float LobbyZombieLab::floorBottom() const {
    return m_graphics->m_height - lobbyMain().footerHeight();
}

rt::Rect LobbyZombieLab::floorRect() const {
    const float margin = px(floorMargin);
    const float top = floorLine(floorTopDepth);
    return {margin, top, m_graphics->m_width - 2 * margin, floorBottom() - margin - top};
}

rt::Vec2 LobbyZombieLab::clampToFloorRect(rt::Vec2 point) const {
    const rt::Rect floor = floorRect();
    // std::clamp needs an upper bound that is not below the lower one, so the floor must not have
    // a negative width or height.
    return {std::clamp(point.x, floor.x, floor.x + floor.width), std::clamp(point.y, floor.y, floor.y + floor.height)};
}

// The highest point allowed at x on the left. At scale 1 with the centre at 360 the corner is at
// 160: there the limit is the back edge, at x = 80 it lies 150 lower and at x = 0 the full 300.
// Right of the corner it rises above the back edge and no longer binds.
float LobbyZombieLab::getLimitLeftY(float x) const {
    const float corner = m_graphics->m_centerX - px(backEdgeHalfWidth);
    return floorLine(floorTopDepth) + (corner - x) * px(leftSlopeDrop) / corner;
}

// The same slope on the other side: level with the back edge at the corner, 200 units lower at the
// right edge of the screen, and without effect left of the corner.
float LobbyZombieLab::getLimitRightY(float x) const {
    const float corner = m_graphics->m_centerX + px(backEdgeHalfWidth);
    return floorLine(floorTopDepth) + (x - corner) * px(rightSlopeDrop) / (m_graphics->m_width - corner);
}

rt::Vec2 LobbyZombieLab::checkPos(rt::Vec2 point) const {
    // The left bound of 100 is tighter than the floor's margin of 50. x has to be settled first,
    // because the slopes are then evaluated at it.
    const rt::Vec2 inside = clampToFloorRect({std::max(point.x, px(footerColumnWidth)), point.y});
    return {inside.x, std::max({inside.y, getLimitLeftY(inside.x), getLimitRightY(inside.x)})};
}

rt::Vec2 LobbyZombieLab::getPos(bool newRow) {
    // During a fever arrivals are scattered even if autoLineUp is on.
    return userData().m_options.autoLineUp && !lab().m_fever.on ? nextPlaceInLine(newRow) : randomPlace();
}

// The middle of a column. On a screen 720 wide at scale 1, four columns are 145 wide each, with
// centres from 142.5 to 577.5. The number of columns must not be 0.
float LobbyZombieLab::columnX(int column, int columns) const {
    const float width = (m_graphics->m_width - 2 * px(lineMargin)) / static_cast<float>(columns);
    return px(lineMargin) + width * (static_cast<float>(column) + 0.5f);
}

rt::Vec2 LobbyZombieLab::nextPlaceInLine(bool newRow) const {
    constexpr int leastRows = 2;
    const int count = countOrdinary(lab());
    const int column = count % lineColumns;
    const int row = count / lineColumns;
    // With 9 ordinary zombies the next goes to column 1 of row 2, and three rows share the height.
    // With 8 it starts row 2 at column 0, and that row is counted in the spacing only if newRow is
    // set. Fewer than two rows are never assumed, so the first arrivals do not spread over the
    // whole height.
    const int rows = std::max(row + (column != 0 || newRow ? 1 : 0), leastRows);
    const Band band = m_graphics->m_isWide ? wideArrivals : tallArrivals;
    const float rowHeight = (m_graphics->m_height - floorLine(band.unused)) / static_cast<float>(rows);
    return {columnX(column, lineColumns), floorLine(band.depth) + static_cast<float>(row) * rowHeight};
}

rt::Vec2 LobbyZombieLab::randomPlace() const {
    const auto somewhereIn = [this](float length) {
        const auto cell = static_cast<float>(VXRandomUtility::getRandomIntValue(0, scatterCells - 1));
        const float jitter = px(static_cast<float>(VXRandomUtility::getRandomIntValue(0, scatterJitter)));
        // The middle of one of ten cells, moved by up to 14 units either way. For a length of 600,
        // cell 3 gives 60 * 3.5 = 210 before the jitter.
        return length / scatterCells * (cell + 0.5f) + (coinFlip() ? jitter : -jitter);
    };
    return checkPos({px(floorMargin) + somewhereIn(floorRect().width),
                     floorLine(scatter.depth) + somewhereIn(m_graphics->m_height - floorLine(scatter.unused))});
}

void LobbyZombieLab::doArrageZombies() {
    if (!userData().m_options.autoLineUp)
        return;
    // Highest level first, the equal in the order they had. A stable sort's buffer would be taken from the heap in
    // every frame that lines them up; the floor holds a few dozen, which an insertion sort sorts as quickly.
    auto& floor = lab().m_floor;
    for (std::size_t sorted = 1; sorted < floor.size(); ++sorted) {
        for (std::size_t place = sorted; place > 0 && floor[place - 1]->level() < floor[place]->level(); --place)
            std::swap(floor[place - 1], floor[place]);
    }
    // Both hand out cells in the order of the floor, so the sorting has to come first.
    lineUpOrdinary();
    lineUpSummoners();
}

void LobbyZombieLab::lineUpOrdinary() {
    // Rounded up, so 9 zombies need 3 rows. Those still arriving are counted too, which keeps room
    // for them although they get no cell yet.
    const int rows = (countOrdinary(lab()) + lineColumns - 1) / lineColumns;
    if (rows == 0)
        return;
    const Band band = m_graphics->m_isWide ? wideLineUp : tallLineUp;
    const float rowHeight = (m_graphics->m_height - floorLine(band.unused)) / static_cast<float>(rows);
    int cell = 0;
    for (const auto& zombie : lab().m_floor) {
        const bool arriving = zombie->m_state == Zombie::State::Appearing || zombie->m_state == Zombie::State::AtDoor;
        if (!isOrdinary(*zombie) || arriving)
            continue;
        const int row = cell / lineColumns;
        if (zombie->canBePickedUp()) {
            sendTo(*zombie, {columnX(cell % lineColumns, lineColumns),
                             floorLine(band.depth) + rowHeight * (static_cast<float>(row) + 0.5f)});
        }
        // A zombie that cannot be picked up just now is not moved but still uses its cell, so the
        // others do not close in on its place.
        ++cell;
    }
}

void LobbyZombieLab::lineUpSummoners() {
    // Zero only when the loop finds nobody to place, so columnX is not called with zero columns.
    const int count = static_cast<int>(lab().m_floor.size()) - countOrdinary(lab());
    int cell = 0;
    for (const auto& zombie : lab().m_floor) {
        if (!isOrdinary(*zombie) && zombie->canBePickedUp())
            sendTo(*zombie, {columnX(cell++, count), floorLine(summonerDepth)});
    }
}

// Those that the player may be aiming at stay where they are.
void LobbyZombieLab::sendTo(Zombie& zombie, rt::Vec2 place) {
    const bool aimedAt = m_dragged && m_dragged->level() == zombie.level();
    if (!aimedAt && zombie.m_pos != place)
        zombie.startMove(Zombie::State::Move, place, walkSeconds);
}

// Called when a standing zombie's idle animation ends, so a crowded one gets one chance to move in
// each loop. The first neighbour found within 60 units on both axes decides the direction, and a
// coin the axis.
void LobbyZombieLab::stepAside(Zombie& zombie) {
    if (userData().m_options.autoLineUp || zombie.m_pos.y <= floorLine(summonerDepth))
        return;
    const float room = px(elbowRoom);
    const auto crowder = std::ranges::find_if(lab().m_floor, [&](const auto& other) {
        const rt::Vec2 apart = other->m_pos - zombie.m_pos;
        return other.get() != &zombie && std::abs(apart.x) < room && std::abs(apart.y) < room;
    });
    if (crowder == lab().m_floor.end())
        return;

    const rt::Rect floor = floorRect();
    rt::Vec2 target = zombie.m_pos;
    if (coinFlip())
        target.x = stepAway(target.x, (*crowder)->m_pos.x, room / 2, floor.x, floor.x + floor.width);
    else
        target.y = stepAway(target.y, (*crowder)->m_pos.y, room / 2, floor.y, floor.y + floor.height);
    target = checkPos(target);
    target.y = std::max(target.y, floorLine(steppedAsideLeastDepth));
    zombie.startMove(Zombie::State::Move, target, walkSeconds);
}
