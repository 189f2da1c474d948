#pragma once

#include "Game/units/Player.h"
#include "Game/units/Wave.h"

// Rises out of the street, lets out one wave of hardened zombies and sinks again.
class PlayerEventZombieGate : public Player {
public:
    void paint() override {}
    void prePaint() override;
    void postPaint() override;
    void setMotion(Motion motion) override;

    // Rises at that place, out of the army's reach, to let out a copy of the wave.
    void open(const WAVE_INFO& wave, rt::Vec2 place);

    WAVE_INFO m_wave;
    float m_exitTime = 0;

private:
    void beginWave();
    void procWave();
    void releaseEnemy();
};
