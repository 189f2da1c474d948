#pragma once

#include "engine/core/WeakPtr.h"
#include "engine/graphics/VXUICanvas.h"

class PlayerInfo;

// Presents a unit that the player has just obtained, over the whole screen.
class Summon : public VXUICanvas {
public:
    enum class Motion { Idle = 0, Attack = 4, Victory = 24 };

    void start(PlayerInfo* unit);
    // True in the frame in which it ends.
    bool draw();
    // A tap skips to the next step.
    void doButtonSummonCanvas();

    // The card: the unit and its loaded animation.
    void setHeroInfo(PlayerInfo* unit);
    void releaseHeroInfo();
    void setPlayerAni(Motion motion);
    // A null ticker is the card's own, and a negative costume the unit's.
    void drawHeroAni(rt::Vec2 point, float size, VXTicker* ticker = nullptr, int costume = -1);

private:
    static constexpr int maxStars = 5;

    enum class Step { Flash, Arrival, Shown, Exit };

    bool drawStep();
    void drawFlash();
    void drawFigure();
    void drawNameCard();
    void drawStars();
    void reveal();
    void leave();
    float figureSize() const;
    bool isMirrored() const;
    int motionRow() const;
    void advanceMotion(VXTicker& clock);

    WeakPtr<PlayerInfo> m_unit;
    VXAnimationInfo* m_unitAni = nullptr;
    VXTicker m_heroTicker;
    Motion m_motion = Motion::Idle;
    int m_motionStep = 0;
    int m_playsDone = 0;

    rt::Vec2 m_position;
    VXTicker m_stageTicker;
    VXTicker m_arrivalTicker;
    VXTicker m_newMarkTicker;
    std::array<VXTicker, maxStars> m_starTickers;
};
