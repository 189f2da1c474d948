#pragma once

#include "runtime/Geometry.h"

#include <optional>

// One scroll list, owned by its screen. Its position is where item 0 is drawn: `start` at the top of the list, and
// less as it scrolls toward the end.
struct SCROLL {
    float backSpeed = 0; // pixels a frame
    int start = 0;
    int range = 0;
    int margin = 0;
    float target = 0;
    float shown = 0; // eases toward the target
    int dragStart = 0;
    bool backMoving = false;
    int count = 0;
    int backTarget = 0;
    int itemSize = 0;
    int gap = 0;
    int visibleLength = 0;
    int snappedItem = 0;
    bool snap = false;
    bool movedFast = false; // its buttons then cancel the touch instead of firing
    rt::Rect view;          // its buttons react only in here; the owner sets it after every setScroll
    float speedFactor = 0;
    float lastTarget = 0;

    int pitch() const { return itemSize + gap; }
    int end() const { return start - range; }
    // The position at which this item is the first one shown.
    int positionOf(int item) const { return start - item * pitch(); }
};

enum class ScrollForm {
    Coasting, // scrolls until its last item is in view
    Dragged,  // scrolls until its last item is the first shown; neither flings nor back moves carry it
};

struct ScrollLayout {
    int count = 0;
    int start = 0;
    int itemSize = 0;
    int gap = 0;
    int margin = 0; // how far it can be pulled beyond either end
    int visibleLength = 0;
    std::optional<int> flingDivisor; // larger makes flings slower; 70 × the scale unless given
    bool snap = false;               // it comes to rest on its most visible item
    float speedFactor = 1;
    ScrollForm form = ScrollForm::Coasting;
};

// Two lists on one screen each take one of the two touch areas.
enum class ScrollArea { First, Second };

struct ScrollAreas {
    rt::Rect first{-1, -1, -1, -1};
    rt::Rect second;
    ScrollArea dragged = ScrollArea::First; // where the latest drag began
};

// The one drag, which all lists share.
struct ScrollDrag {
    ScrollAreas areas;
    ScrollAreas savedAreas;
    bool running = false;
    rt::Vec2 offset;
    rt::Vec2 velocity; // pixels a frame
    int flingDivisor = 1;
};
