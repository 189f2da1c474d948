#pragma once

#include "engine/graphics/VXTicker.h"

#include <array>

// The buttons beside the zombie lab that advertise the shop's packages.
struct OfferColumn {
    static constexpr int laterEventCount = 3;

    int laterEvent = 0; // which of the later event offers has the button
    bool firstOfferUnseen = true;
    float x = 0;
    float targetX = 0;
    std::array<VXTicker, 3> tickers;
};
