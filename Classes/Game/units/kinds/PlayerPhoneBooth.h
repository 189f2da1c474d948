#pragma once

#include "Game/units/Player.h"
#include "Game/units/kinds/HelpBubble.h"

// A booth with a citizen trapped inside. The main hero frees the citizen by standing at it, and the battle is lost
// when it falls. The citizen's part is in PhoneBoothCitizen.cpp.
class PlayerPhoneBooth : public Player, public HelpBubble {
public:
    static constexpr float rescueSeconds = 10;

    enum class BoxState { Intact, Breaking, Broken };
    enum class HumanState { Idle, Walking, Dying, Escaping, EdgeAction0, EdgeAction1 };

    PlayerPhoneBooth();

    void paint() override;
    void drawMotionIdle() override;
    void drawMotionDie() override;
    void drawMotionRemove() override;
    void drawHP() override;
    void drawMapPos() override;
    // Runs the rescue and draws its gauge.
    void checkHero();

    void drawHumanMotion();
    void drawHumanMotionIdle();
    void drawHumanMotionWalk();
    void drawHumanMotionDie();
    void drawHumanMotionEscape();
    // Hammers on the glass a few times.
    void drawHumanMotionEdgeAction0();
    // Sinks down, cowers and gets up again.
    void drawHumanMotionEdgeAction1();
    void drawHelp(rt::Vec2 feet) { drawBubble(*this, feet); }

    BoxState m_boxState = BoxState::Intact;
    bool m_boxHitShown = false;
    VXTicker m_spareTicker;

    int m_humanVariant = 0;
    VXAnimationInfo* m_humanAni = nullptr;
    int m_humanLook = 0;
    HumanState m_humanState = HumanState::Walking;
    VXTicker m_humanTicker;
    rt::Vec2 m_humanPos;        // on the screen
    float m_humanWalkX = 0;     // from the middle of the booth
    bool m_humanFacing = false; // to the right
    bool m_hasTurned = true;    // since the last edge action
    int m_edgeCount = 0;
    bool m_humanGone = false;

    float m_rescueTime = rescueSeconds;
    float m_rescueTotal = rescueSeconds;
    bool m_eventDone = false;
    bool m_rescued = false;

private:
    void playStanding(int row, int hitRow);
    // True when it has faded away.
    bool collapse();
    bool isHeroRescuing(const Player& hero) const;
    void sendHalfTimeEnemies();
    void freeCitizen();

    // From the booth's position.
    rt::Vec2 citizenOffset() const;
    bool playHumanRow(int row);
    void setHumanState(HumanState state, int loopLimit);
    void meetEdge(bool onTheRight);
    void walkAgain();
    void leaveBooth();
};
