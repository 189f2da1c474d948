/*
 * Tells whether a region of a picture is free of translucent texels without visiting them again.
 * The constructor flags each cell that holds one and sums the flags into a table; covers widens
 * its source to whole cells and gets their count from four entries. One translucent texel spoils
 * its whole cell, so an opaque region may be refused.
 */
#include "runtime/render/Opacity.h"

#include "runtime/scene/Image.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

constexpr std::uint8_t opaque = 255;

// Rounds up, so a partial cell at the edge counts: 16 texels need 1 cell, 17 need 2.
int cellsFor(int texels) {
    return (texels + Opacity::cellSide - 1) / Opacity::cellSide;
}

// Turns one flag a cell into a summed-area table with one more row and column than there are cells.
std::vector<std::uint32_t> summed(const std::vector<std::uint8_t>& flags, int columns, int rows) {
    std::vector<std::uint32_t> table(static_cast<std::size_t>(columns + 1) * (rows + 1));
    const auto at = [&](int column, int row) -> std::uint32_t& {
        return table[static_cast<std::size_t>(row) * (columns + 1) + column];
    };
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            // The areas to the left and above overlap, so their common part is taken off once. Row
            // 0 and column 0 stay 0, which spares the edges a special case.
            at(column + 1, row + 1) = at(column, row + 1) + at(column + 1, row) - at(column, row) +
                                      flags[static_cast<std::size_t>(row) * columns + column];
        }
    }
    return table;
}

} // namespace

Opacity::Opacity(const Image& image)
    : m_width(image.width()), m_height(image.height()), m_columns(cellsFor(m_width)), m_rows(cellsFor(m_height)) {
    // A cell is marked once, at its first translucent texel; the rest of that run of the row is skipped.
    std::vector<std::uint8_t> isTranslucent(static_cast<std::size_t>(m_columns) * m_rows);
    const std::span<const Color> pixels = image.pixels();
    for (int y = 0; y < m_height; ++y) {
        const Color* row = pixels.data() + static_cast<std::size_t>(y) * m_width;
        const std::size_t rowOfCells = static_cast<std::size_t>(y / cellSide) * m_columns;
        for (int x = 0; x < m_width; ++x) {
            if (row[x].a != opaque) {
                isTranslucent[rowOfCells + x / cellSide] = 1;
                // Goes to the cell's last texel, and the loop's step then enters the next cell:
                // from 18 to 31, then 32.
                x = (x / cellSide + 1) * cellSide - 1;
            }
        }
    }
    m_translucent = summed(isTranslucent, m_columns, m_rows);
}

std::uint32_t Opacity::translucentIn(int firstColumn, int firstRow, int endColumn, int endRow) const {
    const auto before = [&](int column, int row) {
        return m_translucent[static_cast<std::size_t>(row) * (m_columns + 1) + column];
    };
    // The unsigned difference may wrap partway, but the result is still exact.
    return before(endColumn, endRow) - before(firstColumn, endRow) - before(endColumn, firstRow) +
           before(firstColumn, firstRow);
}

bool Opacity::covers(Rect source) const {
    // One texel more on each side, which linear filtering may blend in at the edges.
    const float left = source.x - 1, top = source.y - 1;
    const float right = source.x + source.width + 1, bottom = source.y + source.height + 1;
    // The limits allow for the added texel, so a source showing the whole picture passes. The
    // negated test also turns away sizes that are not numbers.
    if (m_columns == 0 || !(source.width > 0 && source.height > 0) || left < -1 || top < -1 || right > m_width + 1 ||
        bottom > m_height + 1)
        return false;
    const auto cellOf = [](float texel, int cells) {
        return std::clamp(static_cast<int>(std::floor(texel / cellSide)), 0, cells);
    };
    const int firstColumn = cellOf(left, m_columns), firstRow = cellOf(top, m_rows);
    // The end is rounded up to a whole cell. A source from 1 to 15 widens to 16 and ends after
    // column 0; one from 0 to 16 widens to 17 and takes in column 1 if there is one.
    const int endColumn = std::min(cellOf(std::ceil(right) + cellSide - 1, m_columns), m_columns);
    const int endRow = std::min(cellOf(std::ceil(bottom) + cellSide - 1, m_rows), m_rows);
    return translucentIn(firstColumn, firstRow, endColumn, endRow) == 0;
}

} // namespace rt
