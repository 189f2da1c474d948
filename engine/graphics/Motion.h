#pragma once

// An offset that swings back and forth between shrinking bounds.
struct BOUNCE {
    enum class Direction { Falling, Rising };

    float amplitude = 0;
    float step = 0;
    float offset = 0;
    Direction direction = Direction::Falling;
    bool active = false;
};

// A panel's position on its way to a target: it accelerates and may bounce there, or eases along `progress`.
struct MOVINGPOPUP {
    enum class Mode { Stop, Bounce };
    enum class Phase { MovingToBounce, Bouncing, MovingToStop };

    Phase phase = Phase::MovingToBounce;
    float position = 0;
    float frameCounter = 0;
    float target = 0;
    float start = 0;
    float speed = 0;
    BOUNCE bounce;
    bool moving = false;
    bool finished = false;
    bool decreasing = false;
    Mode mode = Mode::Stop;
    float rate = 0;
    float progress = 0; // 0 to 1
};
