/*
 * Finds the texture and the source rectangle with which one object of an animation frame is drawn,
 * going from the object to its sheet and then to the image.
 */
#include "tools/drive/Sprites.h"

#include "engine/graphics/VXGraphics.h"

namespace drive {

std::optional<ImageLook> imageLook(const VXAnimationInfo* ani, int row, int frame, int object) {
    const VXAniObjInfo* part = ani ? ani->findObject(row, frame, object) : nullptr;
    if (!part || !part->isImage() || part->list < 0 || part->list >= VXAnimationInfo::maxSheets)
        return std::nullopt;
    const VXGid* sheet = VXGraphics::Instance()->m_sheets.at(ani->sheetSlots[part->list]);
    const VXImage* image = sheet ? sheet->image(part->item) : nullptr;
    if (!image)
        return std::nullopt;
    // Images of a packed sheet share the first one's texture and differ by rectangle.
    if (sheet->isPacked())
        return ImageLook{sheet->images.front().texture.get(), sheet->rectangles[part->item]};
    return ImageLook{image->texture.get(), {0, 0, image->width, image->height}};
}

} // namespace drive
