#pragma once

#include "engine/core/VXInteger.h"

class VXExcel;

// Chances, factors and bonuses in the tables are whole numbers in 1/10000.
inline constexpr int ratioOne = 10'000;

// Some tables' growths, and the percentages the player is shown, count in whole percent.
inline constexpr int percentOne = 100;
inline constexpr int ratioPerPercent = ratioOne / percentOne;

// A ratio as the percentage that the player is shown.
constexpr double percentOf(int ratio) {
    return ratio / static_cast<double>(ratioPerPercent);
}

constexpr float ratioToFloat(int ratio) {
    return static_cast<float>(ratio) / ratioOne;
}

// value × ratio / 10000, rounded down. Exact, where a float factor would keep only two decimals.
VXInteger applyRatio(const VXInteger& value, int ratio);

// Prices are shown in round numbers.
VXInteger roundDownToTens(const VXInteger& price);

// A draw in 0..9999 from the shared engine.
int rollRatio();
bool rollChance(int chance);
// The same for a chance in whole percent.
bool rollPercent(int percent);

// Draws a row by the weights in that column; -1 when the draw lies beyond their total.
int drawWeightedRow(const VXExcel& table, int weightColumn);
