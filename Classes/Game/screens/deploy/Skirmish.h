#pragma once

#include "Game/data/DefenceForce.h"
#include "runtime/Geometry.h"

// The fight at a defence post, which is only for show: zombies run in from the left and fall.
class Skirmish {
public:
    // The squad must outlive it.
    explicit Skirmish(const DefenceForce& squad) : m_squad(&squad) {}

    void restartDefenders();
    void advance();
    // At the middle of the post's row. Running zombies move as they are drawn.
    void draw(rt::Vec2 point, const PostFigure* hero, VXTicker& heroTicker);

private:
    static constexpr int laneCount = 5;

    struct Attacker {
        enum class State { Away, Running, Struck };

        State state = State::Away;
        int kind = 0;
        int row = 0;
        float secondsLeft = 0;
        rt::Vec2 offset;
        VXTicker ticker;
    };

    struct Defender {
        int row = 0;
        VXTicker ticker;
    };

    void sendIn(Attacker& attacker, int lane) const;
    static void strike(Attacker& attacker);
    void drawAttacker(Attacker& attacker, rt::Vec2 point) const;
    void drawDefenders(rt::Vec2 point);

    const DefenceForce* m_squad = nullptr;
    std::array<Attacker, laneCount> m_attackers;
    std::array<Defender, DefenceForceUnit::maxMembers> m_defenders;
};
