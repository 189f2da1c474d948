#pragma once

#include "runtime/Geometry.h"

class VXGraphics;
struct VXAnimationInfo;

// A timer face from the timer row of `ani`: a green pie of `sweep` degrees under its ring, with the seconds left.
void drawCountdown(VXGraphics* g, VXAnimationInfo* ani, rt::Vec2 centre, float radius, int sweep, int secondsLeft);
