#pragma once

#include "tools/pack/anim/Animation.h"

namespace pack {

class Catalog;
class Figure;

// A figure's animation: every row of its layout, with the values and areas that the battle reads.
// The catalog gives the numbers of the sounds and of the shared rows that the figure names.
Animation animate(const Figure& figure, const Catalog& catalog);

} // namespace pack
