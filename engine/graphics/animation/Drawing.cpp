/*
 * Draws animations by row, by frame, by single object or as a tiled background. Each call first
 * resolves what it was asked for, then leaves the work to ani::Painter, or to addVertices() for
 * tiles. The ticker carries the playback position from one call to the next, and the boolean
 * results tell the caller whether the row has ended.
 */
#include "engine/graphics/VXGraphics.h"

#include "engine/graphics/animation/Painter.h"
#include "engine/graphics/animation/Require.h"

#include <algorithm>
#include <cmath>

namespace {

// The tiles along one axis that cover the screen.
struct TileRun {
    float first = 0;
    int count = 0;
};

TileRun tileRun(float start, float tile, float screen) {
    // Moves the start by whole tiles, so the pattern does not shift on screen. With a tile of 100
    // and a screen of 480, a start of 250 becomes -50, and floor((50 + 480 + 50) / 100) + 1 gives
    // 6 tiles, the last at 450.
    if (start > tile / 2 || start < -2 * tile)
        start -= tile * (std::floor(start / tile) + 1);
    const float count = std::floor((tile / 2 + screen - start) / tile) + 1;
    // The limit is applied while the count is still a float, because a tiny tile could give a
    // number that an int cannot hold.
    return {start, count > 0 ? static_cast<int>(std::min<float>(count, VXGraphics::maxSprites)) : 0};
}

// A frame-by-frame row without frames ends at once, but like any other not during the pause.
bool endsAtOnce(const VXAnimationInfo* ani, int row, bool paused) {
    const ANIROW* empty = ani ? ani->findRow(row) : nullptr;
    // During the pause only an existing frame-by-frame row keeps waiting; a row that does not
    // exist still counts as ended.
    return !(paused && empty && !empty->keyFrames);
}

} // namespace

void VXGraphics::setAniParts(int index, int value) {
    if (index >= 0 && index < std::ssize(m_aniParts))
        m_aniParts[index] = value;
}

bool VXGraphics::drawAni(VXAnimationInfo* ani, float x, float y, int row, VXTicker* ticker, bool draw) {
    return drawAni(ani, {x, y}, row, ticker, draw);
}

bool VXGraphics::drawAni(VXAnimationInfo* ani, rt::Vec2 point, int row, VXTicker* ticker, bool draw) {
    ANIROW* found = ani::requireRow(ani, row);
    // Such a row is not drawn here: it reports its end and leaves the ticker as it was, newFrame
    // included.
    if (found && found->tiled && ani->layer.tiled)
        return true;
    ticker->newFrame = false;
    if (!found)
        return endsAtOnce(ani, row, m_aniState.paused);
    return ani::Painter(*this).playRow({*ani, point, ticker}, *found, draw);
}

bool VXGraphics::drawAniCenter(VXAnimationInfo* ani, int row, VXTicker* ticker) {
    return drawAni(ani, m_centerX, m_centerY, row, ticker);
}

bool VXGraphics::drawAniReverce(VXAnimationInfo* ani, float x, float y, int row, VXTicker* ticker) {
    const ANIROW* found = ani::requireRow(ani, row);
    if (!found)
        return !(m_aniState.paused && ani && ani->findRow(row));
    const int last = found->frameCount() - 1;
    // A ticker at frame 0 starts from the last frame, 4 in a row of five. The reversing mark keeps
    // a run that has come down to 0 from jumping back to the end.
    if (ticker->frame <= 0 && !ticker->reversing) {
        ticker->reversing = true;
        ticker->frame = last;
    }
    ticker->frame = std::clamp(ticker->frame, 0, last);
    drawAniOneFrame(ani, x, y, row, ticker->frame);
    // During the pause the frame is still drawn, but the ticker stands still and no end is
    // reported.
    return !m_aniState.paused && ani::tickBackwards(*found, *ticker, m_aniState.delay);
}

void VXGraphics::drawAniOneFrame(VXAnimationInfo* ani, float x, float y, int row, int frame, VXTicker* ticker) {
    drawAniOneFrame(ani, {x, y}, row, frame, ticker);
}

void VXGraphics::drawAniOneFrame(VXAnimationInfo* ani, rt::Vec2 point, int row, int frame, VXTicker* ticker) {
    ani::Painter(*this).showFrame(ani, point, row, frame, ticker);
}

void VXGraphics::drawAniOneFrameCenter(VXAnimationInfo* ani, int row, int frame, VXTicker* ticker) {
    drawAniOneFrame(ani, m_centerX, m_centerY, row, frame, ticker);
}

void VXGraphics::drawAniOneObj(VXAnimationInfo* ani, float x, float y, int row, int frame, int object,
                               VXTicker* ticker) {
    drawAniOneObj(ani, {x, y}, row, frame, object, ticker);
}

void VXGraphics::drawAniOneObj(VXAnimationInfo* ani, rt::Vec2 point, int row, int frame, int object, VXTicker* ticker) {
    if (VXAniObjInfo* found = ani::requireObject(ani, row, frame, object))
        ani::Painter(*this).drawObject({*ani, point, ticker}, *found);
}

void VXGraphics::drawAniOneObjCenter(VXAnimationInfo* ani, int row, int frame, int object, VXTicker* ticker) {
    drawAniOneObj(ani, m_centerX, m_centerY, row, frame, object, ticker);
}

void VXGraphics::drawAniOneTiledLayer(VXAnimationInfo* ani, rt::Vec2 point, int row, int frame) {
    const VXImage* image = getImage(ani, row, frame, 0);
    if (!image)
        return;
    const VXAniObjInfo& object = *ani->findObject(row, frame, 0);
    const VXGid* sheet = ani::Painter(*this).sheetOf(*ani, object);
    const float size = m_aniState.size;
    const rt::Size tile{image->width * sheet->scale * size, image->height * sheet->scale * size};
    // Written as a negated test so that NaN leaves here too; tileRun() divides by these sizes.
    if (!(tile.width > 0 && tile.height > 0))
        return;

    const TileRun across = tileRun(point.x - size * ani->layer.width / 2, tile.width, m_width);
    const TileRun down = tileRun(point.y - size * ani->layer.height / 2, tile.height, m_height);
    for (int i = 0; i < std::min(across.count * down.count, maxSprites); ++i) {
        addVertices(sheet, object.item, across.first + static_cast<float>(i % across.count) * tile.width,
                    down.first + static_cast<float>(i / across.count) * tile.height);
    }
}
