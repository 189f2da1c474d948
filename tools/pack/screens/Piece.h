#pragma once

#include "tools/pack/anim/Animation.h"
#include "tools/pack/screens/Line.h"

namespace pack {

// An object on its way into a frame: it has no number in the sheet yet, and perhaps none in the frame.
struct Piece {
    // A box around the pivot whose edges and middle look the same all along, further than `corner` from its ends.
    struct Slicing {
        int width = 0;
        int height = 0;
        int corner = 0;
    };

    Location where;
    Object object;
    Costumes looks{};
    std::optional<Slicing> slicing{};
    // Several pieces that must act as one object.
    std::vector<Piece> parts{};

    std::optional<int> number{};
    std::string name{};
    std::string parent{};

    // Moves it from the space of a group into the space around the group.
    void placeWithin(const Object& group);

    // Nine images or three that stretch to its size, if that is possible and saves texture; else just itself.
    std::vector<Piece> sliced() const;
};

bool canFlatten(const std::vector<Piece>& pieces);
// One image of them all.
Picture flatten(const std::vector<Piece>& pieces);

Area placedWithin(Area area, const Object& group);

} // namespace pack
