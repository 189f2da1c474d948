#pragma once

#include "engine/graphics/ScopedState.h"

// A vertical list of equal rows across the screen. Its buttons take it as their `scroll`.
struct RowList : SCROLL {
    // Rows of that height from `top` on. The list is seen and dragged over its visible length and `overhang` more.
    void layOut(int rows, float rowHeight, float top, float length, float overhang = 0) {
        constexpr float pullMargin = 100;
        VXGraphics* g = VXGraphics::Instance();
        g->setScroll(this, {.count = rows,
                            .start = static_cast<int>(top),
                            .itemSize = static_cast<int>(rowHeight),
                            .margin = static_cast<int>(pullMargin * g->m_width / rt::designWidth),
                            .visibleLength = static_cast<int>(length)});
        view = {0, top, g->m_width, length + overhang};
        if (area == ScrollArea::First)
            g->setScrollRect(view);
        else
            g->setScrollRect2(view);
    }

    // Advances the list and, clipped to it, calls drawRow(index, y of the row's middle) for each row in view.
    template <typename DrawRow>
    void draw(bool active, DrawRow drawRow) {
        VXGraphics* g = VXGraphics::Instance();
        const ScopedClip clip(g, view);
        g->getScrollPos(this, active, area);
        const float halfRow = static_cast<float>(itemSize) / 2;
        for (int row = 0; row < count; ++row) {
            const auto y = static_cast<float>(g->getScrollMenuPos(this, row));
            if (y - halfRow > view.y + view.height)
                break;
            if (y + halfRow >= view.y)
                drawRow(row, y);
        }
    }

    ScrollArea area = ScrollArea::First;
};
