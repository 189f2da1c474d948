#pragma once

#include "engine/graphics/ScopedState.h"
#include "engine/graphics/VXUICanvas.h"

// One frame of a popup that the canvas has opened with `showPopup`: only the buttons that `draw` registers react, and
// all is drawn at the popup's size and alpha. True in the frame in which the popup has closed.
//
//     if (drawPopupFrame(*this, [&] { drawWindow(); drawButtons(); }))
//         setState(View::List);
template <typename Draw>
[[nodiscard]] bool drawPopupFrame(VXUICanvas& canvas, Draw draw) {
    VXGraphics* g = canvas.m_graphics;
    g->resetButton();
    {
        const ScopedAniSize size(g, canvas.m_popupScale);
        const ScopedAlpha alpha(g, canvas.m_popupScale);
        draw();
    }
    return canvas.getPopupScale();
}
