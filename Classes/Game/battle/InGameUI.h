#pragma once

#include "engine/graphics/VXUICanvas.h"

// The battle's HUD. TODO(#5): all of it.
class InGameUI : public VXUICanvas {
public:
    static InGameUI* Instance();
};
