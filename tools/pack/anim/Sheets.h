#pragma once

#include "tools/pack/anim/Animation.h"
#include "tools/pack/anim/Bitmap.h"

namespace pack {

class Cache;

struct SheetPlace {
    int sheet = 0;
    int index = 0;
};

struct Sheets {
    std::vector<rt::Bytes> files;   // .gid
    std::vector<SheetPlace> places; // by image number
};

Bitmap renderCached(const Picture& picture, const Cache& cache);

// Draws the images and packs them into as many sheets as they need. Equal pixels are stored once.
Sheets packSheets(const std::vector<Image>& images, const Cache& cache);

} // namespace pack
