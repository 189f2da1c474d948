/*
 * Renders an animation's images, spreads them over sheets and encodes each sheet as a table of
 * records followed by one PNG. Rendering and encoding run as jobs, but the pass between them that
 * assigns places is serial, so the numbers don't depend on which job ends first. The sheets hold
 * pointers to the rendered looks, which therefore have to stay where they are until the last sheet
 * is encoded. Both the rendered pictures and the finished sheets go through the cache.
 */
#include "tools/pack/anim/Sheets.h"

#include "tools/pack/anim/ByteWriter.h"
#include "tools/pack/anim/Problem.h"
#include "tools/pack/core/Cache.h"
#include "tools/pack/core/Jobs.h"

#include <stb_rect_pack.h>

#include <algorithm>
#include <cmath>

namespace pack {
namespace {

constexpr int noCostume = -1;
constexpr int maxTextureSide = 4096;
constexpr std::size_t pixelsPerSheet = 2048 * 1800;
// Each image's edge is repeated into the gutter, so that filtering never picks up a neighbour.
constexpr int gutter = 1;

struct Look {
    Bitmap bitmap;
    bool additive = false;

    friend auto operator<=>(const Look&, const Look&) = default;
};

using Looks = std::vector<Look>;

// Leaves out the additive flag, which doesn't change the pixels; Sheet::add enters it separately
// because the sheet's file contains it. A missing window counts as a box of zeros, which can't be
// mistaken for a real one, as an empty window is refused when rendered.
void addToKey(CacheKey& key, const Picture& picture) {
    const Box window = picture.window.value_or(Box{});
    key.add(picture.svg).add(window.x).add(window.y).add(window.width).add(window.height);
}

std::size_t pixelsOf(const Looks& looks) {
    std::size_t pixels = 0;
    for (const Look& look : looks)
        pixels += look.bitmap.pixels.size();
    return pixels;
}

class Sheet {
public:
    bool hasRoomFor(const Looks& looks) const {
        // An empty sheet accepts an image of any size, since a new one would offer no more room.
        // The sum ignores gutters but includes costumes that later turn out equal to the first.
        return m_images.empty() || m_pixels + pixelsOf(looks) <= pixelsPerSheet;
    }
    int add(const Looks& looks, const Costumes& pictures);
    rt::Bytes encode(const Cache& cache) const {
        return cache.get(m_key, [this] { return encode(); });
    }

private:
    struct Record {
        const Look* look = nullptr;
        std::vector<int> costumes;
        Box place;
    };

    std::vector<Record> records() const;
    rt::Bytes encode() const;
    static bool arrange(std::vector<Record>& records, int width);
    Bitmap compose(std::vector<Record>& records) const;

    std::vector<const Looks*> m_images;
    std::size_t m_pixels = 0;
    CacheKey m_key{"sheet"};
};

int Sheet::add(const Looks& looks, const Costumes& pictures) {
    // The count keeps groupings apart: costumes {a, b} and {c} must not give the same key as {a}
    // and {b, c}.
    m_key.add(pictures.size());
    for (const Picture& picture : pictures)
        addToKey(m_key.add(picture.additive), picture);
    m_pixels += pixelsOf(looks);
    m_images.push_back(&looks);
    return static_cast<int>(m_images.size()) - 1;
}

// The images in their order, and after them the costumes that look different.
std::vector<Sheet::Record> Sheet::records() const {
    std::vector<Record> records;
    // All images go in before any costume, so that an image's record has the number that add
    // returned for it.
    for (const Looks* looks : m_images)
        records.push_back({&looks->front(), std::vector(costumeCount, noCostume), {}});
    for (std::size_t image = 0; image < m_images.size(); ++image) {
        const Looks& looks = *m_images[image];
        for (std::size_t costume = 1; costume < looks.size(); ++costume) {
            // A costume equal to the first keeps noCostume and takes no space in the texture.
            if (looks[costume] == looks.front())
                continue;
            // The size before the push is the new record's number. With two images, of which the
            // first has costumes A, A, B, its costume 2 becomes record 2, right after the two
            // images.
            records[image].costumes[costume] = static_cast<int>(records.size());
            records.push_back({&looks[costume], std::vector(costumeCount, noCostume), {}});
        }
    }
    return records;
}

bool Sheet::arrange(std::vector<Record>& records, int width) {
    std::vector<stbrp_rect> rects(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        // Room for a gutter on both sides: an image of 10 x 10 occupies 12 x 12.
        rects[i].w = records[i].look->bitmap.box.width + 2 * gutter;
        rects[i].h = records[i].look->bitmap.box.height + 2 * gutter;
    }
    // With as many nodes as the width has pixels, stb_rect_pack needn't round widths up.
    std::vector<stbrp_node> nodes(width);
    stbrp_context packer;
    stbrp_init_target(&packer, width, maxTextureSide, nodes.data(), width);
    // On failure no place has been set, so compose can simply try again with another width.
    if (!stbrp_pack_rects(&packer, rects.data(), static_cast<int>(rects.size())))
        return false;
    for (std::size_t i = 0; i < records.size(); ++i)
        records[i].place = {rects[i].x + gutter, rects[i].y + gutter, rects[i].w - 2 * gutter, rects[i].h - 2 * gutter};
    return true;
}

Bitmap Sheet::compose(std::vector<Record>& records) const {
    // A first guess, a little wider than a square, that most sheets fit.
    constexpr double widthOverSquare = 1.2;
    // One million pixels give a width of 1200. An image wider than the guess raises it below, as
    // it could never be placed otherwise.
    int width = static_cast<int>(std::sqrt(m_pixels) * widthOverSquare);
    for (const Record& record : records)
        width = std::max(width, record.look->bitmap.box.width + 2 * gutter);
    if (!arrange(records, std::min(width, maxTextureSide)) && !arrange(records, maxTextureSide))
        throw Problem("the images don't fit a texture of {0} x {0}; make the largest smaller", maxTextureSide);

    // Only the part in use becomes the texture, with the gutters of the outermost images included.
    Box size;
    for (const Record& record : records) {
        size.width = std::max(size.width, record.place.x + record.place.width + gutter);
        size.height = std::max(size.height, record.place.y + record.place.height + gutter);
    }
    Bitmap texture = Bitmap::blank(size);
    for (const auto& [look, costumes, place] : records) {
        // Runs one pixel past each side, and the clamp turns x = -1 into 0 and x = width into
        // width - 1. That fills the gutter, corners included, with the nearest edge pixel.
        for (int y = -gutter; y < place.height + gutter; ++y)
            for (int x = -gutter; x < place.width + gutter; ++x)
                texture.at(place.x + x, place.y + y) =
                    look->bitmap.at(std::clamp(x, 0, place.width - 1), std::clamp(y, 0, place.height - 1));
    }
    return texture;
}

rt::Bytes Sheet::encode() const {
    constexpr int packedKind = 1;
    std::vector<Record> all = records();
    const Bitmap texture = compose(all);

    ByteWriter out;
    out.raw("GBD");
    out.int16(all.size());
    out.int8(packedKind);
    out.int16(texture.box.width, texture.box.height);
    out.zeros(1);
    for (const Record& record : all)
        out.int16(record.place.x, record.place.y, record.place.width, record.place.height);
    for (const Record& record : all) {
        const Box& box = record.look->bitmap.box;
        out.int16(box.width, box.height);
        out.zeros(6);
        // The pivot's position inside the image: a box at x = -12 stores 12. Rendered boxes never
        // start right of or below the pivot, so this isn't negative.
        out.int16(-box.x, -box.y);
        out.zeros(5);
        out.int8(record.look->additive);
        out.zeros(2);
        for (const int image : record.costumes)
            out.int32(image);
    }
    out.raw(texture.toPng());
    return out.bytes();
}

std::vector<Looks> renderAll(const std::vector<Image>& images, const Cache& cache) {
    // Sized in advance, so that each job fills its own element and needs no lock.
    std::vector<Looks> rendered(images.size());
    runJobs(images.size(), [&](std::size_t number) {
        at(images[number].origin, [&] {
            // At least one costume is needed because records takes the front one, and the upper
            // limit keeps its costume numbers inside their list.
            inRange("the number of costumes", images[number].costumes.size(), 1, costumeCount);
            for (const Picture& picture : images[number].costumes)
                rendered[number].push_back({renderCached(picture, cache), picture.additive});
        });
    });
    return rendered;
}

} // namespace

Bitmap renderCached(const Picture& picture, const Cache& cache) {
    CacheKey key("picture");
    addToKey(key, picture);
    return Bitmap::fromBytes(cache.get(key, [&] { return Bitmap::render(picture).toBytes(); }));
}

Sheets packSheets(const std::vector<Image>& images, const Cache& cache) {
    const std::vector<Looks> rendered = renderAll(images, cache);
    // Compares boxes, pixels and flags rather than sources, so different SVG that renders alike is
    // stored once.
    const auto byContent = [](const Looks* a, const Looks* b) { return *a < *b; };
    std::map<const Looks*, SheetPlace, decltype(byContent)> placed;
    std::vector<Sheet> sheets;
    Sheets result;
    for (std::size_t number = 0; number < images.size(); ++number) {
        const Looks& looks = rendered[number];
        const auto [entry, isNew] = placed.try_emplace(&looks);
        // Blank images are there to keep the numbers of those after them.
        if (isNew || pixelsOf(looks) == 1) {
            // Only the last sheet is tried, never an earlier one with space left, so images are
            // added in their order.
            if (sheets.empty() || !sheets.back().hasRoomFor(looks))
                sheets.emplace_back();
            // A repeated blank image gets a new place here. Earlier ones keep theirs, as their
            // place was copied into the result.
            entry->second = {static_cast<int>(sheets.size()) - 1, sheets.back().add(looks, images[number].costumes)};
        }
        result.places.push_back(entry->second);
    }
    result.files.resize(sheets.size());
    runJobs(sheets.size(), [&](std::size_t sheet) {
        // There is a first image whenever a sheet exists. A sheet's fault concerns many images, so
        // it is reported at that one's origin.
        result.files[sheet] = at(images.front().origin, [&] { return sheets[sheet].encode(cache); });
    });
    return result;
}

} // namespace pack
