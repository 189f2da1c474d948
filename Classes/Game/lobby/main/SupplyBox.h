#pragma once

#include "engine/graphics/VXTicker.h"

// The gift that waits in the zombie lab at noon and in the evening.
struct SupplyBox {
    enum class Window { None, Noon, Evening };

    static constexpr int noonHour = 12;
    static constexpr int eveningHour = 19;

    Window window = Window::None;
    bool available = false;
    VXTicker ticker;
};
