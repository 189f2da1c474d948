/*
 * Builds sheet files byte by byte, reads them back and draws from them through the sheet cache to
 * check what reaches the scene. The builders nest: header and record write the parts that differ
 * by version, and packedSheet and separateSheet join these with one shared picture or with one for
 * each image. A drawing combines the sheet, the ani settings on g, which stay set from call to
 * call, and, where an object is drawn, the object's own state.
 */
#include "engine/graphics/VXAnimationInfo.h"
#include "runtime/ContentMisses.h"
#include "runtime/scene/Texture.h"
#include "tests/support/FileBytes.h"
#include "tests/support/TestGraphics.h"

#include <gmock/gmock.h>

namespace {

using test::FileBytes;
constexpr int none = SheetCache::none;

// Versions compare by their ASCII codes, where digits come before letters, so '9' is below 'A' and
// a test such as version >= 'B' means that version or a later one.
FileBytes header(char version, int count, int kind) {
    FileBytes file;
    file.text("GB").u8({version}).u16({count});
    if (version > '7')
        file.u8({kind}).u16({64, 48});
    if (version >= 'C')
        file.u8({9});
    return file;
}

// An additive image with its pivot at (10, 30), whose costume 1 is image 1 and costume 3 an image that isn't there.
FileBytes record(char version, int side) {
    // The offsets 100 and 39 are read as whole units, 2 and 0. A record takes 20 bytes up to
    // version '8' and 62 in version 'D', with the two flag bytes ahead of the ten costumes.
    FileBytes file;
    file.u16({side, side, 0xEEEE, 0xEEEE, 0xEEEE, 10, 30, 100, 39}).u8({0xEE, 1});
    if (version >= 'B')
        file.u8({5});
    if (version >= 'D')
        file.u8({6});
    if (version >= '9')
        file.s32({-1, 1, -1, 7, -1, -1, -1, -1, -1, -1});
    return file;
}

// Both hold an image of 40 × 40 and one of 20 × 20.
rt::Bytes packedSheet(char version) {
    FileBytes file = header(version, 2, 1);
    // All rectangles come before the first record. Both lie inside the 64 × 48 picture: the second
    // ends at 42 + 20 = 62 and 3 + 20 = 23.
    file.u16({0, 0, 40, 40}).u16({42, 3, 20, 20});
    return file.append(record(version, 40).bytes)
        .append(record(version, 20).bytes)
        .append(test::solidPng(64, 48))
        .bytes;
}

rt::Bytes separateSheet(char version) {
    FileBytes file = header(version, 2, 0);
    const FileBytes first = record(version, 40).append(test::solidPng(40, 40));
    // Offsets count from the start of the file. The size is taken before the two offsets are
    // written, so 8 is added for them, and the second record comes after the first one's picture.
    file.s32({file.size() + 8, file.size() + 8 + first.size()});
    return file.append(first.bytes).append(record(version, 20).bytes).append(test::solidPng(20, 20)).bytes;
}

VXGid sheetOf(const rt::Bytes& file) {
    VXGid sheet;
    sheet.read(file);
    return sheet;
}

// A failed ASSERT leaves only this function, so the callers wrap it in ASSERT_NO_FATAL_FAILURE to
// stop as well.
void expectRecords(const VXGid& sheet, char version) {
    ASSERT_EQ(sheet.imageCount(), 2);
    EXPECT_EQ(sheet.sheetFlag, version >= 'C' ? 9 : 0);
    // The anchor is a fraction with y turned over: pivot (10, 30) in 40 × 40 gives 10 / 40 and 1 -
    // 30 / 40.
    EXPECT_EQ(sheet.images[0].anchor, (rt::Vec2{0.25f, 0.25f}));
    EXPECT_EQ(sheet.images[0].offsetUnits, (rt::Vec2{2, 0}));
    const VXImage& last = sheet.images[1];
    EXPECT_EQ(last.width, 20);
    EXPECT_EQ(last.pivot, (rt::Vec2{10, 30}));
    EXPECT_TRUE(last.additive);
    EXPECT_EQ(last.costumes[1], version >= '9' ? 1 : -1);
    // Records of separate images carry the same flag bytes, but there both flags stay 0.
    EXPECT_EQ(last.extraFlagA, sheet.isPacked() && version >= 'B' ? 5 : 0);
    EXPECT_EQ(last.extraFlagB, sheet.isPacked() && version >= 'D' ? 6 : 0);
}

TEST(SheetFile, ReadsEveryVersionOfAPackedSheet) {
    // Version '7' is left out because its header has no byte for the kind and so cannot say that a
    // sheet is packed.
    for (const char version : std::string_view("89ABCD")) {
        SCOPED_TRACE(version);
        const VXGid sheet = sheetOf(packedSheet(version));
        ASSERT_NO_FATAL_FAILURE(expectRecords(sheet, version));
        EXPECT_EQ(sheet.packedHeight, 48);
        EXPECT_EQ(sheet.rectangles[1], (rt::Rect{42, 3, 20, 20}));
        ASSERT_TRUE(sheet.images[0].texture);
        EXPECT_EQ(sheet.images[0].texture->width(), 64);
    }
}

TEST(SheetFile, ReadsEveryVersionOfSeparateImages) {
    for (const char version : std::string_view("789ABCD")) {
        SCOPED_TRACE(version);
        const VXGid sheet = sheetOf(separateSheet(version));
        ASSERT_NO_FATAL_FAILURE(expectRecords(sheet, version));
        for (const VXImage& image : sheet.images) {
            ASSERT_TRUE(image.texture);
            EXPECT_EQ(image.texture->width(), image.width);
        }
    }
}

TEST(SheetFile, UnsetCostumesFollowTheFirstAndAnEmptyImageHasNoAnchor) {
    // Only -1 counts as unset and takes the first costume, 4, while the 0 at the end is kept. With
    // a width and height of 0 the anchor cannot be a fraction of the size and stays (0, 0).
    FileBytes file = header('9', 1, 1).u16({0, 0, 0, 0}).u16({0, 0, 0, 0, 0, 5, 5, 5, 5}).u8({0, 2});
    const VXGid sheet = sheetOf(file.s32({4, 5, -1, -1, -1, -1, -1, -1, -1, 0}).bytes);
    EXPECT_EQ(sheet.images[0].costumes, (VXImage::Costumes{4, 5, 4, 4, 4, 4, 4, 4, 4, 0}));
    EXPECT_EQ(sheet.images[0].anchor, rt::Vec2{});
    EXPECT_FALSE(sheet.images[0].additive);
}

TEST(SheetFile, ImagesThatShareBytesCannotMultiplyTheFile) {
    constexpr int pairs = 500;
    FileBytes file = header('7', 2 * pairs, 0);
    // The version '7' header is 5 bytes and the 1000 offsets take 4000, so half the images point
    // at 4005 and half far past the end. The 500 that share one record must yield a single
    // texture, or a small file could fill the memory with copies.
    const int start = file.size() + 8 * pairs;
    for (int i = 0; i < pairs; ++i)
        file.s32({start, 0x7FFFFFFF});
    file.append(record('7', 40).bytes).append(test::solidPng(40, 40)).append(rt::Bytes(10'000));
    const auto hasTexture = [](const VXImage& image) { return image.texture != nullptr; };
    EXPECT_EQ(std::ranges::count_if(sheetOf(file.bytes).images, hasTexture), 1);
}

struct Sheets : testing::Test, test::TestGraphics {
    // Loading a name that is already in the cache gives none, so its slot is freed first.
    VXGid* load(const rt::Bytes& file, float scale = 1) {
        assets.add("res/Ani/sheet.gid", file);
        g->freeLockGIDResID("sheet");
        return g->m_sheets.at(g->loadGID("sheet", scale, true));
    }

    // Something must have been drawn before, as back() on an empty list is undefined.
    const rt::Sprite& sprite() const { return scene.sprites().back(); }

    VXAniObjInfo object{.kind = AniObjKind::Image};
};

TEST_F(Sheets, CutOldAndForeignFilesLoadAndDrawNothing) {
    const rt::Bytes picture = test::solidPng(1, 1);
    // The last file's offsets lie before the start, far past the end and inside the offset table
    // itself, which covers bytes 11 to 22.
    std::vector<rt::Bytes> files{picture, header('5', 2, 0).append(picture).bytes,
                                 header('6', 2, 0).append(picture).bytes, header('D', 0xFFFF, 1).bytes,
                                 header('D', 3, 0).s32({-8, 1 << 30, 20}).append(rt::Bytes(99, 0xFF)).bytes};
    for (const rt::Bytes& whole : {packedSheet('D'), separateSheet('D')}) {
        // The packed sheet's records run to byte 151 and the first separate picture starts at 81,
        // so no cut holds more than 8 bytes of a picture.
        for (int length = 0; length < 90; ++length)
            files.emplace_back(whole.begin(), whole.begin() + length);
    }
    for (const rt::Bytes& file : files) {
        const VXGid* sheet = load(file);
        ASSERT_TRUE(sheet);
        for (const int image : {-1, 0, 1, 2})
            g->drawGID(sheet, image, 0, 0);
    }
    EXPECT_EQ(g->m_spriteCount, 0);
}

TEST_F(Sheets, AreCountedAndFreedWithTheirLastHolder) {
    EXPECT_EQ(g->loadGID("missing", 1, true), none);
    EXPECT_EQ(rt::contentMisses().count(), 1u);
    addSheet("a", 1);
    ASSERT_EQ(g->loadGID("a", 1, true), 0);
    // A second load neither returns the slot nor adds a holder, so retain is what makes the count
    // two.
    EXPECT_EQ(g->loadGID("a", 1, true), none);
    g->m_sheets.retain(0);
    g->freeGIDAll();
    EXPECT_EQ(g->getGIDIdx("a"), 0);
    g->freeGIDIdx(0, false);
    EXPECT_EQ(g->getGIDIdx("a"), none);
    EXPECT_EQ(g->findEmptyGID(), 0);
}

TEST_F(Sheets, ALockHoldsAgainstAllButTheTwoFreesThatIgnoreIt) {
    const VXGid* sheet = load(packedSheet('D'));
    g->setGidLock("sheet", true);
    g->freeGIDIdx(0, true);
    // Despite its name this respects the lock, unlike freeLockGIDIdx.
    g->freeLockGIDAll();
    g->freeGIDResID("sheet");
    EXPECT_EQ(sheet->loadCount, 1);
    g->freeLockGIDIdx(0);
    // The slot outlives its contents, so the pointer can still be read after the free.
    EXPECT_FALSE(sheet->loaded || sheet->locked);
    g->drawGID(sheet, object, 0, 0);
    EXPECT_EQ(g->m_spriteCount, 0);
}

TEST_F(Sheets, AFullCacheRefusesMore) {
    for (int i = 0; i <= 120; ++i) {
        addSheet(std::to_string(i), 1);
        EXPECT_EQ(g->loadGID(std::to_string(i), 1, true), i < 120 ? i : none);
    }
}

TEST_F(Sheets, OneImageCanBeLoadedLater) {
    assets.add("res/Ani/sheet.gid", separateSheet('A'));
    // This fills in a picture of a sheet that is already in the cache and does not load the sheet
    // itself. Passing false to loadGID leaves the pictures out at first.
    g->loadGIDOneImage("sheet", 0, 1);
    EXPECT_EQ(g->getGIDIdx("sheet"), none);

    const VXGid* sheet = g->m_sheets.at(g->loadGID("sheet", 1, false));
    g->loadGIDOneImage("sheet", 1, 1);
    EXPECT_FALSE(sheet->images[0].texture);
    g->loadGIDOneImage("sheet", 0, 1);
    EXPECT_TRUE(sheet->images[0].texture && sheet->images[1].texture);
    EXPECT_EQ(sheet->loadCount, 1);
}

TEST_F(Sheets, AnImageByNumberFollowsSizeFlipAndShader) {
    const VXGid* sheet = load(packedSheet('D'), 1.5f);
    g->setAniSize(2);
    g->setAniFlip(true);
    g->setAniRotate(90);
    g->setAniCostume(1);
    g->setAniColor(255, 255, 255);
    g->setAniShader(Shader::Blur);
    // Load scale and ani size multiply, 1.5 × 2 = 3, and the flip turns anchor x from 0.25 to
    // 0.75. Drawing by number ignores the rotation and the costume.
    g->drawGID(sheet, 0, 100, 200);
    EXPECT_EQ(onScreen(sprite().position), (rt::Vec2{100, 200}));
    EXPECT_EQ(sprite().source, (rt::Rect{0, 0, 40, 40}));
    EXPECT_EQ(sprite().scale, (rt::Vec2{3, 3}));
    EXPECT_EQ(sprite().anchor, (rt::Vec2{0.75f, 0.25f}));
    EXPECT_EQ(sprite().rotation, 0);
    EXPECT_EQ(sprite().color, rt::Color{});
    EXPECT_EQ(sprite().blend, rt::Blend::Additive);
    const rt::Scene::Program& program = scene.program(sprite().program);
    EXPECT_EQ(program.fragmentSource, "blur.fsh");
    // The shader gets the size of the whole 64 × 48 picture, not of the 40 × 40 part drawn.
    EXPECT_THAT(program.uniforms.at(1).value, testing::ElementsAre(64, 48));
}

TEST_F(Sheets, AnObjectIsScaledTurnedAndMirroredAboutTheOrigin) {
    const VXGid* sheet = load(separateSheet('D'));
    object.stored = {.position = {10, 0}, .rotation = 5};
    object.current = {.position = {7, 8}, .rotation = 9, .scale = {3, 4}};
    g->setAniSize(2);
    g->setAniRotate(90);
    // The stored position (10, 0) doubles to (20, 0), and the quarter turn makes it (0, 20), so y
    // becomes 220. The angles add up to 5 + 90.
    g->drawGID(sheet, object, 100, 200);
    EXPECT_EQ(onScreen(sprite().position), (rt::Vec2{100, 220}));
    EXPECT_EQ(sprite().rotation, 95);

    g->setAniRotate(0);
    g->setAniFlip(true);
    g->drawGID(sheet, object, 100, 200);
    EXPECT_EQ(onScreen(sprite().position), (rt::Vec2{80, 200}));
    EXPECT_EQ(sprite().rotation, -5);
    EXPECT_TRUE(sprite().flipX);

    object.mirrorX = true;
    object.tiltY = 30;
    // This call works from current. Its position is added as it is, 100 + 7 and 200 + 8, while its
    // scale is still doubled. The object's mirror and the flip cancel out in flipX, and with a
    // tilt the angle goes to planeAngle instead of rotation.
    g->addVertices(sheet, object, 100, 200, true);
    EXPECT_EQ(onScreen(sprite().position), (rt::Vec2{107, 208}));
    EXPECT_EQ(sprite().scale, (rt::Vec2{6, 8}));
    EXPECT_FALSE(sprite().flipX);
    EXPECT_EQ(sprite().tilt, (rt::Vec2{0, -30}));
    EXPECT_EQ(sprite().planeAngle, -9);
    EXPECT_EQ(sprite().rotation, 0);
}

TEST_F(Sheets, ColoursMultiplyAndSaturate) {
    object.stored = {.tint = {2.55f, 1, 0.5f}, .alpha = 0.5f};
    g->setAniColorF(1, 0.5f, 0.5f);
    g->setAlphaF(0.5f);
    g->drawGID(load(packedSheet('D')), object, 0, 0);
    // Fractions are dropped: 0.5 × 255 = 127.5 gives 127 and 0.25 × 255 = 63.75 gives 63. Red
    // would be 650 and stops at 255.
    EXPECT_EQ(sprite().color, (rt::Color{255, 127, 63, 63}));
}

TEST_F(Sheets, ACostumeChoosesTheImageOrNone) {
    const VXGid* sheet = load(packedSheet('D'));
    // Costume 1 leads to image 1, and 2 is unset and keeps image 0. Costume 3 names image 7 and 10
    // lies outside the ten entries, so neither draws.
    for (const int costume : {1, 2, 3, 10}) {
        g->setAniCostume(costume);
        g->drawGID(sheet, object, 0, 0);
    }
    ASSERT_EQ(g->m_spriteCount, 2);
    EXPECT_EQ(scene.sprites()[0].source.width, 20);
    EXPECT_EQ(scene.sprites()[1].source.width, 40);
}

} // namespace
