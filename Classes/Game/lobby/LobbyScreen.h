#pragma once

#include "engine/graphics/VXUICanvas.h"

// One menu of the main lobby, which calls `init` whenever the player enters it.
class LobbyScreen : public VXUICanvas {
public:
    // Once a frame. It is not `active` under a popup of the main lobby, and then registers no button or back action.
    virtual void drawMain(bool active) = 0;
};
