#pragma once

#include "engine/graphics/VXTicker.h"

#include <cstdint>
#include <string>
#include <string_view>

// A short message on screen, of the battle's HUD or of the lobby.
struct GAME_MSG {
    static constexpr int freeId = -1;

    GAME_MSG() = default;
    GAME_MSG(std::string_view message, int value) : id(value), text(message) { ticker.reset(VXTicker::once); }

    int id = freeId; // the sender's own number
    std::string text;
    VXTicker ticker;
    std::int8_t phase = 0;
    float rise = 0;
    float timer = 0;
};
