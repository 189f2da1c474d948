#pragma once

#include "engine/graphics/VXImage.h"

#include <string>
#include <vector>

// An image sheet, as read from a ".gid" file; one slot of the sheet cache.
class VXGid {
public:
    // Which images of a sheet of separate images get a texture: one by its number, or one of these.
    static constexpr int allImages = -1;
    static constexpr int noImages = -2;

    // Replaces the images with those of a file. Any bytes are safe; what is not a sheet gives no images.
    void read(rt::ByteView file, int texturesFor = allImages);

    bool isPacked() const { return kind == packedKind; }
    int imageCount() const { return static_cast<int>(images.size()); }
    // Null outside the sheet.
    VXImage* image(int index) { return index >= 0 && index < imageCount() ? &images[index] : nullptr; }
    const VXImage* image(int index) const { return index >= 0 && index < imageCount() ? &images[index] : nullptr; }

    std::vector<VXImage> images;
    std::string name;
    bool loaded = false;
    bool locked = false;
    int kind = 0;
    int packedWidth = 0;
    int packedHeight = 0;
    std::uint8_t sheetFlag = 0;
    float scale = 1;
    int loadCount = 0;
    std::vector<rt::Rect> rectangles; // of each image in the packed texture

private:
    static constexpr int packedKind = 1;
};
