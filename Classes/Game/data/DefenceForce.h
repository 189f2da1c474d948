#pragma once

#include "engine/core/GameClock.h"
#include "engine/core/Stat.h"
#include "engine/graphics/VXTicker.h"

#include <array>
#include <string>
#include <vector>

struct VXAnimationInfo;

// A figure that the deploy screen draws at a squad's post.
struct PostFigure {
    std::string aniName;
    int costume = 0;
    float size = 1;
    float speed = 0;

    // Looked up by name, since a battle's release may free it.
    VXAnimationInfo* animation() const;
};

// The soldiers of a squad.
struct DefenceForceUnit {
    static constexpr int maxMembers = 4;

    int id = 0;
    std::vector<PostFigure> members;
};

enum class SquadHeroStat { Price = 1, GoldRate = 4, Count = 5 };

class DefenceForceHero : public Stat {
public:
    DefenceForceHero() { setStat(SquadHeroStat::Count); }

    void init() {}
    void doLevelup(int) {}
    void calBaseStat() {}

    std::uint8_t m_id = 0;
    PostFigure m_figure;
    std::int16_t m_attackRow = 0;
    std::string m_goldRateText;
    std::string m_buffRateText;
    VXInteger m_price;
};

enum class SquadStat { Open, GoldCap, RequiredLevel, JewelPrice, GoldPerHour, Count };

// A squad that earns gold by the hour.
class DefenceForce : public Stat {
public:
    static constexpr int maxZombies = 3;
    static constexpr float hour = app::secondsPerHour;

    DefenceForce();

    void init();
    // One frame; true when the earned gold was counted anew.
    bool proc();
    const std::string& getCanEarnGold();
    // Starts the construction; the player has paid.
    void doOpen();
    // Sets the countdown to the next full hour since the opening.
    void resumeGoldCountdown();

    bool isOpen() const { return getInt(SquadStat::Open) == 1; }

    std::vector<PostFigure> m_zombies;
    int m_pictureRow = 0; // of "armybase"
    int m_index = 0;

    float m_goldCountdown = hour;
    float m_goldPeriod = hour;
    _FILETIME m_openTime{};
    VXInteger m_earnedGold;
    VXInteger m_displayAmount;

    bool m_boostOn = false;
    bool m_boostArmed = false;
    float m_boostCountdown = 0;
    float m_boostFactor = 1;
    VXTicker m_boostTicker;

    int m_unitId = 0;
    const DefenceForceUnit* m_unit = nullptr; // null when the table lacks the id
    DefenceForceHero* m_hero = nullptr;
    int m_heroSlot = -1;

    bool m_buildPhase = false;
    bool m_building = false;
    float m_buildCountdown = 0;
    VXTicker m_openingTicker;

private:
    void procConstruction(float frameTime);
    void procBoost(float frameTime);
};
