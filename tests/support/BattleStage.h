#pragma once

#include "Game/battle/GameManager.h"
#include "Game/data/units/PlayerInfo.h"
#include "Game/units/Player.h"
#include "Game/units/PlayerManager.h"
#include "tests/support/TestGraphics.h"

#include <functional>

namespace test {

using Stats = std::vector<std::pair<UnitStat, VXInteger>>;

// A unit as a test wants it. Beyond `stats` it has 1000 HP, 100 attack, size 1, and only its first attack switched on.
struct UnitPlan {
    float x = 0;
    bool enemy = false;
    int id = 0;                     // 0: a plain zombie or soldier
    std::optional<DataKind> kind{}; // none: by its side
    VXAnimationInfo* ani = nullptr; // null: BattleStage::fighter
    Stats stats{};
};

// A normal stage in play with nobody on it: no waves, no HUD and a camera that shows the world as it is. Its
// animations are blank and made here, unless it has the real content. The random numbers are the same in every run.
class BattleStage : public TestGraphics {
public:
    static constexpr float mapWidth = 3000;
    // Every row of a blank animation has this many key frames of this length.
    static constexpr int framesPerRow = 4;
    static constexpr float rowSeconds = 0.4f;

    explicit BattleStage(Content content = Content::None);
    ~BattleStage();

    // Loads a blank animation under that name, which spawns from the tables then find too.
    VXAnimationInfo* addAni(std::string_view name, int rowCount = 28);
    // With a body from -20 to 20, a reach of 100 each way for every slot, a walking step of 100 to the right, and a
    // plain hit on one target halfway through each strike row of the zombie layout.
    VXAnimationInfo* addFighterAni(std::string_view name);
    static void addArea(VXAnimationInfo* ani, int row, int frame, AreaType type, float left, float right);
    static void setValue(VXAnimationInfo* ani, int row, int frame, FrameValue which, int value);
    // Replaces the frame's areas by one from -100 to 100.
    static void setHit(VXAnimationInfo* ani, int row, int frame, AttackType type, int count = 1,
                       AreaType area = AreaType::Plain);

    // Puts an idle unit on the field and into its side's list, with the zombie layout's attack rows.
    Player& add(const UnitPlan& plan);
    template <typename Kind>
    Kind& addAs(const UnitPlan& plan) {
        return static_cast<Kind&>(place(*m_ownUnits.emplace_back(std::make_unique<Kind>()), plan));
    }

    // One frame of units, projectiles, effects and texts.
    void step();
    void run(float seconds);
    // False when it has not come true within the time.
    bool runUntil(const std::function<bool()>& done, float seconds = 10);

    GameManager& battle;
    PlayerManager* units = nullptr;
    VXAnimationInfo* fighter = nullptr;

private:
    void addSharedAnimations();
    Player& place(Player& unit, const UnitPlan& plan);

    std::vector<std::unique_ptr<Player>> m_ownUnits;
};

// A buff that never fails its chance.
BuffInfo buffOf(BuffType type, int amount, int durationMs = 1000, BuffTarget target = BuffTarget::Opponents);

} // namespace test
