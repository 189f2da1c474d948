#pragma once

#include "engine/graphics/DrawState.h"
#include "runtime/Geometry.h"

#include <string>

class PlayerInfo;

// What the party's lists, its panel and the recruit offers show of a unit in the same way.

constexpr Shader greyUnless(bool inColour) {
    return inColour ? Shader::Normal : Shader::Gray;
}

// The name of its rarity, in that rarity's colour.
std::string rarityText(const PlayerInfo& unit);
// The medal for its enchant level, that many pixels above the point.
void drawMedal(const PlayerInfo& unit, rt::Vec2 point, float raise);
