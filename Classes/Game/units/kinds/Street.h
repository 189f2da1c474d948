#pragma once

#include "Game/units/Battlefield.h"
#include "Game/units/Player.h"
#include "Game/units/PlayerManager.h"
#include "Game/units/UnitIds.h"
#include "engine/graphics/VXGraphics.h"

// What several of the special kinds do to the battle, or ask of it.
namespace street {

// A length of the 720 × 1280 design on this screen.
inline float scaled(float length) {
    return length * VXGraphics::Instance()->m_scale;
}

bool inTutorial();
bool rollPercent(int chance);

// At the stage's level and strength. Null when the field is full.
Player* addStageEnemy(int id, PlayerManager::Place pos = {});
// A truck that unloads its zombies whatever the army does.
void callTruck();
// The banner and the hero's fright that announce more zombies.
void raiseAlarm();
void showHeroEmoticon(int row);

// Whether x lies strictly inside the area, unscaled, of something that stands at `originX`.
inline bool covers(const HITRECT& area, float originX, float x) {
    const float left = originX + area.x;
    return x > left && x < left + area.width;
}

} // namespace street
