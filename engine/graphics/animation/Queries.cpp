/*
 * Answers questions about loaded animations and edits their objects and areas in place. When a
 * row, frame, object or area is missing, the caller gets null, zero or a marker value, and most
 * look-ups report the miss. Object positions and area measures are multiplied by the current
 * animation size, while hit rectangles come back as they are stored. Edits change the animation
 * itself, so they show wherever it is drawn.
 */
#include "engine/graphics/VXGraphics.h"

#include "engine/graphics/animation/Painter.h"
#include "engine/graphics/animation/Require.h"

#include <algorithm>

namespace {

void scale(HITRECT& rect, float factor) {
    for (float* length : {&rect.x, &rect.y, &rect.width, &rect.height, &rect.centerX, &rect.centerY})
        *length *= factor;
}

// Edits the object with this index in every frame of the row that has it.
template <typename Edit>
void editThroughRow(VXAnimationInfo* ani, int row, int object, Edit edit) {
    const ANIROW* found = ani::requireRow(ani, row);
    // A missing row skips the loop; a frame without the object is reported and passed over.
    for (int frame = 0; found && frame < found->frameCount(); ++frame) {
        if (VXAniObjInfo* target = ani::requireObject(ani, row, frame, object))
            edit(*target);
    }
}

} // namespace

float VXGraphics::getObjX(const VXAnimationInfo* ani, int row, int frame, int object) const {
    return getObjPos(ani, row, frame, object, {}).x;
}

float VXGraphics::getObjY(const VXAnimationInfo* ani, int row, int frame, int object) const {
    return getObjPos(ani, row, frame, object, {}).y;
}

rt::Vec2 VXGraphics::getObjPos(const VXAnimationInfo* ani, int row, int frame, int object, rt::Vec2 point) const {
    const VXAniObjInfo* found = ani::requireObject(ani, row, frame, object);
    // The point is added to the marker as well, so compare with noObjectPosition only after
    // passing a zero point, as getObjX and getObjY do.
    return (found ? found->stored.position * m_aniState.size : rt::Vec2{noObjectPosition, noObjectPosition}) + point;
}

rt::Vec2 VXGraphics::getObjPos(const VXAnimationInfo* ani, int row, int frame, int object) const {
    return getObjPos(ani, row, frame, object, {m_centerX, m_centerY});
}

const HITRECT* VXGraphics::getHitRect(const VXAnimationInfo* ani, int row, int frame, AreaType type,
                                      bool mirrored) const {
    const AREAINFO* area = getAreaByType(ani, row, frame, type);
    return area ? &area->facing(mirrored) : nullptr;
}

// The side follows the current animation flip and the last argument is not read; getHitRect takes
// the side from its caller instead.
const HITRECT* VXGraphics::getHitRectByIdx(const VXAnimationInfo* ani, int row, int frame, int area, bool) const {
    const AREAINFO* found = getArea(ani, row, frame, area);
    return found ? &found->facing(m_aniState.flip) : nullptr;
}

const HITRECT& VXGraphics::requireHitRect(const VXAnimationInfo* ani, int row, int frame, int area) const {
    static constexpr HITRECT empty;
    const HITRECT* found = getHitRectByIdx(ani, row, frame, area);
    // A missing row or frame was reported inside the look-up, so only a missing area is reported
    // here.
    if (!found && ani && ani->hasFrame(row, frame))
        rt::contentMiss("animation {} row {} frame {} area {}", ani->name, row, frame, area);
    return found ? *found : empty;
}

const AREAINFO* VXGraphics::getAreaByType(const VXAnimationInfo* ani, int row, int frame, AreaType type) const {
    const ANIFRAME* found = ani::requireFrame(ani, row, frame);
    if (!found)
        return nullptr;
    // The first area of the type wins; having none is no miss and gives a plain null.
    const auto area = std::ranges::find(found->areas, type, &AREAINFO::type);
    return area == found->areas.end() ? nullptr : &*area;
}

const AREAINFO* VXGraphics::getArea(const VXAnimationInfo* ani, int row, int frame, int area) const {
    const ANIFRAME* found = ani::requireFrame(ani, row, frame);
    return found && ani->hasArea(row, frame, area) ? &found->areas[area] : nullptr;
}

float VXGraphics::getAreaX(const VXAnimationInfo* ani, int row, int frame, int area) const {
    const AREAINFO* found = getArea(ani, row, frame, area);
    return found ? found->x1 * m_aniState.size : noAreaValue;
}

float VXGraphics::getAreaY(const VXAnimationInfo* ani, int row, int frame, int area) const {
    const AREAINFO* found = getArea(ani, row, frame, area);
    return found ? found->y1 * m_aniState.size : noAreaValue;
}

float VXGraphics::getAreaW(const VXAnimationInfo* ani, int row, int frame, int area) const {
    const AREAINFO* found = getArea(ani, row, frame, area);
    // With corners at 10 and 30 and a size of 2 the width is 40. The marker is not scaled.
    return found ? (found->x2 - found->x1) * m_aniState.size : noAreaValue;
}

float VXGraphics::getAreaH(const VXAnimationInfo* ani, int row, int frame, int area) const {
    const AREAINFO* found = getArea(ani, row, frame, area);
    return found ? (found->y2 - found->y1) * m_aniState.size : noAreaValue;
}

void VXGraphics::setAreaByScale(AREAINFO* area, float factor) {
    if (!area)
        return;
    // Works on the stored values, so calls add up: a factor of 2 given twice makes the lengths
    // four times as long.
    scale(area->drawn, factor);
    scale(area->mirrored, factor);
    for (float* corner : {&area->x1, &area->y1, &area->x2, &area->y2})
        *corner *= factor;
}

int VXGraphics::getFrameInfo(const VXAnimationInfo* ani, int row, int frame, FrameValue which) const {
    // A quiet look-up: what is missing gives 0 without a report. The cast also turns a negative
    // `which` away.
    const ANIFRAME* found = ani ? ani->findFrame(row, frame) : nullptr;
    return found && static_cast<std::size_t>(which) < found->values.size() ? found->value(which) : 0;
}

float VXGraphics::getAniPlayTime(const VXAnimationInfo* ani, int row) const {
    const ANIROW* found = ani::requireRow(ani, row);
    if (!found)
        return 0;
    float units = 0;
    for (const ANIFRAME& frame : found->frames)
        units += static_cast<float>(frame.value(FrameValue::Length));
    // Lengths of 100 and 50 with an interval of 25 give 6.
    return units / m_frameInterval;
}

void VXGraphics::setObjStr(VXAnimationInfo* ani, int row, int frame, int object, std::string_view text) {
    // Lasts for one draw, since drawText prefers this text and clears it afterwards.
    if (VXAniObjInfo* found = ani::requireObject(ani, row, frame, object))
        found->oneDrawText = text;
}

void VXGraphics::setObjStrAllFrame(VXAnimationInfo* ani, int row, int object, std::string_view text) {
    editThroughRow(ani, row, object, [&](VXAniObjInfo& target) {
        // Stays until it is replaced. The parameter record changed below may be shared, and then
        // other objects with the same index change too.
        target.text = text;
        if (ANIPARAM* param = ani->findParam(target.param))
            param->second = noAniIndex;
    });
}

VXImage* VXGraphics::getImage(const VXAnimationInfo* ani, int row, int frame, int object) {
    const VXAniObjInfo* found = ani::requireObject(ani, row, frame, object);
    VXGid* sheet = found && found->isImage() ? ani::Painter(*this).sheetOf(*ani, *found) : nullptr;
    return sheet ? sheet->image(found->item) : nullptr;
}

VXImage* VXGraphics::getImage(std::string_view sheet, int image) {
    VXGid* found = m_sheets.at(m_sheets.find(sheet));
    return found ? found->image(image) : nullptr;
}

void VXGraphics::changeImageOneAnimation(VXAnimationInfo* ani, int row, int oldList, int newList, int oldItem,
                                         int newItem) {
    ANIROW* found = ani::requireRow(ani, row);
    if (!found)
        return;
    for (ANIFRAME& frame : found->frames) {
        for (VXAniObjInfo& object : frame.objects) {
            // List and item must both match, so other pictures from the same sheet stay. The new
            // pair is not checked here; a list without a slot is caught when the object is drawn.
            if (object.kind == AniObjKind::SwappableImage && object.list == oldList && object.item == oldItem) {
                object.list = newList;
                object.item = newItem;
            }
        }
    }
}

void VXGraphics::changeImageOneAnimationByObjIdx(VXAnimationInfo* ani, int row, int object, int item) {
    // The kind is not checked: for a nested frame the item holds row and frame, for a linked
    // sub-animation the row.
    editThroughRow(ani, row, object, [item](VXAniObjInfo& target) { target.item = item; });
}
