/*
 * Integer arithmetic on ratios, and random draws measured against them.
 */
#include "Game/data/Ratio.h"

#include "engine/core/VXExcel.h"
#include "engine/core/VXRandomUtility.h"

VXInteger applyRatio(const VXInteger& value, int ratio) {
    // Multiplying first keeps the precision: 55 at 2500 is 137500 / 10000 = 13, where dividing
    // first would give 0.
    return value * ratio / ratioOne;
}

VXInteger roundDownToTens(const VXInteger& price) {
    return price - price % VXInteger(10);
}

int rollRatio() {
    return VXRandomUtility::getRandomIntValue(0, ratioOne - 1);
}

bool rollChance(int chance) {
    return rollRatio() < chance;
}

bool rollPercent(int percent) {
    return VXRandomUtility::getRandomIntValue(0, percentOne - 1) < percent;
}

int drawWeightedRow(const VXExcel& table, int weightColumn) {
    const int draw = rollRatio();
    std::int64_t total = 0;
    for (int row = 0; row < table.m_rows; ++row) {
        total += table.getInt(row, weightColumn);
        // With weights 3000 and 5000, a draw of 3000 picks row 1, and 8000 or more picks none.
        if (draw < total)
            return row;
    }
    return -1;
}
