/*
 * Renders SVG fragments to pixels whose box is relative to the pivot, and converts such bitmaps to
 * raw bytes and to PNG. A drawing without a window is measured generously, painted, and then
 * trimmed to the pixels that really hold ink; one with a window is painted straight into it. In
 * both cases the box is finally stretched to reach the pivot. Cairo draws directly into the
 * bitmap's own memory, and faults that librsvg finds are thrown as a Problem.
 */
#include "tools/pack/anim/Bitmap.h"

#include "tools/pack/anim/Problem.h"

#include <cairo.h>
#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <mutex>

// The font libraries never free their configuration, which must not fail a build under the leak sanitizer.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libpango\n";
}

namespace pack {
namespace {

using Document = std::unique_ptr<RsvgHandle, decltype(&g_object_unref)>;
using Surface = std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)>;
using Context = std::unique_ptr<cairo_t, decltype(&cairo_destroy)>;

// The measured extent of a drawing leaves out what its filters add.
constexpr int filterReach = 48;
// A clear rim keeps the edges of a turned image smooth.
constexpr int rim = 1;

[[noreturn]] void refuse(GError* error) {
    // Frees the error during unwinding, after the Problem has copied its message.
    const std::unique_ptr<GError, decltype(&g_error_free)> owned(error, g_error_free);
    throw Problem("bad SVG: {}", error->message);
}

// Size and viewBox use the same numbers, so nothing is scaled and the view's corner lands on pixel
// (0, 0). With a view at (-10, -5) the pivot is drawn at pixel (10, 5).
Document parse(const std::string& body, Box view) {
    const auto text =
        fmt::format(R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink")"
                    R"( width="{2}" height="{3}" viewBox="{0} {1} {2} {3}">{4}</svg>)",
                    view.x, view.y, view.width, view.height, body);
    GError* error = nullptr;
    Document document(rsvg_handle_new_from_data(rt::bytesOf(text).data(), text.size(), &error), g_object_unref);
    if (!document)
        refuse(error);
    return document;
}

// The surface borrows the pixels, so the bitmap must outlive it and must not resize meanwhile. The
// const_cast lets toPng, which only reads, share this with paint.
Surface surfaceOver(const Bitmap& bitmap) {
    auto* data = reinterpret_cast<unsigned char*>(const_cast<std::uint32_t*>(bitmap.pixels.data()));
    const int stride = bitmap.box.width * static_cast<int>(sizeof(std::uint32_t));
    return {cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, bitmap.box.width, bitmap.box.height, stride),
            cairo_surface_destroy};
}

Box measure(const std::string& body) {
    const RsvgRectangle viewport{0, 0, 1, 1};
    RsvgRectangle ink{};
    GError* error = nullptr;
    if (!rsvg_handle_get_geometry_for_layer(parse(body, {0, 0, 1, 1}).get(), nullptr, &viewport, &ink, nullptr, &error))
        refuse(error);
    const int margin = body.find("filter") == std::string::npos ? 2 : filterReach;
    const auto whole = [](double value) {
        // Far beyond any texture, and well inside an int.
        constexpr double farthestInk = 1e6;
        // Rounds down, so that a left edge at -0.5 moves outwards to -1. A plain cast would move
        // it inwards to 0.
        return static_cast<int>(std::floor(std::clamp(value, -farthestInk, farthestInk)));
    };
    // The extra pixel makes up for rounding down both position and size. Ink from 3.7 with a width
    // of 10.2 and a margin of 2 gives x = 1 and a width of 15, which reaches to 16, past the ink's
    // end at 13.9.
    return {whole(ink.x) - margin, whole(ink.y) - margin, whole(ink.width) + 2 * margin + 1,
            whole(ink.height) + 2 * margin + 1};
}

Bitmap paint(const std::string& body, Box view) {
    Bitmap bitmap = Bitmap::blank(view);
    const Surface surface = surfaceOver(bitmap);
    const Context context(cairo_create(surface.get()), cairo_destroy);
    const RsvgRectangle viewport{0, 0, static_cast<double>(view.width), static_cast<double>(view.height)};
    GError* error = nullptr;
    if (!rsvg_handle_render_document(parse(body, view).get(), context.get(), &viewport, &error))
        refuse(error);
    // Cairo may hold back drawing until it is flushed, and the pixels are read directly from here
    // on.
    cairo_surface_flush(surface.get());
    return bitmap;
}

Box inkWithRim(const Bitmap& bitmap) {
    int left = bitmap.box.width, top = bitmap.box.height, right = 0, bottom = 0;
    for (int y = 0; y < bitmap.box.height; ++y) {
        for (int x = 0; x < bitmap.box.width; ++x) {
            if (bitmap.at(x, y) == 0)
                continue;
            left = std::min(left, x);
            top = std::min(top, y);
            right = std::max(right, x + 1);
            bottom = std::max(bottom, y + 1);
        }
    }
    // Any inked pixel sets right to at least 1, so 0 means a blank drawing. It becomes a single
    // clear pixel, the size by which packSheets recognizes it.
    if (right == 0)
        return {0, 0, 1, 1};
    // In a box at x = -10, ink in columns 5 to 8 gives left = 5 and right = 9, hence x = -6 and a
    // width of 6.
    return {bitmap.box.x + left - rim, bitmap.box.y + top - rim, right - left + 2 * rim, bottom - top + 2 * rim};
}

// Moves only the left and top edges, and only if they lie beyond the pivot: x = 5 with a width of
// 10 becomes x = 0 with a width of 15.
Box reachingPivot(Box box) {
    const int left = std::min(box.x, 0), top = std::min(box.y, 0);
    return {left, top, box.x + box.width - left, box.y + box.height - top};
}

// The box may reach beyond the source. Only the overlap is copied, and the rest stays clear.
Bitmap crop(const Bitmap& source, Box box) {
    Bitmap result = Bitmap::blank(box);
    const Box& from = source.box;
    for (int y = std::max(box.y, from.y); y < std::min(box.y + box.height, from.y + from.height); ++y)
        for (int x = std::max(box.x, from.x); x < std::min(box.x + box.width, from.x + from.width); ++x)
            result.at(x - box.x, y - box.y) = source.at(x - from.x, y - from.y);
    return result;
}

} // namespace

Bitmap Bitmap::blank(Box box) {
    // Also keeps a negative side from turning into a huge count in the cast below.
    if (box.width < 1 || box.height < 1)
        throw Problem("an image of {} x {} pixels is empty", box.width, box.height);
    return {box, std::vector<std::uint32_t>(static_cast<std::size_t>(box.width) * box.height)};
}

Bitmap Bitmap::render(const Picture& picture) {
    // The font machinery is shared by all threads and doesn't guard itself.
    static std::mutex fonts;
    // Only drawings with text take the lock, so others can render side by side. Once taken it is
    // held until the return, which covers both measuring and painting.
    std::unique_lock lock(fonts, std::defer_lock);
    if (picture.svg.find("<text") != std::string::npos)
        lock.lock();

    const Box view = picture.window ? *picture.window : measure(picture.svg);
    // Checked before painting allocates the pixels, and with the way to the pivot included: a tiny
    // drawing at x = 5000 is refused too.
    if (const Box full = reachingPivot(view); std::max(full.width, full.height) > maxSide)
        throw Problem("an image of {} x {} pixels is larger than {} a side", full.width, full.height, maxSide);
    const Bitmap painted = paint(picture.svg, view);
    return crop(painted, reachingPivot(picture.window ? view : inkWithRim(painted)));
}

Bitmap Bitmap::fromBytes(rt::ByteView bytes) {
    Bitmap bitmap;
    std::memcpy(&bitmap.box, bytes.data(), sizeof(Box));
    // The number of pixels isn't stored but follows from the length, so the bytes must be exactly
    // what toBytes made.
    bitmap.pixels.resize((bytes.size() - sizeof(Box)) / sizeof(std::uint32_t));
    std::memcpy(bitmap.pixels.data(), bytes.data() + sizeof(Box), bitmap.pixels.size() * sizeof(std::uint32_t));
    return bitmap;
}

rt::Bytes Bitmap::toBytes() const {
    rt::Bytes bytes(sizeof(Box) + pixels.size() * sizeof(std::uint32_t));
    std::memcpy(bytes.data(), &box, sizeof(Box));
    std::memcpy(bytes.data() + sizeof(Box), pixels.data(), bytes.size() - sizeof(Box));
    return bytes;
}

rt::Bytes Bitmap::toPng() const {
    const auto append = [](void* target, const unsigned char* data, unsigned size) {
        auto& bytes = *static_cast<rt::Bytes*>(target);
        bytes.insert(bytes.end(), data, data + size);
        return CAIRO_STATUS_SUCCESS;
    };
    rt::Bytes png;
    cairo_surface_write_to_png_stream(surfaceOver(*this).get(), append, &png);
    return png;
}

} // namespace pack
