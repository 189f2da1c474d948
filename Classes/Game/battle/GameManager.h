#pragma once

#include "engine/graphics/VXUICanvas.h"

// The battle; its state is a BattleState. TODO(#5): all of it.
class GameManager : public VXUICanvas {
public:
    static GameManager* Instance();

    void drawGameLoading() {}
};
