#pragma once

#include "engine/graphics/VXTicker.h"

#include <array>

// The frames of an offer's popup.
struct OfferPoster {
    static constexpr int noPackage = -1;

    int picture = 0;
    int closeButton = 0;
    int shopButton = 0;
};

// The buttons beside the zombie lab that advertise the shop's packages.
struct OfferColumn {
    static constexpr int laterEventCount = 3;
    static constexpr int badgeCount = 3; // the first offer, an event and a limited one

    int laterEvent = 0; // which of the later event offers has the button
    bool firstOfferUnseen = true;
    float x = 0;
    float targetX = 0;
    std::array<VXTicker, badgeCount> tickers;
};
