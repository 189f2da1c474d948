#pragma once

#include "Game/units/links/BattlefieldLink.h"
#include "runtime/Geometry.h"

#include <string_view>

class FX;

constexpr float toSeconds(auto milliseconds) {
    constexpr float millisecondsPerSecond = 1000;
    return static_cast<float>(milliseconds) / millisecondsPerSecond;
}

// The running battle as its units see it.
namespace battlefield {

// The link that the battle has installed, or until then a silent one. Installing null brings the silent one back.
BattlefieldLink& battle();
void setBattle(BattlefieldLink* link);

// These two exist for as long as any unit does.
PlayerManager& units();
MapView& map();

// Units look for targets only from the start of play to its end.
bool isFighting();
bool isHeroBattle();
// The modes in which no skill shelters a hero, and no locked motion puts off a death.
bool isDuel();
// The modes in which units look for targets in every frame.
bool searchesEveryFrame();

// A text object of a frame of the HUD's animation, drawn at a point of the screen.
struct FloatingText {
    VXAnimationInfo* ani = nullptr;
    int row = 0;
    int frame = 0;
    int textObject = 0;
    std::string_view text;
    rt::Vec2 point;
    bool posed = false; // played by a ticker, and so where its last draw put it
    rt::Size plate;     // at size 1, which the text lies on
};

// Where the text lies, at the current animation size.
rt::Rect floatingTextBox(const FloatingText& text);

// Null until they are loaded.
VXAnimationInfo* hudAni();
VXAnimationInfo* hitAni();

// An effect that plays a row once at a point of the map; a null animation is the default one. Null when there is no
// room for it, or no such row.
FX* addEffect(VXAnimationInfo* ani, int row, rt::Vec2 pos, float size = 1);
// The same for a row as frame values name it: -n is row n of `own`.
FX* addNamedEffect(VXAnimationInfo* own, int rowValue, rt::Vec2 pos, float size);
// A row of the default animation, looping for that many seconds.
FX* addTimedEffect(int row, rt::Vec2 pos, float seconds);

// The zoom or shake that a frame asks for, if any.
void moveCamera(const ANIFRAME& frame, float loadScale);
void playSound(int id);
// From the shared engine, both ends included.
int roll(int min, int max);

} // namespace battlefield
