#pragma once

#include "engine/graphics/Buttons.h"

class LabInfo;

// One row of a list of researches. Its owner draws the icon.
namespace researchCard {

// All but the icon and the button. Returns where the icon goes.
rt::Vec2 draw(const LabInfo& research, rt::Vec2 point);
// The price of the next level, grey when it is too dear, or the mark of the last level.
void drawButton(const LabInfo& research, rt::Vec2 point, const Action& action, const ButtonOptions& options);

} // namespace researchCard
