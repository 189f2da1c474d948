/*
 * Lays out pictures in strips and strips on pages. add only sorts pictures into strips and keeps
 * the strips' sizes up to date; pages then groups the strips by height and has page copy the
 * pixels.
 */
#include "tools/pack/preview/ContactSheet.h"

namespace pack {
namespace {

constexpr int pageWidth = 1200;
constexpr int pageHeight = 1000;
constexpr int gap = 4;
constexpr rt::Color paper{0x10, 0x0c, 0x1e};

} // namespace

void ContactSheet::add(std::vector<rt::Image> pictures) {
    int width = 0;
    for (const rt::Image& picture : pictures)
        width += picture.width() + gap;
    for (rt::Image& picture : pictures) {
        // The first picture asks for the width of the whole group, later ones only for their own.
        // After 1000 used pixels, three pictures 96 wide need 300 and start a new strip; a group
        // wider than a page still wraps picture by picture.
        const int needed = &picture == &pictures.front() ? width : picture.width() + gap;
        if (m_strips.empty() || m_strips.back().width + needed > pageWidth)
            m_strips.emplace_back();
        Strip& strip = m_strips.back();
        strip.width += picture.width() + gap;
        strip.height = std::max(strip.height, picture.height() + gap);
        strip.pictures.push_back(std::move(picture));
    }
}

std::vector<rt::Image> ContactSheet::pages() const {
    std::vector<rt::Image> result;
    for (auto first = m_strips.begin(), last = first; first != m_strips.end(); first = last) {
        // The check for zero height lets a strip taller than a page through, so that each page
        // takes at least one and the outer loop advances.
        for (int height = 0; last != m_strips.end() && (height == 0 || height + last->height <= pageHeight); ++last)
            height += last->height;
        result.push_back(page({first, last}));
    }
    return result;
}

rt::Image ContactSheet::page(std::span<const Strip> strips) {
    int width = 0, height = 0;
    for (const Strip& strip : strips) {
        width = std::max(width, strip.width);
        height += strip.height;
    }
    // Strip sizes include a gap after each picture, so one more gap makes the left and top edges.
    rt::Image image(width + gap, height + gap, paper);
    int top = gap;
    for (const Strip& strip : strips) {
        int left = gap;
        for (const rt::Image& picture : strip.pictures) {
            for (int y = 0; y < picture.height(); ++y)
                for (int x = 0; x < picture.width(); ++x)
                    image.at(left + x, top + y) = picture.at(x, y);
            left += picture.width() + gap;
        }
        top += strip.height;
    }
    return image;
}

} // namespace pack
