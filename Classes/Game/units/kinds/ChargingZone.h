#pragma once

#include "Game/units/Player.h"

// A trap on the ground that charges on its first attack's timer and then goes off by itself.
class ChargingZone : public Player {
public:
    void paint() override;

protected:
    // Counts the timer down once more than procPlayer does; the tables' times allow for that. True when it goes off.
    bool charge();
    // One frame of the discharge on that clock. True at the end of its row, after which both are ready for another.
    bool discharge(VXTicker& clock);

    static constexpr int dischargeRow = 2;
};
